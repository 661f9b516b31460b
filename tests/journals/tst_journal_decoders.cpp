// The journal records as the views show them: yearly records by month,
// version and length, consumption records by their fields, answers too short
// for what their length byte claims, and the status tooltip. The date and
// time of a peak follow the workstation's formats, the consumption stamp a
// fixed pattern whatever the locale.

#include "journals/journal_decoders.h"
#include "journals/journal_reads.h"
#include "protocol/frame.h"
#include "protocol/wire_values.h"
#include "sim/meter_real.h"
#include "support/meter_moments.h"
#include "support/test_registry.h"

#include <QLocale>
#include <QTest>

namespace {

// 2024-03-15 10:20:30, 2024-03-01 00:00:00 and one second before 2000.
constexpr qint32 March1 = 762566400;
// Stamps are signed, so a value below zero is decoded as a moment before 2000 rather than refused;
// the peak and diary rows below turn -1 into 31.12.1999 23:59:59.
constexpr qint32 LastSecondOf1999 = -1;
// 1d 01:01:01
constexpr quint32 Operating = 90061;

// Returns a new array holding value as AppendLittleEndian lays it out over `bytes` bytes, so the
// 3- and 4-byte wire fields can be joined with + in one expression.
QByteArray Le(quint32 value, int bytes)
{
    QByteArray out;
    AppendLittleEndian(out, value, bytes);
    return out;
}

// A reading as the four bytes EncodeMeterReal gives for it, which the decoders turn back into the
// text shown with three decimals.
QByteArray Real(double kWh)
{
    return Le(EncodeMeterReal(kWh), 4);
}

// A full yearly record: tariff t reads 1000.5 * t + 0.25 for the tariffs
// given, 0 for the others.
QByteArray YearFrame(int month, quint8 prefix = 0x24, qint32 peakStamp = March15, int tariffsUsed = 2)
{
    // The payload is month, prefix, eight 4-byte readings, a 4-byte stamp, 3-byte peak power and
    // 4-byte operating time: 2 + 32 + 4 + 3 + 4 = 45 bytes, so MakeFrame writes a length byte of
    // 47, the value the decoder requires.
    QByteArray data = Bytes({month, prefix});
    // With the default two tariffs, tariff 1 reads 1000.75 and tariff 2 reads 2001.25, shown as
    // "1000,750" and "2001,250" under the Russian locale.
    for (int tariff = 1; tariff <= 8; ++tariff)
        data += Real(tariff <= tariffsUsed ? 1000.5 * tariff + 0.25 : 0.0);
    // Operating is 90061 s = 86400 + 3600 + 60 + 1, shown as one day and 01:01:01.
    data += Le(quint32(peakStamp), 4) + Le(2350, 3) + Le(Operating, 4);
    return MakeFrame(ReadYearJournal, data);
}

// Cells in the order the row shows them: month caption, peak power, peak date, peak time, eight
// tariff readings and operating time, thirteen in all, matching YearFrame's defaults.
QStringList FullRow(const QString& caption, const QString& operating = "1д.01:01:01")
{
    return {caption, "2350", "15.03.2024", "10:20:30", "1000,750", "2001,250", "0,000", "0,000", "0,000", "0,000",
        "0,000", "0,000", operating};
}

// The defaults give the "ordinary" diary row; the other rows override single fields by designated
// initializers.
struct DiaryFields {
    quint8 number = 7;
    qint32 stamp = March15;
    quint8 tariff = 1;
    double reading = 12.5;
    quint8 status = 0;
};

// The payload is index, number, 4-byte stamp, tariff, 4-byte reading, status and 4-byte operating
// time, 16 bytes, so the length byte is 18; index is the slot asked for and never appears in the
// decoded row.
QByteArray DiaryFrame(const DiaryFields& f, int index = 3)
{
    const QByteArray data = Bytes({index, f.number}) + Le(quint32(f.stamp), 4) + char(f.tariff) + Real(f.reading)
        + char(f.status) + Le(Operating, 4);
    return MakeFrame(ReadConsumptionJournal, data);
}

// The frame cut after `size` bytes, its length byte still claiming it whole.
QByteArray Truncated(const QByteArray& frame, int size)
{
    // Keeps the head of a whole frame, e.g. 30 of YearFrame's 49 bytes, so what follows the length
    // byte is shorter than it claims.
    return frame.left(size);
}

} // namespace

