/*
 * Paints the frame shared by chart files and hands back the rectangle left for the data.
 * PaintChartFrame measures text on the painter's own device and wraps the legend into rows stacked
 * up from the bottom margin. It sets the plot's bottom above that legend and its sides beside the
 * value axes' widest labels. It then paints the title, the value axes with the left grid, the
 * bottom axis and the legend. Callers draw their series inside the returned rectangle and place
 * values with PlotY against the same ValueScale the frame drew, so that marks meet the grid lines.
 */
#include "cli/journal_chart_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

constexpr double Margin = 14;
constexpr double Gap = 8;
constexpr double TickLength = 5;
// Past the last time label when no axis stands on the right.
constexpr double RightRoom = 40;
constexpr int TextPixels = 13;
constexpr int TitlePixels = 18;
constexpr int NotePixels = 22;
constexpr double SwatchWidth = 24;
constexpr double SwatchHeight = 14;
constexpr double SwatchGap = 6;
constexpr double EntryGap = 22;

const QColor TextColor(30, 30, 30);
const QColor AxisColor(90, 90, 90);
const QColor GridColor(225, 225, 225);
const QColor NoteColor(150, 150, 150);

enum class Side { Left, Right };

QFont TitleFont()
{
    QFont font = ChartTextFont();
    font.setPixelSize(TitlePixels);
    font.setBold(true);
    return font;
}

// Takes the widest label over every tick from 0 to Intervals() inclusive. Both the room reserved
// beside the plot and each label's box use this one width, so left-axis labels aligned right all
// end at the same distance from the ticks.
double LabelsWidth(const ValueScale& scale, const QFontMetricsF& metrics)
{
    double width = 0;
    for (int i = 0; i <= scale.Intervals(); ++i)
        width = std::max(width, metrics.horizontalAdvance(scale.Label(scale.Tick(i))));
    return width;
}

// The room a value axis takes beside the plot: title, labels, ticks.
double ValueAxisWidth(const ValueScale& scale, const QFontMetricsF& metrics)
{
    // Mirrors PaintValueAxis from the outside in: the rotated title, whose height lies across, a
    // gap, the labels, half a gap, then the tick. A spacing changed in PaintValueAxis must change
    // here too, or the labels run into the title or the canvas edge.
    return metrics.height() + Gap + LabelsWidth(scale, metrics) + Gap / 2 + TickLength;
}

// Entries of the legend that share a line.
struct LegendRow {
    qsizetype first = 0;
    qsizetype count = 0;
    double width = 0;
};

double EntryWidth(const LegendEntry& entry, const QFontMetricsF& metrics)
{
    return SwatchWidth + SwatchGap + metrics.horizontalAdvance(entry.name);
}

// Wraps greedily in legend order; a row opens at width -EntryGap so its first entry adds exactly
// its own width. With 300 pixels available and entries 120, 150 and 100 wide, the first two share
// a row (120 + 22 + 150 = 292) and the third starts another (292 + 22 + 100 = 414). An entry wider
// than the space still gets a row to itself, and an empty legend gives no rows.
QList<LegendRow> LegendRows(const QList<LegendEntry>& legend, const QFontMetricsF& metrics, double available)
{
    QList<LegendRow> rows;
    for (qsizetype i = 0; i < legend.size(); ++i) {
        const double width = EntryWidth(legend[i], metrics);
        if (rows.isEmpty() || rows.last().width + EntryGap + width > available)
            rows << LegendRow{i, 0, -EntryGap};
        rows.last().count += 1;
        rows.last().width += EntryGap + width;
    }
    return rows;
}

double LegendRowHeight(const QFontMetricsF& metrics)
{
    // The row is as tall as the taller of text and swatch, plus half a gap between rows.
    // PaintChartFrame uses the same height to reserve the legend's space, so the two must agree.
    return std::max(metrics.height(), SwatchHeight) + Gap / 2;
}

