#include "cli/schedule_commands.h"

#include "workstation/exit_code.h"
#include "cli/schedule_text.h"
#include "schedule/schedule_document.h"
#include "schedule/schedule_files.h"

#include <QTextStream>

namespace {

// The file's content as stored, once the schedule has taken it; else the
// reason, naming the file.
std::variant<TscContent, QString> LoadStored(const QString& path, ScheduleDocument& schedule)
{
    const auto content = ReadTscFile(path);
    QString reason;
    if (const TscContent* stored = std::get_if<TscContent>(&content)) {
        reason = schedule.Load(*stored);
        if (reason.isEmpty())
            return *stored;
    } else {
        reason = std::get<QString>(content);
    }
    return path + QStringLiteral(": ") + reason;
}

} // namespace

QString LoadScheduleFile(const QString& path, ScheduleDocument& schedule)
{
    const auto loaded = LoadStored(path, schedule);
    const QString* reason = std::get_if<QString>(&loaded);
    return reason ? *reason : QString();
}

int RunTscDump(const QString& path)
{
    // Read through the station's own schedule, so what is shown is what
    // the station would edit and write, stored zero coefficient included.
    ScheduleDocument schedule;
    const auto loaded = LoadStored(path, schedule);
    if (const QString* reason = std::get_if<QString>(&loaded)) {
        QTextStream(stderr) << *reason << Qt::endl;
        return Exit::Failed;
    }
    QTextStream out(stdout);
    for (const QString& line : TscTextLines(schedule.Model(), std::get<TscContent>(loaded)))
        out << line << '\n';
    return Exit::Done;
}
