// MeterReadings attached to the link, polling the simulated meter through
// whole cycles: every row the meter's state fills, and the cycle length the
// decoded type gives the link.

#include "link/meter_link.h"
#include "meter/meter_readings.h"
#include "recording_dialogs.h"
#include "shown_readings.h"
#include "sim/virtual_channel.h"
#include "support/meter_moments.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// 2024-03-15 10:20:30 and 2024-03-01 in meter seconds.
constexpr qint64 March1 = 762566400;

// The link polling the simulated meter, with the readings attached.
struct PolledMeter {
    // dialogs is declared before link because link's initializer takes it, and members are built
    // in declaration order; placed after link, it would be handed to the link before it was
    // constructed.
    RecordingDialogs dialogs;
    VirtualChannel channel;
    MeterLink link{dialogs};
    MeterReadings readings;
    QList<int> steps;

    // All wiring happens before any connect, so the step recorder and the readings see the cycle
    // from its very first step.
    PolledMeter()
    {
        link.SetChannel(&channel);
        link.Protocol().SetEnabled(true);
        readings.Attach(link);
        QObject::connect(&link, &MeterLink::PollStepQueued, [this](int step) { steps << step; });
        // The workstation clock is pinned so the date/time row and every time derived from it stay
        // fixed; the expected rows show 10:20:30.
        channel.Meter().SetWorkstationClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)); });
    }
    MeterState& State() { return channel.Meter().State(); }

    // Connects and polls until the cycle has come round to step 0 again.
    bool PollOneCycle()
    {
        if (!link.ActionConnectExecute("simulated meter"))
            return false;
        // Seeing step 0 twice means one whole cycle has run and the next has begun. qWaitFor keeps
        // the event loop turning and returns false after 20 seconds.
        return QTest::qWaitFor([this] { return steps.count(0) == 2; }, 20000);
    }
    // The steps of the whole cycle, from the first step 0 to the next.
    QList<int> Cycle() const
    {
        // Takes the steps from the first 0 up to, but not including, the second; 0, 1, …, 33, 0
        // gives 34 entries. It relies on PollOneCycle having succeeded.
        const int first = int(steps.indexOf(0));
        return steps.mid(first, steps.indexOf(0, first + 1) - first);
    }
};

// Returns 0 to count - 1, so Steps(34) ends at 33.
QList<int> Steps(int count)
{
    QList<int> steps;
    for (int step = 0; step < count; ++step)
        steps << step;
    return steps;
}

} // namespace

