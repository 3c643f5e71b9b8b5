// Effect routing parameters of the master effect and of the insert effect of
// every track: effect types, balances, mix pans, placement, switches and the
// master effect's returns.
#include "engine/fx/CN6fx.h"
#include "plugin/CN6Host.h"

namespace {

using N6ParamDesc::Clamp;

// Effect slot (0 or 1) of balance ids 2..5, and the processor index of the
// balance (3 the first, 4 the second).
int BalanceSlot(long id) { return id >= 4 ? 1 : 0; }
// Ids 2 and 3 are balances 3 and 4 of slot 0, ids 4 and 5 the same pair of slot 1: id 5 is odd and
// at least 4, so it gives slot 1, index 4.
int BalanceIndex(long id) { return (id & 1) ? 4 : 3; }

// The default stands for id 5. Callers must stay within 2..5; the mirroring code passes id + 1
// only when id is 2 or 4.
int OrgBalance(long id) {
    switch (id) {
    case 2: return CN6Host::kOrgIFx1BalanceL;
    case 3: return CN6Host::kOrgIFx1BalanceR;
    case 4: return CN6Host::kOrgIFx2BalanceL;
    default: return CN6Host::kOrgIFx2BalanceR;
    }
}

// The effect block starts with the same 25 bytes for master and insert.
void ResetFxParams(uint8_t* block, int slot, long type) {
    // Writes the record alone and sends nothing to the processor. The type indexes the descriptor
    // table unchecked, so callers pass the value that Store returned.
    for (int i = 0; i < CN6Host::kFxParamCount; ++i)
        block[FxOfs::Param(slot, i)] = static_cast<uint8_t>(CN6Host::sm_amFxParamDesc[type][i].def);
}

// Pan and switch share one byte: bits 0..6 hold the pan, 1..101, and bit 7 the switch. Sub 0
// replaces the pan, any other sub the switch, and the other part is kept. With 0xB3 (pan 51,
// switch on), sub 0 and value 200 give 101 | 0x80 = 0xE5; sub 1 and value 0 then give 0x65.
uint8_t PackedPan(const uint8_t* block, long id, long sub, long v) {
    const uint8_t now = block[id];
    if (sub == 0) return static_cast<uint8_t>(Clamp(v, 1, 101) | (now & 0x80));
    return static_cast<uint8_t>((now & 0x7F) | (Clamp(v, 0, 1) ? 0x80 : 0));
}

long RoutingGet(const uint8_t* block, const tagN6ParamDesc* table, long count, long id, long sub) {
    if (!block || id < 0 || id >= count) return 0;
    const tagN6ParamDesc& row = table[id];
    switch (row.kind) {
    case kN6ParamBits:
    case kN6ParamU8:
        return N6ParamDesc::Load(row, block);
    case kN6ParamSpecial:
        if (id >= 2 && id <= 5) return block[id];
        if (id == 6 || id == 7) return sub == 0 ? (block[id] & 0x7F) : (block[id] >> 7);
        // Ids 9 and 10 have no byte of their own here: they are bits 0 and 2 of the switch byte.
        if (id == 9) return block[FxOfs::Switch] & 1;
        if (id == 10) return (block[FxOfs::Switch] >> 2) & 1;
        return 0;
    default:
        return 0;
    }
}

}  // namespace

// Master effect.

void CN6Host::SetMFxRoutingParameter(long id, long sub, long value, void*) {
    MASTER_FX* block = GetMFxRecord();
    if (!block || id < 0 || id >= kMFxRoutingParamCount) return;
    const tagN6ParamDesc& row = sm_amMFxRoutingParamDesc[id];
    CN6fx* fx = GetMasterFx();
    switch (row.kind) {
    case kN6ParamBits: {
        const long v = N6ParamDesc::Store(row, block->b, value);
        {
            // The whole block goes over first: the push reads the sounding
            // copy, which effect-parameter edits do not keep up to date.
            CWynGuard::Locker lock(m_mLock);
            CombiExMasterFx(*GetSoundingBuffer()) = *block;
            SetMFxAllParameterToMDE();
        }
        // Posted after the inner scope has released the lock, with the value Store returned rather
        // than the one requested.
        PostMFxRoutingParameter(static_cast<int32_t>(id), static_cast<int32_t>(sub), static_cast<int32_t>(v), nullptr);
        break;
    }
    case kN6ParamU8: {
        const long v = N6ParamDesc::Store(row, block->b, value);
        // A type change resets its slot. The type must be in the record before the balance calls
        // below, which read it back to decide whether left and right share one value.
        if (id == 0 || id == 1) {
            const int slot = static_cast<int>(id);
            SendToFx(fx, 2, slot, v);
            ResetFxParams(block->b, slot, v);
            SendToFx(fx, slot, 5, FxOn(*block, slot));
            // Left goes before right: for a single-balance type this call also overwrites the
            // right byte, so a right default of its own has to be written afterwards.
            SetMFxRoutingComplexParameter(block, slot ? 4 : 2, 0, sm_aiInitDryEffectBalance[v][0], 1);
            if (v >= 26) SetMFxRoutingComplexParameter(block, slot ? 5 : 3, 0, sm_aiInitDryEffectBalance[v][1], 1);
        }
        PostMFxRoutingParameter(static_cast<int32_t>(id), static_cast<int32_t>(sub), static_cast<int32_t>(v), nullptr);
        break;
    }
    case kN6ParamSpecial:
        SetMFxRoutingComplexParameter(block, id, sub, value, 0);
        break;
    default:
        break;
    }
    // The complex setter changes the record and the processor but not the sounding buffer, so the
    // block is copied here for every kind of row.
    CWynGuard::Locker lock(m_mLock);
    CombiExMasterFx(*GetSoundingBuffer()) = *block;
}

