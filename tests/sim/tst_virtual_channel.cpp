// The in-process line: the ninth bit decides whether the meter hears a
// request, and answers arrive later, paced, from the event loop.

#include "protocol/frame.h"
#include "sim/virtual_channel.h"
#include "sim/wire_format.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

using namespace std::chrono;

// Built once and shared by every test; Send splits it so only its first byte carries the chosen
// parity.
const QByteArray VersionRequest = MakeFrame(ReadVersion);
// Length of the version reply in bytes, as the tests count it both in wire time and in the RxChar
// argument.
constexpr int VersionReplySize = 9;
// How long a spy listens before taking silence as no answer at all.
constexpr int NoAnswerWaitMs = 150;

// Time the given count of bytes takes on the line at the meter's baud rate, the floor every timing
// check compares against.
nanoseconds LineTime(qsizetype bytes)
{
    return WireTime(bytes, LineSettings::Meter().baudRate);
}

} // namespace

class VirtualChannelTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unmarkedRequestGetsNoAnswer();
    void writeLastsItsWireTime();
    void answerWaitsForItsWireTime_data();
    void answerWaitsForItsWireTime();
    void piecesArriveAsSeparateEvents();
    void nothingArrivesInsideWrite();
    void closeDropsPendingAnswer();
    void openFailsOnDemand();

private:
    // As the station sends: the first byte alone, then the rest in space.
    void Send(const QByteArray& request, Parity first);

    std::unique_ptr<VirtualChannel> channel_;
};

// A fresh channel per test, opened on COM3, so no fault or queued answer of one test reaches the
// next.
void VirtualChannelTest::init()
{
    channel_ = std::make_unique<VirtualChannel>();
    channel_->SetPortName(QStringLiteral("COM3"));
    channel_->Open();
}

void VirtualChannelTest::cleanup()
{
    channel_.reset();
}

void VirtualChannelTest::Send(const QByteArray& request, Parity first)
{
    channel_->SetParity(first);
    channel_->WriteText(request.left(1));
    // Parity goes back to Space before the rest, so a request sent with Mark carries it on its
    // first byte alone.
    channel_->SetParity(Parity::Space);
    channel_->WriteText(request.mid(1));
}

void VirtualChannelTest::unmarkedRequestGetsNoAnswer()
{
    QSignalSpy received(channel_.get(), &SerialChannel::RxChar);
    // Space on the first byte too leaves the whole request unmarked.
    Send(VersionRequest, Parity::Space);

    QVERIFY(!received.wait(NoAnswerWaitMs));
    QVERIFY(channel_->ReadText().isEmpty());
    // The assembler still counts the request, once, as unmarked.
    QCOMPARE(channel_->Assembler().Unmarked(), 1);
}

void VirtualChannelTest::writeLastsItsWireTime()
{
    QElapsedTimer writing;
    writing.start();
    channel_->WriteText(VersionRequest);
    // WriteText returns only after the request's full wire time has passed.
    QVERIFY(nanoseconds(writing.nsecsElapsed()) >= LineTime(VersionRequest.size()));
}

void VirtualChannelTest::answerWaitsForItsWireTime_data()
{
    QTest::addColumn<int>("delayMs");

    QTest::newRow("prompt") << 0;
    QTest::newRow("slow meter") << 120;
}

void VirtualChannelTest::answerWaitsForItsWireTime()
{
    QFETCH(int, delayMs);
    // With no turnaround added, the bound below is only the two wire times and the injected delay.
    channel_->SetTurnaroundMs(0);
    if (delayMs)
        channel_->Meter().InjectFault({FaultKind::Slow, delayMs});
    QSignalSpy received(channel_.get(), &SerialChannel::RxChar);

    QElapsedTimer sinceRequest;
    sinceRequest.start();
    Send(VersionRequest, Parity::Mark);
    QVERIFY(received.wait(1000));

    // Both ways across the line, and the delay on top.
    const nanoseconds least = LineTime(VersionRequest.size()) + LineTime(VersionReplySize) + milliseconds(delayMs);
    QVERIFY(nanoseconds(sinceRequest.nsecsElapsed()) >= least);
    // The signal's argument is the byte count of that arrival: the whole nine-byte reply at once,
    // as no Pieces fault is set.
    QCOMPARE(received.first().first().toInt(), VersionReplySize);
    const QByteArray reply = channel_->ReadText();
    QCOMPARE(reply, channel_->Meter().Respond(VersionRequest));
    // A second read is empty: the first took the whole reply.
    QVERIFY(channel_->ReadText().isEmpty());
}

void VirtualChannelTest::piecesArriveAsSeparateEvents()
{
    // Three pieces means three RxChar events, each read at once by the handler below.
    channel_->Meter().InjectFault({FaultKind::Pieces, 3});
    QByteArrayList pieces;
    connect(channel_.get(), &SerialChannel::RxChar, this, [this, &pieces] { pieces.append(channel_->ReadText()); });

    Send(VersionRequest, Parity::Mark);
    QTRY_COMPARE_WITH_TIMEOUT(pieces.size(), 3, 1000);

    QCOMPARE(pieces.join(), channel_->Meter().Respond(VersionRequest));
    for (const QByteArray& piece : pieces)
        QVERIFY(!piece.isEmpty());
}

void VirtualChannelTest::nothingArrivesInsideWrite()
{
    channel_->SetTurnaroundMs(0);
    // One piece per reply byte, so nine events must come, none of them while writing is still
    // true.
    channel_->Meter().InjectFault({FaultKind::Pieces, VersionReplySize});
    bool writing = false;
    int insideWrite = 0;
    int events = 0;
    connect(channel_.get(), &SerialChannel::RxChar, this, [&] {
        ++events;
        insideWrite += writing;
    });

    writing = true;
    Send(VersionRequest, Parity::Mark);
    channel_->WriteText(QByteArray(1, '\0')); // long enough for an answer to fall due
    writing = false;

    // QTRY spins the event loop, which is where the pieces are delivered.
    QTRY_COMPARE_WITH_TIMEOUT(events, VersionReplySize, 1000);
    QCOMPARE(insideWrite, 0);
}

void VirtualChannelTest::closeDropsPendingAnswer()
{
    QSignalSpy received(channel_.get(), &SerialChannel::RxChar);
    Send(VersionRequest, Parity::Mark);
    // Closed and reopened before the event loop runs, so the answer already due to the first
    // request must not appear on the reopened line.
    channel_->Close();
    channel_->Open();

    QVERIFY(!received.wait(NoAnswerWaitMs));
    QVERIFY(channel_->ReadText().isEmpty());
}

void VirtualChannelTest::openFailsOnDemand()
{
    channel_->Close();
    channel_->SetPortName(QStringLiteral("COM7"));
    // Open then throws SerialChannelError naming the port, and the channel stays inactive.
    channel_->SetOpenFails(true);
    try {
        channel_->Open();
        QFAIL("Open succeeded");
    } catch (const SerialChannelError& error) {
        QCOMPARE(error.Text(), QStringLiteral("Specified device not found (COM7)."));
    }
    QVERIFY(!channel_->Active());
}

VM742_GUILESS_TEST_MAIN(VirtualChannelTest)
#include "tst_virtual_channel.moc"
