// The simulated meter's writes and the login that opens them: what each
// write leaves (as the meter's own reads show it), its acknowledgement, and
// the refusals.

#include "protocol/frame.h"
#include "sim/sim_login.h"
#include "sim/sim_requests.h"
#include "support/test_bytes.h"
#include "support/test_registry.h"

#include <QTest>

namespace {

// The meter number and operating-seconds counter that WritableMeter installs. Password frames in
// these tests are masked with both, so a login built with other values is refused.
constexpr quint32 Number = 0x123456;
constexpr quint32 Counter = 0xABCDEF;

// Friday 2024-05-17 14:30:05 on the workstation; the meter has a password,
// its clock reports "not set" and it switches to summer time by itself.
VirtualMeter WritableMeter(bool type341 = false)
{
    VirtualMeter meter;
    // MakeType341 switches the meter to the 341 type. There the ddm requests are answered as
    // unknown codes (error 1), even after a login.
    if (type341)
        meter.MakeType341();
    // A fixed workstation clock makes every clock answer the same from call to call.
    meter.SetWorkstationClock([] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5)); });
    MeterState& s = meter.State();
    s.number = Number;
    s.operatingSeconds = Counter;
    s.password = PasswordBytes("secret");
    s.automaticDst = true;
    // NotSet is raised here so the clock-write rows can show it cleared by a status byte of 00.
    s.clockFaults = ClockFault::NotSet;
    return meter;
}

// Everything the writes could change, as the poll reads it.
QByteArray Shown(VirtualMeter& meter)
{
    // Whole answers are joined, code, length byte and CRC included. A change to any field, even
    // one that only alters a length, therefore makes two snapshots differ. The first request,
    // ReadNumber, starts a new batch and so closes any login.
    QByteArray shown;
    for (const quint8 code : {ReadNumber, ReadClock, ReadSettlement, ReadSchedule, ReadIndicator,
             ReadIntegrationTime, ReadPlcAddress, ReadDdmNumber})
        shown += Ask(meter, code);
    // Route indexes 0 to 3 are every index a route write accepts. Reading indexes 0 to 15 cover
    // both sets of eight tariffs.
    for (char index = 0; index < 4; ++index)
        shown += Ask(meter, ReadRoute, QByteArray(1, index));
    for (char index = 0; index < 16; ++index)
        shown += Ask(meter, ReadReadings, QByteArray(1, index));
    return shown;
}

} // namespace

class MeterWritesTest : public QObject {
    Q_OBJECT
private slots:
    void writes_data();
    void writes();
    void refuses_data();
    void refuses();
    void loginUnmasksWithCounterLastReported();
    void loginLastsUntilNextBatch_data();
    void loginLastsUntilNextBatch();
    void newPasswordServesNextLogin();
};

