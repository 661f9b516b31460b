/*
 * Answers the simulated meter's read functions. FindPollRead maps a function code to an entry
 * holding the expected payload size and a handler. Each handler builds its answer from MeterState,
 * with multi-byte values in little-endian order and BCD where the meter uses it. Reads that take
 * an index check it and answer WrongRequestData when it is out of range. Two reads affect the
 * login: reading the number closes it, and reading the counters reports the operating time to it.
 */
#include "sim/poll_reads.h"

#include "protocol/frame.h"
#include "protocol/meter_tariffs.h"
#include "sim/meter_real.h"
#include "sim/wire_format.h"

#include <QHash>

namespace {
// The handlers bear the names of the meter's functions, as the writes'
// handlers do: each kind in a namespace of its own.
namespace Reads {

// Index 16 is the last one the meter accepts; it always reads zero.
constexpr int LastReadingIndex = 2 * TariffCount;

// The minor version comes first. With typeCode 12345 the loop appends 0x45, 0x23 and 0x01.
FunctionResult Version(const FunctionCall& call)
{
    const MeterState& s = call.state;
    QByteArray data;
    data.append(Bcd(s.versionMinor));
    data.append(Bcd(s.versionMajor));
    // Five type digits packed two per byte, the lowest pair first.
    for (quint32 digits = s.typeCode, i = 0; i < 3; ++i, digits /= 100)
        data.append(Bcd(int(digits % 100)));
    return {data};
}

FunctionResult Number(const FunctionCall& call)
{
    // Reading the number also closes the login session.
    call.login.Close();
    QByteArray data;
    AppendLittleEndian(data, call.state.number, 3);
    return {data};
}

FunctionResult Clock(const FunctionCall& call)
{
    QByteArray data;
    // A status byte, then the meter's seconds as four little-endian bytes.
    data.append(char(call.state.ClockStatus(call.meterSeconds)));
    AppendLittleEndian(data, quint32(call.meterSeconds), 4);
    return {data};
}

FunctionResult Settlement(const FunctionCall& call)
{
    // The same BCD hour and day that the settlement write accepts.
    return {Bytes({Bcd(call.state.settlementHour), Bcd(call.state.settlementDay)})};
}

// The index comes back alone for a free slot.
template <std::size_t Count>
FunctionResult Slot(const std::array<QByteArray, Count>& kept, const QByteArray& payload)
{
    // Callers make sure the payload is one byte: the table entries require it, and Schedule checks
    // it itself.
    const int index = quint8(payload[0]);
    if (index >= int(Count))
        return {{}, WrongRequestData};
    return {Bytes({index}) + kept[index]};
}

// The poll asks with nothing and is told the checksum; an index asks for
// that zone record.
FunctionResult Schedule(const FunctionCall& call)
{
    // Listed as AnySize, so the size decides the read: 0 gives the two-byte checksum, 1 gives a
    // record, and any other size is refused.
    if (call.payload.isEmpty()) {
        QByteArray data;
        AppendLittleEndian(data, call.state.schedule.Checksum(), 2);
        return {data};
    }
    if (call.payload.size() != 1)
        return {{}, WrongRequestLength};
    return Slot(call.state.schedule.records, call.payload);
}

FunctionResult HolidaySlot(const FunctionCall& call)
{
    return Slot(call.state.schedule.holidays, call.payload);
}

FunctionResult TransferSlot(const FunctionCall& call)
{
    return Slot(call.state.schedule.transfers, call.payload);
}

FunctionResult LimitCoefficient(const FunctionCall& call)
{
    return {Bytes({call.state.schedule.limitCoefficient})};
}

FunctionResult Counters(const FunctionCall& call)
{
    // The operating time is reported to the login before the answer is built; the answer is four
    // bytes of seconds plus a byte of clock corrections.
    call.login.CounterReported(call.state.operatingSeconds);
    QByteArray data;
    AppendLittleEndian(data, call.state.operatingSeconds, 4);
    data.append(char(call.state.clockCorrections));
    return {data};
}

FunctionResult IntegrationTime(const FunctionCall& call)
{
    // The inverse of the write's + 1: 15 minutes reads as 14.
    return {Bytes({call.state.integrationMinutes - 1})};
}

// Seven bytes per peak: a four-byte stamp, then three bytes of watts; PeakPowers sends the current
// peak first, 14 bytes in all.
void AppendPeak(QByteArray& data, const PeakPower& peak)
{
    AppendLittleEndian(data, quint32(peak.stamp), 4);
    AppendLittleEndian(data, peak.watts, 3);
}

FunctionResult PeakPowers(const FunctionCall& call)
{
    QByteArray data;
    AppendPeak(data, call.state.currentPeak);
    AppendPeak(data, call.state.settlementPeak);
    return {data};
}

FunctionResult AveragePower(const FunctionCall& call)
{
    QByteArray data;
    AppendLittleEndian(data, call.state.averagePowerWatts, 3);
    return {data};
}

FunctionResult Indicator(const FunctionCall& call)
{
    return {Bytes({call.state.indicatorMask})};
}

FunctionResult PlcAddress(const FunctionCall& call)
{
    return {Bytes({call.state.plcGroup, call.state.plcAddress})};
}

// A free slot gives 1 byte and a stored route gives 5, in the layout that the route write accepts.
FunctionResult RepeaterRoute(const FunctionCall& call)
{
    const int index = quint8(call.payload[0]);
    if (index >= int(call.state.routes.size()))
        return {{}, WrongRequestData};
    QByteArray data = Bytes({index});
    if (const auto& route = call.state.routes[index]) {
        data.append(char(route->repeaterAddress));
        AppendLittleEndian(data, route->repeaterNumber, 3);
    }
    return {data};
}

// Indexes 0..7 are the current tariffs, 8..15 the settlement registers, and 16 reads zero. Index
// 10 gives settlementReadings[2], sent as index, a zero byte and four bytes of encoded value.
FunctionResult Reading(const FunctionCall& call)
{
    const int index = quint8(call.payload[0]);
    if (index > LastReadingIndex)
        return {{}, WrongRequestData};
    const MeterState& s = call.state;
    const double kWh = index < TariffCount ? s.readings[index]
        : index < LastReadingIndex        ? s.settlementReadings[index - TariffCount]
                                          : 0.0;
    QByteArray data = Bytes({index, 0});
    AppendLittleEndian(data, EncodeMeterReal(kWh), 4);
    return {data};
}

FunctionResult DdmNumber(const FunctionCall& call)
{
    QByteArray data;
    AppendLittleEndian(data, call.state.ddmNumber, 3);
    data.append(char(call.state.ddmTariffMode));
    return {data};
}

FunctionResult DdmStatus(const FunctionCall& call)
{
    // The balance state byte, then the last session as four bytes.
    QByteArray data = Bytes({call.state.ddmBalanceState});
    AppendLittleEndian(data, call.state.ddmLastSession, 4);
    return {data};
}

} // namespace Reads
} // namespace

