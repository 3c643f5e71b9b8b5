// Part parameters per mode: the three dispatchers that store the 28 track
// parameters in the Combination, Multi or Program record and copy the changed
// timbre into the sounding buffer, the per-id setters and getters, and the
// mute and solo flags with the mask of sounding tracks.
#include "model/data/N6OrgValueMap.h"
#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"

namespace {
// Edits and reads the parameters of one track in three modes under one lock. A set call enters its
// mode's dispatcher, which checks the arguments and any running audition and reaches PartSet
// through a table member; PartSet writes the timbre and the dispatcher copies it into m_sounding.
// Mute and solo instead change flags in the mode's selection record and rebuild the track mask for
// m_iPlayMask. Offsets 18 to 25 live in the part record and act by storing the org values again.
// Nested calls take m_mLock again on the same thread, so it has to allow re-entry.
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;

// The program parameter id whose org value each org byte 0..19 holds.
constexpr long kProgIdOfOrgByte[20] = {127, 148, 77, 102, 79, 104, 82, 107, 86, 111,
                                       133, 154, 88, 113, 135, 156, 92, 117, 139, 160};

// These numbers are the argument of IsPreviewRunning, so they have to agree with what that method
// expects. The dispatchers treat kPreviewCombi apart from the other four.
enum PreviewKind { kPreviewCombi = 0, kPreviewProg = 1, kPreviewDrumKit = 2, kPreviewMultiSound = 3, kPreviewDrumSound = 4 };

// Mute flags, solo flags and sounding mask of one mode's selection record.
struct MuteSolo {
    // One byte per track, 1 for muted. Solo does not overwrite it, so the user's mutes return when
    // the last solo ends.
    uint8_t* mute;
    uint8_t* solo;
    // A single byte with bit i set when track i sounds, derived from the two flag arrays and
    // rebuilt after each edit of them.
    uint8_t* mask;
    // Number of valid flags: 8, or 1 in Program mode, where a loop up to 8 would run past the
    // single track.
    int tracks;
};
}  // namespace

// The records come in by reference and the result points into them, so writes through it change
// the live flags, and a nested call's changes show through a MuteSolo obtained earlier. A mode
// other than Combination or Multi gets the Program record.
static MuteSolo MuteSoloOf(tagN6CurCombiParam& combi, tagN6CurMultiParam& multi, tagN6CurProgModeParam& prog,
                           int mode) {
    switch (mode) {
    case CN6Host::kModeCombi:
        return {&combi.b[CurCombiOfs::Mute], &combi.b[CurCombiOfs::Solo], &combi.b[CurCombiOfs::PlayMask], 8};
    case CN6Host::kModeMulti:
        return {&multi.b[CurMultiOfs::Mute], &multi.b[CurMultiOfs::Solo], &multi.b[CurMultiOfs::PlayMask], 8};
    default:
        return {&prog.b[CurProgModeOfs::Mute], &prog.b[CurProgModeOfs::Solo], &prog.b[CurProgModeOfs::PlayMask], 1};
    }
}

// Dispatchers.

void CN6Host::CopyTimbreToSounding(long track, const TIMBRE& timbre, bool busConvert) {
    // The dispatchers already hold this lock when they call here.
    CWynGuard::Locker lock(m_mLock);
    // The whole timbre is replaced, not just the edited field, so the bus conversion has to follow
    // the copy and be done anew each time.
    CombiExTimbre(m_sounding, static_cast<int>(track)) = timbre;
    if (busConvert) CN6BusConvert::BusConvertToTG(*m_pCombi, m_sounding, track);
}

namespace {
// Applies to setting only: the getters of both modes still answer for these ids.
bool IgnoredInCombiOrMulti(long id) { return id == 6 || id == 20 || id == 25; }
}  // namespace

