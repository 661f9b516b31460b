// What the journals' charts show: a month's energy is the difference from
// the calendar month before, found by the year's digits and the month
// whatever slot holds it, and a month whose energy cannot be known has no
// stack and says why; the consumption readings run by time per tariff as
// steps, and only abnormal statuses are marked.

#include "journals/journal_charts.h"
#include "schedule/tariff_colors.h"
#include "support/test_registry.h"

#include <QLocale>
#include <QTest>

namespace {

struct MonthRow {
    int month;
    quint8 prefix;
    double tariff1;
    double tariff2;
};

YearRecords Journal(const QList<MonthRow>& rows)
{
    YearRecords records;
    for (const MonthRow& row : rows) {
        YearRecord record;
        record.month = row.month;
        record.yearPrefix = row.prefix;
        record.readings[0] = row.tariff1;
        record.readings[1] = row.tariff2;
        record.peakPower = quint32(1000 + row.month);
        record.peakStamp = QDateTime(QDate(2024, row.month + 1, 3), QTime(18, 30), Qt::UTC);
        records[row.month] = record;
    }
    return records;
}

// A month's stack as "tariff 1 + tariff 2", or "-" for none.
QString Stack(const MonthBar& bar)
{
    if (!bar.energy)
        return QStringLiteral("-");
    return QString::number((*bar.energy)[0]) + QLatin1Char('+') + QString::number((*bar.energy)[1]);
}

DiaryRecord Reading(int number, int minute, int tariff, double kWh, int status = 0)
{
    DiaryRecord record;
    record.number = number;
    record.stamp = QDateTime(QDate(2024, 5, 1), QTime(12, minute), Qt::UTC);
    record.tariff = tariff;
    record.reading = kWh;
    record.status = status;
    return record;
}

} // namespace