class TestJournalDecoders : public QObject {
    Q_OBJECT
private slots:
    // Every expected string below is written for the Russian locale (comma decimals, Russian month
    // names); cleanup puts the C locale back so a test that sets another locale does not carry it
    // into the next one.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void yearRow_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<quint16>("version");
        QTest::addColumn<int>("row"); // 0: nothing shown
        QTest::addColumn<QStringList>("cells");

        // Month byte 0 fills row 1; the caption is the prefix byte in hex followed by the month's
        // short name.
        QTest::newRow("January") << YearFrame(0) << quint16(0x0205) << 1 << FullRow("24 янв.");
        QTest::newRow("December fills the last row") << YearFrame(11) << quint16(0x0205) << 12 << FullRow("24 дек.");
        // Prefix 0xAB appears as "AB", upper case, and month 4 lands on row 5.
        QTest::newRow("prefix in upper-case hex") << YearFrame(4, 0xAB) << quint16(0x0205) << 5 << FullRow("AB май");
        QTest::newRow("prefix below 0x10 keeps two digits")
            << YearFrame(1, 0x07) << quint16(0x0205) << 2 << FullRow("07 фев.");
        // Version words 0x0205 and 0x0103 show the operating time; 0x0102 and 0 keep its cell but
        // leave it empty, so the row still has thirteen cells.
        QTest::newRow("version 1.3 shows the operating time")
            << YearFrame(0) << quint16(0x0103) << 1 << FullRow("24 янв.");
        QTest::newRow("version 1.2 leaves it empty") << YearFrame(0) << quint16(0x0102) << 1 << FullRow("24 янв.", "");
        QTest::newRow("unknown version (0) leaves it empty")
            << YearFrame(0) << quint16(0) << 1 << FullRow("24 янв.", "");
        // Tariff t reads 1000.5 * t + 0.25, e.g. t = 8 gives 8004.25, so all eight cells differ
        // and a field read from the wrong offset would show.
        QTest::newRow("all eight tariffs")
            << YearFrame(5, 0x24, March15, 8) << quint16(0x0205) << 6
            << QStringList{"24 июнь", "2350", "15.03.2024", "10:20:30", "1000,750", "2001,250", "3001,750", "4002,250",
                   "5002,750", "6003,250", "7003,750", "8004,250", "1д.01:01:01"};

        // A month byte with no record still yields a row: the bare month name, with no prefix and
        // no further cells.
        QTest::newRow("no record: the caption alone")
            << MakeFrame(ReadYearJournal, Bytes({2})) << quint16(0x0205) << 3 << QStringList{"март"};
        // A payload of five bytes gives length byte 7, not 47: the prefix byte present is not used
        // and the caption is the bare month name.
        QTest::newRow("a length byte but 47: the caption alone")
            << MakeFrame(ReadYearJournal, Bytes({3, 0x24, 1, 2, 3})) << quint16(0x0205) << 4 << QStringList{"апр."};
        QTest::newRow("claims 47 but ends early: the caption alone")
            << Truncated(YearFrame(6), 30) << quint16(0x0205) << 7 << QStringList{"июль"};
        // One byte past the CRC: the length byte still says 47, but the answer is 50 bytes long
        // and the decoder wants the sizes to agree exactly.
        QTest::newRow("claims 47 and is longer: the caption alone")
            << YearFrame(6) + '\0' << quint16(0x0205) << 7 << QStringList{"июль"};