void CN6Host::SetCombiPartParameter(long track, long id, long sub, long value, void* source) {
    // The audio block and the display getters read these records on other
    // threads.
    CWynGuard::Locker lock(m_mLock);
    // A refused call changes nothing and posts nothing. The range check on id also protects the
    // unchecked table index below.
    if (!IsTrack(track) || id < 0 || id >= kNumPartParams || IgnoredInCombiOrMulti(id)) return;
    TIMBRE* timbre = &CombiTimbre(*m_pCombi, static_cast<int>(track));
    const PartParamSetFn set = sm_amCombiPartParamSetters[id];
    const bool otherPreview = IsPreviewRunning(kPreviewProg) || IsPreviewRunning(kPreviewDrumKit) ||
                              IsPreviewRunning(kPreviewMultiSound) || IsPreviewRunning(kPreviewDrumSound);
    // Mute and solo are kept in the selection record, not in the timbre, so they can be edited
    // while an audition occupies the sounding buffer.
    const bool muteOrSolo = id == 4 || id == 5;
    if (!IsPreviewRunning(kPreviewCombi) && !otherPreview) {
        (this->*set)(timbre, track, id, sub, value, source);
        CopyTimbreToSounding(track, *timbre, true);
    } else if (IsPreviewRunning(kPreviewCombi)) {
        // The sounding buffer holds the auditioned combination.
        if (muteOrSolo) (this->*set)(timbre, track, id, sub, value, source);
    } else if (track == GetCurTrackNum()) {
        // The current track is the one being auditioned, so its other edits are dropped
        // altogether: neither the combination record nor the sounding buffer changes.
        if (muteOrSolo) (this->*set)(timbre, track, id, sub, value, source);
    } else {
        (this->*set)(timbre, track, id, sub, value, source);
        // Edits of another track are stored in any case, but reach the sound only if a running
        // audition has its solo switch off.
        if (!IsPreviewSoloOn()) CopyTimbreToSounding(track, *timbre, true);
    }
}

void CN6Host::SetMultiPartParameter(long track, long id, long sub, long value, void* source) {
    CWynGuard::Locker lock(m_mLock);
    if (!IsTrack(track) || id < 0 || id >= kNumPartParams || IgnoredInCombiOrMulti(id)) return;
    TIMBRE* timbre = &MultiTimbre(*m_pMulti, static_cast<int>(track));
    const PartParamSetFn set = sm_amMultiPartParamSetters[id];
    // Same rules as the Combination dispatcher for these four auditions, but the timbre is copied
    // without bus conversion.
    const bool preview = IsPreviewRunning(kPreviewProg) || IsPreviewRunning(kPreviewDrumKit) ||
                         IsPreviewRunning(kPreviewMultiSound) || IsPreviewRunning(kPreviewDrumSound);
    if (!preview) {
        (this->*set)(timbre, track, id, sub, value, source);
        CopyTimbreToSounding(track, *timbre, false);
    } else if (track == GetCurTrackNum()) {
        if (id == 4 || id == 5) (this->*set)(timbre, track, id, sub, value, source);
    } else {
        (this->*set)(timbre, track, id, sub, value, source);
        if (!IsPreviewSoloOn()) CopyTimbreToSounding(track, *timbre, false);
    }
}

void CN6Host::SetProgPartParameter(long track, long id, long sub, long value, void* source) {
    CWynGuard::Locker lock(m_mLock);
    if (track != 0 || id < 0 || id >= kNumPartParams) return;
    // Mute, solo, resonance and the two sends have no effect in Program mode.
    if (id == 4 || id == 5 || id == 20 || id == 26 || id == 27) return;
    TIMBRE* timbre = &ProgModeTimbre(*m_pProgMode);
    const PartParamSetFn set = sm_amProgPartParamSetters[id];
    const bool preview = IsPreviewRunning(kPreviewProg) || IsPreviewRunning(kPreviewDrumKit) ||
                         IsPreviewRunning(kPreviewMultiSound) || IsPreviewRunning(kPreviewDrumSound);
    if (!preview) {
        (this->*set)(timbre, track, id, sub, value, source);
        // During an audition this copy is skipped and only id 6 is still stored, without reaching
        // m_sounding from here.
        CopyTimbreToSounding(0, *timbre, false);
    } else if (id == 6) {
        (this->*set)(timbre, track, id, sub, value, source);
    }
}

