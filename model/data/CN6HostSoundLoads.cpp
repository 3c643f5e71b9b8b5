// Single sounds loaded into a track's program (a drum kit, an oscillator's
// multisound, the current key's drum sound) and the small members every
// loader shares: switching a timbre on or off, the output codes of preset
// drum kits, and the capture of a track's original values.
//
// The records and the sounding buffer are rewritten under the model's lock:
// the audio block reads the same bytes (types, sample numbers) and must never
// see half of a change.
#include <cstring>

#include "model/data/N6OrgValueMap.h"
#include "plugin/CN6Host.h"

namespace {
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;

// Preset drum kits store the second output pair as three pan codes.
struct PanCode {
    uint8_t code, busSelect, pan;
};
constexpr PanCode kPanCodes[] = {{101, 1, 0}, {102, 1, 50}, {103, 1, 100}};

void ApplyPanCode(DRUM_KEY& key, long pan) {
    for (const PanCode& c : kPanCodes) {
        if (pan != c.code) continue;
        SetDrumKeyBusSelect(key, c.busSelect);
        SetDrumKeyInstPan(key, c.pan);
        return;
    }
}

long ClampToCount(long number, long count) { return Clamp(number, 0, count > 0 ? count - 1 : 0); }
}  // namespace

// The track's TIMBRE in the current mode's record (Program mode: the one
// track, whatever the argument); null for no such track.
TIMBRE* CN6Host::GetModeTimbre(long track) {
    if (!IsTrack(track)) return nullptr;
    switch (GetEffectiveMode()) {
    case kModeCombi: return &CombiTimbre(*m_pCombi, static_cast<int>(track));
    case kModeMulti: return &MultiTimbre(*m_pMulti, static_cast<int>(track));
    case kModeProg: return &ProgModeTimbre(*m_pProgMode);
    default: return nullptr;
    }
}

void CN6Host::SetTimbreOnOff(long timbre, long off, long soundingOnly) {
    if (timbre < 0 || timbre >= kTimbres) return;
    CWynGuard::Locker lock(m_mLock);
    TIMBRE& s = CombiExTimbre(m_sounding, static_cast<int>(timbre));
    SetTimbreOff(s, off != 0);
    if (soundingOnly) return;
    if (TIMBRE* r = timbre < 8 ? GetModeTimbre(timbre) : nullptr) r->b[TimbreOfs::MidiCh] = s.b[TimbreOfs::MidiCh];
}

long CN6Host::GetTimbreOnOff(long track) {
    const TIMBRE* r = GetModeTimbre(track);
    return r ? TimbreOff(*r) : 0;
}

// The audition timbre (8) has no record: only its sounding copy changes.
void CN6Host::ConvertPresetDrumPanToOutBus(long track, long key, long pan, long soundingOnly) {
    if (track < 0 || track >= kTimbres || key < 0 || key >= DrumKitOfs::KeyCount) return;
    CWynGuard::Locker lock(m_mLock);
    ApplyPanCode(DrumKitKey(ProgDrumKit(CombiExProg(m_sounding, static_cast<int>(track))), static_cast<int>(key)), pan);
    if (soundingOnly || track == CombiExOfs::AuditionTimbre) return;
    if (PROG* p = GetTgProgDataPtr(track)) ApplyPanCode(DrumKitKey(ProgDrumKit(*p), static_cast<int>(key)), pan);
}

void CN6Host::SetOrgParameter(long track) {
    tagN6ProgOrgParam* org = GetOrgRecord(GetEffectiveMode(), track);
    const PROG* prog = GetTgProgDataPtr(track);
    if (org && prog) N6CaptureOrgValues(*org, *prog);
}

// Drum kits.

