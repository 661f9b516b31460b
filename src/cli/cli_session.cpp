/*
 * Sets up one command-line session around the operation core. The core's log file lives in the
 * current directory. Configure checks the connection options, then picks a serial or simulated
 * channel, the timeout and the password. Last, it starts a production line when --db or --dsn is
 * given. Configure must succeed before Connect, because Connect uses the channel and port text
 * that Configure sets. Link errors are passed to the progress output, and a lost port ends the
 * event loop with Exit::Failed.
 */
#include "cli/cli_session.h"

#include "workstation/exit_code.h"
#include "cli/password_options.h"
#include "link/qt_serial_channel.h"
#include "sim/virtual_channel.h"
#include "station/database_choice.h"
#include "workstation/workstation_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

// These inclusive bounds of --timeout match the message in Configure.
constexpr int MinTimeoutMs = 200;
constexpr int MaxTimeoutMs = 10000;

} // namespace

CliSession::CliSession()
    : core_(dialogs_, QDir::current().absoluteFilePath(OperationLog::FileName), 0, false)
{
    QObject::connect(&core_.link, &MeterLink::UnhandledError, [this](const QString& text) { progress_.Say(text); });
    // The link's message box says why, on stderr.
    QObject::connect(&core_.link, &MeterLink::PortLost, [] { QCoreApplication::exit(Exit::Failed); });
}

QList<QCommandLineOption> CliSession::Options()
{
    // The timeout's default of "500" means parser.value() gives 500 when --timeout is absent, and
    // Configure's range check passes.
    return {
        {"port", "Serial port of the meter (COM3, ttyUSB0, /dev/pts/4).", "NAME"},
        {"sim", "Use the built-in simulated meter instead of a port."},
        {"timeout", "Response timeout, 200..10000 ms (default 500).", "MS", "500"},
        {"password", "Access password of the meter, for the commands that write to it.", "TEXT"},
        PasswordFileOption(QStringLiteral("password"), QStringLiteral("The access password")),
        {"db", "Production line on this SQLite database file (see demo-db).", "FILE"},
        {"dsn", "Production line on this ODBC data source (Electrometer on a line's station).", "NAME"},
    };
}

bool CliSession::Configure(const QCommandLineParser& parser)
{
    QTextStream err(stderr);
    // The two are equal when both are given or neither is; exactly one of them is required.
    if (parser.isSet("port") == parser.isSet("sim")) {
        err << "Give either --port NAME or --sim." << Qt::endl;
        return false;
    }
    // This catches, for example, --port "".
    if (parser.isSet("port") && parser.value("port").isEmpty()) {
        err << "--port needs the name of a port." << Qt::endl;
        return false;
    }
    bool ok = false;
    // "abc" or "" fail toInt. "150" parses but is below 200. "10000" is accepted.
    const int timeout = parser.value("timeout").toInt(&ok);
    if (!ok || timeout < MinTimeoutMs || timeout > MaxTimeoutMs) {
        err << "--timeout must be a number of milliseconds from 200 to 10000." << Qt::endl;
        return false;
    }
    const GivenPassword access = TakePassword(parser, QStringLiteral("password"));
    // A non-empty refusal is printed as it is, and no session is set up.
    if (!access.refusal.isEmpty()) {
        err << access.refusal << Qt::endl;
        return false;
    }
    password_ = access.text;
    if (parser.isSet("sim")) {
        channel_ = std::make_unique<VirtualChannel>();
        portText_ = QStringLiteral("simulated meter");
    } else {
        channel_ = std::make_unique<QtSerialChannel>(LineSettings::Meter());
        portText_ = parser.value("port");
    }
    // channel_ keeps ownership of the channel; the link is given only the pointer.
    core_.link.SetChannel(channel_.get());
    core_.link.SpinTimerChange(timeout);
    return StartProductionLine(parser);
}

bool CliSession::StartProductionLine(const QCommandLineParser& parser)
{
    const bool file = parser.isSet("db");
    // With neither database option the session is a plain meter session, and there is nothing more
    // to check.
    if (!file && !parser.isSet("dsn"))
        return true;
    const QString name = parser.value(file ? "db" : "dsn");
    // This refuses both options at once, or an empty name such as --db "".
    if ((file && parser.isSet("dsn")) || name.isEmpty()) {
        QTextStream(stderr) << "Give either --db FILE or --dsn NAME." << Qt::endl;
        return false;
    }
    core_.SetSqlMode(true);
    // The one-argument form opens the SQLite file. The two-argument form passes an empty first
    // argument and the data source name.
    production_ = std::make_unique<ProductionLine>(core_, dialogs_, file ? DatabaseFor(name) : DatabaseFor({}, name));
    QObject::connect(production_.get(), &ProductionLine::UnhandledError, [this](const QString& text) {
        progress_.Say(QStringLiteral("Database error: ") + text);
    });
    // Any lookup result other than Passed fails Configure.
    return production_->FormActivate(ComputerName(), LoginName()) == ProductionLine::LookUp::Passed;
}

bool CliSession::Connect()
{
    // portText_ is either the port's name or "simulated meter".
    return core_.link.ActionConnectExecute(portText_);
}
