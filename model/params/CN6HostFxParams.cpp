// Effect parameters: the eight parameters of one effect slot, stored by the
// slot's effect-type rows and sent to the effect processor as its
// parameters 20..27.
#include "engine/fx/CN6fx.h"
#include "plugin/CN6Host.h"

namespace {
using N6ParamDesc::Clamp;
// Guards each lookup in sm_amFxParamDesc. The type comes from a byte in the effect record and the
// index from the caller, so either may lie outside the table.
bool IsFxRow(long type, long index) {
    return type >= 0 && type < CN6Host::kFxTypeCount && index >= 0 && index < CN6Host::kFxParamCount;
}
// Added to the index on the way to the processor: parameter 0 goes out as 20, parameter 7 as 27.
constexpr long kFxParamUnitBase = 20;
}  // namespace

// A missing processor is skipped, so the record can be edited without one. The lock is taken here
// around the single call; the setters below do not take it themselves.
void CN6Host::SendToFx(CN6fx* fx, int unit, int index, long value) {
    if (!fx) return;
    CWynGuard::Locker lock(m_mLock);
    fx->SetParameter(unit, index, static_cast<int>(value), 0);
}

// Stores one value by its descriptor row and returns what the caller sends to the processor. A
// null block or an index outside the table stores nothing and gives 0.
long CN6Host::SetFxParameter(long type, unsigned char* block, long index, long, long value, void*) {
    if (!block || !IsFxRow(type, index)) return 0;
    const tagN6ParamDesc& row = sm_amFxParamDesc[type][index];
    if (row.kind == kN6ParamSpecial) {
        // A switch in bit 0; the other bits belong to the algorithm.
        const long bit = Clamp(value, 0, 1);
        // With 0x06 stored, a value of 5 clamps to 1 and gives 0x07; a value of 0 gives 0x06
        // again. The whole byte is returned, because the processor needs the upper bits too.
        block[index] = static_cast<unsigned char>((block[index] & ~1u) | static_cast<unsigned>(bit));
        return block[index];
    }
    // A 16-bit value fills the bytes at index and index + 1. At index 7 the second byte would fall
    // outside the slot's eight parameters, so nothing is stored.
    if (row.kind == kN6ParamU16LE && index + 1 >= kFxParamCount) return 0;
    return N6ParamDesc::Store(row, block, value);
}

// Reads by the same rows and limits as SetFxParameter, except that a switch comes back as its bit
// alone, not as the whole byte.
long CN6Host::GetFxParameter(long type, unsigned char* block, long index, long, void*) {
    if (!block || !IsFxRow(type, index)) return 0;
    const tagN6ParamDesc& row = sm_amFxParamDesc[type][index];
    if (row.kind == kN6ParamSpecial) return block[index] & 1;
    if (row.kind == kN6ParamU16LE && index + 1 >= kFxParamCount) return 0;
    return N6ParamDesc::Load(row, block);
}

// The pointer leads into the live record of the mode being edited, so a write through it is the
// edit itself. Callers must handle null, which they get outside Combination and Multi mode.
MASTER_FX* CN6Host::GetMFxRecord() {
    switch (GetEffectiveMode()) {
    case kModeCombi: return &CombiMasterFx(*GetCombiRecord());
    case kModeMulti: return &MultiMasterFx(*GetMultiRecord());
    default: return nullptr;
    }
}

// Stores into the current mode's record, sends the result to the processor, then notifies. The
// source is not passed on to the notification.
void CN6Host::SetMFxParameter(long fx, long index, long sub, long value, void* source) {
    long n = 0;
    MASTER_FX* block = GetMFxRecord();
    if (block && (fx == 0 || fx == 1)) {
        // The type is read afresh from the slot on each call, because the same index can have
        // another range or width under another type. A new type must be in the record before its
        // parameters are set.
        const long type = block->b[FxOfs::Type(static_cast<int>(fx))];
        unsigned char* params = block->b + FxOfs::Param(static_cast<int>(fx), 0);
        const long r = SetFxParameter(type, params, index, sub, value, source);
        if (IsFxRow(type, index)) {
            SendToFx(GetMasterFx(), static_cast<int>(fx), static_cast<int>(index + kFxParamUnitBase), r);
            // A switch is told as the bit kept, not the whole byte.
            n = sm_amFxParamDesc[type][index].kind == kN6ParamSpecial ? (r & 1) : r;
        }
    }
    // Posted even when nothing could be stored, with a value of 0.
    PostMFxParameter(static_cast<int32_t>(fx), static_cast<int32_t>(index), static_cast<int32_t>(sub),
                     static_cast<int32_t>(n), nullptr);
}

// Works as SetMFxParameter does, on the insert effect of one track. The track is checked before
// GetIFxPtr is asked for its block.
void CN6Host::SetIFxParameter(long track, long fx, long index, long sub, long value, void* source) {
    long n = 0;
    INSERT_FX* block = track >= 0 && track < 8 ? GetIFxPtr(track) : nullptr;
    if (block && (fx == 0 || fx == 1)) {
        const long type = block->b[FxOfs::Type(static_cast<int>(fx))];
        unsigned char* params = block->b + FxOfs::Param(static_cast<int>(fx), 0);
        const long r = SetFxParameter(type, params, index, sub, value, source);
        if (IsFxRow(type, index)) {
            // The track picks the processor and fx picks the unit within it. For a switch byte of
            // 0x07 the processor gets 7, while the notification carries 1.
            SendToFx(GetInsertFx(static_cast<int>(track)), static_cast<int>(fx),
                     static_cast<int>(index + kFxParamUnitBase), r);
            n = sm_amFxParamDesc[type][index].kind == kN6ParamSpecial ? (r & 1) : r;
        }
    }
    PostIFxParameter(static_cast<int32_t>(track), static_cast<int32_t>(fx), static_cast<int32_t>(index),
                     static_cast<int32_t>(sub), static_cast<int32_t>(n), nullptr);
}

// Gives 0 when the mode has no master effect or fx is not 0 or 1, so a caller cannot tell that
// from a stored 0.
long CN6Host::GetMFxParameter(long fx, long index, long sub, void* source) {
    MASTER_FX* block = GetMFxRecord();
    if (!block || (fx != 0 && fx != 1)) return 0;
    return GetFxParameter(block->b[FxOfs::Type(static_cast<int>(fx))], block->b + FxOfs::Param(static_cast<int>(fx), 0),
                          index, sub, source);
}

// The slot's own type byte selects the row, as in the setter, so both read the bytes the same way.
long CN6Host::GetIFxParameter(long track, long fx, long index, long sub, void* source) {
    INSERT_FX* block = track >= 0 && track < 8 ? GetIFxPtr(track) : nullptr;
    if (!block || (fx != 0 && fx != 1)) return 0;
    return GetFxParameter(block->b[FxOfs::Type(static_cast<int>(fx))], block->b + FxOfs::Param(static_cast<int>(fx), 0),
                          index, sub, source);
}
