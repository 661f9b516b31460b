// vm742-cli tsc-build and tsc-diff, run as the operator runs them: a tsc
// file dumped and built again gives back its bytes, whatever free slots and
// passed-over bits it holds; a text the station's loader would not take
// back is refused by line, writing nothing; and two schedules, files or
// texts, are compared as the station reads them.

#include "cli_run.h"
#include "schedule/schedule_document.h"
#include "schedule/tsc_file.h"
#include "support/test_bytes.h"
#include "support/test_files.h"
#include "support/test_registry.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A tsc file of the parts given as hex; the blocks padded with free slots.
QByteArray BuiltTsc(const char* holidays, const char* transfers, quint8 coefficient, const QList<const char*>& records = {})
{
    // leftJustified pads each block with zero bytes, the free slots, up to the block's size, and
    // does not truncate, so a hex string longer than its block is kept whole.
    TscContent content{Hex(holidays).leftJustified(HolidayBlockSize, '\0'),
        Hex(transfers).leftJustified(TransferBlockSize, '\0'), coefficient, {}};
    // Records go into the file in the order given.
    for (const char* record : records)
        content.records << Hex(record);
    // The content's last member stays empty here; only the blocks, the coefficient and the records
    // come from the arguments.
    return TscBytes(content);
}

QByteArray Text(const QStringList& lines)
{
    // Every line, the last included, ends with LF, so an empty list gives the one byte "\n".
    return (lines.join('\n') + '\n').toUtf8();
}

// The file as the station writes it: line ends are never read, and always
// written CR LF.
QByteArray Rewritten(const QByteArray& file)
{
    // std::get throws when ParseTsc returns anything but content, so this is only given files that
    // parse; the round trip compares against this rewrite, not the raw bytes, because the "other
    // line ends" fixture would otherwise differ in its line ends alone.
    return TscBytes(std::get<TscContent>(ParseTsc(file)));
}

bool StationLoads(const QByteArray& file)
{
    // A file counts as one the station loads only if it parses and Load hands back an empty
    // result; corpus files failing either way are left out of the round trip.
    const auto content = ParseTsc(file);
    ScheduleDocument schedule;
    return std::holds_alternative<TscContent>(content) && schedule.Load(std::get<TscContent>(content)).isEmpty();
}