        // Month 12 and above give no row at all, with or without a record, since the grid has rows
        // for twelve months only.
        QTest::newRow("month 12, full") << YearFrame(12) << quint16(0x0205) << 0 << QStringList();
        QTest::newRow("month 12, no record") << MakeFrame(ReadYearJournal, Bytes({12})) << quint16(0x0205) << 0
                                            << QStringList();
        QTest::newRow("month 255, full") << YearFrame(255) << quint16(0x0205) << 0 << QStringList();
        QTest::newRow("no data at all") << MakeFrame(ReadYearJournal) << quint16(0x0205) << 0 << QStringList();
        // A code and a length byte only: too short to carry a month, so nothing is shown.
        QTest::newRow("two bytes") << QByteArray("\x12\x2f", 2) << quint16(0x0205) << 0 << QStringList();
        QTest::newRow("empty") << QByteArray() << quint16(0x0205) << 0 << QStringList();
    }
    void yearRow()
    {
        QFETCH(QByteArray, response);
        QFETCH(quint16, version);
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        const auto shown = YearJournalRowOf(response, version);
        // Row 0 in the data stands for an empty optional, so presence and the expected row are
        // checked together.
        QCOMPARE(shown.has_value(), row > 0);
        if (shown) {
            QCOMPARE(shown->row, row);
            QCOMPARE(shown->cells, cells);
        }
    }

    // HasInvalidMonth is true only for a month of 12 or more carried with a full record; a bare
    // month byte or a frame cut short with month 12 is not reported.
    void invalidMonth_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("month 11, full") << YearFrame(11) << false;
        QTest::newRow("month 12, full") << YearFrame(12) << true;
        QTest::newRow("month 200, full") << YearFrame(200) << true;
        QTest::newRow("month 12, no record") << MakeFrame(ReadYearJournal, Bytes({12})) << false;
        QTest::newRow("month 12, ends early") << Truncated(YearFrame(12), 20) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void invalidMonth()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, invalid);
        QCOMPARE(HasInvalidMonth(response), invalid);
    }

    // The peak's date and time in the workstation's formats: its short date
    // and its long time without a zone.
    void peakDateAndTime_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<qint32>("stamp");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // March15 plus six hours: 10:20:30 + 6:00:00 = 16:20:30.
        QTest::newRow("ru: afternoon") << "ru_RU" << March15 + 6 * 3600 << "15.03.2024" << "16:20:30";
        QTest::newRow("ru: midnight keeps its time") << "ru_RU" << March1 << "01.03.2024" << "00:00:00";
        QTest::newRow("ru: 0 is the epoch") << "ru_RU" << 0 << "01.01.2000" << "00:00:00";
        QTest::newRow("ru: negative, before 2000") << "ru_RU" << LastSecondOf1999 << "31.12.1999" << "23:59:59";
        // The largest signed stamp, 2147483647 s after the start of 2000, falls on 19.01.2068
        // 03:14:07.
        QTest::newRow("ru: largest stamp") << "ru_RU" << std::numeric_limits<qint32>::max() << "19.01.2068"
                                          << "03:14:07";
        // Under en_US the short date has a two-digit year and no leading zeros, and the long time
        // uses a 12-hour clock.
        QTest::newRow("en: afternoon") << "en_US" << March15 + 6 * 3600 << "3/15/24" << "4:20:30 PM";
    }
    void peakDateAndTime()
    {
        QFETCH(QString, locale);
        QFETCH(qint32, stamp);
        QFETCH(QString, date);
        QFETCH(QString, time);
        // Overrides the Russian locale init set; cleanup restores C afterwards.
        QLocale::setDefault(QLocale(locale));
        const auto shown = YearJournalRowOf(YearFrame(0, 0x24, stamp), 0x0205);
        QVERIFY(shown);
        // Cells 2 and 3 hold the peak's date and time.
        QCOMPARE(shown->cells.mid(2, 2), (QStringList{date, time}));
    }

    void diaryRow_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QStringList>("row"); // empty: no row

        // Row cells: record number, stamp as dd.MM.yy hh:mm:ss, status, tariff, reading with three
        // decimals, operating time.
        QTest::newRow("ordinary") << DiaryFrame({}) << QStringList{"7", "15.03.24 10:20:30", "0", "1", "12,500",
            "1д.01:01:01"};
        // Tariff 0 is shown as a word, any other tariff as its number.
        QTest::newRow("tariff 0 is single-tariff") << DiaryFrame({.tariff = 0})
                                                   << QStringList{"7", "15.03.24 10:20:30", "0", "однот.", "12,500",
                                                          "1д.01:01:01"};
        QTest::newRow("tariff 3 is its digit") << DiaryFrame({.tariff = 3})
                                               << QStringList{"7", "15.03.24 10:20:30", "0", "3", "12,500",
                                                      "1д.01:01:01"};
        QTest::newRow("stamp 0") << DiaryFrame({.stamp = 0})
                                 << QStringList{"7", "01.01.00 00:00:00", "0", "1", "12,500", "1д.01:01:01"};
        QTest::newRow("negative stamp") << DiaryFrame({.stamp = LastSecondOf1999})
                                        << QStringList{"7", "31.12.99 23:59:59", "0", "1", "12,500", "1д.01:01:01"};
        // Index 249 with number, status and reading at their extremes: 255 stays 255 and 0.0
        // becomes "0,000".
        QTest::newRow("status, number and reading at their limits")
            << DiaryFrame({.number = 255, .reading = 0.0, .status = 255}, 249)
            << QStringList{"255", "15.03.24 10:20:30", "255", "1", "0,000", "1д.01:01:01"};
        QTest::newRow("record number is not the index") << DiaryFrame({.number = 0}, 200)
                                                        << QStringList{"0", "15.03.24 10:20:30", "0", "1", "12,500",
                                                               "1д.01:01:01"};

        QTest::newRow("index alone: no record") << MakeFrame(ReadConsumptionJournal, Bytes({40})) << QStringList();
        // The sixteen payload bytes of a good record plus one more: length byte 19, one over a
        // record's 18, so no row.
        QTest::newRow("length byte 19") << MakeFrame(ReadConsumptionJournal, DiaryFrame({}).mid(2, 16) + '\0')
                                        << QStringList();
        // 12 of the frame's 20 bytes.
        QTest::newRow("claims 18 but ends early") << Truncated(DiaryFrame({}), 12) << QStringList();
        QTest::newRow("no data at all") << MakeFrame(ReadConsumptionJournal) << QStringList();
        QTest::newRow("empty") << QByteArray() << QStringList();
    }
    void diaryRow()
    {
        QFETCH(QByteArray, response);
        QFETCH(QStringList, row);
        const auto shown = DiaryRowOf(response);
        // An empty expected list stands for an empty optional.
        QCOMPARE(shown.has_value(), !row.isEmpty());
        if (shown)
            QCOMPARE(*shown, row);
    }

    // The stamp's pattern is fixed; only the reading follows the locale.
    void diaryRowUnderAnotherLocale()
    {
        // Only the number format follows the locale; the stamp's pattern stays fixed.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto shown = DiaryRowOf(DiaryFrame({}));
        QVERIFY(shown);
        QCOMPARE(shown->value(1), "15.03.24 10:20:30");
        // The decimal separator follows en_US.
        QCOMPARE(shown->value(4), "12.500");
    }

    // StatusOfCell reads a status back from a cell's text; an integer outside 0..255, or text that
    // is not an integer, gives no status.
    void statusOfCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        // -1: no status.
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("several bits") << "65" << 65;
        QTest::newRow("power off") << "255" << 255;
        QTest::newRow("beyond a byte") << "256" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("not a number") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("too large for an integer") << "99999999999" << -1;
    }
    void statusOfCell()
    {
        QFETCH(QString, text);
        QFETCH(int, status);
        // value_or(-1) folds the empty optional into the -1 the rows use for no status.
        QCOMPARE(StatusOfCell(text).value_or(-1), status);
    }
};

VM742_GUILESS_TEST_MAIN(TestJournalDecoders)
#include "tst_journal_decoders.moc"
