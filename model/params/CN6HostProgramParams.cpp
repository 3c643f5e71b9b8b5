// Program parameter dispatch and the descriptor-driven stand-in that serves
// every id until the per-id setters are written.
#include <cstdlib>
#include <cstring>

#include "model/data/N6OrgValueMap.h"
#include "plugin/CN6Host.h"

namespace {

using N6ParamDesc::Clamp;

// Ids whose new value comes in the sub slot (menus and switches of several
// positions); the toggling ids read neither slot.
bool TakesSub(long id) {
    switch (id) {
    case 0: case 1: case 3: case 4: case 21: case 22: case 25: case 30: case 31: case 34: case 39: case 40: case 43:
        return true;
    default:
        return false;
    }
}

bool Toggles(long id) {
    switch (id) {
    case 2: case 20: case 23: case 24: case 29: case 32: case 33: case 38: case 41: case 42:
        return true;
    default:
        return false;
    }
}

// The org-value row of an offsettable program byte, or null. Only the twenty
// program parameters; the insert balances belong to the routing setters.
const N6OrgValueRow* OrgRowOf(long progByte) {
    for (const N6OrgValueRow& row : kN6OrgValueMap)
        if (row.orgByte < 20 && row.progByte == progByte) return &row;
    return nullptr;
}

constexpr std::size_t kDrumKeyBase = ProgOfs::DrumKit + DrumKitOfs::Keys;
constexpr std::size_t kDrumKeySize = 13;
constexpr unsigned kMgSwitchBit = ProgParamOfs::MgSwitchBit;

// The drum key the drum-kit page edits on this track.
long EditedDrumKey(CN6Host& host, long track) {
    const int t = static_cast<int>(Clamp(track, 0, 7));
    long key = 0;
    switch (host.GetEffectiveMode()) {
    case CN6Host::kModeCombi: key = CurDrumSampleIndex(*host.GetCurCombiParam(), t); break;
    case CN6Host::kModeMulti: key = CurDrumSampleIndex(*host.GetCurMultiParam(), t); break;
    default: key = CurProgModeDrumSampleIndex(*host.GetCurProgModeParam()); break;
    }
    return Clamp(key, 0, 127);
}

// Polarity of one EG stage: enabled bit k, sign bit k + 4.
// 0 negative (enabled, sign), 1 off, 2 positive (enabled, no sign).
long ReadPolarity(uint8_t byte, unsigned stage) {
    if (!((byte >> stage) & 1u)) return 1;
    return ((byte >> (stage + 4)) & 1u) ? 0 : 2;
}
uint8_t WritePolarity(uint8_t byte, unsigned stage, long v) {
    byte = static_cast<uint8_t>(byte & ~((1u << stage) | (1u << (stage + 4))));
    if (v == 0) byte = static_cast<uint8_t>(byte | (1u << stage) | (1u << (stage + 4)));
    if (v == 2) byte = static_cast<uint8_t>(byte | (1u << stage));
    return byte;
}

}  // namespace

void CN6Host::SetProgramParameter(long track, long id, long sub, long value, void* source, bool fromEditor) {
    // The filters' resonance is not offered in this edition.
    if (id == 78 || id == 79 || id == 103 || id == 104) return;
    PROG* prog = GetTgProgDataPtr(track);
    tagN6ProgParam* edit = GetProgDataPtr(track);
    if (!prog || !edit) return;  // a track outside 0..7 has no program
    if (IsPreviewRunning(0)) return;
    if (IsPreviewRunning(1) && track == GetCurTrackNum()) return;
    if (fromEditor && GetCurEasyEditLink(track) == 1 && GetPage() == 4 &&
        GetProgramParameter(track, 0, 0, nullptr) == 1)
        SetLinkedProgParams(edit, prog, track, id, sub, value, source);
    if (id >= 0 && id < kProgParamCount) {
        const ProgParamSetFn set = sm_amProgParamDispatch[id].set;
        (this->*set)(edit, prog, track, id, sub, value, source);
    }
    // The whole program goes to the sounding buffer, under the model's lock.
    SetProgDataToTgBuffer(track);
    m_iLastProgParamId = static_cast<int32_t>(id);
    m_iLastProgParamTrack = static_cast<int32_t>(track);
}

long CN6Host::GetProgramParameter(long track, long id, long sub, void* source) {
    PROG* prog = GetTgProgDataPtr(track);
    tagN6ProgParam* edit = GetProgDataPtr(track);
    if (!prog || !edit || id < 0 || id >= kProgParamCount) return 0;
    const ProgParamGetFn get = sm_amProgParamDispatch[id].get;
    return (this->*get)(edit, prog, track, id, sub, source);
}

void CN6Host::SetProgramParameterString(long track, long id, const char* text, void* source) {
    if (!text) return;
    const long number = std::strtol(text, nullptr, 10);
    SetProgramParameter(track, id, number, number, source, true);
}

