// Modes and pages of the model: what a mode change rebuilds, the mode
// operation table that binds the current mode's records, and the mode-bound
// record accessors.
#include <cstring>

#include "engine/fx/CN6fx.h"
#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"

namespace {
// True for 0 to 7 only, so -1 and 8 both fail. The record accessors below test it before they use
// a track as an index.
bool IsTrack(long track) { return track >= 0 && track < 8; }
}  // namespace

// Puts the mode-related members into their starting state without touching the sounding record or
// the pages. OnPostSetMode does the heavier rebuild.
void CN6Host::InitModeState() {
    // Every call that goes through the installed row needs valid member pointers, so a row has to
    // be in place before any of them runs. Combi is the starting row.
    m_mModeOp = sm_amModeOperation[kModeCombi];
    // Covers the entries of all three modes: the accessors below use 0 to 7 for Combi, 8 to 15 for
    // Multi and 16 for Program.
    for (tagN6ProgParam& p : m_aTrackProgParam) p = sm_mInitProgParam;
    std::memset(m_aRememberedLink, 0, sizeof(m_aRememberedLink));
    std::memset(m_aiMainParamMargin, 0, sizeof(m_aiMainParamMargin));
    std::memset(m_aiProgParamMargin, 0, sizeof(m_aiProgParamMargin));
    m_iLastProgParamId = 0;
    m_iLastProgParamTrack = 0;
    // The main pair starts at -1, which is no valid track index, while the program pair above
    // starts at 0 and so already names track 0.
    m_iLastMainParamId = -1;
    m_iLastMainParamTrack = -1;
    m_bAboutRequest = 0;
    m_bCardRequest = 0;
}

// The audio block reads the mask under the model's lock.
void CN6Host::SetPlayMaskLocked(uint16_t mask) {
    // The lock is taken here, so OnPostSetMode calls this after its own locked block has closed.
    CWynGuard::Locker lock(m_mLock);
    m_iPlayMask = mask;
}

// Accepts 0 to 3. A valid mode need not have an operation row of its own: entering Global installs
// none.
bool CN6Host::IsModeValid(int mode) { return mode >= 0 && mode < 4; }

// Any page number passes, so a caller gets no range check from this and OnPostSetPage stores what
// it is given.
bool CN6Host::IsPageValid(int) { return true; }

// Copies the whole row in one locked step, so a reader holding the lock sees the pointers of one
// mode and never a mixture of two.
void CN6Host::InstallModeOperation(int mode) {
    // The audio block decodes MIDI through the table.
    CWynGuard::Locker lock(m_mLock);
    // Any other mode leaves the previous row installed, so in Global the forwarding calls still
    // work on the records of the mode that was left.
    if (mode >= kModeCombi && mode <= kModeProg) m_mModeOp = sm_amModeOperation[mode];
}

