/*
 * Checks how ConfigStore reads a station's settings from a QSettings store and a marker file in a
 * start directory, and how it writes the ports and the scanner flag back. Most tests build a Store
 * (a throwaway INI file beside its own directory), fill in keys and compare the StationConfig that
 * Read returns. The platform tests use the real user store instead. PlatformStores moves that
 * store into a temporary home before any QSettings is opened, and init empties it before each test
 * so no values carry over.
 */
#include "support/test_registry.h"
#include "workstation/station_config.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the whole file as bytes, or an empty array when the file cannot be opened; used to
// compare the other stores before and after a write.
QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A store in a temporary INI file and a start directory beside it.
struct Store {
    // Members are built in declaration order: the directory exists before the INI path is taken
    // from it, and the QSettings exists before ConfigStore is handed it. Reordering them would
    // pass ConfigStore an unbuilt store.
    QTemporaryDir dir;
    QSettings settings{dir.filePath("store.ini"), QSettings::IniFormat};
    ConfigStore store{settings};

    // Creates the empty marker file in the start directory. Only its presence matters: in the
    // modes rows it sets sqlMode and, without NoUser, gives workMode 3.
    void PlaceMarker() const
    {
        QFile marker(QDir(dir.path()).filePath(ConfigStore::MarkerFile));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    // Reads with the temporary directory as the start directory, which is where PlaceMarker puts
    // the marker.
    StationConfig Read() const { return store.Read(QDir(dir.path())); }
};

// The platform's store in a temporary home, among maker-wide and
// system-wide files that hold every value the station reads: whatever they
// say, the station must see only its own store.
class PlatformStores {
public:
    PlatformStores()
    {
        // Points the user and system configuration locations into the temporary home, so the files
        // QSettings resolves there are the test's own and the real ones stay untouched.
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", ConfigDir().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", home_.filePath("xdg").toLocal8Bit());
        // Each other file gets every key the station reads, set to values its defaults never
        // match: Sql, Master, NoUser and Scan at 1, Port 7 and Scaner 8. The QSettings is
        // destroyed at the end of each pass, which writes the file.
        for (const QString& path : Others()) {
            QSettings other(path, QSettings::IniFormat);
            for (const char* key : {"Sql", "Master", "NoUser", "Scan"})
                other.setValue(key, 1);
            other.setValue("Port", 7);
            other.setValue("Scaner", 8);
        }
    }

    QString ConfigDir() const { return home_.filePath(".config"); }
    QString OwnFile() const { return ConfigDir() + "/Velmarco/VM-742.conf"; }
    // The maker-wide file of this user, then the system-wide station and
    // maker-wide files.
    QStringList Others() const
    {
        return {ConfigDir() + "/Velmarco.conf", home_.filePath("xdg/Velmarco/VM-742.conf"),
                home_.filePath("xdg/Velmarco.conf")};
    }

private:
    QTemporaryDir home_;
};

class TestStationConfig : public QObject {
    Q_OBJECT
private slots:
    // Before any store is opened: Qt finds the platform's paths once.
    void initTestCase() { platform_ = std::make_unique<PlatformStores>(); }

    void init()
    {
        // Empties the user store before each test and writes that to disk at once, so values
        // written by one test never reach the next.
        const auto own = ConfigStore::OpenDefault();
        own->clear();
        own->sync();
    }

