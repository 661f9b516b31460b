// Misbehaviour injected into the simulated meter's answers.

#include "protocol/frame.h"
#include "sim/virtual_meter.h"
#include "support/test_registry.h"

#include <QTest>

// Registers FaultKind so it can serve as a QTest data column.
Q_DECLARE_METATYPE(FaultKind)

namespace {
// How the reply's first byte compares with the clean reply's; AnyCode skips the check.
enum CodeCheck { SameCode, OtherCode, AnyCode };
const QByteArray VersionFrame = MakeFrame(ReadVersion);
const QByteArray NumberRequest = MakeFrame(ReadNumber);
} // namespace

class MeterFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void spoilsReply_data();
    void spoilsReply();
    void countedFaultWearsOffOnlyOnItsCode();
    void permanentFaultLastsUntilCleared();
    void piecesCoverTheReply_data();
    void piecesCoverTheReply();
};

void MeterFaultsTest::spoilsReply_data()
{
    QTest::addColumn<FaultKind>("kind");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("extraBytes"); // against the clean reply; -1: nothing
    QTest::addColumn<bool>("frameValid"); // the first clean-size bytes
    QTest::addColumn<int>("code"); // CodeCheck
    QTest::addColumn<bool>("sameBytes");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("delayMs");

    // NoAnswer sends nothing. An extraBytes of -1 ends the check after pieces and delay, which
    // stay 1 and 0.
    QTest::newRow("no answer") << FaultKind::NoAnswer << 0 << -1 << false << int(AnyCode) << false << 1 << 0;
    QTest::newRow("wrong code") << FaultKind::WrongCode << 0 << 0 << true << int(OtherCode) << false << 1 << 0;
    QTest::newRow("surplus byte") << FaultKind::SurplusByte << 0 << 1 << true << int(SameCode) << false << 1 << 0;
    QTest::newRow("bad crc") << FaultKind::BadCrc << 0 << 0 << false << int(SameCode) << false << 1 << 0;
    QTest::newRow("noise") << FaultKind::Noise << 0 << 0 << false << int(AnyCode) << false << 1 << 0;
    // Pieces and Slow alter only delivery: the bytes equal the clean reply, either split into 3
    // runs or held for 250 ms.
    QTest::newRow("pieces") << FaultKind::Pieces << 3 << 0 << true << int(SameCode) << true << 3 << 0;
    QTest::newRow("slow") << FaultKind::Slow << 250 << 0 << true << int(SameCode) << true << 1 << 250;
}

void MeterFaultsTest::spoilsReply()
{
    QFETCH(FaultKind, kind);
    QFETCH(int, amount);
    QFETCH(int, extraBytes);
    QFETCH(bool, frameValid);
    QFETCH(int, code);
    QFETCH(bool, sameBytes);
    QFETCH(int, pieces);
    QFETCH(int, delayMs);

    VirtualMeter meter;
    // Taken before the fault is injected, so Respond here gives the unspoilt reply to compare
    // against.
    const QByteArray clean = meter.Respond(VersionFrame);
    meter.InjectFault({kind, amount});
    const Reply reply = meter.Serve(VersionFrame);

    QCOMPARE(reply.pieces, pieces);
    QCOMPARE(reply.delayMs, delayMs);
    if (extraBytes < 0) {
        QVERIFY(reply.bytes.isEmpty());
        return;
    }
    QCOMPARE(reply.bytes.size(), clean.size() + extraBytes);
    // Only the first clean-size bytes are checked, so the surplus-byte row still holds a valid
    // frame in front of its extra byte.
    QCOMPARE(CrcValid(reply.bytes.left(clean.size())), frameValid);
    if (code != AnyCode)
        QCOMPARE(reply.bytes[0] == clean[0], code == SameCode);
    QCOMPARE(reply.bytes == clean, sameBytes);
}

void MeterFaultsTest::countedFaultWearsOffOnlyOnItsCode()
{
    VirtualMeter meter;
    const QByteArray cleanNumber = meter.Respond(NumberRequest);
    const QByteArray cleanVersion = meter.Respond(VersionFrame);
    // Two uses, spent only by ReadNumber. The interleaved version requests answer cleanly and
    // leave the count alone, and the third number request answers cleanly again.
    meter.InjectFault(Fault(FaultKind::NoAnswer).Times(2).OnlyFor(ReadNumber));

    QCOMPARE(meter.Respond(VersionFrame), cleanVersion);
    QVERIFY(meter.Respond(NumberRequest).isEmpty());
    QCOMPARE(meter.Respond(VersionFrame), cleanVersion);
    QVERIFY(meter.Respond(NumberRequest).isEmpty());
    QCOMPARE(meter.Respond(NumberRequest), cleanNumber);
}

void MeterFaultsTest::permanentFaultLastsUntilCleared()
{
    VirtualMeter meter;
    const QByteArray clean = meter.Respond(VersionFrame);
    meter.InjectFault(Fault(FaultKind::NoAnswer).Times(Fault::ForEver));

    for (int i = 0; i < 5; ++i)
        QVERIFY(meter.Respond(VersionFrame).isEmpty());
    // Clearing ends the ForEver fault, so the next reply equals the clean one.
    meter.ClearFaults();
    QCOMPARE(meter.Respond(VersionFrame), clean);
}

void MeterFaultsTest::piecesCoverTheReply_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<int>("expectedPieces");

    // 9 bytes in 4 pieces still gives 4 runs. 5 bytes asked for in 10 pieces gives 5 one-byte
    // runs, since no run may be empty. 0 pieces yields the whole reply as one run.
    QTest::newRow("even split") << 9 << 3 << 3;
    QTest::newRow("uneven split") << 9 << 4 << 4;
    QTest::newRow("more pieces than bytes") << 5 << 10 << 5;
    QTest::newRow("zero pieces means whole") << 5 << 0 << 1;
}

void MeterFaultsTest::piecesCoverTheReply()
{
    QFETCH(int, size);
    QFETCH(int, pieces);
    QFETCH(int, expectedPieces);

    Reply reply{QByteArray("ABCDEFGHIJ").left(size), pieces};
    const QList<QByteArray> runs = reply.Pieces();

    QCOMPARE(runs.size(), expectedPieces);
    // Joined with no separator, the runs must rebuild the reply, so they cover it in order without
    // gap or overlap.
    QCOMPARE(runs.join(), reply.bytes);
    for (const QByteArray& run : runs)
        QVERIFY(!run.isEmpty());
}

VM742_GUILESS_TEST_MAIN(MeterFaultsTest)
#include "tst_meter_faults.moc"
