#pragma once
// The moment the tests give the meter's clocks and journals, in the meter's
// own form: seconds since its epoch (2000-01-01 00:00), and those seconds
// as they travel, four bytes low first.

#include <QByteArray>

// 15.03.2024 10:20:30
constexpr qint32 March15 = 763813230;
inline const QByteArray March15Bytes = QByteArray::fromHex("6edd862d");
