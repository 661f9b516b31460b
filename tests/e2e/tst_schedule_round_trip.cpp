// The whole station against the simulated meter: a schedule written into
// the meter and read back into a wiped document comes back as it was, and
// the checksum the poll shows follows the meter's new schedule.

#include "station/station_core.h"
#include "recording_dialogs.h"
#include "schedule/calendar_text.h"
#include "schedule/schedule_bytes.h"
#include "schedule/schedule_records.h"
#include "sim/virtual_channel.h"
#include "support/test_registry.h"
#include "windows1251_reader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The line runs at the meter's pace: a full read is some 300 exchanges.
constexpr int BatchTimeoutMs = 120000;

// Records in an order no sorting gives, every tariff pair, limits and
// masks of all kinds.
QList<AList> RichRecords()
{
    QList<AList> records;
    // Hours run k*7 mod 24, and 7 shares no factor with 24, so the 24 hours are all distinct and
    // unsorted. For k=5 the time is 11:05 (35 mod 24, 65 mod 60); for k=0 it is 00:00.
    for (int k = 0; k < 24; ++k) {
        const QString time = QStringLiteral("%1:%2").arg((k * 7) % 24, 2, 10, QLatin1Char('0')).arg(k * 13 % 60, 2, 10, QLatin1Char('0'));
        // The first and fourth fields cycle 1..8, offset from each other by three. The mask
        // 0xFF>>(k%8) falls from 0xFF to 0x01, and the last field shifts 0x0FFF right by k%12.
        records << AList{time, quint8(k % 8 + 1), quint8(k * 41 % 256), quint8((k + 3) % 8 + 1), quint8(0xFF >> (k % 8)),
            quint16((0x0FFF >> (k % 12)) | GetMaska(k % 12 + 1))};
    }
    // A 25th record at 08:00 comes last, and no k gives 08:00 (k=8 gives 08:44). The meter's slot
    // at index 24 must hold its encoding.
    records << AList{"08:00", 1, 0x0D, 1, 0x0A, 0x0A0D};
    return records;
}

QList<Holiday> RichHolidays()
{
    QList<Holiday> holidays;
    // Fills every holiday slot. k=0 gives 28 January and k=1 gives 27 June. Days fall by one each,
    // so they stay positive while MaxHolidays is at most 28.
    for (int k = 0; k < MaxHolidays; ++k)
        holidays << Holiday{(k * 5) % 12 + 1, 28 - k};
    return holidays;
}

QList<Transfer> RichTransfers()
{
    // The first transfer is 1 May 2000 with value 1. k=1 adds 11 August 2006 with value 2.
    QList<Transfer> transfers{{QDate(2000, 5, 1), 1}};
    for (int k = 1; k < MaxTransfers; ++k)
        transfers << Transfer{QDate(2000 + 6 * k, (k * 7) % 12 + 1, k + 10), k % 8 + 1};
    return transfers;
}

// The station with everything wired, on the in-process simulated meter.
struct Station {
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    // dialogs and dir are declared first because the core takes them when it is built. The spies
    // below come after the core because they watch core.link.
    StationCore core{dialogs, dir.filePath(OperationLog::FileName), 0, false};
    VirtualChannel channel;
    QSignalSpy polls{&core.link, &MeterLink::PollStepQueued};
    QSignalSpy finished{&core.link, &MeterLink::BatchFinished};

    Station() { core.link.SetChannel(&channel); }

    // Reads the simulated meter's schedule directly, not over the line.
    MeterSchedule& MeterSide() { return channel.Meter().State().schedule; }
    QString ShownChecksum() const { return core.readings.Main(MeterReadings::ScheduleChecksumRow); }

    bool ConnectAndShowChecksum()
    {
        return core.link.ActionConnectExecute("simulated meter")
            && QTest::qWaitFor([this] { return !ShownChecksum().isEmpty(); }, 30000);
    }
    bool Write()
    {
        // Counting first means only a batch that finishes after this call is judged. Its first
        // argument must be the schedule batch and its second the completed outcome.
        const qsizetype before = finished.count();
        return core.scheduleTransfer.ActionWriteSchedExecute()
            && QTest::qWaitFor([&] { return finished.count() > before; }, BatchTimeoutMs)
            && finished.last()[0].value<WriteBatch>() == WriteBatch::Schedule
            && finished.last()[1].value<BatchOutcome>() == BatchOutcome::Completed;
    }
    // Over when the link polls again.
    bool Read()
    {
        // The read is taken as over once the link queues another poll step.
        const qsizetype before = polls.count();
        core.scheduleTransfer.ActionReadSchedExecute();
        return QTest::qWaitFor([&] { return polls.count() > before; }, BatchTimeoutMs);
    }
};

} // namespace

class TestScheduleRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void writtenScheduleReadsBackUnchanged()
    {
        Station station;
        QVERIFY(station.ConnectAndShowChecksum());
        const QString checksumBefore = station.ShownChecksum();
        // Before any write, the poll already shows the checksum the simulated meter computes.
        QCOMPARE(checksumBefore, QString::number(station.MeterSide().Checksum()));

        ScheduleDocument& schedule = station.core.schedule;
        schedule.Model().SetSavedList(RichRecords());
        schedule.Model().Revert();
        schedule.SetCalendar(RichHolidays(), RichTransfers());
        schedule.SetLimitCoefficient(123);

        QVERIFY(station.Write());
        QVERIFY2(station.dialogs.messages.isEmpty(), qPrintable(station.dialogs.messages.join('\n')));
        QCOMPARE(station.MeterSide().limitCoefficient, 123);
        // Only the coefficient's acknowledgement makes an entry, headed by
        // the meter's number.
        const QStringList log = Windows1251Lines(station.core.log.Path());
        QCOMPARE(log.size(), 1);
        QVERIFY2(log[0].startsWith("104217["), qPrintable(log[0]));
        QVERIFY(log[0].endsWith("] Коэффициент лимита тарифного расписания=123"));
        // Index 25, one past the last record written, must be empty.
        QCOMPARE(station.MeterSide().records[RichRecords().size() - 1], EncodeRecord(RichRecords().last()));
        QVERIFY(station.MeterSide().records[RichRecords().size()].isEmpty());

        schedule.New();
        // The coefficient is set away from 123, so the read must bring 123 back rather than keep
        // it.
        schedule.SetLimitCoefficient(1);
        QVERIFY(schedule.Model().SavedList().isEmpty());

        QVERIFY(station.Read());
        QCOMPARE(station.core.scheduleTransfer.GaugePosition(), ScheduleTransfer::GaugeMaximum);
        QVERIFY2(station.dialogs.messages.isEmpty(), qPrintable(station.dialogs.messages.join('\n')));
        QCOMPARE(Describe(schedule.Model().SavedList()), Describe(RichRecords()));
        QCOMPARE(Describe(schedule.Model().WorkList()), Describe(RichRecords()));
        QCOMPARE(Describe(schedule.Model().Holidays()), Describe(RichHolidays()));
        QCOMPARE(Describe(schedule.Model().Transfers()), Describe(RichTransfers()));
        QCOMPARE(schedule.Model().LimitCoefficient(), 123);

        const QString checksumAfter = QString::number(station.MeterSide().Checksum());
        // Without a change, the wait below would pass on the old value.
        QVERIFY(checksumAfter != checksumBefore);
        // The shown checksum follows only after a later poll, so it is awaited rather than read at
        // once.
        QTRY_COMPARE_WITH_TIMEOUT(station.ShownChecksum(), checksumAfter, 30000);
    }

    // Without records the meter keeps none of the calendar either: the
    // write leaves it erased.
    void aScheduleWithoutRecordsErasesTheMeter()
    {
        Station station;
        QVERIFY(station.ConnectAndShowChecksum());
        ScheduleDocument& schedule = station.core.schedule;
        schedule.New();
        schedule.SetLimitCoefficient(5);

        QVERIFY(station.Write());
        const MeterSchedule& meter = station.MeterSide();
        // An empty record list leaves every record, holiday and transfer slot empty; only the
        // coefficient, 5, is written.
        QVERIFY(std::all_of(meter.records.begin(), meter.records.end(), [](const QByteArray& r) { return r.isEmpty(); }));
        QVERIFY(std::all_of(meter.holidays.begin(), meter.holidays.end(), [](const QByteArray& h) { return h.isEmpty(); }));
        QVERIFY(std::all_of(meter.transfers.begin(), meter.transfers.end(), [](const QByteArray& t) { return t.isEmpty(); }));
        QCOMPARE(meter.limitCoefficient, 5);
        // The poll must then show the checksum of an empty schedule.
        QTRY_COMPARE_WITH_TIMEOUT(station.ShownChecksum(), QString::number(EmptyScheduleChecksum), 30000);
    }
};

VM742_GUILESS_TEST_MAIN(TestScheduleRoundTrip)
#include "tst_schedule_round_trip.moc"
