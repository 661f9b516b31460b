/*
 * Draws the yearly journal chart and the consumption chart, and writes either one to a file. The
 * yearly chart shows stacked monthly tariff bars with a peak-power line; the consumption chart
 * shows step lines per register with event marks. Each public writer hands a painting function to
 * WriteChartFile, which runs it on a 1000×600 image or SVG generator in memory and saves the bytes
 * at once. A painting first fills a ChartFrame with the title, axes, scales and legend swatches,
 * drawn by the same helpers as the data. PaintChartFrame then returns the plot rectangle, into
 * which the data are mapped. With no data, only the frame and a note are painted.
 */
#include "cli/journal_chart_file.h"

#include "cli/journal_chart_frame.h"
#include "meter/tariff_caption.h"
#include "workstation/file_writes.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

namespace {

// Pixels for PNG, and user units of the SVG view box.
constexpr QSize ChartSize(1000, 600);
constexpr int ScreenDpi = 96;
// Limits the left scale. The right, power scale is given as many intervals as the left one gets.
constexpr int MaxValueIntervals = 8;
// Example: 12 months on a 900-pixel plot give 75-pixel slots and 45-pixel bars.
constexpr double BarShare = 0.6; // of a month's width
constexpr double MarkRadius = 3.5;
constexpr double EventRadius = 5.5;
// Between two time labels.
constexpr double TimeLabelGap = 32;
// A shorter time span is widened to this, around its middle.
constexpr double ShortestSpanMs = 2 * 3600 * 1000.0;
// Of the span, before the first reading and after the last, so that their
// marks stay inside the plot.
constexpr double SpanPadding = 0.03;


using Painting = std::function<void(QPainter&, QSize)>;

// A series' edge: its colour darkened, so that a pale tariff colour still
// stands out on white.
QColor EdgeOf(const QColor& color)
{
    // A factor of 160 divides the colour's brightness by 1.6.
    return color.darker(160);
}

QPolygonF SwatchLine(const QRectF& box)
{
    return QPolygonF{{box.left(), box.center().y()}, {box.right(), box.center().y()}};
}

void PaintBarPiece(QPainter& painter, const QRectF& box, const QColor& color)
{
    painter.fillRect(box, color);
    painter.setPen(QPen(EdgeOf(color), 1));
    painter.setBrush(Qt::NoBrush);
    // The outline is drawn after the fill, so the edge lies over the fill's border.
    painter.drawRect(box);
}

void PaintPeakLine(QPainter& painter, const QPolygonF& points)
{
    painter.setPen(QPen(JournalChartColor::PeakPower, 2));
    painter.drawPolyline(points);
}

void PaintPeakMark(QPainter& painter, QPointF point)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(JournalChartColor::PeakPower);
    painter.drawEllipse(point, MarkRadius, MarkRadius);
}

