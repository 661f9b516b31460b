#pragma once
// The charts' tooltips: the exact values of what the mouse is over, shown
// while a series reports it hovered.

#include <QList>
#include <QPointF>

class QAbstractSeries;
class QChart;
class QString;

// Shows the text at the mouse while `hovered`, hides it when the mouse has
// left the series.
void ShowHoverTooltip(bool hovered, const QString& text);

// The index of the point of the series nearest to `at`, measured on the
// screen (the axes' units differ by orders of magnitude); -1 for none.
int NearestPoint(QChart& chart, QAbstractSeries* series, const QList<QPointF>& points, QPointF at);
