// The tabs "Установка", "Параметры PLC" and "База данных" as the operator
// finds them; what their controls write into the station's prepared values
// and show of them; the password edits; the pickers that follow the clock;
// the short report's save question; and whether every tab fits the window.

#include "form_fixture.h"
#include "opened_urls.h"

#include "support/test_registry.h"
#include "window/main/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>

namespace {

// What the operator reads as a control's name: a button's own text, or
// the label that names it.
QString CaptionOf(TFormMain& form, QWidget* control)
{
    // Opens a window with FormFixture, without a meter, and checks the write tabs control by
    // control. It covers captions and enclosing groups, spin box ranges, the start state, the way
    // the controls and the core's WriteInputs mirror each other, the date and time pickers, the
    // password edits, the short report's save path and whether the layout fits. CaptionOf and
    // GroupOf give what the operator reads as a control's name and group, and CrampedControls
    // lists controls laid out too small, outside their container or over one another. Each slot
    // opens its own form, so no state carries from one row to the next. A button is named by its
    // own text.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    // Otherwise the caption is the label whose buddy is the control; spin boxes and edits are
    // named this way. With no such label the caption is empty.
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy() == control)
            return label->text();
    return {};
}

QString GroupOf(QWidget* control)
{
    // Walks up the parents to the nearest group box, so a control inside a nested widget still
    // finds it; with none the group is empty.
    for (QWidget* parent = control->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(parent))
            return group->title();
    return {};
}

// The controls laid out side by side in a page or group: each one given
// the size it needs, inside its container, none over another.
QStringList CrampedControls(QWidget* container)
{
    QList<QWidget*> laidOut;
    // Only direct children are compared, because controls inside a nested group box lie in that
    // box's own coordinates. tabsFit calls this again for each group.
    for (QWidget* widget : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (widget->isVisibleTo(container))
            laidOut << widget;
    // Labels are reported by their text and other widgets by their object name.
    const auto name = [](QWidget* widget) {
        auto* label = qobject_cast<QLabel*>(widget);
        return label ? label->text() : widget->objectName();
    };
    QStringList cramped;
    for (QWidget* widget : laidOut) {
        const QSize needed = widget->minimumSizeHint();
        // A control counts as squeezed when it is smaller than its minimumSizeHint in either
        // direction, or when its geometry does not lie wholly inside the container's rect.
        if (widget->width() < needed.width() || widget->height() < needed.height()
            || !container->rect().contains(widget->geometry()))
            cramped << name(widget) + QStringLiteral(" squeezed");
    }
    // Each unordered pair is checked once: three controls give the pairs (0,1), (0,2) and (1,2).
    for (int a = 0; a < laidOut.size(); ++a)
        for (int b = a + 1; b < laidOut.size(); ++b)
            if (laidOut[a]->geometry().intersects(laidOut[b]->geometry()))
                cramped << name(laidOut[a]) + QStringLiteral(" over ") + name(laidOut[b]);
    return cramped;
}

} // namespace

class TestWriteTabs : public QObject {
    Q_OBJECT

private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("group");

