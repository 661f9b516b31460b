#include "window/journals/diary_chart_view.h"

#include "window/journals/chart_parts.h"
#include "window/journals/chart_tooltip.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

constexpr int LineWidth = 2;
constexpr qreal EventMarkerSize = 11;
// Tariff 1's colour is all but white: a grey plot keeps its line in sight.
const QColor PlotBackground(112, 112, 112);

// The time axis labels the local time of its values, while the table shows
// the meter's clock as it counts, in UTC: the meter's time of day is placed
// where the local clock shows it, so that both read alike.
double AxisTime(double utcMs)
{
    const QDateTime meterClock = QDateTime::fromMSecsSinceEpoch(qint64(utcMs), Qt::UTC);
    return double(QDateTime(meterClock.date(), meterClock.time()).toMSecsSinceEpoch());
}

QList<QPointF> OnAxis(QList<QPointF> points)
{
    for (QPointF& point : points)
        point.setX(AxisTime(point.x()));
    return points;
}

QPointF PointOf(const ReadingPoint& reading)
{
    return {AxisTime(double(reading.stamp.toMSecsSinceEpoch())), reading.reading};
}

// The readings where their tooltips are to be found, and the tooltips.
struct Marks {
    QList<QPointF> points;
    QStringList tooltips;
};

Marks MarksOf(const QList<ReadingPoint>& readings)
{
    Marks marks;
    for (const ReadingPoint& reading : readings) {
        marks.points << PointOf(reading);
        marks.tooltips << reading.tooltip;
    }
    return marks;
}

// The tooltip of the mark nearest the mouse while the series is hovered.
void ShowMarkTooltips(QChart& chart, QXYSeries& series, const Marks& marks)
{
    QObject::connect(&series, &QXYSeries::hovered, &series, [&chart, &series, marks](QPointF at, bool hovered) {
        ShowHoverTooltip(hovered, marks.tooltips.value(NearestPoint(chart, &series, marks.points, at)));
    });
}

QLineSeries* StepLine(const TariffLine& line, const TariffColors& colors)
{
    auto* series = new QLineSeries;
    series->setName(line.name);
    QPen pen(TariffChartColor(colors, line.tariff), LineWidth);
    // The single-tariff register shares tariff 1's colour: its dashes tell
    // them apart.
    if (line.tariff == 0)
        pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    series->append(OnAxis(StepVertices(line.points)));
    return series;
}

QScatterSeries* EventMarks(const QList<ReadingPoint>& events)
{
    auto* series = new QScatterSeries;
    series->setName(JournalChartText::Events);
    series->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    series->setMarkerSize(EventMarkerSize);
    series->setColor(JournalChartColor::Event);
    series->setBorderColor(Qt::white);
    for (const ReadingPoint& event : events)
        series->append(PointOf(event));
    return series;
}

} // namespace

QChart* DiaryChart(const ConsumptionChart& readings, const QString& title, const TariffColors& colors)
{
    QChart* chart = NewChart(title);
    chart->setPlotAreaBackgroundBrush(PlotBackground);
    chart->setPlotAreaBackgroundVisible(true);
    auto* timeAxis = new QDateTimeAxis;
    timeAxis->setTitleText(JournalChartText::TimeAxis);
    timeAxis->setFormat(JournalChartText::TimeFormat);
    QValueAxis* readingAxis = NewValueAxis(JournalChartText::ReadingAxis);
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(readingAxis, Qt::AlignLeft);

    for (const TariffLine& line : readings.lines) {
        QLineSeries* series = StepLine(line, colors);
        AddSeries(*chart, series, timeAxis, readingAxis);
        ShowMarkTooltips(*chart, *series, MarksOf(line.points));
    }
    QScatterSeries* events = EventMarks(readings.events);
    AddSeries(*chart, events, timeAxis, readingAxis);
    ShowMarkTooltips(*chart, *events, MarksOf(readings.events));
    // Readings run far from zero: the axis spans them, in round steps.
    readingAxis->applyNiceNumbers();
    return chart;
}
