// The model's year-map state, its pending flag through edits, commit and
// revert, and the calendar it carries.

#include "schedule_records.h"
#include "support/test_registry.h"
#include "zone_edits.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// True for every cell, or false at the first that differs.
bool Everywhere(const YearMap<bool>& map, bool value)
{
    // Compares against a map built with value in every cell, so a single differing cell makes the
    // whole check false.
    return map == YearMap<bool>(value);
}

// The counting of equivalent cells done the long way, every zone of the
// current cell against every record: what a quicker count must give.
YearMap<bool> EquivalentPairByPair(const QList<AList>& records, Cell current)
{
    // A cell stays true only while no record covers it. If the current cell ends up uncovered, the
    // emptiness map itself is the answer, so exactly the other empty cells count as equivalent.
    YearMap<bool> empty(true);
    for (const AList& r : records)
        ForEachCell([&](int month, int dayType) { empty(month, dayType) = empty(month, dayType) && !Covers(r, month, dayType); });
    if (empty(current.x(), current.y()))
        return empty;
    // Take each record r that covers the current cell, and each record s. At every cell s covers,
    // s adds one to same when r and s have equal values, and to other when they do not. Since s
    // also meets r itself, the current cell's same count is at least one.
    YearMap<int> same(0);
    YearMap<int> other(0);
    for (const AList& r : records) {
        if (!Covers(r, current.x(), current.y()))
            continue;
        for (const AList& s : records) {
            YearMap<int>& tally = HasEqualValues(r, s) ? same : other;
            ForEachCell([&](int month, int dayType) { tally(month, dayType) += Covers(s, month, dayType) ? 1 : 0; });
        }
    }
    YearMap<bool> equivalent(false);
    // A cell is equivalent when both of its tallies match the current cell's, so the current cell
    // is always equivalent to itself. Example: one record covering both cells gives same 1 and
    // other 0 at each cell, so both cells are true.
    ForEachCell([&](int month, int dayType) {
        equivalent(month, dayType) = same(month, dayType) == same(current.x(), current.y())
            && other(month, dayType) == other(current.x(), current.y());
    });
    return equivalent;
}

// Records as a file may hold them: few values, so equal zones meet often,
// masks of any bits, stray month bits and two zones of a cell at one time
// included.
QList<AList> RandomCellRecords(QRandomGenerator& random)
{
    // Only three start times, so equal zones turn up often.
    const QStringList times = {"00:00", "06:00", "07:30"};
    QList<AList> records;
    // Between 0 and 39 records; a zero draw leaves the list empty, which is the all-empty case.
    for (int n = int(random.bounded(40)); n > 0; --n) {
        // Tariff 1 or 2, limit 0 or 1. A limited zone's over-limit tariff is the other of the two
        // (3 - tariff); an unlimited zone repeats its own tariff.
        const quint8 tariff = quint8(1 + random.bounded(2));
        const quint8 limit = quint8(random.bounded(2));
        // Mostly single cells, rows or columns, so that cells share zones
        // without every cell being covered.
        const quint8 days = random.bounded(3) == 0 ? quint8(random.bounded(256)) : quint8(GetMaska(1 + int(random.bounded(8))));
        // A third of the time the month mask is any 16-bit value; otherwise it is a single month
        // from GetMaska(1..12). Day masks likewise use any 8 bits or a single day type.
        const quint16 months = random.bounded(3) == 0 ? quint16(random.bounded(65536)) : GetMaska(1 + int(random.bounded(12)));
        records << LimitedZone(qPrintable(times[random.bounded(int(times.size()))]), tariff, limit,
            limit ? quint8(3 - tariff) : tariff, days, months);
    }
    return records;
}

// One character per cell in ForEachCell order, x for true and . for false, so a failure message
// shows the two maps side by side.
QString Cells(const YearMap<bool>& map)
{
    QString text;
    ForEachCell([&](int month, int dayType) { text += map(month, dayType) ? QChar('x') : QChar('.'); });
    return text;
}

} // namespace

