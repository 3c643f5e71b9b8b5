// Loading a catalogued combination: the Combination record and the sounding
// buffer are rebuilt from the stored entry (a preset header whose timbres
// name their programs, or a whole user combination), the buses converted, the
// effects pushed, the performance edits reset, the editor and host told.
//
// Shared with the program load and the auditions: the preset expansion of a
// program core, the sounding copy of a combination, the MG and margin resets,
// the editor refresh after a load.
#include <cstring>

#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/CPaxLayerManager.h"

namespace {
bool IsTrack(long track) { return track >= 0 && track < 8; }
using N6ParamDesc::Clamp;
}  // namespace

// Loads and auditions serve bank 0 and the first user bank; a number is kept
// inside the bank.
long CN6Host::ClampPresetBank(long bank) { return bank == CN6BankCatalogue::kFirstUserBank ? bank : 0; }

void CN6Host::ExpandPresetProgCore(PROG& prog, long bank, long number, bool resonanceBitOnly) {
    std::memset(prog.b, 0, sizeof(prog.b));
    if (const uint8_t* core = m_catalogue.ProgCore(bank, number)) std::memcpy(prog.b, core, ProgOfs::CoreSize);
    // Resonance is not offered: both switches off.
    prog.b[ProgOfs::Osc(0, ProgOscOfs::VdfResonance)] =
        resonanceBitOnly ? static_cast<uint8_t>(prog.b[ProgOfs::Osc(0, ProgOscOfs::VdfResonance)] | 0x80) : 0x80;
    prog.b[ProgOfs::Osc(1, ProgOscOfs::VdfResonance)] = 0x80;
    CN6BankCatalogue::ExpandFxBlock(ProgInsertFx(prog).b);
}

void CN6Host::CopyCombiToSoundingUnconverted(const COMBI& c) {
    CWynGuard::Locker lock(m_mLock);
    for (int t = 0; t < CombiOfs::TrackCount; ++t) {
        CombiExTimbre(m_sounding, t) = CombiTimbre(c, t);
        CombiExProg(m_sounding, t) = CombiProg(c, t);
    }
    std::memcpy(m_sounding.b, c.b, CombiOfs::Timbres);  // name and master effect
    std::memcpy(m_sounding.b + CombiExOfs::Tail, c.b + CombiOfs::Tail, CombiExOfs::TailSize);
}

// The selections a load puts back to rest: the drum key, keyboard chase,
// easy-edit link and the three EG-point bytes (and mute and solo on a whole
// combination).
void CN6Host::ResetTrackSelections(int mode, long track, bool muteSolo) {
    if (!IsTrack(track)) return;
    const int t = static_cast<int>(track);
    auto reset = [&](auto& sel) {
        ::SetCurDrumSampleIndex(sel, t, 0);
        ::SetCurKbdChase(sel, t, 0);
        ::SetCurEasyEditLink(sel, t, 0);
        ::SetCurEasyEditVdf(sel, t, 0);
        ::SetCurEasyEditVdfEg(sel, t, 0);
        ::SetCurEasyEditVdaEg(sel, t, 0);
        if (muteSolo) {
            ::SetCurMute(sel, t, 0);
            ::SetCurSolo(sel, t, 0);
        }
    };
    if (mode == kModeCombi) {
        reset(m_curCombi);
    } else if (mode == kModeMulti) {
        reset(m_curMulti);
    } else if (mode == kModeProg) {
        tagN6CurProgModeParam& p = m_curProgMode;
        ::SetCurProgModeDrumSampleIndex(p, 0);
        ::SetCurProgModeKbdChase(p, 0);
        ::SetCurProgModeEasyEditLink(p, 0);
        ::SetCurProgModeEasyEditVdf(p, 0);
        ::SetCurProgModeEasyEditVdfEg(p, 0);
        ::SetCurProgModeEasyEditVdaEg(p, 0);
    }
}