    void onlyTheStationsOwnStoreCounts_data()
    {
        QTest::addColumn<bool>("openedByStation");
        QTest::newRow("opened by the station") << true;
        // As a test or another part of the program may hand it over.
        QTest::newRow("opened elsewhere with fallbacks") << false;
    }
    void onlyTheStationsOwnStoreCounts()
    {
        QFETCH(bool, openedByStation);
        // The false row opens the same file with a plain QSettings, whose fallbacks to the
        // maker-wide and system-wide files are on by default; both rows must still read only the
        // defaults.
        const auto settings = openedByStation ? ConfigStore::OpenDefault()
                                              : std::make_unique<QSettings>("Velmarco", "VM-742");
        // Shows that the environment set in PlatformStores took effect: the store is the file
        // inside the temporary home.
        QCOMPARE(settings->fileName(), platform_->OwnFile());
        const ConfigStore store(*settings);
        const StationConfig config = store.Read(QDir(platform_->ConfigDir()));
        // Had any other file been read, Master and NoUser together would give workMode 1, Sql
        // would set sqlMode, and the ports would read 7 and 8.
        QCOMPARE(config.workMode, int(PasswordEditing));
        QCOMPARE(config.sqlMode, false);
        QCOMPARE(config.meterPort, QString("1"));
        QCOMPARE(config.scannerPort, QString("2"));
        QCOMPARE(config.scannerOn, false);
    }

    void deletingSqlLeavesProductionMode()
    {
        const auto settings = ConfigStore::OpenDefault();
        const ConfigStore store(*settings);
        // Presence decides, not the value: Sql holding 0 still sets sqlMode, and only removing the
        // key clears it.
        settings->setValue("Sql", 0);
        QCOMPARE(store.Read(QDir(platform_->ConfigDir())).sqlMode, true);
        settings->remove("Sql");
        QCOMPARE(store.Read(QDir(platform_->ConfigDir())).sqlMode, false);
    }

    void closeWritesOnlyTheOwnStore()
    {
        // Snapshot of every other file, taken before the write, for the byte-for-byte comparison
        // below.
        QList<QByteArray> before;
        for (const QString& path : platform_->Others())
            before.append(FileText(path));
        {
            const auto settings = ConfigStore::OpenDefault();
            ConfigStore(*settings).Write("COM3", "COM4", true);
        }
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(FileText(platform_->Others()[i]), before[i]);
        const QByteArray own = FileText(platform_->OwnFile());
        // COM3 is stored as 3, COM4 as 4, and the scanner flag as the integer 1.
        for (const char* line : {"Port=3", "Scaner=4", "Scan=1"})
            QVERIFY2(own.contains(line), own.constData());
    }

