// vm742 run from a terminal without a display: help, the version and a
// refused command line are answered before the window's application object,
// which aborts there, is made.

#include "support/test_files.h"
#include "support/test_registry.h"
#include "version/station_version.h"

#include <QProcess>
#include <QTest>

namespace {

// The result of one run. finished is false when the program did not end by itself within 30
// seconds, or crashed; exitCode is then read from a killed process, so every case checks finished
// before it trusts exitCode.
struct StationRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// No display and the X11 platform asked for: an application object cannot
// start here.
QProcessEnvironment WithoutDisplay()
{
    // The test's own environment is kept and only the display is taken away. Removing both display
    // variables while asking for xcb leaves a Qt window's application object nothing to connect
    // to. LC_ALL gives the program a UTF-8 locale, matching the fromUtf8 decoding of its output
    // below.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

StationRun RunStation(const QStringList& arguments)
{
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(TestPath("STATION_BINARY"), arguments);
    StationRun run;
    // finished holds only for an exit within 30 seconds that was not a crash; a run that hangs is
    // killed here instead of blocking the test.
    run.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished)
        process.kill();
    // Read in every case, but it has meaning only when finished is true.
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The first line of the help text; refused() also looks for it among stderr's lines to tell
// whether the usage was printed.
const QString UsageLine = QStringLiteral("Usage: vm742 [options] [FILE]");

} // namespace

class TestStationCommandLine : public QObject {
    Q_OBJECT
private slots:
    // What the other cases stand on: here the window itself cannot start,
    // so a program that made its application object first would fail them.
    void theWindowCannotStartHere()
    {
        // With no arguments the program goes on to make its application object. That must either
        // hang until killed or exit non-zero here, or the other cases would not show that their
        // answers come first.
        const StationRun run = RunStation({});
        QVERIFY(!run.finished || run.exitCode != 0);
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("qtOptionsListed");
        // qtOptionsListed: only --help-all lists Qt's own options. The third row shows that --help
        // wins over another option and a file operand.
        QTest::newRow("--help") << QStringList{"--help"} << false;
        QTest::newRow("-h") << QStringList{"-h"} << false;
        QTest::newRow("beside other options") << QStringList{"--simulate", "--help", "a.tsc"} << false;
        QTest::newRow("--help-all: Qt's own options too") << QStringList{"--help-all"} << true;
    }
    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, qtOptionsListed);
        const StationRun run = RunStation(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        // section with 0, 0 takes the text before the first newline, so the usage must be the very
        // first line.
        QCOMPARE(run.out.section(u'\n', 0, 0), UsageLine);
        for (const char* option : {"--help", "--version", "--simulate", "--demo-db", "--connect"})
            QVERIFY2(run.out.contains(QLatin1String(option)), option);
        QCOMPARE(run.out.contains(QLatin1String("--platform <")), qtOptionsListed);
        QCOMPARE(run.out.contains(QLatin1String("--style <")), qtOptionsListed);
    }

    void version_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--version") << QStringList{"--version"};
        QTest::newRow("-v") << QStringList{"-v"};
        // Qt's own -platform with its value, and a file operand, do not keep --version from being
        // answered.
        QTest::newRow("beside a file and Qt's own option")
            << QStringList{"-platform", "offscreen", "a.tsc", "--version"};
    }
    void version()
    {
        QFETCH(QStringList, arguments);
        const StationRun run = RunStation(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 0);
        // The whole of stdout: the name, one space, the version text and a newline.
        QCOMPARE(run.out, QStringLiteral("vm742 %1\n").arg(QLatin1String(StationVersion::Text)));
        QCOMPARE(run.err, QString());
    }

    // Refused with the reason first; a wrong option is followed by the
    // usage, so that the right one is at hand.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("usageFollows");
        // reason must be stderr's first line exactly; usageFollows is true for a wrong option and
        // false for too many files.
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "vm742: Unknown option 'bogus'." << true;
        QTest::newRow("unknown option beside --help")
            << QStringList{"--help", "--bogus"} << "vm742: Unknown option 'bogus'." << true;
        QTest::newRow("a switch given a value")
            << QStringList{"--simulate=yes"} << "vm742: Unexpected value after '--simulate'." << true;
        QTest::newRow("Qt's own option without its value")
            << QStringList{"-platform"} << "vm742: Missing value after '-platform'." << true;
        QTest::newRow("two files") << QStringList{"a.tsc", "b.tsc"} << "vm742: one schedule file at most." << false;
        // -platform and -style each consume their value, and -reverse takes none, so two file
        // operands remain and are refused as in the row above.
        QTest::newRow("two files after Qt's own options")
            << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse", "a.tsc", "b.tsc"}
            << "vm742: one schedule file at most." << false;
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        QFETCH(bool, usageFollows);
        const StationRun run = RunStation(arguments);
        QVERIFY(run.finished);
        // A refused command line exits with 2 and writes nothing to stdout.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        const QStringList lines = run.err.split(u'\n');
        QCOMPARE(lines.first(), reason);
        QCOMPARE(lines.contains(UsageLine), usageFollows);
        // "--simulate" is looked for as a second sign of the usage; no row without the usage has
        // it in its reason.
        QCOMPARE(run.err.contains(QLatin1String("--simulate")), usageFollows);
    }
};

VM742_GUILESS_TEST_MAIN(TestStationCommandLine)
#include "tst_station_command_line.moc"
