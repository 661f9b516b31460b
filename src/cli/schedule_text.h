#pragma once
// A tariff schedule as text, one "kind TAB fields" line each: holidays,
// transfers, the limit coefficient, then the zone records in file order,
// as the station reads them. Where a file's stored bytes are not what
// those lines give back (a free slot between used ones, bits and digits
// the loader passes over, a stored zero coefficient), "-bytes" lines carry
// the bytes as stored, so that the text gives back the very file.

#include "schedule/tsc_file.h"

#include <QStringList>

class ScheduleModel;

namespace ScheduleText {

inline const QString HolidayKind = QStringLiteral("holiday");
inline const QString TransferKind = QStringLiteral("transfer");
inline const QString CoefficientKind = QStringLiteral("coefficient");
inline const QString RecordKind = QStringLiteral("record");
// The kinds of the schedule's lines, in the order they are printed.
inline const QStringList Kinds{HolidayKind, TransferKind, CoefficientKind, RecordKind};
// A "-bytes" line follows the lines of its part: the whole holiday block,
// the whole transfer block, the coefficient's byte, or the 7 bytes of the
// record line just before it.
inline const QString BytesSuffix = QStringLiteral("-bytes");

inline const QString TransferDateFormat = QStringLiteral("dd.MM.yyyy");
inline constexpr int DayMaskDigits = 2;
inline constexpr int MonthMaskDigits = 4;

inline constexpr QChar Separator = QLatin1Char('\t');

} // namespace ScheduleText

// Upper-case hex, two digits a byte, as masks and stored bytes are shown.
QString HexText(const QByteArray& bytes);

// The schedule as the station reads it, without "-bytes" lines: what two
// schedules are compared by.
QStringList ScheduleTextLines(const ScheduleModel& schedule);
// The schedule the file's content was loaded into, with the "-bytes" lines
// its stored bytes need.
QStringList TscTextLines(const ScheduleModel& schedule, const TscContent& stored);