QString WrittenFile(const QTemporaryDir& directory, const QString& name, const QByteArray& bytes)
{
    // On a failed open or a short write the path returned is empty, so the caller can tell the
    // file was not written in full.
    const QString path = QDir(directory.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A file of one schedule's worth of each oddity a loaded file can carry,
// with the "-bytes" lines its dump needs.
struct Fixture {
    // Row name for QTest.
    const char* name;
    // The whole tsc file's bytes.
    QByteArray file;
    // The "-bytes" kinds the dump must carry, in the order the dump first gives them; empty when
    // the dump must carry none.
    QStringList bytesKinds;
};

QList<Fixture> Fixtures()
{
    // A default-built document gives the "new schedule" row, a file with no oddity at all.
    ScheduleDocument fresh;
    // Every row but the first two and the last has exactly one oddity, and so needs exactly one
    // kind of "-bytes" line; the last row changes only line ends, which the dump never reads, so
    // it needs none.
    return {
        {"new schedule", TscBytes(fresh.Content()), {}},
        {"station's own", BuiltTsc("0101 2302 0803", "15062406 29022808", 10,
                              {"11 0730 00 1F FF0F", "70 2359 FA AB 0DF0", "00 0000 0D 0A 0D0A"}), {}},
        {"free holiday slot between used ones", BuiltTsc("0101 0000 0803", "", 1), {"holiday-bytes"}},
        {"holiday slot out of range", BuiltTsc("0101 3201 0803", "", 1), {"holiday-bytes"}},
        {"holiday digits not decimal", BuiltTsc("1A01", "", 1), {"holiday-bytes"}},
        {"free transfer slot between used ones", BuiltTsc("", "15062406 00000000 29022808", 1), {"transfer-bytes"}},
        {"transfer day type 0", BuiltTsc("", "15062400", 1), {"transfer-bytes"}},
        {"transfer year not decimal", BuiltTsc("", "15062A06", 1), {"transfer-bytes"}},
        {"stored zero coefficient", BuiltTsc("", "", 0), {"coefficient-bytes"}},
        {"tariff byte's passed-over bits", BuiltTsc("", "", 1, {"88 0000 00 01 0100", "11 0100 00 01 0100"}),
            {"record-bytes"}},
        {"minute digits not decimal", BuiltTsc("", "", 1, {"11 0100 00 01 0100", "11 070A 00 01 0100"}),
            {"record-bytes"}},
        {"other line ends", BuiltTsc("0101", "", 1, {"11 0730 00 1F FF0F"}).replace("\r\n", "\n\r"), {}},
    };
}

// Collects the kinds of the dump's "-bytes" lines, each once, in first-seen order, to be compared
// with a fixture's list.
QStringList BytesKinds(const QStringList& dump)
{
    QStringList kinds;
    for (const QString& line : dump)
        if (const QString kind = line.section('\t', 0, 0); kind.endsWith("-bytes") && !kinds.contains(kind))
            kinds << kind;
    return kinds;
}

// 17 lines of the kind, each other than the one before.
QStringList Seventeen(const QString& format)
{
    // For "holiday\t%1.01" this gives "holiday\t01.01" through "holiday\t17.01": the number is
    // padded to two digits with zeros, so every line is a distinct, valid date.
    QStringList lines;
    for (int i = 1; i <= 17; ++i)
        lines << format.arg(i, 2, 10, QChar('0'));
    return lines;
}

// Every text needs a coefficient line, since a text without one is refused.
const QString Coefficient = QStringLiteral("coefficient\t1");
// A record line the loader takes; takesCommentsBlankLinesAndCrLf pins the bytes it builds to.
const QString Record = QStringLiteral("record\t07:30\t2\t0\t2\t1F\t0FFF");

} // namespace

// Each pair of slots is a QTest data function and the test it feeds; every test runs the
// command-line tool in a fresh temporary folder.
class TestScheduleText : public QObject {
    Q_OBJECT
private slots:
    void dumpBuildsBackToTheFile_data();
    void dumpBuildsBackToTheFile();
    void storedBytesOnlyWhereNeeded_data();
    void storedBytesOnlyWhereNeeded();
    void refusesTextTheLoaderWouldNotTake_data();
    void refusesTextTheLoaderWouldNotTake();
    void refusesMoreRecordsThanTheLargestSchedule();
    void takesCommentsBlankLinesAndCrLf();
    void buildFailsOnFiles_data();
    void buildFailsOnFiles();
    void diffShowsWhatDiffers_data();
    void diffShowsWhatDiffers();
    void diffRefusesWhatItCannotRead_data();
    void diffRefusesWhatItCannotRead();
    void wrongCommandLines_data();
    void wrongCommandLines();
};

void TestScheduleText::dumpBuildsBackToTheFile_data()
{
    QTest::addColumn<QByteArray>("file");

    // Every fixture is also a round-trip row.
    for (const Fixture& fixture : Fixtures())
        QTest::newRow(fixture.name) << fixture.file;
    // The corpus folder's files are added after the fixtures; only the ones the station loads are
    // kept.
    QDirIterator corpus(TestPath("TSC_CORPUS"), QDir::Files);
    int taken = 0;
    while (corpus.hasNext()) {
        const QString path = corpus.next();
        const QByteArray file = FileBytes(path);
        if (!StationLoads(file))
            continue;
        QTest::newRow(qPrintable("corpus " + QFileInfo(path).fileName())) << file;
        ++taken;
    }
    // Fails the data function, naming the corpus path, when no corpus file was taken, so an empty
    // or missing corpus cannot pass unnoticed.
    QVERIFY2(taken > 0, qPrintable(TestPath("TSC_CORPUS")));
}

void TestScheduleText::dumpBuildsBackToTheFile()
{
    // The file is dumped to text, the text built back, and the built bytes compared with the
    // station's own rewrite of the original.
    QFETCH(QByteArray, file);

    QTemporaryDir directory;
    const QString tsc = WrittenFile(directory, "schedule.tsc", file);
    // The dump must succeed with nothing on stderr, or the build below would be fed an empty or
    // partial text.
    const CliRun dump = RunCli({"tsc-dump", tsc});
    QCOMPARE(dump.err, QString());
    QCOMPARE(dump.exitCode, 0);
    // The dump's output lines are joined with LF endings, as an operator's saved copy would be.
    const QString text = WrittenFile(directory, "schedule.txt", Text(dump.out));
    const QString built = QDir(directory.path()).filePath("built.tsc");
    const CliRun build = RunCli({"tsc-build", text, built});
    QCOMPARE(build.err, QString());
    QCOMPARE(build.exitCode, 0);
    // Hex with spaces makes a failure show which bytes differ rather than two unreadable blobs.
    QCOMPARE(FileBytes(built).toHex(' '), Rewritten(file).toHex(' '));
}

void TestScheduleText::storedBytesOnlyWhereNeeded_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("bytesKinds");

    // Same fixtures as the round trip, now checked for which "-bytes" lines the dump needs.
    for (const Fixture& fixture : Fixtures())
        QTest::newRow(fixture.name) << fixture.file << fixture.bytesKinds;
}

