// vm742-cli read, run as the operator runs it: on the simulated meter, on a
// port that cannot be opened and on a line where nothing answers.

#include "cli_run.h"
#include "link/forbidden_port.h"
#include "link/qt_serial_channel.h"
#include "sim/pseudo_terminal.h"
#include "support/test_registry.h"
#include "workstation/workstation_identity.h"

#include <QProcess>
#include <QTest>
#include <optional>

namespace {

// Keeps each line's text before its first tab, which is the caption column. A line with no tab is
// kept whole.
QStringList Captions(const QStringList& lines)
{
    QStringList captions;
    for (const QString& line : lines)
        captions << line.section('\t', 0, 0);
    return captions;
}

// The three ways opening the port fails: the path does not exist, another handle holds it, or the
// user lacks the rights to it.
enum class Obstacle { Missing, HeldOpen, Forbidden };

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestReadCommand : public QObject {
    Q_OBJECT
private slots:
    void readsTheSimulatedMeter()
    {
        // --sim reads the simulated meter instead of a serial port.
        const CliRun run = RunCli({"read", "--sim", "--password", "123456"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // The short report's lines: separators and indicator items have no name.
        QStringList captions{"Системное время", "", "Тип", "Заводской номер", "Версия ПО", "", "Дата / время",
            "Автопереход на летнее время", "Тест часов", "", "Расчетный день", "Расчетный час",
            "Контрольная сумма тарифного расписания", "", "Время интегрирования пиковой мощности, мин.", "",
            "Номер ДДМ", "Режим тарификации ДДМ", "Статус баланса ДДМ", "Последний сеанс ДДМ", "", "Время работы",
            "Счетчик коррекций", "Текущий тариф", "", "Текущая мощность, Вт", ""};
        // Each tariff has two rows, current and settlement, in tariff order.
        for (const QString row : {"1 тариф", "2 тариф", "3 тариф", "4 тариф", "5 тариф", "6 тариф", "7 тариф",
                 "8 тариф"})
            captions << row + " (текущие)" << row + " (РДЧ)";
        captions << "" << "Пиковая мощность, Вт (текущие)" << "Пиковая мощность, Вт (РДЧ)"
                 << "Время фиксации (текущие)" << "Время фиксации (РДЧ)" << "";
        // The simulated meter shows the first three items and has one route.
        captions << "Индикатор" << "" << "" << "" << "" << "Группа : " << "Адрес : " << "3";
        QCOMPARE(Captions(run.out), captions);
        // The first line is the workstation's time, which changes between runs, so only a
        // non-empty value is checked.
        QVERIFY2(!run.out[0].section('\t', 1).isEmpty(), qPrintable(run.out[0]));
        // Exact caption-tab-value lines. "\t" is a separator line, where both caption and value
        // are empty.
        for (const char* line : {"\t", "Тип\tVelmar742.03", "Заводской номер\t104217", "Версия ПО\t2.5",
                 "Режим тарификации ДДМ\tавто", "1 тариф (текущие)\t1234.567", "2 тариф (РДЧ)\t541.500",
                 "8 тариф (РДЧ)\t0.000", "Пиковая мощность, Вт (РДЧ)\t3120", "Индикатор\t",
                 "\tСуммарное потребление", "\tДата", "Группа : \t1", "Адрес : \t17", "3\t200117"})
            QVERIFY2(run.out.contains(line), line);
    }

    // The message says why, in the tool's words as in the window's.
    void failsWhenThePortCannotBeOpened_data()
    {
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("no such port") << Obstacle::Missing
                                      << QStringList{"Ошибка открытия порта /dev/nonexistent: порт не найден"};
        QTest::newRow("held by another program") << Obstacle::HeldOpen
                                                 << QStringList{"Ошибка открытия порта <port>: порт занят"};
        QTest::newRow("the user may not open it")
            << Obstacle::Forbidden
            << QStringList{"Ошибка открытия порта <port>: нет прав на доступ к порту",
                   "должен входить в группу dialout", "\nsudo usermod -aG dialout <user>\n"};
    }
    void failsWhenThePortCannotBeOpened()
    {
        QFETCH(Obstacle, obstacle);
        QFETCH(QStringList, said);
        PseudoTerminal line;
        // The Missing case uses a path that does not exist. The other cases use the
        // pseudo-terminal's slave, so the port exists.
        const QString port = obstacle == Obstacle::Missing ? QStringLiteral("/dev/nonexistent") : line.SlavePath();
        QtSerialChannel holder(LineSettings::Meter());
        // holder opens the port in this process and keeps it open until the test ends, so the tool
        // finds the port busy.
        if (obstacle == Obstacle::HeldOpen) {
            holder.SetPortName(port);
            holder.Open();
        }
        CliRun run;
        QString user;
        {
            // The optional builds ForbiddenPort only in the Forbidden case and destroys it when
            // the block ends, after the run. If it cannot take the rights away, the test is
            // skipped instead of failed.
            std::optional<ForbiddenPort> forbidden;
            if (obstacle == Obstacle::Forbidden && !forbidden.emplace(port).Ready())
                QSKIP("the system does not let this test take the rights to a port away");
            run = RunCli({"read", "--port", port});
            // The login name fills the <user> placeholder of the expected advice.
            user = LoginName();
        }
        QVERIFY(run.exitCode > 0);
        QCOMPARE(run.out, QStringList{});
        // text is copied on each pass, so the replacements do not change said. They put the real
        // port and user into the expected messages.
        for (QString text : said)
            QVERIFY2(run.err.contains(text.replace("<port>", port).replace("<user>", user)), qPrintable(run.err));
    }

    void failsWhenTheMeterDoesNotAnswer()
    {
        // Nothing runs on the master side of this pseudo-terminal, so every request goes
        // unanswered.
        PseudoTerminal silentLine;
        QElapsedTimer timer;
        timer.start();
        // A 200 ms timeout per request keeps the run short.
        const CliRun run = RunCli({"read", "--port", silentLine.SlavePath(), "--timeout", "200"});
        QVERIFY(run.exitCode > 0);
        QCOMPARE(run.out, QStringList{});
        // The sixth timeout in a row ends it.
        QCOMPARE(run.err.count("Timeout."), 6);
        // Six timeouts of 200 ms take about 1.2 s. The 10 s bound fails a run that keeps retrying
        // past the sixth.
        QVERIFY(timer.elapsed() < 10000);
    }
};

VM742_GUILESS_TEST_MAIN(TestReadCommand)
#include "tst_read_command.moc"