class TestScheduleState : public QObject {
    Q_OBJECT
private slots:
    // The rows show GetMaska(n) as the bit 1 << (n - 1): 3 gives 4 and 12 gives 2048.
    void getMaska_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("mask");
        QTest::newRow("Monday, January") << 1 << 1;
        QTest::newRow("March") << 3 << 4;
        QTest::newRow("holiday") << 8 << 128;
        QTest::newRow("December") << 12 << 2048;
    }
    void getMaska()
    {
        QFETCH(int, n);
        QFETCH(int, mask);
        QCOMPARE(int(GetMaska(n)), mask);
    }

    // With no records every cell is empty, so every cell is equivalent to the current one and none
    // is marked changed. The selection starts as the current cell (1, 1).
    void emptyModel()
    {
        ScheduleModel model;
        model.EquivalentDays();
        QVERIFY(model.WorkList().isEmpty());
        QVERIFY(Everywhere(model.DaysEmpty(), true));
        QVERIFY(Everywhere(model.DaysNoMidnight(), true));
        QVERIFY(Everywhere(model.DaysEquivalent(), true));
        QVERIFY(Everywhere(model.DaysChanged(), false));
        QCOMPARE(model.DaysSelected(), Selection({{1, 1}}));
        QCOMPARE(model.CurMonth(), 1);
        QCOMPARE(model.CurDay(), 1);
        QVERIFY(!model.ChangesPending());
    }

    void emptyDays()
    {
        ScheduleModel model;
        // The 00:00 zone covers months 1 and 2 on day types 1 and 2. The 07:00 zone adds (2, 2)
        // and (2, 3), making five covered cells in all.
        Load(model, {Zone("00:00", 1, Days({1, 2}), Months(1, 2)), Zone("07:00", 2, Days({2, 3}), Month(2))}, Cell(1, 1));
        QCOMPARE(model.DaysEmpty(), [] {
            YearMap<bool> empty(true);
            for (Cell c : {Cell(1, 1), Cell(1, 2), Cell(2, 1), Cell(2, 2), Cell(2, 3)})
                empty(c.x(), c.y()) = false;
            return empty;
        }());
        // (2, 3) holds only the 07:00 zone, so it is not empty yet still lacks a zone starting at
        // midnight.
        QCOMPARE(model.DaysNoMidnight(), [] {
            YearMap<bool> noMidnight(true);
            for (Cell c : {Cell(1, 1), Cell(1, 2), Cell(2, 1), Cell(2, 2)})
                noMidnight(c.x(), c.y()) = false;
            return noMidnight;
        }());
    }

    // The current cell (January, Monday) against (February, Monday).
    void equivalentDays_data()
    {
        QTest::addColumn<QList<AList>>("records");
        QTest::addColumn<bool>("equivalent");

        // Every zone is on day type 1, so only the month decides which of the two cells a zone
        // covers.
        const quint8 mon = Days({1});
        const AList both = Zone("06:00", 1, mon, Months(1, 2));
        // Month 3 only: both compared cells are empty, and empty cells are equivalent.
        QTest::newRow("both empty") << QList<AList>{Zone("06:00", 1, mon, Month(3))} << true;
        QTest::newRow("the other cell empty") << QList<AList>{Zone("06:00", 1, mon, Month(1))} << false;
        QTest::newRow("the current cell empty") << QList<AList>{Zone("06:00", 1, mon, Month(2))} << false;
        QTest::newRow("one record covers both") << QList<AList>{both} << true;
        // Counted pair by pair, each cell gets two coverings equal in value to a current-cell
        // record and two that are not. This holds even though the equal 06:00 zones come from
        // different records.
        QTest::newRow("equal zones from separate records")
            << QList<AList>{Zone("06:00", 1, mon, Month(1)), Zone("07:00", 2, mon, Months(1, 2)), Zone("06:00", 1, mon, Month(2))}
            << true;
        QTest::newRow("another tariff") << QList<AList>{Zone("06:00", 1, mon, Month(1)), Zone("06:00", 2, mon, Month(2))} << false;
        QTest::newRow("another limit")
            << QList<AList>{Zone("06:00", 1, mon, Month(1)), LimitedZone("06:00", 1, 5, 2, mon, Month(2))} << false;
        QTest::newRow("another over-limit tariff")
            << QList<AList>{LimitedZone("06:00", 1, 5, 3, mon, Month(1)), LimitedZone("06:00", 1, 5, 2, mon, Month(2))}
            << false;
        QTest::newRow("another start time") << QList<AList>{Zone("06:00", 1, mon, Month(1)), Zone("06:30", 1, mon, Month(2))}
                                            << false;
        // The extra 22:00 zone raises February's other count to 1 while January's stays 0.
        QTest::newRow("an extra zone in the other cell") << QList<AList>{both, Zone("22:00", 2, mon, Month(2))} << false;
        QTest::newRow("a zone missing in the other cell") << QList<AList>{both, Zone("22:00", 2, mon, Month(1))} << false;
    }
    void equivalentDays()
    {
        QFETCH(QList<AList>, records);
        QFETCH(bool, equivalent);

        ScheduleModel model;
        // The fourth argument selects (2, 1) besides the current cell. The checks expect a
        // selected cell that is not equivalent to be marked changed and to set the pending flag.
        Load(model, records, Cell(1, 1), {{2, 1}});
        QCOMPARE(model.DaysEquivalent()(2, 1), equivalent);
        QVERIFY(model.DaysEquivalent()(1, 1));
        QCOMPARE(model.DaysChanged()(2, 1), !equivalent);
        QVERIFY(!model.DaysChanged()(1, 1));
        QCOMPARE(model.ChangesPending(), !equivalent);
    }

    // The grouped count gives, cell for cell, what counting pair by pair
    // gives, on lists that keep the invariants and on lists that do not.
    void equivalentDaysAgreeWithCountingPairByPair()
    {
        // A fixed seed makes a failing run repeat exactly, and the run number in the message finds
        // it again.
        QRandomGenerator random(742341);
        for (int run = 0; run < 3000; ++run) {
            const QList<AList> records = RandomCellRecords(random);
            // The current cell is drawn anywhere in the year, so both empty and covered current
            // cells occur.
            const Cell current(1 + int(random.bounded(MonthCount)), 1 + int(random.bounded(DayTypeCount)));
            ScheduleModel model;
            Load(model, records, current);
            // The message lists the run, the current cell, the records and both maps, enough to
            // rebuild the case by hand.
            QVERIFY2(model.DaysEquivalent() == EquivalentPairByPair(records, current),
                qPrintable(QStringLiteral("run %1, current (%2, %3):\n%4\ngot      %5\nexpected %6")
                               .arg(run)
                               .arg(current.x())
                               .arg(current.y())
                               .arg(Describe(records).join('\n'), Cells(model.DaysEquivalent()),
                                   Cells(EquivalentPairByPair(records, current)))));
        }
    }

    // Narrowing the selection and recomputing clears every changed mark, yet the pending flag set
    // at load stays set.
    void equivalentDaysNeverClearsPending()
    {
        ScheduleModel model;
        Load(model, {Zone("06:00", 1, Days({1}), Month(1))}, Cell(1, 1), {{2, 1}});
        QVERIFY(model.ChangesPending());
        model.SetDaysSelected(Selection({{1, 1}}));
        model.EquivalentDays();
        QVERIFY(Everywhere(model.DaysChanged(), false));
        QVERIFY(model.ChangesPending());
    }

    void zoneEditsMakePending_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::newRow("insert") << Insert("07:00", 2);
        // Each edit acts on the current cell, which holds the 06:00 zone: update changes its
        // tariff, delete removes it, and insert adds a second zone.
        QTest::newRow("update") << Update("06:00", 2);
        QTest::newRow("delete") << Delete("06:00");
    }
    void zoneEditsMakePending()
    {
        QFETCH(Edit, edit);
        const QList<AList> saved{Zone("06:00", 1, Days({1}), Month(1))};
        ScheduleModel model;
        Load(model, saved, Cell(1, 1));
        QVERIFY(!model.ChangesPending());
        edit.run(model);
        QVERIFY(model.ChangesPending());
        QVERIFY(model.DaysChanged()(1, 1));
        // Edits touch only the work list; the saved list keeps what was loaded.
        QCOMPARE(Describe(model.SavedList()), Describe(saved));
    }

    void commitKeepsTheWorkList()
    {
        ScheduleModel model;
        Load(model, {Zone("06:00", 1, Days({1}), Month(1))}, Cell(1, 1), {{3, 4}});
        // Adds a zone to the work list so the commit has something to store.
        model.InsertTZone("07:00", 2, 0, 2);
        const QList<AList> edited = model.WorkList();
        model.Commit();
        QVERIFY(!model.ChangesPending());
        // After a commit, the saved list and the work list both equal the edited list, and the
        // selection, (3, 4) included, survives.
        QCOMPARE(Describe(model.SavedList()), Describe(edited));
        QCOMPARE(Describe(model.WorkList()), Describe(edited));
        QCOMPARE(model.DaysSelected(), Selection({{1, 1}, {3, 4}}));
        QVERIFY(Everywhere(model.DaysChanged(), false));
    }

    void revertRestoresTheSavedList()
    {
        const QList<AList> saved{Zone("06:00", 1, Days({1}), Month(1)), Zone("06:00", 1, Days({2}), Month(2))};
        ScheduleModel model;
        Load(model, saved, Cell(1, 1), {{2, 2}});
        // Record two covers only (2, 2), which is selected. The work list ending empty shows the
        // delete removed the 06:00 zone from both selected cells.
        model.DeleteTZone("06:00");
        QVERIFY(model.WorkList().isEmpty());
        model.Revert();
        QVERIFY(!model.ChangesPending());
        QCOMPARE(Describe(model.WorkList()), Describe(saved));
        // Revert brings back the saved records and narrows the selection to the current cell, and
        // (2, 2) is covered again.
        QCOMPARE(model.DaysSelected(), Selection({{1, 1}}));
        QVERIFY(!model.DaysEmpty()(2, 2));
        QVERIFY(Everywhere(model.DaysChanged(), false));
    }

    void calendarDefaults()
    {
        ScheduleModel model;
        // By default there are twelve holidays, no transfers and a coefficient of 1.
        QCOMPARE(model.Holidays(), (QList<Holiday>{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 7},
                                                  {2, 23}, {3, 8}, {5, 1}, {5, 9}, {6, 12}, {11, 4}}));
        QVERIFY(model.Transfers().isEmpty());
        QCOMPARE(model.LimitCoefficient(), 1);
    }

    void calendarListsKeepOrderUpToSixteen()
    {
        ScheduleModel model;
        QList<Holiday> holidays;
        QList<Transfer> transfers;
        for (int i = 0; i < 17; ++i) {
            // Months count down from 12 and dates go back a day per step, so a sorted result would
            // fail. i = 0 and i = 12 both give {12, 1}, so a duplicate must survive too. The
            // seventeenth entry is dropped.
            holidays.append({12 - i % 12, 1 + i % 3});
            transfers.append({QDate(2030, 1, 1).addDays(-i), 1 + i % 8});
        }
        model.SetHolidays(holidays);
        model.SetTransfers(transfers);
        QCOMPARE(model.Holidays(), holidays.first(16));
        QCOMPARE(model.Transfers(), transfers.first(16));
    }

    void limitCoefficient_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("kept");
        // The kept coefficient is clamped into 1..255.
        QTest::newRow("zero rises to the lower bound") << 0 << 1;
        QTest::newRow("lower bound") << 1 << 1;
        QTest::newRow("upper bound") << 255 << 255;
        QTest::newRow("above a byte") << 300 << 255;
    }
    void limitCoefficient()
    {
        QFETCH(int, given);
        QFETCH(int, kept);
        ScheduleModel model;
        model.SetLimitCoefficient(given);
        QCOMPARE(model.LimitCoefficient(), kept);
    }
};

VM742_APPLESS_TEST_MAIN(TestScheduleState)
#include "tst_schedule_state.moc"
