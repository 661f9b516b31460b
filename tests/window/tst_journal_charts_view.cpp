// The journals as charts in the window: each page shows its table until
// "График" is checked; a chart is drawn again only when its journal has
// changed, and then only in view; both charts follow a read from the
// simulated meter (the yearly one as the months' energy stacked by tariff
// with the peak power on its own axis, the consumption one as step lines
// per tariff with the abnormal records marked, at the times the table
// shows), carry the exact values in their tooltips and empty at the
// meter-state reset, while export keeps writing the table.

#include "opened_urls.h"
#include "session_fixture.h"
#include "support/test_registry.h"
#include "xls_reader.h"

#include "journals/journal_charts.h"
#include "journals/journal_reads.h"
#include "meter/tariff_caption.h"
#include "schedule/tariff_colors.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QJsonArray>
#include <QLineSeries>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <ctime>

namespace {

// The readings' encoding on the wire rounds them.
constexpr double KwhTolerance = 0.01;

struct JournalPage {
    int index;
    QString name;
    const char* button;
    const char* stack;
    const char* table;
    const char* chart;
};

const JournalPage Pages[] = {
    {0, YearJournalName, "BtnChartYear", "StackYear", "GridJournal", "ChartYear"},
    {1, DiaryJournalName, "BtnChartDiary", "StackDiary", "ListDiary", "ChartDiary"},
};

QChart* ChartOf(TFormMain& form, const char* view)
{
    return Find<QChartView>(form, view)->chart();
}

// Which chart the view shows, by address alone: a chart drawn over has
// been deleted.
const void* Drawing(TFormMain& form, const char* view)
{
    return ChartOf(form, view);
}

template <typename Series>
QList<Series*> SeriesOf(QChart* chart)
{
    QList<Series*> found;
    for (QAbstractSeries* series : chart->series())
        if (auto* typed = qobject_cast<Series*>(series))
            found << typed;
    return found;
}

QLineSeries* PeakLine(QChart* chart)
{
    const QList<QLineSeries*> lines = SeriesOf<QLineSeries>(chart);
    return lines.size() == 1 ? lines[0] : nullptr;
}

QStringList Categories(QChart* chart)
{
    const QList<QAbstractAxis*> axes = chart->axes(Qt::Horizontal);
    auto* months = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes[0]);
    return months ? months->categories() : QStringList{QStringLiteral("no month axis")};
}

QColor Expected(int tariff)
{
    return TariffChartColor(TariffColors(nullptr), tariff);
}

// A month of the simulated meter's yearly journal as its chart should show it.
struct ExpectedMonth {
    QString label;
    std::optional<std::array<double, 8>> energy;
    quint32 peak = 0;
};

// The energy of a month is known only from the month before and while no
// register has gone back.
QList<ExpectedMonth> ExpectedYear(const YearJournal& journal)
{
    QList<ExpectedMonth> months;
    for (int month = 0; month < int(journal.size()); ++month) {
        if (!journal[month])
            continue;
        ExpectedMonth expected{YearGridMonthCaptions()[month] + QStringLiteral(" 24"), std::nullopt,
            journal[month]->peak.watts};
        const auto& previous = month > 0 ? journal[month - 1] : std::nullopt;
        if (previous) {
            std::array<double, 8> energy{};
            for (int tariff = 0; tariff < 8; ++tariff)
                energy[tariff] = journal[month]->readings[tariff] - previous->readings[tariff];
            if (std::all_of(energy.cbegin(), energy.cend(), [](double kWh) { return kWh >= 0; }))
                expected.energy = energy;
        }
        months << expected;
    }
    return months;
}

QString TariffName(int tariff)
{
    return tariff == 0 ? QStringLiteral("Однотарифный") : TariffCaption(tariff);
}

// The simulated meter's consumption records as readings by tariff, by time.
QMap<int, QList<ConsumptionRecord>> ExpectedLines(const ConsumptionJournal& journal)
{
    QMap<int, QList<ConsumptionRecord>> lines;
    for (const auto& record : journal)
        if (record)
            lines[record->tariff] << *record;
    for (QList<ConsumptionRecord>& line : lines)
        std::sort(line.begin(), line.end(),
            [](const ConsumptionRecord& a, const ConsumptionRecord& b) { return a.stamp < b.stamp; });
    return lines;
}