void CN6Host::SetProgParamStandIn(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub, long value,
                                  void* source) {
    if (!prog || id < 0 || id >= kProgParamCount) return;
    const tagN6ParamDesc& desc = sm_amProgParamDesc[id];
    const tagProgParamStandIn& at = sm_amProgParamStandIn[id];
    long v = TakesSub(id) ? sub : value;
    if (Toggles(id)) v = GetProgParamStandIn(edit, prog, track, id, 0, source) ? 0 : 1;
    uint8_t* b = prog->b;
    const int32_t t = static_cast<int32_t>(track);
    auto post = [&](long stored) {
        if (at.post) (this->*at.post)(t, static_cast<int32_t>(stored));
    };

    switch (at.place) {
    case kPlaceOscMode: {
        const long old = b[at.offset];
        v = Clamp(v, desc.min, desc.max);
        b[at.offset] = static_cast<uint8_t>(v);
        if (at.post3) (this->*at.post3)(t, static_cast<int32_t>(v), static_cast<int32_t>(old));
        return;
    }
    case kPlaceProg: {
        if (const N6OrgValueRow* org = OrgRowOf(at.offset)) {
            // Offsettable: the value is the org value; the program gets org
            // plus the track's performance offset.
            v = Clamp(v, desc.min, desc.max);
            SetProgOrgParam(org->orgByte, v, track);
            const long offset = GetPartParameter(track, MainOfs::FirstTrackId + org->mainByte, 0, nullptr);
            const uint8_t e = N6SoundingValue(*org, static_cast<uint8_t>(v), b[at.offset], static_cast<int>(offset));
            b[at.offset] = e;
            const long effective = org->resonance ? (e & 0x7F) : e;
            if (at.post3) (this->*at.post3)(t, static_cast<int32_t>(v), static_cast<int32_t>(effective));
            return;
        }
        tagN6ParamDesc row = desc;
        row.offset = at.offset;
        if (id == 24 || id == 33 || id == 42) row = {kN6ParamU8, 0, 8, at.offset, 0, 1, 0};
        post(N6ParamDesc::Store(row, b, v));
        return;
    }
    case kPlaceDrumKey: {
        tagN6ParamDesc row = desc;
        row.offset = static_cast<int32_t>(kDrumKeyBase + kDrumKeySize * EditedDrumKey(*this, track) + at.offset);
        if (id == 16) row = {kN6ParamBits, 1, 1, row.offset, 0, 1, 1};  // note on: bit 1
        if (id == 17) row = {kN6ParamBits, 0, 1, row.offset, 0, 1, 0};  // note off: bit 0
        post(N6ParamDesc::Store(row, b, v));
        return;
    }
    case kPlaceMgSwitch: {
        if (!edit) return;
        const std::size_t flags = ProgParamOfs::MgFlags(at.aux);
        v = Clamp(v, 0, 1);
        edit->b[flags] = static_cast<uint8_t>((edit->b[flags] & ~(1u << kMgSwitchBit)) | (v << kMgSwitchBit));
        post(v);
        return;
    }
    case kPlaceMgFrequency: {
        const std::size_t mg = at.offset;
        if (b[mg + ProgMgOfs::TempoSync] == 1) {
            v = Clamp(v, 0, 15);
            b[mg + ProgMgOfs::SyncFrequency] = static_cast<uint8_t>(v);
        } else {
            v = Clamp(v, 0, 99);
            b[mg + ProgMgOfs::Frequency] = static_cast<uint8_t>(v);
        }
        post(v);
        return;
    }
    case kPlaceResonanceSw:
        v = Clamp(v, 0, 1);
        b[at.offset] = static_cast<uint8_t>((b[at.offset] & 0x7F) | (v ? 0 : 0x80));
        post(v);
        return;
    case kPlaceResonance:
        v = Clamp(v, desc.min, desc.max);
        b[at.offset] = static_cast<uint8_t>((b[at.offset] & 0x80) | (v & 0x7F));
        post(v);
        return;
    case kPlacePolarity:
        v = Clamp(v, desc.min, desc.max);
        b[at.offset] = WritePolarity(b[at.offset], at.aux, v);
        post(v);
        return;
    default:
        return;
    }
}

long CN6Host::GetProgParamStandIn(tagN6ProgParam* edit, PROG* prog, long track, long id, long sub, void*) {
    if (!prog || id < 0 || id >= kProgParamCount) return 0;
    const tagN6ParamDesc& desc = sm_amProgParamDesc[id];
    const tagProgParamStandIn& at = sm_amProgParamStandIn[id];
    const uint8_t* b = prog->b;
    switch (at.place) {
    case kPlaceOscMode:
        return b[at.offset];
    case kPlaceProg: {
        if (const N6OrgValueRow* org = OrgRowOf(at.offset)) {
            if (sub == 0) {
                const tagN6ProgOrgParam* rec = GetOrgRecord(GetEffectiveMode(), track);
                return rec ? rec->b[org->orgByte] : 0;
            }
            return b[at.offset];
        }
        tagN6ParamDesc row = desc;
        row.offset = at.offset;
        if (id == 24 || id == 33 || id == 42) return b[at.offset];
        return N6ParamDesc::Load(row, b);
    }
    case kPlaceDrumKey: {
        const std::size_t ofs = kDrumKeyBase + kDrumKeySize * EditedDrumKey(*this, track) + at.offset;
        if (id == 16) return (b[ofs] >> 1) & 1;
        if (id == 17) return b[ofs] & 1;
        tagN6ParamDesc row = desc;
        row.offset = static_cast<int32_t>(ofs);
        return N6ParamDesc::Load(row, b);
    }
    case kPlaceMgSwitch:
        // Only the pitch and cutoff MGs have a switch to read back.
        if (!edit || at.aux == 2) return 0;
        return (edit->b[ProgParamOfs::MgFlags(at.aux)] >> kMgSwitchBit) & 1;
    case kPlaceMgFrequency:
        return b[at.offset + ProgMgOfs::TempoSync] == 1 ? b[at.offset + ProgMgOfs::SyncFrequency]
                                                         : b[at.offset + ProgMgOfs::Frequency];
    case kPlaceResonanceSw:
        return (b[at.offset] & 0x80) ? 0 : 1;
    case kPlaceResonance:
        return b[at.offset] & 0x7F;
    case kPlacePolarity:
        return ReadPolarity(b[at.offset], at.aux);
    default:
        return 0;
    }
}
