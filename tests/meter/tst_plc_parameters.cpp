// The power-line parameters: what the poll's answers to requests 10 and 32
// show, the frames of the three write batches, and the operation log
// entries of their acknowledgements.

#include "meter/plc_parameters.h"
#include "scripted_meter.h"
#include "support/test_bytes.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// BtnWriteAddressClick, BtnWriteRouteClick or ButtonDelRouteClick.
using Button = void (PlcParameters::*)();

} // namespace

// Registers the member-pointer type and PlcInputs so they can be columns of QTest data tables.
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(PlcInputs)

namespace {

// Group, address, then "address/number" of each route row.
QStringList Shown(const PlcParameters& plc)
{
    // Flattens what the panel shows into one list so a test compares every row at once. Each route
    // is "address/number", and an emptied route shows as "/".
    QStringList shown{plc.Group(), plc.Address()};
    for (int route = 0; route < PlcParameters::Routes; ++route)
        shown << plc.RouteAddress(route) + '/' + plc.RouteNumber(route);
    return shown;
}

PlcInputs AddressInputs(int group, int address)
{
    // Only the fields that the address batch uses are set; the others keep PlcInputs' defaults.
    // RouteInputs below does the same for the route fields.
    PlcInputs inputs;
    inputs.group = group;
    inputs.address = address;
    return inputs;
}

PlcInputs RouteInputs(int route, int repeaterAddress, const QString& repeaterNumber)
{
    PlcInputs inputs;
    inputs.route = route;
    inputs.repeaterAddress = repeaterAddress;
    inputs.repeaterNumber = repeaterNumber;
    return inputs;
}

// What the first poll shows with the answers scripted below: group 34 and address 56 from
// ReadPlcAddress's 0x22 0x38, and rows 0 to 3 from KeptRoute.
const QStringList ShownAtFirst{"34", "56", "10/1000", "11/1001", "12/1002", "13/1003"};

// A meter with group 34, address 56 and route r kept for repeater 10 + r,
// number 1000 + r; `answers` replaces its answer to a request.
struct PlcMeter : ScriptedMeter {
    // Built over the meter's own link, inputs and log, so the writes go through the scripted
    // channel and the acknowledgements land in log.
    PlcParameters plc{link, inputs, log};
    // Keyed by the whole request frame. An entry overrides the default answer only for that exact
    // request.
    QHash<QByteArray, QByteArray> answers;

    PlcMeter()
    {
        number = 104217;
        // Wraps the base script, captured as plain. Requests not handled here, and not overridden
        // in answers, still get ScriptedMeter's replies.
        channel.script = [this, plain = channel.script](const QByteArray& request) {
            if (answers.contains(request))
                return QList{answers[request]};
            const quint8 code = quint8(request[0]);
            if (code == ReadPlcAddress)
                return QList{MakeFrame(code, Hex("2238"))};
            if (code == ReadRoute)
                return QList{KeptRoute(quint8(request[2]))};
            return plain(request);
        };
    }

    // Replaces an answer from the next poll cycle on, so that no answer of
    // the old kind is on its way meanwhile.
    bool ReplaceAnswer(const QByteArray& request, const QByteArray& answer)
    {
        bool replaced = false;
        // At step 0, the start of a poll cycle, the answer is stored once. The replaced flag makes
        // later step-0 signals do nothing.
        const auto connection = QObject::connect(&link, &MeterLink::PollStepQueued, [&](int step) {
            if (step == 0 && !replaced) {
                answers[request] = answer;
                replaced = true;
            }
        });
        // Waits up to 10 s for the next cycle and returns false if none starts. The connection is
        // removed before returning because the lambda holds the local replaced by reference.
        const bool done = QTest::qWaitFor([&replaced] { return replaced; }, 10000);
        QObject::disconnect(connection);
        return done;
    }

    static QByteArray KeptRoute(quint8 route)
    {
        // Route 1 gives repeater 11 and number 1001 = 0x03E9, sent as E9 03 00. The third byte is
        // always zero because these numbers stay below 65536.
        const quint32 number = 1000 + route;
        QByteArray data(1, char(route));
        data += char(10 + route);
        data += char(number);
        data += char(number >> 8);
        data += '\0';
        return MakeFrame(ReadRoute, data);
    }

    // The codes of the three requests sent before `request`.
    QList<quint8> SentBefore(const QByteArray& request) const
    {
        // indexOf finds the first copy of the request. If the request was never sent, at is -1 and
        // the list is empty; near the start of the log, fewer than three codes come back.
        const qsizetype at = channel.requests.indexOf(request);
        QList<quint8> codes;
        for (qsizetype i = std::max<qsizetype>(at - 3, 0); i < at; ++i)
            codes << quint8(channel.requests[i][0]);
        return codes;
    }
};

// The three requests expected right before each write: read the number, read the counters, enter
// the password.
const QList<quint8> LoginCodes{ReadNumber, ReadCounters, EnterPassword};

} // namespace