void TestScheduleText::storedBytesOnlyWhereNeeded()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, bytesKinds);

    QTemporaryDir directory;
    const CliRun dump = RunCli({"tsc-dump", WrittenFile(directory, "schedule.tsc", file)});
    QCOMPARE(dump.exitCode, 0);
    // QCOMPARE of lists is order-sensitive, so the dump must give the kinds in the order the
    // fixture lists them.
    QCOMPARE(BytesKinds(dump.out), bytesKinds);
}

void TestScheduleText::refusesTextTheLoaderWouldNotTake_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    // What the reason says, in part.
    QTest::addColumn<QString>("said");

    // The line is 1-based and is where the error must be placed; "said" need only appear somewhere
    // in the error text.
    const auto row = [](const char* name, const QStringList& lines, int line, const QString& said) {
        QTest::newRow(name) << Text(lines) << line << said;
    };
    row("hour 24", {Coefficient, "record\t24:00\t1\t0\t1\t01\t0001"}, 2, "start time");
    row("minute 60", {Coefficient, "record\t07:60\t1\t0\t1\t01\t0001"}, 2, "start time");
    row("time without its leading zero", {Coefficient, "record\t7:30\t1\t0\t1\t01\t0001"}, 2, "start time");
    row("tariff 0", {Coefficient, "record\t07:30\t0\t0\t1\t01\t0001"}, 2, "tariff");
    row("tariff 9", {Coefficient, "record\t07:30\t9\t0\t1\t01\t0001"}, 2, "tariff");
    row("over-limit tariff 9", {Coefficient, "record\t07:30\t1\t5\t9\t01\t0001"}, 2, "over-limit tariff");
    row("limit 256", {Coefficient, "record\t07:30\t1\t256\t2\t01\t0001"}, 2, "limit");
    row("day mask not hex", {Coefficient, "record\t07:30\t1\t0\t1\t1G\t0001"}, 2, "day mask");
    row("month mask short", {Coefficient, "record\t07:30\t1\t0\t1\t01\t001"}, 2, "month mask");
    // Five fields follow "record"; dropping the month mask leaves too few.
    row("missing field", {Coefficient, "record\t07:30\t1\t0\t1\t01"}, 2, "not 5");
    // A holiday line takes one date; a second date makes its field count wrong.
    row("extra field", {"holiday\t01.01\t02.01", Coefficient}, 1, "not 2");
    row("holiday day 32", {"holiday\t32.01", Coefficient}, 1, "holiday");
    row("holiday month 13", {"holiday\t01.13", Coefficient}, 1, "holiday");
    row("holiday day 0", {"holiday\t00.05", Coefficient}, 1, "holiday");
    row("17th holiday", Seventeen("holiday\t%1.01") << Coefficient, 17, "more than 16 holidays");
    row("transfer date does not exist", {"transfer\t31.04.2024\t2", Coefficient}, 1, "transfer date");
    row("transfer before 2000", {"transfer\t31.12.1999\t2", Coefficient}, 1, "transfer date");
    row("transfer after 2099", {"transfer\t01.01.2100\t2", Coefficient}, 1, "transfer date");
    row("transfer day type 9", {"transfer\t15.06.2024\t9", Coefficient}, 1, "day type");
    row("17th transfer", Seventeen("transfer\t%1.06.2024\t6") << Coefficient, 17, "more than 16 transfers");
    row("coefficient 0", {"coefficient\t0"}, 1, "limit coefficient");
    row("coefficient 256", {"coefficient\t256"}, 1, "limit coefficient");
    // The error sits on the repeated line and points back to the first.
    row("coefficient twice", {Coefficient, "coefficient\t2"}, 2, "first on line 1");
    // With no coefficient anywhere, the error falls on the text's last line, 2.
    row("no coefficient", {"holiday\t01.01", Record}, 2, "no coefficient");
    row("garbage line", {Coefficient, "hello world"}, 2, "no line of a schedule");
    // Fields must be split by TABs; blanks make the line no schedule line at all.
    row("blanks for TABs", {"coefficient 1"}, 1, "no line of a schedule");
    // A comment line is still bound by the line-length limit.
    row("line too long", {Coefficient, "#" + QString(2000, 'x')}, 2, "longer than");
    // 64 hex digits is the holiday block's full length in this text; Z is no hex digit.
    row("holiday bytes not hex", {"holiday-bytes\t" + QString(64, 'Z'), Coefficient}, 1, "hex digits");
    // The stored bytes disagree with the holiday line before them, so the error is on the bytes
    // line, 2.
    row("holiday bytes holding another holiday", {"holiday\t01.01", "holiday-bytes\t0102" + QString(60, '0'), Coefficient},
        2, "other holidays");
    // 128 hex digits is the transfer block's full length in this text; the stored date is not a
    // real date, and the error quotes it.
    row("transfer bytes holding a date that does not exist",
        {"transfer-bytes\t31042402" + QString(120, '0'), Coefficient}, 1, "31.04.2024");
    row("transfer bytes twice", {"transfer-bytes\t" + QString(128, '0'), "transfer-bytes\t" + QString(128, '0'), Coefficient},
        2, "first on line 1");
    // The stored coefficient byte disagrees with the coefficient line.
    row("coefficient bytes of another coefficient", {"coefficient\t2", "coefficient-bytes\t00"}, 2,
        "another coefficient");
    // A record-bytes line must follow a record line; after the coefficient it has none.
    row("record bytes without a record", {Coefficient, "record-bytes\t110730001FFF0F"}, 2, "without a record");
    row("record bytes of another record", {Coefficient, Record, "record-bytes\t100730001FFF0F"}, 3, "another record");
    row("record bytes twice", {Coefficient, Record, "record-bytes\t990730001FFF0F", "record-bytes\t990730001FFF0F"},
        4, "without a record");
    // The stored bytes hold a time that cannot exist, and the error quotes it as a time.
    row("record bytes with an impossible time", {Coefficient, Record, "record-bytes\t112430001FFF0F"}, 3,
        "24:30");
}

