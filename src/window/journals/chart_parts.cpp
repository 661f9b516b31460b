#include "window/journals/chart_parts.h"

#include <QChart>
#include <QLegend>
#include <QValueAxis>

QChart* NewChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // A name the legend has no room for shows whole over its marker.
    chart->legend()->setShowToolTips(true);
    chart->legend()->show();
    return chart;
}

QValueAxis* NewValueAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    // The localized labels need the precision given; ten digits take any
    // reading or power whole.
    axis->setLabelFormat(QStringLiteral("%.10g"));
    return axis;
}

void AddSeries(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}
