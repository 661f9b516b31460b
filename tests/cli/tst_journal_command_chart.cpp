// vm742-cli journal --chart, run as from a shell without any display: the
// chart beside the printed table, read back as an image by Qt's own
// readers; a journal without records; and no chart, nor any file of its
// writing, where the read or the file failed.

#include "running_cli.h"

#include "journals/journal_charts.h"
#include "journals/journal_reads.h"
#include "protocol/frame.h"
#include "schedule/tariff_colors.h"
#include "sim/pty_server.h"
#include "sim/virtual_meter.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The colour the tool paints the tariff in: this computer's, as the
// schedule editor shows it.
QRgb TariffRgb(int tariff)
{
    const std::unique_ptr<QSettings> store = TariffColors::OpenStore();
    return TariffChartColor(TariffColors(store.get()), tariff).rgb();
}

int PixelsOf(const QImage& image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == rgb;
    return count;
}

QString ChartTitle(const QString& journalName)
{
    return QString("Счетчик № %1, ").arg(VirtualMeter().State().number) + journalName;
}

bool IsSvg(const QString& path)
{
    return path.endsWith(".svg", Qt::CaseInsensitive);
}

} // namespace

class TestJournalCommandChart : public QObject {
    Q_OBJECT
private slots:
    // As a terminal without a display runs the tool: the chart needs none.
    void initTestCase()
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            qunsetenv(name);
    }

    void writesTheChart_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("tableRows");
        // A PNG holds at least `minPixels` of each tariff's colour; an SVG
        // holds the texts.
        QTest::addColumn<QList<int>>("tariffs");
        QTest::addColumn<int>("minPixels");
        QTest::addColumn<QStringList>("texts");

        // More than the legend's swatches hold: the bars, the lines.
        QTest::newRow("yearly, PNG") << "yearly" << "year.png" << 13 << QList<int>{1, 2} << 2000 << QStringList{};
        QTest::newRow("yearly, SVG named in capitals")
            << "yearly" << "Year.SVG" << 13 << QList<int>{} << 0
            << QStringList{ChartTitle(YearJournalName), JournalChartText::EnergyAxis, JournalChartText::PowerAxis,
                   JournalChartText::MonthAxis, "1 тариф", "2 тариф", JournalChartText::PeakPower, "дек. 24"};
        QTest::newRow("consumption, PNG")
            << "consumption" << "consumption.png" << 221 << QList<int>{2} << 300 << QStringList{};
        QTest::newRow("consumption, SVG")
            << "consumption" << "consumption.svg" << 221 << QList<int>{} << 0
            << QStringList{ChartTitle(DiaryJournalName), JournalChartText::ReadingAxis, JournalChartText::TimeAxis,
                   JournalChartText::Events, "Однотарифный", "2 тариф"};
    }

    // The table is printed as ever, and the chart written alone in its
    // folder: no temporary file stays.
    void writesTheChart()
    {
        QFETCH(QString, journal);
        QFETCH(QString, fileName);
        QFETCH(int, tableRows);
        QFETCH(QList<int>, tariffs);
        QFETCH(int, minPixels);
        QFETCH(QStringList, texts);

        QTemporaryDir directory;
        const QString path = directory.filePath(fileName);
        RunningCli cli({"--sim", "journal", journal, "--chart", path});
        QCOMPARE(cli.Finish(120000), 0);
        QCOMPARE(cli.Err(), QString());
        QCOMPARE(cli.Out().size(), tableRows);
        QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{fileName});

        if (IsSvg(path)) {
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString content = QString::fromUtf8(file.readAll());
            for (const QString& text : texts)
                QVERIFY2(content.contains('>' + text + '<'), qPrintable(text));
            // The legend names only the tariffs with energy.
            QVERIFY(!content.contains(QStringLiteral(">8 тариф<")));
            return;
        }
        const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image.isNull());
        QVERIFY2(image.width() >= 800 && image.height() >= 500,
            qPrintable(QString("%1 x %2").arg(image.width()).arg(image.height())));
        for (const int tariff : tariffs) {
            const int pixels = PixelsOf(image, TariffRgb(tariff));
            QVERIFY2(pixels >= minPixels, qPrintable(QString("tariff %1: %2 pixels").arg(tariff).arg(pixels)));
        }
    }

    void journalWithoutRecords_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("axis");

        QTest::newRow("yearly") << "yearly" << JournalChartText::EnergyAxis;
        QTest::newRow("consumption") << "consumption" << JournalChartText::ReadingAxis;
    }

    // A meter whose journal is empty still gives a chart: its axes, and
    // the note that there is nothing to show.
    void journalWithoutRecords()
    {
        QFETCH(QString, journal);
        QFETCH(QString, axis);

        VirtualMeter meter;
        meter.State().yearJournal = {};
        meter.State().consumptionJournal = {};
        PtyServer server(meter);
        QTemporaryDir directory;
        const QString path = directory.filePath("empty.svg");
        RunningCli cli({"--port", server.SlavePath(), "journal", journal, "--chart", path});
        QCOMPARE(cli.Finish(120000), 0);
        QCOMPARE(cli.Err(), QString());
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY(content.contains(">Нет данных<"));
        QVERIFY(content.contains('>' + axis + '<'));
    }

    void chartThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("folderThere");

        QTest::newRow("in a folder that does not exist") << "missing/year.png" << false;
        QTest::newRow("where a folder is") << "year.png" << true;
    }

    // Exit code 1 with the file's name and the reason, after the table and
    // the workbook also asked for; nothing of the chart is left.
    void chartThatCannotBeWritten()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, folderThere);

        QTemporaryDir directory;
        const QString path = directory.filePath(fileName);
        if (folderThere)
            QVERIFY(QDir().mkdir(path));
        const QString xls = directory.filePath("year.xls");
        RunningCli cli({"--sim", "journal", "yearly", "--xls", xls, "--chart", path});
        QCOMPARE(cli.Finish(60000), 1);
        QCOMPARE(cli.Out().size(), 13);
        const QString err = cli.Err();
        QVERIFY2(err.startsWith(path + ": ") && err.trimmed().size() > path.size() + 2, qPrintable(err));
        QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{"year.xls"});
        QCOMPARE(QFileInfo(path).isDir(), folderThere);
    }

    // The meter stops answering: no table, no chart.
    void noChartAfterAFailedRead()
    {
        VirtualMeter meter;
        meter.InjectFault(Fault(FaultKind::NoAnswer).OnlyFor(ReadYearJournal));
        PtyServer server(meter);
        QTemporaryDir directory;
        const QString path = directory.filePath("year.png");
        RunningCli cli(
            {"--port", server.SlavePath(), "--timeout", "200", "journal", "yearly", "--chart", path});
        QCOMPARE(cli.Finish(60000), 1);
        QCOMPARE(cli.Out(), QStringList{});
        QVERIFY2(cli.Err().contains("answered 0 of 12"), qPrintable(cli.Err()));
        QCOMPARE(QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }
};

VM742_TEST_MAIN(TestJournalCommandChart)
#include "tst_journal_command_chart.moc"