void MeterWritesTest::writes_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("read"); // empty: nothing to read back
    QTest::addColumn<QByteArray>("shown"); // the data of the read's answer

    // 2024-05-17 12:00:00 is 769262400 seconds after 2000-01-01.
    QTest::newRow("number") << MakeFrame(WriteNumber, Hex("2a0000")) << MakeFrame(ReadNumber) << Hex("2a0000");
    // The seconds are sent least significant byte first: 40 03 da 2d is 0x2dda0340 = 769262400.
    // The status 00 drops both the summer-time flag and the NotSet fault that WritableMeter set.
    QTest::newRow("clock, summer time off, fault cleared")
        << MakeFrame(WriteClock, Hex("00" "4003da2d")) << MakeFrame(ReadClock) << Hex("00" "4003da2d");
    // 0x80 is the summer-time flag in the status byte. The seconds are the same as in the row
    // above.
    QTest::newRow("clock, summer time on")
        << MakeFrame(WriteClock, Hex("80" "4003da2d")) << MakeFrame(ReadClock) << Hex("80" "4003da2d");
    // Hour and day are packed decimal digits, so hour 23 and day 15 travel as 0x23 0x15.
    QTest::newRow("settlement hour and day")
        << MakeFrame(WriteSettlement, Hex("2315")) << MakeFrame(ReadSettlement) << Hex("2315");
    QTest::newRow("indicator") << MakeFrame(WriteIndicator, Hex("1f")) << MakeFrame(ReadIndicator) << Hex("1f");
    // The byte is minutes minus one: 60 minutes is 0x3b = 59, and 1 minute is 0x00.
    QTest::newRow("integration 60 min")
        << MakeFrame(WriteIntegrationTime, Hex("3b")) << MakeFrame(ReadIntegrationTime) << Hex("3b");
    QTest::newRow("integration 1 min")
        << MakeFrame(WriteIntegrationTime, Hex("00")) << MakeFrame(ReadIntegrationTime) << Hex("00");
    // The ddm number 0x123456 is sent least significant byte first, followed by the mode byte. 8
    // is accepted and 9 is refused.
    QTest::newRow("ddm number and mode 8")
        << MakeFrame(WriteDdmNumber, Hex("563412" "08")) << MakeFrame(ReadDdmNumber) << Hex("56341208");
    QTest::newRow("plc group and address")
        << MakeFrame(WritePlcAddress, Hex("2264")) << MakeFrame(ReadPlcAddress) << Hex("2264");
    // A route write is the index, one byte, then three more bytes. Reading index 3 back returns
    // the same five bytes.
    QTest::newRow("route 3 written")
        << MakeFrame(WriteRoute, Hex("03" "05" "701101")) << MakeFrame(ReadRoute, Hex("03")) << Hex("0305701101");
    // A route write carrying only the index deletes that route. The read then answers with the
    // index alone, as an absent route does.
    QTest::newRow("route 0 deleted") << MakeFrame(WriteRoute, Hex("00")) << MakeFrame(ReadRoute, Hex("00")) << Hex("00");
    // The reset has no payload. Reading indexes 8 and up are the settlement set, so 08 is tariff 1
    // and 09 is tariff 2. Each answers with its index, a 00 byte and a zero value.
    QTest::newRow("settlement readings reset, tariff 1")
        << MakeFrame(ResetSettlementReadings) << MakeFrame(ReadReadings, Hex("08")) << Hex("0800" "00000000");
    QTest::newRow("settlement readings reset, tariff 2")
        << MakeFrame(ResetSettlementReadings) << MakeFrame(ReadReadings, Hex("09")) << Hex("0900" "00000000");
}

void MeterWritesTest::writes()
{
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, shown);

    VirtualMeter meter = WritableMeter();
    // Writes need a login first. A successful login is answered with an EnterPassword frame that
    // carries no data.
    QCOMPARE(LogIn(meter, "secret"), MakeFrame(EnterPassword));

    const QByteArray acknowledgement = meter.Respond(write);
    // The acknowledgement echoes the request code with length byte 2, which counts only the CRC.
    // That makes it 4 bytes in all.
    QCOMPARE(acknowledgement.left(2), QByteArray(write.left(1) + '\x02'));
    QVERIFY(CrcValid(acknowledgement));
    QCOMPARE(acknowledgement.size(), 4);
    if (read.isEmpty())
        return;
    const QByteArray answer = meter.Respond(read);
    // mid(2, size - 4) strips the code, the length byte and the two CRC bytes, leaving only the
    // data.
    QCOMPARE(answer.mid(2, answer.size() - 4), shown);
}

