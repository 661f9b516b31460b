#pragma once
// Where a chart file's axes put their ticks: round steps for values,
// calendar steps for time.

#include <QList>
#include <QString>

// Ticks from `low` to `high`, `step` apart.
struct ValueScale {
    double low = 0;
    double high = 1;
    double step = 0.25;

    int Intervals() const;
    double Tick(int index) const { return low + index * step; }
    // The tick's value with as many decimals as the step has.
    QString Label(double value) const;
};

// Steps of 1, 2, 2.5 or 5 times a power of ten over the finite values, at
// most about `maxIntervals` of them; from 0 when `fromZero`. No values at
// all give 0 to 1.
ValueScale ScaleOver(const QList<double>& values, bool fromZero, int maxIntervals);

// From 0 to at least `max` in exactly `intervals` round steps: a second
// axis whose ticks meet the first one's grid lines.
ValueScale ScaleFromZero(double max, int intervals);

// Round moments from `fromMs` to `toMs` (milliseconds since 1970 UTC), as
// many as fit in `maxTicks`: whole minutes or hours, days, days of the
// month (1, 11, 21, say), or the first days of months or years.
QList<qint64> TimeTicks(qint64 fromMs, qint64 toMs, int maxTicks);
