// The lines a journal record's status byte stands for.

#include "meter/status_decoding.h"
#include "support/test_registry.h"

#include <QTest>

class TestStatusDecoding : public QObject {
    Q_OBJECT
private slots:
    void decodeStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        // Status 0 gives only the consumption line.
        QTest::newRow("0") << 0 << QStringList{"Потребление в норме."};
        // 255 is a case of its own: one line instead of the lines of its set bits.
        QTest::newRow("255: power off only") << 255 << QStringList{"Выключение питания"};
        // 0xE0 sets bits 7, 6 and 5, which give the DDM, clock-setting and timer lines in that
        // order; then the two low bits 00 give Потребление в норме.
        QTest::newRow("224") << 224
                             << QStringList{"ДДМ не описан.", "Дата и время таймера не установлены.",
                                    "Неисправность таймера календаря.", "Потребление в норме."};
        // Low bits 11 give no consumption line, and no other bit is set.
        QTest::newRow("3") << 3 << QStringList{};
        // 0x23 is bit 5 with low bits 11, so the timer line stands alone.
        QTest::newRow("35") << 35 << QStringList{"Неисправность таймера календаря."};
        // 0x81 is bit 7 with low bits 01, which give the ДДМ > ББ line.
        QTest::newRow("129") << 129 << QStringList{"ДДМ не описан.", "Потребление ДДМ > ББ."};
        // 0x42 is bit 6 with low bits 10, which give the ДДМ < ББ line.
        QTest::newRow("66") << 66 << QStringList{"Дата и время таймера не установлены.", "Потребление ДДМ < ББ."};
    }
    void decodeStatus()
    {
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        // The lines follow the bits from 7 down, with the consumption line last.
        QCOMPARE(DecodeStatus(status), lines);
    }
};

VM742_GUILESS_TEST_MAIN(TestStatusDecoding)
#include "tst_status_decoding.moc"