void PaintLegend(QPainter& painter, const QList<LegendEntry>& legend, const QList<LegendRow>& rows, double top,
    double canvasWidth, const QFontMetricsF& metrics)
{
    const double rowHeight = LegendRowHeight(metrics);
    painter.setPen(TextColor);
    for (const LegendRow& row : rows) {
        // Each row is centred on the canvas. x then advances by the same swatch, gap, text and
        // entry gap that LegendRows summed, so a row ends where its measured width says.
        double x = (canvasWidth - row.width) / 2;
        for (qsizetype i = row.first; i < row.first + row.count; ++i) {
            const LegendEntry& entry = legend[i];
            // The swatch may set any pen, brush or clip; save and restore keep those from reaching
            // the entry's text and the next swatch.
            painter.save();
            entry.swatch(painter, QRectF(x, top + (rowHeight - SwatchHeight) / 2, SwatchWidth, SwatchHeight));
            painter.restore();
            const double textLeft = x + SwatchWidth + SwatchGap;
            const double textWidth = metrics.horizontalAdvance(entry.name);
            painter.drawText(QRectF(textLeft, top, textWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, entry.name);
            x = textLeft + textWidth + EntryGap;
        }
        top += rowHeight;
    }
}

void PaintRotatedTitle(QPainter& painter, const QString& title, QPointF centre, double length, Side side,
    const QFontMetricsF& metrics)
{
    painter.save();
    painter.translate(centre);
    // Left titles read bottom to top, right ones top to bottom. The box is centred on the origin
    // and as long as the plot is high, so the title sits level with the plot's middle.
    painter.rotate(side == Side::Left ? -90 : 90);
    painter.drawText(QRectF(-length / 2, -metrics.height() / 2, length, metrics.height()), Qt::AlignCenter, title);
    painter.restore();
}

void PaintValueAxis(QPainter& painter, const QRectF& plot, const ValueAxis& axis, Side side, double titleX,
    const QFontMetricsF& metrics)
{
    const ValueScale& scale = axis.scale;
    const double labelsWidth = LabelsWidth(scale, metrics);
    const double axisX = side == Side::Left ? plot.left() : plot.right();
    const double outward = side == Side::Left ? -1 : 1;
    for (int i = 0; i <= scale.Intervals(); ++i) {
        const double y = PlotY(plot, scale, scale.Tick(i));
        // The right axis's ticks meet the left one's grid.
        if (side == Side::Left) {
            painter.setPen(GridColor);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(AxisColor);
        painter.drawLine(QPointF(axisX, y), QPointF(axisX + outward * TickLength, y));
        // The label box's inner edge lies half a gap past the tick's end. On the left the box
        // reaches back by the widest label's width and its text is aligned right, so every label
        // ends at that edge.
        const double labelEdge = axisX + outward * (TickLength + Gap / 2);
        const QRectF labelBox = side == Side::Left
            ? QRectF(labelEdge - labelsWidth, y - metrics.height() / 2, labelsWidth, metrics.height())
            : QRectF(labelEdge, y - metrics.height() / 2, labelsWidth, metrics.height());
        painter.setPen(TextColor);
        painter.drawText(labelBox, (side == Side::Left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
            scale.Label(scale.Tick(i)));
    }
    painter.setPen(AxisColor);
    painter.drawLine(QPointF(axisX, plot.top()), QPointF(axisX, plot.bottom()));
    painter.setPen(TextColor);
    PaintRotatedTitle(painter, axis.title, QPointF(titleX, plot.center().y()), plot.height(), side, metrics);
}

void PaintBottomAxis(QPainter& painter, const QRectF& plot, const ChartFrame& frame, double canvasWidth,
    const QFontMetricsF& metrics)
{
    painter.setPen(AxisColor);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    const double labelTop = plot.bottom() + TickLength + Gap / 2;
    double lastRight = -std::numeric_limits<double>::infinity();
    // Without a bottomTicks function only the axis line and its title are drawn.
    const QList<AxisTick> ticks = frame.bottomTicks ? frame.bottomTicks(plot.width()) : QList<AxisTick>{};
    for (const AxisTick& tick : ticks) {
        const double x = plot.left() + tick.fraction * plot.width();
        painter.setPen(AxisColor);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + TickLength));
        const double width = metrics.horizontalAdvance(tick.label);
        // A label is centred on its tick but kept half a margin inside the canvas: on a 1000-pixel
        // canvas a 60-pixel label at x = 990 starts at 933, not 960. The first label always
        // passes, since lastRight starts at minus infinity, and a skipped label's tick mark is
        // still drawn.
        const double left = std::max(Margin / 2, std::min(x - width / 2, canvasWidth - Margin / 2 - width));
        // A label that would run into the one before is left out.
        if (left < lastRight + Gap)
            continue;
        painter.setPen(TextColor);
        painter.drawText(QRectF(left, labelTop, width, metrics.height()), Qt::AlignCenter, tick.label);
        lastRight = left + width;
    }
    painter.setPen(TextColor);
    // The axis title sits under the labels' line, centred on the plot rather than on the canvas.
    painter.drawText(QRectF(plot.left(), labelTop + metrics.height() + Gap / 2, plot.width(), metrics.height()),
        Qt::AlignCenter, frame.bottomTitle);
}

} // namespace

