#pragma once
// The yearly journal as a chart: each month's energy as a stack of the
// eight tariffs (the legend names those with any energy), the month's peak
// power as a line on its own axis, and the exact values of a month in the
// tooltip over its stack or its peak.

#include "journals/journal_charts.h"

class QChart;
class TariffColors;

QChart* YearChart(const QList<MonthBar>& months, const QString& title, const TariffColors& colors);