void MeterWritesTest::refuses_data()
{
    QTest::addColumn<bool>("type341");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("error");

    // Error 6 is the answer to a write made without a login.
    QTest::newRow("no login: settlement") << false << false << MakeFrame(WriteSettlement, Hex("2315")) << 6;
    QTest::newRow("no login: new password") << false << false << MakeFrame(WritePassword, QByteArray(6, 0)) << 6;
    // The length is checked before the login. A one-byte settlement write without a login gets 2,
    // not 6.
    QTest::newRow("wrong length before no login") << false << false << MakeFrame(WriteSettlement, Hex("23")) << 2;
    // EnterPassword takes exactly 6 data bytes, as the WritePassword row also sends.
    QTest::newRow("password of 5 bytes") << false << false << MakeFrame(EnterPassword, QByteArray(5, 0)) << 2;
    QTest::newRow("settlement of 1 byte") << false << true << MakeFrame(WriteSettlement, Hex("23")) << 2;
    // The meter number is three bytes, so four are refused as a wrong length.
    QTest::newRow("number of 4 bytes") << false << true << MakeFrame(WriteNumber, Hex("2a000000")) << 2;
    // A route write is either the index alone (a delete) or five bytes. Two bytes fit neither
    // form.
    QTest::newRow("route of 2 bytes") << false << true << MakeFrame(WriteRoute, Hex("0105")) << 2;
    // Error 4 is a value out of range. Hour 24 is refused while 23 passes, and a nibble above 9 is
    // not a decimal digit.
    QTest::newRow("hour 24") << false << true << MakeFrame(WriteSettlement, Hex("2415")) << 4;
    QTest::newRow("hour digit above 9") << false << true << MakeFrame(WriteSettlement, Hex("1a15")) << 4;
    QTest::newRow("day digit above 9") << false << true << MakeFrame(WriteSettlement, Hex("231a")) << 4;
    // Day 0 and day 32 are refused, while the days 15 and 25 used elsewhere pass.
    QTest::newRow("day 0") << false << true << MakeFrame(WriteSettlement, Hex("2300")) << 4;
    QTest::newRow("day 32") << false << true << MakeFrame(WriteSettlement, Hex("2332")) << 4;
    // 0x3c would mean 61 minutes; 0x3b is the largest byte accepted.
    QTest::newRow("integration byte 60") << false << true << MakeFrame(WriteIntegrationTime, Hex("3c")) << 4;
    // Route index 4 is refused both for a write and for a delete.
    QTest::newRow("route 4 written") << false << true << MakeFrame(WriteRoute, Hex("04" "05" "701101")) << 4;
    QTest::newRow("route 4 deleted") << false << true << MakeFrame(WriteRoute, Hex("04")) << 4;
    QTest::newRow("ddm mode 9") << false << true << MakeFrame(WriteDdmNumber, Hex("563412" "09")) << 4;
    QTest::newRow("341 has no ddm") << true << true << MakeFrame(WriteDdmNumber, Hex("563412" "00")) << 1;
}

void MeterWritesTest::refuses()
{
    QFETCH(bool, type341);
    QFETCH(bool, loggedIn);
    QFETCH(QByteArray, request);
    QFETCH(int, error);

    VirtualMeter meter = WritableMeter(type341);
    // The snapshot is taken before the login because Shown asks ReadNumber, which ends a login.
    // Taken afterwards, it would turn every logged-in row into error 6.
    const QByteArray before = Shown(meter);
    if (loggedIn)
        QCOMPARE(LogIn(meter, "secret"), MakeFrame(EnterPassword));

    QCOMPARE(meter.Respond(request), Refusal(quint8(request[0]), error));
    // A refused request must leave every readable field exactly as it was.
    QCOMPARE(Shown(meter), before);
}