// True when a running audition other than a combination's plays without its
// solo switch, so edits of other tracks may reach the sound.
bool CN6Host::IsPreviewSoloOn() {
    // One running audition with its solo off is enough to make the result false. With none of the
    // four running, or with solo on for those that run, the result is true; callers ask only while
    // one is running.
    const bool soloOff = (IsPreviewRunning(kPreviewProg) && !GetPreviewSolo()) ||
                         (IsPreviewRunning(kPreviewDrumKit) && !GetPreviewSoloDrumKit()) ||
                         (IsPreviewRunning(kPreviewMultiSound) && !GetPreviewSoloMultiSound()) ||
                         (IsPreviewRunning(kPreviewDrumSound) && !GetPreviewSoloDrumSound());
    return !soloOff;
}

long CN6Host::GetCombiPartParameter(long track, long id, long sub, void* source) {
    CWynGuard::Locker lock(m_mLock);
    // The 26 equals the size of the getter table, so the sends read as 0 in this mode.
    if (!IsTrack(track) || id < 0 || id >= 26) return 0;
    return (this->*sm_amCombiPartParamGetters[id])(track, id, sub, source);
}

long CN6Host::GetMultiPartParameter(long track, long id, long sub, void* source) {
    CWynGuard::Locker lock(m_mLock);
    if (!IsTrack(track) || id < 0 || id >= kNumPartParams) return 0;
    return (this->*sm_amMultiPartParamGetters[id])(track, id, sub, source);
}

long CN6Host::GetProgPartParameter(long track, long id, long sub, void* source) {
    CWynGuard::Locker lock(m_mLock);
    // The track is not checked because PartGet uses track 0 in Program mode whatever is passed.
    if (id < 0 || id >= 26) return 0;
    return (this->*sm_amProgPartParamGetters[id])(track, id, sub, source);
}

// The shared work of the per-id setters.

