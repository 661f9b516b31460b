/*
 * Chooses where axes put their ticks. Value scales divide the data's span into round steps and
 * widen low and high to whole multiples of the step. ScaleFromZero instead keeps the interval
 * count fixed, so a second axis shares the first one's grid. Time ticks try each fixed step from a
 * minute to two days, then each calendar step from six days a month to ten years, and take the
 * first whose ticks fit maxTicks. Dates are read in UTC throughout.
 */
#include "cli/journal_chart_scales.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// However the values lie, an axis never draws more ticks than this.
constexpr int MaxIntervals = 50;
constexpr int MaxDecimals = 6;

// Returns the least of 1, 2, 2.5, 5 or 10 times the power of ten below `rough` that is not below
// it: 37 gives 50, 0.3 gives 0.5, 20 gives 20. The tiny tolerance keeps a round value carried with
// a rounding error from jumping a step. `rough` must be positive for the logarithm, and both
// callers ensure it.
double RoundStepAtLeast(double rough)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double multiple : {1.0, 2.0, 2.5, 5.0})
        if (multiple * magnitude >= rough * (1 - 1e-9))
            return multiple * magnitude;
    return 10 * magnitude;
}

// Finds the fewest decimals at which the step is whole to within a millionth of itself: 50 gives
// 0, 2.5 gives 1, 0.25 gives 2, capped at MaxDecimals.
int DecimalsOf(double step)
{
    for (int decimals = 0; decimals < MaxDecimals; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled)
            return decimals;
    }
    return MaxDecimals;
}

constexpr qint64 Minute = 60;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Day = 24 * Hour;
constexpr int MonthsPerYear = 12;

// Steps counted from midnight of 1 January 1970, the finest first.
constexpr std::array<qint64, 10> FixedSteps{
    Minute, 5 * Minute, 15 * Minute, 30 * Minute, Hour, 3 * Hour, 6 * Hour, 12 * Hour, Day, 2 * Day};

// Then these days of every `months`th month.
struct CalendarStep {
    QList<int> days;
    int months;
};

const QList<CalendarStep>& CalendarSteps()
{
    // The steps are ordered finest to coarsest: TimeTicks takes the first that fits and falls back
    // on the last. Every day listed exists in every month, and the steps of 24, 60 and 120 months
    // land on January because month indexes count from year 0.
    static const QList<CalendarStep> steps{
        {{1, 6, 11, 16, 21, 26}, 1},
        {{1, 11, 21}, 1},
        {{1, 16}, 1},
        {{1}, 1},
        {{1}, 2},
        {{1}, 3},
        {{1}, 6},
        {{1}, 12},
        {{1}, 24},
        {{1}, 60},
        {{1}, 120},
    };
    return steps;
}

// Numbers months continuously so calendar steps can add and align them: March 2024 is 2024 × 12 +
// 2 = 24290.
int MonthIndex(qint64 ms)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date();
    return date.year() * MonthsPerYear + date.month() - 1;
}

// The step's ticks, or none when more than `maxTicks` would come.
std::optional<QList<qint64>> FixedTicks(qint64 stepSeconds, qint64 fromMs, qint64 toMs, int maxTicks)
{
    const qint64 stepMs = stepSeconds * 1000;
    // The step is refused before any tick is built when the span holds maxTicks or more whole
    // steps; otherwise at most that number plus one ticks come.
    if ((toMs - fromMs) / stepMs >= maxTicks)
        return std::nullopt;
    // Finds the first multiple of the step not before fromMs. C++ division truncates toward zero,
    // so for a negative fromMs the quotient is already rounded up and the check leaves it.
    qint64 tick = fromMs / stepMs * stepMs;
    if (tick < fromMs)
        tick += stepMs;
    QList<qint64> ticks;
    for (; tick <= toMs; tick += stepMs)
        ticks << tick;
    return ticks;
}

