/*
 * Table-driven checks of plain helpers: ShadeColor on packed colours, CompareListNumbers as a row
 * comparator, MemoryLines formatting memory sizes for a locale, and ReadMemoryStatus against the
 * machine the test runs on.
 */
#include "support/test_registry.h"
#include "workstation/color_shading.h"
#include "workstation/list_order.h"
#include "workstation/memory_status.h"

#include <QTest>

namespace {

// Packs red into the low byte, green into the next byte and blue into the third.
quint32 Rgb(quint32 red, quint32 green, quint32 blue)
{
    return red | green << 8 | blue << 16;
}

} // namespace

class TestStationValues : public QObject {
    Q_OBJECT
private slots:
    void shadeColor_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<quint32>("shaded");
        // Each channel moves by its value times its percent over 100, truncated toward zero. For
        // example, 236·-2/100 is -4.72, so 236 becomes 232, and 216·-1/100 gives 214. The first
        // percent goes to red, as 236 at +2% giving 240 shows.
        QTest::newRow("connection panel") << Rgb(236, 233, 216) << QList<int>{-2, -2, -1} << Rgb(232, 229, 214);
        QTest::newRow("settings group") << Rgb(236, 233, 216) << QList<int>{2, 0, 0} << Rgb(240, 233, 216);
        QTest::newRow("clamped at 255") << Rgb(255, 255, 255) << QList<int>{2, 2, 2} << Rgb(255, 255, 255);
        QTest::newRow("black stays black") << Rgb(0, 0, 0) << QList<int>{50, -50, 100} << Rgb(0, 0, 0);
        // Results clamp to 0..255: -150% takes red below zero, so it becomes 0, and 100·-99/100 is
        // -99, leaving blue at 1.
        QTest::newRow("clamped at 0") << Rgb(100, 100, 100) << QList<int>{-150, -100, -99} << Rgb(0, 0, 1);
        QTest::newRow("truncated toward zero") << Rgb(99, 99, 99) << QList<int>{-1, 1, 0} << Rgb(99, 99, 99);
    }
    void shadeColor()
    {
        QFETCH(quint32, color);
        QFETCH(QList<int>, percents);
        QFETCH(quint32, shaded);
        QCOMPARE(ShadeColor(color, percents[0], percents[1], percents[2]), shaded);
    }

    void compareListNumbers_data()
    {
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        // The rows expect a comparator that never returns 0: it gives 1 when the first row's
        // number is larger and -1 otherwise, equal included. Text that is not a number counts as
        // -999, so -998 beats x.
        QTest::newRow("captions ascending") << QStringList{"12"} << QStringList{"5"} << 0 << 1;
        QTest::newRow("equal is never 0") << QStringList{"12"} << QStringList{"12"} << 0 << -1;
        QTest::newRow("not a number is -999") << QStringList{"abc"} << QStringList{"5"} << 0 << -1;
        QTest::newRow("-999 against not a number") << QStringList{"-998"} << QStringList{"x"} << 0 << 1;
        // code picks the column: 30 against 4 in column 1 gives 1, and a row lacking the column
        // loses. Code 100 reverses the order on column 0, so equal rows then give 1.
        QTest::newRow("value column") << QStringList{"1", "30"} << QStringList{"2", "4"} << 1 << 1;
        QTest::newRow("missing column") << QStringList{"1"} << QStringList{"2", "4"} << 1 << -1;
        QTest::newRow("descending") << QStringList{"12"} << QStringList{"5"} << 100 << -1;
        QTest::newRow("descending, equal") << QStringList{"7"} << QStringList{"7"} << 100 << 1;
    }
    void compareListNumbers()
    {
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row2);
        QFETCH(int, code);
        QFETCH(int, result);
        QCOMPARE(CompareListNumbers(row1, row2, code), result);
    }

    void memoryLines_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("lines");
        // The ru_RU group separator is a no-break space, so it is built from its code point.
        const QString nbsp = QString(QChar(0x00A0));
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"Всего физической памяти: 2,097,152 KB",
                                      "Доступно физической памяти: 0 KB"};
        QTest::newRow("de_DE") << "de_DE"
                               << QStringList{"Всего физической памяти: 2.097.152 KB",
                                      "Доступно физической памяти: 0 KB"};
        QTest::newRow("ru_RU") << "ru_RU"
                               << QStringList{"Всего физической памяти: 2" + nbsp + "097" + nbsp + "152 KB",
                                      "Доступно физической памяти: 0 KB"};
    }
    void memoryLines()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, lines);
        // 2147483648 bytes are 2097152 KB, grouped per locale; 511 bytes round down to 0 KB.
        QCOMPARE(MemoryLines({2147483648ULL, 511}, QLocale(locale)), lines);
    }

    void memoryLinesRoundToTheNearestKilobyte()
    {
        // 1536 bytes are 1.5 KB and round up to 2; 1535 bytes round down to 1.
        const QStringList lines = MemoryLines({1536, 1535}, QLocale::c());
        QCOMPARE(lines[0], QString("Всего физической памяти: 2 KB"));
        QCOMPARE(lines[1], QString("Доступно физической памяти: 1 KB"));
    }

    void workstationMemoryIsKnown()
    {
        // Reads the real machine, so the test checks only that an answer exists and is consistent.
        const auto status = ReadMemoryStatus();
        QVERIFY(status.has_value());
        QVERIFY(status->totalBytes > 0);
        QVERIFY(status->availableBytes <= status->totalBytes);
    }
};

// Registers the test under the name tst_station_values, without a QApplication.
VM742_APPLESS_TEST_MAIN(TestStationValues)
#include "tst_station_values.moc"
