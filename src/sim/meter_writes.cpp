/*
 * Handles the simulated meter's write functions. FindWrite maps a function code to an entry
 * holding the expected payload size and a handler. Each handler changes the MeterState carried by
 * the call and answers with no data, or with an error code: AccessDenied, WrongRequestLength, or
 * WrongRequestData through Refused. Every range check comes before any field is written, so a
 * refused write leaves the state as it was. Writes of varying length are listed as AnySize and
 * check their own length.
 */
#include "sim/meter_writes.h"

#include "protocol/frame.h"
#include "sim/wire_format.h"

#include <QHash>
#include <optional>

namespace {
// The handlers bear the names of the meter's functions, as the reads'
// handlers do: each kind in a namespace of its own.
namespace Writes {

// The high bit of the clock write's first byte turns automatic summer time on.
constexpr quint8 AutomaticDstFlag = 0x80;
// Bytes 0..59 stand for 1..60 minutes.
constexpr int LargestIntegrationByte = 59; // 60 minutes
constexpr int LargestDdmMode = 8;
// An index, a repeater address and a three-byte repeater number.
constexpr int RouteWriteSize = 5;
constexpr int RouteDeleteSize = 1;

// For a value out of range, as opposed to a request of the wrong length.
FunctionResult Refused()
{
    return {{}, WrongRequestData};
}

// Null for a byte with a nibble above 9.
std::optional<int> FromBcd(char byte)
{
    const int high = quint8(byte) >> 4;
    const int low = quint8(byte) & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return high * 10 + low;
}

FunctionResult Login(const FunctionCall& call)
{
    // Enter checks the payload against the meter's number and password.
    if (!call.login.Enter(call.payload, call.state.number, call.state.password))
        return {{}, AccessDenied};
    return {};
}

FunctionResult NewPassword(const FunctionCall& call)
{
    // The password is stored as unmasked, with no check.
    call.state.password = call.login.Unmask(call.payload, call.state.number);
    return {};
}

FunctionResult Number(const FunctionCall& call)
{
    // Three little-endian bytes, so numbers 0..16777215.
    call.state.number = ReadLittleEndian(call.payload, 0, 3);
    return {};
}

// The new clock is kept as an offset from the workstation's, as the meter
// keeps counting from it.
FunctionResult Clock(const FunctionCall& call)
{
    // If the meter counts 1000 seconds and 1600 is written, the offset grows by 600, and the
    // meter's count runs 600 seconds ahead from then on.
    MeterState& s = call.state;
    const qint64 written = ReadLittleEndian(call.payload, 1, 4);
    s.clockOffsetSeconds += written - call.meterSeconds;
    s.automaticDst = quint8(call.payload[0]) & AutomaticDstFlag;
    s.clockFaults = 0;
    return {};
}

FunctionResult Settlement(const FunctionCall& call)
{
    // Both fields are BCD: 0x23 0x31 sets 23 h on day 31, while 0x24 for the hour is refused.
    const std::optional<int> hour = FromBcd(call.payload[0]);
    const std::optional<int> day = FromBcd(call.payload[1]);
    if (!hour || !day || *hour > 23 || *day < 1 || *day > 31)
        return Refused();
    call.state.settlementHour = *hour;
    call.state.settlementDay = *day;
    return {};
}

FunctionResult Indicator(const FunctionCall& call)
{
    call.state.indicatorMask = quint8(call.payload[0]);
    return {};
}

FunctionResult IntegrationTime(const FunctionCall& call)
{
    const int value = quint8(call.payload[0]);
    if (value > LargestIntegrationByte)
        return Refused();
    // A byte of 14 sets 15 minutes.
    call.state.integrationMinutes = value + 1;
    return {};
}

FunctionResult DdmNumber(const FunctionCall& call)
{
    // The mode is checked first, so a refused write leaves both the number and the mode unchanged.
    const quint8 mode = quint8(call.payload[3]);
    if (mode > LargestDdmMode)
        return Refused();
    call.state.ddmNumber = ReadLittleEndian(call.payload, 0, 3);
    call.state.ddmTariffMode = mode;
    return {};
}

FunctionResult PlcAddress(const FunctionCall& call)
{
    call.state.plcGroup = quint8(call.payload[0]);
    call.state.plcAddress = quint8(call.payload[1]);
    return {};
}

// Index, repeater address and number write a route; the index alone
// deletes it.
FunctionResult RepeaterRoute(const FunctionCall& call)
{
    // Only a five-byte write or a one-byte delete is accepted, and the index is checked for both.
    const qsizetype size = call.payload.size();
    if (size != RouteWriteSize && size != RouteDeleteSize)
        return {{}, WrongRequestLength};
    const int index = quint8(call.payload[0]);
    if (index >= int(call.state.routes.size()))
        return Refused();
    // An empty slot makes the route read answer with the index alone.
    if (size == RouteDeleteSize)
        call.state.routes[index].reset();
    else
        call.state.routes[index] = Route{quint8(call.payload[1]), ReadLittleEndian(call.payload, 2, 3)};
    return {};
}

// A request without payload erases the whole list; an index and the slot's
// bytes store that slot as they come, unchecked, as the meter does.
template <std::size_t Count>
FunctionResult StoreOrErase(const FunctionCall& call, std::array<QByteArray, Count>& kept, int slotSize)
{
    const qsizetype size = call.payload.size();
    // An empty payload clears every slot; each slot read then answers with its index alone.
    if (size == 0) {
        kept.fill({});
        return {};
    }
    if (size != 1 + slotSize)
        return {{}, WrongRequestLength};
    const int index = quint8(call.payload[0]);
    if (index >= int(Count))
        return Refused();
    // The slot keeps its bytes without the leading index.
    kept[index] = call.payload.mid(1);
    return {};
}

FunctionResult ZoneRecord(const FunctionCall& call)
{
    return StoreOrErase(call, call.state.schedule.records, RecordSize);
}

FunctionResult HolidaySlot(const FunctionCall& call)
{
    return StoreOrErase(call, call.state.schedule.holidays, HolidaySlotSize);
}

FunctionResult TransferSlot(const FunctionCall& call)
{
    return StoreOrErase(call, call.state.schedule.transfers, TransferSlotSize);
}

FunctionResult LimitCoefficient(const FunctionCall& call)
{
    call.state.schedule.limitCoefficient = quint8(call.payload[0]);
    return {};
}

FunctionResult ZeroSettlementReadings(const FunctionCall& call)
{
    // Only the settlement registers are zeroed; the current readings stay.
    call.state.settlementReadings.fill(0.0);
    return {};
}

// Builds a write entry with the flag pair false, true; DdmNumber's entry sets both to true, and
// Login's leaves them at MeterFunction's defaults.
MeterFunction Write(int payloadSize, FunctionResult (*run)(const FunctionCall&))
{
    return {payloadSize, run, false, true};
}

} // namespace Writes
} // namespace

