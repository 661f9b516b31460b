#pragma once
// The files vm742-cli takes a schedule from besides the station's own: a
// schedule's text, and a file that may be either. Reasons name the file,
// and the line for a text ("PATH:LINE: reason").

#include "schedule/tsc_file.h"

#include <QString>
#include <variant>

class ScheduleDocument;

// The tsc content the text in the file stands for.
std::variant<TscContent, QString> ReadScheduleText(const QString& path);
// Loads a schedule's text or a tsc file into the schedule; empty when it
// was taken. A file with a byte no text holds is a tsc file; any other is
// read as a text, and only when it is no schedule's text as a tsc file,
// whose printable bytes it may be. The reason then is the text's.
QString LoadAnySchedule(const QString& path, ScheduleDocument& schedule);