        // Group titles are compared exactly, padding spaces included.
        const QString task = QStringLiteral(" Установки для записи ");
        QTest::newRow("CheckTime") << "CheckTime" << "Установить время" << task;
        QTest::newRow("CheckShedule") << "CheckShedule" << "Установить расч. день и час" << task;
        QTest::newRow("CheckIndi") << "CheckIndi" << "Установить индикацию" << task;
        QTest::newRow("CheckIntegra") << "CheckIntegra" << "Установить интегр. пик. мощности" << task;
        QTest::newRow("CheckPassword") << "CheckPassword" << "Записать новый пароль" << task;
        QTest::newRow("CheckDDM") << "CheckDDM" << "Записать № и режим ДДМ" << task;
        QTest::newRow("CheckResetTariff") << "CheckResetTariff" << "Сброс тарифного расписания" << task;
        QTest::newRow("CheckResetRdh") << "CheckResetRdh" << "Сброс показаний на РДЧ" << task;
        // The pickers, the indicator list and the route table have neither a buddy label nor their
        // own text, so their caption is empty.
        QTest::newRow("DatePicker") << "DatePicker" << "" << " Время  ";
        QTest::newRow("TimePicker") << "TimePicker" << "" << " Время  ";
        QTest::newRow("CheckBoxClock") << "CheckBoxClock" << "Автопереход на летнее время" << " Время  ";
        QTest::newRow("SpinEdit_Number") << "SpinEdit_Number" << "№ :" << " Номер ";
        QTest::newRow("BitBtn1") << "BitBtn1" << "+" << " Номер ";
        QTest::newRow("SpinDay") << "SpinDay" << "Расчетный день:" << " РДЧ ";
        QTest::newRow("SpinHour") << "SpinHour" << "Расчетный час:" << " РДЧ ";
        QTest::newRow("SpinIntegra") << "SpinIntegra" << "Время интегрирования (мин): " << " Пиковая мощность ";
        QTest::newRow("LabeledPass1") << "LabeledPass1" << "Пароль для доступа : " << " Новый пароль ";
        QTest::newRow("CheckSetIndi") << "CheckSetIndi" << "" << " Индикация ";
        QTest::newRow("SpinDDM") << "SpinDDM" << "№ :" << " ДДМ ";
        QTest::newRow("ComboTarifDDM") << "ComboTarifDDM" << "Режим тарификации:" << " ДДМ ";

        const QString address = QStringLiteral(" Группа и адрес ");
        const QString routes = QStringLiteral(" Маршруты ретрансляции ");
        QTest::newRow("EditGroup") << "EditGroup" << "Группа : " << address;
        QTest::newRow("EditAddress") << "EditAddress" << "Адрес : " << address;
        QTest::newRow("SpinGroup") << "SpinGroup" << "Группа:" << address;
        QTest::newRow("SpinAddress") << "SpinAddress" << "Адрес:" << address;
        QTest::newRow("BtnWriteAddress") << "BtnWriteAddress" << "Записать" << address;
        QTest::newRow("ListRoute") << "ListRoute" << "" << routes;
        QTest::newRow("SpinRoute") << "SpinRoute" << "Маршрут:" << routes;
        QTest::newRow("SpinAddrRep") << "SpinAddrRep" << "Адрес ретранслятора:" << routes;
        QTest::newRow("EditNumb") << "EditNumb" << "Номер для записи:" << routes;
        QTest::newRow("BtnWriteRoute") << "BtnWriteRoute" << "Записать" << routes;
        QTest::newRow("ButtonDelRoute") << "ButtonDelRoute" << "Удалить" << routes;

