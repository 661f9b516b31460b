/*
 * Drives MeterLink over a scripted FakeChannel to pin its behaviour: the poll cycle and the mark
 * and space parity of each request's first byte and rest, how answers are joined, checked and
 * handed to registered decoders, write batches and their outcomes, timeouts and the loss of the
 * meter, protocol lines, and connecting, disconnecting and a vanished port. Each test builds a
 * Bench, connects, and waits with the QTRY macros on what the channel recorded. channel.script
 * picks each answer from the request; channel.requests and channel.writes are what the checks
 * read, and dialogs collects the messages the operator would see.
 */
#include "support/test_registry.h"
#include "workstation/work_mode.h"
#include "workstation/workstation_identity.h"
#include "fake_channel.h"
#include "link/meter_link.h"
#include "recording_dialogs.h"
#include "link/poll_cycle.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <utility>
#include <QSignalSpy>
#include <QTest>

namespace {

// The exact message a failed settings batch shows; the schedule write has its own text.
const QString SettingsFailure
    = "Ошибка: Во время записи установок произошла ошибка. Описание смотрите на закладке Протокол.";

// An error answer: the request's code with bit 7 set, length 3 (one error byte plus two CRC
// bytes), then the error number, e.g. code 1 and error 1 give 81 03 01 E0 D8.
QByteArray ErrorReply(quint8 code, quint8 error)
{
    QByteArray reply;
    reply.append(char(code | 0x80)).append(char(3)).append(char(error));
    AppendCrc(reply);
    return reply;
}

// The link on a scripted line, connected, with failure lines in the
// protocol and byte dumps off unless a test turns them on.
struct Bench {
    // Declared before link, so it is built first and destroyed after the link that uses it.
    FakeChannel channel;
    RecordingDialogs dialogs;
    MeterLink link{dialogs};

    Bench()
    {
        link.SetChannel(&channel);
        link.Protocol().SetEnabled(true);
        // A 200 ms answer timeout; several tests count on a late answer landing after it.
        link.SpinTimerChange(200);
    }
    bool Connect() { return link.ActionConnectExecute("COM1"); }
    // As a settings or a schedule write marks the batch it queues.
    void SetWritePending(bool schedule)
    {
        // Sets only the flag of the kind the row names; the other stays clear.
        if (schedule)
            link.SetScheduleWritePending(true);
        else
            link.SetSettingsWritePending(true);
    }
    // Whole requests the fake channel has taken, in order; index 0 is the connection's version
    // request.
    int Sent() const { return int(channel.requests.size()); }
    // Index of the first request with this code sent at or after `from`.
    int Find(quint8 code, int from = 0) const
    {
        for (int i = from; i < channel.requests.size(); ++i)
            if (quint8(channel.requests[i][0]) == code)
                return i;
        // -1 while no such request has gone out, which the QTRY conditions rely on.
        return -1;
    }
    QStringList ProtocolMatching(const QString& pattern) const
    {
        // Patterns are regular expressions, so "^" and "$" anchor to a whole protocol line.
        return link.Protocol().Lines().filter(QRegularExpression(pattern));
    }
};

// A settings and a schedule write, for tests that hold for both.
void AddWriteBatchRows()
{
    QTest::addColumn<bool>("schedule");
    QTest::newRow("settings") << false;
    QTest::newRow("schedule") << true;
}

// The poll request that follows `request` in the cycle.
QByteArray NextInCycle(const QByteArray& request)
{
    // Finds request among the poll steps and returns the following one, wrapping from the last
    // step to step 0; an empty array if request is no poll step.
    for (int step = 0; step < PollCycleLength; ++step)
        if (PollRequest(step) == request)
            return PollRequest((step + 1) % PollCycleLength);
    return {};
}

// A settings batch as the settings write queues it: login, then a write.
QList<QByteArray> SettingsBatch()
{
    // Index 3, the WriteSettlement, is the request tests look for to learn whether the write
    // itself went out; the login sits at index 2, so the request three places before it is the
    // last poll step sent before the batch.
    return {MakeFrame(ReadNumber), MakeFrame(ReadCounters), MakeFrame(EnterPassword, QByteArray(8, '\0')),
        MakeFrame(WriteSettlement, QByteArray::fromHex("2315"))};
}

} // namespace

class TestMeterLink : public QObject {
    Q_OBJECT
private slots:
    void pollsTheWholeCycleMarkingEachFirstByte()
    {
        Bench bench;
        QVERIFY(bench.Connect());
        // The connection's version request plus 35 poll requests.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 36, 10000);
        // The version request of the connection, then the cycle from step 0.
        QCOMPARE(bench.channel.requests[0], PollRequest(0));
        // requests[step + 1] is poll step `step`, wrapped by PollCycleLength, so the check holds
        // even if the cycle is shorter than 35 steps.
        for (int step = 0; step < 35; ++step)
            QCOMPARE(bench.channel.requests[step + 1], PollRequest(step % PollCycleLength));
        // Each request is two writes, its first byte alone with mark parity and then the rest with
        // space parity; the first ten requests are checked.
        for (int i = 0; i < 20; i += 2) {
            QCOMPARE(bench.channel.writes[i].bytes.size(), 1);
            QCOMPARE(bench.channel.writes[i].parity, Parity::Mark);
            QCOMPARE(bench.channel.writes[i + 1].parity, Parity::Space);
        }
        // Each change of parity reaches the port once, and the line starts
        // with mark parity: no redundant settings.
        QCOMPARE(bench.channel.parityApplied, int(bench.channel.writes.size()) - 1);
        // The sent counter matches what the channel received, and status panel 0 shows it.
        QCOMPARE(bench.link.SentCount(), bench.Sent());
        QCOMPARE(bench.link.StatusPanel(0), QString::number(bench.link.SentCount()));
        QVERIFY(bench.link.MeterAnswering());
        QVERIFY(bench.link.MeterCommandsFree());
        // Good answers throughout add no protocol line.
        QVERIFY(bench.link.Protocol().Lines().isEmpty());
    }