// Rebuilds the sounding record for the new mode in a fixed order: mute, install the row, copy the
// mode's edit record, restore mask, page and program, clear controllers and notes, send the effect
// parameters, then reset the processors and unmute. The lock is dropped between the steps, and the
// mutes cover the audio blocks that may run in those gaps.
void CN6Host::OnPostSetMode(int newMode, int oldMode) {
    {
        // The audio block reads the mutes.
        CWynGuard::Locker lock(m_mLock);
        // These flags stay raised until the last locked block clears them. An early return added
        // in between would leave the mutes set.
        for (int t = 0; t < 8; ++t) m_aiTimbreFadeOut[t] = 1;
        m_iAllFadeOut = 1;
    }
    m_iOldMode = oldMode;

    COMBI_EX& s = m_sounding;
    switch (newMode) {
    case kModeCombi: {
        // Must come before GetCurTrackNum is called further down, because that call goes through
        // the row and would otherwise answer for the mode being left.
        InstallModeOperation(kModeCombi);
        // The rewrite happens under the lock so that a block running on the
        // audio thread never sees a half-copied timbre or program.
        {
            CWynGuard::Locker lock(m_mLock);
            // Every timbre of the generator is silenced before its record is overwritten, not only
            // the eight that the Combi fills.
            for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
            const COMBI& c = *m_pCombi;
            for (int t = 0; t < 8; ++t) {
                CombiExTimbre(s, t) = CombiTimbre(c, t);
                CombiExProg(s, t) = CombiProg(c, t);
            }
            // COMBI and COMBI_EX place the tail and the name at different offsets, so each side
            // uses its own offset constants and one copy of the whole record would not do.
            std::memcpy(s.b + CombiExOfs::Tail, c.b + CombiOfs::Tail, CombiExOfs::TailSize);
            std::memcpy(s.b + CombiExOfs::Name, c.b + CombiOfs::Name, 13);
            CombiExMasterFx(s) = CombiMasterFx(c);
            // Runs after the whole-record copies above, so that none of them can overwrite what
            // the conversion puts into the sounding record.
            for (int t = 0; t < 8; ++t) CN6BusConvert::BusConvertToTG(c, s, t);
        }
        for (int t = 0; t < 8; ++t) ResetMainParamMargin(t);
        ResetProgParamMargin(GetCurTrackNum());
        // Bit 8 is set whatever the mode's own mask holds: 0x00F becomes 0x10F.
        SetPlayMaskLocked(static_cast<uint16_t>(CurPlayMask(m_curCombi) | 0x100));
        // Returns to the page that OnPostSetPage last stored for this mode.
        SetPage(m_aiSavedPage[kModeCombi], true);
        SetCombiProgram(CurCombiNumber(m_curCombi), 0);
        break;
    }
    case kModeMulti: {
        InstallModeOperation(kModeMulti);
        {
            CWynGuard::Locker lock(m_mLock);
            for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
            const MULTI& m = *m_pMulti;
            CombiExMasterFx(s) = MultiMasterFx(m);
            for (int t = 0; t < 8; ++t) {
                CombiExProg(s, t) = MultiProg(m, t);
                CombiExTimbre(s, t) = MultiTimbre(m, t);
            }
            // Only effects, programs and timbres are taken from the Multi. The tail and name are
            // zeroed so that nothing of the previously sounding record stays behind.
            std::memset(s.b + CombiExOfs::Tail, 0, CombiExOfs::TailSize);
            std::memset(s.b + CombiExOfs::Name, 0, 13);
        }
        for (int t = 0; t < 8; ++t) ResetMainParamMargin(t);
        ResetProgParamMargin(GetCurTrackNum());
        SetPlayMaskLocked(static_cast<uint16_t>(CurPlayMask(m_curMulti) | 0x100));
        SetPage(m_aiSavedPage[kModeMulti], true);
        // Combi passes its combi number here, but Multi passes the program number held in the
        // current track's timbre.
        SetCombiProgram(TimbreProgNumber(MultiTimbre(*m_pMulti, static_cast<int>(GetCurTrackNum()))), 0);
        break;
    }
    case kModeProg: {
        InstallModeOperation(kModeProg);
        {
            CWynGuard::Locker lock(m_mLock);
            for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
            // Program mode fills only slot 0 with real data, so all slots are first set to the
            // initial records. This loop has to precede the writes to slot 0 and to the audition
            // timbre, or it would undo them.
            for (int t = 0; t < kTimbres; ++t) {
                CombiExTimbre(s, t) = sm_mInitCombiTimbreParam;
                CombiExProg(s, t) = sm_mInitTgProgParam;
            }
            TIMBRE& audition = CombiExTimbre(s, CombiExOfs::AuditionTimbre);
            SetTimbreSend1(audition, 0);
            SetTimbreSend2(audition, 0);
            std::memcpy(s.b + CombiExOfs::Tail, sm_mInitCombiParam.b + CombiOfs::Tail, CombiExOfs::TailSize);
            MASTER_FX& mfx = CombiExMasterFx(s);
            // The whole record is assigned first. The two bytes cleared next would get their
            // initial values back if the order were reversed.
            mfx = sm_mInitMFxEffectParam;
            mfx.b[25] = 0;
            mfx.b[26] = 0;
            std::memcpy(s.b + CombiExOfs::Name, sm_mInitCombiParam.b + CombiOfs::Name, 13);
            CombiExProg(s, 0) = ProgModeProg(*m_pProgMode);
            CombiExTimbre(s, 0) = ProgModeTimbre(*m_pProgMode);
            // The mask keeps the channel within 0 to 15; a stored 0x12 would give 2.
            const uint8_t ch = static_cast<uint8_t>(GlobalGlobalCh(*m_pGlobal) & 0x0F);
            // Follows the timbre copies because each of them brings its own channel along. The
            // edit record gets the same channel just after, so it agrees with the sounding slot 0.
            for (int t = 0; t < kTimbres; ++t) SetTimbreMidiCh(CombiExTimbre(s, t), ch);
            SetTimbreMidiCh(ProgModeTimbre(*m_pProgMode), ch);
        }
        // Program mode has a single part, so only track 0 is reset where the other modes reset
        // eight.
        ResetMainParamMargin(0);
        ResetProgParamMargin(0);
        SetPlayMaskLocked(static_cast<uint16_t>(CurProgModePlayMask(m_curProgMode) | 0x100));
        SetPage(m_aiSavedPage[kModeProg], true);
        SetCombiProgram(TimbreProgNumber(ProgModeTimbre(*m_pProgMode)), 0);
        break;
    }
    // No row is installed and the sounding record is left alone, so the previous mode's sound data
    // stays in place while the page changes. The mutes and the effect reset still apply.
    case kModeGlobal:
    default:
        SetPage(10, true);
        break;
    }

    if (newMode != kModeGlobal) {
        {
            CWynGuard::Locker lock(m_mLock);
            // One pass for each of the 16 MIDI channels, under the lock because the tone generator
            // is shared with the audio block.
            for (int ch = 0; ch < 16; ++ch) m_tg.ResetAllControllers(ch);
        }
        // Listeners get a note off for each of the 128 MIDI keys, so no key stays shown as held
        // from the old mode. This is done outside the lock.
        for (int key = 0; key < 128; ++key) PostNoteOff(static_cast<uint8_t>(key), 0);
        // LSB 0 and MSB 64 make 64 * 128 + 0 = 8192, the centre of the 14-bit MIDI bend range.
        PostPitchBend(0, 64);
        // Controller 1 is the MIDI modulation wheel, here returned to 0.
        PostControlModulationWheel(1, 0);
    }

    // The tempo-synchronised MGs follow the programs now sounding.
    UpdateAllMgDurations();
    if (newMode != kModeGlobal) {
        const int tracks = newMode == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t) SetIFxAllParameterToMDE(t);
        if (newMode != kModeProg) SetMFxAllParameterToMDE();
    }

    {
        // The processors are reset between blocks, never under one.
        CWynGuard::Locker lock(m_mLock);
        // The effects already have their new parameters at this point. Reset and unmuting share
        // one hold of the lock, so no block can run unmuted on a processor that has not been
        // reset.
        for (int t = 0; t < 8; ++t) {
            m_apInsertFx[t]->Reset();
            m_aiTimbreFadeOut[t] = 0;
        }
        m_pMasterFx->Reset();
        m_iAllFadeOut = 0;
    }
}

