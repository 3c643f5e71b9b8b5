// Audition of drum kits, multisounds and drum sounds on the audition timbre
// for the current track. Solo form: the default program carrying only the
// sound, every track off. Normal form: a copy of the track's sounding program
// and timbre with the sound put in, the other tracks playing on.
#include <cstring>

#include "engine/fx/CN6fx.h"
#include "plugin/CN6Host.h"

namespace {
// Puts one drum kit, multisound or drum sound into the audition timbre's program and plays it in
// place of a track. The loaders mark the audition as running, turn the track off in the sounding
// buffer, build the program, send the insert effect and update the MG durations before the
// audition timbre goes on. The SetPreviewSolo methods store the new form and build the audition
// again from the sound number found in the audition program, so that number must be read before
// the program is overwritten. EndSoundAudition closes all three kinds.
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;
constexpr int kAudition = CombiExOfs::AuditionTimbre;

// Numbers run from 0 to count - 1; with 128 entries 130 becomes 127, and an empty bank gives 0.
long ClampToCount(long number, long count) { return Clamp(number, 0, count > 0 ? count - 1 : 0); }
}  // namespace

// The solo form's timbre: the default one on the track's channel and output
// buses, without sends.
void CN6Host::SetAuditionDefaultTimbre(long track) {
    if (!IsTrack(track)) return;
    const int t = static_cast<int>(track);
    CWynGuard::Locker lock(m_mLock);
    TIMBRE& at = CombiExTimbre(m_sounding, kAudition);
    at = sm_mInitTimbreParam;
    const TIMBRE& own = CombiExTimbre(m_sounding, t);
    at.b[TimbreOfs::MidiCh] = static_cast<uint8_t>((at.b[TimbreOfs::MidiCh] & 0xF0) | TimbreMidiCh(own));
    // In Combi mode the sounding timbre's buses have been through BusConvertToTG, so the
    // combination's record supplies them instead.
    const TIMBRE& buses = GetEffectiveMode() == kModeCombi ? CombiTimbre(*m_pCombi, t) : own;
    SetTimbreABOutBus(at, TimbreABOutBus(buses));
    SetTimbreCDOutBus(at, TimbreCDOutBus(buses));
    SetTimbreSend1(at, 0);
    SetTimbreSend2(at, 0);
}

// The callers pass 0 for drum programs and 2 for multisounds. Entries 0 and 1, the effect types,
// go to 0; 6 and 7 get the same pan values that a non-drum preset program is given for its
// audition.
void CN6Host::SetSoloFormInsertFx(int routing) {
    CN6fx* fx = GetInsertFx(kAudition);
    SendToFx(fx, 2, 8, routing);
    SendToFx(fx, 2, 0, 0);
    SendToFx(fx, 2, 1, 0);
    SendToFx(fx, 2, 6, 129);
    SendToFx(fx, 2, 7, 229);
}

// Every track whose own timbre is on goes on in the sounding buffer, the
// given track too or not.
void CN6Host::SetOtherTracksOn(long track, bool includeTrack) {
    const int tracks = GetEffectiveMode() == kModeProg ? 1 : 8;
    for (int u = 0; u < tracks; ++u)
        if ((includeTrack || u != track) && GetTimbreOnOff(u) == 0) SetTimbreOnOff(u, 0, 1);
}

// Stops at track 7, so the audition timbre plays on, and changes only the sounding buffer, so
// SetOtherTracksOn can still see which tracks were on.
void CN6Host::SetTracksOff() {
    for (int u = 0; u < 8; ++u) SetTimbreOnOff(u, 1, 1);
}

// Puts a preset kit into the program of any timbre, the audition one included. The bank argument
// is ignored and bank 0 used; a number without a preset gives a zeroed kit.
void CN6Host::LoadPreviewDrumKit(long timbre, long, long number) {
    if (timbre < 0 || timbre >= kTimbres) return;
    const int t = static_cast<int>(timbre);
    number = ClampToCount(number, CN6BankCatalogue::GetNumDrumKitsInBank(0));
    CWynGuard::Locker lock(m_mLock);
    TgTimbreSoundOff(t);
    TgTimbreSoundOff(kAudition);
    PROG& p = CombiExProg(m_sounding, t);
    DRUMKIT& kit = ProgDrumKit(p);
    if (const DRUMKIT* preset = m_catalogue.PresetDrumKit(0, number))
        kit = *preset;
    else
        std::memset(kit.b, 0, sizeof(kit.b));
    SetProgDrumKitBank(p, 0);
    SetProgDrumKitNumber(p, static_cast<uint8_t>(number));
    for (int k = 0; k < DrumKitOfs::KeyCount; ++k) ConvertPresetDrumPanToOutBus(t, k, DrumKeyInstPan(DrumKitKey(kit, k)), 1);
    CN6fx* fx = GetInsertFx(t);
    const INSERT_FX& i = ProgInsertFx(p);
    // In oscillator mode 2 the routing is bit 4 of the switch byte, so 0x10 gives 1 and 0x0F gives
    // 0; other modes use 2.
    SendToFx(fx, 2, 8, ProgOscMode(p) == 2 ? (i.b[FxOfs::Switch] >> 4) & 1 : 2);
    // Effect types and pans are zeroed here, so a caller that wants the program's own must send
    // them afterwards.
    for (int index : {0, 1, 6, 7}) SendToFx(fx, 2, index, 0);
}

