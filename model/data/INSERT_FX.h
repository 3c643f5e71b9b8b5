// INSERT_FX: the 25-byte effect block of a program (two effect slots, their
// balances, the two mix pans, switches and placement, two parameter blocks).
// MASTER_FX begins with the same 25 bytes, so the accessors below serve both.
#pragma once

#include "model/data/N6RecordBytes.h"

struct INSERT_FX {
    uint8_t b[25];
};
static_assert(sizeof(INSERT_FX) == 25 && alignof(INSERT_FX) == 1);

namespace FxOfs {
inline constexpr std::size_t Fx1No = 0;           // effect 1 type 0..34
inline constexpr std::size_t Fx2No = 1;           // effect 2 type 0..34
inline constexpr std::size_t Fx1Balance = 2;      // 0..100
inline constexpr std::size_t Fx1Balance2 = 3;     // second balance of two-part types
inline constexpr std::size_t Fx2Balance = 4;
inline constexpr std::size_t Fx2Balance2 = 5;
inline constexpr std::size_t Pan3 = 6;            // bits 0-6 position 1..101, bit 7 on
inline constexpr std::size_t Pan4 = 7;
inline constexpr std::size_t Switch = 8;          // bits 0-1 fx1 on, bits 2-3 fx2 on, bit 4 placement
inline constexpr std::size_t Fx1Param = 9;        // 8-byte parameter block of effect 1
inline constexpr std::size_t Fx2Param = 17;       // 8-byte parameter block of effect 2
inline constexpr std::size_t ParamBlockSize = 8;
inline constexpr std::size_t Size = 25;

// Slot 0 or 1.
constexpr std::size_t Type(int slot) { return slot ? Fx2No : Fx1No; }
// Balance index 0..3: fx1, fx1 second, fx2, fx2 second (routing ids 2..5).
constexpr std::size_t Balance(int index) { return Fx1Balance + static_cast<std::size_t>(index); }
constexpr std::size_t Param(int slot, int i) { return (slot ? Fx2Param : Fx1Param) + static_cast<std::size_t>(i); }
}  // namespace FxOfs

// Effect types whose parameter 0 (and for some parameter 4) spans two bytes,
// low byte first, the next parameter's byte serving as the high byte.
constexpr bool FxParamIs16Bit(int type, int param)
{
    if (param == 0)
        return type == 10 || type == 11 || (type >= 26 && type <= 33);
    if (param == 4)
        return type == 10 || type == 11 || type == 29;
    return false;
}

// Types 26 and above (except 34) use both balances of their slot.
constexpr bool FxIsTwoPart(int type) { return type >= 26 && type != 34; }

// Accessors over any effect block that starts with the INSERT_FX layout
// (INSERT_FX, MASTER_FX).
template <class FX>
concept N6FxBlock = requires(FX f) { f.b; } && sizeof(FX) >= FxOfs::Size && alignof(FX) == 1;

template <N6FxBlock FX> constexpr uint8_t FxType(const FX& f, int slot) { return f.b[FxOfs::Type(slot)]; }
template <N6FxBlock FX> constexpr void SetFxType(FX& f, int slot, uint8_t type) { f.b[FxOfs::Type(slot)] = type; }

template <N6FxBlock FX> constexpr uint8_t FxBalance(const FX& f, int index) { return f.b[FxOfs::Balance(index)]; }
template <N6FxBlock FX> constexpr void SetFxBalance(FX& f, int index, uint8_t v) { f.b[FxOfs::Balance(index)] = v; }

// Pan3 (index 0) and Pan4 (index 1): position in bits 0-6, switch in bit 7.
template <N6FxBlock FX> constexpr uint8_t FxPanPosition(const FX& f, int index)
{
    return N6RecordBytes::Bits(f.b, FxOfs::Pan3 + index, 0, 7);
}
template <N6FxBlock FX> constexpr void SetFxPanPosition(FX& f, int index, uint8_t pos)
{
    N6RecordBytes::SetBits(f.b, FxOfs::Pan3 + index, 0, 7, pos);
}
template <N6FxBlock FX> constexpr uint8_t FxPanOn(const FX& f, int index)
{
    return N6RecordBytes::Bit(f.b, FxOfs::Pan3 + index, 7);
}
template <N6FxBlock FX> constexpr void SetFxPanOn(FX& f, int index, bool on)
{
    N6RecordBytes::SetBit(f.b, FxOfs::Pan3 + index, 7, on);
}

// Effect on switch: both bits of the slot's pair carry it.
template <N6FxBlock FX> constexpr uint8_t FxOn(const FX& f, int slot)
{
    return N6RecordBytes::Bit(f.b, FxOfs::Switch, slot ? 2u : 0u);
}
template <N6FxBlock FX> constexpr void SetFxOn(FX& f, int slot, bool on)
{
    N6RecordBytes::SetBits(f.b, FxOfs::Switch, slot ? 2u : 0u, 2, on ? 3u : 0u);
}
template <N6FxBlock FX> constexpr uint8_t FxPlacement(const FX& f) { return N6RecordBytes::Bit(f.b, FxOfs::Switch, 4); }
template <N6FxBlock FX> constexpr void SetFxPlacement(FX& f, bool on) { N6RecordBytes::SetBit(f.b, FxOfs::Switch, 4, on); }

// Parameter i (0..7) of a slot as its raw byte.
template <N6FxBlock FX> constexpr uint8_t FxParamByte(const FX& f, int slot, int i) { return f.b[FxOfs::Param(slot, i)]; }
template <N6FxBlock FX> constexpr void SetFxParamByte(FX& f, int slot, int i, uint8_t v) { f.b[FxOfs::Param(slot, i)] = v; }

// A 16-bit parameter (0..500): low byte at parameter i, high byte at i + 1.
// Only parameters 0..6 can be 16-bit.
template <N6FxBlock FX> constexpr uint16_t FxParam16(const FX& f, int slot, int i)
{
    return N6RecordBytes::U16LE(f.b, FxOfs::Param(slot, i));
}
template <N6FxBlock FX> constexpr void SetFxParam16(FX& f, int slot, int i, uint16_t v)
{
    N6RecordBytes::SetU16LE(f.b, FxOfs::Param(slot, i), v);
}
