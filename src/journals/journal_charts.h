#pragma once
// The journals as charts: what each chart shows, worked out once from the
// records, so that the window's chart and the chart file the command line
// writes show the same bars, lines, marks, captions and tooltips.

#include "journals/journal_decoders.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

class TariffColors;

namespace JournalChartText {
inline const QString EnergyAxis = QStringLiteral("Энергия за месяц, кВт·ч");
inline const QString PowerAxis = QStringLiteral("Пиковая мощность, Вт");
inline const QString MonthAxis = QStringLiteral("Месяц");
inline const QString ReadingAxis = QStringLiteral("Показания, кВт·ч");
inline const QString TimeAxis = QStringLiteral("Время");
inline const QString PeakPower = QStringLiteral("Пиковая мощность");
inline const QString Events = QStringLiteral("События");
// The time axis's labels and the tooltips' times.
inline const QString TimeFormat = QStringLiteral("dd.MM.yy hh:mm");
} // namespace JournalChartText

// The colours of what is no tariff's, the same wherever a chart is drawn.
namespace JournalChartColor {
inline const QColor PeakPower(192, 0, 0);
inline const QColor Event(220, 0, 0);
} // namespace JournalChartColor

// One month of the yearly chart: a stack of the eight tariffs' energy, or
// no stack when the month's energy cannot be known, and the month's peak.
struct MonthBar {
    QString label; // "янв. 25": the month caption and the year's two digits
    std::optional<std::array<double, TariffCount>> energy; // kWh, tariffs 1..8
    quint32 peakPower = 0; // W
    QString tooltip; // the exact values, or why there is no stack
};

// The months read, in calendar order.
QList<MonthBar> YearChartOf(const YearRecords& records);

// The tariffs (1..8) with energy in any month: the legend names only these.
QList<int> TariffsWithEnergy(const QList<MonthBar>& bars);

// A reading of the consumption chart.
struct ReadingPoint {
    QDateTime stamp;
    double reading = 0; // kWh
    QString tooltip;
};

// One tariff's readings over time (0: the single-tariff register).
struct TariffLine {
    int tariff = 0;
    QString name;
    QList<ReadingPoint> points; // by time
};

struct ConsumptionChart {
    QList<TariffLine> lines; // by tariff
    // The records whose status is anything but normal consumption; the
    // tooltip adds the status's decoded lines.
    QList<ReadingPoint> events;
};

ConsumptionChart ConsumptionChartOf(const QList<DiaryRecord>& records);

// The corners of a step line through the points: each reading holds until
// the next one. x is milliseconds since 1970 UTC, y the reading.
QList<QPointF> StepVertices(const QList<ReadingPoint>& points);

// The tariff's colour in the schedule editor; the single-tariff register
// takes tariff 1's.
QColor TariffChartColor(const TariffColors& colors, int tariff);
