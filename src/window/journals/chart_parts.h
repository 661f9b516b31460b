#pragma once
// What the journals' two charts share: their frame, their value axes and
// how a series is put on its axes.

class QAbstractAxis;
class QAbstractSeries;
class QChart;
class QString;
class QValueAxis;

// Numbers as the workstation writes them, the legend below the plot.
QChart* NewChart(const QString& title);

// Whole numbers without a fraction, fractions as far as they go.
QValueAxis* NewValueAxis(const QString& title);

void AddSeries(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y);
