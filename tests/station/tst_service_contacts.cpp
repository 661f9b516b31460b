// The service desk's contacts file as a plant writes it, what the station
// refuses to take from it, and which folder's file it reads.

#include "support/test_registry.h"
#include "workstation/service_contacts.h"
#include "app/station_folders_fixture.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ServiceContacts)

namespace {

// A comment line and all four keys in lower case, each line ended by a line feed.
const QByteArray FullFile = "# Service desk\n"
                            "web=https://service.plant.example\n"
                            "email=service@plant.example\n"
                            "phone1=+7 (812) 555-01-01\n"
                            "phone2=+7 (812) 555-01-02\n";
// Fields in the order web, email, phone1, phone2, as the parse test compares them.
const ServiceContacts FullContacts{"https://service.plant.example", "service@plant.example", "+7 (812) 555-01-01",
                                   "+7 (812) 555-01-02"};

// A file of exactly the given size: the full file padded by a comment.
QByteArray FileOfSize(qint64 size)
{
    // Pads FullFile with a comment line, with no trailing newline, to the exact size: size must
    // exceed FullFile's length, and with size one above it only '#' is added.
    return FullFile + '#' + QByteArray(size - FullFile.size() - 1, 'x');
}

} // namespace

class TestServiceContacts : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ServiceContacts>("contacts");
        QTest::newRow("empty") << QByteArray() << ServiceContacts{};
        QTest::newRow("full") << FullFile << FullContacts;
        // The byte order mark and the carriage returns are stripped before keys are matched.
        QTest::newRow("Notepad: byte order mark, CR LF")
            << QByteArray("\xEF\xBB\xBFweb=a.example\r\nphone1=1\r\n") << ServiceContacts{"a.example", {}, "1", {}};
        QTest::newRow("partial") << QByteArray("phone2=02\n") << ServiceContacts{{}, {}, {}, "02"};
        QTest::newRow("keys in any case, blanks around")
            << QByteArray("  Web = a.example \n\tEMAIL=\tx@a.example\n")
            << ServiceContacts{"a.example", "x@a.example", {}, {}};
        QTest::newRow("'=' in the value") << QByteArray("web=https://a.example/?desk=1\n")
                                          << ServiceContacts{"https://a.example/?desk=1", {}, {}, {}};
        QTest::newRow("a key twice: the last")
            << QByteArray("phone1=1\nphone1=2\n") << ServiceContacts{{}, {}, "2", {}};
        // Of these lines only phone1=1 is taken: no '=', an empty key, no value, an unknown key, a
        // leading ';', binary bytes and a section header all give nothing.
        QTest::newRow("junk lines around a good one")
            << QByteArray("garbage\n=\nweb\nfax=3\n;email=x@a.example\n\x01\x02\xff\nphone1=1\n[General]\n")
            << ServiceContacts{{}, {}, "1", {}};
        // A control character spoils the whole value, which is dropped rather than trimmed.
        QTest::newRow("control character in a value") << QByteArray("phone1=1\x07\n") << ServiceContacts{};
        // "phone1=" is 7 bytes, so this line is exactly MaxLineLength long and is taken; the next
        // row's is one byte longer and gives nothing.
        QTest::newRow("line at the length limit")
            << "phone1=" + QByteArray(ServiceContactsFile::MaxLineLength - 7, '5')
            << ServiceContacts{{}, {}, QString(ServiceContactsFile::MaxLineLength - 7, u'5'), {}};
        QTest::newRow("line over the length limit")
            << "phone1=" + QByteArray(ServiceContactsFile::MaxLineLength - 6, '5') << ServiceContacts{};
        // The same text in UTF-8 and in Windows-1251 must decode to the same value.
        QTest::newRow("UTF-8") << QString("phone1=8 (812) 555-01-01 доб. 5").toUtf8()
                               << ServiceContacts{{}, {}, "8 (812) 555-01-01 доб. 5", {}};
        QTest::newRow("Windows-1251")
            << QByteArray(QStringEncoder("windows-1251")(QString("phone1=8 (812) 555-01-01 доб. 5")))
            << ServiceContacts{{}, {}, "8 (812) 555-01-01 доб. 5", {}};
    }
    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(ServiceContacts, contacts);
        const ServiceContacts parsed = ServiceContactsFile::Parse(text);
        QCOMPARE(parsed.web, contacts.web);
        QCOMPARE(parsed.email, contacts.email);
        QCOMPARE(parsed.phone1, contacts.phone1);
        QCOMPARE(parsed.phone2, contacts.phone2);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<ServiceContacts>("contacts");
        QTest::newRow("no file") << QByteArray() << false << ServiceContacts{};
        QTest::newRow("file") << FullFile << false << FullContacts;
        // A file of exactly MaxFileSize bytes is read; one byte more and nothing is taken from it.
        QTest::newRow("at the size limit") << FileOfSize(ServiceContactsFile::MaxFileSize) << false << FullContacts;
        QTest::newRow("over the size limit") << FileOfSize(ServiceContactsFile::MaxFileSize + 1) << false
                                             << ServiceContacts{};
        // A folder under the file's name yields empty contacts.
        QTest::newRow("a folder of that name") << QByteArray() << true << ServiceContacts{};
    }
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isFolder);
        QFETCH(ServiceContacts, contacts);
        QTemporaryDir dir;
        const QString path = dir.filePath(ServiceContactsFile::FileName);
        if (isFolder) {
            QVERIFY(QDir(dir.path()).mkdir(ServiceContactsFile::FileName));
        } else if (!text.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(text), text.size());
        }
        // Read is given the folder, not the path; the file name is ServiceContactsFile's own.
        QVERIFY(ServiceContactsFile::Read(QDir(dir.path())) == contacts);
    }

    // Each folder's file names its folder; "oversized" there is a file too
    // large to read.
    void find_data()
    {
        QTest::addColumn<QStringList>("filesIn");
        QTest::addColumn<QString>("readFrom");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("beside the program") << QStringList{"program"} << "program";
        QTest::newRow("in the configuration folder") << QStringList{"configuration"} << "configuration";
        QTest::newRow("both: the program's wins") << QStringList{"program", "configuration"} << "program";
        QTest::newRow("the program's, unreadable, still wins")
            << QStringList{"oversized program", "configuration"} << "";
        QTest::newRow("in the start folder: not looked at") << QStringList{"start"} << "";
        QTest::newRow("in the documentation folder: not looked at") << QStringList{"documentation"} << "";
    }
    void find()
    {
        QFETCH(QStringList, filesIn);
        QFETCH(QString, readFrom);
        StationFoldersFixture fixture;
        for (const QString& where : filesIn) {
            // The last word names the folder, as in "oversized program", and doubles as the phone1
            // value, so phone1 tells whose file was read.
            const QString folder = where.section(u' ', -1);
            QByteArray text = "phone1=" + folder.toUtf8() + '\n';
            if (where.startsWith(QLatin1String("oversized")))
                text += FileOfSize(ServiceContactsFile::MaxFileSize);
            fixture.Place(folder, ServiceContactsFile::FileName, text);
        }
        // An empty readFrom means no file was taken, including when the program's oversized file
        // hides the configuration one.
        QCOMPARE(ServiceContactsFile::Find(fixture.folders).phone1, readFrom);
    }
};

VM742_APPLESS_TEST_MAIN(TestServiceContacts)
#include "tst_service_contacts.moc"