QFont ChartTextFont()
{
    QFont font;
    font.setPixelSize(TextPixels);
    return font;
}

QRectF PaintChartFrame(QPainter& painter, QSize size, const ChartFrame& frame)
{
    const double width = size.width();
    painter.fillRect(QRectF(0, 0, width, size.height()), Qt::white);
    const QFont textFont = ChartTextFont();
    // Metrics are taken for the painter's device, so widths measured here match the text as it is
    // painted on that device.
    const QFontMetricsF text(textFont, painter.device());
    const QFont titleFont = TitleFont();
    const QFontMetricsF title(titleFont, painter.device());
    const QList<LegendRow> rows = LegendRows(frame.legend, text, width - 2 * Margin);
    // With no legend entries there are no rows, and the legend's top is the bottom margin itself.
    const double legendTop = size.height() - Margin - rows.size() * LegendRowHeight(text);

    // Below the plot: tick marks, labels, the axis title, then the legend.
    const double bottom = legendTop - Gap - 2 * text.height() - Gap - TickLength;
    // The left edge comes after the left axis's full width. The right edge leaves either the right
    // axis's width or RightRoom for the last bottom label, and the top leaves the title's height
    // and two gaps.
    const double left = Margin + ValueAxisWidth(frame.left.scale, text);
    const double right = width - Margin - (frame.right ? ValueAxisWidth(frame.right->scale, text) : RightRoom);
    const QRectF plot(QPointF(left, Margin + title.height() + 2 * Gap), QPointF(right, bottom));

    // The title font is replaced by the text font before the axes, whose painting relies on the
    // painter's font matching the `text` metrics.
    painter.setFont(titleFont);
    painter.setPen(TextColor);
    painter.drawText(QRectF(Margin, Margin, width - 2 * Margin, title.height()), Qt::AlignCenter, frame.title);
    painter.setFont(textFont);
    // The title is centred in a column one text height wide at the margin, the same height
    // ValueAxisWidth counts for it.
    PaintValueAxis(painter, plot, frame.left, Side::Left, Margin + text.height() / 2, text);
    if (frame.right)
        PaintValueAxis(painter, plot, *frame.right, Side::Right, width - Margin - text.height() / 2, text);
    PaintBottomAxis(painter, plot, frame, width, text);
    PaintLegend(painter, frame.legend, rows, legendTop, width, text);
    return plot;
}

void PaintNoDataNote(QPainter& painter, const QRectF& plot)
{
    // The note's font is the chart text font made larger; save and restore give the caller's font
    // and pen back.
    QFont font = ChartTextFont();
    font.setPixelSize(NotePixels);
    painter.save();
    painter.setFont(font);
    painter.setPen(NoteColor);
    painter.drawText(plot, Qt::AlignCenter, QStringLiteral("Нет данных"));
    painter.restore();
}

double PlotY(const QRectF& plot, const ValueScale& scale, double value)
{
    // The mapping is linear, low at the bottom and high at the top: on a plot with bottom 500 and
    // height 400, a 0 to 100 scale puts 25 at 500 - 0.25 × 400 = 400. Values outside the scale
    // land outside the plot.
    return plot.bottom() - (value - scale.low) / (scale.high - scale.low) * plot.height();
}
