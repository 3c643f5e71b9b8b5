/*
 * Moves a value between a record and its plain number as a descriptor row directs; storing clamps,
 * but loading does not, so a record filled elsewhere can yield a value outside the row's range.
 */
#include "model/params/tagN6ParamDesc.h"

#include "model/data/N6RecordBytes.h"

namespace N6ParamDesc {

long Store(const tagN6ParamDesc& row, uint8_t* record, long value) {
    if (!record) return 0;
    uint8_t* at = record + row.offset;
    switch (row.kind) {
    case kN6ParamS8:
    case kN6ParamU8:
        value = Clamp(value, row.min, row.max);
        *at = static_cast<uint8_t>(value & 0xFF);
        return value;
    case kN6ParamBits: {
        // Width 2 at bit 4 gives mask 0x30; storing 3 turns byte 0x81 into 0xB1 and keeps the
        // other bits.
        const unsigned mask = WidthMask(row.width) << row.bit;
        value = Clamp(value, row.min, row.max);
        *at = static_cast<uint8_t>((*at & ~mask) | ((static_cast<unsigned>(value) << row.bit) & mask));
        return value;
    }
    case kN6ParamU16LE:
        // The limits are fixed for this kind; the row's min and max are not consulted.
        value = Clamp(value, 0, kU16Max);
        N6RecordBytes::SetU16LE(at, 0, static_cast<uint16_t>(value));
        return value;
    default:
        return 0;
    }
}

long Load(const tagN6ParamDesc& row, const uint8_t* record) {
    if (!record) return 0;
    const uint8_t* at = record + row.offset;
    switch (row.kind) {
    case kN6ParamS8: return static_cast<int8_t>(*at);
    case kN6ParamU8: return *at;
    case kN6ParamBits: return (*at >> row.bit) & WidthMask(row.width);
    case kN6ParamU16LE: return N6RecordBytes::U16LE(at, 0);
    default: return 0;
    }
}

}  // namespace N6ParamDesc