void MeterWritesTest::loginUnmasksWithCounterLastReported()
{
    VirtualMeter meter = WritableMeter();
    meter.State().password = PasswordBytes("abc");
    // The number and then the counters are read here; these reports are what the login mask is
    // built from.
    Ask(meter, ReadNumber);
    Ask(meter, ReadCounters);
    // The counter moves on after it was reported; the station still masks
    // with what it was told.
    meter.Advance(600);

    // LoginFrame masks with the counter it is given. The meter's current value (Counter + 600) is
    // refused, which shows the meter unmasks with the value it last reported.
    QCOMPARE(meter.Respond(LoginFrame("abc", Number, Counter + 600)), Refusal(EnterPassword, 6));
    // "abc" masked with number 12 34 56 and counter .. CD EF, worked out by hand.
    QCOMPARE(Ask(meter, EnterPassword, Hex("d89b9e9bdbdf")), MakeFrame(EnterPassword));
    // Acceptance of this write proves that the hand-masked login opened writes.
    QCOMPARE(Ask(meter, WriteIndicator, Hex("01")), MakeFrame(WriteIndicator));

    VirtualMeter withoutPassword;
    // A default VirtualMeter accepts a login made with an empty QString.
    QCOMPARE(LogIn(withoutPassword, QString()), MakeFrame(EnterPassword));
}

void MeterWritesTest::loginLastsUntilNextBatch_data()
{
    QTest::addColumn<QList<QByteArray>>("between"); // after a valid login
    QTest::addColumn<bool>("writesOpen");

    // "secreT" differs from "secret" only in case, so this frame is a wrong password with the
    // right number and counter.
    const QByteArray wrongLogin = LoginFrame("secreT", Number, Counter);
    QTest::newRow("nothing") << QList<QByteArray>{} << true;
    // Reads other than the number, the counters included, leave the login open.
    QTest::newRow("poll reads, counters too")
        << QList<QByteArray>{MakeFrame(ReadVersion), MakeFrame(ReadClock), MakeFrame(ReadCounters)} << true;
    QTest::newRow("a write") << QList<QByteArray>{MakeFrame(WriteIndicator, Hex("01"))} << true;
    // ReadNumber starts a new batch, which closes the login.
    QTest::newRow("number read: a new batch") << QList<QByteArray>{MakeFrame(ReadNumber)} << false;
    // A failed login closes one that was already open.
    QTest::newRow("wrong password") << QList<QByteArray>{wrongLogin} << false;
    QTest::newRow("valid login again") << QList<QByteArray>{LoginFrame("secret", Number, Counter)} << true;
}

void MeterWritesTest::loginLastsUntilNextBatch()
{
    QFETCH(QList<QByteArray>, between);
    QFETCH(bool, writesOpen);

    VirtualMeter meter = WritableMeter();
    QCOMPARE(LogIn(meter, "secret"), MakeFrame(EnterPassword));
    // The replies are ignored; only the effect of these requests on the login is checked.
    for (const QByteArray& request : between)
        meter.Respond(request);

    const QByteArray reply = Ask(meter, WriteSettlement, Hex("2315"));
    // While writes are open the reply is a plain acknowledgement; once the login has closed it is
    // error 6.
    QCOMPARE(reply, writesOpen ? MakeFrame(WriteSettlement) : Refusal(WriteSettlement, 6));
}

void MeterWritesTest::newPasswordServesNextLogin()
{
    VirtualMeter meter = WritableMeter();
    QCOMPARE(LogIn(meter, "secret"), MakeFrame(EnterPassword));
    // The new password is masked with the same number and counter as a login. A Cyrillic password
    // checks that non-ASCII text survives the round trip.
    const QByteArray newPassword = BuildPasswordFrame(NewPasswordRequest(), "пароль", Number, Counter);
    QCOMPARE(meter.Respond(newPassword), MakeFrame(WritePassword));

    // The meter keeps the unmasked bytes, in the same form PasswordBytes produces.
    QCOMPARE(meter.State().password, PasswordBytes("пароль"));
    // Once the password is replaced, the old one is refused.
    QCOMPARE(LogIn(meter, "secret"), Refusal(EnterPassword, 6));
    QCOMPARE(LogIn(meter, "пароль"), MakeFrame(EnterPassword));
}

VM742_GUILESS_TEST_MAIN(MeterWritesTest)
#include "tst_meter_writes.moc"