    void modes_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<int>("workMode");
        QTest::addColumn<bool>("sqlMode");
        // workMode follows key presence: no keys give 2, Master gives 3, NoUser gives 0 even with
        // an empty value, and both give 1. The marker file sets sqlMode and, alone or with Master,
        // gives workMode 3.
        QTest::newRow("nothing remembered") << QVariantMap{} << false << 2 << false;
        QTest::newRow("Master") << QVariantMap{{"Master", 1}} << false << 3 << false;
        QTest::newRow("NoUser") << QVariantMap{{"NoUser", ""}} << false << 0 << false;
        QTest::newRow("Master and NoUser") << QVariantMap{{"Master", 1}, {"NoUser", 1}} << false << 1 << false;
        QTest::newRow("Sql holding 0") << QVariantMap{{"Sql", 0}} << false << 2 << true;
        QTest::newRow("marker file") << QVariantMap{} << true << 3 << true;
        QTest::newRow("NoUser and marker file") << QVariantMap{{"NoUser", 1}} << true << 1 << true;
        QTest::newRow("Master and marker file") << QVariantMap{{"Master", 1}} << true << 3 << true;
    }
    void modes()
    {
        QFETCH(QVariantMap, values);
        QFETCH(bool, marker);
        QFETCH(int, workMode);
        QFETCH(bool, sqlMode);
        Store store;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.settings.setValue(it.key(), it.value());
        if (marker)
            store.PlaceMarker();
        const StationConfig config = store.Read();
        QCOMPARE(config.workMode, workMode);
        QCOMPARE(config.sqlMode, sqlMode);
    }

    void rememberedValues_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("meterPort");
        QTest::addColumn<QString>("scannerPort");
        QTest::addColumn<bool>("scannerOn");
        QTest::newRow("defaults") << QVariantMap{} << "1" << "2" << false;
        // Integers come back as their text, and a Scan of true reads as on.
        QTest::newRow("numbers") << QVariantMap{{"Port", 3}, {"Scaner", 4}, {"Scan", true}} << "3" << "4" << true;
        QTest::newRow("names") << QVariantMap{{"Port", "ttyUSB0"}, {"Scaner", "ttyS1"}} << "ttyUSB0" << "ttyS1" << false;
        // Values of the wrong type count as absent.
        QTest::newRow("wrong types") << QVariantMap{{"Port", QStringList{"a", "b"}}, {"Scan", "maybe"}} << "1" << "2"
                                     << false;
        // An empty Port counts as absent, so the default 1 comes back.
        QTest::newRow("empty port") << QVariantMap{{"Port", ""}} << "1" << "2" << false;
        // "Scan" as older stations and this one write it, and as Qt's text.
        QTest::newRow("Scan 1") << QVariantMap{{"Scan", 1}} << "1" << "2" << true;
        QTest::newRow("Scan 0") << QVariantMap{{"Scan", 0}} << "1" << "2" << false;
        // Any non-zero integer counts as on, as 2 shows here.
        QTest::newRow("Scan any other integer") << QVariantMap{{"Scan", 2}} << "1" << "2" << true;
        QTest::newRow("Scan text true") << QVariantMap{{"Scan", "true"}} << "1" << "2" << true;
        QTest::newRow("Scan text false") << QVariantMap{{"Scan", "false"}} << "1" << "2" << false;
    }
    void rememberedValues()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, meterPort);
        QFETCH(QString, scannerPort);
        QFETCH(bool, scannerOn);
        Store store;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.settings.setValue(it.key(), it.value());
        const StationConfig config = store.Read();
        QCOMPARE(config.meterPort, meterPort);
        QCOMPARE(config.scannerPort, scannerPort);
        QCOMPARE(config.scannerOn, scannerOn);
    }

    void closeWritesPortsAndScanner_data()
    {
        QTest::addColumn<bool>("scannerOn");
        QTest::addColumn<QString>("stored");
        QTest::newRow("scanner on") << true << "1";
        QTest::newRow("scanner off") << false << "0";
    }
    void closeWritesPortsAndScanner()
    {
        QFETCH(bool, scannerOn);
        QFETCH(QString, stored);
        Store store;
        store.store.Write("COM3", "ttyUSB1", scannerOn);
        // A second QSettings on the same file shows what Write left there for another reader.
        QSettings reread(store.settings.fileName(), QSettings::IniFormat);
        // COMn is kept as its number, so older stations read the same store.
        QCOMPARE(reread.value("Port").toString(), QString("3"));
        QCOMPARE(reread.value("Scaner").toString(), QString("ttyUSB1"));
        // An integer: the registry keeps a Qt boolean as text, which an
        // older station fails to read as its integer and stops starting.
        QCOMPARE(reread.value("Scan").toString(), stored);
        const StationConfig config = store.Read();
        QCOMPARE(config.meterPort, QString("3"));
        QCOMPARE(config.scannerOn, scannerOn);
        // Write adds no Master key.
        QVERIFY(!reread.contains("Master"));
    }

    void closeSkipsEmptyPorts()
    {
        Store store;
        // An earlier Port of 5 must survive a Write with empty ports; Scaner is not created, while
        // Scan is still written as off.
        store.settings.setValue("Port", 5);
        store.store.Write("", "", false);
        QSettings reread(store.settings.fileName(), QSettings::IniFormat);
        QCOMPARE(reread.value("Port").toInt(), 5);
        QVERIFY(!reread.contains("Scaner"));
        QCOMPARE(reread.value("Scan").toBool(), false);
    }

private:
    // Made once in initTestCase and kept for the whole run, so the temporary home and the
    // variables pointing at it outlive every test.
    std::unique_ptr<PlatformStores> platform_;
};

// Registers the test under the name tst_station_config, without a QApplication.
VM742_APPLESS_TEST_MAIN(TestStationConfig)
#include "tst_station_config.moc"