void TestScheduleText::refusesTextTheLoaderWouldNotTake()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, said);

    // A refused text must leave stdout empty, put "path:line: " first on stderr, and create no
    // output file.
    QTemporaryDir directory;
    const QString textPath = WrittenFile(directory, "schedule.txt", text);
    const QString built = QDir(directory.path()).filePath("built.tsc");
    const CliRun build = RunCli({"tsc-build", textPath, built});
    QCOMPARE(build.exitCode, 1);
    QCOMPARE(build.out, QStringList{});
    const QString where = QStringLiteral("%1:%2: ").arg(textPath).arg(line);
    QVERIFY2(build.err.startsWith(where) && build.err.contains(said), qPrintable(build.err));
    QVERIFY(!QFile::exists(built));
}

void TestScheduleText::refusesMoreRecordsThanTheLargestSchedule()
{
    QStringList lines{Coefficient};
    for (qint64 k = 0; k <= TscMaxRecords; ++k)
        lines << Record;
    QTemporaryDir directory;
    const QString textPath = WrittenFile(directory, "schedule.txt", Text(lines));
    const QString built = QDir(directory.path()).filePath("built.tsc");

    CliRun build = RunCli({"tsc-build", textPath, built});
    QCOMPARE(build.exitCode, 1);
    QVERIFY2(build.err.startsWith(QStringLiteral("%1:%2: ").arg(textPath).arg(TscMaxRecords + 2)), qPrintable(build.err));
    // The refused build leaves no output file, so the size check below sees only the second
    // build's file.
    QVERIFY(!QFile::exists(built));

    // One record fewer is the largest schedule.
    lines.removeLast();
    // WrittenFile opens WriteOnly, which truncates, so the shorter text replaces the longer one in
    // the same file.
    build = RunCli({"tsc-build", WrittenFile(directory, "schedule.txt", Text(lines)), built});
    QCOMPARE(build.err, QString());
    QCOMPARE(build.exitCode, 0);
    // The largest schedule fills the file to its largest size exactly.
    QCOMPARE(QFileInfo(built).size(), TscMaxSize);
}