    void model341LeavesOutTheDdmSteps()
    {
        Bench bench;
        // With this type code the cycle wraps after step 31: requests[32] is step 31, requests[33]
        // step 0 again, and neither DDM request is sent.
        bench.link.SetTypeCodeSource([] { return 34101; });
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 36, 10000);
        QCOMPARE(bench.channel.requests[32], PollRequest(31));
        QCOMPARE(bench.channel.requests[33], PollRequest(0));
        QCOMPARE(bench.Find(ReadDdmNumber), -1);
        QCOMPARE(bench.Find(ReadDdmStatus), -1);
    }

    void responseInPiecesIsDecodedOnce()
    {
        Bench bench;
        // Number editing turns byte dumps on, so each piece shows as its own Received line.
        bench.link.SetWorkMode(NumberEditing);
        bench.channel.script = [](const QByteArray& request) {
            const QByteArray answer = MakeFrame(quint8(request[0]), QByteArray::fromHex("2A0000"));
            if (quint8(request[0]) != ReadNumber)
                return QList<QByteArray>{answer};
            // The 7-byte answer (code, length 5, three data bytes, two CRC bytes) arrives in 1, 3
            // and 3 bytes: "01", "05 2A 00", then the last data byte and the CRC.
            return QList<QByteArray>{answer.left(1), answer.mid(1, 3), answer.mid(4)};
        };
        QList<QByteArray> decoded;
        // ReadNumber is poll step 1; the decoder must be called once, with the whole answer and
        // the request it answers.
        bench.link.RegisterDecoder(ReadNumber, [&](const QByteArray& request, const QByteArray& response) {
            QCOMPARE(request, PollRequest(1));
            decoded << response;
        });
        QVERIFY(bench.Connect());
        // ReadClock goes out only after the number's answer has been handled, so the wait ends
        // with the decode done.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(ReadClock) >= 0, 5000);
        QCOMPARE(decoded, QList<QByteArray>{MakeFrame(ReadNumber, QByteArray::fromHex("2A0000"))});
        QCOMPARE(bench.ProtocolMatching(" Received: 01 $").size(), 1);
        QCOMPARE(bench.ProtocolMatching(" Received: 05 2A 00 $").size(), 1);
        // The pieces were joined within the timeout, so no timeout line.
        QCOMPARE(bench.ProtocolMatching("Timeout").size(), 0);
    }

    void invalidResponseAbortsAndPollMovesOn_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        const QByteArray good = MakeFrame(ReadNumber, QByteArray::fromHex("2A0000"));
        // The good answer plus one byte is refused for its length, not decoded.
        QTest::newRow("surplus byte") << good + '\x00' << "Отклик длиннее требуемого";
        QTest::newRow("wrong code") << MakeFrame(ReadClock, QByteArray::fromHex("2A0000")) << "Неверный отклик";
        QByteArray badCrc = good;
        // Flipping the lowest bit of the last CRC byte leaves the rest of the frame intact.
        badCrc[badCrc.size() - 1] = char(badCrc.back() ^ 0x01);
        QTest::newRow("bad crc") << badCrc << "Ошибка контрольной суммы";
        // Error 7 has no text of its own; the function's name follows in brackets.
        QTest::newRow("error reply") << ErrorReply(ReadNumber, 7) << "Неизвестная ошибка (чтение номера)";
    }
    void invalidResponseAbortsAndPollMovesOn()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        Bench bench;
        bench.channel.script = [answer](const QByteArray& request) {
            return QList<QByteArray>{quint8(request[0]) == ReadNumber ? answer : FakeChannel::Answer(request)};
        };
        int decoded = 0;
        bench.link.RegisterDecoder(ReadNumber, [&](const QByteArray&, const QByteArray&) { ++decoded; });
        QVERIFY(bench.Connect());
        const int number = 2; // after the connection's version request and step 0
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() > number + 1, 5000);
        // Step 2 follows step 1 at once: a refused answer is not asked for again.
        QCOMPARE(bench.channel.requests[number], PollRequest(1));
        QCOMPARE(bench.channel.requests[number + 1], PollRequest(2));
        // Exactly one protocol line, the refusal's.
        QCOMPARE(bench.link.Protocol().Lines(), QStringList{message});
        QCOMPARE(decoded, 0);
    }

    // An answer to another slot of the schedule (the late answer to the one
    // before) is refused as the wrong response. Readings, routes and journal
    // rows are filed by the index they carry and need no such check.
    void answerToAnotherSlotIsNotTaken_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("taken");
        const auto frame = [](quint8 code, const char* hex) { return MakeFrame(code, QByteArray::fromHex(hex)); };
        // The schedule checksum is asked for with no payload, a record with its slot number.
        const QByteArray checksum = frame(ReadSchedule, "");
        const QByteArray record = frame(ReadSchedule, "07");
        // A record answer echoes its slot, 07, before the record bytes.
        QTest::newRow("record") << record << frame(ReadSchedule, "07000102030405") << true;
        // A free slot is answered by its number alone and still taken.
        QTest::newRow("free record slot") << record << frame(ReadSchedule, "07") << true;
        QTest::newRow("the record before") << record << frame(ReadSchedule, "06000102030405") << false;
        // Two data bytes read as a checksum answer, so they do not answer a record request even
        // though the first is 07.
        QTest::newRow("record asked, checksum answered") << record << frame(ReadSchedule, "0701") << false;
        QTest::newRow("checksum") << checksum << frame(ReadSchedule, "3412") << true;
        // Seven data bytes are a record, not the checksum asked for.
        QTest::newRow("checksum asked, record answered")
            << checksum << frame(ReadSchedule, "00000102030405") << false;
        QTest::newRow("holiday") << frame(ReadHolidays, "04") << frame(ReadHolidays, "040101") << true;
        QTest::newRow("the holiday before") << frame(ReadHolidays, "04") << frame(ReadHolidays, "030101") << false;
        QTest::newRow("the transfer before")
            << frame(ReadTransfers, "04") << frame(ReadTransfers, "0301012401") << false;
        // An answer without data carries no slot to compare and is taken.
        QTest::newRow("slot answer without data") << frame(ReadHolidays, "04") << frame(ReadHolidays, "") << true;
        // Readings are filed by the index they carry, so index 04 answering a request for 05 is
        // taken.
        QTest::newRow("reading of another index")
            << frame(ReadReadings, "05") << frame(ReadReadings, "040000001040") << true;
    }
    void answerToAnotherSlotIsNotTaken()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(bool, taken);
        Bench bench;
        bench.channel.script = [&](const QByteArray& sent) {
            return QList<QByteArray>{sent == request ? answer : FakeChannel::Answer(sent)};
        };
        int decoded = 0;
        // Counts only decodes paired with the appended request, not the poll's own requests with
        // the same code.
        bench.link.RegisterDecoder(quint8(request[0]), [&](const QByteArray& answered, const QByteArray&) {
            decoded += answered == request;
        });
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 2, 5000);
        bench.link.Append({request});
        const quint8 code = quint8(request[0]);
        // Waits until the appended request went out and another followed it, so its answer has
        // been dealt with.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(code, 2) >= 0 && bench.Sent() > bench.Find(code, 2) + 1, 5000);
        QCOMPARE(decoded > 0, taken);
        // A refused answer leaves the wrong-response line; a taken one leaves none.
        QCOMPARE(bench.ProtocolMatching("Неверный отклик").isEmpty(), taken);
    }

    // The schedule read's progress shows from its first answer of a slot,
    // a journal's (shown from its start by the journals) from each of its
    // answers; an answer of another kind ends it. Disconnecting ends a
    // journal's and leaves the schedule's as it was.
    void progressShowsTheReadUnderWay_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<bool>("journal");
        const auto frame = [](quint8 code, const char* hex) { return MakeFrame(code, QByteArray::fromHex(hex)); };
        QTest::newRow("schedule record") << frame(ReadSchedule, "07") << true << false;
        QTest::newRow("schedule checksum") << frame(ReadSchedule, "") << false << false;
        QTest::newRow("holiday") << frame(ReadHolidays, "04") << true << false;
        QTest::newRow("transfer") << frame(ReadTransfers, "04") << true << false;
        QTest::newRow("year journal") << frame(ReadYearJournal, "03") << false << true;
        QTest::newRow("consumption journal") << frame(ReadConsumptionJournal, "F9") << false << true;
    }
    void progressShowsTheReadUnderWay()
    {
        QFETCH(QByteArray, request);
        QFETCH(bool, schedule);
        QFETCH(bool, journal);
        Bench bench;
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 2, 5000);
        QList<QByteArray> accepted;
        // Every accepted answer in order; the read is over once an answer of another kind follows
        // the appended one.
        connect(&bench.link, &MeterLink::ResponseAccepted, [&](const QByteArray& answered) { accepted << answered; });
        bool shownAtAnswer[2] = {};
        // Reads both flags at the moment the appended request's answer is accepted, before
        // anything later can change them.
        connect(&bench.link, &MeterLink::ResponseAccepted, [&](const QByteArray& answered) {
            if (answered == request)
                for (ProgressRead read : {ProgressRead::Schedule, ProgressRead::Journal})
                    shownAtAnswer[int(read)] = bench.link.ProgressShown(read);
        });
        bench.link.Append({request});
        QTRY_VERIFY_WITH_TIMEOUT(accepted.contains(request) && accepted.last() != request, 5000);
        QCOMPARE(shownAtAnswer[int(ProgressRead::Schedule)], schedule);
        QCOMPARE(shownAtAnswer[int(ProgressRead::Journal)], journal);
        // The poll's next answer has ended whatever progress the appended request had shown.
        QVERIFY(!bench.link.ProgressShown(ProgressRead::Schedule));
        QVERIFY(!bench.link.ProgressShown(ProgressRead::Journal));

        // Disconnected right after the answer, before the poll's next one.
        bool disconnected = false;
        // With the link as context, the handler goes when the link does.
        connect(&bench.link, &MeterLink::ResponseAccepted, &bench.link, [&](const QByteArray& answered) {
            if (answered == request)
                QTimer::singleShot(0, &bench.link, [&] {
                    bench.link.ActionDisconnectExecute();
                    disconnected = true;
                });
        });
        // Journals show their progress from their start; this does the same, so the disconnect has
        // a journal's progress to end.
        bench.link.ShowProgress(ProgressRead::Journal);
        bench.link.Append({request});
        QTRY_VERIFY_WITH_TIMEOUT(disconnected, 5000);
        // Disconnecting ends a journal's progress but leaves the schedule's flag as the answer
        // left it.
        QVERIFY(!bench.link.ProgressShown(ProgressRead::Journal));
        QCOMPARE(bench.link.ProgressShown(ProgressRead::Schedule), schedule);
    }

    void ddmRefusalOfAnOldMeterIsSilent_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("lines");
        // An older meter refusing a DDM request with error 1 leaves the protocol silent; another
        // error for a DDM request, or error 1 for another function, is logged.
        QTest::newRow("44, error 1") << int(ReadDdmNumber) << 1 << QStringList{};
        QTest::newRow("42, error 1") << int(ReadDdmStatus) << 1 << QStringList{};
        QTest::newRow("44, error 2") << int(ReadDdmNumber) << 2
                                     << QStringList{"Ошибка: Неверная длина запроса (чтение номера ДДМ)"};
        QTest::newRow("1, error 1") << int(ReadNumber) << 1
                                    << QStringList{"Ошибка: Неизвестная функция (чтение номера)"};
    }
    void ddmRefusalOfAnOldMeterIsSilent()
    {
        QFETCH(int, code);
        QFETCH(int, error);
        QFETCH(QStringList, lines);
        Bench bench;
        // Only requests with this code get the error reply; the rest are answered normally.
        bench.channel.script = [code, error](const QByteArray& request) {
            const bool refuse = request[0] == char(code);
            return QList<QByteArray>{refuse ? ErrorReply(quint8(code), quint8(error)) : FakeChannel::Answer(request)};
        };
        QVERIFY(bench.Connect());
        // Searches from index 1, past the connection's version request, and waits until a request
        // has followed the refused one.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(quint8(code), 1) >= 0 && bench.Sent() > bench.Find(quint8(code), 1) + 1, 5000);
        const int refused = bench.Find(quint8(code), 1);
        // Refused or not, the poll goes on to the next step of the cycle.
        QCOMPARE(bench.channel.requests[refused + 1], NextInCycle(bench.channel.requests[refused]));
        QCOMPARE(bench.link.Protocol().Lines(), lines);
    }

    void errorReplyAbortsTheSettingsBatch()
    {
        Bench bench;
        bench.channel.script = [](const QByteArray& request) {
            // The login is answered with error 6, whose text the protocol line shows.
            const bool login = quint8(request[0]) == EnterPassword;
            return QList<QByteArray>{login ? ErrorReply(EnterPassword, 6) : FakeChannel::Answer(request)};
        };
        QSignalSpy finished(&bench.link, &MeterLink::BatchFinished);
        QVERIFY(bench.Connect());
        // Three requests in, so the batch is appended while the poll runs.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 3, 5000);
        bench.link.SetSettingsWritePending(true);
        bench.link.Append(SettingsBatch());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(EnterPassword) >= 0 && bench.Sent() > bench.Find(EnterPassword) + 1, 5000);
        const int login = bench.Find(EnterPassword);
        // Aborting at the login keeps the settlement write from being sent.
        QCOMPARE(bench.Find(WriteSettlement), -1);
        QCOMPARE(bench.link.Protocol().Lines(), QStringList{"Ошибка: Доступ запрещен (ввод пароля)"});
        QCOMPARE(bench.link.Indicator(), ResultIndicator::Red);
        QCOMPARE(bench.dialogs.messages, QStringList{SettingsFailure});
        QCOMPARE(finished.size(), 1);
        // The outcome is the signal's second argument.
        QCOMPARE(finished[0][1].value<BatchOutcome>(), BatchOutcome::Failed);
        // The pending flag is cleared with the failure, so the write is not retried.
        QVERIFY(!bench.link.SettingsWritePending());
        // The poll resumes with the step after the one the batch waited for;
        // the batch is not repeated.
        QCOMPARE(bench.channel.requests[login + 1], NextInCycle(bench.channel.requests[login - 3]));
        QVERIFY(!bench.channel.requests.contains(SettingsBatch()[3]));
        // The red indicator goes back to hidden by itself within 3 s.
        QTRY_COMPARE_WITH_TIMEOUT(bench.link.Indicator(), ResultIndicator::Hidden, 3000);
    }

    // A real message box runs its own event loop, so the line goes on
    // delivering while the operator reads that the write failed.
    void lateAnswerWhileTheFailureIsShownIsNotTaken_data()
    {
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<QString>("message");
        QTest::newRow("settings") << false << SettingsFailure;
        QTest::newRow("schedule") << true
                                  << "Ошибка: Во время записи тарифного расписания произошла ошибка. Описание "
                                     "смотрите на закладке Протокол.";
    }
    void lateAnswerWhileTheFailureIsShownIsNotTaken()
    {
        QFETCH(bool, schedule);
        QFETCH(QString, message);
        Bench bench;
        // The recorded box stays open 600 ms.
        bench.dialogs.openMs = 600;
        bool delivered = false;
        bench.channel.script = [&](const QByteArray& request) {
            if (quint8(request[0]) != EnterPassword)
                return QList<QByteArray>{FakeChannel::Answer(request)};
            // After the 200 ms timeout, while the box is open.
            QTimer::singleShot(350, [&, request] {
                bench.channel.Deliver(FakeChannel::Answer(request));
                delivered = true;
            });
            // No answer now: the login times out at 200 ms, the batch fails and the box opens, and
            // the answer comes at 350 ms, inside the 600 ms the box is open.
            return QList<QByteArray>{};
        };
        int logins = 0;
        bench.link.RegisterDecoder(EnterPassword, [&](const QByteArray&, const QByteArray&) { ++logins; });
        int sentAtFailure = -1;
        // Requests sent by the time the batch was reported finished.
        connect(&bench.link, &MeterLink::BatchFinished, [&] { sentAtFailure = bench.Sent(); });
        bool queueEmptyAtClose = false;
        int sentAtClose = -1;
        bench.dialogs.onClose = [&] {
            queueEmptyAtClose = bench.link.CommandQueue().isEmpty();
            sentAtClose = bench.Sent();
        };
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 3, 5000);
        bench.SetWritePending(schedule);
        bench.link.Append(SettingsBatch());
        QTRY_VERIFY_WITH_TIMEOUT(sentAtClose >= 0, 5000);
        QVERIFY(delivered);
        // Nothing was sent while the box was open, and the queue was empty when it closed: the
        // batch's remaining requests were dropped.
        QCOMPARE(sentAtClose, sentAtFailure);
        QVERIFY(queueEmptyAtClose);
        // The late login answer was not decoded.
        QCOMPARE(logins, 0);
        QCOMPARE(bench.dialogs.messages, QStringList{message});
        // Polling resumes once the box is closed, with the batch dropped.
        const int login = bench.Find(EnterPassword);
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() > sentAtClose + 2, 5000);
        // As with the refused login: login - 3 is the poll step sent before the batch, and login +
        // 1 is the step after it.
        QCOMPARE(bench.channel.requests[login + 1], NextInCycle(bench.channel.requests[login - 3]));
        QVERIFY(!bench.channel.requests.contains(SettingsBatch()[3]));
        QCOMPARE(logins, 0);
    }

    void completedSettingsBatch_data()
    {
        QTest::addColumn<bool>("sqlMode");
        QTest::newRow("log mode") << false;
        QTest::newRow("sql mode") << true;
    }
    void completedSettingsBatch()
    {
        QFETCH(bool, sqlMode);
        Bench bench;
        bench.link.SetSqlMode(sqlMode);
        QStringList events;
        // Called before completion is reported in SQL mode, not at all in log mode.
        bench.link.SetRecordOperation([&] { events << "record"; });
        connect(&bench.link, &MeterLink::MeterStateReset, [&] { events << "reset"; });
        // Outcomes kept as text so their order with record and reset shows in one list.
        connect(&bench.link, &MeterLink::BatchFinished, [&](WriteBatch, BatchOutcome outcome) {
            events << (outcome == BatchOutcome::Completed ? "completed" : "failed");
        });
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 3, 5000);
        // Drops whatever the connection itself produced.
        events.clear();
        bench.link.SetSettingsWritePending(true);
        bench.link.Append(SettingsBatch());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(WriteSettlement) >= 0 && bench.Sent() > bench.Find(WriteSettlement) + 1, 5000);
        const int write = bench.Find(WriteSettlement);
        // The four batch requests went out back to back, in the batch's order.
        QCOMPARE(bench.channel.requests.mid(write - 3, 4), SettingsBatch());
        QCOMPARE(bench.link.Indicator(), ResultIndicator::Green);
        // In SQL mode the operation is recorded first; both modes then report completion and reset
        // the meter state.
        const QStringList expected = sqlMode ? QStringList{"record", "completed", "reset"}
                                             : QStringList{"completed", "reset"};
        QCOMPARE(events, expected);
        QVERIFY(bench.dialogs.messages.isEmpty());
    }

    void batchQueuedWhilePollRequestIsOnTheWireFollowsItsAnswer()
    {
        Bench bench;
        QList<QByteArray> batch{MakeFrame(WriteIndicator, "\x1F"), MakeFrame(WriteIntegrationTime, "\x1D")};
        bench.channel.script = [&](const QByteArray& request) {
            // The append runs from a zero-delay timer after the script has handed back step 2's
            // answer, while step 2 is still on the wire.
            if (request == PollRequest(2))
                QTimer::singleShot(0, [&] { bench.link.Append(batch); });
            return QList<QByteArray>{FakeChannel::Answer(request)};
        };
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 8, 5000);
        const int clock = bench.channel.requests.indexOf(PollRequest(2));
        // The batch waits for step 2's answer, then runs ahead of step 3.
        QCOMPARE(bench.channel.requests.mid(clock, 4),
            (QList<QByteArray>{PollRequest(2), batch[0], batch[1], PollRequest(3)}));
    }

    void linkIsLostAtTheSixthTimeoutInARow()
    {
        Bench bench;
        // A 40 ms timeout makes six timeouts quick.
        bench.link.SpinTimerChange(40);
        bool silent = false;
        bench.channel.script = [&](const QByteArray& request) {
            return silent ? QList<QByteArray>{} : QList<QByteArray>{FakeChannel::Answer(request)};
        };
        int resets = 0;
        connect(&bench.link, &MeterLink::MeterStateReset, [&] { ++resets; });
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.link.MeterAnswering() && bench.link.MeterCommandsFree(), 5000);
        // Counts only resets caused by the silence.
        resets = 0;
        silent = true;
        // Five timeouts in a row leave the meter answering and its commands free.
        QTRY_COMPARE_WITH_TIMEOUT(bench.link.TimeoutStreak(), 5, 5000);
        QVERIFY(bench.link.MeterAnswering());
        QVERIFY(bench.link.MeterCommandsFree());
        QCOMPARE(resets, 0);
        QSignalSpy answering(&bench.link, &MeterLink::MeterAnsweringChanged);
        // The sixth drops both, tells the change once, and resets the meter state once.
        QTRY_COMPARE_WITH_TIMEOUT(bench.link.TimeoutStreak(), 6, 5000);
        QVERIFY(!bench.link.MeterAnswering());
        QVERIFY(!bench.link.MeterCommandsFree());
        QCOMPARE(answering.size(), 1);
        QCOMPARE(answering[0][0].toBool(), false);
        QCOMPARE(resets, 1);
        QCOMPARE(bench.ProtocolMatching("Timeout").size(), 6);
        // Polling goes on; the first answer brings the commands back.
        silent = false;
        // The poll never stopped, so the first answer after the silence brings answering and the
        // commands back.
        QTRY_VERIFY_WITH_TIMEOUT(bench.link.MeterAnswering(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(bench.link.MeterCommandsFree(), 5000);
        QCOMPARE(answering.size(), 2);
        QCOMPARE(bench.link.TimeoutStreak(), 0);
    }

    void protocolLines_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("workMode");
        QTest::addColumn<bool>("dumps");
        QTest::addColumn<bool>("timeouts");
        // Byte dumps need the protocol ticked and number editing; timeout lines need only the
        // tick.
        QTest::newRow("ticked, number editing") << true << int(NumberEditing) << true << true;
        QTest::newRow("ticked, no number editing") << true << int(PasswordEditing) << false << true;
        QTest::newRow("unticked, number editing") << false << int(NumberEditing) << false << false;
    }
    void protocolLines()
    {
        QFETCH(bool, ticked);
        QFETCH(int, workMode);
        QFETCH(bool, dumps);
        QFETCH(bool, timeouts);
        Bench bench;
        bench.link.Protocol().SetEnabled(ticked);
        bench.link.SetWorkMode(workMode);
        // Step 1 goes unanswered, giving one timeout among the first five requests.
        bench.channel.script = [](const QByteArray& request) {
            return request == PollRequest(1) ? QList<QByteArray>{} : QList<QByteArray>{FakeChannel::Answer(request)};
        };
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 5, 5000);
        const QString time = R"(^\d\d:\d\d:\d\d)";
        // 00 02 80 71 is the version request as sent; a dump line ends with a space.
        QCOMPARE(bench.ProtocolMatching(time + R"(\.\d{3} Send 00 02 80 71 $)").isEmpty(), !dumps);
        QCOMPARE(bench.ProtocolMatching(time + R"(\.\d{3} Received: 00 03 01 )").isEmpty(), !dumps);
        // Timeout lines carry their own time pattern, checked to the end of the line.
        QCOMPARE(bench.ProtocolMatching(time + R"(:\d{3} Timeout\.$)").size(), timeouts ? 1 : 0);
    }

    // A coarse timer may fire 5 % early and cut an answer short.
    void timeoutNeverFiresEarly()
    {
        Bench bench;
        bench.link.SpinTimerChange(500);
        QElapsedTimer clock;
        QList<qint64> waits;
        qint64 sentAt = 0;
        // Never answers; notes when each request left.
        bench.channel.script = [&](const QByteArray&) {
            sentAt = clock.elapsed();
            return QList<QByteArray>{};
        };
        // Measures from the last send to each timeout line.
        connect(&bench.link.Protocol(), &ProtocolView::LineAppended, [&](const QString& line) {
            if (line.endsWith(" Timeout."))
                waits << clock.elapsed() - sentAt;
        });
        clock.start();
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(waits.size() >= 4, 10000);
        // Each of at least four waits lasts the full 500 ms or more.
        for (qint64 wait : waits)
            QVERIFY2(wait >= 500, qPrintable(QString::number(wait)));
    }

    // Stray bytes less than a tick apart each abort the request awaited and
    // queue the next poll step; the tick that is counting must still send it.
    void noiseDoesNotHoldTheSendsBack()
    {
        Bench bench;
        // No answers: without the noise, the 200 ms timeout would allow about five requests a
        // second.
        bench.channel.script = [](const QByteArray&) { return QList<QByteArray>{}; };
        QVERIFY(bench.Connect());
        QTimer noise;
        // Two stray bytes every 20 ms, each aborting the request awaited.
        connect(&noise, &QTimer::timeout, [&] { bench.channel.Deliver(QByteArray::fromHex("FF00")); });
        noise.start(20);
        QTest::qWait(1000);
        noise.stop();
        // At least ten sends in the second, twice what the timeout alone would give, so the aborts
        // keep the sends going.
        QVERIFY2(bench.Sent() >= 10, qPrintable(QString::number(bench.Sent())));
        // Each aborted request logs a wrong-response line.
        QVERIFY(bench.ProtocolMatching("Неверный отклик").size() >= 10);
    }

    void failedWriteEndsInATimeout()
    {
        Bench bench;
        // Writes fail, so no request counts as sent and the wait ends in a timeout.
        bench.channel.failWrites = true;
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.ProtocolMatching("Timeout").size() >= 1, 5000);
        QCOMPARE(bench.link.SentCount(), 0);
        QCOMPARE(bench.link.StatusPanel(0), QString("0"));
    }

    // The meter needs a pause after a request's first byte. The thread goes
    // on meanwhile: events run, and the send is told only once the rest
    // has left.
    void pauseAfterTheFirstByteLeavesTheThreadFree()
    {
        Bench bench;
        qsizetype writesAtEvent = -1;
        // At the first mark-parity write, queues an event that records how many writes exist when
        // it runs.
        bench.channel.onWrite = [&](const FakeChannel::Write& write) {
            if (write.parity == Parity::Mark && writesAtEvent < 0)
                QTimer::singleShot(0, [&] { writesAtEvent = bench.channel.writes.size(); });
        };
        QSignalSpy panels(&bench.link, &MeterLink::StatusPanelChanged);
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 3, 5000);
        // The event came between the first byte and the rest.
        QCOMPARE(writesAtEvent, 1);
        // The first three requests: writes i and i + 1 are a request's first byte and its rest.
        for (int i = 0; i < 6; i += 2) {
            const qint64 pauseNs = bench.channel.writes[i + 1].atNs - bench.channel.writes[i].atNs;
            // The gap between them is at least FirstBytePauseMs, compared in nanoseconds.
            QVERIFY2(pauseNs >= SerialChannel::FirstBytePauseMs * 1'000'000LL, qPrintable(QString::number(pauseNs)));
        }
        // Status panel 0 reads "1" once the first request is out.
        QVERIFY(panels.contains(QList<QVariant>{0, QStringLiteral("1")}));
    }

    // Whatever comes while a request is on its way meets it once it has
    // left, as if it had come just then: here the answer itself.
    void answerWhileTheRequestLeavesIsTakenOnce()
    {
        Bench bench;
        bench.channel.script = [](const QByteArray& request) {
            // The script never answers step 1; its answer is delivered from onWrite instead.
            return request == PollRequest(1) ? QList<QByteArray>{} : QList<QByteArray>{FakeChannel::Answer(request)};
        };
        bench.channel.onWrite = [&](const FakeChannel::Write& write) {
            // When step 1's first byte is written, its answer is queued to arrive during the
            // pause, before the rest is written.
            if (write.parity == Parity::Mark && bench.link.RequestInFlight() == PollRequest(1))
                QTimer::singleShot(0, [&] { bench.channel.Deliver(FakeChannel::Answer(PollRequest(1))); });
        };
        QList<int> writesAtDecode;
        bench.link.RegisterDecoder(ReadNumber, [&](const QByteArray&, const QByteArray&) {
            writesAtDecode << int(bench.channel.writes.size());
        });
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(ReadClock) >= 0, 5000);
        // Decoded once, after both writes of the request.
        QCOMPARE(writesAtDecode.size(), 1);
        // Both parts of the request had been written.
        QCOMPARE(writesAtDecode[0], 2 * (bench.Find(ReadNumber) + 1));
        // No timeout and no refusal for the early answer.
        QCOMPARE(bench.ProtocolMatching("Timeout|Неверный").size(), 0);
    }

    // A line that goes while a request waits out its pause keeps the rest:
    // nothing half-sent reaches a later connection, no timeout is counted
    // for it, and the operator can connect again.
    void lineGoneDuringThePause_data()
    {
        QTest::addColumn<bool>("portLost");
        QTest::newRow("disconnected") << false;
        QTest::newRow("port lost") << true;
    }
    void lineGoneDuringThePause()
    {
        QFETCH(bool, portLost);
        Bench bench;
        bool cut = false;
        bench.channel.onWrite = [&](const FakeChannel::Write& write) {
            // std::exchange lets only the first mark write after three requests cut the line;
            // every later write returns here.
            if (write.parity != Parity::Mark || bench.Sent() < 3 || std::exchange(cut, true))
                return;
            // The cut runs from the event loop during the first-byte pause.
            QTimer::singleShot(0, [&] {
                if (!portLost) {
                    bench.link.ActionDisconnectExecute();
                    return;
                }
                // Closed before Lost, as the channel itself does for a lost port.
                bench.channel.open = false;
                emit bench.channel.Lost(QStringLiteral("линия оборвана"));
            });
        };
        QSignalSpy sent(&bench.channel, &SerialChannel::RequestSent);
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(!bench.link.Connected(), 5000);
        const int writes = int(bench.channel.writes.size());
        const int told = int(sent.size());
        // Waits past the pause to see that nothing more is written.
        QTest::qWait(100);
        QCOMPARE(bench.channel.writes.size(), writes);
        // The last write is the cut request's first byte; its rest never went.
        QCOMPARE(bench.channel.writes.last().parity, Parity::Mark);
        QCOMPARE(sent.size(), told);
        // The cut request never joined the whole requests, and its send was not told.
        QCOMPARE(bench.Sent(), 3);
        QCOMPARE(bench.ProtocolMatching("Timeout").size(), 0);

        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 5, 5000);
        // The new connection starts with a whole request of its own.
        QCOMPARE(bench.channel.requests[3], PollRequest(0));
        // The new connection's first write is a fresh first byte.
        QCOMPARE(bench.channel.writes[writes].parity, Parity::Mark);
    }

    void decoderFailureDoesNotStallThePoll()
    {
        Bench bench;
        bench.link.RegisterDecoder(ReadVersion, [](const QByteArray&, const QByteArray&) {
            // A decoder that throws on the version answer.
            throw std::runtime_error("decoder broke");
        });
        QSignalSpy errors(&bench.link, &MeterLink::UnhandledError);
        QVERIFY(bench.Connect());
        // The poll still goes on past it.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 4, 5000);
        QVERIFY(errors.size() >= 1);
        // The exception's text reaches UnhandledError.
        QCOMPARE(errors[0][0].toString(), QString("decoder broke"));
    }

    void connectAndDisconnectSwitchTheStates()
    {
        Bench bench;
        QSignalSpy states(&bench.link, &MeterLink::StateChanged);
        QSignalSpy answering(&bench.link, &MeterLink::MeterAnsweringChanged);
        QSignalSpy free(&bench.link, &MeterLink::MeterCommandsFreeChanged);
        QCOMPARE(bench.link.State(), LinkState::Disconnected);
        QVERIFY(!bench.link.MeterAnswering());
        QVERIFY(!bench.link.MeterCommandsFree());

        bench.channel.failOpen = true;
        // A failed open returns false, shows the port and the reason, and changes no state.
        QVERIFY(!bench.link.ActionConnectExecute("COM7"));
        QCOMPARE(bench.dialogs.messages, QStringList{"Ошибка: Ошибка открытия порта COM7: порт не найден"});
        QVERIFY(!bench.link.Connected());
        QVERIFY(states.isEmpty());

        bench.channel.failOpen = false;
        QVERIFY(bench.Connect());
        QVERIFY(bench.link.Connected());
        QCOMPARE(states.size(), 1);
        QCOMPARE(states[0][0].value<LinkState>(), LinkState::Connected);
        // Answering and commands free come with the first answers after connecting.
        QTRY_VERIFY_WITH_TIMEOUT(bench.link.MeterAnswering() && bench.link.MeterCommandsFree(), 5000);

        bench.link.ActionDisconnectExecute();
        // Disconnecting closes the channel and clears all three states.
        QVERIFY(!bench.channel.Active());
        QVERIFY(!bench.link.Connected());
        QVERIFY(!bench.link.MeterAnswering());
        QVERIFY(!bench.link.MeterCommandsFree());
        QCOMPARE(states.size(), 2);
        QCOMPARE(states[1][0].value<LinkState>(), LinkState::Disconnected);
        // Each state told once per change, however many answers came.
        QCOMPARE(answering.size(), 2);
        QCOMPARE(free.size(), 2);
        // Status panel 1 is empty after the disconnect.
        QCOMPARE(bench.link.StatusPanel(1), QString());
    }

    // Taking the meter commands (as a schedule transfer does) leaves the
    // meter answering; each answer is told all the same.
    void everyAnswerIsTold()
    {
        Bench bench;
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.link.MeterCommandsFree(), 5000);
        QSignalSpy answered(&bench.link, &MeterLink::MeterAnswered);
        QSignalSpy answering(&bench.link, &MeterLink::MeterAnsweringChanged);
        // Taking the commands clears only their flag.
        bench.link.EnableMeterCommands(false);
        QVERIFY(!bench.link.MeterCommandsFree());
        QVERIFY(bench.link.MeterAnswering());
        QTRY_VERIFY_WITH_TIMEOUT(answered.size() >= 3, 5000);
        // Answering never changed while MeterAnswered kept coming.
        QVERIFY(answering.isEmpty());
    }

    // The operator learns why the port would not open, and for a port the
    // user may not use, how to be let in.
    void openFailureNamesTheReason_data()
    {
        using Cause = SerialChannelError::Cause;
        QTest::addColumn<SerialChannelError::Cause>("cause");
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<QString>("message");
        const QString opening = "Ошибка: Ошибка открытия порта COM7: ";
        QTest::newRow("no such port") << Cause::NoSuchPort << "No such file or directory"
                                      << opening + "порт не найден";
        QTest::newRow("busy") << Cause::Busy << "Permission error while locking the device" << opening + "порт занят";
#ifdef Q_OS_LINUX
        // Linux only: the message names the login name in both the group sentence and the command
        // line.
        QTest::newRow("no permission")
            << Cause::NoPermission << "Permission denied"
            << opening + "нет прав на доступ к порту\nПользователь " + LoginName()
                + " должен входить в группу dialout. Добавьте его командой\nsudo usermod -aG dialout " + LoginName()
                + "\nи войдите в систему заново.";
#endif
        QTest::newRow("another reason: the system's words")
            << Cause::Other << "Input/output error" << opening + "Input/output error";
        // With no system text, the message falls back to one naming the port.
        QTest::newRow("another reason, no words from the system")
            << Cause::Other << "" << opening + "Can't open specified device COM7";
    }
    void openFailureNamesTheReason()
    {
        QFETCH(SerialChannelError::Cause, cause);
        QFETCH(QString, systemText);
        QFETCH(QString, message);
        Bench bench;
        bench.channel.failOpen = true;
        bench.channel.openCause = cause;
        bench.channel.openSystemText = systemText;
        QVERIFY(!bench.link.ActionConnectExecute("COM7"));
        QCOMPARE(bench.dialogs.messages, QStringList{message});
    }

    void disconnectCutsAWriteShort_data()
    {
        AddWriteBatchRows();
    }
    void disconnectCutsAWriteShort()
    {
        QFETCH(bool, schedule);
        Bench bench;
        bench.link.SetSqlMode(true);
        int records = 0;
        bench.link.SetRecordOperation([&] { ++records; });
        // ReadCounters goes unanswered, so the batch stalls on its second request.
        bench.channel.script = [](const QByteArray& request) {
            return quint8(request[0]) == ReadCounters ? QList<QByteArray>{} : QList<QByteArray>{FakeChannel::Answer(request)};
        };
        QSignalSpy finished(&bench.link, &MeterLink::BatchFinished);
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 2, 5000);
        bench.SetWritePending(schedule);
        bench.link.Append(SettingsBatch());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(ReadCounters) >= 0, 5000);
        // Disconnects while the batch waits on ReadCounters.
        bench.link.ActionDisconnectExecute();
        // A write cut short is not recorded, even in SQL mode.
        QCOMPARE(records, 0);
        QCOMPARE(bench.link.Indicator(), ResultIndicator::Red);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][1].value<BatchOutcome>(), BatchOutcome::CutShort);
        // One message, and a protocol line giving the cause.
        QCOMPARE(bench.dialogs.messages.size(), 1);
        QVERIFY(bench.link.Protocol().Lines().contains("Запись прервана: связь разорвана."));
        // Both pending flags end cleared, whichever kind was set.
        QVERIFY(!bench.link.SettingsWritePending());
        QVERIFY(!bench.link.ScheduleWritePending());
    }

    // Connecting empties the queue at the first request: a write queued in
    // the moment before is cut short, not reported as written.
    void writeQueuedWhileConnectingIsCutShort_data()
    {
        AddWriteBatchRows();
    }
    void writeQueuedWhileConnectingIsCutShort()
    {
        QFETCH(bool, schedule);
        Bench bench;
        bench.link.SetSqlMode(true);
        int records = 0;
        bench.link.SetRecordOperation([&] { ++records; });
        QSignalSpy finished(&bench.link, &MeterLink::BatchFinished);
        QVERIFY(bench.Connect());
        // Queued straight after Connect returns, before the first request.
        bench.SetWritePending(schedule);
        bench.link.Append(SettingsBatch());
        // Emptying the queue at the first request cuts the batch short.
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 5000);
        QCOMPARE(finished[0][1].value<BatchOutcome>(), BatchOutcome::CutShort);
        QCOMPARE(bench.link.Indicator(), ResultIndicator::Red);
        QCOMPARE(bench.dialogs.messages.size(), 1);
        QVERIFY(bench.link.Protocol().Lines().contains("Запись прервана: связь устанавливается."));
        // The poll starts as after any connection, and nothing completes later.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Find(ReadClock) >= 0, 5000);
        // Still one outcome, nothing recorded, and the write never sent.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(records, 0);
        QVERIFY(!bench.channel.requests.contains(SettingsBatch()[3]));
    }

    // A port that vanishes (an adapter pulled) is let go as the disconnect
    // command does, once, with one message; a write it cuts short shows red
    // without a second message. The operator can connect again.
    void vanishedPortDisconnectsOnce_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("polling") << false;
        QTest::newRow("writing") << true;
    }
    void vanishedPortDisconnectsOnce()
    {
        QFETCH(bool, writing);
        Bench bench;
        bench.channel.script = [](const QByteArray& request) {
            // The same stall on ReadCounters as when a disconnect cuts a write short.
            return quint8(request[0]) == ReadCounters ? QList<QByteArray>{} : QList<QByteArray>{FakeChannel::Answer(request)};
        };
        QSignalSpy lost(&bench.link, &MeterLink::PortLost);
        QSignalSpy finished(&bench.link, &MeterLink::BatchFinished);
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 3, 5000);
        if (writing) {
            bench.link.SetSettingsWritePending(true);
            bench.link.Append(SettingsBatch());
            QTRY_VERIFY_WITH_TIMEOUT(bench.Find(ReadCounters) >= 0, 5000);
        }
        // The channel closes a lost port itself before it says so.
        bench.channel.open = false;
        emit bench.channel.Lost(QStringLiteral("линия оборвана"));
        // Reported twice; the second report adds no signal and no message.
        emit bench.channel.Lost(QStringLiteral("линия оборвана"));

        const QString text = QStringLiteral("Порт COM1 недоступен: линия оборвана");
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost[0][0].toString(), text);
        // One message, built from the protocol line's text with the disconnect noted after it.
        QCOMPARE(bench.dialogs.messages, QStringList{"Ошибка: " + text + ". Связь разорвана."});
        QVERIFY(bench.link.Protocol().Lines().contains(text));
        QVERIFY(!bench.link.Connected());
        QVERIFY(!bench.link.MeterAnswering());
        QVERIFY(!bench.link.MeterCommandsFree());
        QCOMPARE(finished.size(), writing ? 1 : 0);
        // Red only when a write was cut short; polling alone leaves it hidden.
        QCOMPARE(bench.link.Indicator(), writing ? ResultIndicator::Red : ResultIndicator::Hidden);

        const int before = bench.Sent();
        QVERIFY(bench.Connect());
        // Connecting again sends requests.
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= before + 2, 5000);
    }

    void reconnectStartsAFreshProtocol()
    {
        Bench bench;
        // Dumps on, so the first protocol line is a send.
        bench.link.SetWorkMode(NumberEditing);
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= 4, 5000);
        bench.link.ActionDisconnectExecute();
        const int before = bench.Sent();
        QVERIFY(bench.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(bench.Sent() >= before + 3, 5000);
        // The sent counter starts again with the new connection.
        QCOMPARE(bench.link.SentCount(), bench.Sent() - before);
        // The protocol was cleared: its first line is the new connection's version request.
        QVERIFY(bench.link.Protocol().Lines().first().contains(" Send 00 02 80 71 "));
    }
};

VM742_TEST_MAIN(TestMeterLink)
#include "tst_meter_link.moc"
