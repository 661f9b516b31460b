// Zone edits and profile copies as record lists: which records grow, split,
// move to the front, are copied and are merged, in which order.

#include "schedule/record_algebra.h"
#include "schedule/schedule_bytes.h"
#include "schedule_records.h"
#include "support/test_registry.h"
#include "zone_edits.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Day mask of day types 1 to 5, which the row names call Monday..Friday; several rows use it as a
// mask shared by many cells.
const quint8 MonFri = Days({1, 2, 3, 4, 5});
// Month mask of all twelve months, so a record on it covers its day types the whole year.
const quint16 Year = Months(1, 12);

// The merge as the station has always made it, pair by pair over the whole
// list: each record in turn takes in every later record of equal values
// that shares its day mask, or else its month mask, testing its masks as
// they grow; pass after pass while a pass joins any.
QList<AList> MergedPairByPair(QList<AList> records)
{
    // Holds the list size at the start of a pass; every join removes one record, so a pass that
    // leaves the size unchanged joined nothing and ends the loop.
    qsizetype before = 0;
    do {
        before = records.size();
        for (qsizetype i = 0; i + 1 < records.size(); ++i) {
            // j only advances when b is not joined: after removeAt(j) the next record slides into
            // place j and must be tested at the same index.
            for (qsizetype j = i + 1; j < records.size();) {
                // a is taken by reference on each step so that its masks grow in place, and every
                // later record in this pass is tested against the grown masks.
                AList& a = records[i];
                const AList b = records[j];
                // The day mask is tested first: two identical records pass here, the month mask OR
                // changes nothing, and the duplicate is removed. Monday×January with
                // Monday×February becomes Monday×January..February.
                if (HasEqualValues(a, b) && a.DayMask == b.DayMask)
                    a.MonthMask |= b.MonthMask;
                else if (HasEqualValues(a, b) && a.MonthMask == b.MonthMask)
                    a.DayMask |= b.DayMask;
                else {
                    // A record that joins neither way stays, and the scan moves past it.
                    ++j;
                    continue;
                }
                records.removeAt(j);
            }
        }
    } while (records.size() < before);
    return records;
}

// Records of two start times and two tariffs on few masks, so that equal
// values and shared masks abound; now and then as loaded data may have them:
// a stray high month bit, an empty mask, or the same record twice.
QList<AList> RandomLoadedRecords(QRandomGenerator& random)
{
    // Few masks, several overlapping, so random picks often share a day or month mask; the
    // trailing 0 gives records with an empty day mask.
    const quint8 days[] = {Days({1}), Days({2}), Days({1, 2}), Days({3}), Days({1, 3}), 0};
    // The last two entries give a month mask with a bit beyond those of the listed months and an
    // empty month mask.
    const quint16 months[] = {Month(1), Month(2), Months(1, 2), Month(3), Months(1, 3), quint16(Month(1) | 0x1000), 0};
    QList<AList> records;
    // Draws 0 to 39 records, so the empty list is tested as well.
    for (int n = int(random.bounded(40)); n > 0; --n) {
        // Two start times by two tariffs gives only four value sets, so records of equal values
        // are frequent.
        AList record = Zone(random.bounded(2) ? "06:00" : "22:00", quint8(random.bounded(2) + 1),
            days[random.bounded(int(std::size(days)))], months[random.bounded(int(std::size(months)))]);
        records << record;
        // About one record in eight is appended twice, giving exact duplicates next to each other.
        if (random.bounded(8) == 0)
            records << record;
    }
    return records;
}

} // namespace

