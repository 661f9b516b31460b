/*
 * Holds the table of command-line commands. Each entry has a name, its operands, its own options,
 * a help line and a runner. FindCliCommand looks a command up by name. EveryCliOption gathers
 * every option known to the session or to any command. StrayOption reports an option that was
 * given to a command which does not take it, and names the commands that do. Commands that talk to
 * the meter take the session's connection options on top of their own.
 */
#include "cli/cli_commands.h"

#include "cli/cli_session.h"
#include "cli/demo_db_command.h"
#include "cli/journal_command.h"
#include "cli/poll_command.h"
#include "cli/read_command.h"
#include "cli/record_command.h"
#include "cli/schedule_commands.h"
#include "cli/write_command.h"
#include "cli/write_options.h"

#include <QCommandLineParser>
#include <algorithm>

namespace {

// All names are compared, so an option matches only when its whole list of aliases is the same.
bool Takes(const CliCommand& command, const QCommandLineOption& option)
{
    const QList<QCommandLineOption> options = command.AllOptions();
    return std::any_of(options.cbegin(), options.cend(),
        [&](const QCommandLineOption& own) { return own.names() == option.names(); });
}

} // namespace

QList<QCommandLineOption> CliCommand::AllOptions() const
{
    // A meter command takes the session's options first, then its own.
    return TalksToMeter() ? CliSession::Options() + options : options;
}

const QList<CliCommand>& CliCommands()
{
    // This function-local static is built once, on the first call. References to it and to its
    // entries stay valid until the program ends.
    static const QList<CliCommand> commands{
        {"poll", {}, PollOptions(), "print the protocol of the poll: every request and answer, every failure",
            [](CliSession& session, const CommandCall& call) { return RunPoll(session, call.parser); }},
        {"read", {}, {}, "read one whole poll cycle and print the short report, name TAB value",
            [](CliSession& session, const CommandCall&) { return RunRead(session); }},
        {"write", {}, WriteOptions(), "write the settings its options choose (on --sim nothing persists)",
            [](CliSession& session, const CommandCall& call) { return RunWrite(session, call.parser); }},
        {"tsc-dump", "FILE", {}, "print the tariff schedule file as the station reads it, no meter needed",
            [](const CommandCall& call) { return RunTscDump(call.operand); }},
        {"tsc-build", "TEXT OUT", {}, "write the tariff schedule file back from the text tsc-dump printed of it",
            [](const CommandCall& call) {
                // Position 0 is the command's own name, so the operands are at 1 and 2. A missing
                // operand comes back empty from value().
                const QStringList operands = call.parser.positionalArguments();
                return RunTscBuild(operands.value(1), operands.value(2));
            }},
        {"tsc-diff", "A B", {}, "print -/+ lines where schedules differ, exit 1; refused: no lines, exit 1",
            [](const CommandCall& call) {
                const QStringList operands = call.parser.positionalArguments();
                return RunTscDiff(operands.value(1), operands.value(2));
            }},
        {"schedule-read", "FILE", {}, "read the meter's tariff schedule into the file",
            [](CliSession& session, const CommandCall& call) { return RunScheduleRead(session, call.operand); }},
        {"schedule-write", "FILE", {}, "write the file's tariff schedule into the meter, replacing its own",
            [](CliSession& session, const CommandCall& call) { return RunScheduleWrite(session, call.operand); }},
        {"journal", "yearly|consumption", JournalOptions(),
            "print the meter's yearly or consumption journal as its workbook holds it",
            [](CliSession& session, const CommandCall& call) {
                return RunJournal(session, call.parser, call.operand);
            }},
        {"record", {}, {MeterNumberOption()},
            "production line only: record the meter in the database, writing nothing",
            [](CliSession& session, const CommandCall& call) { return RunRecord(session, call.parser); }},
        {"demo-db", "FILE", {}, "write a demo production database for this computer and login into FILE",
            [](const CommandCall& call) { return RunDemoDb(call.operand); }},
    };
    return commands;
}

const CliCommand* FindCliCommand(const QString& name)
{
    const QList<CliCommand>& commands = CliCommands();
    const auto found = std::find_if(
        commands.cbegin(), commands.cend(), [&](const CliCommand& command) { return command.name == name; });
    // Returns null for an unknown name. Otherwise it returns a pointer into the static table.
    return found == commands.cend() ? nullptr : &*found;
}

QList<QCommandLineOption> EveryCliOption()
{
    // The session options come first, then each command's new options in table order. An option
    // several commands share is listed once, matched by its first name.
    QList<QCommandLineOption> every = CliSession::Options();
    QStringList names;
    for (const QCommandLineOption& option : every)
        names << option.names();
    for (const CliCommand& command : CliCommands())
        for (const QCommandLineOption& option : command.options)
            if (!names.contains(option.names().first())) {
                names << option.names();
                every << option;
            }
    return every;
}

QString OptionUsage(const QCommandLineOption& option)
{
    // Example: the timeout option gives "--timeout MS", and the sim option gives "--sim".
    const QString flag = QStringLiteral("--") + option.names().first();
    return option.valueName().isEmpty() ? flag : flag + QLatin1Char(' ') + option.valueName();
}

// Joins words the way a sentence does, with no comma before "and". For example, {a, b, c} becomes
// {"a,", "b", "and", "c"}, and {a, b} becomes {"a", "and", "b"]. One word or none comes back
// unchanged.
QStringList Enumeration(const QStringList& items)
{
    QStringList words = items;
    if (words.size() < 2)
        return words;
    for (qsizetype i = 0; i + 2 < words.size(); ++i)
        words[i] += QLatin1Char(',');
    words.insert(words.size() - 1, QStringLiteral("and"));
    return words;
}

// Returns a message for the first option in EveryCliOption's order that is set but not taken by
// this command. For example: "--sim belongs to" followed by the meter commands, then "only."
// Returns an empty string when every given option belongs to the command.
QString StrayOption(const CliCommand& command, const QCommandLineParser& parser)
{
    for (const QCommandLineOption& option : EveryCliOption()) {
        if (!parser.isSet(option) || Takes(command, option))
            continue;
        QStringList takers;
        for (const CliCommand& other : CliCommands())
            if (Takes(other, option))
                takers << other.name;
        return OptionUsage(option) + QStringLiteral(" belongs to ") + Enumeration(takers).join(QLatin1Char(' '))
            + QStringLiteral(" only.");
    }
    return {};
}