// Remembers the page for the current mode so that the next entry into it can restore it. In Global
// nothing is stored, and the saved pages of the other modes survive.
void CN6Host::OnPostSetPage(int newPage, int) {
    const int mode = GetMode();
    if (mode >= kModeCombi && mode <= kModeProg) m_aiSavedPage[mode] = newPage;
}

// Answers from the installed row, so in Global it gives the saved page of the last playing mode.
int CN6Host::GetPage() { return (this->*m_mModeOp.GetPage)(); }
int CN6Host::GetPageInCombiMode() { return m_aiSavedPage[kModeCombi]; }
int CN6Host::GetPageInMultiMode() { return m_aiSavedPage[kModeMulti]; }
int CN6Host::GetPageInProgMode() { return m_aiSavedPage[kModeProg]; }

// Calls through the installed row.

void CN6Host::SetPartParameter(long track, long id, long sub, long value, void* source) {
    (this->*m_mModeOp.SetPartParameter)(track, id, sub, value, source);
}
long CN6Host::GetPartParameter(long track, long id, long sub, void* source) {
    return (this->*m_mModeOp.GetPartParameter)(track, id, sub, source);
}
// The mode variants return null for a track outside 0 to 7, so a caller that has not checked the
// track must test the result.
PROG* CN6Host::GetTgProgDataPtr(long track) { return (this->*m_mModeOp.GetTgProgDataPtr)(track); }
tagN6ProgParam* CN6Host::GetProgDataPtr(long track) { return (this->*m_mModeOp.GetProgDataPtr)(track); }
void CN6Host::SetProgDataToTgBuffer(long track) { (this->*m_mModeOp.SetProgDataToTgBuffer)(track); }
// Picks a setter from the row by parameter index and ignores an index outside 0 to kOrgParamCount
// - 1. The value comes before the track in the setters too.
void CN6Host::SetProgOrgParam(int which, long value, long track) {
    if (which < 0 || which >= kOrgParamCount) return;
    const OrgSetFn set = m_mModeOp.SetProgOrgParam[which];
    (this->*set)(value, track);
}
INSERT_FX* CN6Host::GetIFxPtr(long track) { return (this->*m_mModeOp.GetIFxPtr)(track); }
long CN6Host::GetCurTrackNum() { return (this->*m_mModeOp.GetCurTrackNum)(); }
long CN6Host::GetCurEasyEditLink(long track) { return (this->*m_mModeOp.GetCurEasyEditLink)(track); }
long CN6Host::GetCurIFxNum(long track) { return (this->*m_mModeOp.GetCurIFxNum)(track); }

