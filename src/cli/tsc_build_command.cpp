/*
 * Turns a schedule text file into a tsc file. A refusal of the text, or a write failure prefixed
 * with the tsc path, goes to stderr and gives Failed; otherwise the result is Done.
 */
#include "cli/schedule_commands.h"

#include "workstation/exit_code.h"
#include "cli/schedule_sources.h"
#include "schedule/schedule_files.h"

#include <QTextStream>

int RunTscBuild(const QString& textPath, const QString& tscPath)
{
    const auto content = ReadScheduleText(textPath);
    QString reason;
    if (const QString* refusal = std::get_if<QString>(&content))
        reason = *refusal;
    else if (const QString failure = WriteTscFile(tscPath, std::get<TscContent>(content)); !failure.isEmpty())
        reason = tscPath + QStringLiteral(": ") + failure;
    if (reason.isEmpty())
        return Exit::Done;
    QTextStream(stderr) << reason << Qt::endl;
    return Exit::Failed;
}