QString TooltipRecord(const QString& tooltip)
{
    return QRegularExpression(QStringLiteral("Запись № (\\d+)")).match(tooltip).captured(1);
}

QTreeWidgetItem* DiaryRow(QTreeWidget& list, const QString& number)
{
    const QList<QTreeWidgetItem*> rows = list.findItems(number, Qt::MatchExactly, 0);
    return rows.size() == 1 ? rows[0] : nullptr;
}

// The hover's tooltip, gone again once the mouse leaves.
QString HoverTooltip(const std::function<void(bool)>& hover)
{
    hover(true);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    hover(false);
    return text;
}

void ChooseTariffColor(TFormMain& form, RecordingDialogs& dialogs, int tariff, quint32 color)
{
    dialogs.color = color;
    auto* button = form.findChild<QRadioButton*>(QStringLiteral("Tariff%1").arg(tariff));
    QVERIFY(button);
    emit button->customContextMenuRequested({});
}

void ResetMeterState(TFormMain& form)
{
    auto* reset = Find<QAction>(form, "ActionReset");
    QVERIFY(reset->isEnabled());
    reset->trigger();
}

} // namespace

class TestJournalChartsView : public QObject {
    Q_OBJECT

private slots:
    // The meter's clock is UTC while the workstation's is not: a chart
    // that labels its times by the local clock would show them shifted.
    void initTestCase()
    {
        qputenv("TZ", "MSK-3");
        tzset();
        QCOMPARE(QDateTime(QDate(2024, 6, 1), QTime(12, 0)).offsetFromUtc(), 3 * 3600);
    }

