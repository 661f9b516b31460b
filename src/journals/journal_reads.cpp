/*
 * Queues one request per month or record when a read button is pressed, then decodes each answer
 * through the decoders registered with the link. A yearly answer overwrites its month's row of the
 * grid and that month's record. A consumption answer is inserted at its sorted place in both the
 * text rows and the record list, which stay aligned index for index. Every answer that echoes an
 * index moves the gauge, capped at its maximum, and a meter-state reset empties both journals but
 * keeps the month captions.
 */
#include "journals/journal_reads.h"

#include "journals/journal_decoders.h"
#include "protocol/frame.h"
#include "link/meter_link.h"
#include "protocol/wire_values.h"
#include "meter/meter_readings.h"
#include "workstation/list_order.h"

#include <algorithm>

namespace {

// The consumption read's last index is as far as its gauge goes.
constexpr int DiaryGaugeMaximum = JournalReads::DiaryRequests - 1;

// Each frame carries its index as its only data byte, for indexes 0 to count - 1; a count of 0
// gives an empty batch.
QList<QByteArray> IndexRequests(quint8 code, int count)
{
    QList<QByteArray> batch;
    for (int index = 0; index < count; ++index)
        batch << MakeFrame(code, Bytes({index}));
    return batch;
}

// Captions row, then a month caption heading each row, the rest empty.
TextGrid EmptyYearGrid()
{
    TextGrid grid;
    grid.rows << YearGridColumnCaptions();
    const int columns = int(YearGridColumnCaptions().size());
    for (const QString& month : YearGridMonthCaptions()) {
        QStringList row(columns);
        row[0] = month;
        grid.rows << row;
    }
    return grid;
}

// Ascending record numbers, as the list's sort by its caption orders them.
bool DiaryRowBefore(const QStringList& row1, const QStringList& row2)
{
    return CompareListNumbers(row2, row1, 0) > 0;
}

} // namespace

JournalReads::JournalReads(MeterLink& link, MeterReadings& readings, QObject* parent)
    : QObject(parent), link_(link), readings_(readings), year_(EmptyYearGrid())
{
    link_.RegisterDecoder(ReadYearJournal,
        [this](const QByteArray&, const QByteArray& response) { DecodeYear(response); });
    link_.RegisterDecoder(ReadConsumptionJournal,
        [this](const QByteArray&, const QByteArray& response) { DecodeDiary(response); });
    connect(&link_, &MeterLink::MeterStateReset, this, &JournalReads::Forget);
}

const QStringList& JournalReads::DiaryCaptions()
{
    static const QStringList captions{
        QStringLiteral("Запись №"),
        QStringLiteral("Время"),
        QStringLiteral("Статус"),
        QStringLiteral("Тариф"),
        QStringLiteral("Показания"),
        QStringLiteral("Наработка"),
    };
    return captions;
}

void JournalReads::BtnReadJournalYearClick()
{
    // The number as it stands when the read starts; YearMeterNumber returns it until the next
    // read.
    yearMeterNumber_ = readings_.MeterNumber();
    link_.Append(IndexRequests(ReadYearJournal, YearRequests));
    // Old cells and records are emptied, so a month whose answer never comes stays blank.
    EmptyYearCells();
    emit YearChanged();
    link_.ShowProgress(ProgressRead::Journal);
    emit GaugeChanged(0, YearRequests);
}

void JournalReads::BtnReadDiaryClick()
{
    diaryMeterNumber_ = readings_.MeterNumber();
    link_.ShowProgress(ProgressRead::Journal);
    // The consumption gauge shows the echoed index itself, so its maximum is the last index:
    // record 249 fills it at 249 of 249.
    emit GaugeChanged(0, DiaryGaugeMaximum);
    link_.Append(IndexRequests(ReadConsumptionJournal, DiaryRequests));
    diary_.clear();
    diaryRecords_.clear();
    emit DiaryCleared();
}

void JournalReads::DecodeYear(const QByteArray& response)
{
    // Such an answer is only noted: YearJournalRowOf gives no row for it, so no cell changes.
    if (HasInvalidMonth(response))
        link_.Protocol().Append(QStringLiteral("Некорректный месяц журнала"));
    if (const auto shown = YearJournalRowOf(response, readings_.VersionWord())) {
        // A month without a record brings its caption alone, so only column 0 is written and the
        // other cells keep what they held.
        for (int column = 0; column < shown->cells.size(); ++column)
            year_.rows[shown->row][column] = shown->cells[column];
        // Rows are 1..12 and records 0..11; a short answer gives no record, which clears that
        // month's entry.
        yearRecords_[shown->row - 1] = YearRecordOf(response);
        emit YearChanged();
    }
    // The yearly gauge counts months done: month index 4 shows 5 of 12.
    if (const auto month = JournalIndexOf(response))
        SetGauge(*month + 1, YearRequests);
}

void JournalReads::DecodeDiary(const QByteArray& response)
{
    if (const auto row = DiaryRowOf(response)) {
        // The list is kept sorted, so the new row goes where a sort puts it.
        const auto at = std::upper_bound(diary_.begin(), diary_.end(), *row, DiaryRowBefore);
        // upper_bound puts a row whose record number is already listed after the rows with that
        // number.
        const int position = int(at - diary_.begin());
        diary_.insert(position, *row);
        // Inserted at the same position, so DiaryRecordsRead keeps the list's order.
        diaryRecords_.insert(position, *DiaryRecordOf(response));
        emit DiaryRowAdded(position);
    }
    if (const auto index = JournalIndexOf(response))
        SetGauge(*index, DiaryGaugeMaximum);
}

void JournalReads::EmptyYearCells()
{
    // The loops start at 1, so row 0 and column 0 keep their captions.
    yearRecords_.fill(std::nullopt);
    for (int row = 1; row < year_.RowCount(); ++row)
        for (int column = 1; column < year_.ColumnCount(); ++column)
            year_.rows[row][column].clear();
}

// An index past the journal's end leaves the gauge full rather than beyond
// its maximum.
void JournalReads::SetGauge(int position, int maximum)
{
    emit GaugeChanged(std::min(position, maximum), maximum);
}

void JournalReads::Forget()
{
    EmptyYearCells();
    diary_.clear();
    diaryRecords_.clear();
    emit YearChanged();
    emit DiaryCleared();
}

// Parsed in base 10: "255" gives 255, while "256", "-1" and "0xFF" give nothing.
std::optional<int> StatusOfCell(const QString& statusText)
{
    bool ok = false;
    const int status = statusText.toInt(&ok);
    if (!ok || status < 0 || status > 0xFF)
        return std::nullopt;
    return status;
}
