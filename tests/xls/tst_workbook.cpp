// Workbooks written and read back, by this program, by python3-xlrd and by
// LibreOffice when installed: the sheets, the active sheet, the font, the
// cells, and the records that carry a large table.

#include "support/test_registry.h"
#include "xls_reader.h"

#include "xls/workbook_file.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Fixed install path. readByLibreOffice skips itself when nothing is there.
const QString LibreOffice = QStringLiteral("/usr/bin/soffice");

// Three sheets with the same page header and footer codes and no cells. The active sheet and font
// keep the Workbook defaults, which emptyWorkbook shows to be the first sheet and Arial at height
// 200.
Workbook ThreeSheets()
{
    Workbook workbook;
    for (const char* name : {"Лист1", "Лист2", "Лист3"})
        workbook.sheets << Sheet{QString::fromUtf8(name), QStringLiteral("&C&A"),
            QStringLiteral("&CСтраница &P"), {}};
    return workbook;
}

// Out of range is an empty array, as when xlrd refused the file.
QJsonArray Rows(const QJsonObject& book, int sheet)
{
    return book["sheets"].toArray().at(sheet).toObject()["rows"].toArray();
}

// Gives the [kind, value] pair of one cell. An index out of range gives an empty array, which
// compares unequal to any Cell(...).
QJsonArray CellAt(const QJsonObject& book, int sheet, int row, int column)
{
    return Rows(book, sheet).at(row).toArray().at(column).toArray();
}

// Builds the expected pair in the shape ReadXls reports, for comparison with CellAt.
QJsonArray Cell(const QString& kind, const QJsonValue& value)
{
    return QJsonArray{kind, value};
}

} // namespace

// Workbook must be a registered metatype to serve as a QTest data column in refusedWorkbooks_data.
Q_DECLARE_METATYPE(Workbook)

class TestWorkbook : public QObject {
    Q_OBJECT

private slots:
    // Checks the defaults as xlrd reads them: the names in order, the "selected" flag set only on
    // the first sheet, and the default font.
    void emptyWorkbook()
    {
        const QJsonObject book = Written(ThreeSheets());
        const QJsonArray sheets = book["sheets"].toArray();
        QCOMPARE(sheets.size(), 3);
        QCOMPARE(sheets[0].toObject()["name"].toString(), QStringLiteral("Лист1"));
        QCOMPARE(sheets[2].toObject()["name"].toString(), QStringLiteral("Лист3"));
        QCOMPARE(sheets[0].toObject()["selected"].toInt(), 1);
        QCOMPARE(sheets[1].toObject()["selected"].toInt(), 0);
        QCOMPARE(book["font"].toString(), QStringLiteral("Arial"));
        // Font height counts twentieths of a point: 200 is 10 points, and the 12 points set below
        // read back as 12 × 20 = 240.
        QCOMPARE(book["fontHeight"].toInt(), 200);

        // xlrd does not show page headers: they are read back here.
        const Workbook back = ParseWorkbook(WorkbookBytes(ThreeSheets()));
        // Every sheet's header and footer come back as written, page codes and Cyrillic text
        // included.
        for (const Sheet& sheet : back.sheets) {
            QCOMPARE(sheet.header, QStringLiteral("&C&A"));
            QCOMPARE(sheet.footer, QStringLiteral("&CСтраница &P"));
        }
    }

    void activeSheetAndFontAsGiven()
    {
        Workbook workbook = ThreeSheets();
        // The last of the three sheets is made active, so the "selected" flag must move from sheet
        // 0 to sheet 2.
        workbook.activeSheet = 2;
        workbook.fontName = QStringLiteral("Times New Roman");
        workbook.fontPoints = 12;
        const QJsonObject book = Written(workbook);
        const QJsonArray sheets = book["sheets"].toArray();
        QCOMPARE(sheets[0].toObject()["selected"].toInt(), 0);
        QCOMPARE(sheets[2].toObject()["selected"].toInt(), 1);
        QCOMPARE(book["font"].toString(), workbook.fontName);
        QCOMPARE(book["fontHeight"].toInt(), 240);
        // The program's own reader recovers the active index, font name and point size that xlrd
        // reported above.
        const Workbook back = ParseWorkbook(WorkbookBytes(workbook));
        QCOMPARE(back.activeSheet, 2);
        QCOMPARE(back.fontName, workbook.fontName);
        QCOMPARE(back.fontPoints, 12);
    }

