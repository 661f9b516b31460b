// The settings batch: which frames the operator's choices give, in which
// order and with which bytes; what is refused before anything is queued;
// the log entries of the acknowledged writes; the clock pickers.

#include "meter/access_password.h"
#include "meter/settings_log_entries.h"
#include "meter/settings_write.h"
#include "scripted_meter.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>
#include <ctime>

// Lets the data columns and QFETCH carry SettingsInputs as a QVariant, which addColumn needs for
// this type.
Q_DECLARE_METATYPE(SettingsInputs)

namespace {

// Nothing ticked, the clock of the data rows.
SettingsInputs Unticked()
{
    SettingsInputs inputs;
    // The date and time stay set even with checkTime off, so clockEntry builds its log text from
    // them and rows that tick the clock start from a known value.
    inputs.checkTime = false;
    inputs.date = QDate(2024, 3, 15);
    inputs.time = QTime(10, 20, 30);
    return inputs;
}

// Every data row starts from Unticked, so a row's lambda states only what it changes, and the
// expected frames are the login plus what that change adds.
SettingsInputs With(const std::function<void(SettingsInputs&)>& change)
{
    SettingsInputs inputs = Unticked();
    change(inputs);
    return inputs;
}

// Sets checkTime together with the values, because an unticked clock is neither checked nor
// written, as the second batch row shows.
void Clock(SettingsInputs& inputs, QDate date, QTime time)
{
    inputs.checkTime = true;
    inputs.date = date;
    inputs.time = time;
}

// Ticks every group the batch knows, with values at the top of their ranges: day 31, hour 23,
// integration 60 minutes and DDM number 16777215, which fills three bytes.
void TickEverything(SettingsInputs& inputs)
{
    Clock(inputs, QDate(2024, 3, 15), QTime(10, 20, 30));
    inputs.dst = true;
    inputs.checkPassword = true;
    inputs.number = 123456;
    inputs.checkSchedule = true;
    inputs.day = 31;
    inputs.hour = 23;
    inputs.checkIndi = true;
    inputs.indicator = {true, false, false, true, false};
    inputs.checkIntegra = true;
    inputs.integra = 60;
    inputs.checkDdm = true;
    inputs.ddmNumber = 16777215;
    inputs.checkResetTariff = true;
    inputs.checkResetRdh = true;
}

// Frames as hex without their CRC, which each one gets appended.
QList<QByteArray> Frames(const QStringList& hex)
{
    QList<QByteArray> frames;
    for (const QString& frame : hex) {
        // QByteArray::fromHex skips characters that are not hex digits, so the spaces that group a
        // frame's fields in the tables never reach the bytes.
        frames << QByteArray::fromHex(frame.toLatin1());
        // AppendCrc works on the element just added, so each expected frame is complete, in the
        // form BuildSettingsBatch returns it.
        AppendCrc(frames.last());
    }
    return frames;
}

// Three frames open every batch ahead of the ticked groups. In every frame of these tables the
// second byte is the frame's byte count before the CRC, for example 0x08 for the 2 + 6 bytes of
// the last one.
const QStringList LoginHex{"0102", "1102", "1408 000000000000"};
// The refusal shown for any clock outside what the meter's 32-bit count holds; its bounds are the
// values the last clock row of batch_data and the first two rows of refused_data sit on.
const QString ClockRefusal
    = "Дата и время для записи в счетчик должны быть в пределах от 01.01.2000 00:00:00 до 07.02.2136 06:28:12.";

// The log's entries without their "number[date time] " heads, which must
// carry `shownNumber`.
QStringList EntryTexts(const QString& path, const QString& shownNumber)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The log is in windows-1251 with CRLF line ends. Decoding with that codec and splitting on
    // CRLF with SkipEmptyParts gives the text back without the empty piece after the last line
    // end.
    QStringDecoder decoder("windows-1251");
    QStringList texts;
    // The number is escaped because it becomes part of a pattern. A head is that number, then a
    // bracketed stamp of any characters but the closing bracket, then one space.
    const QRegularExpression head("^" + QRegularExpression::escape(shownNumber) + R"(\[[^\]]+\] )");
    for (const QString& line : QString(decoder.decode(file.readAll())).split("\r\n", Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = head.match(line);
        // A line whose head is missing or carries another number is kept with a marker rather than
        // dropped, so the list comparison fails and shows that line.
        texts << (match.hasMatch() ? line.mid(match.capturedLength()) : "bad head: " + line);
    }
    return texts;
}

} // namespace

