/*
 * Decodes the meter's yearly and diary journal frames into records, and into the text rows and
 * captions of the journal grids. Fields are read at fixed byte offsets within the whole frame
 * through ResponseFields. A record is decoded only once the frame passes the length check. Meter
 * stamps become UTC date-times counted from MeterEpoch. The chart code builds on the records
 * decoded here.
 */
#include "journals/journal_decoders.h"

#include "meter/response_fields.h"
#include "meter/tariff_caption.h"
#include "meter/value_formats.h"
#include "protocol/meter_calendar.h"
#include "protocol/meter_tariffs.h"

#include <QDateTime>
#include <QLocale>

namespace {

// A frame is decoded as a record only when ResponseFields::HasLength accepts these lengths.
constexpr int YearRecordLength = 47;
constexpr int DiaryRecordLength = 18;

// Byte offsets in the whole frame.
namespace Year {
constexpr int Index = 2;
constexpr int CaptionPrefix = 3;
// Eight readings of four bytes each fill bytes 4..35, ending where PeakStamp begins.
constexpr int FirstReading = 4;
constexpr int PeakStamp = 36;
constexpr int PeakPower = 40;
// The 24-bit peak power fills bytes 40..42, so the four operating-time bytes 43..46 end the
// 47-byte frame.
constexpr int OperatingTime = 43;
} // namespace Year

namespace Diary {
constexpr int Number = 3;
constexpr int Stamp = 4;
constexpr int Tariff = 8;
constexpr int Reading = 9;
constexpr int Status = 13;
// The layout is the stamp in 4..7, the reading in 9..12 and the operating time in 14..17, which
// ends the 18-byte frame.
constexpr int OperatingTime = 14;
} // namespace Diary

// The meter keeps no time zone: its stamps count seconds of a calendar
// without daylight-saving jumps, which UTC has.
QDateTime MeterStamp(qint32 seconds)
{
    // The epoch is built once at midnight UTC. Seconds are added to it with no local zone
    // transitions, and negative values give stamps before the epoch.
    static const QDateTime epoch(MeterEpoch(), QTime(0, 0), Qt::UTC);
    return epoch.addSecs(seconds);
}

QStringList FullYearRow(const YearRecord& record, quint16 versionWord)
{
    // The date is shown in the workstation locale's short format.
    const QString dateText = QLocale().toString(record.peakStamp.date(), QLocale::ShortFormat);
    // The workstation's long time format without its zone field, as the
    // station writes every meter stamp: what follows the date and a blank.
    const QString timeText
        = WorkstationDateTimeText(record.peakStamp.date(), record.peakStamp.time()).mid(dateText.size() + 1);
    // The month cell puts the prefix's two hex digits before the caption: prefix 0x25 with month 0
    // gives "25 янв.".
    QStringList cells{
        QStringLiteral("%1").arg(record.yearPrefix, 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char(' ')
            + YearGridMonthCaptions()[record.month],
        QString::number(record.peakPower),
        dateText,
        timeText,
    };
    for (const double reading : record.readings)
        cells << RealText(reading);
    // When the version word is below OperatingTimeVersion, the cell is left empty rather than
    // dropped, so every row keeps the same column count.
    cells << (versionWord >= OperatingTimeVersion ? FormatOperatingTime(record.operatingSeconds) : QString());
    return cells;
}

} // namespace

const QStringList& YearGridColumnCaptions()
{
    // Built once on first use: four peak columns, one per tariff, then the operating time, in the
    // same order as FullYearRow's cells.
    static const QStringList captions = [] {
        QStringList list{
            QStringLiteral("месяц"),
            QStringLiteral("пик.мощн."),
            QStringLiteral("дата пик."),
            QStringLiteral("время пик."),
        };
        for (int tariff = 1; tariff <= TariffCount; ++tariff)
            list << TariffCaption(tariff);
        list << QStringLiteral("наработка");
        return list;
    }();
    return captions;
}

const QStringList& YearGridMonthCaptions()
{
    static const QStringList captions{
        QStringLiteral("янв."),
        QStringLiteral("фев."),
        QStringLiteral("март"),
        QStringLiteral("апр."),
        QStringLiteral("май"),
        QStringLiteral("июнь"),
        QStringLiteral("июль"),
        QStringLiteral("авг."),
        QStringLiteral("сент."),
        QStringLiteral("окт."),
        QStringLiteral("нояб."),
        QStringLiteral("дек."),
    };
    return captions;
}

std::optional<int> JournalIndexOf(const QByteArray& response)
{
    const ResponseFields fields(response);
    // The index byte is read as soon as the frame holds it, even when the frame is too short for a
    // full record.
    if (!fields.Holds(Year::Index))
        return std::nullopt;
    return fields.Byte(Year::Index);
}

std::optional<YearRecord> YearRecordOf(const QByteArray& response)
{
    const ResponseFields fields(response);
    // A month byte beyond the twelve captions is refused, so record.month can always index the
    // captions.
    if (!fields.HasLength(YearRecordLength) || fields.Byte(Year::Index) >= YearGridMonthCaptions().size())
        return std::nullopt;
    YearRecord record;
    record.month = fields.Byte(Year::Index);
    record.yearPrefix = fields.Byte(Year::CaptionPrefix);
    for (int tariff = 0; tariff < TariffCount; ++tariff)
        record.readings[tariff] = DecodeMeterReal(fields.U32(Year::FirstReading + 4 * tariff));
    record.peakPower = fields.U24(Year::PeakPower);
    record.peakStamp = MeterStamp(fields.I32(Year::PeakStamp));
    record.operatingSeconds = fields.U32(Year::OperatingTime);
    return record;
}

std::optional<YearJournalRow> YearJournalRowOf(const QByteArray& response, quint16 versionWord)
{
    const std::optional<int> month = JournalIndexOf(response);
    // Row numbers are the month plus one, 1..12.
    if (!month || *month >= YearGridMonthCaptions().size())
        return std::nullopt;
    if (const std::optional<YearRecord> record = YearRecordOf(response))
        return YearJournalRow{*month + 1, FullYearRow(*record, versionWord)};
    // A frame with a valid month that is not a full record still gives a row holding only the
    // month caption.
    return YearJournalRow{*month + 1, {YearGridMonthCaptions()[*month]}};
}

bool HasInvalidMonth(const QByteArray& response)
{
    // True only for a full-length frame whose index byte is not a month. It reads byte 2 directly,
    // the same byte as Year::Index.
    return ResponseFields(response).HasLength(YearRecordLength)
        && quint8(response[2]) >= YearGridMonthCaptions().size();
}

std::optional<DiaryRecord> DiaryRecordOf(const QByteArray& response)
{
    const ResponseFields fields(response);
    if (!fields.HasLength(DiaryRecordLength))
        return std::nullopt;
    DiaryRecord record;
    record.number = fields.Byte(Diary::Number);
    record.stamp = MeterStamp(fields.I32(Diary::Stamp));
    record.status = fields.Byte(Diary::Status);
    record.tariff = fields.Byte(Diary::Tariff);
    record.reading = DecodeMeterReal(fields.U32(Diary::Reading));
    record.operatingSeconds = fields.U32(Diary::OperatingTime);
    return record;
}

std::optional<QStringList> DiaryRowOf(const QByteArray& response)
{
    const std::optional<DiaryRecord> record = DiaryRecordOf(response);
    if (!record)
        return std::nullopt;
    // The tariff column shows the single-tariff word for tariff 0 rather than the number.
    return QStringList{
        QString::number(record->number),
        record->stamp.toString(QStringLiteral("dd.MM.yy hh:mm:ss")),
        QString::number(record->status),
        record->tariff == 0 ? QStringLiteral("однот.") : QString::number(record->tariff),
        RealText(record->reading),
        FormatOperatingTime(record->operatingSeconds),
    };
}