const MeterFunction* FindWrite(quint8 code)
{
    using namespace Writes;
    // Built on the first call and never changed afterwards, so the returned pointer stays valid;
    // an unknown code gives nullptr.
    static const QHash<quint8, MeterFunction> writes{
        {EnterPassword, {6, Login}},
        {WritePassword, Write(6, NewPassword)},
        {WriteNumber, Write(3, Number)},
        {WriteClock, Write(5, Clock)},
        {WriteSettlement, Write(2, Settlement)},
        {WriteIndicator, Write(1, Indicator)},
        {WriteIntegrationTime, Write(1, IntegrationTime)},
        {WriteDdmNumber, {4, DdmNumber, true, true}},
        {WritePlcAddress, Write(2, PlcAddress)},
        {WriteRoute, Write(MeterFunction::AnySize, RepeaterRoute)},
        {WriteHolidays, Write(MeterFunction::AnySize, HolidaySlot)},
        {WriteTransfers, Write(MeterFunction::AnySize, TransferSlot)},
        {WriteSchedule, Write(MeterFunction::AnySize, ZoneRecord)},
        {WriteLimitCoefficient, Write(1, LimitCoefficient)},
        {ResetSettlementReadings, Write(0, ZeroSettlementReadings)},
    };
    const auto found = writes.constFind(code);
    return found == writes.cend() ? nullptr : &*found;
}