void TestScheduleText::takesCommentsBlankLinesAndCrLf()
{
    // The annotated text adds comment lines, a blank and a blanks-only line, CR LF ends, lowercase
    // hex and no end on its last line; it must build the same bytes as the plain one.
    const QByteArray plain = Text({"holiday\t08.03", Coefficient, Record});
    const QByteArray annotated = "# Women's Day only\r\n\r\nholiday\t08.03\r\n   \r\n"
                                 "# the zones\r\ncoefficient\t1\r\nrecord\t07:30\t2\t0\t2\t1f\t0fff";
    QTemporaryDir directory;
    const QString plainFile = QDir(directory.path()).filePath("plain.tsc");
    const QString annotatedFile = QDir(directory.path()).filePath("annotated.tsc");
    QCOMPARE(RunCli({"tsc-build", WrittenFile(directory, "plain.txt", plain), plainFile}).exitCode, 0);
    const CliRun build = RunCli({"tsc-build", WrittenFile(directory, "annotated.txt", annotated), annotatedFile});
    QCOMPARE(build.err, QString());
    QCOMPARE(build.exitCode, 0);
    QCOMPARE(FileBytes(annotatedFile), FileBytes(plainFile));
    // Pins the plain text's built bytes to a file made from its parts in hex.
    QCOMPARE(FileBytes(plainFile), BuiltTsc("0803", "", 1, {"11 0730 00 1F FF0F"}));
}

void TestScheduleText::buildFailsOnFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("out");
    // What stderr names.
    QTest::addColumn<QString>("named");

    // A missing text and a folder as text must each be named on stderr.
    QTest::newRow("text missing") << "missing.txt" << "built.tsc" << "missing.txt";
    QTest::newRow("text a folder") << "folder" << "built.tsc" << "folder";
    // The size bound is 16 MiB; the file made below is one byte past it.
    QTest::newRow("text too long") << "huge.txt" << "built.tsc" << "longer than";
    // Out paths that cannot be written must be named too.
    QTest::newRow("out in a missing folder") << "schedule.txt" << "missing/built.tsc" << "missing/built.tsc";
    QTest::newRow("out a folder") << "schedule.txt" << "folder" << "folder";
}

