/*
 * Works out chart data from decoded journal records. The yearly chart turns each month's
 * cumulative readings per tariff into that month's energy by subtracting the readings of the
 * calendar month before. The consumption chart groups diary readings into one line per tariff,
 * with a separate mark for each record whose status is not normal. Labels and tooltips are built
 * here as text. StepVertices and TariffChartColor turn the results into points and colours to
 * draw.
 */
#include "journals/journal_charts.h"

#include "meter/status_decoding.h"
#include "meter/tariff_caption.h"
#include "meter/value_formats.h"
#include "schedule/tariff_colors.h"
#include "workstation/color_shading.h"

#include <QMap>
#include <algorithm>

namespace {

constexpr int MonthsPerYear = 12;
const QString Kwh = QStringLiteral(" кВт·ч");

// Months counted from January of year 00, so that a month's predecessor is
// the number before it. The prefix's digits are taken as they are, as the
// table shows them.
int MonthNumber(const YearRecord& record)
{
    // Each hex digit of the prefix is read as a decimal digit. Example: prefix 0x25 is year 25, so
    // month 0 gives 25*12 = 300, and month 11 of prefix 0x24 gives 299, its predecessor.
    const int year = (record.yearPrefix >> 4) * 10 + (record.yearPrefix & 0x0F);
    return year * MonthsPerYear + record.month;
}

QString MonthLabel(const YearRecord& record)
{
    // Printing the prefix as two upper-case hex digits shows the same digits MonthNumber reads, so
    // 0x25 gives "25".
    return YearGridMonthCaptions()[record.month] + QLatin1Char(' ')
        + QStringLiteral("%1").arg(record.yearPrefix, 2, 16, QLatin1Char('0')).toUpper();
}

QString PeakLine(const YearRecord& record)
{
    return JournalChartText::PeakPower + QStringLiteral(": ") + QString::number(record.peakPower)
        + QStringLiteral(" Вт, ") + record.peakStamp.toString(JournalChartText::TimeFormat);
}

// Why a month has no stack, or nothing when it has one.
QString MissingEnergyReason(const YearRecord* previous, const YearRecord& record)
{
    if (!previous)
        return QStringLiteral("Нет записи за предыдущий месяц: энергия за месяц неизвестна.");
    // Any tariff whose reading went down makes the whole month unknown. The message names the
    // first such tariff, with captions counted from 1.
    for (int tariff = 0; tariff < TariffCount; ++tariff)
        if (record.readings[tariff] < previous->readings[tariff])
            return QStringLiteral("Показания %1 меньше, чем месяцем раньше (сброс регистров?): "
                                  "энергия за месяц неизвестна.")
                .arg(TariffCaption(tariff + 1));
    return {};
}

MonthBar BarOf(const YearRecord* previous, const YearRecord& record)
{
    MonthBar bar;
    bar.label = MonthLabel(record);
    bar.peakPower = record.peakPower;
    QStringList lines{bar.label};
    if (const QString reason = MissingEnergyReason(previous, record); !reason.isEmpty()) {
        lines << reason;
    } else {
        // previous is non-null here, because MissingEnergyReason refuses a null one.
        std::array<double, TariffCount> energy{};
        double total = 0;
        for (int tariff = 0; tariff < TariffCount; ++tariff) {
            // Readings are cumulative, so the difference is the month's energy: 1250.5 after
            // 1200.0 gives 50.5 kWh.
            energy[tariff] = record.readings[tariff] - previous->readings[tariff];
            total += energy[tariff];
            lines << TariffCaption(tariff + 1) + QStringLiteral(": ") + RealText(energy[tariff]) + Kwh;
        }
        lines << QStringLiteral("Всего: ") + RealText(total) + Kwh;
        bar.energy = energy;
    }
    // The peak line is added whether or not the month has a stack.
    lines << PeakLine(record);
    bar.tooltip = lines.join(QLatin1Char('\n'));
    return bar;
}

QString TariffName(int tariff)
{
    return tariff == 0 ? QStringLiteral("Однотарифный") : TariffCaption(tariff);
}

bool IsNormal(int status)
{
    return DecodeStatus(status) == QStringList{QStringLiteral("Потребление в норме.")};
}

ReadingPoint PointOf(const DiaryRecord& record)
{
    const QStringList lines{
        QStringLiteral("Запись № ") + QString::number(record.number),
        record.stamp.toString(JournalChartText::TimeFormat),
        TariffName(record.tariff) + QStringLiteral(": ") + RealText(record.reading) + Kwh,
    };
    return {record.stamp, record.reading, lines.join(QLatin1Char('\n'))};
}

} // namespace