    void cellTypesAndValues()
    {
        Workbook workbook = ThreeSheets();
        auto& cells = workbook.sheets[0].cells;
        // Cells are keyed by zero-based {row, column}.
        cells.insert({0, 0}, QStringLiteral("Счетчик № 104217, Годовой журнал"));
        // An empty string is still a text cell and reads back as ("text", ""). The never-inserted
        // (1, 1) reads as ("empty", ""), so the two stay distinct.
        cells.insert({0, 1}, QString());
        cells.insert({1, 0}, -12.5);
        cells.insert({1, 2}, 1234567.125);
        cells.insert({1, 3}, QStringLiteral("однот."));
        cells.insert({1, 4}, 0.0);
        // Column 255 is the highest index written here, and it is accepted; MaxColumns itself is
        // refused in refusedWorkbooks.
        cells.insert({3, 255}, QStringLiteral("last column"));
        const QJsonObject book = Written(workbook);
        QCOMPARE(CellAt(book, 0, 0, 0), Cell("text", "Счетчик № 104217, Годовой журнал"));
        QCOMPARE(CellAt(book, 0, 0, 1), Cell("text", ""));
        QCOMPARE(CellAt(book, 0, 1, 0), Cell("number", -12.5));
        QCOMPARE(CellAt(book, 0, 1, 1), Cell("empty", ""));
        QCOMPARE(CellAt(book, 0, 1, 2), Cell("number", 1234567.125));
        QCOMPARE(CellAt(book, 0, 1, 3), Cell("text", "однот."));
        // A zero is kept as a number cell, not dropped as empty.
        QCOMPARE(CellAt(book, 0, 1, 4), Cell("number", 0));
        QCOMPARE(CellAt(book, 0, 3, 255), Cell("text", "last column"));
        // The program's reader must return exactly the map written, empty string and zero
        // included.
        QCOMPARE(ParseWorkbook(WorkbookBytes(workbook)).sheets[0].cells, cells);
    }

    // Thousands of distinct strings: the shared string table runs over
    // several CONTINUE records, and the rows over many DBCELL blocks.
    void thousandsOfCells()
    {
        // Of 13 columns, 0, 3, 6, 9 and 12 hold numbers and the other 8 hold text. That makes 700
        // × 8 = 5600 distinct strings. For example, row 2, column 3 holds 2 × 100 + 3 + 0.25 =
        // 203.25.
        Workbook workbook = ThreeSheets();
        auto& cells = workbook.sheets[0].cells;
        for (int row = 0; row < 700; ++row)
            for (int column = 0; column < 13; ++column)
                if (column % 3 == 0)
                    cells.insert({row, column}, row * 100.0 + column + 0.25);
                else
                    cells.insert({row, column}, QStringLiteral("ячейка %1:%2").arg(row).arg(column));
        const QJsonObject book = Written(workbook);
        QCOMPARE(Rows(book, 0).size(), 700);
        // Rows 31 and 32 lie on either side of a 32-row block boundary, and 699 is the last row.
        for (int row : {0, 31, 32, 333, 699}) {
            QCOMPARE(CellAt(book, 0, row, 1), Cell("text", QStringLiteral("ячейка %1:1").arg(row)));
            // Column 12 holds row × 100 + 12 + 0.25, for example 3112.25 at row 31.
            QCOMPARE(CellAt(book, 0, row, 12), Cell("number", row * 100.0 + 12.25));
        }
        QCOMPARE(ParseWorkbook(WorkbookBytes(workbook)).sheets[0].cells, cells);
    }

    // One string longer than a record goes on in CONTINUE records; strings
    // after it still land on their cells.
    void stringLongerThanARecord()
    {
        Workbook workbook = ThreeSheets();
        QString longText;
        // The string alternates Latin 'a' with Cyrillic 'Ж', so it holds characters outside
        // Latin-1, and it is exactly MaxTextLength long, the longest text the writer accepts.
        for (int i = 0; i < MaxTextLength; ++i)
            longText += QChar(i % 2 ? u'Ж' : u'a');
        workbook.sheets[0].cells.insert({0, 0}, longText);
        workbook.sheets[0].cells.insert({1, 0}, QStringLiteral("после"));
        const QJsonObject book = Written(workbook);
        // Only the value is compared, so a mismatch points at the string's content.
        QCOMPARE(CellAt(book, 0, 0, 0).at(1).toString(), longText);
        QCOMPARE(CellAt(book, 0, 1, 0), Cell("text", "после"));
        QCOMPARE(ParseWorkbook(WorkbookBytes(workbook)).sheets[0].cells, workbook.sheets[0].cells);
    }

