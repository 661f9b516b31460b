// The operation log file: Windows-1251 lines ended by CR LF, appended
// without touching the earlier entries, headed by the shown number and the
// workstation's date and time; and the entries one meter's filter shows.

#include "support/test_registry.h"
#include "windows1251_reader.h"
#include "meter/operation_log.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encodes a string to Windows-1251 bytes, so the rows build their inputs and expectations in the
// same encoding the log file uses.
QByteArray Cp1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// A log in a temporary folder; the shown number is whatever the test sets.
struct LogFile {
    // Declared before log on purpose: members are built in declaration order, and log takes its
    // path from dir, so dir must already exist.
    QTemporaryDir dir;
    QString shownNumber = "000042";
    // The lambda reads shownNumber through this on every call, so a test can change the number
    // after construction (iconvReadsTheLog sets "0") and the next entry carries the new value.
    OperationLog log{dir.filePath(OperationLog::FileName), [this] { return shownNumber; }};

    bool Exists() const { return QFile::exists(log.Path()); }
    QByteArray Bytes() const
    {
        QFile file(log.Path());
        // A missing file reads as empty bytes instead of failing, so a test can read the log
        // before anything is written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void Write(const QByteArray& bytes) const
    {
        QFile file(log.Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// An entry as an earlier session left it: six-digit key, bracketed stamp, text. It has no line
// end, so each row decides whether to add CR LF.
const QByteArray EarlierEntry = Cp1251("000001[01.02.2024 9:00:00] Сброс показаний на РЧД");

} // namespace

class TestOperationLog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void appendAddsOneWindows1251Line_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("kept");

        QTest::newRow("no file yet") << QByteArray() << QByteArray();
        QTest::newRow("earlier entries") << EarlierEntry + "\r\n" << EarlierEntry + "\r\n";
        // The file ends in the middle of a line. Append must end that line before writing its own,
        // so the kept prefix gains "\r\n" that the file did not have before.
        QTest::newRow("last line left unfinished") << EarlierEntry << EarlierEntry + "\r\n";
    }
    void appendAddsOneWindows1251Line()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, kept);
        LogFile file;
        if (!before.isEmpty())
            file.Write(before);

        // Taken a second early because the stamp holds whole seconds. An append at 10:00:00.700 is
        // stamped 10:00:00, which is earlier than 10:00:00.700 but not earlier than 09:59:59.700.
        const QDateTime from = QDateTime::currentDateTime().addMSecs(-1000);
        file.log.Append("Пароль=ключ");
        const QDateTime to = QDateTime::currentDateTime();

        const QByteArray bytes = file.Bytes();
        QVERIFY(bytes.startsWith(kept));
        // The bytes after the kept prefix are exactly what Append wrote. Ending in CR LF with a
        // single '\n' means it wrote one whole line and did not break the text.
        const QByteArray added = bytes.mid(kept.size());
        QVERIFY(added.endsWith("\r\n"));
        QCOMPARE(added.count('\n'), 1);
        QStringDecoder decoder("windows-1251");
        const QRegularExpressionMatch entry
            = QRegularExpression(R"(^000042\[(\d\d\.\d\d\.\d{4} \d{1,2}:\d\d:\d\d)\] Пароль=ключ\r\n$)")
                  .match(decoder.decode(added));
        QVERIFY2(entry.hasMatch(), added.constData());
        // H accepts a one-digit hour, like the \d{1,2} in the pattern, so a stamp such as 9:00:00
        // parses.
        const QDateTime stamp = QDateTime::fromString(entry.captured(1), "dd.MM.yyyy H:mm:ss");
        QVERIFY(stamp >= from && stamp <= to);
    }

    // What another program reading the log sees.
    void iconvReadsTheLog()
    {
        LogFile file;
        file.shownNumber = "0";
        // The trailing space is part of the text, and the pattern checks that it survives in front
        // of CR LF.
        file.log.Append("Режим индикации=Дата ");
        // The bytes are decoded by Windows1251Text instead of by OperationLog, so the check covers
        // the file as it is on disk.
        const QString text = Windows1251Text(file.log.Path());
        QVERIFY2(QRegularExpression(R"(^0\[[^\]]+\] Режим индикации=Дата \r\n$)").match(text).hasMatch(),
            qPrintable(text));
    }

    void nothingIsWrittenInSqlMode()
    {
        LogFile file;
        // In SQL mode Append writes nothing. No file is created, and an existing file keeps its
        // exact bytes, including a last line with no line end.
        file.log.SetSqlMode(true);
        file.log.Append("Номер=1");
        QVERIFY(!file.Exists());
        file.Write(EarlierEntry);
        file.log.Append("Номер=1");
        QCOMPARE(file.Bytes(), EarlierEntry);
    }

    void filterShowsOneMetersEntries_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QStringList>("entries");

        QTest::newRow("a meter without number is not number 0") << qint64(0) << QStringList();
        QTest::newRow("six-digit key, in file order")
            << qint64(123) << QStringList{"[01.02.2024 9:01:00] Номер=123", "[01.02.2024 9:03:00] Пароль=2"};
        QTest::newRow("a seven-digit meter is not its first six digits")
            << qint64(123456) << QStringList{"[01.02.2024 9:05:00] Пароль=3"};
        QTest::newRow("a seven-digit meter is never matched") << qint64(1234567) << QStringList();
    }
    void filterShowsOneMetersEntries()
    {
        QFETCH(qint64, number);
        QFETCH(QStringList, entries);
        LogFile file;
        // Only keys written as exactly six digits match, and the returned entries drop the key and
        // keep file order. "0[" does not match meter 0, "1234567" matches neither 123456 nor
        // 1234567, and the line with no key matches no number.
        file.Write(Cp1251("0[01.02.2024 9:00:00] Номер=123\r\n"
                          "000123[01.02.2024 9:01:00] Номер=123\r\n"
                          "1234567[01.02.2024 9:02:00] Пароль=1\r\n"
                          "000123[01.02.2024 9:03:00] Пароль=2\r\n"
                          "[01.02.2024 9:04:00] Пароль=\r\n"
                          "123456[01.02.2024 9:05:00] Пароль=3\r\n"));
        QCOMPARE(file.log.Filter(number), entries);
    }

    void filterOfAMissingFileIsEmpty()
    {
        LogFile file;
        // Filter on a missing file returns nothing and does not create the file.
        QVERIFY(file.log.Filter(0).isEmpty());
        QVERIFY(!file.Exists());
    }
};

VM742_GUILESS_TEST_MAIN(TestOperationLog)
#include "tst_operation_log.moc"
