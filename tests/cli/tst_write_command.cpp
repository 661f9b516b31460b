// vm742-cli write, run as the operator runs it: on the built-in simulated
// meter, and on vm742-sim behind a pseudo-terminal, where what was written
// stays for the next run to read and to log in with; the passwords given on
// the command line or in files.

#include "cli_run.h"
#include "simulated_meter_process.h"
#include "support/test_registry.h"
#include "windows1251_reader.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// The operation log's lines as the outside world reads a Windows-1251 file
// with CR LF line ends; none when there is no log.
QStringList LogLines(const QString& directory)
{
    // An empty list when no log exists, so tests can compare against an empty list meaning nothing
    // was written.
    const QString path = QDir(directory).filePath("Setting_Vm_742.log");
    return QFileInfo::exists(path) ? Windows1251Lines(path) : QStringList{};
}

// An entry's text, after the meter number and the "[date time] " stamp.
QString EntryText(const QString& line)
{
    // Everything after the first "] "; a later "] " inside the text stays in it.
    return line.section("] ", 1);
}

// Stderr text expected when the meter refuses the password given.
const QString LoginRefused = QStringLiteral("Ошибка: Доступ запрещен (ввод пароля)");

// A file of this content and mode in the folder; its path.
QString PasswordFile(const QTemporaryDir& directory, const QByteArray& content, int mode)
{
    // An empty path tells the caller the file was not written in full.
    const QString path = QDir(directory.path()).filePath("password");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    // Closed before chmod, so the mode is set on the finished file.
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
    return path;
}

} // namespace

class TestWriteCommand : public QObject {
    Q_OBJECT
private slots:
    // Every test runs the command-line tool in a fresh temporary folder, where the operation log
    // is looked for.
    void writesEveryChoice();
    void refusesUnusableValues_data();
    void refusesUnusableValues();
    void refusesWhatTheMeterRulesOut_data();
    void refusesWhatTheMeterRulesOut();
    void numberWriteLogsWhatItWrote();
    void writesStayInTheMeterAndChangeItsPassword();
    void setsTheClockGiven();
    void failsWhenThePortCannotBeOpened();
    void logsInWithThePasswordFile_data();
    void logsInWithThePasswordFile();
    void setsThePasswordOfTheNewPasswordFile_data();
    void setsThePasswordOfTheNewPasswordFile();
};