// Mode-bound record accessors.

PROG* CN6Host::GetTgProgDataPtrInCombiMode(long track) {
    // Points into the Combi's edit record, not the sounding copy. A change made through it reaches
    // m_sounding only when it is copied, as SetProgDataToTgBuffer does.
    return IsTrack(track) ? &CombiProg(*m_pCombi, static_cast<int>(track)) : nullptr;
}
PROG* CN6Host::GetTgProgDataPtrInMultiMode(long track) {
    return IsTrack(track) ? &MultiProg(*m_pMulti, static_cast<int>(track)) : nullptr;
}
// There is one program, so each valid track gives the same pointer: track 5 returns what track 0
// returns. An invalid track still gives null.
PROG* CN6Host::GetTgProgDataPtrInProgMode(long track) {
    return IsTrack(track) ? &ProgModeProg(*m_pProgMode) : nullptr;
}
tagN6ProgParam* CN6Host::GetProgDataPtrInCombiMode(long track) {
    return IsTrack(track) ? &m_aTrackProgParam[track] : nullptr;
}
// Multi uses the second group of eight entries, so track 3 is entry 11.
tagN6ProgParam* CN6Host::GetProgDataPtrInMultiMode(long track) {
    return IsTrack(track) ? &m_aTrackProgParam[8 + track] : nullptr;
}
// Entry 16 follows the Combi and Multi groups and serves all valid tracks.
tagN6ProgParam* CN6Host::GetProgDataPtrInProgMode(long track) {
    return IsTrack(track) ? &m_aTrackProgParam[16] : nullptr;
}
// Copies one edited program into the sounding slot of the same track. The lock keeps the audio
// block from reading a half-copied program.
void CN6Host::SetProgDataToTgBufferInCombiMode(long track) {
    if (!IsTrack(track)) return;
    CWynGuard::Locker lock(m_mLock);
    CombiExProg(m_sounding, static_cast<int>(track)) = CombiProg(*m_pCombi, static_cast<int>(track));
}
void CN6Host::SetProgDataToTgBufferInMultiMode(long track) {
    if (!IsTrack(track)) return;
    CWynGuard::Locker lock(m_mLock);
    CombiExProg(m_sounding, static_cast<int>(track)) = MultiProg(*m_pMulti, static_cast<int>(track));
}
// The source is the single program, but the target slot still follows the track. OnPostSetMode
// places that program in slot 0.
void CN6Host::SetProgDataToTgBufferInProgMode(long track) {
    if (!IsTrack(track)) return;
    CWynGuard::Locker lock(m_mLock);
    CombiExProg(m_sounding, static_cast<int>(track)) = ProgModeProg(*m_pProgMode);
}
INSERT_FX* CN6Host::GetIFxPtrInCombiMode(long track) {
    return IsTrack(track) ? &ProgInsertFx(CombiProg(*m_pCombi, static_cast<int>(track))) : nullptr;
}
INSERT_FX* CN6Host::GetIFxPtrInMultiMode(long track) {
    return IsTrack(track) ? &ProgInsertFx(MultiProg(*m_pMulti, static_cast<int>(track))) : nullptr;
}
// Ignores the track and never returns null, unlike the Combi and Multi variants.
INSERT_FX* CN6Host::GetIFxPtrInProgMode(long) { return &ProgInsertFx(ProgModeProg(*m_pProgMode)); }

