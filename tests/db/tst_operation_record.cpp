// The record of a programmed meter: the operation with its clock verdict,
// the meter's values and the written ones, the number given now, and the
// route-sheet step, all or nothing.

#include "db/operation_record.h"

#include "db/database.h"
#include "db/query.h"
#include "db_fixture.h"
#include "meter/value_formats.h"
#include "recording_dialogs.h"
#include "support/test_registry.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// Declared as a metatype so RecordOutcome can be a column of test data.
Q_DECLARE_METATYPE(RecordOutcome)

namespace {

// The operator and plant the Station statements insert and the context hands to every record.
constexpr int OperatorId = 5;
constexpr int PlantId = 7;
// Meters of the program's type; 777 is a meter of another type.
constexpr int Numbered = 12345;
// The number a meter without one receives; electrometer row 2 describes it.
constexpr int Fresh = 123456;

// The workstation each test starts from: operator 5, computer 1, plant 7, and three meters, the
// last of type 31.
const QStringList Station = {
    QStringLiteral("INSERT INTO operator (person_id, login, operating) VALUES (5, 'ivanova', 1)"),
    QStringLiteral("INSERT INTO computer VALUES (1, 'BENCH-2')"),
    QStringLiteral("INSERT INTO plant VALUES (7, 3, 1)"),
    QStringLiteral("INSERT INTO electrometer VALUES (1, 12345, 30), (2, 123456, 30), (3, 777, 31)"),
};

// Sheet 1 holds both meters and waits for the programming (route step 1,
// an open operation expecting 2 meters).
const QStringList ReadySheet = {
    QStringLiteral("INSERT INTO name_electro VALUES (1, 'VM-742')"),
    QStringLiteral("INSERT INTO JournalMsl VALUES (1, 1)"),
    QStringLiteral("INSERT INTO MslElectro (JournalMsl_id, electro_id, Fbad) VALUES (1, 1, 0), (1, 2, 0)"),
    QStringLiteral("INSERT INTO type_status VALUES (1, 'Ожидает работы')"),
    QStringLiteral("INSERT INTO msl_info (JournalMsl_id, type_route_id, type_status_id, archive, active) "
                   "VALUES (1, 1, 1, 0, 1)"),
    QStringLiteral("INSERT INTO type_operation_msl VALUES (1, 'Программирование')"),
    QStringLiteral("INSERT INTO route VALUES (1, 1, 1, 1, 1)"),
    QStringLiteral("INSERT INTO msl_ (msl_id, JournalMsl_id, route_id, entry, state_operation) VALUES (1, 1, 1, 2, 0)"),
    QStringLiteral("INSERT INTO config_operation (config_id, type_operation_msl_id) VALUES (11, 1)"),
};

// The set_vm_741 columns that hold written values.
const QStringList WrittenColumns = {
    QStringLiteral("date_time"), QStringLiteral("summer"), QStringLiteral("pass"), QStringLiteral("count_day"),
    QStringLiteral("count_hour"), QStringLiteral("indicator"), QStringLiteral("time_integ"), QStringLiteral("ddm"),
    QStringLiteral("mode_tarif"), QStringLiteral("t_1"), QStringLiteral("t_2"), QStringLiteral("t_3"),
    QStringLiteral("t_4"), QStringLiteral("t_5"), QStringLiteral("t_6"), QStringLiteral("t_7"), QStringLiteral("t_8"),
};

// A failed write shows a message starting with this text, followed by the engine's reason.
const QString WriteFailure = QStringLiteral("Ошибка БД: Ошибка записи в БД: ");

// A locale with a decimal comma.
QLocale Comma()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// A locale with a decimal point.
QLocale Point()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// A meter read as the tabs show it.
RecordValues MeterValues(const QString& shownNumber, quint32 ownNumber, qint64 number)
{
    // The values as the tabs hold them, mostly text; only the status, numbers and settings are
    // numeric.
    RecordValues values;
    values.elType = QStringLiteral("VM-742");
    values.shownNumber = shownNumber;
    values.version = QStringLiteral("2.05");
    values.checkSum = QStringLiteral("4660");
    values.turnOn = QStringLiteral("3д. 04:05:06");
    values.corrections = QStringLiteral("7");
    // This is 0x42, that is 66, and it is read back from the status column.
    values.status = 0x40 + 2;
    values.ownNumber = ownNumber;
    // settings.number is the number typed for the write.
    values.settings.number = number;
    // The clock a write sets and a record keeps in date_time.
    values.settings.date = QDate(2026, 3, 14);
    values.settings.time = QTime(10, 20, 30);
    return values;
}

// The meter already had its number.
RecordValues NumberedMeter()
{
    // The shown and own numbers agree, so the record goes under 12345 and electrometer row 1.
    return MeterValues(QStringLiteral("012345"), Numbered, Numbered);
}

// The meter had none and received `number` in this write.
RecordValues FreshMeter(qint64 number)
{
    // Showing "0" and owning 0 marks a meter without number, which is recorded under `number`.
    return MeterValues(QStringLiteral("0"), 0, number);
}

// Ticks every settings box with values whose stored form the tests know, and gives all eight
// tariffs 1.5.
void TickEverything(RecordValues& values)
{
    SettingsInputs& written = values.settings;
    written.checkIndi = true;
    // Stored as bits from the lowest: the first and fourth set give 0b01001, that is 9.
    written.indicator = {true, false, false, true, false};
    written.checkTime = true;
    written.dst = true;
    written.checkPassword = true;
    written.newPassword = QStringLiteral("87654321");
    written.checkSchedule = true;
    written.day = 25;
    written.hour = 23;
    written.checkIntegra = true;
    written.integra = 60;
    written.checkDdm = true;
    // 16777215 is the largest number of 24 bits.
    written.ddmNumber = 16777215;
    written.ddmMode = 8;
    for (QString& reading : values.tariffs)
        reading = RealText(1.5);
}

} // namespace

