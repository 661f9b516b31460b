// The decoders of the poll's read responses: response frames in, the texts
// of the tab "О счетчике" and the per-meter values out.

#include "protocol/frame.h"
#include "meter/meter_readings.h"
#include "meter/reading_decoders.h"
#include "shown_readings.h"
#include "support/test_bytes.h"
#include "support/meter_moments.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// 2024-03-15 10:20:30 as a meter time stamp, low byte first.

QByteArray Frame(quint8 code, const QByteArray& data)
{
    // A short wrapper so the rows read Frame(code, data).
    return MakeFrame(code, data);
}

// Sorts a copy so shown texts compare regardless of the order in which Shown lists them.
QStringList Sorted(QStringList lines)
{
    lines.sort();
    return lines;
}

// The first argument of every emission so far.
QVariantList Emitted(const QSignalSpy& spy)
{
    QVariantList values;
    // Each spy entry is one emission's argument list, and only its first argument is kept.
    for (const QVariantList& arguments : spy)
        values << arguments.first();
    return values;
}

// Decodes the frames in order into the same readings, so a later frame can overwrite an earlier
// one's texts. The result is sorted for comparison.
QStringList ShownAfter(const QList<QByteArray>& frames, MeterReadings& readings)
{
    for (const QByteArray& frame : frames)
        ReadingDecoders::Decode(readings, frame);
    return Sorted(Shown(readings));
}

} // namespace

class TestReadingDecoders : public QObject {
    Q_OBJECT
private slots:
    // Readings are expected with a decimal comma, as in "100,000".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void shownTexts_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QStringList>("shown");

        // 05 02 is the version, minor then major (2.5). Then come sub-type 03 and 0x0742 low
        // first, giving Velmar742.03.
        QTest::newRow("version 742.03") << Frame(ReadVersion, Hex("0502034207"))
                                        << QStringList{"Тип: Velmar742.03", "Версия ПО: 2.5"};
        // The bytes are BCD: 0x12 reads as 12 and 0x10 as 10, so the version is 10.12, not 18.16.
        QTest::newRow("version digits are BCD") << Frame(ReadVersion, Hex("1210014107"))
                                                << QStringList{"Тип: Velmar741.01", "Версия ПО: 10.12"};
        QTest::newRow("type 341") << Frame(ReadVersion, Hex("0301014103"))
                                  << QStringList{"Тип: Velmar341.01", "Версия ПО: 1.3"};
        // 0x012345 is not a known type. It is shown as the number 12345 and its version as
        // unknown.
        QTest::newRow("unknown type 12345") << Frame(ReadVersion, Hex("0502452301"))
                                            << QStringList{"Тип: 12345", "Версия ПО: неизвест."};

        // 0x00002A = 42 is padded to six digits, but 0 is shown unpadded. 0xFFFFFF = 16777215 is
        // the largest three-byte number.
        QTest::newRow("number 42") << Frame(ReadNumber, Hex("2a0000")) << QStringList{"Заводской номер: 000042"};
        QTest::newRow("number 0") << Frame(ReadNumber, Hex("000000")) << QStringList{"Заводской номер: 0"};
        QTest::newRow("largest number") << Frame(ReadNumber, Hex("ffffff"))
                                        << QStringList{"Заводской номер: 16777215"};