const MeterFunction* FindPollRead(quint8 code)
{
    using namespace Reads;
    // Built once on the first call; only the two DDM reads set the third flag, and Schedule takes
    // a payload of any size.
    static const QHash<quint8, MeterFunction> reads{
        {ReadVersion, {0, Version}},
        {ReadNumber, {0, Number}},
        {ReadClock, {0, Clock}},
        {ReadSchedule, {MeterFunction::AnySize, Schedule}},
        {ReadHolidays, {1, HolidaySlot}},
        {ReadTransfers, {1, TransferSlot}},
        {ReadLimitCoefficient, {0, LimitCoefficient}},
        {ReadPlcAddress, {0, PlcAddress}},
        {ReadAveragePower, {0, AveragePower}},
        {ReadIndicator, {0, Indicator}},
        {ReadReadings, {1, Reading}},
        {ReadCounters, {0, Counters}},
        {ReadIntegrationTime, {0, IntegrationTime}},
        {ReadRoute, {1, RepeaterRoute}},
        {ReadSettlement, {0, Settlement}},
        {ReadDdmStatus, {0, DdmStatus, true}},
        {ReadPeakPowers, {0, PeakPowers}},
        {ReadDdmNumber, {0, DdmNumber, true}},
    };
    const auto found = reads.constFind(code);
    return found == reads.cend() ? nullptr : &*found;
}
