/*
 * Parses the text form of a schedule back into tsc content. ParseScheduleText splits the text into
 * lines, strips a trailing CR and feeds the lines in order to TextParser::Take, stopping at the
 * first refusal with its 1-based line. Finish then builds the content from the encoded lines and
 * puts in each "-bytes" part only when those bytes decode to the same values the lines gave. A
 * record-bytes line applies to the latest record line that has none yet; every other "-bytes" part
 * may appear once, anywhere in the text.
 */
#include "cli/schedule_text_reader.h"

#include "cli/schedule_text.h"
#include "protocol/meter_tariffs.h"
#include "schedule/calendar_edits.h"
#include "schedule/schedule_bytes.h"
#include "schedule/schedule_model.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {

// The highest value the limit field takes, so that it fits the record's quint8.
constexpr int LastLimit = 255;
// Two BCD digits of year in a transfer slot, up to LatestTransferDate().
constexpr int FirstTransferYear = 2000;

// The fields after the kind.
int FieldCount(const QString& kind)
{
    if (kind == ScheduleText::TransferKind)
        return 2;
    if (kind == ScheduleText::RecordKind)
        return 6;
    return 1;
}

// The bytes a part's "-bytes" line carries.
int StoredSize(const QString& part)
{
    if (part == ScheduleText::HolidayKind)
        return HolidayBlockSize;
    if (part == ScheduleText::TransferKind)
        return TransferBlockSize;
    if (part == ScheduleText::RecordKind)
        return RecordSize;
    return 1;
}

