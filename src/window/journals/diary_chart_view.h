#pragma once
// The consumption journal as a chart: each tariff's readings as a step line
// over time, the records of an abnormal status marked, and the exact values
// of a reading or a mark in the tooltip over it.

#include "journals/journal_charts.h"

class QChart;
class TariffColors;

QChart* DiaryChart(const ConsumptionChart& readings, const QString& title, const TariffColors& colors);