    void refusedWorkbooks_data()
    {
        QTest::addColumn<Workbook>("workbook");
        // ThreeSheets with one extra cell, for the cases of a bad position or value.
        const auto withCell = [](int row, int column, const CellValue& value) {
            Workbook workbook = ThreeSheets();
            workbook.sheets[0].cells.insert({row, column}, value);
            return workbook;
        };
        // ThreeSheets with one change applied, for the cases of bad workbook-level fields.
        const auto changed = [](const std::function<void(Workbook&)>& change) {
            Workbook workbook = ThreeSheets();
            change(workbook);
            return workbook;
        };
        // Rows are valid from 0 to MaxRows - 1 and columns from 0 to MaxColumns - 1. Each row
        // below steps just past one bound.
        QTest::newRow("row beyond the sheet") << withCell(MaxRows, 0, 1.0);
        QTest::newRow("column beyond the sheet") << withCell(0, MaxColumns, 1.0);
        QTest::newRow("negative row") << withCell(-1, 0, 1.0);
        QTest::newRow("text too long") << withCell(0, 0, QString(MaxTextLength + 1, u'x'));
        QTest::newRow("no sheets") << changed([](Workbook& book) { book.sheets.clear(); });
        // With three sheets the active index must be 0, 1 or 2, so 3 is one past the end.
        QTest::newRow("active sheet beyond") << changed([](Workbook& book) { book.activeSheet = 3; });
        QTest::newRow("unnamed sheet") << changed([](Workbook& book) { book.sheets[1].name.clear(); });
        QTest::newRow("sheet name too long")
            << changed([](Workbook& book) { book.sheets[1].name = QString(MaxSheetNameLength + 1, u'Л'); });
        QTest::newRow("footer too long")
            << changed([](Workbook& book) { book.sheets[2].footer = QString(MaxHeaderLength + 1, u'С'); });
        QTest::newRow("font of no size") << changed([](Workbook& book) { book.fontPoints = 0; });
        QTest::newRow("unnamed font") << changed([](Workbook& book) { book.fontName.clear(); });
    }
    void refusedWorkbooks()
    {
        QFETCH(Workbook, workbook);
        // Every such workbook makes WorkbookBytes throw XlsError instead of returning bytes.
        QVERIFY_THROWS_EXCEPTION(XlsError, WorkbookBytes(workbook));
    }

    // LibreOffice reads stricter than xlrd: every sheet, converted to CSV,
    // holds the cells written, the long text and the table's tail included.
    void readByLibreOffice()
    {
        if (!QFile::exists(LibreOffice))
            QSKIP("LibreOffice is not installed.");
        Workbook workbook = ThreeSheets();
        auto& cells = workbook.sheets[0].cells;
        // Column 1 holds -row - 0.5, for example -299.5 in row 299. Columns 0 and 2 hold text, so
        // each CSV line has three fields.
        for (int row = 0; row < 300; ++row)
            for (int column = 0; column < 3; ++column)
                cells.insert({row, column}, column == 1 ? CellValue(-row - 0.5) : QStringLiteral("ячейка %1:%2").arg(row).arg(column));
        // Row 300 gets one long Cyrillic string and row 301 one number in its last column. This
        // tests the end of the table after the long text.
        const QString longText(10000, u'Ж');
        cells.insert({300, 0}, longText);
        cells.insert({301, 2}, 1234567.125);
        workbook.sheets[1].cells.insert({0, 0}, QStringLiteral("второй"));
        const QString path = dir_.filePath(QStringLiteral("book.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(WorkbookBytes(workbook));
        file.close();

        QProcess office;
        // The profile is placed inside dir_, so LibreOffice does not use or change the user's own.
        // The conversion writes one book-<sheet>.csv per sheet into dir_, as the reads below
        // expect.
        office.start(LibreOffice, {QStringLiteral("-env:UserInstallation=file://%1").arg(dir_.filePath("profile")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
            QStringLiteral("--outdir"), dir_.path(), path});
        // Allows up to 180000 ms, three minutes, for LibreOffice to start and convert.
        QVERIFY(office.waitForFinished(180000));
        QCOMPARE(office.exitCode(), 0);

        const auto lines = [this](const QString& sheet) {
            QFile csv(dir_.filePath(QStringLiteral("book-%1.csv").arg(sheet)));
            // A missing CSV gives an empty list, so every value(i) below is an empty string and
            // the comparison fails.
            return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()).split(u'\n') : QStringList();
        };
        const QStringList first = lines(QStringLiteral("Лист1"));
        QCOMPARE(first.value(0), QStringLiteral("ячейка 0:0,-0.5,ячейка 0:2"));
        QCOMPARE(first.value(299), QStringLiteral("ячейка 299:0,-299.5,ячейка 299:2"));
        // Only column 0 is filled in row 300, and the first sheet is three columns wide, so the
        // line ends in two empty fields.
        QCOMPARE(first.value(300), longText + QStringLiteral(",,"));
        // Row 301 has only column 2, so two empty fields come first.
        QCOMPARE(first.value(301), QStringLiteral(",,1234567.125"));
        QCOMPARE(lines(QStringLiteral("Лист2")).value(0), QStringLiteral("второй"));
        // The third sheet has no cells yet must still be exported as its own CSV file.
        QVERIFY(QFile::exists(dir_.filePath(QStringLiteral("book-Лист3.csv"))));
    }

private:
    // Each call overwrites dir_/book.xls and returns what ReadXls makes of it. If the file cannot
    // be written, an empty object comes back and the caller's checks fail.
    QJsonObject Written(const Workbook& workbook)
    {
        const QString path = dir_.filePath(QStringLiteral("book.xls"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(WorkbookBytes(workbook)) < 0)
            return {};
        file.close();
        return ReadXls(path);
    }

    // Scratch folder for book.xls, the CSV files and the LibreOffice profile.
    QTemporaryDir dir_;
};

VM742_GUILESS_TEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