std::optional<int> Number(const QString& text, int low, int high)
{
    // At most 9 digits keeps toInt within int range; empty text, signs and spaces are refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Exactly `digits` hex digits, either case.
std::optional<QByteArray> Hex(const QString& text, int digits)
{
    // The length is checked before the pattern. fromHex then gives one byte for each two digits:
    // "0aFF" gives 0x0A 0xFF.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    if (text.size() != digits || !hex.match(text).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

// Big-endian: bytes 0x01 0x02 give 258. A 4-digit month mask is two bytes, so it is at most
// 0xFFFF.
int HexValue(const QByteArray& bytes)
{
    int value = 0;
    for (const char byte : bytes)
        value = value * 256 + quint8(byte);
    return value;
}

QString NotA(const QString& text, const QString& what)
{
    // For example, NotA("x", "limit: 0..255") gives "\"x\" is no limit: 0..255".
    return QStringLiteral("\"%1\" is no %2").arg(text, what);
}

// One part's bytes as a "-bytes" line gives them, and where.
struct StoredPart {
    QByteArray bytes;
    // The text line the part came from, used in later refusals.
    qsizetype line = 0;
};

// Collects one line at a time through Take and keeps what each kind gave. Finish is const and is
// called once, after the last line has been taken.
class TextParser {
public:
    // Empty when the line is taken.
    QString Take(qsizetype line, const QString& text);
    std::variant<TscContent, TextRefusal> Finish(qsizetype lastLine) const;

private:
    QString TakeFields(const QString& kind, const QStringList& fields, qsizetype line);
    QString TakeHoliday(const QString& text);
    QString TakeTransfer(const QString& dateText, const QString& dayTypeText);
    QString TakeCoefficient(const QString& text, qsizetype line);
    QString TakeRecord(const QStringList& fields, qsizetype line);
    QString TakeRecordBytes(const QByteArray& bytes);
    static QString TakeStored(std::optional<StoredPart>& part, const QString& kind, const QByteArray& bytes, qsizetype line);

    // Values of the holiday lines, in text order, later encoded into one block.
    QList<Holiday> holidays_;
    QList<Transfer> transfers_;
    // The coefficient line's value as one byte, with its line; a second coefficient line is
    // refused.
    std::optional<StoredPart> coefficient_;
    // Each record's encoded bytes, in text order, replaced by its record-bytes when those are
    // given.
    QList<QByteArray> records_;
    // The last record line, as long as no "-bytes" line has followed it.
    std::optional<StoredPart> openRecord_;
    // The parts given by "-bytes" lines, at most one each.
    std::optional<StoredPart> holidayBytes_;
    std::optional<StoredPart> transferBytes_;
    std::optional<StoredPart> coefficientBytes_;
};

QString TextParser::Take(qsizetype line, const QString& text)
{
    // Length is measured in characters after the CR is stripped, and it is checked before anything
    // else.
    if (text.size() > MaxScheduleTextLine)
        return QStringLiteral("longer than %1 characters, which no line of a schedule is").arg(MaxScheduleTextLine);
    // Lines of only whitespace are skipped, as are lines whose first character is '#'. A '#' after
    // leading spaces is not a comment and fails as a kind.
    if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
        return {};
    // Split keeps empty fields, so a doubled TAB changes the field count and the line is refused.
    QStringList fields = text.split(ScheduleText::Separator);
    const QString kind = fields.takeFirst();
    const bool bytesKind = kind.endsWith(ScheduleText::BytesSuffix);
    // The suffix is removed only to check the base kind: "record-bytes" is checked as "record".
    if (!ScheduleText::Kinds.contains(bytesKind ? kind.chopped(ScheduleText::BytesSuffix.size()) : kind))
        return NotA(kind, QStringLiteral("line of a schedule: holiday, transfer, coefficient or record, or one of "
                                         "them followed by -bytes"));
    // The full kind is counted, so every "-bytes" kind takes exactly one field.
    if (fields.size() != FieldCount(kind))
        return QStringLiteral("%1 takes %2 field(s) after its kind, TAB between them, not %3")
            .arg(kind)
            .arg(FieldCount(kind))
            .arg(fields.size());
    return TakeFields(kind, fields, line);
}

QString TextParser::TakeFields(const QString& kind, const QStringList& fields, qsizetype line)
{
    if (kind == ScheduleText::HolidayKind)
        return TakeHoliday(fields[0]);
    if (kind == ScheduleText::TransferKind)
        return TakeTransfer(fields[0], fields[1]);
    if (kind == ScheduleText::CoefficientKind)
        return TakeCoefficient(fields[0], line);
    if (kind == ScheduleText::RecordKind)
        return TakeRecord(fields, line);

    // Only "-bytes" kinds reach this point, since the four plain kinds have returned.
    const QString part = kind.chopped(ScheduleText::BytesSuffix.size());
    const int size = StoredSize(part);
    // The field must be twice the part's stored size in hex digits.
    const auto bytes = Hex(fields[0], 2 * size);
    if (!bytes)
        return NotA(fields[0], QStringLiteral("%1 of %2 hex digits").arg(kind).arg(2 * size));
    if (part == ScheduleText::HolidayKind)
        return TakeStored(holidayBytes_, kind, *bytes, line);
    if (part == ScheduleText::TransferKind)
        return TakeStored(transferBytes_, kind, *bytes, line);
    if (part == ScheduleText::CoefficientKind)
        return TakeStored(coefficientBytes_, kind, *bytes, line);
    // Record is the only part left.
    return TakeRecordBytes(*bytes);
}

QString TextParser::TakeHoliday(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})\\.([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    // captured returns empty for a failed match, which Number refuses, so the values can be read
    // before hasMatch is checked. Any day 01..31 is taken for any month at this step.
    const auto day = Number(match.captured(1), 1, 31);
    const auto month = Number(match.captured(2), 1, MonthCount);
    if (!match.hasMatch() || !day || !month)
        return NotA(text, QStringLiteral("holiday: DD.MM, day 01..31, month 01..12"));
    // The slot limit is checked after the value, so a malformed line beyond the limit gets the
    // form's reason.
    if (holidays_.size() == MaxHolidays)
        return QStringLiteral("more than %1 holidays: a schedule has %1 slots for them").arg(MaxHolidays);
    // Holiday is built month first, then day.
    holidays_.append({*month, *day});
    return {};
}

QString TextParser::TakeTransfer(const QString& dateText, const QString& dayTypeText)
{
    // The format needs two-digit day and month and a four-digit year.
    const QDate date = QDate::fromString(dateText, ScheduleText::TransferDateFormat);
    if (!date.isValid() || date.year() < FirstTransferYear || date > LatestTransferDate())
        return NotA(dateText, QStringLiteral("transfer date: DD.MM.YYYY, a date of %1..%2")
                                  .arg(FirstTransferYear)
                                  .arg(LatestTransferDate().year()));
    const auto dayType = Number(dayTypeText, 1, DayTypeCount);
    if (!dayType)
        return NotA(dayTypeText, QStringLiteral("day type: 1..%1").arg(DayTypeCount));
    if (transfers_.size() == MaxTransfers)
        return QStringLiteral("more than %1 transfers: a schedule has %1 slots for them").arg(MaxTransfers);
    transfers_.append({date, *dayType});
    return {};
}

QString TextParser::TakeCoefficient(const QString& text, qsizetype line)
{
    const auto coefficient = Number(text, MinLimitCoefficient, MaxLimitCoefficient);
    if (!coefficient)
        return NotA(text, QStringLiteral("limit coefficient: %1..%2").arg(MinLimitCoefficient).arg(MaxLimitCoefficient));
    // The coefficient goes through TakeStored, which refuses a second coefficient line.
    return TakeStored(coefficient_, ScheduleText::CoefficientKind, QByteArray(1, char(*coefficient)), line);
}

QString TextParser::TakeRecord(const QStringList& fields, qsizetype line)
{
    // 24-hour time, two digits each for hours and minutes.
    static const QRegularExpression time(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    if (!time.match(fields[0]).hasMatch())
        return NotA(fields[0], QStringLiteral("start time: HH:MM, 00:00..23:59"));
    const auto tariff = Number(fields[1], 1, TariffCount);
    if (!tariff)
        return NotA(fields[1], QStringLiteral("tariff: 1..%1").arg(TariffCount));
    const auto limit = Number(fields[2], 0, LastLimit);
    if (!limit)
        return NotA(fields[2], QStringLiteral("limit: 0..%1").arg(LastLimit));
    const auto limitTariff = Number(fields[3], 1, TariffCount);
    if (!limitTariff)
        return NotA(fields[3], QStringLiteral("over-limit tariff: 1..%1").arg(TariffCount));
    const auto dayMask = Hex(fields[4], ScheduleText::DayMaskDigits);
    if (!dayMask)
        return NotA(fields[4], QStringLiteral("day mask: %1 hex digits").arg(ScheduleText::DayMaskDigits));
    const auto monthMask = Hex(fields[5], ScheduleText::MonthMaskDigits);
    if (!monthMask)
        return NotA(fields[5], QStringLiteral("month mask: %1 hex digits").arg(ScheduleText::MonthMaskDigits));
    if (records_.size() == TscMaxRecords)
        return QStringLiteral("more than %1 records: the largest schedule has that many").arg(TscMaxRecords);
    // The time is kept as text; the one-byte day mask fits quint8 and the two-byte month mask fits
    // quint16.
    const AList record{fields[0], quint8(*tariff), quint8(*limit), quint8(*limitTariff), quint8(HexValue(*dayMask)),
        quint16(HexValue(*monthMask))};
    // The record is encoded at once so that a following record-bytes can be checked against it.
    records_.append(EncodeRecord(record));
    // Marks this record as open to a record-bytes line until one is taken or another record line
    // replaces it.
    openRecord_ = StoredPart{records_.last(), line};
    return {};
}

QString TextParser::TakeRecordBytes(const QByteArray& bytes)
{
    // Refused both before any record line and for a second record-bytes after the same record.
    if (!openRecord_)
        return QStringLiteral("record-bytes without a record line of its own just before it");
    const auto read = DecodeRecord(bytes);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    // The stored bytes must decode to a record that encodes to the same bytes as the line's
    // record; they may still differ in bytes that do not change the decoded record.
    if (EncodeRecord(std::get<AList>(read)) != openRecord_->bytes)
        return QStringLiteral("the bytes read as another record than line %1's").arg(openRecord_->line);
    // The stored bytes replace the record's encoding; openRecord_ is cleared so a second
    // record-bytes is refused.
    records_.last() = bytes;
    openRecord_.reset();
    return {};
}

QString TextParser::TakeStored(std::optional<StoredPart>& part, const QString& kind, const QByteArray& bytes, qsizetype line)
{
    // Refuses a second coefficient line, or a second "-bytes" line for the same part, naming the
    // first line.
    if (part)
        return QStringLiteral("%1 given twice, first on line %2").arg(kind).arg(part->line);
    part = StoredPart{bytes, line};
    return {};
}

std::variant<TscContent, TextRefusal> TextParser::Finish(qsizetype lastLine) const
{
    // No single line is at fault, so the refusal points at the last line.
    if (!coefficient_)
        return TextRefusal{lastLine, QStringLiteral("no coefficient line")};
    TscContent content;
    // Blocks are first built from the lines; matching "-bytes" parts replace them below.
    content.holidayBlock = EncodeHolidays(holidays_);
    content.transferBlock = EncodeTransfers(transfers_);
    content.limitCoefficient = quint8(coefficient_->bytes[0]);
    content.records = records_;
    if (holidayBytes_) {
        // Holidays are compared by value after decoding, so the stored block may differ in bytes
        // the decoder passes over.
        if (DecodeHolidays(holidayBytes_->bytes) != holidays_)
            return TextRefusal{holidayBytes_->line, QStringLiteral("the bytes hold other holidays than the holiday lines")};
        content.holidayBlock = holidayBytes_->bytes;
    }
    if (transferBytes_) {
        // Transfer bytes can fail to decode; that reason is given with the line of the
        // transfer-bytes.
        const auto read = DecodeTransfers(transferBytes_->bytes);
        if (const QString* reason = std::get_if<QString>(&read))
            return TextRefusal{transferBytes_->line, *reason};
        if (std::get<QList<Transfer>>(read) != transfers_)
            return TextRefusal{transferBytes_->line, QStringLiteral("the bytes hold other transfers than the transfer lines")};
        content.transferBlock = transferBytes_->bytes;
    }
    if (coefficientBytes_) {
        // Read as the station reads it, a stored zero among others.
        ScheduleModel read;
        read.SetLimitCoefficient(quint8(coefficientBytes_->bytes[0]));
        // The byte goes through SetLimitCoefficient and is read back, and it must match the
        // coefficient line's value before the raw byte is kept.
        if (read.LimitCoefficient() != content.limitCoefficient)
            return TextRefusal{coefficientBytes_->line, QStringLiteral("the byte reads as another coefficient than line %1's")
                                                             .arg(coefficient_->line)};
        content.limitCoefficient = quint8(coefficientBytes_->bytes[0]);
    }
    return content;
}

} // namespace

std::variant<TscContent, TextRefusal> ParseScheduleText(const QByteArray& text)
{
    // The text is split on LF only; the CR of a CR LF end is removed from each line below.
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    TextParser parser;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Line numbers are 1-based, and the first refusal ends the parse.
        if (const QString reason = parser.Take(i + 1, line); !reason.isEmpty())
            return TextRefusal{i + 1, reason};
    }
    // A text ending in LF has no line after it.
    return parser.Finish(std::max<qsizetype>(1, lines.size() - (text.endsWith('\n') ? 1 : 0)));
}