        // Flags 0x83: bit 7 turns daylight saving on, and the low three bits, 3, plus one give
        // tariff 4. The time stamp follows the flags.
        QTest::newRow("clock 0x83") << Frame(ReadClock, Hex("83") + March15Bytes)
                                    << QStringList{"Дата / время: 15.03.2024 10:20:30",
                                           "Автопереход на летнее время: да", "Тест часов: Ok",
                                           "Текущий тариф (текущие): 4"};
        // Stamp 0 is 01.01.2000 00:00:00. At midnight only the date is shown.
        QTest::newRow("clock at midnight") << Frame(ReadClock, Hex("0000000000"))
                                           << QStringList{"Дата / время: 01.01.2000",
                                                  "Автопереход на летнее время: нет", "Тест часов: Ok",
                                                  "Текущий тариф (текущие): 1"};
        // The seconds since 01.01.2000 are read unsigned, so 0xFFFFFFFF lands in 2136. Flags 0x07
        // give tariff 7 + 1 = 8.
        QTest::newRow("clock count unsigned") << Frame(ReadClock, Hex("07ffffffff"))
                                              << QStringList{"Дата / время: 07.02.2136 06:28:15",
                                                     "Автопереход на летнее время: нет", "Тест часов: Ok",
                                                     "Текущий тариф (текущие): 8"};
        // With bits 5 and 6 both set, the timer-fault text wins and no date is shown.
        QTest::newRow("clock 0x60: timer fault first")
            << Frame(ReadClock, Hex("60") + March15Bytes)
            << QStringList{"Автопереход на летнее время: нет", "Тест часов: Неисправность таймера.",
                   "Текущий тариф (текущие): 1"};
        // 0xC1: bit 6 shows "not set", bit 7 turns daylight saving on, low bits 1 give tariff 2,
        // and no date is shown.
        QTest::newRow("clock not set") << Frame(ReadClock, Hex("c1") + March15Bytes)
                                       << QStringList{"Автопереход на летнее время: да",
                                              "Тест часов: Дата и время таймера не установлены.",
                                              "Текущий тариф (текущие): 2"};
        // With bit 4 set and bits 5 and 6 clear, neither a clock-test line nor a date is shown.
        QTest::newRow("clock bit 4 alone") << Frame(ReadClock, Hex("10") + March15Bytes)
                                           << QStringList{"Автопереход на летнее время: нет",
                                                  "Текущий тариф (текущие): 1"};
        // Flags alone still give the three status lines, but no date.
        QTest::newRow("clock without time stamp")
            << Frame(ReadClock, Hex("02"))
            << QStringList{"Автопереход на летнее время: нет", "Тест часов: Ok", "Текущий тариф (текущие): 3"};

        // 0x0001E0 = 480 W.
        QTest::newRow("average power") << Frame(ReadAveragePower, Hex("e00100"))
                                       << QStringList{"Текущая мощность, Вт (текущие): 480"};

        // 0x15 sets bits 0, 2 and 4, one indicator item each.
        QTest::newRow("indicator bits 0, 2, 4")
            << Frame(ReadIndicator, Hex("15"))
            << QStringList{"Индикатор: Суммарное потребление", "Индикатор: Дата",
                   "Индикатор: Автопереключение индикации"};
        // 0xE2 sets bits 1, 5, 6 and 7. Only bit 1 names an item; bits above 4 are ignored.
        QTest::newRow("indicator bits above 4") << Frame(ReadIndicator, Hex("e2"))
                                                << QStringList{"Индикатор: Потребление на РДЧ"};

        // Indices 0 to 7 are the current values of tariffs 1 to 8, and 8 to 15 their settlement
        // values. So 0x0B = 8 + 3 is tariff 4 in the settlement column.
        QTest::newRow("reading index 0x0B") << Frame(ReadReadings, Hex("0b0000004885"))
                                            << QStringList{"4 тариф (РДЧ): 100,000"};
        QTest::newRow("reading index 0x00") << Frame(ReadReadings, Hex("000000000080"))
                                            << QStringList{"1 тариф (текущие): 2,000"};
        QTest::newRow("reading index 0x07") << Frame(ReadReadings, Hex("07000000807f"))
                                            << QStringList{"8 тариф (текущие): -1,000"};
        // Index 16 lies past the last column, 15, so nothing is shown.
        QTest::newRow("reading index 16 ignored") << Frame(ReadReadings, Hex("100000004885")) << QStringList{};
        QTest::newRow("reading, length byte 7") << Frame(ReadReadings, Hex("0b00000048")) << QStringList{};

        // 0x00015FCD = 90061 s = 86400 + 3600 + 60 + 1, shown as 1 day 01:01:01. The next byte is
        // 3 corrections.
        QTest::newRow("operating time 90061 s") << Frame(ReadCounters, Hex("cd5f010003"))
                                                << QStringList{"Время работы (текущие): 1д.01:01:01",
                                                       "Счетчик коррекций (текущие): 3"};