void CN6Host::PartSet(int mode, TIMBRE* timbre, long track, long id, long value) {
    TIMBRE& t = *timbre;
    const int32_t tr = static_cast<int32_t>(track);
    // Flips the bit whatever value the caller sent, so ids 12 to 15 act as toggles and two equal
    // calls cancel out. For bit 1, 0x0F becomes 0x0D and 0 is returned; the next call restores
    // 0x0F and returns 1. The mask clears bits 4 to 7.
    auto toggle = [&](unsigned bit) {
        t.b[TimbreOfs::Receive] = static_cast<uint8_t>((t.b[TimbreOfs::Receive] ^ (1u << bit)) & 0x0F);
        return static_cast<int32_t>((t.b[TimbreOfs::Receive] >> bit) & 1u);
    };
    switch (id) {
    // The posted number is read back from the timbre, so listeners get the clamped value: a
    // request of 120 stores and posts 99.
    case 0: SetTimbreLevel(t, static_cast<uint8_t>(Clamp(value, 0, 99))); PostTrackParamLevel(tr, TimbreLevel(t)); break;
    case 1: SetTimbrePan(t, static_cast<uint8_t>(Clamp(value, 0, 101))); PostTrackParamPan(tr, TimbrePan(t)); break;
    case 2: SetTimbreABOutBus(t, static_cast<uint8_t>(Clamp(value, 0, 8))); break;
    case 3: SetTimbreCDOutBus(t, static_cast<uint8_t>(Clamp(value, 0, 8))); break;
    case 4: PartSetMute(mode, track, value); break;
    case 5: PartSetSolo(mode, track, value); break;
    case 6:
        SetTimbreIfxSwitch(t, static_cast<uint8_t>(Clamp(value, 0, 1)));
        PostTrackParamIfxSwitch(tr, TimbreIfxSwitch(t));
        break;
    case 7: SetTimbreKeyWindowTop(t, static_cast<uint8_t>(Clamp(value, 0, 127))); break;
    case 8: SetTimbreKeyWindowBottom(t, static_cast<uint8_t>(Clamp(value, 0, 127))); break;
    case 9: SetTimbreVelWindowTop(t, static_cast<uint8_t>(Clamp(value, 1, 127))); break;
    // The lower limit is 1, so a request of 0 is stored as 1; in MIDI a note-on with velocity 0
    // means note off.
    case 10: SetTimbreVelWindowBottom(t, static_cast<uint8_t>(Clamp(value, 1, 127))); break;
    // With 0x15 stored and value 3, the result is 0x13: bit 4 survives and the channel changes
    // from 5 to 3.
    case 11:
        // Channel in bits 0-3, the off bit kept, the unused bits cleared.
        t.b[TimbreOfs::MidiCh] = static_cast<uint8_t>((t.b[TimbreOfs::MidiCh] & 0x10) | Clamp(value, 0, 15));
        break;
    case 12: PostTrackParamProgramChange(tr, toggle(TimbreOfs::ProgramChangeBit)); break;
    case 13: PostTrackParamAfterTouch(tr, toggle(TimbreOfs::AfterTouchBit)); break;
    case 14: PostTrackParamControlChange(tr, toggle(TimbreOfs::ControlChangeBit)); break;
    case 15: PostTrackParamDamperPedal(tr, toggle(TimbreOfs::DamperPedalBit)); break;
    case 16: SetTimbreTranspose(t, static_cast<int8_t>(Clamp(value, -24, 24))); break;
    case 17: SetTimbreDetune(t, static_cast<int8_t>(Clamp(value, -50, 50))); break;
    case 26:
        SetTimbreSend1(t, static_cast<uint8_t>(Clamp(value, 0, 99)));
        if (mode == kModeMulti) PostTrackParamSend1(tr, TimbreSend1(t));
        break;
    case 27:
        SetTimbreSend2(t, static_cast<uint8_t>(Clamp(value, 0, 99)));
        if (mode == kModeMulti) PostTrackParamSend2(tr, TimbreSend2(t));
        break;
    default:
        // These ids leave the timbre untouched; an id with no case here is ignored.
        if (id >= 18 && id <= 25) PartSetOffset(mode, track, id, value);
        break;
    }
}

long CN6Host::PartGet(int mode, long track, long id) {
    const TIMBRE* timbre = nullptr;
    // An invalid track leaves the pointer null and the call returns 0. No lock is taken here; the
    // dispatchers hold it.
    if (mode == kModeCombi && IsTrack(track)) timbre = &CombiTimbre(*m_pCombi, static_cast<int>(track));
    if (mode == kModeMulti && IsTrack(track)) timbre = &MultiTimbre(*m_pMulti, static_cast<int>(track));
    if (mode == kModeProg) {
        timbre = &ProgModeTimbre(*m_pProgMode);
        track = 0;
    }
    if (!timbre) return 0;
    const TIMBRE& t = *timbre;
    switch (id) {
    case 0: return TimbreLevel(t);
    case 1: return TimbrePan(t);
    case 2: return TimbreABOutBus(t);
    case 3: return TimbreCDOutBus(t);
    // Reports what is heard, not the stored flag. With only track 2 soloed, track 2 reads 0 even
    // if its mute flag is set, and track 5 reads 1 even if its flag is clear. Without any solo the
    // stored flag is returned.
    case 4: {
        const MuteSolo ms = MuteSoloOf(m_curCombi, m_curMulti, m_curProgMode, mode);
        if (ms.solo[track] == 1) return 0;
        for (int i = 0; i < ms.tracks; ++i)
            if (ms.solo[i] == 1) return 1;
        return ms.mute[track];
    }
    case 5: return MuteSoloOf(m_curCombi, m_curMulti, m_curProgMode, mode).solo[track];
    case 6: return TimbreIfxSwitch(t);
    case 7: return TimbreKeyWindowTop(t);
    case 8: return TimbreKeyWindowBottom(t);
    case 9: return TimbreVelWindowTop(t);
    case 10: return TimbreVelWindowBottom(t);
    case 11: return TimbreMidiCh(t);
    case 12: return TimbreProgramChange(t);
    case 13: return TimbreAfterTouch(t);
    case 14: return TimbreControlChange(t);
    case 15: return TimbreDamperPedal(t);
    case 16: return TimbreTranspose(t);
    case 17: return TimbreDetune(t);
    case 26: return TimbreSend1(t);
    case 27: return TimbreSend2(t);
    default:
        // The record holds a signed value in an unsigned byte: 0xCE reads back as -50.
        if (id >= 18 && id <= 25) return static_cast<int8_t>(GetPartRecord(mode, track)->b[MainOfs::TrackId(static_cast<int>(id))]);
        return 0;
    }
}

