/*
 * Reads the station's command line before any application object exists. Describe sets up a parser
 * the same way both for reading the arguments and for printing help. Help, the version and a
 * refused command line are printed here, and ReadCommandLine returns an exit code for them.
 * Otherwise it returns the chosen switches and at most one schedule file. Qt's own options are
 * declared too, so the parser accepts them instead of refusing them. QApplication later reads them
 * from the same argv.
 */
#include "app/command_line.h"

#include "app/qt_options.h"
#include "version/station_version.h"
#include "window/main/form_main.h"
#include "workstation/exit_code.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

const QString ProgramName = QStringLiteral("vm742");
// ReadCommandLine tests this option, but only addHelpOption registers it. With it, the usage lists
// Qt's own options as well.
const QString HelpAll = QStringLiteral("help-all");

const QCommandLineOption Simulate(QStringLiteral("simulate"),
    QStringLiteral("Offer the simulated meter as the first port, chosen at start."));
const QCommandLineOption DemoDatabase(QStringLiteral("demo-db"),
    QStringLiteral("Work on the production line with a fresh demo database, made for this computer and login and "
                   "dropped at the end."));
const QCommandLineOption Connect(QStringLiteral("connect"),
    QStringLiteral("Connect to the chosen port as soon as the window is shown."));

// Qt's own options are single-dash words ("-platform offscreen"), so the
// station's are read alike: "-simulate" is "--simulate".
void Describe(QCommandLineParser& parser, QtOptionsInHelp qtOptions)
{
    // Without this mode, "-simulate" would be read as the short options s, i, m and so on, and
    // refused.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(TFormMain::Title);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({Simulate, DemoDatabase, Connect});
    // Without these, "-platform offscreen" would make parse() fail as an unknown option.
    parser.addOptions(QtOwnOptions(qtOptions));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("A tariff schedule (tsc) file to open in the schedule editor."), QStringLiteral("[FILE]"));
}

// Without an application object the parser knows no program name; the
// usage names the program as it is typed, whatever path started it.
QString HelpText(QtOptionsInHelp qtOptions)
{
    QCommandLineParser parser;
    Describe(parser, qtOptions);
    return parser.helpText().replace(QStringLiteral("<executable_name>"), ProgramName);
}

void Print(std::FILE* stream, const QString& text)
{
    // Uses the same local 8-bit encoding that Decoded reads the arguments in.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The arguments as the application object decodes them on Unix.
QStringList Decoded(int argc, const char* const* argv)
{
    QStringList arguments;
    // argv[0] stays in the list because parse() takes the first entry as the program's name and
    // skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

std::variant<StationOptions, int> ReadCommandLine(int argc, const char* const* argv)
{
    QCommandLineParser parser;
    Describe(parser, QtOptionsInHelp::Hidden);
    // An unknown option, or an option that lacks its value, makes parse() fail. The reason and the
    // short usage go to stderr.
    if (!parser.parse(Decoded(argc, argv))) {
        Print(stderr, ProgramName + QStringLiteral(": ") + parser.errorText() + QStringLiteral("\n\n")
                          + HelpText(QtOptionsInHelp::Hidden));
        return Exit::Refused;
    }
    // Help is checked before the version and before the file count, so "vm742 --help a b" still
    // prints help.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(HelpAll)) {
        Print(stdout, HelpText(parser.isSet(HelpAll) ? QtOptionsInHelp::Shown : QtOptionsInHelp::Hidden));
        return Exit::Done;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Print(stdout, ProgramName + QLatin1Char(' ') + QString::fromLatin1(StationVersion::Text) + QLatin1Char('\n'));
        return Exit::Done;
    }
    const QStringList files = parser.positionalArguments();
    // For example, "vm742 a.tsc b.tsc" is refused here.
    if (files.size() > 1) {
        Print(stderr, ProgramName + QStringLiteral(": one schedule file at most.\n"));
        return Exit::Refused;
    }
    // value(0) gives an empty string when no file was named, which stands for no file.
    return StationOptions{parser.isSet(Simulate), parser.isSet(DemoDatabase), parser.isSet(Connect), files.value(0)};
}
