/*
 * Renders a ScheduleModel as the text lines that the header describes. TextLines adds lines in a
 * fixed order: holidays, transfers, coefficient, records. When it has stored tsc content, it
 * follows each part with a "-bytes" line whenever the stored bytes differ from what encoding the
 * model gives. ScheduleTextLines passes no stored content, so it never adds one; TscTextLines
 * passes the file's content.
 */
#include "cli/schedule_text.h"

#include "schedule/schedule_bytes.h"
#include "schedule/schedule_model.h"
#include "schedule/schedule_names.h"

namespace {

QString Line(const QString& kind, const QStringList& fields)
{
    return (QStringList{kind} + fields).join(ScheduleText::Separator);
}

QString MaskText(int mask, int digits)
{
    // The mask is padded with zeros to the given number of upper-case hex digits: mask 5 with 4
    // digits gives "0005", 0xab with 2 gives "AB".
    return QStringLiteral("%1").arg(mask, digits, 16, QLatin1Char('0')).toUpper();
}

QString RecordLine(const AList& record)
{
    return Line(ScheduleText::RecordKind,
        {record.Time, QString::number(record.Tariff), QString::number(record.Limit),
            QString::number(record.LimitTariff), MaskText(record.DayMask, ScheduleText::DayMaskDigits),
            MaskText(record.MonthMask, ScheduleText::MonthMaskDigits)});
}

// Lines of the schedule, with or without the stored bytes the lines
// before them do not give back.
class TextLines {
public:
    // Lines accumulate in lines_, so each instance is used for one Of call, as both public
    // functions do.
    explicit TextLines(const TscContent* stored) : stored_(stored) {}

    QStringList Of(const ScheduleModel& schedule)
    {
        for (const Holiday& holiday : schedule.Holidays())
            lines_ << Line(ScheduleText::HolidayKind, {DayMonthText(holiday.Day, holiday.Month)});
        if (stored_)
            AddBytes(ScheduleText::HolidayKind, stored_->holidayBlock, EncodeHolidays(schedule.Holidays()));
        for (const Transfer& transfer : schedule.Transfers())
            lines_ << Line(ScheduleText::TransferKind,
                {transfer.Date.toString(ScheduleText::TransferDateFormat), QString::number(transfer.DayType)});
        if (stored_)
            AddBytes(ScheduleText::TransferKind, stored_->transferBlock, EncodeTransfers(schedule.Transfers()));
        lines_ << Line(ScheduleText::CoefficientKind, {QString::number(schedule.LimitCoefficient())});
        if (stored_)
            AddBytes(ScheduleText::CoefficientKind, QByteArray(1, char(stored_->limitCoefficient)),
                QByteArray(1, char(schedule.LimitCoefficient())));
        const QList<AList>& records = schedule.SavedList();
        for (qsizetype k = 0; k < records.size(); ++k) {
            lines_ << RecordLine(records[k]);
            if (stored_)
                AddBytes(ScheduleText::RecordKind, stored_->records.value(k), EncodeRecord(records[k]));
        }
        return lines_;
    }

private:
    // The part as stored, when the lines before give back other bytes.
    void AddBytes(const QString& kind, const QByteArray& stored, const QByteArray& given)
    {
        if (stored != given)
            lines_ << Line(kind + ScheduleText::BytesSuffix, {HexText(stored)});
    }

    const TscContent* stored_;
    QStringList lines_;
};

} // namespace

QString HexText(const QByteArray& bytes)
{
    // Two digits a byte, upper-case: bytes 0x0A 0xFF give "0AFF".
    return QString::fromLatin1(bytes.toHex()).toUpper();
}

QStringList ScheduleTextLines(const ScheduleModel& schedule)
{
    return TextLines(nullptr).Of(schedule);
}

QStringList TscTextLines(const ScheduleModel& schedule, const TscContent& stored)
{
    return TextLines(&stored).Of(schedule);
}
