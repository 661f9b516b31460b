/*
 * Shows and hides chart tooltips, and finds which point of a series lies nearest the mouse, in
 * screen coordinates.
 */
#include "window/journals/chart_tooltip.h"

#include <QChart>
#include <QCursor>
#include <QString>
#include <QToolTip>

void ShowHoverTooltip(bool hovered, const QString& text)
{
    if (hovered && !text.isEmpty())
        QToolTip::showText(QCursor::pos(), text);
    else
        QToolTip::hideText();
}

int NearestPoint(QChart& chart, QAbstractSeries* series, const QList<QPointF>& points, QPointF at)
{
    // The mouse position comes back to screen pixels, so both axes are compared in the same unit.
    const QPointF mouse = chart.mapToPosition(at, series);
    int nearest = -1;
    qreal nearestDistance = 0;
    for (int index = 0; index < points.size(); ++index) {
        const QPointF offset = chart.mapToPosition(points[index], series) - mouse;
        // Squared distance orders the points as well as distance does, without a square root.
        const qreal distance = QPointF::dotProduct(offset, offset);
        // A strict comparison keeps the first of equally near points; an empty list leaves -1.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    return nearest;
}