// The three tempo-synchronised MG durations of a timbre at the host's tempo,
// from the mode's record or from the sounding buffer (auditions).
void CN6Host::UpdateTrackMgDurations(long timbre, bool fromSounding) {
    const float tempo = OwnerTempo();
    UpdatePitchMgDuration(timbre, tempo, fromSounding ? 1 : 0);
    UpdateCutoffMgDuration(timbre, tempo, fromSounding ? 1 : 0);
    UpdateVdaMgDuration(timbre, tempo, fromSounding ? 1 : 0);
}

void CN6Host::RefreshEditorAfterLoad() {
    // Taken and cleared at once: the editor may set it again meanwhile.
    const bool limited = m_bRefresh.exchange(false);
    WithLayerManager([&](CPaxLayerManager* manager) {
        if (limited)
            manager->RefreshLimit();
        else
            manager->Refresh();
    });
}

// The data-replacement mutes are read by the audio block under the lock.
void CN6Host::SetAllFadeOutLocked(bool on) {
    CWynGuard::Locker lock(m_mLock);
    m_iAllFadeOut = on ? 1 : 0;
}

void CN6Host::SetTimbreFadeOutLocked(int timbre, bool on) {
    CWynGuard::Locker lock(m_mLock);
    SetTimbreFadeOut(timbre, on);
}

void CN6Host::PostNotesAndWheelsAtRest() {
    for (int n = 0; n < 128; ++n) PostNoteOff(static_cast<uint8_t>(n), 0);
    PostPitchBend(0, 64);
    PostControlModulationWheel(1, 0);
}

