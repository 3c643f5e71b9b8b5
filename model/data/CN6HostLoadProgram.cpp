// Loading a catalogued program onto one track of the current mode: the
// track's sounding program is rebuilt from the stored entry, copied into the
// mode's record, the track's performance edits and edit selections reset, its
// insert effect switched by mode and pushed, the timbre switched on.
#include <cstring>

#include "plugin/CN6Host.h"

namespace {
// Program mode callers pass this test too: track 5 is accepted there and then mapped to 0, while
// -1 or 8 ends the load.
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;
}  // namespace

// The flag fromMidi changes one thing only: whether the channel's pending bank select is dropped.
// The program itself loads the same way for both callers.
void CN6Host::LoadProgram(long track, long bank, long number, bool fromMidi) {
    FinishDeferredMidiLoad();
    const int mode = GetEffectiveMode();
    if (!IsTrack(track) || mode < kModeCombi || mode > kModeProg) return;
    // Program mode has one track.
    const int t = mode == kModeProg ? 0 : static_cast<int>(track);
    // Set only after the early return above, so that each path that sets it also reaches the
    // matching call with false at the end.
    SetTimbreFadeOutLocked(t, true);
    bank = ClampPresetBank(bank);
    const long count = CN6BankCatalogue::GetNumProgsInBank(bank);
    // A bank of 128 programs turns 200 into 127, and a negative number becomes 0. A bank that
    // reports no programs gives 0 rather than an upper limit of -1.
    number = Clamp(number, 0, count > 0 ? count - 1 : 0);

    bool programMode = false;
    {
        // The whole rewrite of the track's records, its sounding data and its
        // insert effect runs in one hold of the lock.
        CWynGuard::Locker lock(m_mLock);
        SetTimbreOnOff(CombiExOfs::AuditionTimbre, 1, 1);
        SetPreviewRunning(kPreviewProg, false);
        TgTimbreSoundOff(t);
        TgTimbreSoundOff(CombiExOfs::AuditionTimbre);

        // The sounding copy is built first and complete. The mode's own record is then copied from
        // it, so the two cannot differ after the load.
        TIMBRE& st = CombiExTimbre(m_sounding, t);
        SetTimbreProgBank(st, static_cast<uint8_t>(bank));
        SetTimbreProgNumber(st, static_cast<uint8_t>(number));
        PROG& sp = CombiExProg(m_sounding, t);
        if (bank == 0) {
            ExpandPresetProgCore(sp, 0, number, false);
            if (ProgOscMode(sp) == 2) {
                // The kit number is read out of the program here, so this call must stay ahead of
                // the loop, which zeroes that same byte.
                LoadDrumKit(t, bank, sp.b[ProgOfs::Osc1MsNumber]);
                for (size_t o : {ProgOfs::Osc1MsBank, ProgOfs::Osc1MsNumber, ProgOfs::Osc2MsBank, ProgOfs::Osc2MsNumber})
                    sp.b[o] = 0;
            } else {
                sp.b[ProgOfs::InsertFx + FxOfs::Pan3] = 129;
                sp.b[ProgOfs::InsertFx + FxOfs::Pan4] = 229;
                LoadDrumKit(t, bank, 0);
            }
        } else {
            m_catalogue.GetProgDataFromBrowser(&sp, bank, number);
        }

        TIMBRE* rt = GetModeTimbre(t);
        const int ch = TimbreMidiCh(*rt);
        switch (mode) {
        case kModeCombi:
            // A load that came from MIDI keeps the bank select. In Combination mode it is also
            // kept when the track listens on the global channel.
            if (ch != GlobalGlobalCh(*m_pGlobal) && !fromMidi) m_abMidiBankValid[ch] = 0;
            break;
        default:
            if (!fromMidi) m_abMidiBankValid[ch] = 0;
            break;
        }
        SetTimbreProgBank(*rt, static_cast<uint8_t>(bank));
        SetTimbreProgNumber(*rt, static_cast<uint8_t>(number));
        *GetTgProgDataPtr(t) = sp;
        *GetPartRecord(mode, t) = sm_mInitMainParam;
        ResetTrackSelections(mode, t, false);
        switch (mode) {
        case kModeCombi:
            // The setter works on the mode's record only. The sounding timbre is a separate object
            // and needs its own call with the same switch value.
            SetCombiPartParamIfxSwitch(rt, t, 6, 0, 0, nullptr);
            SetTimbreIfxSwitch(st, 0);
            break;
        case kModeMulti:
            SetMultiPartParamIfxSwitch(rt, t, 6, 0, 0, nullptr);
            SetTimbreIfxSwitch(st, 0);
            break;
        default:
            SetProgPartParamIfxSwitch(rt, t, 6, 0, 1, nullptr);
            SetTimbreIfxSwitch(st, 1);
            // Controller 121 is the MIDI message Reset All Controllers. With global channel 2 the
            // status byte is 0xB2.
            TgMidiEvent(static_cast<uint8_t>(0xB0 + (GlobalGlobalCh(*m_pGlobal) & 15)), 121, 0, 0);
            programMode = true;
            break;
        }
    }
    // The flag carries the mode decision out of the locked block, so that this call runs after the
    // lock is released.
    if (programMode) PostNotesAndWheelsAtRest();
    if (mode != kModeCombi) SetCombiProgram(number, 0);

    {
        CWynGuard::Locker lock(m_mLock);
        UpdateTrackMgDurations(t, false);
        SetOrgParameter(t);
        ResetProgParamMargin(t);
        SetIFxAllParameterToMDE(t);
        // Comes last in this hold, so the timbre is switched on only after its effect parameters
        // have been pushed.
        SetTimbreOnOff(t, 0, 0);
    }
    SendMessageToGui(GetPage());

    char name[16] = {};
    GetProgName(CombiExProg(m_sounding, t), name);
    PostProgNameToGui(t, CN6BankCatalogue::EditorIndex(bank, number), name);
    char inst[16] = {};
    GetProgInstName(t, inst);
    PostProgInstNameToGui(t, inst);
    PostLoadProgram(t, bank, number);
    RefreshEditorAfterLoad();
    SetTimbreFadeOutLocked(t, false);
}

void CN6Host::LoadProgramFromGui(long track, long n) {
    // The list index joins two banks: 0 to 99 are presets, 100 to 149 user programs 0 to 49. So
    // 123 loads user program 23, and 150 or more loads user program 49. A negative index goes
    // through as a preset and is raised to 0 by LoadProgram.
    if (n < 100)
        LoadProgram(track, 0, n, false);
    else
        LoadProgram(track, CN6BankCatalogue::kFirstUserBank, n < 150 ? n - 100 : 49, false);
}

void CN6Host::PostProgNameToGui(long track, long index, char* name) {
    if (name) PostProgName(static_cast<int32_t>(track), static_cast<int32_t>(index), name);
}

void CN6Host::PostProgInstNameToGui(long track, char* name) {
    if (name) PostProgInstName(static_cast<int32_t>(track), name);
}

void CN6Host::PostLoadProgram(long track, long bank, long number) {
    PostProgram(static_cast<int32_t>(track), static_cast<int32_t>(bank), static_cast<int32_t>(number));
}
