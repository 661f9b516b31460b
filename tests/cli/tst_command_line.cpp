// The command lines of vm742-cli and vm742-sim themselves: each says its
// name and version and names itself, not its path, in its usage line;
// vm742-cli's --help lists the commands the README documents, each with its
// operand and options; and a command line either program cannot run is
// refused with exit code 2 before anything is opened.

#include "cli_run.h"
#include "support/test_files.h"
#include "support/test_registry.h"
#include "version/station_version.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A port that does not exist. A refusal must never name it, which shows the command line was
// refused before the port was opened.
const QString MissingPort = QStringLiteral("/dev/nonexistent");

struct ProgramRun {
    // -1 when the program did not end by itself.
    int exitCode = -1;
    QString out;
    QString err;
};

// A simulated meter that takes a command line it should refuse serves
// until it is killed: it gets a few seconds.
ProgramRun RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    // The exit code is taken only for a normal exit within 5 seconds; otherwise the process is
    // killed and exitCode stays -1.
    if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    else
        process.kill();
    // Waits for the killed process to end before its output is read; after a normal exit it
    // returns at once.
    process.waitForFinished();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The indented lines of help's "Commands:" section.
QStringList CommandsSection(const QStringList& help)
{
    // indexOf gives -1 when there is no "Commands:" line, so start is 0 and the start > 0 test
    // leaves the section empty. Otherwise lines are taken from the one after the heading up to the
    // first line not indented by two spaces.
    const qsizetype start = help.indexOf("Commands:") + 1;
    QStringList section;
    for (qsizetype i = start; start > 0 && i < help.size() && help[i].startsWith("  "); ++i)
        section << help[i];
    return section;
}

// Each command's synopsis, its wrapped lines joined, by the command's name.
QMap<QString, QString> Synopses(const QStringList& section)
{
    QMap<QString, QString> synopses;
    QString name;
    for (const QString& line : section) {
        const QString text = line.trimmed();
        // A line indented by exactly two spaces starts a command: its first word is the key, and
        // its trimmed text is the synopsis. A deeper line starting with '[' is a wrapped option
        // and is appended after one space. For example, "  write [--time now|TIME]" followed by "
        // [--dst]" gives "write [--time now|TIME] [--dst]". Other deeper lines are help text and
        // are skipped.
        if (line.startsWith("  ") && !line.startsWith("   ")) {
            name = text.section(' ', 0, 0);
            synopses[name] = text;
        } else if (text.startsWith('[')) {
            synopses[name] += ' ' + text;
        }
    }
    return synopses;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void namesItself_data();
    void namesItself();
    void helpListsEveryCommand();
    void refusesWhatItCannotRun_data();
    void refusesWhatItCannotRun();
    void simulatedMeterRefusesWhatItCannotRun_data();
    void simulatedMeterRefusesWhatItCannotRun();
};

void TestCommandLine::namesItself_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");

    // Run by their paths in the build tree.
    QTest::newRow("vm742-cli") << TestPath("CLI_BINARY") << "vm742-cli";
    QTest::newRow("vm742-sim") << TestPath("SIM_BINARY") << "vm742-sim";
}