void CN6Host::LoadCombination(long bank, long number) {
    FinishDeferredMidiLoad();
    if (GetEffectiveMode() != kModeCombi) return;
    SetAllFadeOutLocked(true);
    bank = ClampPresetBank(bank);
    const long count = CN6BankCatalogue::GetNumCombisInBank(bank);
    number = Clamp(number, 0, count > 0 ? count - 1 : 0);
    SetLoadPreviewCombiFromBrowser(0);
    {
        CWynGuard::Locker lock(m_mLock);
        for (int t = 0; t < kTimbres; ++t) TgTimbreSoundOff(t);
        for (int k = 0; k < 16; ++k) {
            TgMidiEvent(static_cast<uint8_t>(0xB0 + k), 121, 0, 0);
            m_abMidiBankValid[k] = 0;
        }
    }
    PostNotesAndWheelsAtRest();

    {
        // Every rewrite of the records, the sounding buffer and the effect
        // processors happens here, in one hold of the lock.
        CWynGuard::Locker lock(m_mLock);
        for (int t = 0; t < 8; ++t) ResetTrackSelections(kModeCombi, t, true);
        ::SetCurPlayMask(m_curCombi, 0xFF);
        m_iPlayMask |= 0x1FF;
        ::SetCurCombiBank(m_curCombi, static_cast<uint8_t>(bank));
        ::SetCurCombiNumber(m_curCombi, static_cast<uint8_t>(number));

        COMBI& c = *m_pCombi;
        if (bank == 0) {
            if (m_catalogue.HasPresetData()) {
                std::memset(c.b, 0, sizeof(c.b));
                std::memcpy(c.b, m_catalogue.CombiHeader(0, number), CombiOfs::HeaderSize);
                CopyCombiToSoundingUnconverted(c);
                CN6BankCatalogue::ExpandFxBlock(CombiExMasterFx(m_sounding).b);
                CombiMasterFx(c) = CombiExMasterFx(m_sounding);
                for (int t = 0; t < 8; ++t) {
                    TIMBRE& st = CombiExTimbre(m_sounding, t);
                    SetTimbreIfxSwitch(st, 0);
                    SetTimbreIfxSwitch(CombiTimbre(c, t), 0);
                    if ((st.b[TimbreOfs::MidiCh] & 0xF0) == 0) {
                        const uint8_t b = TimbreProgBank(st);
                        PROG& sp = CombiExProg(m_sounding, t);
                        ExpandPresetProgCore(sp, b, TimbreProgNumber(st), false);
                        if (ProgOscMode(sp) == 2) {
                            LoadDrumKit(t, b, sp.b[ProgOfs::Osc1MsNumber]);
                            for (size_t o : {ProgOfs::Osc1MsBank, ProgOfs::Osc1MsNumber, ProgOfs::Osc2MsBank,
                                             ProgOfs::Osc2MsNumber})
                                sp.b[o] = 0;
                        } else {
                            sp.b[ProgOfs::InsertFx + FxOfs::Pan3] = 129;
                            sp.b[ProgOfs::InsertFx + FxOfs::Pan4] = 229;
                            LoadDrumKit(t, b, 0);
                            if (TimbreABOutBus(st) == 1) SetTimbreCDOutBus(st, 2);
                            if (TimbreABOutBus(st) == 2) SetTimbreCDOutBus(st, 3);
                        }
                        CombiProg(c, t) = sp;
                        CombiTimbre(c, t) = st;
                    } else {
                        SetTimbreABOutBus(st, 1);
                        SetTimbreCDOutBus(st, 2);
                        SetTimbreABOutBus(CombiTimbre(c, t), 1);
                        SetTimbreCDOutBus(CombiTimbre(c, t), 2);
                        ClearPart(t, false);
                    }
                    CN6BusConvert::BusConvertToTG(c, m_sounding, t);
                }
            }
        } else {
            m_catalogue.GetCombiDataFromBrowser(&c, bank, number);
            for (int t = 0; t < 8; ++t) {
                SetTimbreIfxSwitch(CombiTimbre(c, t), 0);
                SetProgVdfResonanceByte(CombiProg(c, t), 0, 0x80);
                SetProgVdfResonanceByte(CombiProg(c, t), 1, 0x80);
            }
            CopyCombiToSoundingUnconverted(c);
            for (int t = 0; t < 8; ++t) CN6BusConvert::BusConvertToTG(c, m_sounding, t);
        }
        // Preset programs may carry synchronised MGs too: their durations
        // follow the new programs on both paths.
        for (int t = 0; t < 8; ++t) UpdateTrackMgDurations(t, false);

        for (int t = 0; t < 8; ++t) {
            m_aPart[kModeCombi][t] = sm_mInitMainParam;
            SetOrgParameter(t);
            ResetProgParamMargin(t);
        }
        ResetMainParamMargin(0);
        for (int t = 0; t < 8; ++t) SetIFxAllParameterToMDE(t);
        SetMFxAllParameterToMDE();
    }

    SendMessageToGui(GetPage());
    char name[16] = {};
    GetCombiName(*m_pCombi, name);
    PostCombiNameToGui(CN6BankCatalogue::EditorIndex(bank, number), name);
    PostLoadCombination(bank, number);
    char inst[16] = {};
    GetCombiInstName(inst);
    PostCombiInstNameToGui(inst);
    RefreshEditorAfterLoad();
    if (m_bStarted) {
        SetCombiProgram(number, 0);
        if (CPaxHostOwner* owner = GetOwner()) owner->PostSetProgramIndex(CurCombiNumber(m_curCombi));
    } else {
        // The start-up load: the plug-in object is still being made, and the
        // host learns the program index when it asks.
        m_iProgram = number;
    }
    SetAllFadeOutLocked(false);
}

void CN6Host::LoadCombinationFromGui(long n) {
    if (n < 100)
        LoadCombination(0, n);
    else
        LoadCombination(CN6BankCatalogue::kFirstUserBank, n < 150 ? n - 100 : 49);
}

void CN6Host::PostCombiNameToGui(long index, char* name) {
    if (name) PostCombiName(static_cast<int32_t>(index), name);
}

void CN6Host::PostCombiInstNameToGui(char* name) {
    if (name) PostCombiInstName(name);
}

void CN6Host::PostLoadCombination(long bank, long number) {
    PostCombination(static_cast<int32_t>(bank), static_cast<int32_t>(number));
}

void CN6Host::GetCombiInstName(char* text) {
    CN6BankCatalogue::GetInstName(CombiInst(*m_pCombi), true, text);
}

void CN6Host::GetProgInstName(long track, char* text) {
    const PROG* p = GetTgProgDataPtr(track);
    CN6BankCatalogue::GetInstName(p ? ProgInst(*p) : 0, false, text);
}