void TestScheduleText::buildFailsOnFiles()
{
    QFETCH(QString, text);
    QFETCH(QString, out);
    QFETCH(QString, named);

    QTemporaryDir directory;
    const QDir dir(directory.path());
    // Every row runs in the same layout: a folder, a valid text of just a coefficient, and the
    // oversized text.
    QVERIFY(dir.mkdir("folder"));
    WrittenFile(directory, "schedule.txt", Text({Coefficient}));
    // Comments alone, one byte past the bound.
    WrittenFile(directory, "huge.txt", QByteArray(16 * 1024 * 1024 + 1, '#'));
    const CliRun build = RunCli({"tsc-build", dir.filePath(text), dir.filePath(out)});
    QCOMPARE(build.exitCode, 1);
    QVERIFY2(build.err.contains(named), qPrintable(build.err));
    // isFile rather than exists, because in the "out a folder" row the path stays a folder and
    // exists regardless.
    QVERIFY(!QFileInfo(dir.filePath(out)).isFile());
}

void TestScheduleText::diffShowsWhatDiffers_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out");

    // A holds two holidays, one transfer, the coefficient and two records; the lines below are the
    // same schedule as text.
    const QByteArray file = BuiltTsc("0101 0803", "15062406", 1, {"11 0730 00 1F FF0F", "00 0000 00 FF FF0F"});
    const QStringList lines{"holiday\t01.01", "holiday\t08.03", "transfer\t15.06.2024\t6", Coefficient, Record,
        "record\t00:00\t1\t0\t1\tFF\t0FFF"};
    // Equal schedules give no output and exit code 0; any difference gives exit code 1.
    QTest::newRow("equal files") << file << file << 0 << QStringList{};
    QTest::newRow("file and its text") << file << Text(lines) << 0 << QStringList{};
    QTest::newRow("text and its file") << Text(lines) << file << 0 << QStringList{};
    // lines.first(4) is a fresh list, so appending the two records in swapped order leaves lines
    // untouched; record order is not counted as a difference.
    QTest::newRow("records in another order") << Text(lines)
        << Text(lines.first(4) << lines[5] << lines[4]) << 0 << QStringList{};
    // B adds a free holiday slot between the used ones and changes only a record's passed-over
    // bits, which the diff does not count.
    QTest::newRow("stored bytes aside") << file
        << BuiltTsc("0101 0000 0803", "15062406", 1, {"11 0730 00 1F FF0F", "08 0000 00 FF FF0F"}) << 0 << QStringList{};
    QTest::newRow("record added") << file << Text(lines + QStringList{"record\t12:00\t3\t0\t3\t01\t0001"}) << 1
                                  << QStringList{"+record\t12:00\t3\t0\t3\t01\t0001"};
    // Records are counted with repeats: A gives Record twice, B once, so one "-" line remains.
    QTest::newRow("record given twice, then once") << Text(lines + QStringList{Record}) << file << 1
                                                  << QStringList{"-" + Record};
    QTest::newRow("holiday removed") << file << BuiltTsc("0101", "15062406", 1, {"11 0730 00 1F FF0F", "00 0000 00 FF FF0F"})
                                     << 1 << QStringList{"-holiday\t08.03"};
    QTest::newRow("coefficient changed") << Text(lines) << Text(QStringList(lines).replaceInStrings(Coefficient, "coefficient\t5"))
                                         << 1 << QStringList{"-coefficient\t1", "+coefficient\t5"};
    // Output runs kind by kind, holidays, transfers, coefficient, records, with a removal before
    // an addition within a kind, regardless of the order the texts give them in.
    QTest::newRow("all kinds, in the dump's order")
        << Text({"transfer\t15.06.2024\t6", Record, Coefficient})
        << Text({"holiday\t01.01", "coefficient\t2", "record\t07:30\t2\t0\t2\t1F\t0001"}) << 1
        << QStringList{"+holiday\t01.01", "-transfer\t15.06.2024\t6", "-coefficient\t1", "+coefficient\t2", "-" + Record,
               "+record\t07:30\t2\t0\t2\t1F\t0001"};
}