// The single-tariff register shares tariff 1's colour; dashes tell it apart.
void PaintTariffLine(QPainter& painter, const QPolygonF& vertices, const QColor& color, bool singleTariff)
{
    painter.setBrush(Qt::NoBrush);
    // A 4-pixel dark line under a 2-pixel coloured one outlines the series. Where the single
    // register's dashes leave gaps, the edge colour shows through.
    painter.setPen(QPen(EdgeOf(color), 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(vertices);
    painter.setPen(QPen(color, 2, singleTariff ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolyline(vertices);
}

void PaintEventMark(QPainter& painter, QPointF point)
{
    painter.setPen(QPen(JournalChartColor::Event, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(point, EventRadius, EventRadius);
}

double SlotCentre(qsizetype index, qsizetype count)
{
    // Example with 12 slots: index 0 is at 0.5/12 ≈ 0.042 and index 11 is at 11.5/12 ≈ 0.958 of
    // the plot width.
    return (index + 0.5) / count;
}

void PaintStack(QPainter& painter, const QRectF& plot, const ValueScale& scale, double centre, double width,
    const std::array<double, TariffCount>& energy, const TariffColors& colors)
{
    // Tariffs stack from 1 upward on a running base. A zero, negative or NaN piece fails the test
    // below and is skipped. Example: {3, 0, 2} draws tariff 1 from 0 to 3 and tariff 3 from 3 to
    // 5.
    double base = 0;
    for (int tariff = 1; tariff <= TariffCount; ++tariff) {
        const double piece = energy[tariff - 1];
        if (!(piece > 0))
            continue;
        const QPointF top(centre - width / 2, PlotY(plot, scale, base + piece));
        const QPointF bottom(centre + width / 2, PlotY(plot, scale, base));
        PaintBarPiece(painter, QRectF(top, bottom), TariffChartColor(colors, tariff));
        base += piece;
    }
}

void PaintYearChart(QPainter& painter, QSize size, const QList<MonthBar>& bars, const QString& title,
    const TariffColors& colors)
{
    QList<double> totals;
    double maxPeak = 0;
    for (const MonthBar& bar : bars) {
        // A month without energy adds nothing to the energy scale, but its peak still counts
        // toward the power scale.
        if (bar.energy)
            totals << std::accumulate(bar.energy->begin(), bar.energy->end(), 0.0);
        maxPeak = std::max(maxPeak, double(bar.peakPower));
    }
    ChartFrame frame;
    frame.title = title;
    // The scale covers the stacked totals, since each stack reaches its month's total.
    frame.left = {JournalChartText::EnergyAxis, ScaleOver(totals, true, MaxValueIntervals)};
    frame.right = ValueAxis{JournalChartText::PowerAxis, ScaleFromZero(maxPeak, frame.left.scale.Intervals())};
    frame.bottomTitle = JournalChartText::MonthAxis;
    // One tick per month at its slot centre. Slots are fractions, so the plot width is not needed.
    frame.bottomTicks = [&bars](double) {
        QList<AxisTick> ticks;
        for (qsizetype i = 0; i < bars.size(); ++i)
            ticks << AxisTick{SlotCentre(i, bars.size()), bars[i].label};
        return ticks;
    };
    for (const int tariff : TariffsWithEnergy(bars)) {
        const QColor color = TariffChartColor(colors, tariff);
        frame.legend << LegendEntry{TariffCaption(tariff), [color](QPainter& p, const QRectF& box) {
                                        const double side = box.height();
                                        PaintBarPiece(p, QRectF(box.center().x() - side / 2, box.top(), side, side),
                                            color);
                                    }};
    }
    frame.legend << LegendEntry{JournalChartText::PeakPower, [](QPainter& p, const QRectF& box) {
                                    PaintPeakLine(p, SwatchLine(box));
                                    PaintPeakMark(p, box.center());
                                }};

    const QRectF plot = PaintChartFrame(painter, size, frame);
    // The frame is painted first, so an empty chart still shows its axes and legend.
    if (bars.isEmpty()) {
        PaintNoDataNote(painter, plot);
        return;
    }
    const double barWidth = BarShare * plot.width() / bars.size();
    QPolygonF peaks;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const double centre = plot.left() + SlotCentre(i, bars.size()) * plot.width();
        if (bars[i].energy)
            PaintStack(painter, plot, frame.left.scale, centre, barWidth, *bars[i].energy, colors);
        // A month with no energy still gets a peak point, so the line runs through every month.
        peaks << QPointF(centre, PlotY(plot, frame.right->scale, bars[i].peakPower));
    }
    PaintPeakLine(painter, peaks);
    for (const QPointF& peak : peaks)
        PaintPeakMark(painter, peak);
}

// The stretch of time the consumption chart shows, in milliseconds since
// 1970 UTC.
struct TimeSpan {
    // from starts above to, so the span reads as empty until the first Cover call sets both.
    double from = std::numeric_limits<double>::infinity();
    double to = -std::numeric_limits<double>::infinity();

    void Cover(double ms)
    {
        from = std::min(from, ms);
        to = std::max(to, ms);
    }
    bool IsEmpty() const { return from > to; }
    TimeSpan Padded() const
    {
        const double middle = (from + to) / 2;
        // Example: a 1-hour span widens to 2 hours. Its half is then 7,200,000 × 0.53 = 3,816,000
        // ms around the middle.
        const double half = std::max(to - from, ShortestSpanMs) * (0.5 + SpanPadding);
        return {middle - half, middle + half};
    }
    // Only used on a padded span, which is at least 2 hours × 1.06 wide, so the divisor is never
    // zero.
    double Fraction(double ms) const { return (ms - from) / (to - from); }
};

QList<AxisTick> TimeAxisTicks(const TimeSpan& span, double plotWidth)
{
    if (span.IsEmpty())
        return {};
    // The label of time zero is measured as the width of every label in this format.
    const QString sample = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC).toString(JournalChartText::TimeFormat);
    const double labelWidth = QFontMetricsF(ChartTextFont()).horizontalAdvance(sample) + TimeLabelGap;
    QList<AxisTick> ticks;
    // Passes how many labels fit. Example: a 900-pixel plot and 100-pixel labels give 900 / 132,
    // which truncates to 6.
    for (const qint64 ms : TimeTicks(qint64(span.from), qint64(span.to), int(plotWidth / labelWidth)))
        ticks << AxisTick{span.Fraction(double(ms)),
            QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(JournalChartText::TimeFormat)};
    return ticks;
}

void PaintConsumptionChart(QPainter& painter, QSize size, const ConsumptionChart& chart, const QString& title,
    const TariffColors& colors)
{
    QList<QPolygonF> steps;
    QList<double> readings;
    TimeSpan data;
    for (const TariffLine& line : chart.lines) {
        // Readings and times are taken from the step vertices, so the scale and the span cover
        // every corner drawn.
        steps << QPolygonF(StepVertices(line.points));
        for (const QPointF& vertex : steps.last()) {
            readings << vertex.y();
            data.Cover(vertex.x());
        }
    }
    // An empty span is kept as it is, because padding from +∞ and −∞ would give NaN. IsEmpty then
    // still holds below.
    const TimeSpan span = data.IsEmpty() ? data : data.Padded();
    ChartFrame frame;
    frame.title = title;
    frame.left = {JournalChartText::ReadingAxis, ScaleOver(readings, false, MaxValueIntervals)};
    frame.bottomTitle = JournalChartText::TimeAxis;
    // span is captured by reference; it lives until this function has painted the frame.
    frame.bottomTicks = [&span](double plotWidth) { return TimeAxisTicks(span, plotWidth); };
    for (const TariffLine& line : chart.lines) {
        const QColor color = TariffChartColor(colors, line.tariff);
        // Tariff 0 is the single-tariff register, which is drawn dashed.
        const bool single = line.tariff == 0;
        frame.legend << LegendEntry{line.name, [color, single](QPainter& p, const QRectF& box) {
                                        PaintTariffLine(p, SwatchLine(box), color, single);
                                    }};
    }
    frame.legend << LegendEntry{
        JournalChartText::Events, [](QPainter& p, const QRectF& box) { PaintEventMark(p, box.center()); }};

    const QRectF plot = PaintChartFrame(painter, size, frame);
    if (span.IsEmpty()) {
        PaintNoDataNote(painter, plot);
        return;
    }
    const auto onPlot = [&](QPointF value) {
        // x comes from the time's fraction of the span; y comes from the left scale.
        return QPointF(plot.left() + span.Fraction(value.x()) * plot.width(), PlotY(plot, frame.left.scale, value.y()));
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        QPolygonF vertices;
        for (const QPointF& vertex : steps[i])
            vertices << onPlot(vertex);
        PaintTariffLine(painter, vertices, TariffChartColor(colors, chart.lines[i].tariff), chart.lines[i].tariff == 0);
    }
    for (const ReadingPoint& event : chart.events)
        PaintEventMark(painter, onPlot(QPointF(double(event.stamp.toMSecsSinceEpoch()), event.reading)));
}

void BeginPainting(QPainter& painter)
{
    // The same hints apply to both the image and the SVG.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

QByteArray PngBytes(const Painting& paint)
{
    QImage image(ChartSize, QImage::Format_RGB32);
    QPainter painter(&image);
    BeginPainting(painter);
    paint(painter, ChartSize);
    // The painter is ended before saving, so all painting has reached the image.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // If the buffer cannot be opened or the PNG cannot be encoded, the result is empty, which
    // WriteChartFile reports as not drawn.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray SvgBytes(const Painting& paint, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(ChartSize);
    // A view box equal to the size maps the chart's coordinates one to one.
    generator.setViewBox(QRect(QPoint(0, 0), ChartSize));
    // So that its width in millimetres is 1000 pixels of a screen.
    generator.setResolution(ScreenDpi);
    generator.setTitle(title);
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    BeginPainting(painter);
    paint(painter, ChartSize);
    // Ending the painter finishes the SVG document in the buffer before the bytes are returned.
    painter.end();
    return bytes;
}

// The whole image is made in memory, then saved as a whole.
QString WriteChartFile(const QString& path, const QString& title, const Painting& paint)
{
    // The extension check ignores case, so "chart.SVG" gives SVG. Any other name, such as
    // "chart.jpg", gets PNG bytes.
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const QByteArray bytes = svg ? SvgBytes(paint, title) : PngBytes(paint);
    if (bytes.isEmpty())
        return QStringLiteral("The chart could not be drawn.");
    return SaveWholeFile(path, bytes);
}

} // namespace

QString WriteYearChart(
    const QList<MonthBar>& bars, const QString& title, const TariffColors& colors, const QString& path)
{
    // The lambda captures by reference and runs inside this call, before the arguments go out of
    // scope.
    return WriteChartFile(path, title, [&](QPainter& painter, QSize size) {
        PaintYearChart(painter, size, bars, title, colors);
    });
}

QString WriteConsumptionChart(
    const ConsumptionChart& chart, const QString& title, const TariffColors& colors, const QString& path)
{
    return WriteChartFile(path, title, [&](QPainter& painter, QSize size) {
        PaintConsumptionChart(painter, size, chart, title, colors);
    });
}