void CN6Host::LoadPreviewDrumKitFromBrowser(long track, long bank, long number) {
    if (!IsTrack(track)) return;
    const bool solo = GetPreviewSoloDrumKit() != 0;
    CWynGuard::Locker lock(m_mLock);
    SetPreviewRunning(kPreviewDrumKit, true);
    SetTimbreOnOff(track, 1, 1);
    PROG& ap = CombiExProg(m_sounding, kAudition);
    if (solo) {
        ap = sm_mInitTgProgParam;
        SetAuditionDefaultTimbre(track);
    } else {
        ap = CombiExProg(m_sounding, static_cast<int>(track));
        CombiExTimbre(m_sounding, kAudition) = CombiExTimbre(m_sounding, static_cast<int>(track));
    }
    // The kit goes in after the program copy, which would otherwise overwrite it, and mode 2 makes
    // the copied program play the kit even if the track had a multisound.
    LoadPreviewDrumKit(kAudition, bank, number);
    SetProgOscMode(ap, 2);
    if (solo) {
        SetSoloFormInsertFx(0);
        SetTracksOff();
    } else {
        // Sends the track's effect settings again over the zeros from LoadPreviewDrumKit.
        SetIFxAllParameterToMDE(kAudition);
        if (GetEffectiveMode() != kModeProg) SetOtherTracksOn(track, false);
    }
    UpdateTrackMgDurations(kAudition, true);
    SetTimbreOnOff(kAudition, 0, 1);
}

void CN6Host::SetPreviewSoloDrumKit(bool solo) {
    const long track = GetCurTrackNum();
    if (!IsTrack(track)) return;
    CWynGuard::Locker lock(m_mLock);
    m_bPreviewSoloDrumKit = solo ? 1 : 0;
    PROG& ap = CombiExProg(m_sounding, kAudition);
    // Read first: both branches below replace the whole audition program, kit number included.
    const long kit = ProgDrumKitNumber(ap);
    if (solo) {
        ap = sm_mInitTgProgParam;
        SetAuditionDefaultTimbre(track);
    } else {
        // Must come before the copy, so that the audition timbre takes over the track's own
        // controlled settings.
        ApplyControlledTrackParametersToTGBuffer();
        ap = CombiExProg(m_sounding, static_cast<int>(track));
        CombiExTimbre(m_sounding, kAudition) = CombiExTimbre(m_sounding, static_cast<int>(track));
    }
    LoadPreviewDrumKit(kAudition, 0, kit);
    SetProgOscMode(ap, 2);
    UpdateTrackMgDurations(kAudition, true);
    if (solo) {
        SetSoloFormInsertFx(0);
        SetTimbreOnOff(kAudition, 0, 1);
        SetTracksOff();
    } else {
        SetIFxAllParameterToMDE(kAudition);
        SetTimbreOnOff(kAudition, 0, 1);
        if (GetEffectiveMode() != kModeProg) SetOtherTracksOn(track, false);
    }
}

void CN6Host::LoadPreviewMultiSound(long track, long, long number) {
    if (!IsTrack(track)) return;
    number = ClampToCount(number, CN6BankCatalogue::GetNumMultiSamplesInBank(0));
    const bool solo = GetPreviewSoloMultiSound() != 0;
    CWynGuard::Locker lock(m_mLock);
    SetPreviewRunning(kPreviewMultiSound, true);
    SetTimbreOnOff(track, 1, 1);
    TgTimbreSoundOff(static_cast<int>(track));
    TgTimbreSoundOff(kAudition);
    PROG& ap = CombiExProg(m_sounding, kAudition);
    if (solo) {
        ap = sm_mInitTgProgParam;
        SetAuditionDefaultTimbre(track);
        SetProgOsc1MsBank(ap, 0);
        SetProgOsc1MsNumber(ap, static_cast<uint8_t>(number));
        SetSoloFormInsertFx(2);
        SetTracksOff();
    } else {
        ap = CombiExProg(m_sounding, static_cast<int>(track));
        CombiExTimbre(m_sounding, kAudition) = CombiExTimbre(m_sounding, static_cast<int>(track));
        // Browser type 2 works on oscillator 1 and the other types on oscillator 2; the number
        // sits in the byte after the bank.
        const size_t ofs = m_iShownBrowser == 2 ? ProgOfs::Osc1MsBank : ProgOfs::Osc2MsBank;
        ap.b[ofs] = 0;
        ap.b[ofs + 1] = static_cast<uint8_t>(number);
        SetIFxAllParameterToMDE(kAudition);
        if (GetEffectiveMode() != kModeProg) SetOtherTracksOn(track, false);
    }
    UpdateTrackMgDurations(kAudition, true);
    SetTimbreOnOff(kAudition, 0, 1);
}

