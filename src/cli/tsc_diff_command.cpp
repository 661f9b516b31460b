/*
 * Compares two schedule files by their text lines, counting repeats. A line that the first file
 * holds more often is printed with '-', and one that the second holds more often with '+'. The
 * output is grouped by line kind in the order of ScheduleText::Kinds. A file that fails to load
 * prints its reason and gives Failed, any difference also gives Failed, and no difference gives
 * Done.
 */
#include "cli/schedule_commands.h"

#include "workstation/exit_code.h"
#include "cli/schedule_sources.h"
#include "cli/schedule_text.h"
#include "schedule/schedule_document.h"

#include <QHash>
#include <QTextStream>
#include <optional>

namespace {

// The schedule's lines, or nothing once the reason is on stderr.
std::optional<QStringList> ScheduleLines(const QString& path)
{
    ScheduleDocument schedule;
    if (const QString reason = LoadAnySchedule(path, schedule); !reason.isEmpty()) {
        QTextStream(stderr) << reason << Qt::endl;
        return std::nullopt;
    }
    return ScheduleTextLines(schedule.Model());
}

// The lines of `from` that `in` lacks, a line twice in `from` and once in
// `in` once, in the order of `from`.
QStringList Lacking(const QStringList& from, const QStringList& in)
{
    // Counts each line of `in`, and each matching line of `from` uses up one count. Example: from
    // = [x, x, y] and in = [x] give [x, y].
    QHash<QString, qsizetype> left;
    for (const QString& line : in)
        ++left[line];
    QStringList lacking;
    for (const QString& line : from) {
        auto found = left.find(line);
        if (found != left.end() && found.value() > 0)
            --found.value();
        else
            lacking << line;
    }
    return lacking;
}

bool OfKind(const QString& line, const QString& kind)
{
    // A line's kind is the text before its first separator.
    return line.section(ScheduleText::Separator, 0, 0) == kind;
}

} // namespace

int RunTscDiff(const QString& pathA, const QString& pathB)
{
    // Both files are loaded before the check, so both reasons reach stderr when both fail.
    const auto a = ScheduleLines(pathA);
    const auto b = ScheduleLines(pathB);
    if (!a || !b)
        return Exit::Failed;
    const QStringList removed = Lacking(*a, *b);
    const QStringList added = Lacking(*b, *a);
    QTextStream out(stdout);
    // Within each kind, removed lines come before added ones, each list in its file's order.
    for (const QString& kind : ScheduleText::Kinds) {
        for (const QString& line : removed)
            if (OfKind(line, kind))
                out << '-' << line << '\n';
        for (const QString& line : added)
            if (OfKind(line, kind))
                out << '+' << line << '\n';
    }
    return removed.isEmpty() && added.isEmpty() ? Exit::Done : Exit::Failed;
}