void TestCommandLine::namesItself()
{
    QFETCH(QString, program);
    QFETCH(QString, name);

    // stdout holds exactly the name, a space, the version and a newline, and stderr holds nothing.
    const ProgramRun version = RunProgram(program, {"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, name + ' ' + StationVersion::Text + '\n');
    QCOMPARE(version.err, QString());

    const ProgramRun help = RunProgram(program, {"--help"});
    QCOMPARE(help.exitCode, 0);
    // The usage names the program as called, not the build-tree path it was started from; on
    // failure the first line is shown.
    QVERIFY2(help.out.startsWith("Usage: " + name + " [options]"), qPrintable(help.out.section('\n', 0, 0)));
}

void TestCommandLine::helpListsEveryCommand()
{
    const CliRun run = RunCli({"--help"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());

    // Each command's synopsis with its wrapped lines joined by single spaces. Comparing whole maps
    // fails on a missing command, an extra one or a changed synopsis.
    const QMap<QString, QString> documented{
        {"poll", "poll [--cycles N]"},
        {"read", "read"},
        {"write", "write [--time now|TIME] [--dst] [--settlement DAY,HOUR] [--indicator MASK] "
                  "[--integration MINUTES] [--new-password TEXT] [--new-password-file FILE] [--ddm NUMBER,MODE] [--reset-schedule] "
                  "[--reset-rdh] [--number N]"},
        {"tsc-dump", "tsc-dump FILE"},
        {"tsc-build", "tsc-build TEXT OUT"},
        {"tsc-diff", "tsc-diff A B"},
        {"schedule-read", "schedule-read FILE"},
        {"schedule-write", "schedule-write FILE"},
        {"journal", "journal yearly|consumption [--xls FILE] [--chart FILE]"},
        {"demo-db", "demo-db FILE"},
        {"record", "record [--number N]"},
    };
    const QStringList section = CommandsSection(run.out);
    QCOMPARE(Synopses(section), documented);
    // A line of help under each.
    const QStringList helpLines = section.filter(QRegularExpression("^   +[^ \\[]"));
    QCOMPARE(helpLines.size(), documented.size());
}

void TestCommandLine::refusesWhatItCannotRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What stderr says, in part; empty: anything.
    QTest::addColumn<QString>("said");

    // Most rows name a port so that the refusal comes from the reason in the row's name, not from
    // a missing meter.
    const QStringList port{"--port", MissingPort};
    // An empty said matches any text, so these rows only need stderr to say something.
    QTest::newRow("no command") << port << "";
    QTest::newRow("unknown command") << port + QStringList{"frobnicate"} << "";
    QTest::newRow("unknown option") << port + QStringList{"read", "--frobnicate"} << "frobnicate";
    QTest::newRow("operand missing") << QStringList{"tsc-dump"} << "";
    QTest::newRow("operand empty") << QStringList{"tsc-dump", ""} << "";
    QTest::newRow("operand where none goes") << port + QStringList{"read", "extra"} << "";
    QTest::newRow("option of another command")
        << port + QStringList{"read", "--cycles", "2"} << "--cycles N belongs to poll only.";
    // tsc-dump works on a file without any meter, so --port is refused for it, and stderr mentions
    // "--port NAME".
    QTest::newRow("meter option without a meter") << port + QStringList{"tsc-dump", "schedule.tsc"} << "--port NAME";
    QTest::newRow("neither port nor simulated meter") << QStringList{"read"} << "";
    QTest::newRow("port and simulated meter") << port + QStringList{"--sim", "read"} << "";
    QTest::newRow("port without a name") << QStringList{"--port", "", "read"} << "";
    // 199 is out of range, while --timeout 200 is accepted by the journal tests.
    QTest::newRow("timeout out of range") << port + QStringList{"--timeout", "199", "read"} << "";
    QTest::newRow("cycles no count") << port + QStringList{"poll", "--cycles", "-1"} << "";
    QTest::newRow("write with nothing to write") << port + QStringList{"write"} << "Nothing to write";
    QTest::newRow("no journal named") << port + QStringList{"journal"} << "";
    QTest::newRow("unknown journal") << port + QStringList{"journal", "monthly"} << "yearly";
    QTest::newRow("one journal too many") << port + QStringList{"journal", "yearly", "consumption"} << "";
    QTest::newRow("--xls without a file name") << port + QStringList{"journal", "yearly", "--xls", ""} << "--xls";
    QTest::newRow("--xls on another command")
        << port + QStringList{"read", "--xls", "read.xls"} << "--xls FILE belongs to journal only.";
    QTest::newRow("--chart without a file name")
        << port + QStringList{"journal", "consumption", "--chart", ""} << "--chart";
    QTest::newRow("--chart on another command")
        << port + QStringList{"read", "--chart", "read.png"} << "--chart FILE belongs to journal only.";
    QTest::newRow("journal without port or simulated meter") << QStringList{"journal", "yearly"} << "";
}

// Said on stderr, and the port is never opened.
void TestCommandLine::refusesWhatItCannotRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);

    QTemporaryDir directory;
    const CliRun run = RunCli(arguments, directory.path());
    QCOMPARE(run.exitCode, 2);
    // A refused run prints no lines on stdout.
    QCOMPARE(run.out, QStringList{});
    QVERIFY(!run.err.isEmpty());
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    QVERIFY2(!run.err.contains(MissingPort), qPrintable(run.err));
}

void TestCommandLine::simulatedMeterRefusesWhatItCannotRun_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("unknown option") << QStringList{"--frobnicate"};
    QTest::newRow("operand") << QStringList{"extra"};
    QTest::newRow("option without its value") << QStringList{"--number"};
    QTest::newRow("unknown type") << QStringList{"--type", "343"};
    // 16777216 is 2 to the 24th, the smallest number that needs 25 bits.
    QTest::newRow("number of 25 bits") << QStringList{"--number", "16777216"};
    QTest::newRow("negative number") << QStringList{"--number", "-1"};
    QTest::newRow("password of 7") << QStringList{"--password", "1234567"};
}

// Said on stderr under the program's name, and no pseudo-terminal is
// offered: nothing on stdout.
void TestCommandLine::simulatedMeterRefusesWhatItCannotRun()
{
    QFETCH(QStringList, arguments);

    // A simulated meter that wrongly accepted these arguments would serve until RunProgram kills
    // it after 5 seconds, leaving exitCode -1 and failing the comparison with 2.
    const ProgramRun run = RunProgram(TestPath("SIM_BINARY"), arguments);
    QCOMPARE(run.exitCode, 2);
    // The simulated meter's first stdout line is the pseudo-terminal's path that
    // SimulatedMeterProcess reads, so an empty stdout shows no terminal was offered.
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("vm742-sim: "), qPrintable(run.err));
}

VM742_GUILESS_TEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
