// The scanner's controls on the connection panel driving the scanner's
// line, over the simulated scanner.

#include "support/test_registry.h"
#include "window/main/scanner_binding.h"
#include "meter/write_inputs.h"
#include "sim/simulated_scanner.h"
#include "station/scanner_input.h"
#include "window/main/connect_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QTest>
#include <memory>

namespace {

// Members are built in declaration order, so scanner is constructed from the channel and inputs
// above it. Members are destroyed in reverse, so scanner goes before both of them.
struct BindingFixture {
    SimulatedScanner channel;
    WriteInputs inputs;
    ScannerInput scanner{channel, inputs};
    ConnectPanel panel = ConnectPanel::Create();
    // Declared after panel so it is initialised from panel.PanelConnect. The frame is then deleted
    // together with the fixture.
    std::unique_ptr<QFrame> owner{panel.PanelConnect};
    // Every text the binding reports through its display callback.
    // openFailureShownOnlyForChosenPort expects exactly one entry here: the prefixed open error
    // for ttyS1.
    QStringList shown;

    BindingFixture()
    {
        panel.ComboScaner->addItems({QStringLiteral("ttyS0"), QStringLiteral("ttyS1"), QStringLiteral("ttyUSB0")});
        panel.ComboScaner->setCurrentIndex(0);
        // The line is started on the first item, ttyS0, before binding. ChooseNextPort then moves
        // to ttyS1 and the first click on the box opens ttyS0.
        scanner.StartUp(panel.ComboScaner->currentText(), true, false);
        // The callback captures this, so it appends to this fixture's shown. The fixture also owns
        // the panel whose signals call it.
        BindScanner(scanner, panel, [this](const QString& text) { shown << text; });
        owner->show();
    }

    // The operator steps to the next port with the keyboard.
    void ChooseNextPort() { QTest::keyClick(panel.ComboScaner, Qt::Key_Down); }
    void ClickCheckScaner()
    {
        // A real click at the centre of the box toggles it as the operator does.
        // tickingInCodeOpensNothing uses setChecked and expects no port to open.
        QTest::mouseClick(panel.CheckScaner, Qt::LeftButton, {}, panel.CheckScaner->rect().center());
    }
};

} // namespace

class TestScannerBinding : public QObject {
    Q_OBJECT
private slots:
    void choosingPortWhileUntickedOpensIt()
    {
        BindingFixture fixture;
        // Key and mouse events need the window exposed. tickingInCodeOpensNothing skips this wait
        // because it only calls setChecked.
        QVERIFY(QTest::qWaitForWindowExposed(fixture.owner.get()));
        fixture.ChooseNextPort();
        QVERIFY(fixture.channel.Active());
        QCOMPARE(fixture.channel.PortName(), QStringLiteral("ttyS1"));
        QVERIFY(!fixture.panel.CheckScaner->isChecked());

        // The scan has leading spaces and ends in a carriage return, yet it must become the number
        // 104217. QTRY_COMPARE waits because the value arrives through the event loop.
        fixture.channel.Scan("  104217\r");
        QTRY_COMPARE(fixture.inputs.settings.number, qint64(104217));
        QVERIFY(fixture.shown.isEmpty());
    }

    void clickingCheckScanerOpensAndCloses()
    {
        BindingFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(fixture.owner.get()));
        fixture.ClickCheckScaner();
        QVERIFY(fixture.panel.CheckScaner->isChecked());
        QVERIFY(fixture.channel.Active());
        QCOMPARE(fixture.channel.PortName(), QStringLiteral("ttyS0"));
        fixture.ClickCheckScaner();
        QVERIFY(!fixture.channel.Active());
    }

    // The remembered "Scan" ticks the box before the line has its port.
    void tickingInCodeOpensNothing()
    {
        BindingFixture fixture;
        fixture.panel.CheckScaner->setChecked(true);
        QVERIFY(!fixture.channel.Active());
    }

    void openFailureShownOnlyForChosenPort()
    {
        BindingFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(fixture.owner.get()));
        const QString text = QStringLiteral("Specified device not found (ttyS1).");
        fixture.channel.SetOpenError(text);
        // With the error set, ticking the box for ttyS0 reports nothing and still leaves it
        // ticked. Only choosing ttyS1 afterwards yields one message: the port name prefixed to the
        // error text. The line then stays closed.
        fixture.ClickCheckScaner();
        QVERIFY(fixture.shown.isEmpty());
        QVERIFY(fixture.panel.CheckScaner->isChecked());

        fixture.ChooseNextPort();
        QCOMPARE(fixture.shown, QStringList{"Ошибка открытия порта ttyS1: " + text});
        QVERIFY(fixture.panel.CheckScaner->isChecked());
        QVERIFY(!fixture.channel.Active());
    }
};

VM742_TEST_MAIN(TestScannerBinding)
#include "tst_scanner_binding.moc"