// A nonzero silent holds back the send and the notification of the balances; pans and switches
// ignore it. The caller has to copy the block to the sounding buffer.
void CN6Host::SetMFxRoutingComplexParameter(MASTER_FX* block, long id, long sub, long value, long silent) {
    if (!block) return;
    CN6fx* fx = GetMasterFx();
    uint8_t* b = block->b;
    auto notify = [&](long v) {
        PostMFxRoutingParameter(static_cast<int32_t>(id), static_cast<int32_t>(sub), static_cast<int32_t>(v), nullptr);
    };
    switch (id) {
    case 2: case 3: case 4: case 5: {
        const int slot = BalanceSlot(id);
        const long v = Clamp(value, 0, 100);
        b[id] = static_cast<uint8_t>(v);
        if (!silent) {
            SendToFx(fx, slot, BalanceIndex(id), v);
            // The processor is always sent the balance, but listeners hear of it only when its
            // slot is the current one.
            if (GetCurMFxNum() == slot) notify(v);
        }
        // One balance drives both sides for these types. Setting id 4 to 130 stores 100 in bytes 4
        // and 5 and sends index 4 as well, even when silent; no notification is posted for id 5.
        if (BalanceIndex(id) == 3 && IsSingleBalanceFxType(b[FxOfs::Type(slot)])) {
            b[id + 1] = b[id];
            SendToFx(fx, slot, 4, b[id]);
        }
        break;
    }
    case 6: case 7: {
        b[id] = PackedPan(b, id, sub, value);
        // The processor takes the packed byte whole, while listeners get just the part that sub
        // selects.
        SendToFx(fx, 2, static_cast<int>(id), b[id]);
        notify(sub == 0 ? (b[id] & 0x7F) : (b[id] >> 7));
        break;
    }
    case 9: case 10: {
        const int slot = id == 10 ? 1 : 0;
        const long v = Clamp(value, 0, 1);
        SetFxOn(*block, slot, v != 0);
        SendToFx(fx, slot, 5, v);
        notify(v);
        break;
    }
    default:
        break;
    }
}

long CN6Host::GetMFxRoutingParameter(long id, long sub, void*) {
    MASTER_FX* block = GetMFxRecord();
    return block ? RoutingGet(block->b, sm_amMFxRoutingParamDesc, kMFxRoutingParamCount, id, sub) : 0;
}

// Insert effects.