        // These two lie in no group box, so their group is empty.
        QTest::newRow("SpinFilter") << "SpinFilter" << "Номер:" << "";
        QTest::newRow("LabeledPass2") << "LabeledPass2" << "Пароль для доступа : " << "";
    }

    void captions()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QFETCH(QString, group);
        FormFixture fixture;
        auto form = fixture.Open();
        // The control is looked up by object name anywhere in the window.
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(CaptionOf(*form, widget), caption);
        QCOMPARE(GroupOf(widget), group);
    }

    void spinBoxes_data()
    {
        QTest::addColumn<QString>("spin");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("initial");

        QTest::newRow("SpinEdit_Number") << "SpinEdit_Number" << 0 << 16777215 << 0; // typing stops at six digits (below)
        QTest::newRow("SpinDay") << "SpinDay" << 1 << 31 << 1;
        QTest::newRow("SpinHour") << "SpinHour" << 0 << 23 << 0;
        QTest::newRow("SpinIntegra") << "SpinIntegra" << 1 << 60 << 1;
        QTest::newRow("SpinDDM") << "SpinDDM" << 0 << 16777215 << 0;
        QTest::newRow("SpinGroup") << "SpinGroup" << 0 << 255 << 0;
        QTest::newRow("SpinAddress") << "SpinAddress" << 0 << 255 << 0;
        QTest::newRow("SpinRoute") << "SpinRoute" << 0 << 3 << 0;
        QTest::newRow("SpinAddrRep") << "SpinAddrRep" << 0 << 255 << 0;
        QTest::newRow("SpinFilter") << "SpinFilter" << 0 << 99999999 << 0;
    }

    void spinBoxes()
    {
        QFETCH(QString, spin);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, initial);
        FormFixture fixture;
        auto form = fixture.Open();
        auto* box = form->findChild<QSpinBox*>(spin);
        QVERIFY(box);
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
        // The value as the window opens, before any meter is read.
        QCOMPARE(box->value(), initial);
    }

    void startState()
    {
        FormFixture fixture;
        // A log from an earlier run is written into the start directory before the window opens.
        QFile log(fixture.startDir.filePath(QStringLiteral("Setting_Vm_742.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        // Its only entry is under number 000000, which no test below asks for.
        log.write("000000[01.01.2024 10:00:00] an entry of an earlier run\r\n");
        log.close();
        auto form = fixture.Open();
        for (QCheckBox* box : Find<QGroupBox>(*form, "GroupTask")->findChildren<QCheckBox*>())
            QCOMPARE(box->isChecked(), box->objectName() == QStringLiteral("CheckTime"));
        QVERIFY(!Find<QCheckBox>(*form, "CheckBoxClock")->isChecked());

        auto* date = Find<QDateEdit>(*form, "DatePicker");
        QCOMPARE(date->displayFormat(), QStringLiteral("ddd d MMMM yyyy"));
        QCOMPARE(date->date(), QDate::currentDate());
        // The time picker starts at the workstation time, with two seconds of slack for the test's
        // own run.
        QVERIFY(qAbs(Find<QTimeEdit>(*form, "TimePicker")->time().secsTo(QTime::currentTime())) <= 2);

        auto* modes = Find<QComboBox>(*form, "ComboTarifDDM");
        QVERIFY(!modes->isEditable());
        QStringList items;
        for (int i = 0; i < modes->count(); ++i)
            items << modes->itemText(i);
        // The first item is the automatic mode; the others are 1 to 8, each padded with two
        // spaces.
        QCOMPARE(items, (QStringList{"авто", "  1", "  2", "  3", "  4", "  5", "  6", "  7", "  8"}));
        QCOMPARE(modes->currentIndex(), 0);

        auto* indicator = Find<QListWidget>(*form, "CheckSetIndi");
        QStringList indicatorItems;
        for (int i = 0; i < indicator->count(); ++i) {
            indicatorItems << indicator->item(i)->text();
            QCOMPARE(indicator->item(i)->checkState(), Qt::Unchecked);
        }
        QCOMPARE(indicatorItems, (QStringList{"Суммарное потребление", "Потребление на РДЧ", "Дата", "Мощность",
                                              "Автопереключение индикации"}));
        QVERIFY(indicator->isEnabled());

        auto* routes = Find<QTableWidget>(*form, "ListRoute");
        // There are four route rows, numbered 0 to 3 in column 0, with empty address cells until a
        // meter is read.
        QCOMPARE(routes->rowCount(), 4);
        QStringList headers;
        QList<int> widths;
        for (int c = 0; c < routes->columnCount(); ++c) {
            headers << routes->horizontalHeaderItem(c)->text();
            widths << routes->columnWidth(c);
        }
        QCOMPARE(headers, (QStringList{"№", "Адрес", "Номер"}));
        // Column widths are in pixels.
        QCOMPARE(widths, (QList<int>{25, 50, 100}));
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(routes->item(row, 0)->text(), QString::number(row));
            QCOMPARE(routes->item(row, 1)->text(), QString());
        }
        for (const char* shown : {"EditGroup", "EditAddress"})
            QVERIFY(Find<QLineEdit>(*form, shown)->isReadOnly());
        // The write buttons stay disabled while no meter is connected.
        for (const char* button : {"BtnWriteAddress", "BtnWriteRoute", "ButtonDelRoute"})
            QVERIFY(!Find<QPushButton>(*form, button)->isEnabled());

        // A log from earlier runs is not shown until a number is asked for.
        auto* memo = Find<QTextEdit>(*form, "MemoDb");
        QVERIFY(memo->isReadOnly());
        QVERIFY(memo->toPlainText().isEmpty());
    }

    // Every operator change reaches the prepared values at once, and what
    // the core puts there shows on the controls.
    void controlsAndInputsAgree()
    {
        FormFixture fixture;
        // Set before Open, the same as in the tests that type a number into SpinEdit_Number.
        fixture.settings.setValue("Master", 1);
        auto form = fixture.Open();
        // inputs holds the core's prepared values that a write sends. settings refers into it, so
        // the checks below see every later change.
        WriteInputs& inputs = form->Core().inputs;
        const SettingsInputs& settings = inputs.settings;

        Find<QCheckBox>(*form, "CheckTime")->setChecked(false);
        Find<QCheckBox>(*form, "CheckResetRdh")->setChecked(true);
        auto* number = Find<QSpinBox>(*form, "SpinEdit_Number");
        // Ctrl+A comes first, so that the typed digits replace the spin box's 0.
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        TypeText(number, QStringLiteral("12345678"));
        Find<QCheckBox>(*form, "CheckBoxClock")->setChecked(true);
        Find<QSpinBox>(*form, "SpinDay")->setValue(31);
        Find<QSpinBox>(*form, "SpinHour")->setValue(23);
        Find<QSpinBox>(*form, "SpinIntegra")->setValue(60);
        Find<QSpinBox>(*form, "SpinDDM")->setValue(16777215);
        Find<QComboBox>(*form, "ComboTarifDDM")->setCurrentIndex(8);
        Find<QListWidget>(*form, "CheckSetIndi")->item(4)->setCheckState(Qt::Checked);
        TypeText(Find<QLineEdit>(*form, "LabeledPass2"), QStringLiteral("ключ"));
        TypeText(Find<QLineEdit>(*form, "LabeledPass1"), QStringLiteral("new"));
        Find<QSpinBox>(*form, "SpinGroup")->setValue(255);
        Find<QSpinBox>(*form, "SpinAddress")->setValue(1);
        Find<QSpinBox>(*form, "SpinRoute")->setValue(3);
        Find<QSpinBox>(*form, "SpinAddrRep")->setValue(200);
        // EditNumb takes the text as typed, letters included, and the core keeps it as a string.
        TypeText(Find<QLineEdit>(*form, "EditNumb"), QStringLiteral("7x"));

        QVERIFY(!settings.checkTime);
        QVERIFY(settings.checkResetRdh);
        // At most six digits are typed into the number.
        QCOMPARE(settings.number, 123456);
        QVERIFY(settings.dst);
        QCOMPARE(settings.day, 31);
        QCOMPARE(settings.hour, 23);
        QCOMPARE(settings.integra, 60);
        QCOMPARE(settings.ddmNumber, 16777215u);
        QCOMPARE(settings.ddmMode, 8);
        // Only the fifth indicator item was ticked, so only index 4 is true.
        QCOMPARE(settings.indicator, (std::array<bool, 5>{false, false, false, false, true}));
        QCOMPARE(settings.accessPassword, QStringLiteral("ключ"));
        QCOMPARE(settings.newPassword, QStringLiteral("new"));
        const PlcInputs& plc = inputs.plc;
        QCOMPARE(plc.group, 255);
        QCOMPARE(plc.address, 1);
        QCOMPARE(plc.route, 3);
        QCOMPARE(plc.repeaterAddress, 200);
        QCOMPARE(plc.repeaterNumber, QStringLiteral("7x"));

        // Now the core's side: the values are changed directly, then NotifyChanged carries them to
        // the controls.
        inputs.settings.checkResetRdh = false;
        inputs.settings.day = 2;
        inputs.settings.number = 654321;
        inputs.settings.indicator = {true, false, false, true, false};
        inputs.settings.ddmMode = 0;
        inputs.settings.accessPassword = QStringLiteral("abc");
        inputs.plc.repeaterNumber = QStringLiteral("12");
        inputs.NotifyChanged();
        QVERIFY(!Find<QCheckBox>(*form, "CheckResetRdh")->isChecked());
        QCOMPARE(Find<QSpinBox>(*form, "SpinDay")->value(), 2);
        QCOMPARE(Find<QSpinBox>(*form, "SpinEdit_Number")->value(), 654321);
        auto* indicator = Find<QListWidget>(*form, "CheckSetIndi");
        QCOMPARE(indicator->item(0)->checkState(), Qt::Checked);
        QCOMPARE(indicator->item(3)->checkState(), Qt::Checked);
        QCOMPARE(indicator->item(4)->checkState(), Qt::Unchecked);
        // Mode 0 selects the first item, the automatic mode.
        QCOMPARE(Find<QComboBox>(*form, "ComboTarifDDM")->currentIndex(), 0);
        auto* access = Find<QLineEdit>(*form, "LabeledPass2");
        QCOMPARE(access->text(), QStringLiteral("abc"));
        // The access tooltip follows text set by the core just as it follows typed text.
        QCOMPARE(access->toolTip(), QStringLiteral("61 62 63 00 00 00 "));
        QCOMPARE(Find<QLineEdit>(*form, "EditNumb")->text(), QStringLiteral("12"));
        // Showing the core's values changed none of them.
        QCOMPARE(settings.day, 2);
        QCOMPARE(settings.number, 654321);
    }

    // The pickers follow the workstation clock until the operator changes
    // them, and again after the meter state is reset.
    void pickersFollowTheClockUntilEdited()
    {
        FormFixture fixture;
        auto form = fixture.Open();
        const SettingsInputs& settings = form->Core().inputs.settings;
        auto* time = Find<QTimeEdit>(*form, "TimePicker");
        // The picker's time at opening. While the picker follows the clock, this must change
        // within three seconds.
        const QTime started = time->time();
        QTRY_VERIFY_WITH_TIMEOUT(time->time() != started, 3000);
        // Following the clock does not count as an edit.
        QVERIFY(!settings.timeEdited);
        QVERIFY(!settings.dateEdited);
        // The core's time is kept in step with the picker.
        QCOMPARE(settings.time, time->time());

        // The hour does not wrap, so step it away from the end it is at:
        // an Up at 23 h would change nothing.
        time->setFocus();
        // Key presses act on the current section, so the hour section is chosen first.
        time->setCurrentSection(QDateTimeEdit::HourSection);
        QTest::keyClick(time, time->time().hour() < 12 ? Qt::Key_Up : Qt::Key_Down);
        // A single key press marks the time as edited.
        QVERIFY(settings.timeEdited);
        const QTime edited = time->time();
        QCOMPARE(settings.time, edited);
        // Waits 1.2 s, during which the picker must keep the edited time.
        QTest::qWait(1200);
        QCOMPARE(time->time(), edited);

        auto* date = Find<QDateEdit>(*form, "DatePicker");
        // Setting the date marks it as edited, even without a key press.
        date->setDate(QDate(2030, 6, 1));
        QVERIFY(settings.dateEdited);
        QCOMPARE(settings.date, QDate(2030, 6, 1));

        // Resetting the meter state drops both edits, and the pickers return to following the
        // clock.
        form->Link().ResetMeterState();
        QTRY_COMPARE(date->date(), QDate::currentDate());
        // Within one second of the clock once the picker follows it again.
        QTRY_VERIFY(qAbs(time->time().secsTo(QTime::currentTime())) <= 1);
    }

    // Each password edit holds at most six characters of the meter's code
    // page, and its hint shows the bytes sent.
    void passwordEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");

        // The same four rows run for both the access edit and the new-password edit.
        for (const char* edit : {"LabeledPass2", "LabeledPass1"}) {
            // In every row the hint lists six byte values, with zeros after the text.
            QTest::addRow("%s nothing", edit) << edit << "" << "" << "00 00 00 00 00 00";
            QTest::addRow("%s digits", edit) << edit << "12" << "12" << "31 32 00 00 00 00 ";
            // Seven characters are typed and the seventh is refused, so six bytes are sent.
            QTest::addRow("%s Cyrillic, cut at six", edit) << edit << "Пароль1" << "Пароль" << "CF E0 F0 EE EB FC ";
            // Characters that the code page cannot hold are dropped while typing and the others
            // are kept in order, so aä中b€ becomes ab€.
            QTest::addRow("%s outside the code page", edit) << edit << "aä中b€" << "ab€" << "61 62 88 00 00 00 ";
        }
    }

    void passwordEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        FormFixture fixture;
        auto form = fixture.Open();
        auto* line = form->findChild<QLineEdit*>(edit);
        TypeText(line, typed);
        QCOMPARE(line->text(), text);
        // The tooltip shows the bytes that would be sent for the edit's text.
        QCOMPARE(line->toolTip(), hint);
    }

    void passwordHintAfterErasing()
    {
        FormFixture fixture;
        auto form = fixture.Open();
        auto* line = Find<QLineEdit>(*form, "LabeledPass2");
        TypeText(line, QStringLiteral("1"));
        // Erasing the only character brings the hint back to six zero bytes.
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(line->toolTip(), QStringLiteral("00 00 00 00 00 00 "));
    }

    // A report that is not wanted or cannot be saved is not opened; the
    // failure is told with its reason.
    void shortReportNotSaved_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("cancelled") << true;
        QTest::newRow("folder missing") << false;
    }

    void shortReportNotSaved()
    {
        QFETCH(bool, cancelled);
        FormFixture fixture;
        // In the second row the report goes into a folder that does not exist, so the save fails.
        // The cancelled row gives the fake dialog no path.
        if (!cancelled)
            fixture.dialogs.saveFile = fixture.startDir.filePath(QStringLiteral("missing/report.txt"));
        auto form = fixture.Open();
        OpenedUrls opened({QStringLiteral("file")});
        // Meter commands are enabled by hand, because no meter is connected in this fixture.
        form->Link().EnableMeterCommands(true);

        Find<QAction>(*form, "ActionTxt")->trigger();
        QCOMPARE(fixture.dialogs.saveQuestions, QStringList{"Текстовые файлы (*.txt); txt"});
        // A report that was not saved, or failed to save, is never opened.
        QVERIFY(opened.urls.isEmpty());
        // Cancelling is silent, while a failed save gives one message.
        QCOMPARE(fixture.dialogs.messages.size(), cancelled ? 0 : 1);
        if (!cancelled)
            QVERIFY(fixture.dialogs.messages[0].startsWith(QStringLiteral("Ошибка: ")));
    }

    // The real save dialog: the report's filter and suffix, and an existing
    // file taken without a question.
    void saveDialogReplacesWithoutAsking()
    {
        FormFixture fixture;
        // An existing report.txt, so the dialog would ask about replacing it if it asked such
        // questions.
        fixture.CreateFile(QStringLiteral("report.txt"));
        const QString existing = fixture.startDir.filePath(QStringLiteral("report.txt"));
        QStringList filters;
        QString suffix;
        bool asksToReplace = true;
        // The dialog blocks in AskSaveFile. The zero-delay timer fires inside its loop and reads
        // the dialog's settings there.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // If there is no file dialog, the lambda leaves asksToReplace true and the check below
            // fails.
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            asksToReplace = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            // The name is given without a suffix; the default suffix txt turns it into the
            // existing report.txt.
            dialog->selectFile(fixture.startDir.filePath(QStringLiteral("report")));
            // A question would block here; answer it by cancelling instead.
            asksToReplace ? dialog->reject() : static_cast<QDialog*>(dialog)->accept();
        });
        QtDialogs dialogs;
        const QString chosen = dialogs.AskSaveFile(QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("txt"));
        QCOMPARE(filters, QStringList{"Текстовые файлы (*.txt)"});
        QCOMPARE(suffix, QStringLiteral("txt"));
        QVERIFY(!asksToReplace);
        // The chosen file is compared through QFileInfo rather than as raw path strings.
        QCOMPARE(QFileInfo(chosen), QFileInfo(existing));
    }

    void tabsFit_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("Установка") << "TabSheet1";
        QTest::newRow("Параметры PLC") << "TabPlc";
        QTest::newRow("База данных") << "TabDb";
    }

    void tabsFit()
    {
        QFETCH(QString, tab);
        FormFixture fixture;
        fixture.settings.setValue("Master", 1);
        auto form = fixture.Open();
        // Geometry is laid out only once the window is shown and exposed.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* page = form->findChild<QWidget*>(tab);
        // The page must be current to get its laid-out size.
        Find<QTabWidget>(*form, "PageControl1")->setCurrentWidget(page);
        QStringList cramped = CrampedControls(page);
        // Each group box is also checked against its own children, because CrampedControls looks
        // at direct children only.
        for (QGroupBox* group : page->findChildren<QGroupBox*>())
            cramped << CrampedControls(group);
        // The failure message lists every cramped control by name.
        QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QStringLiteral(", "))));
    }
};

VM742_TEST_MAIN(TestWriteTabs)
#include "tst_write_tabs.moc"
