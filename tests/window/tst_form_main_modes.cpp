// The work mode decided at start-up from the remembered settings and the
// marker file, as the window shows it; what the first start finds and what
// closing the window remembers.

#include "form_fixture.h"
#include "support/test_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

bool TabVisible(TFormMain& form, const char* tab)
{
    // The page is found by name and its index is looked up in PageControl1; isTabVisible reports
    // whether its tab shows in the tab bar, not whether the page is the current one.
    auto* tabs = Find<QTabWidget>(form, "PageControl1");
    return tabs->isTabVisible(tabs->indexOf(Find<QWidget>(form, tab)));
}

} // namespace

class TestFormMainModes : public QObject {
    Q_OBJECT

private slots:
    void modes_data()
    {
        // values are keys stored with the value 0; markerFile places SettingSql.vlm; the last
        // three columns are the expected work mode, SQL mode and the terminal box's tick.
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("markerFile");
        QTest::addColumn<int>("workMode");
        QTest::addColumn<bool>("sqlMode");
        QTest::addColumn<bool>("terminalTicked");

        QTest::newRow("nothing remembered") << QStringList{} << false << 2 << false << true;
        QTest::newRow("Master") << QStringList{"Master"} << false << 3 << false << false;
        QTest::newRow("NoUser") << QStringList{"NoUser"} << false << 0 << false << true;
        QTest::newRow("Master and NoUser") << QStringList{"Master", "NoUser"} << false << 1 << false << false;
        // Master and NoUser change the mode even while holding 0, but Sql holding 0 leaves sqlMode
        // off; only the marker file turns it on.
        QTest::newRow("Sql holding 0") << QStringList{"Sql"} << false << 2 << true << true;
        QTest::newRow("marker file") << QStringList{} << true << 3 << true << false;
        QTest::newRow("NoUser and marker file") << QStringList{"NoUser"} << true << 1 << true << false;
    }