class TestReadingsOverLink : public QObject {
    Q_OBJECT
private slots:
    // The expected texts depend on this locale: a comma as decimal separator and day.month.year
    // dates.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void aWholeCycleFillsEveryRow()
    {
        PolledMeter meter;
        MeterState& state = meter.State();
        state.number = 42;
        state.automaticDst = false;
        state.tariffOverride = 3;
        // 90061 = 86400 + 3600 + 60 + 1 seconds, which is shown as 1д.01:01:01.
        state.operatingSeconds = 90061;
        state.clockCorrections = 4;
        state.averagePowerWatts = 1250;
        // Bits 0 and 3 are set, and the expected list ends with exactly two indicator rows.
        state.indicatorMask = 0x09;
        state.integrationMinutes = 15;
        state.settlementDay = 25;
        state.settlementHour = 7;
        // Tariff indices 0..7 are shown as tariffs 1..8. Index 0 holds 1000.5, shown as "1 тариф
        // (текущие): 1000,500", with settlement 100.25 × 1 = 100,250. Index 7 gives 1007,500 and
        // 802,000.
        for (int tariff = 0; tariff < 8; ++tariff) {
            state.readings[tariff] = 1000.5 + tariff;
            state.settlementReadings[tariff] = 100.25 * (tariff + 1);
        }
        // The expected rows show March15 - 3600 one hour before the clock row, 09:20:30, and
        // March15 - 600 ten minutes before it, 10:10:30.
        state.currentPeak = {qint32(March15 - 3600), 2350};
        state.settlementPeak = {qint32(March1), 3120};
        state.ddmNumber = 5123;
        state.ddmTariffMode = 2;
        state.ddmBalanceState = 2;
        state.ddmLastSession = quint32(March15 - 600);

        QVERIFY(meter.PollOneCycle());
        QCOMPARE(meter.Cycle(), Steps(34));
        QStringList expected{
            "Тип: Velmar742.03",
            "Заводской номер: 000042",
            "Версия ПО: 2.5",
            "Дата / время: 15.03.2024 10:20:30",
            "Автопереход на летнее время: нет",
            "Тест часов: Ok",
            "Расчетный день: 25",
            "Расчетный час: 7",
            "Время интегрирования пиковой мощности, мин.: 15",
            "Номер ДДМ: 5123",
            "Режим тарификации ДДМ: 2",
            "Статус баланса ДДМ: ДДМ < ББ",
            "Последний сеанс ДДМ: 15.03.2024 10:10:30",
            "Время работы (текущие): 1д.01:01:01",
            "Счетчик коррекций (текущие): 4",
            "Текущий тариф (текущие): 3",
            "Текущая мощность, Вт (текущие): 1250",
        };
        const QStringList settlement{"100,250", "200,500", "300,750", "401,000", "501,250", "601,500", "701,750",
            "802,000"};
        for (int tariff = 1; tariff <= 8; ++tariff) {
            expected << QString("%1 тариф (текущие): %2,500").arg(tariff).arg(999 + tariff);
            expected << QString("%1 тариф (РДЧ): %2").arg(tariff).arg(settlement[tariff - 1]);
        }
        expected << "Пиковая мощность, Вт (текущие): 2350"
                 << "Пиковая мощность, Вт (РДЧ): 3120"
                 << "Время фиксации (текущие): 15.03.2024 09:20:30"
                 << "Время фиксации (РДЧ): 01.03.2024"
                 << "Индикатор: Суммарное потребление"
                 << "Индикатор: Мощность";
        QCOMPARE(Shown(meter.readings), expected);
        // The numeric type code matches the "Velmar742.03" type row.
        QCOMPARE(meter.readings.TypeCode(), 74203);
        QCOMPARE(int(meter.readings.DdmState()), 2);
        QVERIFY(!meter.readings.NumberEditable());
        // The protocol was enabled in the constructor, so the empty Lines() covers the whole
        // polled cycle.
        QCOMPARE(meter.link.Protocol().Lines(), QStringList{});
    }

    void type341ShortensTheCycleAndHasNoDdm()
    {
        PolledMeter meter;
        meter.channel.Meter().MakeType341();
        QVERIFY(meter.PollOneCycle());
        // This type's cycle is 32 steps, two fewer than the 34 of the type above.
        QCOMPARE(meter.Cycle(), Steps(32));
        QVERIFY(!meter.readings.DdmAvailable());
        QCOMPARE(meter.readings.Main(MeterReadings::TypeRow), "Velmar341.01");
        // Every row from DdmNumberRow through DdmSessionRow must stay empty.
        for (int row = MeterReadings::DdmNumberRow; row <= MeterReadings::DdmSessionRow; ++row)
            QCOMPARE(meter.readings.Main(row), QString());
        QCOMPARE(meter.link.Protocol().Lines(), QStringList{});
    }

    void theLinksResetForgetsTheMeter()
    {
        PolledMeter meter;
        QVERIFY(meter.PollOneCycle());
        meter.link.ActionDisconnectExecute();
        // After the reset the type row and type code are cleared, while the first tariff's
        // settlement cell is still expected to hold text.
        meter.link.ResetMeterState();
        QCOMPARE(meter.readings.Main(MeterReadings::TypeRow), QString());
        QCOMPARE(meter.readings.TypeCode(), 0);
        QVERIFY(!meter.readings.Addi(MeterReadings::FirstTariffRow, MeterReadings::Settlement).isEmpty());
    }
};

VM742_GUILESS_TEST_MAIN(TestReadingsOverLink)
#include "tst_readings_over_link.moc"