std::optional<QList<qint64>> CalendarTicks(const CalendarStep& step, qint64 fromMs, qint64 toMs, int maxTicks)
{
    QList<qint64> ticks;
    int month = MonthIndex(fromMs);
    // The start is aligned down to a multiple of the step's months: for a 3-month step, March 2024
    // (24290) drops to 24288, January, so ticks fall on January, April, July and October.
    month -= month % step.months;
    for (const int last = MonthIndex(toMs); month <= last; month += step.months) {
        for (const int day : step.days) {
            const QDate date(month / MonthsPerYear, month % MonthsPerYear + 1, day);
            const qint64 tick = date.startOfDay(Qt::UTC).toMSecsSinceEpoch();
            if (tick < fromMs || tick > toMs)
                continue;
            // The step is refused only once maxTicks ticks are held and another falls inside the
            // range.
            if (ticks.size() == maxTicks)
                return std::nullopt;
            ticks << tick;
        }
    }
    return ticks;
}

} // namespace

int ValueScale::Intervals() const
{
    // Counts the steps between low and high, rounded to the nearest whole and clamped to
    // 1..MaxIntervals: the default 0 to 1 by 0.25 gives 4.
    return std::clamp(int(std::lround((high - low) / step)), 1, MaxIntervals);
}

QString ValueScale::Label(double value) const
{
    // A tick that lands a rounding error off zero is zero, not "-0".
    if (std::abs(value) < step * 1e-9)
        value = 0;
    // Without group separators: 3500, never "3,500" or "3 500".
    QLocale locale;
    // The decimal separator follows the default locale; only grouping is switched off.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', DecimalsOf(step));
}

ValueScale ScaleOver(const QList<double>& values, bool fromZero, int maxIntervals)
{
    // fromZero seeds both ends with 0, so zero is always inside the scale. Values that are not
    // finite are skipped; if none remain and fromZero is off, min stays above max and both become
    // 0.
    double min = fromZero ? 0 : std::numeric_limits<double>::infinity();
    double max = fromZero ? 0 : -std::numeric_limits<double>::infinity();
    for (const double value : values) {
        if (std::isfinite(value)) {
            min = std::min(min, value);
            max = std::max(max, value);
        }
    }
    if (min > max)
        min = max = 0;
    // A single value: a span around it, or above it from zero.
    if (!(max > min)) {
        // A zero span is widened by at least 0.5, or 0.1% of the value. All values 1000 give 999
        // to 1001; with fromZero, all zeros give 0 to 1.
        const double half = std::max(0.5, std::abs(max) * 1e-3);
        min -= fromZero ? 0 : half;
        max += fromZero ? 2 * half : half;
    }
    const double range = max - min;
    // The range is infinite when the values span more than a double holds, and the default 0 to 1
    // scale is returned then.
    if (!std::isfinite(range))
        return {};
    // For example, values 3 and 47 with five intervals give range 44, rough step 8.8, step 10 and
    // a scale of 0 to 50.
    const double step = RoundStepAtLeast(range / std::clamp(maxIntervals, 1, MaxIntervals));
    return {std::floor(min / step) * step, std::ceil(max / step) * step, step};
}

// For example, a max of 730 in 4 intervals gives rough 182.5 and step 200, so the scale runs 0 to
// 800 with exactly 4 intervals. A non-finite or non-positive max is taken as 1.
ValueScale ScaleFromZero(double max, int intervals)
{
    intervals = std::clamp(intervals, 1, MaxIntervals);
    if (!std::isfinite(max) || !(max > 0))
        max = 1;
    const double step = RoundStepAtLeast(max / intervals);
    return {0, step * intervals, step};
}

QList<qint64> TimeTicks(qint64 fromMs, qint64 toMs, int maxTicks)
{
    if (fromMs > toMs)
        return {};
    maxTicks = std::max(maxTicks, 1);
    for (const qint64 step : FixedSteps)
        if (const std::optional<QList<qint64>> ticks = FixedTicks(step, fromMs, toMs, maxTicks))
            return *ticks;
    // Past the fixed steps come the calendar steps; if even the coarsest gives too many, its ticks
    // are returned unlimited below.
    for (const CalendarStep& step : CalendarSteps())
        if (const std::optional<QList<qint64>> ticks = CalendarTicks(step, fromMs, toMs, maxTicks))
            return *ticks;
    // Beyond the coarsest step's reach: its ticks, however many.
    return *CalendarTicks(CalendarSteps().last(), fromMs, toMs, INT_MAX);
}
