// Program parameter dispatch and the bodies the per-id setters and getters
// share: plain bytes, offsettable values with their org values, polarities,
// drum-key fields and the silencing of a timbre.
#include <cstdlib>
#include <cstring>

#include "model/data/N6OrgValueMap.h"
#include "plugin/CN6Host.h"

namespace {

using N6ParamDesc::Clamp;

constexpr std::size_t kDrumKeyBase = ProgOfs::DrumKit + DrumKitOfs::Keys;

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

// A change the running voices cannot follow: the timbre stops at once.
void CN6Host::SilenceTimbre(long track) {
    CWynGuard::Locker lock(m_mLock);
    TgTimbreSoundOff(static_cast<int>(track));
}

long CN6Host::StoreProgByte(PROG* prog, tagN6ProgParam* edit, long track, long id, long value, std::size_t ofs,
                            std::size_t editOfs, ProgPost2 post) {
    const tagN6ParamDesc& desc = sm_amProgParamDesc[id];
    const long v = Clamp(value, desc.min, desc.max);
    prog->b[ofs] = static_cast<uint8_t>(v);
    if (edit && editOfs < sizeof(edit->b)) edit->b[editOfs] = static_cast<uint8_t>(v);
    if (post) (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(v));
    return v;
}

long CN6Host::LoadProgByte(const PROG* prog, long id, std::size_t ofs) const {
    if (sm_amProgParamDesc[id].kind == kN6ParamS8) return static_cast<int8_t>(prog->b[ofs]);
    return prog->b[ofs];
}

// The program keeps org + offset (the oscillator levels org +/- balance);
// the org value itself goes to the mode's org record.
void CN6Host::SetOffsettableProgParam(PROG* prog, long track, long, long value, int org, ProgPost3 post) {
    const N6OrgValueRow& row = kN6OrgValueMap[org];
    const long v = Clamp(value, 0, 99);
    long stored = v;
    if (row.resonance) {
        // The resonance switch shares the org byte (bit 7) and stays.
        const tagN6ProgOrgParam* rec = GetOrgRecord(GetEffectiveMode(), track);
        stored = (rec ? (rec->b[row.orgByte] & 0x80) : 0x80) | v;
    }
    SetProgOrgParam(org, stored, track);
    const long offset = GetPartParameter(track, MainOfs::FirstTrackId + row.mainByte, 0, nullptr);
    const uint8_t e = N6SoundingValue(row, static_cast<uint8_t>(v), prog->b[row.progByte], static_cast<int>(offset));
    prog->b[row.progByte] = e;
    const long effective = row.resonance ? (e & 0x7F) : e;
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(v), static_cast<int32_t>(effective));
}

long CN6Host::GetOffsettableProgParam(const PROG* prog, long track, int org, long sub) {
    const N6OrgValueRow& row = kN6OrgValueMap[org];
    const uint8_t mask = row.resonance ? 0x7F : 0xFF;
    if (sub != 0) return prog->b[row.progByte] & mask;
    const tagN6ProgOrgParam* rec = GetOrgRecord(GetEffectiveMode(), track);
    return rec ? (rec->b[row.orgByte] & mask) : 0;
}

void CN6Host::SetPolarityProgParam(tagN6ProgParam* edit, PROG* prog, long track, int osc, int which, int stage,
                                   long value, ProgPost2 post) {
    // A value outside 0..2 turns the scaling off in the program and leaves
    // the editor record as it was; the listeners hear what was sent.
    const int v = value < 0 || value > 2 ? 3 : static_cast<int>(value);
    SetProgEgPolarity(*prog, osc, which, stage, v);
    if (edit) SetProgParamEgPolarity(*edit, osc, which, stage, v);
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(value));
}

long CN6Host::GetPolarityProgParam(const PROG* prog, int osc, int which, int stage) {
    return ProgEgPolarity(*prog, osc, which, stage);
}

std::size_t CN6Host::DrumKeyField(long track, std::size_t field) {
    return kDrumKeyBase + DrumKitOfs::KeySize * static_cast<std::size_t>(GetCurDrumSampleIndex(track)) + field;
}

// The oscillator mode is not consulted: a program that is not a drum kit
// keeps its key records all the same.
void CN6Host::SetDrumKeyProgParam(PROG* prog, long track, long id, long value, std::size_t field, int bit,
                                  ProgPost2 post) {
    const tagN6ParamDesc& desc = sm_amProgParamDesc[id];
    const long v = Clamp(value, desc.min, desc.max);
    uint8_t& b = prog->b[DrumKeyField(track, field)];
    if (bit >= 0)
        b = static_cast<uint8_t>((b & ~(1u << bit)) | (static_cast<unsigned>(v) << bit));
    else
        b = static_cast<uint8_t>(v);
    (this->*post)(static_cast<int32_t>(track), static_cast<int32_t>(v));
}

long CN6Host::GetDrumKeyProgParam(const PROG* prog, long track, long id, std::size_t field, int bit) {
    const uint8_t b = prog->b[DrumKeyField(track, field)];
    if (bit >= 0) return (b >> bit) & 1;
    return sm_amProgParamDesc[id].kind == kN6ParamS8 ? static_cast<int8_t>(b) : b;
}
