#pragma once
// What every chart file has around its data: the title on top, the value
// axes left (and right) with their grid, the category or time axis below,
// the legend under it. Laid out from the texts' own widths, so that no
// label runs into another.

#include "cli/journal_chart_scales.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

struct ValueAxis {
    QString title;
    ValueScale scale;
};

struct AxisTick {
    double fraction = 0; // across the plot, 0 its left edge, 1 its right
    QString label;
};

struct LegendEntry {
    QString name;
    // Draws the series' look inside the given box.
    std::function<void(QPainter&, const QRectF&)> swatch;
};

struct ChartFrame {
    QString title;
    ValueAxis left;
    std::optional<ValueAxis> right;
    QString bottomTitle;
    // The bottom axis's ticks for a plot of the given width in pixels.
    std::function<QList<AxisTick>(double plotWidth)> bottomTicks;
    QList<LegendEntry> legend;
};

// The font of the tick labels, the axis titles and the legend.
QFont ChartTextFont();

// Paints all of the frame on a white canvas of `size`; the rectangle left
// for the data.
QRectF PaintChartFrame(QPainter& painter, QSize size, const ChartFrame& frame);

// "Нет данных" across the plot.
void PaintNoDataNote(QPainter& painter, const QRectF& plot);

// Where a value of the axis lies on the plot, top to bottom.
double PlotY(const QRectF& plot, const ValueScale& scale, double value);