void TestWriteCommand::writesEveryChoice()
{
    QTemporaryDir directory;
    // Every write option at once on the built-in simulated meter, --dst joining --time.
    const CliRun run = RunCli({"--sim", "write", "--time", "now", "--dst", "--settlement", "15,23", "--indicator", "9",
                            "--integration", "60", "--new-password", "abc", "--ddm", "5123,3", "--reset-schedule",
                            "--reset-rdh"},
        directory.path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    const QStringList lines = LogLines(directory.path());
    // Nine write options give seven entries, --dst sharing the clock's entry.
    QCOMPARE(lines.size(), 7);
    for (const QString& line : lines)
        QVERIFY2(line.startsWith("104217["), qPrintable(line));
    QVERIFY2(EntryText(lines[0]).startsWith("Время="), qPrintable(lines[0]));
    QVERIFY2(EntryText(lines[0]).endsWith(" Автопереход на летнее время"), qPrintable(lines[0]));
    // Entries follow in this fixed order: clock, password, settlement, indicator, integration,
    // ДДМ, reset; it is not the command line's order, which gives the password after the
    // integration time.
    const QStringList texts{"Пароль=abc", "Расчетный день=15 Расчетный час=23",
        "Режим индикации=Суммарное потребление Мощность ", "Время интегрирования детектора пиковой можщности=60",
        "ДДМ=5123 Режим тарификации=  3", "Сброс показаний на РЧД"};
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(EntryText(lines[i + 1]), texts[i]);
}

void TestWriteCommand::refusesUnusableValues_data()
{
    QTest::addColumn<QStringList>("options");

    QTest::newRow("day 32") << QStringList{"--settlement", "32,0"};
    QTest::newRow("hour 24") << QStringList{"--settlement", "1,24"};
    QTest::newRow("settlement without hour") << QStringList{"--settlement", "15"};
    QTest::newRow("indicator mask 32") << QStringList{"--indicator", "32"};
    QTest::newRow("integration 0 min") << QStringList{"--integration", "0"};
    QTest::newRow("integration 61 min") << QStringList{"--integration", "61"};
    QTest::newRow("ddm mode 9") << QStringList{"--ddm", "1,9"};
    QTest::newRow("ddm number of 25 bits") << QStringList{"--ddm", "16777216,0"};
    // Each row is refused while the options are checked: exit code 2, something on stderr, and no
    // log, so nothing was written.
    QTest::newRow("number 0") << QStringList{"--number", "0"};
    // The log files entries under six digits: a longer number is never found.
    QTest::newRow("number of seven digits") << QStringList{"--number", "1234567"};
    QTest::newRow("month 13") << QStringList{"--time", "2024-13-01T00:00:00"};
    QTest::newRow("time without seconds") << QStringList{"--time", "2024-05-17T12:00"};
    QTest::newRow("clock before 2000") << QStringList{"--time", "1999-12-31T23:59:59"};
    QTest::newRow("dst without time") << QStringList{"--dst"};
    QTest::newRow("new password of 7") << QStringList{"--new-password", "1234567"};
    // The character is outside Windows-1251, the log's encoding.
    QTest::newRow("new password outside 1251") << QStringList{"--new-password", "ab漢"};
    QTest::newRow("access password of 7") << QStringList{"--password", "1234567"};
}

void TestWriteCommand::refusesUnusableValues()
{
    QFETCH(QStringList, options);

    QTemporaryDir directory;
    // The built-in simulated meter serves every row.
    const CliRun run = RunCli(QStringList{"--sim", "write"} + options, directory.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(LogLines(directory.path()), QStringList{});
}

void TestWriteCommand::refusesWhatTheMeterRulesOut_data()
{
    QTest::addColumn<QStringList>("meterType");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("refusal");

    // The meter already has the number 104217, so --number is refused.
    QTest::newRow("number for a numbered meter")
        << QStringList{} << QStringList{"--number", "5"} << "--number refused: the meter already has the number 104217.";
    // The meter reports type 341, which has no remote display, so --ddm is refused.
    QTest::newRow("ДДМ on a type-341 meter") << QStringList{"--type", "341"} << QStringList{"--ddm", "5,1"}
                                              << "--ddm refused: a type-341 meter has no remote display.";
}

// The meter's answers rule the write out: the writes it could take, asked
// for with it, are not done either.
void TestWriteCommand::refusesWhatTheMeterRulesOut()
{
    QFETCH(QStringList, meterType);
    QFETCH(QStringList, options);
    QFETCH(QString, refusal);

    // The meter runs as vm742-sim behind a pseudo-terminal, started with the row's type options.
    const SimulatedMeterProcess meter(meterType);
    const QStringList port{"--port", meter.Path()};
    QTemporaryDir directory;
    // Reads the settlement day and hour and the indicator's ticked items, the values the bundled
    // writes would change.
    const auto shown = [&] {
        const QStringList lines = RunCli(port + QStringList{"read"}, directory.path()).out;
        // The indicator's ticked items follow its caption, each as "TAB item".
        return QStringList{Shown(lines, "Расчетный день"), Shown(lines, "Расчетный час")}
            + lines.filter(QRegularExpression("^\t\\S"));
    };
    const QStringList before = shown();
    // A first value starting "(no line" would mean the day was not found, and equal reads before
    // and after would prove nothing.
    QVERIFY2(!before.first().startsWith("(no line"), qPrintable(before.join('|')));

    const CliRun run = RunCli(
        port + QStringList{"write", "--settlement", "15,23", "--indicator", "31"} + options, directory.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
    // No log entry and unchanged readings show nothing was written.
    QCOMPARE(LogLines(directory.path()), QStringList{});
    QCOMPARE(shown(), before);
}

void TestWriteCommand::numberWriteLogsWhatItWrote()
{
    // The meter starts with number 0, so --number is allowed.
    const SimulatedMeterProcess meter({"--number", "0"});
    const QStringList port{"--port", meter.Path()};
    QTemporaryDir directory;

    const CliRun written = RunCli(port + QStringList{"write", "--number", "123456"}, directory.path());
    QVERIFY2(written.exitCode == 0, qPrintable(written.err));
    const QStringList read = RunCli(port + QStringList{"read"}, directory.path()).out;
    // The number's last four digits give the PLC group and address in pairs: 123456 gives group 34
    // and address 56.
    QCOMPARE(Shown(read, "Заводской номер"), QString("123456"));
    QCOMPARE(Shown(read, "Группа : "), QString("34"));
    QCOMPARE(Shown(read, "Адрес : "), QString("56"));

    // Entries made while the meter still showed no number.
    const QStringList lines = LogLines(directory.path());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(EntryText(lines[0]), QString("Номер=123456"));
    QCOMPARE(EntryText(lines[1]), QString("Plc-группа=34, Plc-адрес=56"));
}

void TestWriteCommand::writesStayInTheMeterAndChangeItsPassword()
{
    const SimulatedMeterProcess meter({"--password", "old"});
    // A /dev path means a real pseudo-terminal, not the built-in meter.
    QVERIFY(meter.Path().startsWith("/dev/"));
    const QStringList port{"--port", meter.Path()};
    QTemporaryDir directory;

    // A wrong password is refused at login, and nothing is logged.
    const CliRun wrong = RunCli(port + QStringList{"--password", "wrong", "write", "--settlement", "15,23"}, directory.path());
    QVERIFY(wrong.exitCode > 0);
    QVERIFY2(wrong.err.contains(LoginRefused), qPrintable(wrong.err));
    QCOMPARE(LogLines(directory.path()), QStringList{});

    // Three writes, three entries: settlement, clock and new password.
    const CliRun written = RunCli(port + QStringList{"--password", "old", "write", "--settlement", "15,23", "--time", "now",
                                       "--new-password", "new"},
        directory.path());
    QVERIFY2(written.exitCode == 0, qPrintable(written.err));
    const int entries = LogLines(directory.path()).size();
    QCOMPARE(entries, 3);

    // A separate run reads back the settlement, so the write stayed in the meter between
    // processes.
    const CliRun read = RunCli(port + QStringList{"read"}, directory.path());
    QCOMPARE(Shown(read.out, "Расчетный день"), QString("15"));
    QCOMPARE(Shown(read.out, "Расчетный час"), QString("23"));

    // The old password no longer logs in, and the refused attempt adds no entry.
    const CliRun old = RunCli(port + QStringList{"--password", "old", "write", "--indicator", "1"}, directory.path());
    QVERIFY(old.exitCode > 0);
    QVERIFY2(old.err.contains(LoginRefused), qPrintable(old.err));
    QCOMPARE(LogLines(directory.path()).size(), entries);

    // The new password logs in and the write is logged.
    const CliRun renewed = RunCli(port + QStringList{"--password", "new", "write", "--indicator", "1"}, directory.path());
    QVERIFY2(renewed.exitCode == 0, qPrintable(renewed.err));
    QCOMPARE(EntryText(LogLines(directory.path()).last()), QString("Режим индикации=Суммарное потребление "));
}

void TestWriteCommand::setsTheClockGiven()
{
    // Started with no options, so no password is given on the command line.
    const SimulatedMeterProcess meter({});
    const QStringList port{"--port", meter.Path()};
    QTemporaryDir directory;

    const CliRun written = RunCli(port + QStringList{"write", "--time", "2031-07-04T12:00:00"}, directory.path());
    QVERIFY2(written.exitCode == 0, qPrintable(written.err));
    const QString clock = Shown(RunCli(port + QStringList{"read"}, directory.path()).out, "Дата / время");
    // Checks only the year and hour and minute, as the seconds may have moved on before the read.
    QVERIFY2(clock.contains("2031") && clock.contains("12:00:"), qPrintable(clock));
}

void TestWriteCommand::failsWhenThePortCannotBeOpened()
{
    QTemporaryDir directory;
    // No simulated meter here; the port path does not exist.
    const CliRun run = RunCli({"--port", "/dev/nonexistent", "write", "--indicator", "1"}, directory.path());
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.contains("Ошибка открытия порта /dev/nonexistent: порт не найден"), qPrintable(run.err));
}

void TestWriteCommand::logsInWithThePasswordFile_data()
{
    // "file", "directory" or "missing".
    QTest::addColumn<QString>("kind");
    // The file's bytes, used when kind is "file".
    QTest::addColumn<QByteArray>("content");
    // Unix permission bits set on the file or folder.
    QTest::addColumn<int>("mode");
    // Options given besides --password-file.
    QTest::addColumn<QStringList>("besides");
    // 0 success, 1 refused by the meter, 2 refused before any meter exchange.
    QTest::addColumn<int>("exitCode");
    // What stderr says, in part, {file} standing for the path; empty: nothing.
    QTest::addColumn<QString>("said");

    const QByteArray old("old\n");
    // The file's first line, without LF or CR LF, is the password; a missing line end or a later
    // line does not matter.
    QTest::newRow("good file") << "file" << old << 0600 << QStringList{} << 0 << "";
    QTest::newRow("read-only, no line end") << "file" << QByteArray("old") << 0400 << QStringList{} << 0 << "";
    QTest::newRow("CRLF line end") << "file" << QByteArray("old\r\n") << 0600 << QStringList{} << 0 << "";
    QTest::newRow("first line only") << "file" << QByteArray("old\nnew\n") << 0600 << QStringList{} << 0 << "";
    QTest::newRow("wrong password") << "file" << QByteArray("wrong\n") << 0600 << QStringList{} << 1 << LoginRefused;
    // Any group or other permission bit, even write-only, refuses the file, and the message tells
    // how to fix the mode.
    QTest::newRow("group-readable") << "file" << old << 0640 << QStringList{} << 2 << "chmod 600 {file}";
    QTest::newRow("world-writable") << "file" << old << 0602 << QStringList{} << 2 << "chmod 600 {file}";
    QTest::newRow("missing") << "missing" << old << 0600 << QStringList{} << 2 << "{file}";
    QTest::newRow("directory") << "directory" << old << 0700 << QStringList{} << 2 << "{file}: not a regular file";
    // 5004 bytes, over the 4096-byte limit the message names.
    QTest::newRow("too large") << "file" << old + QByteArray(5000, 'x') << 0600 << QStringList{} << 2 << "4096";
    QTest::newRow("empty file") << "file" << QByteArray() << 0600 << QStringList{} << 2 << "{file}: empty";
    // --password and --password-file together are refused as a usage error.
    QTest::newRow("both options") << "file" << old << 0600 << QStringList{"--password", "old"} << 2
                                  << "--password TEXT or --password-file FILE";
}

// The meter logs in with the first line of a file only its owner may use,
// and hears nothing of a file or options refused.
void TestWriteCommand::logsInWithThePasswordFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(QStringList, besides);
    QFETCH(int, exitCode);
    QFETCH(QString, said);

    const SimulatedMeterProcess meter({"--password", "old"});
    QTemporaryDir directory;
    QString path = QDir(directory.path()).filePath("password");
    // For "missing" the path is never created.
    if (kind == "file")
        path = PasswordFile(directory, content, mode);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(path, QFileDevice::Permissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner)));
    QVERIFY(!path.isEmpty());

    const CliRun run = RunCli(QStringList{"--port", meter.Path(), "--password-file", path} + besides
            + QStringList{"write", "--settlement", "15,23"},
        directory.path());
    QCOMPARE(run.exitCode, exitCode);
    // An empty "said" is contained in any stderr, so success rows check nothing here.
    QVERIFY2(run.err.contains(QString(said).replace("{file}", path)), qPrintable(run.err));
    // A refusal with exit code 2 happens before login, so the meter's refusal must not appear.
    if (exitCode == 2)
        QVERIFY2(!run.err.contains(LoginRefused), qPrintable(run.err));
    // Only a successful run logs the settlement entry; every failure leaves the log empty.
    const QStringList written = exitCode == 0 ? QStringList{"Расчетный день=15 Расчетный час=23"} : QStringList{};
    QStringList entries;
    for (const QString& line : LogLines(directory.path()))
        entries << EntryText(line);
    QCOMPARE(entries, written);
}