// Cell(x, y) is month x and day type y, as crowdedDayCopiedOverARectangle builds
// Month(current.x()) and Days({current.y()}); each edit row compares the whole work list, in
// order, after one edit.
class TestScheduleEdits : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the records, the current cell, the selected cells, the edit to run and the
    // work list expected after it.
    void edit_data()
    {
        QTest::addColumn<QList<AList>>("records");
        QTest::addColumn<Cell>("current");
        QTest::addColumn<QList<Cell>>("selected");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QList<AList>>("expected");

        // Covers day types 1..5 in every month, so every cell it covers has the same profile as
        // every other.
        const AList early = Zone("06:00", 1, MonFri, Year);

        // With no records, the new zone gets the current cell's masks: Cell(4, 6) becomes day mask
        // Days({6}) and month mask Month(4).
        QTest::newRow("insert into an empty schedule covers the current cell")
            << QList<AList>{} << Cell(4, 6) << QList<Cell>{} << Insert("07:30", 2, 5, 3)
            << QList<AList>{LimitedZone("07:30", 2, 5, 3, Days({6}), Month(4))};
        // The record has the current day type 1 in its day mask, so January joins its month mask
        // and it covers the year; no new record is added.
        QTest::newRow("insert grows a Monday February..December record to January")
            << QList<AList>{Zone("08:00", 1, Days({1}), Months(2, 12))} << Cell(1, 1) << QList<Cell>{}
            << Insert("08:00", 1) << QList<AList>{Zone("08:00", 1, Days({1}), Year)};
        // The first record shares month 1 with Cell(1, 1) and gains day type 1. The second keeps
        // its masks and is not joined to it, since Days({1, 2})×January and Days({2})×February
        // share neither mask.
        QTest::newRow("insert grows a record of the current month by the day type, before any merge")
            << QList<AList>{Zone("08:00", 1, Days({2}), Month(1)), Zone("08:00", 1, Days({2}), Month(2))} << Cell(1, 1)
            << QList<Cell>{} << Insert("08:00", 1)
            << QList<AList>{Zone("08:00", 1, Days({1, 2}), Month(1)), Zone("08:00", 1, Days({2}), Month(2))};
        // The first record shares day type 1 with the cell and gains January; the second, on day
        // type 2 only, is left as it was.
        QTest::newRow("insert grows a record of the current day type, before any merge")
            << QList<AList>{Zone("08:00", 1, Days({1}), Month(2)), Zone("08:00", 1, Days({2}), Month(2))} << Cell(1, 1)
            << QList<Cell>{} << Insert("08:00", 1)
            << QList<AList>{Zone("08:00", 1, Days({1}), Months(1, 2)), Zone("08:00", 1, Days({2}), Month(2))};
        // The limit values 7 and 2 differ from those of the record, so the record is not grown and
        // a new record for the cell alone goes at the end.
        QTest::newRow("insert does not grow a record of other values")
            << QList<AList>{Zone("08:00", 1, Days({1}), Months(2, 12))} << Cell(1, 1) << QList<Cell>{}
            << Insert("08:00", 1, 7, 2)
            << QList<AList>{Zone("08:00", 1, Days({1}), Months(2, 12)), LimitedZone("08:00", 1, 7, 2, Days({1}), Month(1))};
        // Days({2})×February shares neither mask with Cell(1, 1), so the new record for the cell
        // goes after it.
        QTest::newRow("insert does not grow a record sharing neither mask")
            << QList<AList>{Zone("08:00", 1, Days({2}), Month(2))} << Cell(1, 1) << QList<Cell>{} << Insert("08:00", 1)
            << QList<AList>{Zone("08:00", 1, Days({2}), Month(2)), Zone("08:00", 1, Days({1}), Month(1))};
        // Cells (1, 1) and (1, 2) both have only the early zone, so the inserted zone covers both
        // day types in January as one record.
        QTest::newRow("insert reaches a selected cell that had the same profile")
            << QList<AList>{early} << Cell(1, 1) << QList<Cell>{{1, 2}} << Insert("12:00", 2)
            << QList<AList>{early, Zone("12:00", 2, Days({1, 2}), Month(1))};

        // The record covers only the current cell, so its values change where it stands and it
        // stays first.
        QTest::newRow("update of a record of the current cell alone is in place")
            << QList<AList>{Zone("06:00", 1, Days({1}), Month(1)), Zone("12:00", 2, Days({1}), Month(1))} << Cell(1, 1)
            << QList<Cell>{} << Update("06:00", 2, 5, 3)
            << QList<AList>{LimitedZone("06:00", 2, 5, 3, Days({1}), Month(1)), Zone("12:00", 2, Days({1}), Month(1))};
        // Cell(3, 1) takes March out of the year-long record on day type 1, and the new values go
        // in a record for day type 1 in March, appended.
        QTest::newRow("update in a one-day-type record takes the month out")
            << QList<AList>{Zone("06:00", 1, Days({1}), Year)} << Cell(3, 1) << QList<Cell>{} << Update("06:00", 2)
            << QList<AList>{Zone("06:00", 1, Days({1}), Year & ~Month(3)), Zone("06:00", 2, Days({1}), Month(3))};
        // Cell(1, 3) takes day type 3 out of the January record on day types 1..5, and the new
        // record covers day type 3 in January.
        QTest::newRow("update in a one-month record takes the day type out")
            << QList<AList>{Zone("06:00", 1, MonFri, Month(1))} << Cell(1, 3) << QList<Cell>{} << Update("06:00", 2)
            << QList<AList>{Zone("06:00", 1, Days({1, 2, 4, 5}), Month(1)), Zone("06:00", 2, Days({3}), Month(1))};
        // A rectangle of five day types by twelve months splits three ways: day types 1, 3, 4, 5
        // all year, day type 2 without March, and the updated day type 2 in March.
        QTest::newRow("update splits a rectangle around the current cell")
            << QList<AList>{early} << Cell(3, 2) << QList<Cell>{} << Update("06:00", 2)
            << QList<AList>{Zone("06:00", 1, Days({1, 3, 4, 5}), Year), Zone("06:00", 1, Days({2}), Year & ~Month(3)),
                            Zone("06:00", 2, Days({2}), Month(3))};

        // The 12:00 record covers only the current cell, so it is removed whole.
        QTest::newRow("delete removes a record of the current cell alone")
            << QList<AList>{early, Zone("12:00", 2, Days({1}), Month(1))} << Cell(1, 1) << QList<Cell>{}
            << Delete("12:00") << QList<AList>{early};
        // The same split as an update in Cell(3, 2), but the piece for the cell itself is dropped.
        QTest::newRow("delete in (March, Tuesday) splits Monday..Friday")
            << QList<AList>{early} << Cell(3, 2) << QList<Cell>{} << Delete("06:00")
            << QList<AList>{Zone("06:00", 1, Days({1, 3, 4, 5}), Year), Zone("06:00", 1, Days({2}), Year & ~Month(3))};
        // Cell (1, 2) had the same two zones as (1, 1), so day types 1 and 2 leave the 12:00
        // record, and the 06:00 record is untouched.
        QTest::newRow("delete reaches a selected cell that had the same profile")
            << QList<AList>{Zone("06:00", 1, MonFri, Month(1)), Zone("12:00", 2, MonFri, Month(1))} << Cell(1, 1)
            << QList<Cell>{{1, 2}} << Delete("12:00")
            << QList<AList>{Zone("06:00", 1, MonFri, Month(1)), Zone("12:00", 2, Days({3, 4, 5}), Month(1))};

        // Cell (1, 3) is in the current month, so day type 3 joins the record's day mask; cell (2,
        // 1) gets a copy for February, put in front; the two share neither mask and stay apart.
        QTest::newRow("copy along the current row and column stretches records")
            << QList<AList>{Zone("06:00", 1, Days({1}), Month(1))} << Cell(1, 1) << QList<Cell>{{2, 1}, {1, 3}}
            << CopyProfile()
            << QList<AList>{Zone("06:00", 1, Days({1}), Month(2)), Zone("06:00", 1, Days({1, 3}), Month(1))};
        // Copies for cell (3, 3) and then (5, 6) are each put in front, a zone at a time, so the
        // last cell's copies come first, and within a cell the zones are in reverse of the current
        // cell's order.
        QTest::newRow("copy to cells in neither row nor column copies every zone")
            << QList<AList>{Zone("06:00", 1, Days({1}), Month(1)), Zone("22:00", 2, MonFri, Month(1))} << Cell(1, 1)
            << QList<Cell>{{3, 3}, {5, 6}} << CopyProfile()
            << QList<AList>{Zone("22:00", 2, Days({6}), Month(5)), Zone("06:00", 1, Days({6}), Month(5)),
                            Zone("22:00", 2, Days({3}), Month(3)), Zone("06:00", 1, Days({3}), Month(3)),
                            Zone("06:00", 1, Days({1}), Month(1)), Zone("22:00", 2, MonFri, Month(1))};
        // Cell (1, 2) had a 07:00 zone that (1, 1) lacks, so January leaves that record; the 06:00
        // record gains day type 2.
        QTest::newRow("copy cuts the zones the current cell lacks")
            << QList<AList>{Zone("06:00", 1, Days({1}), Month(1)), Zone("07:00", 2, Days({2}), Year)} << Cell(1, 1)
            << QList<Cell>{{1, 2}} << CopyProfile()
            << QList<AList>{Zone("06:00", 1, Days({1, 2}), Month(1)), Zone("07:00", 2, Days({2}), Months(2, 12))};
        // Cell (1, 6) has no zone, so copying it clears cells (2, 1) and (2, 2): early splits into
        // day types 3..5 all year and day types 1, 2 without February.
        QTest::newRow("an empty current cell empties the changed cells")
            << QList<AList>{early} << Cell(1, 6) << QList<Cell>{{2, 1}, {2, 2}} << CopyProfile()
            << QList<AList>{Zone("06:00", 1, Days({3, 4, 5}), Year), Zone("06:00", 1, Days({1, 2}), Year & ~Month(2))};

        // A copy with no selected cell still merges; the two records share the day mask and their
        // months join to the whole year.
        QTest::newRow("merge joins January..June and July..December")
            << QList<AList>{Zone("06:00", 1, Days({1}), Months(1, 6)), Zone("06:00", 1, Days({1}), Months(7, 12))}
            << Cell(1, 1) << QList<Cell>{} << CopyProfile() << QList<AList>{Zone("06:00", 1, Days({1}), Year)};
        // Traced pair by pair, the first pass leaves Days({1, 2})×January and Days({1,
        // 2})×February, and only a second pass joins them into one record.
        QTest::newRow("merge repeats while a pass joins records")
            << QList<AList>{Zone("06:00", 1, Days({1}), Month(1)), Zone("06:00", 1, Days({2}), Month(2)),
                            Zone("06:00", 1, Days({2}), Month(1)), Zone("06:00", 1, Days({1}), Month(2))}
            << Cell(1, 1) << QList<Cell>{} << CopyProfile() << QList<AList>{Zone("06:00", 1, Days({1, 2}), Months(1, 2))};
        // The tariffs differ, so the shared day mask does not join them.
        QTest::newRow("merge keeps records of other values apart")
            << QList<AList>{Zone("06:00", 1, Days({1}), Months(1, 6)), Zone("06:00", 2, Days({1}), Months(7, 12))}
            << Cell(1, 1) << QList<Cell>{} << CopyProfile()
            << QList<AList>{Zone("06:00", 1, Days({1}), Months(1, 6)), Zone("06:00", 2, Days({1}), Months(7, 12))};
    }
    // Checks three things after each edit: the work list, the saved list left as loaded, and each
    // selected cell's profile equal to the current cell's.
    void edit()
    {
        QFETCH(QList<AList>, records);
        QFETCH(Cell, current);
        QFETCH(QList<Cell>, selected);
        QFETCH(Edit, edit);
        QFETCH(QList<AList>, expected);

        ScheduleModel model;
        Load(model, records, current, selected);
        edit.run(model);

        QCOMPARE(Describe(model.WorkList()), Describe(expected));
        // An edit touches only the work list; the saved list still holds the loaded records.
        QCOMPARE(Describe(model.SavedList()), Describe(records));
        // Each selected cell must end with the current cell's profile, whatever it held before.
        for (const Cell& c : selected)
            QCOMPARE(model.Profile(c.x(), c.y()), model.Profile(current.x(), current.y()));
    }

    // The merge pairs only records of equal values, value by value; it must
    // join, keep and order exactly as the passes over the whole list do.
    void mergeAgreesWithPassesOverTheWholeList()
    {
        // A fixed seed gives the same 3000 inputs on every run, so a failure repeats; the message
        // names the run and lists its input records.
        QRandomGenerator random(2024);
        for (int run = 0; run < 3000; ++run) {
            const QList<AList> records = RandomLoadedRecords(random);
            // MergeRecords works on the list it is given, so a copy is merged and the input stays
            // for the reference merge and the message.
            QList<AList> merged = records;
            MergeRecords(merged);
            // Describe keeps the order of the records, so the comparison fails on a different
            // order as well as on a different join.
            QVERIFY2(Describe(merged) == Describe(MergedPairByPair(records)),
                qPrintable(QStringLiteral("run %1:\n%2").arg(run).arg(Describe(records).join('\n'))));
        }
    }

    // The largest schedule the meter takes: a day of 256 zones, one record
    // each, copied over a rectangle of cells. The copies made cell by cell
    // merge back into one record a zone for the whole rectangle, the zone
    // copied last in front.
    void crowdedDayCopiedOverARectangle_data()
    {
        // current is the cell that holds the day; corner is the opposite corner of the rectangle;
        // days and months are the masks every merged record must end with.
        QTest::addColumn<Cell>("current");
        QTest::addColumn<Cell>("corner");
        QTest::addColumn<quint8>("days");
        QTest::addColumn<quint16>("months");
        // 0xFF sets all eight day-type bits, from the first cell to the last.
        QTest::newRow("the whole year from (ЯНВ, ПН)") << Cell(1, 1) << Cell(12, 8) << quint8(0xFF) << Year;
        QTest::newRow("the whole year from (ДЕК, ПР)") << Cell(12, 8) << Cell(1, 1) << quint8(0xFF) << Year;
        QTest::newRow("up and left from the middle") << Cell(6, 4) << Cell(1, 1) << Days({1, 2, 3, 4}) << Months(1, 6);
        QTest::newRow("across the middle") << Cell(3, 5) << Cell(9, 2) << Days({2, 3, 4, 5}) << Months(3, 9);
    }
    void crowdedDayCopiedOverARectangle()
    {
        QFETCH(Cell, current);
        QFETCH(Cell, corner);
        QFETCH(quint8, days);
        QFETCH(quint16, months);
        QList<AList> day;
        QList<AList> expected;
        // Each of the MeterRecordSlots records covers only the current cell; its tariff cycles
        // 1..8 and its start time comes from ZoneTimeText(k * 5).
        for (int k = 0; k < MeterRecordSlots; ++k) {
            const quint8 tariff = quint8(k % 8 + 1);
            const QString time = ZoneTimeText(k * 5);
            // The expected record has the same values but the masks of the whole rectangle.
            day << AList{time, tariff, 0, tariff, Days({current.y()}), Month(current.x())};
            // Prepended, because the zone copied last ends up first in the work list.
            expected.prepend(AList{time, tariff, 0, tariff, days, months});
        }
        // Every cell between the current cell and the corner, both included; the current cell is
        // in the selection too.
        QList<Cell> rectangle;
        for (int month = std::min(current.x(), corner.x()); month <= std::max(current.x(), corner.x()); ++month)
            for (int dayType = std::min(current.y(), corner.y()); dayType <= std::max(current.y(), corner.y()); ++dayType)
                rectangle << Cell(month, dayType);

        ScheduleModel model;
        // The rectangle is loaded as the selection, and the copy over it is made by the EditDays
        // call in the next check, which must run before the work list is read.
        Load(model, day, current, rectangle);
        // EditDays returns the record count; after the merge it is one record per zone again,
        // MeterRecordSlots.
        QCOMPARE(model.EditDays(), MeterRecordSlots);
        QCOMPARE(Describe(model.WorkList()), Describe(expected));
    }

    void editDaysReportsTheRecordCount()
    {
        ScheduleModel model;
        // One record for (1, 1) and one copy for (3, 3), which shares neither its month nor its
        // day type, makes 2.
        Load(model, {Zone("06:00", 1, Days({1}), Month(1))}, Cell(1, 1), {{3, 3}});
        QCOMPARE(model.EditDays(), 2);
    }

    // Each row gives the current cell's records and the flags both copied cells must show after
    // the copy.
    void copiedCellsTakeTheCurrentCellsFlags_data()
    {
        QTest::addColumn<QList<AList>>("records");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("noMidnight");

        // A zone at 00:00 in the current cell: neither flag is set.
        QTest::newRow("a profile from midnight") << QList<AList>{Zone("00:00", 1, Days({1}), Month(1))} << false << false;
        // A zone only at 06:00: the cell has zones, but none from midnight.
        QTest::newRow("a profile without midnight") << QList<AList>{Zone("06:00", 1, Days({1}), Month(1))} << false << true;
        // The record is on day type 2, so Cell(1, 1) has no zone and both flags are set.
        QTest::newRow("an empty profile") << QList<AList>{Zone("00:00", 1, Days({2}), Month(1))} << true << true;
    }
    void copiedCellsTakeTheCurrentCellsFlags()
    {
        QFETCH(QList<AList>, records);
        QFETCH(bool, empty);
        QFETCH(bool, noMidnight);

        ScheduleModel model;
        // The extra record gives cell (9, 7) a profile of its own before the copy, so the flags
        // must change rather than stay.
        Load(model, records + QList<AList>{Zone("00:00", 3, Days({7}), Month(9))}, Cell(1, 1), {{1, 2}, {9, 7}});
        // The copy is made here, before the flags are read.
        model.EditDays();
        for (const Cell& c : {Cell(1, 2), Cell(9, 7)}) {
            // DaysEmpty() and DaysNoMidnight() give maps that are read by month and day type.
            QCOMPARE(model.DaysEmpty()(c.x(), c.y()), empty);
            QCOMPARE(model.DaysNoMidnight()(c.x(), c.y()), noMidnight);
        }
    }
};

VM742_APPLESS_TEST_MAIN(TestScheduleEdits)
#include "tst_schedule_edits.moc"