        // The minutes are the byte plus one: 0 gives 1 and 29 gives 30.
        QTest::newRow("integration byte 0") << Frame(ReadIntegrationTime, Hex("00"))
                                            << QStringList{"Время интегрирования пиковой мощности, мин.: 1"};
        QTest::newRow("integration byte 29") << Frame(ReadIntegrationTime, Hex("1d"))
                                             << QStringList{"Время интегрирования пиковой мощности, мин.: 30"};

        // The first byte is the hour and the second the day, with hex digits read as decimal: 0x23
        // gives 23 and 0x15 gives 15.
        QTest::newRow("settlement 23 15") << Frame(ReadSettlement, Hex("2315"))
                                          << QStringList{"Расчетный день: 15", "Расчетный час: 23"};

        // A zero stamp shows nothing, not even the state in the low bits, and sets DdmState to
        // 128.
        QTest::newRow("ДДМ never reported") << Frame(ReadDdmStatus, Hex("0200000000")) << QStringList{};
        QTest::newRow("ДДМ state 0") << Frame(ReadDdmStatus, Hex("00") + March15Bytes)
                                     << QStringList{"Статус баланса ДДМ: в норме",
                                            "Последний сеанс ДДМ: 15.03.2024 10:20:30"};
        QTest::newRow("ДДМ state 1") << Frame(ReadDdmStatus, Hex("01") + March15Bytes)
                                     << QStringList{"Статус баланса ДДМ: ДДМ > ББ",
                                            "Последний сеанс ДДМ: 15.03.2024 10:20:30"};
        // Only the low two bits are the state: 0xFE & 3 = 2. State 3 shows no status line, only
        // the last session.
        QTest::newRow("ДДМ state 2 among other bits")
            << Frame(ReadDdmStatus, Hex("fe") + March15Bytes)
            << QStringList{"Статус баланса ДДМ: ДДМ < ББ", "Последний сеанс ДДМ: 15.03.2024 10:20:30"};
        QTest::newRow("ДДМ state 3") << Frame(ReadDdmStatus, Hex("03") + March15Bytes)
                                     << QStringList{"Последний сеанс ДДМ: 15.03.2024 10:20:30"};

        // 0x00092E = 2350 and 0x000C30 = 3120. The settlement stamp is read signed, so 0xFFFFFFFF
        // is -1 s, one second before 2000, unlike the unsigned clock stamp.
        QTest::newRow("peak powers, settlement stamp signed")
            << Frame(ReadPeakPowers, March15Bytes + Hex("2e0900") + Hex("ffffffff") + Hex("300c00"))
            << QStringList{"Пиковая мощность, Вт (текущие): 2350", "Пиковая мощность, Вт (РДЧ): 3120",
                   "Время фиксации (текущие): 15.03.2024 10:20:30", "Время фиксации (РДЧ): 31.12.1999 23:59:59"};
        // One byte short. The whole answer is dropped, including the current peak, which is
        // complete.
        QTest::newRow("peak powers, length byte 15")
            << Frame(ReadPeakPowers, March15Bytes + Hex("2e0900") + Hex("ffffffff") + Hex("300c")) << QStringList{};

        // 0x1403 = 5123. Mode 0 is shown as "авто" and any other mode as its number.
        QTest::newRow("ДДМ mode 0") << Frame(ReadDdmNumber, Hex("03140000"))
                                    << QStringList{"Номер ДДМ: 5123", "Режим тарификации ДДМ: авто"};
        QTest::newRow("ДДМ mode 3") << Frame(ReadDdmNumber, Hex("03140003"))
                                    << QStringList{"Номер ДДМ: 5123", "Режим тарификации ДДМ: 3"};

