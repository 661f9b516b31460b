// Writing to the simulated meter through the window, as the operator does
// it: the tab "Установка" with "Записать", the tab "Параметры PLC" with its
// buttons, the result indicator, what the poll shows afterwards, the
// operation log on disk and on the tab "База данных", and the short report.

#include "session_fixture.h"

#include "support/test_registry.h"
#include "window/main/indicator_shape.h"
#include "opened_urls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Drives a SessionFixture, whose window talks to a simulated meter, the way an operator would: the
// test sets controls, triggers an action or presses a button, then waits with QTRY macros for the
// result indicator, the polled table ListMain and the route table to catch up. Afterwards it
// checks the simulated meter's own state, the messages the fake dialogs collected, and the lines
// of the operation log. The helpers read these results: the log entries of one meter number, the
// ticked list items and the value column of ListMain. Red is compared with ShownIndicator after a
// failed write, and Lime after a good one.
const QString Red = QColor(255, 0, 0).name();

// The entry texts of the log lines headed by `number`, in file order.
QStringList EntryTexts(const QStringList& lines, const QString& number)
{
    // Each line holds the meter number, a bracketed stamp and a space, then the entry: 104217[...]
    // Пароль=Пр1 gives Пароль=Пр1. The number goes into the pattern unescaped, so it must be plain
    // digits.
    const QRegularExpression entry(QStringLiteral("^%1\\[[^\\]]+\\] (.*)$").arg(number));
    QStringList texts;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = entry.match(line);
        // A line that does not match is kept with a marker rather than dropped. The result
        // therefore has one element per log line, and a line under another number fails the
        // comparison with the line shown.
        texts << (match.hasMatch() ? match.captured(1) : QStringLiteral("unexpected line: ") + line);
    }
    return texts;
}

QList<int> TickedItems(QListWidget* list)
{
    // Gives the indexes of the checked items in list order, so items 0 and 2 checked give {0, 2};
    // an empty list gives an empty result.
    QList<int> ticked;
    for (int item = 0; item < list->count(); ++item)
        if (list->item(item)->checkState() == Qt::Checked)
            ticked << item;
    return ticked;
}

void Tick(TFormMain& form, const char* box)
{
    Find<QCheckBox>(form, box)->setChecked(true);
}

QString MainValue(TFormMain& form, int row)
{
    // Column 1 of ListMain holds the polled value of each reading, and the rows are the
    // MeterReadings constants. The item is used without a check, so the table must already have
    // that row.
    return Find<QTableWidget>(form, "ListMain")->item(row, 1)->text();
}

} // namespace

class TestSettingsWriteSession : public QObject {
    Q_OBJECT

private slots:
    // Every box of GroupTask ticked, on a meter with an access password:
    // the meter takes every value, the poll shows them, the log keeps them.
    void writesEverySetting()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        // The meter gets an access password, so the write only goes through if LabeledPass2 holds
        // the same text.
        session.Meter().password = PasswordBytes(QStringLiteral("12ab"));
        session.ConnectAndPoll();

        TypeText(Find<QLineEdit>(form, "LabeledPass2"), QStringLiteral("12ab"));
        // All eight write boxes of the task group are ticked. tst_write_tabs checks that only
        // CheckTime is ticked at start.
        for (const char* box : {"CheckTime", "CheckShedule", "CheckIndi", "CheckIntegra", "CheckPassword", "CheckDDM",
                                "CheckResetTariff", "CheckResetRdh"})
            Tick(form, box);
        const QDate date(2024, 3, 5);
        Find<QDateEdit>(form, "DatePicker")->setDate(date);
        Find<QTimeEdit>(form, "TimePicker")->setTime(QTime(10, 20, 30));
        // The summer-time box; after the write, DstRow shows да and the time entry in the log ends
        // with its caption.
        Tick(form, "CheckBoxClock");
        Find<QSpinBox>(form, "SpinDay")->setValue(17);
        Find<QSpinBox>(form, "SpinHour")->setValue(5);
        Find<QSpinBox>(form, "SpinIntegra")->setValue(15);
        // LabeledPass1 holds the new password, which is written because CheckPassword is ticked.
        TypeText(Find<QLineEdit>(form, "LabeledPass1"), QStringLiteral("Пр1"));
        auto* indicator = Find<QListWidget>(form, "CheckSetIndi");
        // Items 0 and 2 are expected back as the ticked items of CheckListIndi, and their names
        // appear in the indicator log entry.
        indicator->item(0)->setCheckState(Qt::Checked);
        indicator->item(2)->setCheckState(Qt::Checked);
        Find<QSpinBox>(form, "SpinDDM")->setValue(4321);
        // Index 3 of the mode list has the item text "  3". The log entry carries that text with
        // both leading spaces, while DdmModeRow shows 3.
        Find<QComboBox>(form, "ComboTarifDDM")->setCurrentIndex(3);
        Find<QTabWidget>(form, "PageControl1")->setCurrentWidget(Find<QWidget>(form, "TabSheet1"));
        // The Установка tab is made current only so that the screenshot shows it.
        SaveScreenshot(form, QStringLiteral("setting_tab"));