// Mute and solo of the Combination and Multi mode.

void CN6Host::SetPendingSoundingMask(int mode, long track, bool soloEdit) {
    const MuteSolo ms = MuteSoloOf(m_curCombi, m_curMulti, m_curProgMode, mode);
    const bool combiPreview = mode == kModeCombi && IsPreviewRunning(kPreviewCombi);
    const bool progPreview = IsPreviewRunning(kPreviewProg);
    bool write = !combiPreview && !progPreview;
    // During a program audition only edits of another track get through, and a solo edit does so
    // only while the audition's own solo is off.
    if (progPreview && track != GetCurTrackNum() && !(soloEdit && GetPreviewSolo())) write = true;
    if (write) {
        CWynGuard::Locker lock(m_mLock);
        // Bit 8 lies above the eight track bits, so the value is non-zero even when no track
        // sounds. Tracks 0 and 2 give 0x105, all muted gives 0x100.
        m_iPlayMask = static_cast<uint16_t>(*ms.mask | 0x100);
    }
}

void CN6Host::PartSetMute(int mode, long track, long value) {
    if (mode == kModeProg) return;
    const MuteSolo ms = MuteSoloOf(m_curCombi, m_curMulti, m_curProgMode, mode);
    // Solo changes go back through the public dispatcher, so its audition rules and the copy to
    // the sounding buffer apply to them too.
    const PartSetFn dispatch = mode == kModeCombi ? &CN6Host::SetCombiPartParameter : &CN6Host::SetMultiPartParameter;
    value = Clamp(value, 0, 1);
    int othersSoloed = 0;
    for (int i = 0; i < 8; ++i)
        if (i != track && ms.solo[i] == 1) ++othersSoloed;
    // The track's own solo is not counted: only a solo elsewhere turns a mute edit into a solo
    // edit.
    if (othersSoloed == 0) {
        ms.mute[track] = static_cast<uint8_t>(value);
        // Rebuilt from the mute flags: with tracks 1 and 3 muted the mask is 0xF5.
        uint8_t mask = 0;
        for (int i = 0; i < 8; ++i)
            if (ms.mute[i] != 1) mask = static_cast<uint8_t>(mask | (1u << i));
        *ms.mask = mask;
        // A track cannot stay soloed once it is muted, so its solo is cleared; PartSetSolo then
        // works out the mask again from the flags just stored.
        if (ms.mute[track] == 1 && ms.solo[track] == 1) (this->*dispatch)(track, 5, 0, 0, nullptr);
        PostTrackParamMute(static_cast<int32_t>(track), ms.mute[track]);
    } else {
        // Another track is soloed: muting acts on the solo group.
        (this->*dispatch)(track, 5, 0, value == 1 ? 0 : 1, nullptr);
        // Read after the nested call, so the solo flags already include this edit. The mute flag
        // itself stays as it was in this branch.
        uint8_t mask = 0;
        for (int i = 0; i < 8; ++i)
            if (ms.solo[i] == 1) mask = static_cast<uint8_t>(mask | (1u << i));
        *ms.mask = mask;
        PostTrackParamMute(static_cast<int32_t>(track), ms.solo[track] == 1 ? 0 : 1);
    }
    SetPendingSoundingMask(mode, track, false);
}