        // Shorter than the positions read: nothing to show, nothing read
        // past the data (the CRC is no data).
        QTest::newRow("short version") << Frame(ReadVersion, Hex("05020342")) << QStringList{};
        QTest::newRow("short number") << Frame(ReadNumber, Hex("2a00")) << QStringList{};
        QTest::newRow("short clock") << Frame(ReadClock, {}) << QStringList{};
        QTest::newRow("short average power") << Frame(ReadAveragePower, Hex("e001")) << QStringList{};
        QTest::newRow("short indicator") << Frame(ReadIndicator, {}) << QStringList{};
        QTest::newRow("short counters") << Frame(ReadCounters, Hex("cd5f0100")) << QStringList{};
        QTest::newRow("short integration") << Frame(ReadIntegrationTime, {}) << QStringList{};
        QTest::newRow("short settlement") << Frame(ReadSettlement, Hex("23")) << QStringList{};
        // left(3) leaves the stamp one byte short of four.
        QTest::newRow("short ДДМ status") << Frame(ReadDdmStatus, Hex("02") + March15Bytes.left(3)) << QStringList{};
        QTest::newRow("short ДДМ number") << Frame(ReadDdmNumber, Hex("031400")) << QStringList{};
    }
    void shownTexts()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QStringList, shown);
        MeterReadings readings;
        QCOMPARE(ShownAfter({frame}, readings), Sorted(shown));
    }

    void perMeterValues_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        // The type code is type × 100 + sub-type (742.03 gives 74203), and the version word puts
        // the major in the high byte (2.5 gives 0x0205).
        QTest::newRow("type 742.03") << Frame(ReadVersion, Hex("0502034207")) << "TypeCode" << 74203LL;
        QTest::newRow("version 742.03") << Frame(ReadVersion, Hex("0502034207")) << "VersionWord" << 0x0205LL;
        QTest::newRow("type 12345") << Frame(ReadVersion, Hex("0502452301")) << "TypeCode" << 12345LL;
        // An unknown type leaves the version word 0.
        QTest::newRow("version of type 12345") << Frame(ReadVersion, Hex("0502452301")) << "VersionWord" << 0LL;
        QTest::newRow("number 42") << Frame(ReadNumber, Hex("2a0000")) << "MeterNumber" << 42LL;
        // ClockFlags keeps only bits 5 and 6: 0x60 and 0xF3 both give 0x60, and 0x83 gives 0.
        QTest::newRow("clock 0x60") << Frame(ReadClock, Hex("60") + March15Bytes) << "ClockFlags" << 0x60LL;
        QTest::newRow("clock 0xF3") << Frame(ReadClock, Hex("f3") + March15Bytes) << "ClockFlags" << 0x60LL;
        QTest::newRow("clock 0x83") << Frame(ReadClock, Hex("83") + March15Bytes) << "ClockFlags" << 0LL;
        QTest::newRow("operating time") << Frame(ReadCounters, Hex("cd5f010003")) << "OperatingTime" << 90061LL;
        // All 32 bits are kept without sign, giving 4294967295.
        QTest::newRow("large operating time") << Frame(ReadCounters, Hex("ffffffff00")) << "OperatingTime"
                                              << 0xFFFFFFFFLL;
        QTest::newRow("ДДМ count 0") << Frame(ReadDdmStatus, Hex("0200000000")) << "DdmState" << 128LL;
        QTest::newRow("ДДМ state 2") << Frame(ReadDdmStatus, Hex("fe") + March15Bytes) << "DdmState" << 2LL;
    }
    void perMeterValues()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        MeterReadings readings;
        ReadingDecoders::Decode(readings, frame);
        // value(name, -1) gives -1 for a misspelled name, so such a row fails instead of matching
        // a zero.
        const QHash<QString, qint64> values{
            {"TypeCode", readings.TypeCode()},
            {"VersionWord", readings.VersionWord()},
            {"MeterNumber", readings.MeterNumber()},
            {"ClockFlags", readings.ClockFlags()},
            {"OperatingTime", readings.OperatingTime()},
            {"DdmState", readings.DdmState()},
        };
        QCOMPARE(values.value(value, -1), expected);
    }

    void numberEditableExactlyWhileTheNumberIsZero()
    {
        MeterReadings readings;
        QSignalSpy editable(&readings, &MeterReadings::NumberEditableChanged);
        // 42 emits false. 43 is still non-zero, so nothing is emitted; 0 then emits true.
        ReadingDecoders::Decode(readings, Frame(ReadNumber, Hex("2a0000")));
        ReadingDecoders::Decode(readings, Frame(ReadNumber, Hex("2b0000")));
        QVERIFY(!readings.NumberEditable());
        ReadingDecoders::Decode(readings, Frame(ReadNumber, Hex("000000")));
        QVERIFY(readings.NumberEditable());
        QCOMPARE(Emitted(editable), (QVariantList{false, true}));
    }

    void ddmUnavailableForGoodOnceA341IsSeen()
    {
        MeterReadings readings;
        QSignalSpy available(&readings, &MeterReadings::DdmAvailableChanged);
        // A 742 leaves ДДМ available. The 341 that follows turns it off, and neither a later 742
        // nor Reset turns it back on, so there is one emission in all.
        ReadingDecoders::Decode(readings, Frame(ReadVersion, Hex("0502034207")));
        QVERIFY(readings.DdmAvailable());
        ReadingDecoders::Decode(readings, Frame(ReadVersion, Hex("0301014103")));
        ReadingDecoders::Decode(readings, Frame(ReadVersion, Hex("0502034207")));
        readings.Reset();
        QVERIFY(!readings.DdmAvailable());
        QCOMPARE(Emitted(available), QVariantList{false});
    }

    void aRepeatedAnswerSignalsNothing()
    {
        const QList<QByteArray> cycle{
            Frame(ReadVersion, Hex("0502034207")),
            Frame(ReadClock, Hex("83") + March15Bytes),
            Frame(ReadIndicator, Hex("15")),
            Frame(ReadReadings, Hex("0b0000004885")),
        };
        MeterReadings readings;
        // The first pass fills the readings. The spies start after it, so they count only the
        // repeated pass.
        ShownAfter(cycle, readings);
        QSignalSpy main(&readings, &MeterReadings::MainChanged);
        QSignalSpy addi(&readings, &MeterReadings::AddiChanged);
        QSignalSpy indicator(&readings, &MeterReadings::IndicatorChanged);
        ShownAfter(cycle, readings);
        QCOMPARE(main.count() + addi.count() + indicator.count(), 0);

        // 0x60 after 0x83 moves the tariff from 4 to 1, one change in the additional table.
        ReadingDecoders::Decode(readings, Frame(ReadClock, Hex("60") + March15Bytes));
        QCOMPARE(main.count(), 3); // date gone, daylight saving "нет", the fault
        QCOMPARE(addi.count(), 1);
        QCOMPARE(addi[0], (QVariantList{MeterReadings::TariffRow, MeterReadings::Current, "1"}));
    }

    void resetKeepsTheSettlementColumnAndTheSurvivors()
    {
        MeterReadings readings;
        ShownAfter({Frame(ReadVersion, Hex("0502034207")), Frame(ReadNumber, Hex("2a0000")),
                       Frame(ReadClock, Hex("60") + March15Bytes), Frame(ReadIndicator, Hex("03")),
                       Frame(ReadReadings, Hex("0b0000004885")), Frame(ReadReadings, Hex("030000004885")),
                       Frame(ReadCounters, Hex("cd5f010003")), Frame(ReadDdmStatus, Hex("0200000000")),
                       Frame(ReadPeakPowers, March15Bytes + Hex("2e0900") + March15Bytes + Hex("300c00"))},
            readings);
        QSignalSpy main(&readings, &MeterReadings::MainChanged);
        // Reset clears the current column and most main rows. The settlement column and the
        // indicator items stay, while tariff 4's current value from index 03 goes.
        readings.Reset();
        QCOMPARE(Sorted(Shown(readings)),
            Sorted({"4 тариф (РДЧ): 100,000", "Пиковая мощность, Вт (РДЧ): 3120",
                "Время фиксации (РДЧ): 15.03.2024 10:20:30", "Индикатор: Суммарное потребление",
                "Индикатор: Потребление на РДЧ"}));
        // Only the rows that showed something change.
        QCOMPARE(main.count(), 5);
        // Type, number, clock flags and ДДМ state return to zero, while the version word and the
        // operating time survive Reset.
        QCOMPARE(readings.TypeCode(), 0);
        QCOMPARE(readings.MeterNumber(), 0u);
        QCOMPARE(int(readings.ClockFlags()), 0);
        QCOMPARE(int(readings.DdmState()), 0);
        QCOMPARE(int(readings.VersionWord()), 0x0205);
        QCOMPARE(readings.OperatingTime(), 90061u);
    }
};

VM742_GUILESS_TEST_MAIN(TestReadingDecoders)
#include "tst_reading_decoders.moc"