        // Starts the write of every ticked setting. The indicator turns Lime only once the write
        // has ended well.
        Find<QAction>(form, "ActionSetting")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(ShownIndicator(form), Lime, SessionTimeoutMs);
        // The meter state was reset: each row shows again as its read comes round.
        const QList<std::pair<int, QString>> shown{
            {MeterReadings::SettlementDayRow, "17"}, {MeterReadings::SettlementHourRow, "5"},
            {MeterReadings::IntegrationTimeRow, "15"}, {MeterReadings::DdmNumberRow, "4321"},
            {MeterReadings::DdmModeRow, "3"}, {MeterReadings::DstRow, "да"},
        };
        // Each value is waited for on its own, because the rows fill again one by one as the poll
        // reads them.
        for (const auto& [row, value] : shown)
            QTRY_COMPARE_WITH_TIMEOUT(MainValue(form, row), value, SessionTimeoutMs);
        // The clock row is checked only up to the date, in the current locale's short format,
        // because its time part keeps moving.
        QTRY_VERIFY_WITH_TIMEOUT(
            MainValue(form, MeterReadings::ClockRow).startsWith(QLocale().toString(date, QLocale::ShortFormat)),
            SessionTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(TickedItems(Find<QListWidget>(form, "CheckListIndi")), (QList<int>{0, 2}),
                                  SessionTimeoutMs);
        // CheckResetTariff left the simulated schedule empty, and the poll reads that checksum
        // back.
        QCOMPARE(session.Meter().schedule.Checksum(), EmptyScheduleChecksum);
        QTRY_COMPARE_WITH_TIMEOUT(MainValue(form, MeterReadings::ScheduleChecksumRow),
                                  QString::number(EmptyScheduleChecksum), SessionTimeoutMs);
        // CheckResetRdh cleared the first settlement reading.
        QCOMPARE(session.Meter().settlementReadings[0], 0.0);
        // The next login takes the new password.
        QCOMPARE(session.Meter().password, PasswordBytes(QStringLiteral("Пр1")));
        // After the password write, the window puts the new password into the access field. Its
        // tooltip then shows the six bytes sent, padded with zeros.
        auto* access = Find<QLineEdit>(form, "LabeledPass2");
        QCOMPARE(access->text(), QStringLiteral("Пр1"));
        QCOMPARE(access->toolTip(), QStringLiteral("CF F0 31 00 00 00 "));
        // A successful write shows no message box.
        QVERIFY(session.dialogs.messages.isEmpty());

        // EntryTexts gives one element per line, so seven texts also means the log has exactly
        // seven lines in all.
        const QStringList lines = session.LogLines();
        const QStringList texts = EntryTexts(lines, QStringLiteral("104217"));
        QCOMPARE(texts.size(), 7);
        // The time entry holds the moment written, which differs on every run, so only its start
        // and its summer-time ending are fixed.
        QVERIFY2(texts[0].startsWith(QStringLiteral("Время=")), qPrintable(texts[0]));
        QVERIFY2(texts[0].endsWith(QStringLiteral(" Автопереход на летнее время")), qPrintable(texts[0]));
        // The other entries follow in write order. The indicator entry lists the names of the
        // ticked items, each followed by a space.
        QCOMPARE(texts.mid(1), (QStringList{
            QStringLiteral("Пароль=Пр1"),
            QStringLiteral("Расчетный день=17 Расчетный час=5"),
            QStringLiteral("Режим индикации=Суммарное потребление Дата "),
            QStringLiteral("Время интегрирования детектора пиковой можщности=15"),
            QStringLiteral("ДДМ=4321 Режим тарификации=  3"),
            QStringLiteral("Сброс показаний на РЧД"),
        }));

        // The tab "База данных" shows the entries of the number asked for.
        auto* memo = Find<QTextEdit>(form, "MemoDb");
        // Nothing shows until a number is put into SpinFilter.
        QVERIFY(memo->toPlainText().isEmpty());
        Find<QSpinBox>(form, "SpinFilter")->setValue(104217);
        QStringList withoutNumbers;
        // The memo shows each line without its six-character number, which here is 104217.
        for (const QString& line : lines)
            withoutNumbers << line.mid(6);
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), withoutNumbers);
        // A number with no entries empties the memo again.
        Find<QSpinBox>(form, "SpinFilter")->setValue(104218);
        QVERIFY(memo->toPlainText().isEmpty());
    }

    // A wrong access password: the meter refuses the login, nothing is
    // written and nothing is logged.
    void wrongPasswordWritesNothing()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        session.Meter().password = PasswordBytes(QStringLiteral("123456"));
        session.ConnectAndPoll();

        // The typed access password differs from the meter's, so the login fails.
        TypeText(Find<QLineEdit>(form, "LabeledPass2"), QStringLiteral("654321"));
        // A setting is ticked and changed so that there would be something to write.
        Tick(form, "CheckShedule");
        Find<QSpinBox>(form, "SpinDay")->setValue(9);
        Find<QAction>(form, "ActionSetting")->trigger();

        // Red marks a failed write.
        QTRY_COMPARE_WITH_TIMEOUT(ShownIndicator(form), Red, SessionTimeoutMs);
        // Exactly one message is shown, and it points to the protocol tab.
        QCOMPARE(session.dialogs.messages,
                 QStringList{"Ошибка: Во время записи установок произошла ошибка. Описание смотрите на закладке "
                             "Протокол."});
        // The settlement day stays at the simulator's 1 rather than the typed 9.
        QCOMPARE(session.Meter().settlementDay, 1);
        // No log file is created at all, not even an empty one.
        QVERIFY(!QFile::exists(session.LogPath()));
    }

    // Where numbers are typed in, a meter without number gets the one typed,
    // with the power-line address derived from it; then the number is the
    // meter's own and can no longer be typed.
    void numbersAMeterWithoutNumber()
    {
        SessionFixture session;
        // Master=1 is written to the settings before the window is opened. With it, and a meter
        // that reports number 0, the number field and the + button are enabled, as checked below.
        session.settings.setValue("Master", 1);
        TFormMain& form = session.Window();
        // Set before connecting, so that the first poll already reads 0.
        session.Meter().number = 0;
        session.ConnectAndPoll();
        QTRY_COMPARE_WITH_TIMEOUT(MainValue(form, MeterReadings::NumberRow), QStringLiteral("0"), SessionTimeoutMs);
        auto* number = Find<QSpinBox>(form, "SpinEdit_Number");
        QVERIFY(number->isEnabled());
        QVERIFY(Find<QToolButton>(form, "BitBtn1")->isEnabled());

        // Only the number is to be written, so CheckTime, which starts ticked, is cleared.
        Find<QCheckBox>(form, "CheckTime")->setChecked(false);
        // Ctrl+A selects the spin box text, so the typed digits replace the 0 instead of being
        // added to it.
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        TypeText(number, QStringLiteral("123456"));
        Find<QAction>(form, "ActionSetting")->trigger();

        QTRY_COMPARE_WITH_TIMEOUT(ShownIndicator(form), Lime, SessionTimeoutMs);
        // For number 123456 the poll then shows group 34 and address 56 on the power-line fields.
        QTRY_COMPARE_WITH_TIMEOUT(MainValue(form, MeterReadings::NumberRow), QStringLiteral("123456"),
                                  SessionTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(Find<QLineEdit>(form, "EditGroup")->text(), QStringLiteral("34"), SessionTimeoutMs);
        QCOMPARE(Find<QLineEdit>(form, "EditAddress")->text(), QStringLiteral("56"));
        // Once the meter has a number, the field and + are disabled again.
        QVERIFY(!number->isEnabled());
        QVERIFY(!Find<QToolButton>(form, "BitBtn1")->isEnabled());
        // The entry is logged under number 0, the number the meter had when the write started.
        QCOMPARE(EntryTexts(session.LogLines(), QStringLiteral("0")).value(0), QStringLiteral("Номер=123456"));
    }

    // Each reset of the meter state offers "+" again until the next meter
    // tells its number, and on "Установка" puts the number field in focus.
    void resetOffersTheNumberAgain()
    {
        SessionFixture session;
        session.settings.setValue("Master", 1);
        TFormMain& form = session.Window();
        // Focus is checked at the end, and a widget only takes focus in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Tab 1 is made current before connecting; the focus move on reset is checked while this
        // tab is shown.
        Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
        session.ConnectAndPoll();
        auto* plus = Find<QToolButton>(form, "BitBtn1");
        auto* number = Find<QSpinBox>(form, "SpinEdit_Number");
        // A meter that reports its number leaves both controls disabled.
        QVERIFY(!plus->isEnabled());
        QVERIFY(!number->isEnabled());

        Find<QAction>(form, "ActionReset")->trigger();
        // Reset enables + at once, before any poll.
        QVERIFY(plus->isEnabled());
        // The next poll reads the meter's number and disables + again.
        QTRY_VERIFY_WITH_TIMEOUT(!plus->isEnabled(), SessionTimeoutMs);

        session.Meter().number = 0;
        // A meter that reports number 0 enables the number field on the next poll.
        QTRY_VERIFY_WITH_TIMEOUT(number->isEnabled(), SessionTimeoutMs);
        // Focus is put elsewhere first, so the check after the reset shows that the reset moved
        // it.
        Find<QSpinBox>(form, "SpinDay")->setFocus();
        Find<QAction>(form, "ActionReset")->trigger();
        QVERIFY(number->hasFocus());
    }

    // A type-341 meter has no ДДМ: its box is unticked and stays disabled,
    // also after the meter is gone.
    void meterWithoutDdm()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        // The meter is made type 341 before connecting, so the first poll already finds a meter
        // without DDM.
        session.Window().Channels().Simulator().Meter().MakeType341();
        auto* ddm = Find<QCheckBox>(form, "CheckDDM");
        // Ticked first, so the test shows that the poll unticks it.
        ddm->setChecked(true);
        session.ConnectAndPoll();

        QTRY_VERIFY_WITH_TIMEOUT(!ddm->isEnabled(), SessionTimeoutMs);
        QVERIFY(!ddm->isChecked());
        // The poll also clears the core's prepared value, not only the box.
        QVERIFY(!form.Core().inputs.settings.checkDdm);
        Find<QAction>(form, "ActionDisconnect")->trigger();
        QVERIFY(!ddm->isEnabled());
    }

    // The power-line tab writes the group and address, a route, and
    // deletes a route; each shows with the next poll and is logged.
    void writesPowerLineParameters()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        session.ConnectAndPoll();
        auto* routes = Find<QTableWidget>(form, "ListRoute");
        // Route 0 of the simulator holds repeater address 3 and number 200117, and the meter's
        // group and address are 1 and 17.
        QTRY_COMPARE_WITH_TIMEOUT(routes->item(0, 2)->text(), QStringLiteral("200117"), SessionTimeoutMs);
        QCOMPARE(routes->item(0, 1)->text(), QStringLiteral("3"));
        QCOMPARE(Find<QLineEdit>(form, "EditGroup")->text(), QStringLiteral("1"));
        QCOMPARE(Find<QLineEdit>(form, "EditAddress")->text(), QStringLiteral("17"));

        Find<QSpinBox>(form, "SpinGroup")->setValue(7);
        Find<QSpinBox>(form, "SpinAddress")->setValue(9);
        // Writes SpinGroup and SpinAddress. The read-only fields show the new values only after
        // the next poll.
        QTest::mouseClick(Find<QPushButton>(form, "BtnWriteAddress"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Find<QLineEdit>(form, "EditGroup")->text(), QStringLiteral("7"), SessionTimeoutMs);
        QCOMPARE(Find<QLineEdit>(form, "EditAddress")->text(), QStringLiteral("9"));

        Find<QSpinBox>(form, "SpinRoute")->setValue(2);
        Find<QSpinBox>(form, "SpinAddrRep")->setValue(5);
        TypeText(Find<QLineEdit>(form, "EditNumb"), QStringLiteral("70000"));
        // The route button is enabled only once a repeater number is in EditNumb. Waiting for it
        // keeps the click from landing on a disabled button.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>(form, "BtnWriteRoute")->isEnabled(), SessionTimeoutMs);
        QTest::mouseClick(Find<QPushButton>(form, "BtnWriteRoute"), Qt::LeftButton);
        // Row 2 of the table shows route 2.
        QTRY_COMPARE_WITH_TIMEOUT(routes->item(2, 2)->text(), QStringLiteral("70000"), SessionTimeoutMs);
        QCOMPARE(routes->item(2, 1)->text(), QStringLiteral("5"));

        Find<QSpinBox>(form, "SpinRoute")->setValue(0);
        // ButtonDelRoute deletes the route chosen in SpinRoute, here route 0.
        QTRY_VERIFY_WITH_TIMEOUT(Find<QPushButton>(form, "ButtonDelRoute")->isEnabled(), SessionTimeoutMs);
        QTest::mouseClick(Find<QPushButton>(form, "ButtonDelRoute"), Qt::LeftButton);
        // A deleted route shows as empty address and number cells.
        QTRY_COMPARE_WITH_TIMEOUT(routes->item(0, 1)->text(), QString(), SessionTimeoutMs);
        QCOMPARE(routes->item(0, 2)->text(), QString());

        // There is one entry per write, in the order the writes were made.
        QCOMPARE(EntryTexts(session.LogLines(), QStringLiteral("104217")), (QStringList{
            QStringLiteral("Plc-группа=7, Plc-адрес=9"),
            QStringLiteral("Plc-Маршрут=2, адрес=5, номер=70000"),
            QStringLiteral("Plc-Маршрут=0 удален"),
        }));
        Find<QTabWidget>(form, "PageControl1")->setCurrentWidget(Find<QWidget>(form, "TabPlc"));
        SaveScreenshot(form, QStringLiteral("plc_tab"));
    }

    // "Краткий отчет" saves what the window shows where the operator
    // chooses, and opens it.
    void shortReportOfTheShownMeter()
    {
        SessionFixture session;
        TFormMain& form = session.Window();
        session.ConnectAndPoll();
        auto* routes = Find<QTableWidget>(form, "ListRoute");
        // Waiting for the route table makes sure that the report has a polled meter to show.
        QTRY_COMPARE_WITH_TIMEOUT(routes->item(0, 2)->text(), QStringLiteral("200117"), SessionTimeoutMs);
        // Collects the file URLs the window asks to open, so the test can check what was opened.
        OpenedUrls opened({QStringLiteral("file")});
        // The fake save dialog answers with this path.
        session.dialogs.saveFile = session.startDir.filePath(QStringLiteral("report.txt"));

        Find<QAction>(form, "ActionTxt")->trigger();
        // Exactly one save question is asked, with the text filter and the suffix.
        QCOMPARE(session.dialogs.saveQuestions, QStringList{"Текстовые файлы (*.txt); txt"});
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(session.dialogs.saveFile)});
        // The report is read as Windows-1251 text.
        const QStringList lines = Windows1251Lines(session.dialogs.saveFile);
        QVERIFY2(lines.contains(QStringLiteral("Заводской номер\t104217")), qPrintable(lines.join('|')));
        QVERIFY(lines.contains(QStringLiteral("Группа : \t1")));
        // The report ends with route 0's repeater address and number, separated by a tab.
        QCOMPARE(lines.last(), QStringLiteral("3\t200117"));
    }
};

VM742_TEST_MAIN(TestSettingsWriteSession)
#include "tst_settings_write_session.moc"