void TestWriteCommand::setsThePasswordOfTheNewPasswordFile_data()
{
    QTest::addColumn<int>("mode");
    // Options given besides --new-password-file.
    QTest::addColumn<QStringList>("besides");
    QTest::addColumn<int>("exitCode");
    // The password the meter takes afterwards.
    QTest::addColumn<QString>("password");

    // 0644 is readable by all, so the file is refused and the password stays "old".
    QTest::newRow("good file") << 0600 << QStringList{} << 0 << "new";
    QTest::newRow("readable by all") << 0644 << QStringList{} << 2 << "old";
    QTest::newRow("both options") << 0600 << QStringList{"--new-password", "new"} << 2 << "old";
}

// The file's first line, without its CR LF, becomes the meter's password.
void TestWriteCommand::setsThePasswordOfTheNewPasswordFile()
{
    QFETCH(int, mode);
    QFETCH(QStringList, besides);
    QFETCH(int, exitCode);
    QFETCH(QString, password);

    const SimulatedMeterProcess meter({"--password", "old"});
    const QStringList port{"--port", meter.Path()};
    QTemporaryDir directory;
    // CR LF ends the file's one line; only "new" may become the password.
    const QString path = PasswordFile(directory, "new\r\n", mode);
    QVERIFY(!path.isEmpty());

    const CliRun run = RunCli(
        port + QStringList{"--password", "old", "write", "--new-password-file", path} + besides, directory.path());
    QCOMPARE(run.exitCode, exitCode);
    // Logging in with the expected password must succeed, showing whether the meter's password
    // changed.
    const CliRun login = RunCli(port + QStringList{"--password", password, "write", "--indicator", "1"}, directory.path());
    QVERIFY2(login.exitCode == 0, qPrintable(login.err));
}

VM742_GUILESS_TEST_MAIN(TestWriteCommand)
#include "tst_write_command.moc"