void CN6Host::PartSetSolo(int mode, long track, long value) {
    if (mode == kModeProg) return;
    const MuteSolo ms = MuteSoloOf(m_curCombi, m_curMulti, m_curProgMode, mode);
    value = Clamp(value, 0, 1);
    const int32_t tr = static_cast<int32_t>(track);
    // The posts in both branches run before the new solo flag is stored and tell listeners the
    // effective mute of the tracks; the stored mute flags are only read. Starting a solo shows the
    // other unsoloed tracks as muted.
    if (value == 1) {
        PostTrackParamMute(tr, 0);
        for (int i = 0; i < 8; ++i)
            if (i != track && ms.solo[i] != 1) PostTrackParamMute(i, 1);
    } else {
        PostTrackParamMute(tr, ms.mute[track]);
        bool otherSolo = false;
        for (int i = 0; i < 8; ++i)
            if (i != track && ms.solo[i] == 1) otherSolo = true;
        // With the last solo gone, tracks whose own mute flag is clear are shown as unmuted again.
        // If another solo remains, this track is posted as muted, which replaces the value posted
        // above.
        if (!otherSolo) {
            for (int i = 0; i < 8; ++i)
                if (ms.mute[i] == 0) PostTrackParamMute(i, 0);
        } else {
            PostTrackParamMute(tr, 1);
        }
    }
    ms.solo[track] = static_cast<uint8_t>(value);
    bool anySolo = false;
    for (int i = 0; i < 8; ++i)
        if (ms.solo[i] == 1) anySolo = true;
    uint8_t mask = 0;
    for (int i = 0; i < 8; ++i) {
        // Any solo makes the mute flags irrelevant: solo on track 2 alone gives 0x04. After it is
        // cleared, with only track 0 muted, the mask is 0xFE.
        const bool sounds = anySolo ? ms.solo[i] == 1 : ms.mute[i] != 1;
        if (sounds) mask = static_cast<uint8_t>(mask | (1u << i));
    }
    *ms.mask = mask;
    PostTrackParamSolo(tr, static_cast<int32_t>(value));
    SetPendingSoundingMask(mode, track, true);
}

// Performance offsets: stored in the track's part record of the mode, then
// the org values they act on are sounded again with the new offset.
void CN6Host::PartSetOffset(int mode, long track, long id, long value) {
    tagN6MainParam* part = GetPartRecord(mode, track);
    tagN6ProgOrgParam* org = GetOrgRecord(mode, track);
    // If either record is missing, nothing is stored, replayed or posted.
    if (!part || !org) return;
    value = Clamp(value, -50, 50);
    const size_t mainByte = MainOfs::TrackId(static_cast<int>(id));
    part->b[mainByte] = static_cast<uint8_t>(static_cast<int8_t>(value));

    // The program and routing setters store the org value again and sound
    // it with the new offset.
    const tagN6ProgOrgParam orgValues = *org;
    // The offset has to be in the part record before this replay, because the setters sound the
    // org value with it. The values come from the local copy, so what the setters write to the org
    // record cannot alter the rest of the replay.
    if (id == 25) {
        static constexpr long kRoutingIds[4] = {2, 3, 4, 5};
        for (int k = 0; k < 4; ++k)
            SetIFxRoutingParameter(track, kRoutingIds[k], 0, OrgIFxBalance(orgValues, k), nullptr);
    } else {
        // The loop goes on after a match, since several org bytes may share one offset. A row with
        // org byte 2 stores program id 77 again, one with org byte 3 id 102. The org byte has to
        // be 0 to 19 to index the id table.
        for (const N6OrgValueRow& row : kN6OrgValueMap) {
            if (row.mainByte != mainByte) continue;
            SetProgramParameter(track, kProgIdOfOrgByte[row.orgByte], 0, orgValues.b[row.orgByte], nullptr, false);
        }
    }
    const int32_t tr = static_cast<int32_t>(track);
    const int32_t v = static_cast<int32_t>(value);
    switch (id) {
    case 18: PostTrackParamOscBalance(tr, v); break;
    case 19: PostTrackParamVdfCutoff(tr, v); break;
    case 20: PostTrackParamResonance(tr, v); break;
    case 21: PostTrackParamVdfEgIntensity(tr, v); break;
    case 22: PostTrackParamAttackTime(tr, v); break;
    case 23: PostTrackParamDecayTime(tr, v); break;
    case 24: PostTrackParamReleaseTime(tr, v); break;
    // Only id 25 gets here, as PartSet passes on nothing outside 18 to 25.
    default: PostTrackParamDryEffectBalance(tr, v); break;
    }
}