void CN6Host::SetPreviewSoloMultiSound(bool solo) {
    CWynGuard::Locker lock(m_mLock);
    const PROG& ap = CombiExProg(m_sounding, kAudition);
    // The solo form keeps its sound in oscillator 1 whatever browser is open, so the old switch
    // must be read before it changes. With browser 3 leaving solo, the number comes from
    // oscillator 1 and the reload writes it to oscillator 2.
    const bool osc1 = GetPreviewSoloMultiSound() != 0 || m_iShownBrowser == 2;
    const long bank = osc1 ? ProgOsc1MsBank(ap) : ProgOsc2MsBank(ap);
    const long number = osc1 ? ProgOsc1MsNumber(ap) : ProgOsc2MsNumber(ap);
    m_bPreviewSoloMultiSound = solo ? 1 : 0;
    if (!solo) ApplyControlledTrackParametersToTGBuffer();
    LoadPreviewMultiSound(GetCurTrackNum(), bank, number);
}

void CN6Host::LoadPreviewDrumSound(long track, long, long number) {
    if (!IsTrack(track)) return;
    number = ClampToCount(number, CN6BankCatalogue::GetNumDrumSamplesInBank(0));
    const bool solo = GetPreviewSoloDrumSound() != 0;
    CWynGuard::Locker lock(m_mLock);
    TgTimbreSoundOff(static_cast<int>(track));
    TgTimbreSoundOff(kAudition);
    SetPreviewRunning(kPreviewDrumSound, true);
    SetTimbreOnOff(track, 1, 1);
    PROG& ap = CombiExProg(m_sounding, kAudition);
    if (solo) {
        ap = sm_mInitTgProgParam;
        SetAuditionDefaultTimbre(track);
        SetProgOscMode(ap, 2);
        // Every key plays the sound, each at its own pitch.
        for (int k = 0; k < DrumKitOfs::KeyCount; ++k) {
            DRUM_KEY& key = DrumKitKey(ProgDrumKit(ap), k);
            SetDrumKeyInstKey(key, static_cast<uint8_t>(k));
            SetDrumKeyDrumSoundBank(key, 0);
            SetDrumKeyDrumSoundNumber(key, static_cast<uint16_t>(number));
        }
        SetSoloFormInsertFx(0);
        SetTracksOff();
    } else {
        ApplyControlledTrackParametersToTGBuffer();
        ap = CombiExProg(m_sounding, static_cast<int>(track));
        CombiExTimbre(m_sounding, kAudition) = CombiExTimbre(m_sounding, static_cast<int>(track));
        // Only the key selected on the current track gets the sound; the rest of the track's kit
        // stays as copied.
        DRUM_KEY& key = DrumKitKey(ProgDrumKit(ap), static_cast<int>(GetCurDrumSampleIndex(GetCurTrackNum())));
        SetDrumKeyDrumSoundBank(key, 0);
        SetDrumKeyDrumSoundNumber(key, static_cast<uint16_t>(number));
        SetIFxAllParameterToMDE(kAudition);
        if (GetEffectiveMode() != kModeProg) SetOtherTracksOn(track, false);
    }
    UpdateTrackMgDurations(kAudition, true);
    SetTimbreOnOff(kAudition, 0, 1);
}

void CN6Host::SetPreviewSoloDrumSound(bool solo) {
    CWynGuard::Locker lock(m_mLock);
    m_bPreviewSoloDrumSound = solo ? 1 : 0;
    const long track = GetCurTrackNum();
    // In solo form every key holds the auditioned number; in normal form the selected key does, so
    // the same index serves both.
    const DRUM_KEY& key =
        DrumKitKey(ProgDrumKit(CombiExProg(m_sounding, kAudition)), static_cast<int>(GetCurDrumSampleIndex(track)));
    LoadPreviewDrumSound(track, DrumKeyDrumSoundBank(key), DrumKeyDrumSoundNumber(key));
}

// Ending a sound audition: the audition timbre off, every track whose own
// timbre is on back on.
void CN6Host::EndSoundAudition(int kind) {
    CWynGuard::Locker lock(m_mLock);
    SetPreviewRunning(kind, false);
    SetTimbreOnOff(kAudition, 1, 1);
    TgTimbreSoundOff(kAudition);
    SetOtherTracksOn(-1, true);
}

// The track argument is unused, because all tracks are looked at.
void CN6Host::RestoreDrumKit(long) { EndSoundAudition(kPreviewDrumKit); }
void CN6Host::RestoreMultiSound(long) { EndSoundAudition(kPreviewMultiSound); }
void CN6Host::RestoreDrumSound(long) { EndSoundAudition(kPreviewDrumSound); }