class TestPlcParameters : public QObject {
    Q_OBJECT
private slots:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("shown");

        const QByteArray route1 = MakeFrame(ReadRoute, "\x01");
        const QByteArray groupRequest = MakeFrame(ReadPlcAddress);
        // Data 01 C8 70 11 81 means route 1, address 0xC8 = 200, and number 0x811170 = 8458608
        // from the bytes 70 11 81, low first.
        QTest::newRow("present route: address and 24-bit number, low byte first")
            << route1 << MakeFrame(ReadRoute, Hex("01C8701181"))
            << QStringList{"34", "56", "10/1000", "200/8458608", "12/1002", "13/1003"};
        // Only the route index comes back, with no address or number, so that route's row is
        // cleared to "/".
        QTest::newRow("absent route: length byte 3 empties its row")
            << route1 << MakeFrame(ReadRoute, "\x01")
            << QStringList{"34", "56", "10/1000", "/", "12/1002", "13/1003"};
        // Index 4 lies past rows 0 to 3, so the answer changes nothing and Changed is not emitted.
        QTest::newRow("route index 4 is no row of the list")
            << route1 << MakeFrame(ReadRoute, Hex("04C8701181")) << ShownAtFirst;
        QTest::newRow("route answer without data") << route1 << MakeFrame(ReadRoute) << ShownAtFirst;
        QTest::newRow("group and address 0") << groupRequest << MakeFrame(ReadPlcAddress, Hex("0000"))
                                            << QStringList{"0", "0", "10/1000", "11/1001", "12/1002", "13/1003"};
        // A single data byte carries the group but not the address. The whole answer is ignored,
        // so the group does not change either.
        QTest::newRow("group answer without the address")
            << groupRequest << MakeFrame(ReadPlcAddress, "\x07") << ShownAtFirst;
    }
    void decoding()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, shown);

        PlcMeter meter;
        QVERIFY(meter.Connect());
        // Waits until the first cycle has filled every row, so any later change comes from the
        // replaced answer alone.
        QTRY_COMPARE_WITH_TIMEOUT(Shown(meter.plc), ShownAtFirst, 10000);
        QVERIFY(meter.ReplaceAnswer(request, answer));
        // The spies start after the replacement, so they count only what the new answer does.
        QSignalSpy changed(&meter.plc, &PlcParameters::Changed);
        QSignalSpy decoded(&meter.link, &MeterLink::ResponseAccepted);
        // Waits until the link reports that it accepted an answer to this exact request.
        QTRY_VERIFY_WITH_TIMEOUT(decoded.contains(QVariantList{request}), 10000);

        QCOMPARE(Shown(meter.plc), shown);
        // Changed is emitted once when the display differs, and never for an answer that is equal
        // or ignored.
        QCOMPARE(changed.count(), shown == ShownAtFirst ? 0 : 1);
    }

    void writeBatch_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<PlcInputs>("inputs");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("entry");

        QTest::newRow("group and address")
            << &PlcParameters::BtnWriteAddressClick << AddressInputs(34, 56)
            << MakeFrame(WritePlcAddress, Hex("2238")) << "Plc-группа=34, Plc-адрес=56";
        QTest::newRow("group and address 0 are sent as 00")
            << &PlcParameters::BtnWriteAddressClick << AddressInputs(0, 0)
            << MakeFrame(WritePlcAddress, Hex("0000")) << "Plc-группа=0, Plc-адрес=0";
        // 70000 = 0x011170, sent low byte first as 70 11 01 after route 01 and address 0xC8 = 200.
        QTest::newRow("route: repeater number low byte first")
            << &PlcParameters::BtnWriteRouteClick << RouteInputs(1, 200, "70000")
            << MakeFrame(WriteRoute, Hex("01C8701101")) << "Plc-Маршрут=1, адрес=200, номер=70000";
        QTest::newRow("route: an empty number is 0")
            << &PlcParameters::BtnWriteRouteClick << RouteInputs(3, 7, "")
            << MakeFrame(WriteRoute, Hex("0307000000")) << "Plc-Маршрут=3, адрес=7, номер=";
        QTest::newRow("route: a text is 0 and logged as typed")
            << &PlcParameters::BtnWriteRouteClick << RouteInputs(0, 7, "abc")
            << MakeFrame(WriteRoute, Hex("0007000000")) << "Plc-Маршрут=0, адрес=7, номер=abc";
        QTest::newRow("route: a negative number is 0")
            << &PlcParameters::BtnWriteRouteClick << RouteInputs(0, 7, "-5")
            << MakeFrame(WriteRoute, Hex("0007000000")) << "Plc-Маршрут=0, адрес=7, номер=-5";
        // 16777217 = 0x01000001. Its low three bytes 01 00 00 are sent and the top byte is
        // dropped, while the entry keeps the number as typed.
        QTest::newRow("route: a number above 24 bits keeps its three low bytes")
            << &PlcParameters::BtnWriteRouteClick << RouteInputs(0, 7, "16777217")
            << MakeFrame(WriteRoute, Hex("0007010000")) << "Plc-Маршрут=0, адрес=7, номер=16777217";
        // Deleting sends only the route index. The entry names only the route, even though address
        // and number are filled in.
        QTest::newRow("route deleted")
            << &PlcParameters::ButtonDelRouteClick << RouteInputs(2, 7, "70000")
            << MakeFrame(WriteRoute, "\x02") << "Plc-Маршрут=2 удален";
    }
    void writeBatch()
    {
        QFETCH(Button, button);
        QFETCH(PlcInputs, inputs);
        QFETCH(QByteArray, request);
        QFETCH(QString, entry);

        PlcMeter meter;
        QVERIFY(meter.Connect());
        // The inputs are set before the press, and the button is called through the member pointer
        // taken from the row.
        meter.inputs.plc = inputs;
        (meter.plc.*button)();
        // The batch counts as done once its acknowledgement has logged one entry under this
        // meter's number.
        QTRY_COMPARE_WITH_TIMEOUT(meter.log.Filter(meter.number).size(), 1, 5000);

        QCOMPARE(meter.Sent(quint8(request[0])), QList{request});
        // The write goes after a fresh login, so the three requests just before it are the login
        // sequence.
        QCOMPARE(meter.SentBefore(request), LoginCodes);
        const QString logged = meter.log.Filter(meter.number)[0];
        QVERIFY2(logged.endsWith("] " + entry), qPrintable(logged));
        QCOMPARE(meter.link.Indicator(), ResultIndicator::Hidden);
    }

    // The entry shows the spin boxes as they are when the meter acknowledges.
    void anEntryTakesTheInputsAtTheAcknowledgement()
    {
        PlcMeter meter;
        QVERIFY(meter.Connect());
        meter.inputs.plc = AddressInputs(34, 56);
        // onRequest runs when the meter receives a request. Changing the group when the write
        // arrives leaves 34 (0x22) in the frame, but the entry written later shows 99.
        meter.onRequest = [&meter](quint8 code) {
            if (code == WritePlcAddress)
                meter.inputs.plc.group = 99;
        };
        meter.plc.BtnWriteAddressClick();
        QTRY_COMPARE_WITH_TIMEOUT(meter.log.Filter(meter.number).size(), 1, 5000);

        QCOMPARE(meter.Sent(WritePlcAddress), QList{MakeFrame(WritePlcAddress, Hex("2238"))});
        QVERIFY(meter.log.Filter(meter.number)[0].endsWith("] Plc-группа=99, Plc-адрес=56"));
    }

    // These batches have no message box and no indicator: the link drops
    // the rest and polls on.
    void aRefusedWriteIsDroppedQuietly()
    {
        PlcMeter meter;
        // Set before Connect so the refusal is in place from the first request. The reply carries
        // the error bit and the data byte 06.
        meter.answers[MakeFrame(WritePlcAddress, Hex("2238"))] = MakeFrame(WritePlcAddress | ErrorReplyBit, "\x06");
        QVERIFY(meter.Connect());
        meter.inputs.plc = AddressInputs(34, 56);
        QSignalSpy polled(&meter.link, &MeterLink::PollStepQueued);
        meter.plc.BtnWriteAddressClick();
        // Passes once the write has gone out exactly once and the link has queued a poll step,
        // meaning it has returned to polling.
        QTRY_VERIFY_WITH_TIMEOUT(meter.Sent(WritePlcAddress).size() == 1 && !polled.isEmpty(), 5000);

        QCOMPARE(meter.dialogs.messages, QStringList{});
        QCOMPARE(meter.link.Indicator(), ResultIndicator::Hidden);
        // A refusal writes no entry.
        QCOMPARE(meter.log.Filter(meter.number), QStringList{});
    }
};

VM742_GUILESS_TEST_MAIN(TestPlcParameters)
#include "tst_plc_parameters.moc"