// The per-id members: each mode's member hands its record to the shared code.
#define N6_PART_MEMBERS(Name)                                                                              \
    void CN6Host::SetCombiPartParam##Name(TIMBRE* timbre, long track, long id, long, long value, void*) {  \
        PartSet(kModeCombi, timbre, track, id, value);                                                     \
    }                                                                                                      \
    void CN6Host::SetMultiPartParam##Name(TIMBRE* timbre, long track, long id, long, long value, void*) {  \
        PartSet(kModeMulti, timbre, track, id, value);                                                     \
    }                                                                                                      \
    void CN6Host::SetProgPartParam##Name(TIMBRE* timbre, long track, long id, long, long value, void*) {   \
        PartSet(kModeProg, timbre, track, id, value);                                                      \
    }                                                                                                      \
    long CN6Host::GetCombiPartParam##Name(long track, long id, long, void*) { return PartGet(kModeCombi, track, id); } \
    long CN6Host::GetMultiPartParam##Name(long track, long id, long, void*) { return PartGet(kModeMulti, track, id); } \
    long CN6Host::GetProgPartParam##Name(long track, long id, long, void*) { return PartGet(kModeProg, track, id); }
// Each line defines six members, a setter and a getter for each of three modes. The name serves
// only to match the dispatch tables; the id argument selects the work, and sub and source are
// dropped.
N6_PART_MEMBERS(Level)
N6_PART_MEMBERS(Pan)
N6_PART_MEMBERS(ABOutBus)
N6_PART_MEMBERS(CDOutBus)
N6_PART_MEMBERS(Mute)
N6_PART_MEMBERS(Solo)
N6_PART_MEMBERS(IfxSwitch)
N6_PART_MEMBERS(KeyWindowTop)
N6_PART_MEMBERS(KeyWindowBottom)
N6_PART_MEMBERS(VelWindowTop)
N6_PART_MEMBERS(VelWindowBottom)
N6_PART_MEMBERS(MidiCh)
N6_PART_MEMBERS(ProgramChange)
N6_PART_MEMBERS(AfterTouch)
N6_PART_MEMBERS(ControlChange)
N6_PART_MEMBERS(DamperPedal)
N6_PART_MEMBERS(Transpose)
N6_PART_MEMBERS(Detune)
N6_PART_MEMBERS(OscBalance)
N6_PART_MEMBERS(VdfCutoff)
N6_PART_MEMBERS(Resonance)
N6_PART_MEMBERS(VdfEgIntensity)
N6_PART_MEMBERS(AttackTime)
N6_PART_MEMBERS(DecayTime)
N6_PART_MEMBERS(ReleaseTime)
N6_PART_MEMBERS(DryEffectBalance)
N6_PART_MEMBERS(Send1)
N6_PART_MEMBERS(Send2)
#undef N6_PART_MEMBERS
