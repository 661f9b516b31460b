#pragma once
// The schedule's text read back into the tsc file it stands for. Every line
// is held to what the station's loader takes from a file, so that the file
// written is one the station loads to those very lines.

#include "schedule/tsc_file.h"

#include <QByteArray>
#include <QString>
#include <variant>

// Room for the largest schedule's text with every byte of it stored apart.
inline constexpr qsizetype MaxScheduleTextSize = 16 * 1024 * 1024;
inline constexpr qsizetype MaxScheduleTextLine = 1024;

struct TextRefusal {
    // 1 for the first line.
    qsizetype line = 0;
    QString reason;
};

// Lines starting with '#' and blank lines are passed over; CR LF ends a
// line as LF does. Lines of different kinds may come in any order; the
// order of holidays, of transfers and of records is kept.
std::variant<TscContent, TextRefusal> ParseScheduleText(const QByteArray& text);
