// vm742-cli: the station's meter link from a shell, on a real port or the
// built-in simulated meter.

#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "cli/command_help.h"
#include "cli/journal_command.h"
#include "workstation/exit_code.h"
#include "version/station_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

QtMessageHandler ordinaryHandler = nullptr;

// Qt's remarks while it starts its GUI side (that a root shell has no
// XDG_RUNTIME_DIR, say) concern a desktop the tool never uses; errors are
// still said.
void ErrorsOnly(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && ordinaryHandler)
        ordinaryHandler(type, context, message);
}

// A chart's text takes a GUI application. The tool never shows a window,
// so it runs on the "offscreen" platform, display or not, whatever the
// environment names; every other command starts without it, as fast.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[])
{
    if (!AsksForChart(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ordinaryHandler = qInstallMessageHandler(ErrorsOnly);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(ordinaryHandler);
    return application;
}

} // namespace

int main(int argc, char* argv[])
{
    // Help's usage line names the program as it is installed, not the path
    // it was started by.
    static char programName[] = "vm742-cli";
    if (argc > 0)
        argv[0] = programName;
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(StationVersion::Text);

    QCommandLineParser parser;
    parser.setApplicationDescription(CliDescription());
    const QCommandLineOption help({"?", "h", "help"}, "Displays help on commandline options.");
    const QCommandLineOption version("version", "Displays the program's name and version.");
    parser.addOptions({help, version});
    parser.addOptions(EveryCliOption());
    parser.addPositionalArgument(
        "command", "A command of the list above, then its operands if it takes any.", "command [OPERAND...]");

    QTextStream err(stderr);
    if (!parser.parse(QCoreApplication::arguments())) {
        err << QCoreApplication::applicationName() << ": " << parser.errorText() << Qt::endl;
        return Exit::Refused;
    }
    if (parser.isSet(help))
        parser.showHelp();
    if (parser.isSet(version))
        parser.showVersion();

    const QStringList arguments = parser.positionalArguments();
    const CliCommand* command = FindCliCommand(arguments.value(0));
    const qsizetype operands = command ? command->operand.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() : 0;
    if (!command || arguments.size() != 1 + operands || arguments.mid(1).contains(QString())) {
        err << "Unknown or missing command, or its operand missing, empty or out of place; see --help." << Qt::endl;
        return Exit::Refused;
    }
    if (const QString stray = StrayOption(*command, parser); !stray.isEmpty()) {
        err << stray << Qt::endl;
        return Exit::Refused;
    }
    const CommandCall call{parser, arguments.value(1)};
    if (const auto* offline = std::get_if<OfflineHandler>(&command->run))
        return (*offline)(call);
    CliSession session;
    if (!session.Configure(parser))
        return Exit::Refused;
    return std::get<MeterHandler>(command->run)(session, call);
}