class TestJournalCharts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void monthsAndTheirStacks_data()
    {
        QTest::addColumn<QList<MonthRow>>("rows");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("stacks");
        QTest::addColumn<QString>("firstNoStackReason");

        QTest::newRow("nothing read") << QList<MonthRow>{} << QStringList{} << QStringList{} << QString();
        QTest::newRow("in order")
            << QList<MonthRow>{{0, 0x24, 100, 50}, {1, 0x24, 130, 60}, {2, 0x24, 135, 80}}
            << QStringList{"янв. 24", "фев. 24", "март 24"} << QStringList{"-", "30+10", "5+20"}
            << QString("Нет записи за предыдущий месяц");
        // The journal is a ring: January's slot may already hold the new
        // year while the later slots hold the old one.
        QTest::newRow("across the new year")
            << QList<MonthRow>{{0, 0x24, 210, 20}, {10, 0x23, 150, 10}, {11, 0x23, 200, 15}}
            << QStringList{"нояб. 23", "дек. 23", "янв. 24"} << QStringList{"-", "50+5", "10+5"} << QString("Нет записи");
        // BCD digits: December of 19 comes right before January of 20.
        QTest::newRow("decade") << QList<MonthRow>{{0, 0x20, 7, 2}, {11, 0x19, 5, 1}}
                                << QStringList{"дек. 19", "янв. 20"} << QStringList{"-", "2+1"} << QString();
        QTest::newRow("a month missing") << QList<MonthRow>{{0, 0x24, 10, 1}, {2, 0x24, 30, 3}}
                                         << QStringList{"янв. 24", "март 24"} << QStringList{"-", "-"}
                                         << QString("Нет записи за предыдущий месяц");
        // A slot left from two years back is no predecessor.
        QTest::newRow("stale slot") << QList<MonthRow>{{0, 0x24, 10, 1}, {11, 0x22, 5, 0}}
                                    << QStringList{"дек. 22", "янв. 24"} << QStringList{"-", "-"} << QString();
        QTest::newRow("register reset")
            << QList<MonthRow>{{3, 0x24, 400, 90}, {4, 0x24, 410, 3}, {5, 0x24, 420, 4}}
            << QStringList{"апр. 24", "май 24", "июнь 24"} << QStringList{"-", "-", "10+1"}
            << QString("Нет записи");
    }

    void monthsAndTheirStacks()
    {
        QFETCH(QList<MonthRow>, rows);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, stacks);
        QFETCH(QString, firstNoStackReason);

        const QList<MonthBar> bars = YearChartOf(Journal(rows));
        QStringList shownLabels, shownStacks;
        for (const MonthBar& bar : bars) {
            shownLabels << bar.label;
            shownStacks << Stack(bar);
            QVERIFY2(bar.tooltip.startsWith(bar.label + '\n'), qPrintable(bar.tooltip));
            QVERIFY2(bar.tooltip.contains(QString("Пиковая мощность: %1 Вт").arg(bar.peakPower)),
                qPrintable(bar.tooltip));
            QVERIFY(bar.tooltip.contains("Всего: ") == bool(bar.energy));
        }
        QCOMPARE(shownLabels, labels);
        QCOMPARE(shownStacks, stacks);
        if (!firstNoStackReason.isEmpty())
            QVERIFY2(bars.first().tooltip.contains(firstNoStackReason), qPrintable(bars.first().tooltip));
    }

    void aResetSaysWhichTariff()
    {
        const QList<MonthBar> bars = YearChartOf(Journal({{3, 0x24, 400, 90}, {4, 0x24, 410, 3}}));
        QVERIFY2(bars[1].tooltip.contains("Показания 2 тариф меньше, чем месяцем раньше (сброс регистров?)"),
            qPrintable(bars[1].tooltip));
    }

    void exactValuesInTheTooltip()
    {
        const QList<MonthBar> bars = YearChartOf(Journal({{0, 0x24, 100.25, 50}, {1, 0x24, 130.5, 50}}));
        const QStringList lines = bars[1].tooltip.split('\n');
        QVERIFY(lines.contains("1 тариф: 30,250 кВт·ч"));
        QVERIFY(lines.contains("8 тариф: 0,000 кВт·ч"));
        QVERIFY(lines.contains("Всего: 30,250 кВт·ч"));
        QVERIFY(lines.contains("Пиковая мощность: 1001 Вт, 03.02.24 18:30"));
    }

    // A tariff whose register only grew before the first full month, or
    // across a reset, is no tariff the journal has energy on.
    void legendNamesTariffsWithEnergy()
    {
        QCOMPARE(TariffsWithEnergy({}), QList<int>{});
        QCOMPARE(TariffsWithEnergy(YearChartOf(Journal({{0, 0x24, 100, 50}, {1, 0x24, 130, 50}}))), QList<int>{1});
        QCOMPARE(TariffsWithEnergy(YearChartOf(Journal({{0, 0x24, 100, 9}, {1, 0x24, 130, 3}, {2, 0x24, 131, 4}}))),
            (QList<int>{1, 2}));
        QCOMPARE(TariffsWithEnergy(YearChartOf(Journal({{0, 0x24, 100, 9}, {1, 0x24, 130, 3}}))), QList<int>{});
    }

    // The list is in record order, which a ring that has come round puts
    // out of time order: the lines run by time all the same.
    void consumptionLinesByTariffAndTime()
    {
        const ConsumptionChart chart = ConsumptionChartOf({
            Reading(1, 30, 2, 20.5),
            Reading(2, 40, 1, 11.0, 0x80),
            Reading(3, 50, 2, 21.0),
            Reading(4, 5, 1, 10.0),
            Reading(5, 10, 0, 3.0, 255),
            Reading(6, 20, 2, 20.0),
        });
        QCOMPARE(chart.lines.size(), 3);
        QCOMPARE(chart.lines[0].tariff, 0);
        QCOMPARE(chart.lines[0].name, "Однотарифный");
        QCOMPARE(chart.lines[2].name, "2 тариф");
        QList<double> tariff2;
        for (const ReadingPoint& point : chart.lines[2].points)
            tariff2 << point.reading;
        QCOMPARE(tariff2, (QList<double>{20.0, 20.5, 21.0}));
        QCOMPARE(chart.lines[1].points[0].tooltip, "Запись № 4\n01.05.24 12:05\n1 тариф: 10,000 кВт·ч");

        // Normal consumption is not marked, whatever the record.
        QCOMPARE(chart.events.size(), 2);
        QCOMPARE(chart.events[0].tooltip, "Запись № 5\n01.05.24 12:10\nОднотарифный: 3,000 кВт·ч\nВыключение питания");
        QCOMPARE(chart.events[1].reading, 11.0);
        QVERIFY(chart.events[1].tooltip.endsWith("\nДДМ не описан.\nПотребление в норме."));
    }

    void stepsHoldEachReadingUntilTheNext()
    {
        QCOMPARE(StepVertices({}), QList<QPointF>{});
        const auto at = [](int minute) {
            return double(QDateTime(QDate(2024, 5, 1), QTime(12, minute), Qt::UTC).toMSecsSinceEpoch());
        };
        const QList<ReadingPoint> readings{{Reading(1, 0, 1, 0).stamp, 10, {}}, {Reading(2, 1, 1, 0).stamp, 12, {}},
            {Reading(3, 3, 1, 0).stamp, 15, {}}};
        QCOMPARE(StepVertices(readings),
            (QList<QPointF>{{at(0), 10}, {at(1), 10}, {at(1), 12}, {at(3), 12}, {at(3), 15}}));
        QCOMPARE(StepVertices(readings.mid(0, 1)), (QList<QPointF>{{at(0), 10}}));
    }

    void coloursAreTheScheduleEditors()
    {
        const TariffColors colors(nullptr);
        const quint32 second = DefaultTariffColor(2);
        QCOMPARE(TariffChartColor(colors, 2), QColor(int(second & 0xFF), int(second >> 8 & 0xFF), int(second >> 16)));
        QCOMPARE(TariffChartColor(colors, 0), TariffChartColor(colors, 1));
    }
};

VM742_GUILESS_TEST_MAIN(TestJournalCharts)
#include "tst_journal_charts.moc"