class TestOperationRecord : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts in the comma locale with a fresh recorder, so messages of one test
        // never reach the next.
        QLocale::setDefault(Comma());
        dialogs_ = std::make_unique<RecordingDialogs>();
        dialogs_->openMs = 0;
    }
    void cleanup()
    {
        // record_ refers to the database, so it goes first. The system locale is put back for
        // later test classes.
        record_.reset();
        database_.reset();
        QLocale::setDefault(QLocale::system());
    }

    // The meter clock passes between losing 3 and gaining 1 second a day;
    // the drift is kept as shown.
    void clockVerdict_data()
    {
        // The locale decides how delta is parsed. secperday is an empty QVariant where no drift is
        // to be stored.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("delta");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QVariant>("secperday");
        QTest::newRow("1,00") << Comma() << "1,00" << true << QVariant(1.0);
        // 1,01 is above +1 a day, so success is 0, yet the drift is still stored.
        QTest::newRow("1,01") << Comma() << "1,01" << false << QVariant(1.01);
        QTest::newRow("-3,00") << Comma() << "-3,00" << true << QVariant(-3.0);
        // -3,01 is below -3, so success is 0.
        QTest::newRow("-3,01") << Comma() << "-3,01" << false << QVariant(-3.01);
        QTest::newRow("1.00") << Point() << "1.00" << true << QVariant(1.0);
        QTest::newRow("1.01") << Point() << "1.01" << false << QVariant(1.01);
        QTest::newRow("-3.01") << Point() << "-3.01" << false << QVariant(-3.01);
        // Exponent form is parsed too. 1,2346E+05 is 123460, far outside the limits.
        QTest::newRow("large, in exponent form") << Comma() << "1,2346E+05" << false << QVariant(123460.0);
        // An empty delta passes and leaves secperday NULL.
        QTest::newRow("no drift known") << Comma() << "" << true << QVariant();
    }
    void clockVerdict()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, delta);
        QFETCH(bool, success);
        QFETCH(QVariant, secperday);
        QLocale::setDefault(locale);
        Open();
        RecordValues values = NumberedMeter();
        // editDelta is the drift exactly as its field shows it.
        values.editDelta = delta;
        QCOMPARE(record_->RecordOperation(values), RecordOutcome::Recorded);

        // The verdict is kept as 0 or 1 in operation.success.
        QCOMPARE(Value("SELECT success FROM operation").toInt(), int(success));
        const QVariant stored = Value("SELECT secperday FROM set_vm_741");
        QCOMPARE(stored.isNull(), secperday.isNull());
        if (!secperday.isNull())
            QVERIFY2(qFuzzyCompare(stored.toDouble(), secperday.toDouble()), qPrintable(stored.toString()));
    }

    // Readings as the tab shows them; a tariff without energy is no reading.
    void tariffReadings_data()
    {
        QTest::addColumn<QLocale>("locale");
        // One row per locale, named after its decimal separator.
        for (const QLocale& locale : {Comma(), Point()})
            QTest::newRow(qPrintable(QString(locale.decimalPoint()))) << locale;
    }
    void tariffReadings()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        Open();
        RecordValues values = NumberedMeter();
        // Tariff 3 was never read; 6 is too large for the shown digits.
        values.tariffs = {RealText(1234.5), RealText(0), QString(), RealText(12.345), RealText(-1), RealText(123456789),
            RealText(0.001), RealText(0)};
        QCOMPARE(record_->RecordOperation(values), RecordOutcome::Recorded);

        // Tariffs of 0 or -1 and the unread tariff store NULL. 123456789 comes back as 123456790,
        // as its shown text keeps it, and 0.001 stays.
        const QList<QVariant> expected = {1234.5, QVariant(), QVariant(), 12.345, QVariant(), 123456790.0, 0.001,
            QVariant()};
        // t_1 to t_8 hold the tariffs in order, at index k - 1 of the list.
        for (int k = 1; k <= 8; ++k) {
            const QVariant stored = Value(QStringLiteral("SELECT t_%1 FROM set_vm_741").arg(k));
            const QVariant& wanted = expected[k - 1];
            QVERIFY2(stored.isNull() == wanted.isNull(), qPrintable(QStringLiteral("t_%1: %2").arg(k).arg(stored.toString())));
            if (!wanted.isNull())
                QVERIFY2(qFuzzyCompare(stored.toDouble(), wanted.toDouble()), qPrintable(stored.toString()));
        }
    }

    // A settings write records what its ticked boxes wrote, nothing else.
    void writtenValuesFollowTheirBoxes_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("every box") << true;
        QTest::newRow("no box") << false;
    }
    void writtenValuesFollowTheirBoxes()
    {
        QFETCH(bool, ticked);
        Open();
        RecordValues values = NumberedMeter();
        TickEverything(values);
        if (!ticked) {
            SettingsInputs& written = values.settings;
            // The values TickEverything set stay in the inputs, but with their boxes cleared none
            // may be recorded.
            written.checkIndi = written.checkTime = written.checkPassword = false;
            written.checkSchedule = written.checkIntegra = written.checkDdm = false;
        }
        QCOMPARE(record_->RecordOperation(values), RecordOutcome::Recorded);

        // Readings are no written values: they are kept either way.
        QVariantMap expected = {{"t_1", 1.5}, {"t_2", 1.5}, {"t_3", 1.5}, {"t_4", 1.5}, {"t_5", 1.5}, {"t_6", 1.5},
            {"t_7", 1.5}, {"t_8", 1.5}};
        if (ticked) {
            expected.insert(QVariantMap{{"summer", 1}, {"pass", "87654321"}, {"count_day", 25}, {"count_hour", 23},
                {"indicator", 0b01001}, {"time_integ", 60}, {"ddm", 16777215}, {"mode_tarif", 8}});
            // date_time is compared as a date here. Its entry only marks it as expected non-NULL;
            // the loop below does not compare it again.
            QCOMPARE(DateTimeValue("SELECT date_time FROM set_vm_741"), QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
            expected.insert("date_time", QString());
        }
        for (const QString& column : WrittenColumns) {
            const QVariant stored = Value(QStringLiteral("SELECT %1 FROM set_vm_741").arg(column));
            // A column must be NULL exactly when it is not expected.
            QVERIFY2(stored.isNull() != expected.contains(column), qPrintable(column));
            if (column == QLatin1String("date_time") || stored.isNull())
                continue;
            const QVariant wanted = expected.value(column);
            // Doubles are compared fuzzily, integers by value and the password as text.
            if (wanted.typeId() == QMetaType::Double)
                QVERIFY2(qFuzzyCompare(stored.toDouble(), wanted.toDouble()), qPrintable(column));
            else if (wanted.typeId() == QMetaType::Int)
                QCOMPARE(stored.toInt(), wanted.toInt());
            else
                QCOMPARE(stored.toString(), wanted.toString());
        }
    }

    // A meter without number given 123456, the clock written, no drift
    // known.
    void newlyNumberedMeter()
    {
        Open();
        RecordValues values = FreshMeter(Fresh);
        // Summer time set gives summer = 1 below.
        values.settings.dst = true;
        QCOMPARE(record_->RecordOperation(values), RecordOutcome::Recorded);
        // RecordNumber gives the number the record went under.
        QCOMPARE(record_->RecordNumber(), Fresh);
        QCOMPARE(dialogs_->messages, QStringList());

        QCOMPARE(Count("operation"), 1);
        // Operation type 3 marks a programming.
        QCOMPARE(Value("SELECT type_id FROM operation").toInt(), 3);
        // Row 2 is the one that describes 123456.
        QCOMPARE(Value("SELECT electro_id FROM operation").toInt(), 2);
        QCOMPARE(Value("SELECT plant_id FROM operation").toInt(), PlantId);
        QCOMPARE(Value("SELECT person_id FROM operation").toInt(), OperatorId);
        QCOMPARE(Value("SELECT success FROM operation").toInt(), 1);
        const int operationId = Value("SELECT operation_id FROM operation").toInt();

        QCOMPARE(Count("set_vm_741"), 1);
        QCOMPARE(Value("SELECT operation_id FROM set_vm_741").toInt(), operationId);
        QCOMPARE(Value("SELECT version FROM set_vm_741").toString(), QStringLiteral("2.05"));
        QCOMPARE(Value("SELECT el_type FROM set_vm_741").toString(), QStringLiteral("VM-742"));
        QCOMPARE(Value("SELECT turn_on FROM set_vm_741").toString(), QStringLiteral("3д. 04:05:06"));
        QCOMPARE(Value("SELECT status FROM set_vm_741").toInt(), 0x42);
        QCOMPARE(Value("SELECT check_sum FROM set_vm_741").toInt(), 4660);
        QCOMPARE(Value("SELECT ncorrect FROM set_vm_741").toInt(), 7);
        QCOMPARE(DateTimeValue("SELECT date_time FROM set_vm_741"), QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30)));
        QCOMPARE(Value("SELECT summer FROM set_vm_741").toInt(), 1);
        // No delta was given, so no drift is stored.
        QVERIFY(Value("SELECT secperday FROM set_vm_741").isNull());
        QVERIFY(Value("SELECT pass FROM set_vm_741").isNull());
        QVERIFY(Value("SELECT count_day FROM set_vm_741").isNull());

        // A meter numbered in this write gets one set_pk row carrying its power-line values.
        QCOMPARE(Count("set_pk"), 1);
        QCOMPARE(Value("SELECT operation_id FROM set_pk").toInt(), operationId);
        QCOMPARE(Value("SELECT version FROM set_pk").toString(), QStringLiteral("2.05"));
        // From 123456: the group is the hundreds pair, 123456 / 100 = 1234, giving 34. The address
        // is the last two digits, 56.
        QCOMPARE(Value("SELECT plm_group FROM set_pk").toInt(), 34);
        QCOMPARE(Value("SELECT plm_address FROM set_pk").toInt(), 56);
        QCOMPARE(Value("SELECT plm_number FROM set_pk").toInt(), Fresh);
    }

    // The power-line group and address derived from the number; 0 is 100.
    void plmGroupAndAddress_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("address");
        // By that rule 120000 gives 00 and 00, each stored as 100. 100 gives group 1 and address
        // 100. 5 gives group 100 and address 5. 999999 gives 99 and 99.
        QTest::newRow("120000") << 120000 << 100 << 100;
        QTest::newRow("100") << 100 << 1 << 100;
        QTest::newRow("5") << 5 << 100 << 5;
        QTest::newRow("999999") << 999999 << 99 << 99;
    }
    void plmGroupAndAddress()
    {
        QFETCH(int, number);
        QFETCH(int, group);
        QFETCH(int, address);
        // A meter row of type 30 describes the number, so the record is not refused.
        Open({QStringLiteral("INSERT INTO electrometer (number, type_id) VALUES (%1, 30)").arg(number)});
        QCOMPARE(record_->RecordOperation(FreshMeter(number)), RecordOutcome::Recorded);
        QCOMPARE(Value("SELECT plm_group FROM set_pk").toInt(), group);
        QCOMPARE(Value("SELECT plm_address FROM set_pk").toInt(), address);
        QCOMPARE(Value("SELECT plm_number FROM set_pk").toInt(), number);
    }

    // The meter's number as shown when the write began wins over the one
    // typed; a meter that showed none is recorded under the typed one.
    void recordNumber_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("recordNumber");
        QTest::addColumn<int>("electroId");
        QTest::addColumn<int>("plmRows");
        // The shown 012345 wins over the typed 999, so row 1 is used. Having had a number, the
        // meter gets no set_pk row.
        QTest::newRow("number shown") << "012345" << Numbered << 999 << Numbered << 1 << 0;
        // Shown 0 or nothing means no number: the typed 123456 is used, on row 2, with one set_pk
        // row.
        QTest::newRow("0 shown") << "0" << 0 << Fresh << Fresh << 2 << 1;
        QTest::newRow("nothing shown") << "" << 0 << Fresh << Fresh << 2 << 1;
    }
    void recordNumber()
    {
        QFETCH(QString, shown);
        QFETCH(int, own);
        QFETCH(int, typed);
        QFETCH(int, recordNumber);
        QFETCH(int, electroId);
        QFETCH(int, plmRows);
        Open();
        // own goes in unsigned, as the meter reports it.
        QCOMPARE(record_->RecordOperation(MeterValues(shown, quint32(own), typed)), RecordOutcome::Recorded);
        QCOMPARE(record_->RecordNumber(), recordNumber);
        QCOMPARE(Value("SELECT electro_id FROM operation").toInt(), electroId);
        QCOMPARE(Count("set_pk"), plmRows);
    }

    // "Зафиксировать в БД" records the meter under the typed number,
    // without anything written, even with every box ticked; a meter without
    // number gets its set_pk row with no duplicate test.
    void fixDbRecordsTheMeterOnly_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("electroId");
        QTest::addColumn<int>("plmRows");
        // With a number shown, the fix still uses the typed 123456 on row 2 and adds no set_pk row
        // beyond the preset one.
        QTest::newRow("numbered meter, another number typed") << "012345" << Numbered << Fresh << 2 << 1;
        // Without a number the fix adds a set_pk row for 123456, though operation 1 already holds
        // that power-line number.
        QTest::newRow("meter without number, number in set_pk") << "0" << 0 << Fresh << 2 << 2;
    }
    void fixDbRecordsTheMeterOnly()
    {
        QFETCH(QString, shown);
        QFETCH(int, own);
        QFETCH(int, typed);
        QFETCH(int, electroId);
        QFETCH(int, plmRows);
        // Operation 1 already stands for row 2 with power-line number 123456, so the new record
        // becomes operation 2.
        Open({QStringLiteral("INSERT INTO operation VALUES (1, 3, 2, 7, 5, 1)"),
            QStringLiteral("INSERT INTO set_pk VALUES (1, '2.04', 34, 56, 123456)")});
        RecordValues values = MeterValues(shown, quint32(own), typed);
        TickEverything(values);
        // Stored as 0.5, parsed in the comma locale init sets.
        values.editDelta = QStringLiteral("0,50");
        QCOMPARE(record_->ActionFixDbExecute(values), RecordOutcome::Recorded);
        QCOMPARE(record_->RecordNumber(), typed);
        QCOMPARE(dialogs_->messages, QStringList());

        QCOMPARE(Count("operation"), 2);
        QCOMPARE(Value("SELECT electro_id FROM operation WHERE operation_id = 2").toInt(), electroId);
        QCOMPARE(Value("SELECT operation_id FROM set_vm_741").toInt(), 2);
        QCOMPARE(Value("SELECT version FROM set_vm_741").toString(), QStringLiteral("2.05"));
        QCOMPARE(Value("SELECT el_type FROM set_vm_741").toString(), QStringLiteral("VM-742"));
        QCOMPARE(Value("SELECT turn_on FROM set_vm_741").toString(), QStringLiteral("3д. 04:05:06"));
        QCOMPARE(Value("SELECT status FROM set_vm_741").toInt(), 0x42);
        QCOMPARE(Value("SELECT check_sum FROM set_vm_741").toInt(), 4660);
        QCOMPARE(Value("SELECT ncorrect FROM set_vm_741").toInt(), 7);
        QVERIFY(qFuzzyCompare(Value("SELECT secperday FROM set_vm_741").toDouble(), 0.5));
        // Every written column, tariffs included, stays NULL though TickEverything filled them.
        for (const QString& column : WrittenColumns)
            QVERIFY2(Value(QStringLiteral("SELECT %1 FROM set_vm_741").arg(column)).isNull(), qPrintable(column));
        QCOMPARE(Count("set_pk"), plmRows);
        if (plmRows > 1)
            QCOMPARE(Value("SELECT plm_number FROM set_pk WHERE operation_id = 2").toInt(), Fresh);
    }

    // Counters and checksums that are no integer are recorded as 0.
    void integerTexts_data()
    {
        QTest::addColumn<QString>("checkSum");
        QTest::addColumn<QString>("corrections");
        QTest::addColumn<int>("storedCheckSum");
        QTest::addColumn<int>("storedCorrections");
        QTest::newRow("integers") << "65535" << "255" << 65535 << 255;
        QTest::newRow("not read") << "" << "" << 0 << 0;
        // A word and a decimal are no integers, so both store 0, as the empty texts above do.
        QTest::newRow("no integers") << "нет" << "1,5" << 0 << 0;
    }
    void integerTexts()
    {
        QFETCH(QString, checkSum);
        QFETCH(QString, corrections);
        QFETCH(int, storedCheckSum);
        QFETCH(int, storedCorrections);
        Open();
        RecordValues values = NumberedMeter();
        values.checkSum = checkSum;
        values.corrections = corrections;
        QCOMPARE(record_->ActionFixDbExecute(values), RecordOutcome::Recorded);
        QCOMPARE(Value("SELECT check_sum FROM set_vm_741").toInt(), storedCheckSum);
        QCOMPARE(Value("SELECT ncorrect FROM set_vm_741").toInt(), storedCorrections);
    }

    // A number already on the power line is not given twice; a meter that
    // kept its own number is not asked.
    void duplicatePlmNumber_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("own");
        QTest::addColumn<RecordOutcome>("outcome");
        QTest::addColumn<QStringList>("messages");
        // A meter without number typed 123456, which set_pk already holds, is refused with this
        // message and nothing is written.
        QTest::newRow("meter without number")
            << "0" << 0 << RecordOutcome::Refused
            << QStringList{"Ошибка записи в БД: Счетчик с таким Plm-номером уже существует. Обратитесь к главному "
                           "конструктору прибора."};
        // A meter showing 123456 as its own is recorded without that check and adds no set_pk row.
        QTest::newRow("meter with its number") << "123456" << Fresh << RecordOutcome::Recorded << QStringList();
    }
    void duplicatePlmNumber()
    {
        QFETCH(QString, shown);
        QFETCH(int, own);
        QFETCH(RecordOutcome, outcome);
        QFETCH(QStringList, messages);
        Open({QStringLiteral("INSERT INTO operation VALUES (1, 3, 2, 7, 5, 1)"),
            QStringLiteral("INSERT INTO set_pk VALUES (1, '2.04', 34, 56, 123456)")});
        QCOMPARE(record_->RecordOperation(MeterValues(shown, quint32(own), Fresh)), outcome);
        QCOMPARE(dialogs_->messages, messages);
        // The preset operation counts as one in every case.
        const int recorded = outcome == RecordOutcome::Recorded ? 1 : 0;
        QCOMPARE(Count("operation"), 1 + recorded);
        QCOMPARE(Count("set_vm_741"), recorded);
        // set_pk keeps only its preset row either way.
        QCOMPARE(Count("set_pk"), 1);
    }

    void numberNotDescribed_data()
    {
        QTest::addColumn<bool>("fixDb");
        QTest::addColumn<int>("number");
        // 999 has no electrometer row.
        QTest::newRow("settings write, unknown number") << false << 999;
        // 777 is described, but with type 31.
        QTest::newRow("settings write, meter of another type") << false << 777;
        QTest::newRow("fix, unknown number") << true << 999;
        QTest::newRow("fix, meter of another type") << true << 777;
    }
    void numberNotDescribed()
    {
        QFETCH(bool, fixDb);
        QFETCH(int, number);
        Open();
        const RecordValues values = FreshMeter(number);
        // Both paths refuse in the same way and leave all three tables empty.
        QCOMPARE(fixDb ? record_->ActionFixDbExecute(values) : record_->RecordOperation(values), RecordOutcome::Refused);
        QCOMPARE(dialogs_->messages,
            QStringList{QStringLiteral("Ошибка записи в БД: Номер прибора не описан в БД. Установите его.")});
        QCOMPARE(Count("operation"), 0);
        QCOMPARE(Count("set_vm_741"), 0);
        QCOMPARE(Count("set_pk"), 0);
    }

    // The checks run before the record and leave their failures to the
    // caller.
    void checkFailuresThrown_data()
    {
        QTest::addColumn<bool>("fixDb");
        QTest::addColumn<QString>("lost");
        // Each row names a table whose loss must make the matching path throw.
        QTest::newRow("settings write, meters") << false << "electrometer";
        QTest::newRow("settings write, power-line numbers") << false << "set_pk";
        QTest::newRow("fix, meters") << true << "electrometer";
    }
    void checkFailuresThrown()
    {
        // Dropping a table makes the check that reads it fail. The checks then throw DbError
        // instead of showing a message.
        QFETCH(bool, fixDb);
        QFETCH(QString, lost);
        Open({QStringLiteral("DROP TABLE %1").arg(lost)});
        const RecordValues values = FreshMeter(Fresh);
        if (fixDb)
            QVERIFY_THROWS_EXCEPTION(DbError, record_->ActionFixDbExecute(values));
        else
            QVERIFY_THROWS_EXCEPTION(DbError, record_->RecordOperation(values));
        // The DbError reaches the caller: no message is shown and no operation is left.
        QCOMPARE(dialogs_->messages, QStringList());
        QCOMPARE(Count("operation"), 0);
    }

    // An operator of the programming configuration files the meter on its
    // ready sheet; any other operator leaves the sheet alone.
    void routeSheetStep_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("registrations");
        // Config 11 is the one config_operation ties to programming, so operator 5 in it files the
        // meter.
        QTest::newRow("programming operator") << 11 << 1;
        QTest::newRow("operator of another configuration") << 12 << 0;
    }
    void routeSheetStep()
    {
        QFETCH(int, config);
        QFETCH(int, registrations);
        // config_operator ties the row's configuration to person 5.
        Open(ReadySheet + QStringList{QStringLiteral("INSERT INTO config_operator VALUES (%1, 5)").arg(config)});
        QCOMPARE(record_->RecordOperation(FreshMeter(Fresh)), RecordOutcome::Recorded);
        QCOMPARE(Count("operation"), 1);
        QCOMPARE(Count("RegMsl"), registrations);
        if (registrations == 0)
            return;
        QCOMPARE(Value("SELECT person_id FROM RegMsl").toInt(), OperatorId);
        QCOMPARE(Value("SELECT plant_id FROM RegMsl").toInt(), PlantId);
        // EntryEl is 2, the count of meters the sheet's step expects. RegMslGood holds row 2, the
        // meter just recorded, and RegMslEntry holds row 1.
        QCOMPARE(Value("SELECT EntryEl FROM RegMsl").toInt(), 2);
        QCOMPARE(Value("SELECT electro_id FROM RegMslGood").toInt(), 2);
        QCOMPARE(Value("SELECT electro_id FROM RegMslEntry").toInt(), 1);
    }

    // The route-sheet step fails before or after it wrote: nothing of the
    // record remains.
    void routeSheetFailureRollsBack_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        // A NULL archive flag fails the step. The reason is empty, so only the message prefix is
        // checked.
        QTest::newRow("sheet's archive flag NULL") << "UPDATE msl_info SET archive = NULL" << "";
        // The trigger aborts the insert of the good meter, so the step fails while it writes.
        QTest::newRow("good list refuses the meter")
            << "CREATE TRIGGER good_closed BEFORE INSERT ON RegMslGood BEGIN SELECT RAISE(ABORT, 'good list closed'); END"
            << "good list closed";
    }
    void routeSheetFailureRollsBack()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        Open(ReadySheet + QStringList{QStringLiteral("INSERT INTO config_operator VALUES (11, 5)"), fault});
        // The outcome is Failed, not Refused: the write ran and was rolled back.
        QCOMPARE(record_->RecordOperation(FreshMeter(Fresh)), RecordOutcome::Failed);
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY2(dialogs_->messages[0].startsWith(WriteFailure) && dialogs_->messages[0].contains(reason),
            qPrintable(dialogs_->messages[0]));
        // No table of the record or of the step keeps a row.
        for (const char* table : {"operation", "set_vm_741", "set_pk", "RegMsl", "RegMslEntry", "RegMslGood"})
            QVERIFY2(Count(table) == 0, table);
    }

    // A failing insert shows the engine's reason; the record is rolled back
    // before the box opens, and the connection records the next meter.
    void insertFailureRollsBackFirst()
    {
        // The trigger aborts every insert into set_vm_741, so the record fails part way through.
        Open({QStringLiteral("CREATE TRIGGER closed BEFORE INSERT ON set_vm_741 "
                             "BEGIN SELECT RAISE(ABORT, 'set_vm_741 closed for maintenance'); END")});
        int operationsWhileShown = -1;
        // onClose runs when the message box closes, so the count taken there shows the tables
        // while the box was up.
        dialogs_->onClose = [&] { operationsWhileShown = Count("operation"); };
        QCOMPARE(record_->RecordOperation(FreshMeter(Fresh)), RecordOutcome::Failed);
        QCOMPARE(dialogs_->messages.size(), 1);
        QVERIFY2(dialogs_->messages[0].startsWith(WriteFailure)
                && dialogs_->messages[0].contains(QLatin1String("set_vm_741 closed for maintenance")),
            qPrintable(dialogs_->messages[0]));
        // A count of 0 while the box was shown means the rollback came before it.
        QCOMPARE(operationsWhileShown, 0);
        QCOMPARE(Count("operation"), 0);
        QCOMPARE(Count("set_pk"), 0);

        dialogs_->onClose = nullptr;
        Query(*database_, QStringLiteral("DROP TRIGGER closed")).Execute();
        // After the trigger is dropped, the same record object writes, so the failure left no open
        // transaction on the connection.
        QCOMPARE(record_->RecordOperation(FreshMeter(Fresh)), RecordOutcome::Recorded);
        QCOMPARE(Count("operation"), 1);
        QCOMPARE(Count("set_vm_741"), 1);
    }

