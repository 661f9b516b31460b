#pragma once
// The tariff schedule from the command line: a tsc file shown as text, built
// back from it and compared, and copied into the meter and back, the way
// the commands "Загрузить из файла", "Записать в счетчик" and "Прочитать из
// счетчика" do.

#include <QString>

class CliSession;
class ScheduleDocument;

// Takes the file into the schedule as the station loads it, with the same
// refusals; the reason, naming the file, or empty when it was taken.
QString LoadScheduleFile(const QString& path, ScheduleDocument& schedule);

// Prints the file as the station reads it, one "kind TAB fields" line each:
// holidays, transfers, the limit coefficient, then the zone records in file
// order. Exit code 1 (reason on stderr, nothing on stdout) when the file is
// unreadable or refused. Bytes of the file those lines do not give back
// come as "-bytes" lines, only in the files that hold such bytes.
int RunTscDump(const QString& path);

// Writes the tsc file the text, as tsc-dump prints it, stands for. Exit
// code 1 with "TEXT:LINE: reason" on stderr, and no file written, for a
// text the station's loader would not take back; 1 too for a TEXT that
// cannot be read or an OUT that cannot be written.
int RunTscBuild(const QString& textPath, const QString& tscPath);

// Prints, as "-" and "+" before tsc-dump's lines, what schedule B lacks of
// schedule A and adds to it, each a tsc file or a text. Compared as the
// station reads them: record order and stored bytes aside. Exit code 0
// when equal; 1 when they differ, and also, with the reason on stderr and
// nothing on stdout, when either cannot be read or is refused.
int RunTscDiff(const QString& pathA, const QString& pathB);

// Reads the whole schedule out of the meter into the file. Exit code 0
// only when every request of the read was answered and the file written;
// otherwise 1 with the reason on stderr, and the file is left alone.
int RunScheduleRead(CliSession& session, const QString& path);

// Writes the file's schedule into the meter, erasing what it held. Exit
// code 0 only when the whole batch was acknowledged; 2 for an unusable
// --password; 1 when the file is refused (nothing is sent), the meter
// cannot take the schedule, or refused a request or stopped answering
// (the protocol's failure text on stderr).
int RunScheduleWrite(CliSession& session, const QString& path);