void TestScheduleText::diffShowsWhatDiffers()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);

    QTemporaryDir directory;
    // The diff is compared as stdout lines; stderr must stay empty even when the schedules differ.
    const CliRun diff = RunCli({"tsc-diff", WrittenFile(directory, "a", a), WrittenFile(directory, "b", b)});
    QCOMPARE(diff.err, QString());
    QCOMPARE(diff.out, out);
    QCOMPARE(diff.exitCode, exitCode);
}

void TestScheduleText::diffRefusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("b");
    // What stderr says, in part, after B's name.
    QTest::addColumn<QString>("said");

    QTest::newRow("text the loader would not take") << Text({Coefficient, "record\t24:00\t1\t0\t1\t01\t0001"})
                                                   << ":2: \"24:00\" is no start time";
    // The station's own refusal, naming record 1, follows B's name and ": ".
    QTest::newRow("tsc file the station refuses") << BuiltTsc("", "", 1, {"11 2400 00 1F FF0F"}) << ": Запись 1";
    // 102 bytes is too short for a whole file; only the name and ": " are checked.
    QTest::newRow("file cut short") << BuiltTsc("", "", 1).left(102) << ": ";
}

void TestScheduleText::diffRefusesWhatItCannotRead()
{
    QFETCH(QByteArray, b);
    QFETCH(QString, said);

    QTemporaryDir directory;
    // A is a valid text, so every refusal here is B's.
    const QString a = WrittenFile(directory, "a", Text({Coefficient}));
    const QString bPath = WrittenFile(directory, "b", b);
    const CliRun diff = RunCli({"tsc-diff", a, bPath});
    QCOMPARE(diff.exitCode, 1);
    QCOMPARE(diff.out, QStringList{});
    // The error starts with the name of the file it could not read.
    QVERIFY2(diff.err.startsWith(bPath + said), qPrintable(diff.err));

    // A missing first operand is named the same way.
    const QString missing = QDir(directory.path()).filePath("missing");
    const CliRun missingA = RunCli({"tsc-diff", missing, a});
    QCOMPARE(missingA.exitCode, 1);
    QCOMPARE(missingA.out, QStringList{});
    QVERIFY2(missingA.err.startsWith(missing + ": "), qPrintable(missingA.err));
}

void TestScheduleText::wrongCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");

    // Each is a wrong command line: exit code 2, nothing on stdout, no output file.
    QTest::newRow("build without OUT") << QStringList{"tsc-build", "schedule.txt"};
    QTest::newRow("build with a third operand") << QStringList{"tsc-build", "schedule.txt", "a.tsc", "b.tsc"};
    QTest::newRow("build with an empty OUT") << QStringList{"tsc-build", "schedule.txt", ""};
    QTest::newRow("diff of one") << QStringList{"tsc-diff", "a.tsc"};
    // --sim is a meter option and belongs to no tsc command.
    QTest::newRow("build with a meter option") << QStringList{"--sim", "tsc-build", "schedule.txt", "a.tsc"};
}

void TestScheduleText::wrongCommandLines()
{
    QFETCH(QStringList, arguments);

    QTemporaryDir directory;
    // A valid text sits in the folder, so a refusal comes from the command line, not the text.
    WrittenFile(directory, "schedule.txt", Text({Coefficient}));
    // The temporary folder is given as the second argument; the check below looks for a.tsc in
    // that folder.
    const CliRun run = RunCli(arguments, directory.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QStringList{});
    QVERIFY(!QFile::exists(QDir(directory.path()).filePath("a.tsc")));
}

VM742_GUILESS_TEST_MAIN(TestScheduleText)
#include "tst_schedule_text.moc"
