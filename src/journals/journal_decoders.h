#pragma once
// The meter's journal records as the journals' views show them: a yearly
// record (code 18) as a row of GridJournal, a consumption record (code 19)
// as a row of ListDiary. Pure functions of the response frame; a frame
// shorter than its length byte claims is never read past its end.

#include "protocol/meter_tariffs.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <array>
#include <optional>

// GridJournal's row 0 and the month captions of its column 0 (row r is
// month r - 1, January first).
const QStringList& YearGridColumnCaptions();
const QStringList& YearGridMonthCaptions();

// The first version word whose yearly records carry the operating time.
constexpr quint16 OperatingTimeVersion = 0x0103;

struct YearJournalRow {
    int row = 0; // 1..12
    // From column 0 on: all 13 for a month with a record, the month caption
    // alone for one without.
    QStringList cells;
};

// A full yearly record: the register totals at the month's end and the
// month's peak.
struct YearRecord {
    int month = 0; // 0..11, January first
    quint8 yearPrefix = 0; // the year's last two digits in BCD
    std::array<double, TariffCount> readings{}; // kWh, tariffs 1..8
    quint32 peakPower = 0; // W
    QDateTime peakStamp; // UTC, as the meter counts
    quint32 operatingSeconds = 0;
};

// A yearly journal's records by month index; none for a month not read.
using YearRecords = std::array<std::optional<YearRecord>, 12>;

// The record of a full code-18 answer whose month lies within the year.
std::optional<YearRecord> YearRecordOf(const QByteArray& response);

// The row a code-18 answer fills; nothing for a month index past December
// (whatever its length) or an answer too short to name a month.
std::optional<YearJournalRow> YearJournalRowOf(const QByteArray& response, quint16 versionWord);

// True for a full yearly record whose month index lies past December: the
// station notes it in the protocol.
bool HasInvalidMonth(const QByteArray& response);

// A consumption record: one tariff's register total at a moment.
struct DiaryRecord {
    int number = 0;
    QDateTime stamp; // UTC, as the meter counts
    int status = 0; // the status byte
    int tariff = 0; // 0: single-tariff
    double reading = 0; // kWh
    quint32 operatingSeconds = 0;
};

// The record of a full code-19 answer.
std::optional<DiaryRecord> DiaryRecordOf(const QByteArray& response);

// The row a code-19 answer adds (caption first, then the five values in
// ListDiary's column order); nothing for an answer without a record.
std::optional<QStringList> DiaryRowOf(const QByteArray& response);

// The index the answer echoes (byte 2), which is how far a read has come;
// nothing when the answer has no data at all.
std::optional<int> JournalIndexOf(const QByteArray& response);
