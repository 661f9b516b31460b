/*
 * Turns a list of MonthBar into a chart with a month category axis along the bottom, an energy
 * axis on the left and a power axis on the right. One stacked bar series holds one bar set per
 * tariff with a value per month, and a line series draws each month's peak power against the
 * separate power axis. Both value axes start at zero. The tariff colours are read once, while the
 * chart is built. Each month's tooltip text is copied into the hover handlers, so it stays
 * available after YearChart returns.
 */
#include "window/journals/year_chart_view.h"

#include "meter/tariff_caption.h"
#include "window/journals/chart_parts.h"
#include "window/journals/chart_tooltip.h"

#include <QBarCategoryAxis>
#include <QLegendMarker>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <numeric>

namespace {

// Tariff 1's colour is all but white: an outline keeps its part of a stack
// in sight.
const QColor StackOutline(96, 96, 96);
constexpr int PeakWidth = 2;
// Twelve captions side by side do not fit a window of the station's width.
constexpr int MonthLabelAngle = -45;

QStackedBarSeries* EnergyStacks(const QList<MonthBar>& months, const TariffColors& colors)
{
    auto* stacks = new QStackedBarSeries;
    // Sets run from tariff 1 to TariffCount and are read at index tariff - 1. A month with no
    // energy gets 0, so every set has one value per category.
    for (int tariff = 1; tariff <= TariffCount; ++tariff) {
        auto* set = new QBarSet(TariffCaption(tariff));
        set->setColor(TariffChartColor(colors, tariff));
        set->setBorderColor(StackOutline);
        for (const MonthBar& month : months)
            set->append(month.energy ? (*month.energy)[tariff - 1] : 0.0);
        stacks->append(set);
    }
    return stacks;
}

// x is the month's place among the categories.
QList<QPointF> PeakPoints(const QList<MonthBar>& months)
{
    // QBarCategoryAxis puts the n-th category at x = n, so the points line up with the stacks.
    QList<QPointF> points;
    for (int index = 0; index < months.size(); ++index)
        points << QPointF(index, months[index].peakPower);
    return points;
}

double HighestStack(const QList<MonthBar>& months)
{
    // A stack's height is the sum of its tariffs, for example 10 + 5 + 0 = 15. Months with no
    // energy are skipped.
    double highest = 0;
    for (const MonthBar& month : months)
        if (month.energy)
            highest = std::max(highest, std::accumulate(month.energy->cbegin(), month.energy->cend(), 0.0));
    return highest;
}

double HighestPeak(const QList<MonthBar>& months)
{
    quint32 highest = 0;
    for (const MonthBar& month : months)
        highest = std::max(highest, month.peakPower);
    return highest;
}

// From zero, as bars are read; an empty journal still gets a scale.
QValueAxis* ZeroBasedAxis(const QString& title, double highest)
{
    QValueAxis* axis = NewValueAxis(title);
    // The top is at least 1, so an all-zero journal gets 0 to 1 instead of an empty range.
    // applyNiceNumbers then moves the ends to round tick values.
    axis->setRange(0, std::max(highest, 1.0));
    axis->applyNiceNumbers();
    return axis;
}

QBarCategoryAxis* MonthAxis(const QList<MonthBar>& months)
{
    auto* axis = new QBarCategoryAxis;
    axis->setTitleText(JournalChartText::MonthAxis);
    axis->setLabelsAngle(MonthLabelAngle);
    // Keeps the rotated month labels whole instead of shortening them with an ellipsis.
    axis->setTruncateLabels(false);
    for (const MonthBar& month : months)
        axis->append(month.label);
    return axis;
}

// The legend names the tariffs the journal has energy on, and the peak.
void HideUnusedTariffs(QLegend& legend, QStackedBarSeries& stacks, const QList<int>& used)
{
    // The markers come in the order the sets were added, so marker tariff - 1 belongs to that
    // tariff.
    const QList<QLegendMarker*> markers = legend.markers(&stacks);
    for (int tariff = 1; tariff <= markers.size(); ++tariff)
        markers[tariff - 1]->setVisible(used.contains(tariff));
}

} // namespace

QChart* YearChart(const QList<MonthBar>& months, const QString& title, const TariffColors& colors)
{
    QChart* chart = NewChart(title);
    QBarCategoryAxis* monthAxis = MonthAxis(months);
    QValueAxis* energyAxis = ZeroBasedAxis(JournalChartText::EnergyAxis, HighestStack(months));
    QValueAxis* powerAxis = ZeroBasedAxis(JournalChartText::PowerAxis, HighestPeak(months));
    chart->addAxis(monthAxis, Qt::AlignBottom);
    chart->addAxis(energyAxis, Qt::AlignLeft);
    chart->addAxis(powerAxis, Qt::AlignRight);
    // Copied into each lambda by value, so they outlive this function.
    QStringList tooltips;
    for (const MonthBar& month : months)
        tooltips << month.tooltip;

    QStackedBarSeries* stacks = EnergyStacks(months, colors);
    AddSeries(*chart, stacks, monthAxis, energyAxis);
    // The markers exist only once the series is in the chart, so this must come after AddSeries.
    HideUnusedTariffs(*chart->legend(), *stacks, TariffsWithEnergy(months));
    // The bar index is the month index; value() gives an empty text for an index out of range.
    QObject::connect(stacks, &QStackedBarSeries::hovered, stacks,
        [tooltips](bool hovered, int index) { ShowHoverTooltip(hovered, tooltips.value(index)); });

    auto* peaks = new QLineSeries;
    peaks->setName(JournalChartText::PeakPower);
    peaks->setPen(QPen(JournalChartColor::PeakPower, PeakWidth));
    peaks->setPointsVisible(true);
    const QList<QPointF> points = PeakPoints(months);
    peaks->append(points);
    AddSeries(*chart, peaks, monthAxis, powerAxis);
    // The line's hover reports a position rather than an index, so NearestPoint maps it to a
    // month. The connection's context is peaks, so it goes away with the series.
    QObject::connect(peaks, &QLineSeries::hovered, peaks, [chart, peaks, points, tooltips](QPointF at, bool hovered) {
        ShowHoverTooltip(hovered, tooltips.value(NearestPoint(*chart, peaks, points, at)));
    });
    return chart;
}