void CN6Host::LoadDrumKit(long track, long, long number) {
    if (!IsTrack(track)) return;
    const long bank = 0;
    number = ClampToCount(number, CN6BankCatalogue::GetNumDrumKitsInBank(bank));
    {
        CWynGuard::Locker lock(m_mLock);
        SetTimbreOnOff(CombiExOfs::AuditionTimbre, 1, 1);
        TgTimbreSoundOff(static_cast<int>(track));
        TgTimbreSoundOff(CombiExOfs::AuditionTimbre);
        SetPreviewRunning(kPreviewDrumKit, false);

        PROG& s = CombiExProg(m_sounding, static_cast<int>(track));
        DRUMKIT& kit = ProgDrumKit(s);
        if (const DRUMKIT* preset = m_catalogue.PresetDrumKit(bank, number))
            kit = *preset;
        else
            std::memset(kit.b, 0, sizeof(kit.b));
        SetProgDrumKitBank(s, static_cast<uint8_t>(bank));
        SetProgDrumKitNumber(s, static_cast<uint8_t>(number));
        for (int k = 0; k < DrumKitOfs::KeyCount; ++k)
            ConvertPresetDrumPanToOutBus(track, k, DrumKeyInstPan(DrumKitKey(kit, k)), 0);
        if (PROG* r = GetTgProgDataPtr(track)) {
            ProgDrumKit(*r) = kit;
            SetProgDrumKitBank(*r, ProgDrumKitBank(s));
            SetProgDrumKitNumber(*r, ProgDrumKitNumber(s));
        }
        SetTimbreOnOff(track, 0, 0);
    }
    char name[16] = {};
    m_catalogue.GetDrumKitNameInBank(bank, number, name);
    PostSetDrumKitName(track, number + CN6BankCatalogue::m_aiDrumKitOffset[bank], name);
}

void CN6Host::LoadDrumKitFromGui(long track, long n) { LoadDrumKit(track, 0, n > 3 ? 3 : n); }

// A multisound or drum sound load ends that kind of audition, switches the
// audition timbre off and the track on, and silences both.
void CN6Host::BeginSoundLoad(int kind, long track) {
    SetPreviewRunning(kind, false);
    SetTimbreOnOff(CombiExOfs::AuditionTimbre, 1, 1);
    SetTimbreOnOff(track, 0, 0);
    TgTimbreSoundOff(static_cast<int>(track));
    TgTimbreSoundOff(CombiExOfs::AuditionTimbre);
}

// Multisounds.

void CN6Host::LoadMultiSound(long track, long osc, long, long number) {
    if (!IsTrack(track)) return;
    const long bank = 0;
    number = ClampToCount(number, CN6BankCatalogue::GetNumMultiSamplesInBank(bank));
    {
        CWynGuard::Locker lock(m_mLock);
        BeginSoundLoad(kPreviewMultiSound, track);
        if (osc != 0 && osc != 1) return;
        const size_t ofs = osc == 0 ? ProgOfs::Osc1MsBank : ProgOfs::Osc2MsBank;
        PROG& s = CombiExProg(m_sounding, static_cast<int>(track));
        s.b[ofs] = static_cast<uint8_t>(bank);
        s.b[ofs + 1] = static_cast<uint8_t>(number);
        if (PROG* r = GetTgProgDataPtr(track)) {
            r->b[ofs] = static_cast<uint8_t>(bank);
            r->b[ofs + 1] = static_cast<uint8_t>(number);
        }
    }
    char name[16] = {};
    CN6BankCatalogue::GetMultiSampleNameInBank(bank, number, name);
    const long index = number + CN6BankCatalogue::m_aiMultiSoundOffset[bank];
    if (osc == 0)
        PostLoadMultiSoundOsc1(track, index, name);
    else
        PostLoadMultiSoundOsc2(track, index, name);
}

void CN6Host::LoadMultiSoundFromGui(long track, long osc, long n) { LoadMultiSound(track, osc, 0, n >= 100 ? 99 : n); }

// Drum sounds.

void CN6Host::LoadDrumSound(long track, long, long number) {
    if (!IsTrack(track)) return;
    const long bank = 0;
    number = ClampToCount(number, CN6BankCatalogue::GetNumDrumSamplesInBank(bank));
    {
        CWynGuard::Locker lock(m_mLock);
        BeginSoundLoad(kPreviewDrumSound, track);
        const int k = static_cast<int>(GetCurDrumSampleIndex(track));
        DRUM_KEY& s = DrumKitKey(ProgDrumKit(CombiExProg(m_sounding, static_cast<int>(track))), k);
        SetDrumKeyDrumSoundBank(s, static_cast<uint8_t>(bank));
        SetDrumKeyDrumSoundNumber(s, static_cast<uint16_t>(number));
        if (PROG* r = GetTgProgDataPtr(track)) DrumKitKey(ProgDrumKit(*r), k) = s;
    }
    char name[16] = {};
    CN6BankCatalogue::GetDrumSampleNameInBank(bank, number, name);
    PostLoadDrumSound(track, number + CN6BankCatalogue::m_aiDrumSampleOffset[bank], name);
}

