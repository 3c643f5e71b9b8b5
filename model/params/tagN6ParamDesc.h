// tagN6ParamDesc: the constant description of one parameter id (how its
// value is stored, where, its range and its default), and the generic store
// and decode that the effect and routing setters use.
#pragma once

#include <cstdint>

struct tagN6ParamDesc {
    uint8_t kind;    // N6ParamKind
    uint8_t bit;     // lowest bit of a bit field (kind 5)
    uint8_t width;   // bits of a bit field; 8 for byte values
    int32_t offset;  // byte inside the record the group stores into
    int32_t min;
    int32_t max;
    int32_t def;
};

enum N6ParamKind : uint8_t {
    kN6ParamS8 = 0,       // signed byte
    kN6ParamU8 = 1,       // unsigned byte
    kN6ParamBits = 5,     // bit field (bit, width)
    kN6ParamSpecial = 8,  // the group's own code decides
    kN6ParamU16LE = 9,    // 16-bit, low byte first, 0..500
};

namespace N6ParamDesc {
inline constexpr long kU16Max = 500;

// Mask of `width` low bits (0..8).
constexpr unsigned WidthMask(unsigned width)
{
    constexpr unsigned kMask[9] = {0, 1, 3, 7, 15, 31, 63, 127, 255};
    return width <= 8 ? kMask[width] : 255u;
}

constexpr long Clamp(long v, long lo, long hi) { return v < lo ? lo : v > hi ? hi : v; }

// Clamps the value by the row and stores it at the row's offset of `record`.
// Returns the value kept (the unshifted field value for kind 5); kind 8 and
// unknown kinds store nothing and return 0.
long Store(const tagN6ParamDesc& row, uint8_t* record, long value);

// Reads the value of the row from `record` (sign-extended for kind 0); 0 for
// kind 8 and unknown kinds.
long Load(const tagN6ParamDesc& row, const uint8_t* record);
}  // namespace N6ParamDesc