    void modes()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, markerFile);
        QFETCH(int, workMode);
        QFETCH(bool, sqlMode);
        QFETCH(bool, terminalTicked);

        FormFixture fixture;
        // Each listed key is written as 0 before the window opens, so start-up reads them from the
        // store.
        for (const QString& value : values)
            fixture.settings.setValue(value, 0);
        if (markerFile)
            fixture.CreateFile(QStringLiteral("SettingSql.vlm"));
        auto form = fixture.Open();
        form->show();
        // isVisible is false for every widget of a window not yet shown, so the window is shown
        // and waited on first.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->Config().workMode, workMode);
        QCOMPARE(form->Config().sqlMode, sqlMode);

        // In SQL mode the schedule, PLC and database tabs are hidden; the other four tabs show in
        // every mode.
        for (const char* tab : {"TabSched", "TabPlc", "TabDb"})
            QCOMPARE(TabVisible(*form, tab), !sqlMode);
        for (const char* tab : {"TabAbout", "TabSheet1", "TabJournal", "TabProtocol"})
            QVERIFY(TabVisible(*form, tab));
        for (const char* button : {"ToolButton12", "ToolButton14", "ToolButton15", "ToolButton18", "ToolButton19"})
            QCOMPARE(Find<QToolButton>(*form, button)->isVisible(), !sqlMode);
        QCOMPARE(Find<QMenu>(*form, "NSched")->menuAction()->isVisible(), !sqlMode);
        // The fix-in-database button and item, the scanner panel and the EditDelta field show only
        // in SQL mode, the opposite of the schedule commands.
        QCOMPARE(Find<QToolButton>(*form, "ToolButton2")->isVisible(), sqlMode);
        QCOMPARE(Find<QAction>(*form, "N10")->isVisible(), sqlMode);
        QCOMPARE(Find<QWidget>(*form, "PanelScaner")->isVisible(), sqlMode);
        // isVisibleTo measures against the window, so a field on a tab page that is not current
        // still counts as shown.
        QCOMPARE(Find<QLineEdit>(*form, "EditDelta")->isVisibleTo(form.get()), sqlMode);
        QCOMPARE(Find<QWidget>(*form, "EditDeltaLabel")->isVisibleTo(form.get()), sqlMode);
        QCOMPARE(Find<QCheckBox>(*form, "CheckBox_Terminal")->isChecked(), terminalTicked);
        // The protocol is enabled exactly when the terminal box is ticked.
        QCOMPARE(form->Link().Protocol().Enabled(), terminalTicked);

        // The number is typed and allocated only where numbers are given;
        // elsewhere it reads as part of its group.
        const bool numberEditing = workMode & NumberEditing;
        auto* number = Find<QSpinBox>(*form, "SpinEdit_Number");
        QCOMPARE(number->isReadOnly(), !numberEditing);
        // A read-only number takes its group's window colour as its base, while an editable one
        // must differ from it.
        const QColor groupColor = number->parentWidget()->palette().color(QPalette::Window);
        QCOMPARE(number->palette().color(QPalette::Base) == groupColor, !numberEditing);
        QCOMPARE(Find<QToolButton>(*form, "BitBtn1")->isHidden(), !numberEditing);
        // The password field is editable only when workMode has the PasswordEditing bit.
        QCOMPARE(Find<QLineEdit>(*form, "LabeledPass1")->isReadOnly(), !(workMode & PasswordEditing));

        // The production line writes one indicator mode into every meter.
        auto* indicator = Find<QListWidget>(*form, "CheckSetIndi");
        QCOMPARE(indicator->isEnabled(), !sqlMode);
        // In SQL mode entries 0 and 3 are ticked and the list is disabled; elsewhere none are
        // ticked; the same five values must reach Core().inputs.settings.indicator.
        const std::array<bool, 5> fixedMode{sqlMode, false, false, sqlMode, false};
        for (int item = 0; item < indicator->count(); ++item)
            QCOMPARE(indicator->item(item)->checkState() == Qt::Checked, fixedMode[item]);
        QCOMPARE(form->Core().inputs.settings.indicator, fixedMode);
    }

    // The remembered ports are chosen again; a port that is gone leaves its
    // list without a choice. Where ports are named ttyS0, ttyS1…, port 1 is
    // ttyS0.
    void rememberedPorts_data()
    {
        // ports are the offered ports; port and scaner are the remembered values, invalid when
        // nothing is stored; the last two columns are the expected choices.
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QVariant>("port");
        QTest::addColumn<QVariant>("scaner");
        QTest::addColumn<QString>("meterChoice");
        QTest::addColumn<QString>("scannerChoice");

        const QStringList com{"COM1", "COM2", "COM3"};
        const QStringList tty{"ttyS0", "ttyS1", "ttyUSB0"};
        // With nothing stored, the meter takes the first port and the scanner the second.
        QTest::newRow("first start") << com << QVariant() << QVariant() << "COM1" << "COM2";
        // Numbers count from 1: 3 picks COM3 and 1 picks COM1.
        QTest::newRow("numbers") << com << QVariant(3) << QVariant(1) << "COM3" << "COM1";
        // Names match regardless of case: "com2" picks COM2.
        QTest::newRow("names") << com << QVariant("com2") << QVariant("COM3") << "COM2" << "COM3";
        // Port 7 is past the list and ttyUSB0 is not offered, so both lists are left without a
        // choice.
        QTest::newRow("gone") << com << QVariant(7) << QVariant("ttyUSB0") << "" << "";
        QTest::newRow("first start on ttyS ports") << tty << QVariant() << QVariant() << "ttyS0" << "ttyS1";
        QTest::newRow("ttyS ports by name") << tty << QVariant("ttyUSB0") << QVariant("ttyS0") << "ttyUSB0"
                                            << "ttyS0";
    }

    void rememberedPorts()
    {
        QFETCH(QStringList, ports);
        QFETCH(QVariant, port);
        QFETCH(QVariant, scaner);
        QFETCH(QString, meterChoice);
        QFETCH(QString, scannerChoice);

        FormFixture fixture;
        fixture.ports = ports;
        if (port.isValid())
            fixture.settings.setValue("Port", port);
        if (scaner.isValid())
            fixture.settings.setValue("Scaner", scaner);
        auto form = fixture.Open();

        QCOMPARE(Find<QComboBox>(*form, "ComboPort")->currentText(), meterChoice);
        QCOMPARE(Find<QComboBox>(*form, "ComboScaner")->currentText(), scannerChoice);
        // With no choice, currentIndex is -1 and value() returns null, so the checked state counts
        // as false.
        QAction* checked = Find<QMenu>(*form, "NPort")->actions().value(
            Find<QComboBox>(*form, "ComboPort")->currentIndex());
        QCOMPARE(checked ? checked->isChecked() : false, !meterChoice.isEmpty());
    }

    void firstStartWritesTheStoreAtClose()
    {
        FormFixture fixture;
        auto form = fixture.Open();
        // Opening the window writes nothing, so the store stays empty until close.
        QCOMPARE(fixture.settings.allKeys(), QStringList{});
        QVERIFY(!Find<QCheckBox>(*form, "CheckScaner")->isChecked());

        form->close();
        // Close writes the first-start choices as numbers: COM1 as 1 and COM2 as 2, with scanning
        // off.
        QCOMPARE(fixture.settings.value("Port").toInt(), 1);
        QCOMPARE(fixture.settings.value("Scaner").toInt(), 2);
        QCOMPARE(fixture.settings.value("Scan").toBool(), false);
    }

    // What the operator chose last is what the next start finds; the
    // simulated meter is never remembered.
    void closeRemembersTheChoice_data()
    {
        // portEntry and scannerEntry are the list positions chosen; the last two columns are the
        // numbers the store must hold after close.
        QTest::addColumn<int>("portEntry");
        QTest::addColumn<int>("scannerEntry");
        QTest::addColumn<bool>("scannerOn");
        QTest::addColumn<int>("rememberedPort");
        QTest::addColumn<int>("rememberedScanner");

        // Entries: the simulated meter, then COM1, COM2, COM3.
        QTest::newRow("ports chosen") << 3 << 0 << true << 3 << 1;
        // The simulator is not stored, so Port keeps the 2 set before opening; scanner entry 2 is
        // COM3, stored as 3.
        QTest::newRow("simulated meter") << 0 << 2 << false << 2 << 3;
    }

    void closeRemembersTheChoice()
    {
        QFETCH(int, portEntry);
        QFETCH(int, scannerEntry);
        QFETCH(bool, scannerOn);
        QFETCH(int, rememberedPort);
        QFETCH(int, rememberedScanner);

        FormFixture fixture;
        fixture.offerSimulator = true;
        fixture.settings.setValue("Port", 2);
        auto form = fixture.Open();
        auto* combo = Find<QComboBox>(*form, "ComboPort");
        combo->setCurrentIndex(portEntry);
        // setCurrentIndex alone does not emit activated, so the operator's pick is emitted by hand
        // for the window to take it up.
        emit combo->activated(portEntry);
        Find<QComboBox>(*form, "ComboScaner")->setCurrentIndex(scannerEntry);
        Find<QCheckBox>(*form, "CheckScaner")->setChecked(scannerOn);

        form->close();
        QCOMPARE(fixture.settings.value("Port").toInt(), rememberedPort);
        QCOMPARE(fixture.settings.value("Scaner").toInt(), rememberedScanner);
        QCOMPARE(fixture.settings.value("Scan").toBool(), scannerOn);

        // Opening again with the same fixture reads back the store just written, and the scanner
        // box must come back as it was left.
        auto again = fixture.Open();
        QCOMPARE(Find<QCheckBox>(*again, "CheckScaner")->isChecked(), scannerOn);
    }
};

VM742_TEST_MAIN(TestFormMainModes)
#include "tst_form_main_modes.moc"
