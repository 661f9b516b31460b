/*
 * Checks the poll cycle against fixed expectations: the exact bytes PollRequest builds for chosen
 * steps, the index that steps 11 to 31 carry in byte 2, and which step NextPollStep picks after a
 * given one for a given meter type code.
 */
#include "link/poll_cycle.h"
#include "support/test_registry.h"

#include <QTest>

class TestPollCycle : public QObject {
    Q_OBJECT
private slots:
    void wireBytes_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("wire");
        // Steps 12, 13 and 16 to 30 are not in this table; their third byte is covered by
        // routesAndReadingsCarryTheirIndex.
        const QList<QPair<int, const char*>> steps{
            {0, "00028071"}, {1, "010281E1"}, {2, "040282B1"}, {3, "220298D1"}, {4, "080287B1"},
            {5, "11028C21"}, {6, "1E0289D1"}, {7, "2B029E81"}, {8, "0C028571"}, {9, "0D0284E1"},
            {10, "0A0286D1"}, {11, "20030070FA"}, {14, "20030330FB"}, {15, "0F03004133"},
            {31, "0F031040FF"}, {32, "2C029CB1"}, {33, "2A029F11"},
        };
        for (const auto& [step, wire] : steps)
            QTest::addRow("step %d", step) << step << QByteArray::fromHex(wire);
    }
    void wireBytes()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, wire);
        // Both sides are turned into spaced hex, so a mismatch prints readable bytes.
        QCOMPARE(PollRequest(step).toHex(' '), wire.toHex(' '));
    }

    void routesAndReadingsCarryTheirIndex()
    {
        // Step 11 carries 0 and step 14 carries 3; from step 15 the count restarts, so step 31
        // carries 16.
        for (int step = 11; step <= 14; ++step)
            QCOMPARE(int(PollRequest(step)[2]), step - 11);
        for (int step = 15; step <= 31; ++step)
            QCOMPARE(int(PollRequest(step)[2]), step - 15);
    }

    void nextStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<int>("next");
        // Type code 0 runs to step 33 before wrapping to 0, while 34101 wraps after step 31.
        QTest::newRow("type unknown, 31") << 31 << 0 << 32;
        QTest::newRow("type unknown, 33 wraps") << 33 << 0 << 0;
        QTest::newRow("742, 31") << 31 << 74203 << 32;
        QTest::newRow("742, 32") << 32 << 74203 << 33;
        QTest::newRow("341, 30") << 30 << 34101 << 31;
        QTest::newRow("341, 31 wraps") << 31 << 34101 << 0;
        // A type decoded as 341 only after step 31 was queued.
        QTest::newRow("341, 32 wraps") << 32 << 34101 << 0;
        QTest::newRow("1341 is a 341") << 31 << 134101 << 0;
    }
    void nextStep()
    {
        QFETCH(int, step);
        QFETCH(int, typeCode);
        QFETCH(int, next);
        QCOMPARE(NextPollStep(step, typeCode), next);
    }
};

VM742_APPLESS_TEST_MAIN(TestPollCycle)
#include "tst_poll_cycle.moc"
