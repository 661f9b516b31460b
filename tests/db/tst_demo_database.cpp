// The demo production database: a new SQLite file only, never a half-written
// one, and data on which the station works as on the line: it finds itself,
// "+" gives a described number, the drift of a programmed meter shows, and
// the route sheet takes its meters through programming.

#include "db/demo_database.h"

#include "db/database.h"
#include "db/meter_numbers.h"
#include "db/meter_type.h"
#include "db/query.h"
#include "db/route_sheets.h"
#include "db/station_lookup.h"
#include "db_fixture.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The route-sheet configuration of programming as TDMemsl names it.
constexpr int Programming = TDMemsl::ProgrammingConfig;
// The number the simulated meter reports.
constexpr int SimulatedMeter = 104217;
// The three meters the demo puts on its route sheet; none of them is programmed yet.
const QList<int> SheetMeters{104219, 104220, 104221};
const QString Computer = QStringLiteral("BENCH-1");
const QString Login = QStringLiteral("ivanova");

} // namespace

class TestDemoDatabase : public QObject {
    Q_OBJECT

private slots:
    // A file already at the path must make the demo refuse and keep its bytes as they were.
    void existingFileKept()
    {
        const QString path = dir_.filePath(QStringLiteral("electrometer.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the line's own data");
        file.close();

        QVERIFY_THROWS_EXCEPTION(DbError, WriteDemoDatabase(path, Computer, Login));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the line's own data"));
    }

    void unwritablePlace_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("readOnlyFolder");
        // The parent folder does not exist.
        QTest::newRow("missing folder") << dir_.filePath(QStringLiteral("missing/electrometer.db")) << false;
        // The folder exists, but its owner may only read and enter it.
        QTest::newRow("read-only folder") << dir_.filePath(QStringLiteral("read-only/electrometer.db")) << true;
        // A plain file stands where the folder should be.
        QTest::newRow("file as folder") << dir_.filePath(QStringLiteral("plain-file/electrometer.db")) << false;
    }
    void unwritablePlace()
    {
        QFETCH(QString, path);
        QFETCH(bool, readOnlyFolder);
        const QString folder = QFileInfo(path).path();
        if (readOnlyFolder) {
            QVERIFY(QDir().mkpath(folder));
            // Read and enter only, so creating a file inside should fail.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(folder + QStringLiteral("/probe"));
            // Some users, such as the superuser, still create files in such a folder. For them the
            // case cannot be tested, and it is skipped once the probe file is removed.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this user writes into read-only folders");
            }
        } else if (folder.endsWith(QLatin1String("plain-file"))) {
            // Opening for writing creates an empty file under the folder's name.
            QFile plain(folder);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }

        QVERIFY_THROWS_EXCEPTION(DbError, WriteDemoDatabase(path, Computer, Login));
        // After the failure no file may stand at the path.
        QVERIFY(!QFileInfo::exists(path));
    }

    // The file exists by the time the workstation's names are inserted; a
    // computer without a name breaks the insert there.
    void failureRemovesTheFile()
    {
        const QString path = dir_.filePath(QStringLiteral("nameless.db"));
        // A null computer name fails the demo after its file exists, so this checks that the
        // failure deletes it.
        QVERIFY_THROWS_EXCEPTION(DbError, WriteDemoDatabase(path, QString(), Login));
        QVERIFY(!QFileInfo::exists(path));
        // Nothing of the failed attempt stands in the way of the next.
        WriteDemoDatabase(path, Computer, Login);
        QVERIFY(QFileInfo::exists(path));
    }

    void stationFindsItself_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("login");
        QTest::newRow("plain") << "BENCH-1" << "ivanova";
        // Quotes and Cyrillic text must arrive in the tables exactly as given.
        QTest::newRow("quotes") << "O'Neil \"bench\"" << "d'Artagnan";
        QTest::newRow("cyrillic") << "СТЕНД-2" << "Иванова";
        // The names must come back unchanged and the station must still be found, which would not
        // hold had this text run as SQL.
        QTest::newRow("sql in the name") << "x'); DELETE FROM plant; --" << "';\nDROP TABLE operator;\n";
    }
    void stationFindsItself()
    {
        QFETCH(QString, computer);
        QFETCH(QString, login);
        auto database = FreshDemo(computer, login);

        // The cross join gives one row only when computer and operator each hold exactly one row.
        Query names(*database, QStringLiteral("SELECT name, login FROM computer, operator"));
        names.Open();
        QCOMPARE(names.RowCount(), 1);
        QCOMPARE(names.Field(0).toString(), computer);
        QCOMPARE(names.Field(1).toString(), login);

        StationContext context;
        // An empty string from LookUpStation means the station was found; its ids are written into
        // the context.
        QCOMPARE(LookUpStation(*database, computer, login, context), QString());
        QVERIFY(context.ComputerId > 0);
        QVERIFY(context.OperatorId > 0);
        QVERIFY(context.PlantId > 0);
    }

    // "+" gives one more than the smallest free number: a meter the
    // database describes, on the route sheet, with no programming yet.
    void plusGivesADescribedMeter()
    {
        auto database = FreshDemo();
        // The answer must be one of the sheet meters.
        const std::optional<int> number = AllocatedNumber(*database, MeterTypeId);
        QVERIFY(number.has_value());
        QVERIFY(SheetMeters.contains(*number));
        // The meter row exists for that type and number, but no operation joins it, so it was
        // never programmed.
        QCOMPARE(CountOf(*database, QStringLiteral("electrometer WHERE type_id = %1 AND number = %2"), *number), 1);
        QCOMPARE(CountOf(*database, QStringLiteral("operation JOIN electrometer USING (electro_id) "
                                                   "WHERE electrometer.type_id = %1 AND number = %2"),
                     *number),
            0);
    }

    void lastProgrammed_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<qint64>("secondsAgo");
        // The simulated meter has two programmings; the newer is three days and an hour before the
        // demo was written.
        QTest::newRow("simulated meter, newer of two") << SimulatedMeter << qint64(3 * 86400 + 3600);
        QTest::newRow("programmed once") << 104215 << qint64(6 * 86400 + 2 * 3600);
        // -1 marks the cases with no programming time: a sheet meter never programmed and a number
        // the demo does not describe.
        QTest::newRow("free meter") << SheetMeters.first() << qint64(-1);
        QTest::newRow("unknown number") << 555555 << qint64(-1);
    }
    void lastProgrammed()
    {
        QFETCH(int, number);
        QFETCH(qint64, secondsAgo);
        auto database = FreshDemo();
        const QDateTime when = LastProgrammed(*database, number, MeterTypeId);
        if (secondsAgo < 0) {
            QVERIFY(!when.isValid());
            return;
        }
        QVERIFY(when.isValid());
        // The demo's times are relative to when it was written, so a minute is allowed between
        // that and now.
        QVERIFY2(qAbs(when.secsTo(QDateTime::currentDateTime()) - secondsAgo) <= 60, qPrintable(when.toString()));
    }

    void sheetReadyForProgramming_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("ready");
        // Each sheet meter gets its own row, named after its number.
        for (int number : SheetMeters)
            QTest::addRow("%d on the sheet", number) << number << true;
        // 104218 is free but on no sheet, so PrepareRouteSheet gives false.
        QTest::newRow("free meter on no sheet") << 104218 << false;
        // The programmed simulated meter is on no sheet either.
        QTest::newRow("programmed meter on no sheet") << SimulatedMeter << false;
    }
    void sheetReadyForProgramming()
    {
        QFETCH(int, number);
        QFETCH(bool, ready);
        auto database = FreshDemo();
        StationContext station;
        QCOMPARE(LookUpStation(*database, Computer, Login, station), QString());
        TDMemsl sheets(*database);
        // The demo's operator must hold the programming configuration for the sheet to be offered.
        QVERIFY(sheets.OperatorHasConfig(Programming, station.OperatorId));
        // PrepareRouteSheet gives whether the meter stands on a sheet ready for this operation.
        QCOMPARE(sheets.PrepareRouteSheet(number, MeterTypeId, station.PlantId, station.OperatorId, Programming), ready);
    }

    // Programming all three meters of the sheet closes its programming and
    // leaves the verification open for them, for the station that does it.
    void sheetPassesToVerification()
    {
        auto database = FreshDemo();
        StationContext station;
        QCOMPARE(LookUpStation(*database, Computer, Login, station), QString());
        TDMemsl sheets(*database);
        for (int number : SheetMeters) {
            // Each meter is prepared and then registered as good for the demo operator, in that
            // order.
            QVERIFY(sheets.PrepareRouteSheet(number, MeterTypeId, station.PlantId, station.OperatorId, Programming));
            sheets.RegisterMeterResult(number, MeterTypeId, TDMemsl::MeterResult::Good, station.OperatorId, Programming);
        }

        // One row per route step of the sheet, in msl_id order. Each row holds the operation's
        // name, the meters entered, the good ones and the step's state.
        Query operations(*database,
            QStringLiteral("SELECT name_operation, entry, good, state_operation FROM msl_ "
                           "JOIN route USING (route_id) JOIN type_operation_msl USING (type_operation_msl_id) "
                           "ORDER BY msl_id"));
        operations.Open();
        QStringList rows;
        for (; !operations.Eof(); operations.Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(operations.Field(0).toString())
                        .arg(operations.Integer(1))
                        .arg(operations.Integer(2))
                        .arg(operations.Integer(3));
        // Assembly and programming each took 3 meters in, 3 good, state 1. Verification has 3
        // entered, none good, state 0, so the sheet has passed on to it.
        QCOMPARE(rows,
            (QStringList{QStringLiteral("Сборка 3 3 1"), QStringLiteral("Программирование 3 3 1"),
                QStringLiteral("Поверка 3 0 0")}));
        // No RegMsl row remains once the programming step is closed.
        QCOMPARE(ScalarOf(*database, QStringLiteral("SELECT COUNT(*) FROM RegMsl")), 0);
    }

private:
    // Each call writes a new numbered file, so no two cases share a database.
    std::unique_ptr<Database> FreshDemo(const QString& computer = Computer, const QString& login = Login)
    {
        const QString path = dir_.filePath(QStringLiteral("demo-%1.db").arg(++files_));
        WriteDemoDatabase(path, computer, login);
        return Database::OpenSqlite(path);
    }

    // fromWhere holds %1 for the meter type and %2 for the number, filled in that order.
    static int CountOf(Database& database, const QString& fromWhere, int number)
    {
        return ScalarOf(database, QStringLiteral("SELECT COUNT(*) FROM ") + fromWhere.arg(MeterTypeId).arg(number));
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

VM742_GUILESS_TEST_MAIN(TestDemoDatabase)
#include "tst_demo_database.moc"