QList<MonthBar> YearChartOf(const YearRecords& records)
{
    // Keying by month number makes the map run in calendar order, and a month that appears twice
    // keeps the last record. The pointers refer into `records`, which outlives this call.
    QMap<int, const YearRecord*> byMonth;
    for (const std::optional<YearRecord>& record : records)
        if (record)
            byMonth.insert(MonthNumber(*record), &*record);
    QList<MonthBar> bars;
    // value() gives nullptr when the month before has no record, so the month after a gap gets no
    // stack.
    for (auto month = byMonth.cbegin(); month != byMonth.cend(); ++month)
        bars << BarOf(byMonth.value(month.key() - 1), **month);
    return bars;
}

QList<int> TariffsWithEnergy(const QList<MonthBar>& bars)
{
    QList<int> used;
    // A tariff is listed only if some month has a stack whose energy for that tariff is above
    // zero.
    for (int tariff = 1; tariff <= TariffCount; ++tariff)
        if (std::any_of(bars.cbegin(), bars.cend(),
                [tariff](const MonthBar& bar) { return bar.energy && (*bar.energy)[tariff - 1] > 0; }))
            used << tariff;
    return used;
}

ConsumptionChart ConsumptionChartOf(const QList<DiaryRecord>& records)
{
    QList<DiaryRecord> byTime = records;
    // A stable sort keeps records with equal stamps in their journal order.
    std::stable_sort(byTime.begin(), byTime.end(),
        [](const DiaryRecord& a, const DiaryRecord& b) { return a.stamp < b.stamp; });
    QMap<int, TariffLine> lines;
    ConsumptionChart chart;
    for (const DiaryRecord& record : byTime) {
        TariffLine& line = lines[record.tariff];
        line.tariff = record.tariff;
        line.name = TariffName(record.tariff);
        line.points << PointOf(record);
        if (!IsNormal(record.status)) {
            // This is a copy of the point just added, so the event's longer tooltip leaves the
            // line's tooltip unchanged.
            ReadingPoint event = line.points.last();
            event.tooltip += QLatin1Char('\n') + DecodeStatus(record.status).join(QLatin1Char('\n'));
            chart.events << event;
        }
    }
    chart.lines = lines.values();
    return chart;
}

QList<QPointF> StepVertices(const QList<ReadingPoint>& points)
{
    QList<QPointF> vertices;
    for (const ReadingPoint& point : points) {
        const double x = double(point.stamp.toMSecsSinceEpoch());
        // Before each reading after the first, a vertex at its time with the previous reading's
        // value draws the level part of the step. Example: 10 at t1 and 12 at t2 give (t1,10),
        // (t2,10), (t2,12).
        if (!vertices.isEmpty())
            vertices << QPointF(x, vertices.last().y());
        vertices << QPointF(x, point.reading);
    }
    return vertices;
}

QColor TariffChartColor(const TariffColors& colors, int tariff)
{
    // Tariff 0, or anything below 1, takes tariff 1's colour.
    const ColorChannels channels = ChannelsOf(colors.Color(std::max(tariff, 1)));
    return QColor(channels.red, channels.green, channels.blue);
}