// Program has one record at index 0 whatever the track. Combi and Multi need a track from 0 to 7,
// and any other mode or track gives null.
tagN6ProgOrgParam* CN6Host::GetOrgRecord(int mode, long track) {
    if (mode == kModeProg) return &m_aOrg[kModeProg][0];
    if ((mode == kModeCombi || mode == kModeMulti) && IsTrack(track)) return &m_aOrg[mode][track];
    return nullptr;
}

// Follows the same selection rules as GetOrgRecord, but on the part records.
tagN6MainParam* CN6Host::GetPartRecord(int mode, long track) {
    if (mode == kModeProg) return &m_aPart[kModeProg][0];
    if ((mode == kModeCombi || mode == kModeMulti) && IsTrack(track)) return &m_aPart[mode][track];
    return nullptr;
}

// The org setters: one byte of the track's org record of the mode (the
// Program variants ignore the track).
#define N6_ORG_SETTERS(Name, Byte)                                                   \
    void CN6Host::SetProgOrgParam##Name##InCombiMode(long value, long track) {       \
        if (tagN6ProgOrgParam* o = GetOrgRecord(kModeCombi, track))                  \
            o->b[Byte] = static_cast<uint8_t>(value);                                \
    }                                                                                \
    void CN6Host::SetProgOrgParam##Name##InMultiMode(long value, long track) {       \
        if (tagN6ProgOrgParam* o = GetOrgRecord(kModeMulti, track))                  \
            o->b[Byte] = static_cast<uint8_t>(value);                                \
    }                                                                                \
    void CN6Host::SetProgOrgParam##Name##InProgMode(long value, long) {              \
        GetOrgRecord(kModeProg, 0)->b[Byte] = static_cast<uint8_t>(value);           \
    }
// Each line creates three setters, one per mode, that write the given byte of the org record. The
// numbers 0 to 23 are positions in that record and must stay unique. The value is cut to eight
// bits, so -1 is stored as 255 and 300 as 44. The Program setter skips the null test because
// GetOrgRecord always has a record for that mode.
N6_ORG_SETTERS(Vda1OscLevel, 0)
N6_ORG_SETTERS(Vda2OscLevel, 1)
N6_ORG_SETTERS(Vdf1Cutoff, 2)
N6_ORG_SETTERS(Vdf2Cutoff, 3)
N6_ORG_SETTERS(Vdf1Resonance, 4)
N6_ORG_SETTERS(Vdf2Resonance, 5)
N6_ORG_SETTERS(Vdf1EgIntensity, 6)
N6_ORG_SETTERS(Vdf2EgIntensity, 7)
N6_ORG_SETTERS(Vdf1EgAttackTime, 8)
N6_ORG_SETTERS(Vdf2EgAttackTime, 9)
N6_ORG_SETTERS(Vda1EgAttackTime, 10)
N6_ORG_SETTERS(Vda2EgAttackTime, 11)
N6_ORG_SETTERS(Vdf1EgDecayTime, 12)
N6_ORG_SETTERS(Vdf2EgDecayTime, 13)
N6_ORG_SETTERS(Vda1EgDecayTime, 14)
N6_ORG_SETTERS(Vda2EgDecayTime, 15)
N6_ORG_SETTERS(Vdf1EgReleaseTime, 16)
N6_ORG_SETTERS(Vdf2EgReleaseTime, 17)
N6_ORG_SETTERS(Vda1EgReleaseTime, 18)
N6_ORG_SETTERS(Vda2EgReleaseTime, 19)
N6_ORG_SETTERS(IFx1BalanceL, 20)
N6_ORG_SETTERS(IFx1BalanceR, 21)
N6_ORG_SETTERS(IFx2BalanceL, 22)
N6_ORG_SETTERS(IFx2BalanceR, 23)
#undef N6_ORG_SETTERS