private:
    void Open(const QStringList& statements = {})
    {
        // OpenTestDatabase removes the file first. Each Open starts from the schema, Station and
        // the given statements only.
        database_ = OpenTestDatabase(dir_.filePath(QStringLiteral("electrometer.db")), Station + statements);
        // A new record per Open, bound to the current database, the recorder and the context.
        record_ = std::make_unique<OperationRecord>(*database_, *dialogs_, context_);
    }
    // The first field of the first row; it reads NULL when there is no row.
    QVariant Value(const QString& text)
    {
        Query query(*database_, text);
        query.Open();
        return query.Field(0);
    }
    QVariant Value(const char* text) { return Value(QString::fromUtf8(text)); }
    // Read through DateTime, so the value compares as a QDateTime.
    QDateTime DateTimeValue(const char* text)
    {
        Query query(*database_, QString::fromUtf8(text));
        query.Open();
        return query.DateTime(0);
    }
    int Count(const char* table)
    {
        return ScalarOf(*database_, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }

    QTemporaryDir dir_;
    // Computer 1, operator 5 and plant 7, the ids Station inserts.
    const StationContext context_{1, OperatorId, PlantId};
    // Declared before database_ and record_, so it is destroyed after the record that refers to
    // it.
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<Database> database_;
    // Declared last, so it is destroyed first, before the database and recorder it refers to.
    std::unique_ptr<OperationRecord> record_;
};

VM742_GUILESS_TEST_MAIN(TestOperationRecord)
#include "tst_operation_record.moc"