void CN6Host::LoadDrumSoundFromGui(long track, long n) { LoadDrumSound(track, 0, n > 44 ? 44 : n); }

// The sound of the current drum key, set as given: bank 0 is the only bank
// with drum sounds, the number is kept inside it.
void CN6Host::SetDrumSample(long track, long, long number) {
    if (!IsTrack(track)) return;
    PROG* r = GetTgProgDataPtr(track);
    if (!r) return;
    const long bank = 0;
    number = ClampToCount(number, CN6BankCatalogue::GetNumDrumSamplesInBank(bank));
    const int k = static_cast<int>(GetCurDrumSampleIndex(track));
    {
        CWynGuard::Locker lock(m_mLock);
        for (PROG* p : {r, &CombiExProg(m_sounding, static_cast<int>(track))}) {
            DRUM_KEY& key = DrumKitKey(ProgDrumKit(*p), k);
            SetDrumKeyDrumSoundBank(key, static_cast<uint8_t>(bank));
            SetDrumKeyDrumSoundNumber(key, static_cast<uint16_t>(number));
        }
    }
    char name[16] = {};
    CN6BankCatalogue::GetDrumSampleName(*r, k, name);
    PostSetDrumSample(track, name);
}

// Notifiers.

void CN6Host::PostLoadMultiSoundOsc1(long track, long index, char* name) {
    if (name) PostOsc1MultisoundName(static_cast<int32_t>(track), static_cast<int32_t>(index), name);
}
void CN6Host::PostLoadMultiSoundOsc2(long track, long index, char* name) {
    if (name) PostOsc2MultisoundName(static_cast<int32_t>(track), static_cast<int32_t>(index), name);
}
void CN6Host::PostLoadDrumSound(long track, long index, char* name) {
    if (name) PostDrumSoundName(static_cast<int32_t>(track), static_cast<int32_t>(index), name);
}
void CN6Host::PostSetDrumSample(long track, char* name) {
    if (name) PostDrumSample(static_cast<int32_t>(track), name);
}

// Getters of the current sound selections (0 outside the playing modes).

long CN6Host::GetMultiSoundOsc1Bank(long track) {
    const PROG* p = GetEffectiveMode() <= kModeProg ? GetTgProgDataPtr(track) : nullptr;
    return p ? ProgOsc1MsBank(*p) : 0;
}
long CN6Host::GetMultiSoundOsc1Num(long track) {
    const PROG* p = GetEffectiveMode() <= kModeProg ? GetTgProgDataPtr(track) : nullptr;
    return p ? ProgOsc1MsNumber(*p) : 0;
}
long CN6Host::GetMultiSoundOsc2Bank(long track) {
    const PROG* p = GetEffectiveMode() <= kModeProg ? GetTgProgDataPtr(track) : nullptr;
    return p ? ProgOsc2MsBank(*p) : 0;
}
long CN6Host::GetMultiSoundOsc2Num(long track) {
    const PROG* p = GetEffectiveMode() <= kModeProg ? GetTgProgDataPtr(track) : nullptr;
    return p ? ProgOsc2MsNumber(*p) : 0;
}
long CN6Host::GetDrumSoundBank(long track) {
    const PROG* p = GetEffectiveMode() <= kModeProg ? GetTgProgDataPtr(track) : nullptr;
    return p ? DrumKeyDrumSoundBank(DrumKitKey(ProgDrumKit(*p), static_cast<int>(GetCurDrumSampleIndex(track)))) : 0;
}
long CN6Host::GetDrumSoundNum(long track) {
    const PROG* p = GetEffectiveMode() <= kModeProg ? GetTgProgDataPtr(track) : nullptr;
    return p ? DrumKeyDrumSoundNumber(DrumKitKey(ProgDrumKit(*p), static_cast<int>(GetCurDrumSampleIndex(track)))) : 0;
}