    // The table until the button is checked, the chart while it is.
    void tableUntilChartChosen_data() { PageRows(); }
    void tableUntilChartChosen()
    {
        QFETCH(int, page);
        const JournalPage& journal = Pages[page];
        FormFixture fixture;
        auto form = fixture.Open();
        form->show();
        ShowJournalPage(*form, page);
        auto* button = Find<QPushButton>(*form, journal.button);
        auto* stack = Find<QStackedWidget>(*form, journal.stack);
        auto* table = Find<QWidget>(*form, journal.table);
        auto* view = Find<QChartView>(*form, journal.chart);
        QCOMPARE(button->text(), QStringLiteral("График"));
        QVERIFY(button->isCheckable());
        QVERIFY(!button->isChecked());
        QCOMPARE(stack->currentWidget(), table);
        QVERIFY(table->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(stack->currentWidget(), view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->chart()->title(), journal.name);

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(stack->currentWidget(), table);
    }

    // A change while the chart is out of sight, behind its table or on the
    // other page, is drawn once the chart comes into view; showing it again
    // without a change draws nothing.
    void drawnOnlyWhenChangedAndInView_data() { PageRows(); }
    void drawnOnlyWhenChangedAndInView()
    {
        QFETCH(int, page);
        const JournalPage& journal = Pages[page];
        FormFixture fixture;
        auto form = fixture.Open();
        form->show();
        JournalReads& journals = form->Core().journals;
        const auto change = [&] {
            if (page == 0)
                emit journals.YearChanged();
            else
                emit journals.DiaryCleared();
        };
        ShowJournalPage(*form, page);
        auto* button = Find<QPushButton>(*form, journal.button);
        QTest::mouseClick(button, Qt::LeftButton);
        const void* drawn = Drawing(*form, journal.chart);

        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(Drawing(*form, journal.chart), drawn);

        change();
        QVERIFY(Drawing(*form, journal.chart) != drawn);
        drawn = Drawing(*form, journal.chart);

        QTest::mouseClick(button, Qt::LeftButton);
        change();
        QCOMPARE(Drawing(*form, journal.chart), drawn);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(Drawing(*form, journal.chart) != drawn);
        drawn = Drawing(*form, journal.chart);

        ShowJournalPage(*form, 1 - page);
        change();
        QCOMPARE(Drawing(*form, journal.chart), drawn);
        ShowJournalPage(*form, page);
        QVERIFY(Drawing(*form, journal.chart) != drawn);
    }

    // The yearly journal read with the chart in view, two months without
    // a stack: one after a month the meter has no record of, one where a
    // register went back. Export still writes the table, and after the
    // reset the chart is empty, in the tariff colour chosen meanwhile.
    void yearlyChart()
    {
        SessionFixture fixture;
        YearJournal& journal = fixture.Meter().yearJournal;
        journal[4].reset();
        journal[8]->readings[1] = journal[7]->readings[1] - 5;
        const QList<ExpectedMonth> expected = ExpectedYear(journal);
        TFormMain& form = fixture.Window();
        fixture.ConnectAndPoll();
        ShowJournalPage(form, 0);
        QTest::mouseClick(Find<QPushButton>(form, "BtnChartYear"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(form, "BtnReadJournalYear"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Find<QProgressBar>(form, "GaugeJournal")->value(), 12, SessionTimeoutMs);

        QChart* chart = ChartOf(form, "ChartYear");
        QCOMPARE(chart->title(),
            QStringLiteral("Счетчик № %1, Годовой журнал").arg(form.Core().readings.MeterNumber()));
        QStringList labels;
        for (const ExpectedMonth& month : expected)
            labels << month.label;
        QCOMPARE(Categories(chart), labels);
        const QList<QStackedBarSeries*> stacks = SeriesOf<QStackedBarSeries>(chart);
        QCOMPARE(stacks.size(), 1);
        const QList<QBarSet*> sets = stacks[0]->barSets();
        QCOMPARE(sets.size(), 8);
        for (int tariff = 1; tariff <= 8; ++tariff) {
            QBarSet* set = sets[tariff - 1];
            QCOMPARE(set->label(), TariffCaption(tariff));
            QCOMPARE(set->color(), Expected(tariff));
            QCOMPARE(set->count(), int(expected.size()));
            for (int month = 0; month < expected.size(); ++month) {
                const double kWh = expected[month].energy ? (*expected[month].energy)[tariff - 1] : 0;
                QVERIFY2(qAbs(set->at(month) - kWh) < KwhTolerance,
                    qPrintable(QStringLiteral("%1, %2: %3").arg(labels[month]).arg(tariff).arg(set->at(month))));
            }
        }

        QLineSeries* peaks = PeakLine(chart);
        QVERIFY(peaks);
        QCOMPARE(peaks->name(), JournalChartText::PeakPower);
        QCOMPARE(peaks->count(), int(expected.size()));
        for (int month = 0; month < expected.size(); ++month)
            QCOMPARE(peaks->at(month), QPointF(month, expected[month].peak));
        const QList<QAbstractAxis*> peakAxes = peaks->attachedAxes();
        QVERIFY(std::any_of(peakAxes.cbegin(), peakAxes.cend(), [](QAbstractAxis* axis) {
            return axis->alignment() == Qt::AlignRight && axis->titleText() == JournalChartText::PowerAxis;
        }));

        // Over a month's stack and over its peak: the month's values, or
        // why it has no stack.
        const QList<std::pair<int, QString>> tooltips{
            {1, QStringLiteral("Всего: ")},
            {5, QStringLiteral("Нет записи за предыдущий месяц")},
            {8, QStringLiteral("Показания 2 тариф меньше")},
        };
        for (const auto& [calendarMonth, line] : tooltips) {
            const QString label = YearGridMonthCaptions()[calendarMonth] + QStringLiteral(" 24");
            const int month = int(labels.indexOf(label));
            QVERIFY2(month >= 0, qPrintable(label));
            const QString overStack =
                HoverTooltip([&](bool on) { emit stacks[0]->hovered(on, month, sets[0]); });
            QVERIFY2(overStack.startsWith(label) && overStack.contains(line), qPrintable(overStack));
            const QPointF nearPeak(month + 0.2, peaks->at(month).y());
            QCOMPARE(HoverTooltip([&](bool on) { emit peaks->hovered(nearPeak, on); }), overStack);
        }

        OpenedUrls opened({QStringLiteral("file")});
        const QString file = fixture.startDir.filePath("year.xls");
        fixture.dialogs.saveFile = file;
        QTest::mouseClick(Find<QPushButton>(form, "BtnExportJournalYear"), Qt::LeftButton);
        const QJsonArray rows = ReadXls(file)["sheets"].toArray().at(0).toObject()["rows"].toArray();
        QCOMPARE(rows.size(), 14);
        auto* grid = Find<QTableWidget>(form, "GridJournal");
        for (int column = 0; column < grid->columnCount(); ++column)
            QCOMPARE(rows[1].toArray()[column].toArray()[1].toString(), grid->item(0, column)->text());
        QCOMPARE(rows[2].toArray()[0].toArray()[1].toString(), grid->item(1, 0)->text());

        const quint32 chosen = WinColor(10, 200, 30);
        ChooseTariffColor(form, fixture.dialogs, 2, chosen);
        ResetMeterState(form);
        chart = ChartOf(form, "ChartYear");
        QCOMPARE(Categories(chart), QStringList{});
        for (QBarSet* set : SeriesOf<QStackedBarSeries>(chart).value(0)->barSets())
            QCOMPARE(set->count(), 0);
        QCOMPARE(PeakLine(chart)->count(), 0);
        QCOMPARE(SeriesOf<QStackedBarSeries>(chart).value(0)->barSets().value(1)->color(), QColor(10, 200, 30));
    }

    // The consumption journal read with the chart in view: a step line per
    // tariff through its readings by time, the abnormal records marked,
    // every mark at the time the table shows for its record. The reset
    // while the table is in view leaves the chart empty when it is shown.
    void consumptionChart()
    {
        SessionFixture fixture;
        const QMap<int, QList<ConsumptionRecord>> expected = ExpectedLines(fixture.Meter().consumptionJournal);
        int abnormal = 0;
        for (const auto& record : fixture.Meter().consumptionJournal)
            abnormal += record && record->status != 0;
        TFormMain& form = fixture.Window();
        fixture.ConnectAndPoll();
        ShowJournalPage(form, 1);
        auto* button = Find<QPushButton>(form, "BtnChartDiary");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(form, "BtnReadDiary"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Find<QProgressBar>(form, "GaugeJournal")->value(), 249, DiaryTimeoutMs);

        QChart* chart = ChartOf(form, "ChartDiary");
        QCOMPARE(chart->title(),
            QStringLiteral("Счетчик № %1, Журнал потребления").arg(form.Core().readings.MeterNumber()));
        const QList<QLineSeries*> steps = SeriesOf<QLineSeries>(chart);
        QCOMPARE(steps.size(), expected.size());
        int index = 0;
        for (auto tariff = expected.cbegin(); tariff != expected.cend(); ++tariff, ++index) {
            QLineSeries* line = steps[index];
            const QList<ConsumptionRecord>& records = *tariff;
            QCOMPARE(line->name(), TariffName(tariff.key()));
            QCOMPARE(line->pen().color(), Expected(tariff.key()));
            QCOMPARE(line->count(), int(2 * records.size() - 1));
            for (int reading = 0; reading < records.size(); ++reading) {
                QVERIFY(qAbs(line->at(2 * reading).y() - records[reading].reading) < KwhTolerance);
                if (reading > 0)
                    QCOMPARE(line->at(2 * reading - 1).y(), line->at(2 * reading - 2).y());
            }
            const int middle = int(records.size() / 2);
            const QPointF vertex = line->at(2 * middle);
            QCOMPARE(TooltipRecord(HoverTooltip([&](bool on) { emit line->hovered(vertex, on); })),
                QString::number(records[middle].number));
        }

        const QList<QScatterSeries*> marks = SeriesOf<QScatterSeries>(chart);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0]->name(), JournalChartText::Events);
        QCOMPARE(marks[0]->count(), abnormal);
        auto* list = Find<QTreeWidget>(form, "ListDiary");
        for (const QPointF& mark : marks[0]->points()) {
            const QString tooltip = HoverTooltip([&](bool on) { emit marks[0]->hovered(mark, on); });
            QTreeWidgetItem* row = DiaryRow(*list, TooltipRecord(tooltip));
            QVERIFY2(row, qPrintable(tooltip));
            QVERIFY(row->text(2) != QStringLiteral("0"));
            // As the time axis labels it.
            const QString shown =
                QDateTime::fromMSecsSinceEpoch(qint64(mark.x())).toString(JournalChartText::TimeFormat);
            QCOMPARE(shown, row->text(1).left(shown.size()));
        }

        QTest::mouseClick(button, Qt::LeftButton);
        ResetMeterState(form);
        QTest::mouseClick(button, Qt::LeftButton);
        chart = ChartOf(form, "ChartDiary");
        QCOMPARE(SeriesOf<QLineSeries>(chart).size(), 0);
        QCOMPARE(SeriesOf<QScatterSeries>(chart).value(0)->count(), 0);
    }

private:
    static void PageRows()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("yearly") << 0;
        QTest::newRow("consumption") << 1;
    }
};

VM742_TEST_MAIN(TestJournalChartsView)
#include "tst_journal_charts_view.moc"