void CN6Host::SetIFxRoutingParameter(long track, long id, long sub, long value, void*) {
    if (track < 0 || track >= 8 || id < 0 || id >= kIFxRoutingParamCount) return;
    INSERT_FX* block = GetIFxPtr(track);
    if (!block) return;
    const tagN6ParamDesc& row = sm_amIFxRoutingParamDesc[id];
    CN6fx* fx = GetInsertFx(static_cast<int>(track));
    const int32_t t = static_cast<int32_t>(track);
    INSERT_FX& sounding = ProgInsertFx(CombiExProg(*GetSoundingBuffer(), static_cast<int>(track)));
    switch (row.kind) {
    case kN6ParamBits: {
        const long v = N6ParamDesc::Store(row, block->b, value);
        {
            CWynGuard::Locker lock(m_mLock);
            sounding = *block;
            SetIFxAllParameterToMDE(track);
        }
        PostIFxRoutingParameter(t, static_cast<int32_t>(id), static_cast<int32_t>(sub), static_cast<int32_t>(v),
                                static_cast<int32_t>(v * 16), nullptr);
        break;
    }
    case kN6ParamU8: {
        // Unlike the master's setter, this case does not test the id but uses it as the slot, so
        // the table may have this kind only at ids 0 and 1.
        const long v = N6ParamDesc::Store(row, block->b, value);
        const int slot = static_cast<int>(id);
        SendToFx(fx, 2, slot, v);
        PostIFxRoutingParameter(t, static_cast<int32_t>(id), static_cast<int32_t>(sub), static_cast<int32_t>(v),
                                static_cast<int32_t>(v), nullptr);
        ResetFxParams(block->b, slot, v);
        SendToFx(fx, slot, 5, FxOn(*block, slot));
        // The default is stored as the org value, so the track's offset applies to it too: a
        // default of 50 with an offset of 10 sounds as 60.
        SetIFxRoutingComplexParameter(block, track, slot ? 4 : 2, 0, sm_aiInitDryEffectBalance[v][0], 1);
        if (v >= 26) SetIFxRoutingComplexParameter(block, track, slot ? 5 : 3, 0, sm_aiInitDryEffectBalance[v][1], 1);
        break;
    }
    case kN6ParamSpecial:
        SetIFxRoutingComplexParameter(block, track, id, sub, value, 0);
        break;
    default:
        break;
    }
    CWynGuard::Locker lock(m_mLock);
    sounding = *block;
}

void CN6Host::SetIFxRoutingComplexParameter(INSERT_FX* block, long track, long id, long sub, long value,
                                            long silent) {
    if (!block || track < 0 || track >= 8) return;
    CN6fx* fx = GetInsertFx(static_cast<int>(track));
    uint8_t* b = block->b;
    const int32_t t = static_cast<int32_t>(track);
    auto notify = [&](long v, long effective) {
        PostIFxRoutingParameter(t, static_cast<int32_t>(id), static_cast<int32_t>(sub), static_cast<int32_t>(v),
                                static_cast<int32_t>(effective), nullptr);
    };
    switch (id) {
    case 2: case 3: case 4: case 5: {
        // The user's value is the org value; what sounds is org plus the
        // track's dry/effect offset.
        const int slot = BalanceSlot(id);
        const long org = Clamp(value, 0, 100);
        SetProgOrgParam(OrgBalance(id), org, track);
        const long offset = GetPartParameter(track, 25, 0, nullptr);
        // Clamping touches the sounding value alone. Org 90 with offset 20 sounds as 100, yet 90
        // stays in the org record, so a later change of offset can start from it.
        const long effective = Clamp(org + offset, 0, 100);
        b[id] = static_cast<uint8_t>(effective);
        const bool first = BalanceIndex(id) == 3;
        if (!silent) {
            SendToFx(fx, slot, BalanceIndex(id), effective);
            if (GetPage() == 4 || GetCurIFxNum(track) == slot) notify(org, effective);
        } else if (first && GetPage() == 4) {
            // Even a silent change is announced on page 4, though for the left balance only.
            notify(org, effective);
        }
        if (first && IsSingleBalanceFxType(b[FxOfs::Type(slot)])) {
            // The org value is mirrored along with the sounding byte, because the getter reads the
            // org record for sub 0.
            SetProgOrgParam(OrgBalance(id + 1), org, track);
            b[id + 1] = b[id];
            SendToFx(fx, slot, 4, b[id]);
        }
        break;
    }
    case 6: case 7: {
        b[id] = PackedPan(b, id, sub, value);
        SendToFx(fx, 2, static_cast<int>(id), b[id]);
        const long v = sub == 0 ? (b[id] & 0x7F) : (b[id] >> 7);
        notify(v, v);
        break;
    }
    case 9: case 10: {
        const int slot = id == 10 ? 1 : 0;
        const long v = Clamp(value, 0, 1);
        SetFxOn(*block, slot, v != 0);
        SendToFx(fx, slot, 5, v);
        notify(v, v);
        break;
    }
    default:
        break;
    }
}

long CN6Host::GetIFxRoutingParameter(long track, long id, long sub, void*) {
    if (track < 0 || track >= 8) return 0;
    INSERT_FX* block = GetIFxPtr(track);
    if (!block) return 0;
    // For balances, sub 0 returns the user's org value and any other sub the sounding byte. In the
    // example of org 90 and offset 20, that is 90 and 100.
    if (id >= 2 && id <= 5 && sub == 0) {
        const tagN6ProgOrgParam* org = GetOrgRecord(GetEffectiveMode(), track);
        return org ? OrgIFxBalance(*org, static_cast<int>(id - 2)) : 0;
    }
    return RoutingGet(block->b, sm_amIFxRoutingParamDesc, kIFxRoutingParamCount, id, sub);
}