class TestSettingsWrite : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The expected log texts and dates are given as the Russian locale writes them, and it is
        // set as the default for every test in this class.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // A zone with daylight saving: the meter's count must not see it.
        qputenv("TZ", "Europe/Berlin");
        // tzset makes the C library reread TZ, so its time functions use the zone set just above.
        tzset();
    }

    void batch_data()
    {
        QTest::addColumn<SettingsInputs>("inputs");
        QTest::addColumn<QString>("shownNumber");
        QTest::addColumn<QStringList>("frames");

        // shownNumber is the number row as read from the meter; with 000042 the meter is numbered,
        // so only the login goes out.
        QTest::newRow("the login alone") << Unticked() << "000042" << LoginHex;
        QTest::newRow("an unticked clock is not checked")
            << With([](SettingsInputs& in) { in.date = QDate(1999, 1, 1); }) << "000042" << LoginHex;

        const auto number = [](qint64 value) { return With([value](SettingsInputs& in) { in.number = value; }); };
        // 123456 is 0x01E240, sent low byte first as 40 E2 01. In the next frame 0x22 and 0x38 are
        // 34 and 56, the number's third and fourth digits and its last two.
        QTest::newRow("a meter showing 0 gets the number and its group and address")
            << number(123456) << "0" << LoginHex + QStringList{"0205 40E201", "0B04 2238"};
        // 120000 is 0x01D4C0, sent as C0 D4 01, and both two-digit parts are 00, which go out as
        // 0x64, that is 100.
        QTest::newRow("group and address 0 are sent as 100")
            << number(120000) << "0" << LoginHex + QStringList{"0205 C0D401", "0B04 6464"};
        // A number is written only when the meter shows 0. A numbered meter, a row not yet read
        // (empty) and the value 0 itself all leave just the login.
        QTest::newRow("no number for a numbered meter") << number(123456) << "000042" << LoginHex;
        QTest::newRow("no number before the row is read") << number(123456) << "" << LoginHex;
        QTest::newRow("number 0 is not written") << number(0) << "0" << LoginHex;

        const auto clock = [](QDate date, QTime time, bool dst) {
            return With([=](SettingsInputs& in) {
                Clock(in, date, time);
                in.dst = dst;
            });
        };
        // The clock frame is a flag byte, then the count low byte first. At 2000-01-01 00:00:00
        // the count is already 3, and every clock row below keeps that offset of 3.
        QTest::newRow("clock at the meter's epoch")
            << clock(QDate(2000, 1, 1), QTime(0, 0), false) << "0" << LoginHex + QStringList{"0507 00 03000000"};
        // Automatic daylight saving sets only bit 7 of the flag byte (0x80); the count is
        // unchanged.
        QTest::newRow("clock with automatic daylight saving")
            << clock(QDate(2000, 1, 1), QTime(0, 0), true) << "0" << LoginHex + QStringList{"0507 80 03000000"};
        // 2024-07-01 is 8948 days after 2000-01-01, so 8948 × 86400 + 3 = 773107203 = 0x2E14AE03,
        // without the two-hour shift of Berlin summer time.
        QTest::newRow("clock in summer: calendar days, no zone")
            << clock(QDate(2024, 7, 1), QTime(0, 0), false) << "0" << LoginHex + QStringList{"0507 00 03AE142E"};
        // 0xFFFFFFFF minus the offset of 3 is 4294967292 seconds after 2000-01-01, which is
        // 2136-02-07 06:28:12; one second more is refused in refused_data.
        QTest::newRow("clock at the last second the meter can hold")
            << clock(QDate(2136, 2, 7), QTime(6, 28, 12), false) << "0" << LoginHex + QStringList{"0507 00 FFFFFFFF"};

        // newPassword is left empty in this row, and the password frame carries six bytes, all
        // zero here.
        QTest::newRow("new password")
            << With([](SettingsInputs& in) { in.checkPassword = true; }) << "0"
            << LoginHex + QStringList{"1508 000000000000"};
        // The frame holds hour then day, each in BCD: 23 becomes 0x23 and 31 becomes 0x31.
        QTest::newRow("settlement hour 23 day 31 in BCD") << With([](SettingsInputs& in) {
            in.checkSchedule = true;
            in.day = 31;
            in.hour = 23;
        }) << "0" << LoginHex + QStringList{"2304 2331"};
        // Each ticked item sets the bit of its index, so items 0 and 3 give 0x01 | 0x08 = 0x09.
        QTest::newRow("indicator items 0 and 3") << With([](SettingsInputs& in) {
            in.checkIndi = true;
            in.indicator = {true, false, false, true, false};
        }) << "0" << LoginHex + QStringList{"0E03 09"};

        const auto integra = [](int minutes) {
            return With([minutes](SettingsInputs& in) {
                in.checkIntegra = true;
                in.integra = minutes;
            });
        };
        // Minutes go out less one: 60 becomes 0x3B (59) and 1 becomes 0x00.
        QTest::newRow("integration 60 minutes") << integra(60) << "0" << LoginHex + QStringList{"1F03 3B"};
        QTest::newRow("integration 1 minute") << integra(1) << "0" << LoginHex + QStringList{"1F03 00"};

        const auto ddm = [](quint32 ddmNumber, int mode) {
            return With([=](SettingsInputs& in) {
                in.checkDdm = true;
                in.ddmNumber = ddmNumber;
                in.ddmMode = mode;
            });
        };
        // The frame holds three bytes of number, low byte first, then the mode byte; mode 0 is the
        // automatic mode the row names.
        QTest::newRow("ДДМ 16777215 авто") << ddm(16777215, 0) << "0" << LoginHex + QStringList{"2D06 FFFFFF00"};
        // 258 is 0x000102, sent as 02 01 00, followed by mode 8 as 0x08.
        QTest::newRow("ДДМ 258 tariff 8") << ddm(258, 8) << "0" << LoginHex + QStringList{"2D06 02010008"};

        // One tick gives three frames, in this order.
        QTest::newRow("tariff schedule reset: holidays, transfers, schedule")
            << With([](SettingsInputs& in) { in.checkResetTariff = true; }) << "0"
            << LoginHex + QStringList{"2702", "2902", "0902"};
        QTest::newRow("settlement readings reset")
            << With([](SettingsInputs& in) { in.checkResetRdh = true; }) << "0" << LoginHex + QStringList{"2402"};

        // The groups go out in a fixed order, with the clock first and the two resets last. Read
        // low byte first, 71DD862D is 763813233: the 763813230 seconds up to 2024-03-15 10:20:30
        // plus the offset of 3.
        QTest::newRow("everything, in the meter's order")
            << With(TickEverything) << "0"
            << LoginHex
                + QStringList{"0507 80 71DD862D", "1508 000000000000", "0205 40E201", "0B04 2238", "2304 2331",
                    "0E03 09", "1F03 3B", "2D06 FFFFFF00", "2702", "2902", "0902", "2402"};
    }
    void batch()
    {
        QFETCH(SettingsInputs, inputs);
        QFETCH(QString, shownNumber);
        QFETCH(QStringList, frames);
        // BuildSettingsBatch returns either the frames or a refusal text; every row here must give
        // frames, and the refusals are checked in refused.
        const auto batch = BuildSettingsBatch(inputs, shownNumber);
        QVERIFY(std::holds_alternative<QList<QByteArray>>(batch));
        QCOMPARE(std::get<QList<QByteArray>>(batch), Frames(frames));
    }

    void refused_data()
    {
        QTest::addColumn<SettingsInputs>("inputs");
        QTest::addColumn<QString>("reason");

        // Each row ticks the clock through Clock, since an unticked clock would pass, as
        // batch_data shows.
        QTest::newRow("clock before 2000")
            << With([](SettingsInputs& in) { Clock(in, QDate(1999, 12, 31), QTime(23, 59, 59)); }) << ClockRefusal;
        QTest::newRow("clock past the meter's 32 bits")
            << With([](SettingsInputs& in) { Clock(in, QDate(2136, 2, 7), QTime(6, 28, 13)); }) << ClockRefusal;
        // An invalid QDate is refused with the same message as a date out of range.
        QTest::newRow("no date") << With([](SettingsInputs& in) { Clock(in, QDate(), QTime(10, 0)); })
                                 << ClockRefusal;
        QTest::newRow("ДДМ mode typed, not chosen") << With([](SettingsInputs& in) {
            in.checkDdm = true;
            // A mode of -1 means nothing was chosen from the list, and it is refused even with
            // every other group unticked.
            in.ddmMode = -1;
        }) << "Режим тарификации ДДМ должен быть выбран из списка.";
    }
    void refused()
    {
        QFETCH(SettingsInputs, inputs);
        QFETCH(QString, reason);
        ScriptedMeter meter;
        SettingsWrite write(meter.link, meter.readings, meter.inputs, meter.log, meter.dialogs);
        QVERIFY(meter.Connect());
        meter.inputs.settings = inputs;
        // Marking both pickers as edited stops SettingsWrite from moving them to the current
        // clock, as pickersFollowTheClockUntilEdited shows, so the refused values stay in place.
        meter.inputs.settings.dateEdited = meter.inputs.settings.timeEdited = true;

        // The refusal comes before anything is queued: the action returns false, shows exactly one
        // message with the Ошибка prefix, and leaves no settings write pending.
        QVERIFY(!write.ActionSettingExecute());
        QCOMPARE(meter.dialogs.messages, QStringList{"Ошибка: " + reason});
        QVERIFY(!meter.link.SettingsWritePending());
        // The poll goes on behind the open message; no login went out, nor
        // waits to.
        QVERIFY(meter.Sent(EnterPassword).isEmpty());
        // Each queued request starts with its command byte, so no queued request may start with
        // the login command.
        for (const QByteArray& request : meter.link.CommandQueue())
            QVERIFY(quint8(request[0]) != EnterPassword);
    }

    void clockEntry_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("dst");
        QTest::addColumn<QString>("entry");

        // The date comes from Unticked (15.03.2024); only the time and the daylight-saving choice
        // vary between rows.
        QTest::newRow("automatic") << QTime(10, 20, 30) << true
                                   << "Время=15.03.2024 10:20:30 Автопереход на летнее время";
        QTest::newRow("none") << QTime(10, 20, 30) << false
                              << "Время=15.03.2024 10:20:30 Нет автоперехода на летнее время";
        // The clock written is named in full, midnight too.
        QTest::newRow("midnight") << QTime(0, 0) << false
                                  << "Время=15.03.2024 00:00:00 Нет автоперехода на летнее время";
    }
    void clockEntry()
    {
        QFETCH(QTime, time);
        QFETCH(bool, dst);
        QFETCH(QString, entry);
        SettingsInputs inputs = Unticked();
        inputs.time = time;
        inputs.dst = dst;
        // SettingsLogEntries maps a command to a function that builds its log text from the
        // inputs; here the text is built with checkTime off.
        QCOMPARE(SettingsLogEntries().value(WriteClock)(inputs), entry);
    }

    // The whole batch on a meter without number; the operator changes two
    // values after the batch was queued: the frames keep the values
    // queued, the entries show the new ones.
    void acknowledgedWritesAreLoggedAsTheyStandThen()
    {
        ScriptedMeter meter;
        AccessPassword password(meter.link, meter.readings, meter.inputs, meter.log);
        SettingsWrite write(meter.link, meter.readings, meter.inputs, meter.log, meter.dialogs);
        // BatchFinished's second argument is the outcome, checked once the batch has ended.
        QSignalSpy finished(&meter.link, &MeterLink::BatchFinished);
        QVERIFY(meter.Connect());
        // The meter shows number 0, so the batch includes the number frames.
        QCOMPARE(meter.readings.Main(MeterReadings::NumberRow), QString("0"));
        SettingsInputs& settings = meter.inputs.settings;
        TickEverything(settings);
        // Both pickers count as edited, so the clock written stays at 15.03.2024 10:20:30.
        settings.dateEdited = settings.timeEdited = true;
        settings.newPassword = "новый";

        QVERIFY(write.ActionSettingExecute());
        QVERIFY(meter.link.SettingsWritePending());
        // These values change after queuing but before the acknowledgements: the integration frame
        // still carries 60 (0x3B), while its log entry shows 30 and the DDM entry shows mode 3.
        settings.integra = 30;
        settings.ddmMode = 3;
        // Allows up to ten seconds for the scripted meter to answer every frame of the batch.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);

        QCOMPARE(finished[0][1].value<BatchOutcome>(), BatchOutcome::Completed);
        QCOMPARE(meter.Sent(WriteIntegrationTime), Frames({"1F03 3B"}));
        // There is one entry for each acknowledged group except the tariff schedule reset, whose
        // three frames have no entry in this list. Every head must carry 0, the number the meter
        // showed.
        QCOMPARE(EntryTexts(meter.log.Path(), "0"),
            QStringList({
                "Время=15.03.2024 10:20:30 Автопереход на летнее время",
                "Пароль=новый",
                "Номер=123456",
                "Расчетный день=31 Расчетный час=23",
                "Режим индикации=Суммарное потребление Мощность ",
                "Время интегрирования детектора пиковой можщности=30",
                "ДДМ=16777215 Режим тарификации=  3",
                "Сброс показаний на РЧД",
            }));
    }

    void pickersFollowTheClockUntilEdited()
    {
        ScriptedMeter meter;
        SettingsInputs& settings = meter.inputs.settings;
        SettingsWrite write(meter.link, meter.readings, meter.inputs, meter.log, meter.dialogs);
        // Right after construction the pickers stand at the workstation's current date, and the
        // time is within a second of the current time.
        QCOMPARE(settings.date, QDate::currentDate());
        QVERIFY(qAbs(settings.time.secsTo(QTime::currentTime())) <= 1);

        const QDate editedDate(2001, 2, 3);
        const QTime editedTime(4, 5, 6);
        // Only the date is marked as edited; the time is set but not marked, so the timer still
        // replaces it.
        settings.date = editedDate;
        settings.dateEdited = true;
        settings.time = editedTime;
        QSignalSpy changed(&meter.inputs, &WriteInputs::Changed);
        // Waits until the timer moves the time away from the value set, which also emits Changed,
        // while the edited date stays.
        QTRY_VERIFY(settings.time != editedTime);
        QVERIFY(changed.count() > 0);
        QCOMPARE(settings.date, editedDate);

        settings.time = editedTime;
        settings.timeEdited = true;
        // Waiting two timer periods gives the timer at least one chance to fire; with both pickers
        // marked as edited, nothing moves.
        QTest::qWait(2 * write.Timer3().interval());
        QCOMPARE(settings.date, editedDate);
        QCOMPARE(settings.time, editedTime);

        // After ResetMeterState the pickers follow the clock again, both date and time.
        meter.link.ResetMeterState();
        QTRY_COMPARE(settings.date, QDate::currentDate());
        QTRY_VERIFY(qAbs(settings.time.secsTo(QTime::currentTime())) <= 1);
    }
};

VM742_GUILESS_TEST_MAIN(TestSettingsWrite)
#include "tst_settings_write.moc"
