#pragma once
// The journals' charts as image files, for the command line: the bars,
// lines and marks of the same model the window's charts show, painted with
// QPainter alone (the tool links neither widgets nor Qt Charts). PNG, or
// SVG for a name ending in ".svg" in any case, 1000 x 600 pixels. Text
// takes a QGuiApplication, which needs no display on the "offscreen"
// platform.

#include "journals/journal_charts.h"

#include <QList>
#include <QString>

class TariffColors;

// Empty when saved, else why not. The file is written whole or not at
// all: a failed write leaves an earlier file of that name as it was.
QString WriteYearChart(
    const QList<MonthBar>& bars, const QString& title, const TariffColors& colors, const QString& path);
QString WriteConsumptionChart(
    const ConsumptionChart& chart, const QString& title, const TariffColors& colors, const QString& path);
