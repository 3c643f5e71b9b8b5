// Initialising tracks of the mode being edited: the default program with the
// first preset drum kit, the default timbre on the track's own channel and
// buses, switched on. The master-effect block and the masks stay.
#include <cstring>

#include "engine/fx/CN6fx.h"
#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"

namespace {
// Writes default records over a track, then rebuilds its sounding copy and switches it on.
// InitializeTrack saves channel and buses, resets the records and puts the saved values back
// before copying, so the sounding timbre gets them too. InitializeAll and InitializePart choose
// the tracks, hold the lock, send the effect settings that follow from the new programs and call
// FinishEdit once the lock scope has ended.
constexpr char kInitPianoName[13] = "Init Piano  ";
// Ten characters and zeros to the end, while the program name is filled up with spaces.
constexpr char kInitCombiName[13] = {'I', 'n', 'i', 't', ' ', 'C', 'o', 'm', 'b', 'i', 0, 0, 0};
}  // namespace

void CN6Host::InitializeTrack(int mode, long track, bool all) {
    using PartGet = long (CN6Host::*)(long, long, long, void*);
    using PartSet = void (CN6Host::*)(long, long, long, long, void*);
    // Each mode has its own part accessors, so the pair is picked once; slot 11 is the channel, 2
    // and 3 the buses.
    const PartGet get = mode == kModeCombi   ? &CN6Host::GetCombiPartParameter
                        : mode == kModeMulti ? &CN6Host::GetMultiPartParameter
                                             : &CN6Host::GetProgPartParameter;
    const PartSet set = mode == kModeCombi   ? &CN6Host::SetCombiPartParameter
                        : mode == kModeMulti ? &CN6Host::SetMultiPartParameter
                                             : &CN6Host::SetProgPartParameter;
    PROG* prog = GetTgProgDataPtr(track);
    TIMBRE* timbre = GetModeTimbre(track);
    if (!prog || !timbre) return;
    const int t = static_cast<int>(track);

    CWynGuard::Locker lock(m_mLock);
    // Read before the defaults overwrite the timbre, or the track would lose its channel and
    // buses.
    const long channel = (this->*get)(track, 11, 0, nullptr);
    const long busA = (this->*get)(track, 2, 0, nullptr);
    const long busB = (this->*get)(track, 3, 0, nullptr);
    *prog = sm_mInitTgProgParam;
    *timbre = mode == kModeCombi ? sm_mInitCombiTimbreParam : sm_mInitTimbreParam;
    if (!all && mode == kModeMulti) SetTimbreIfxSwitch(*timbre, 0);
    // The bus setters read their value from either slot.
    (this->*set)(track, 11, 0, channel, nullptr);
    (this->*set)(track, 2, busA, busA, nullptr);
    (this->*set)(track, 3, busB, busB, nullptr);
    *GetPartRecord(mode, track) = sm_mInitMainParam;
    *GetOrgRecord(mode, track) = sm_mInitProgOrgParam;
    CombiExProg(m_sounding, t) = *prog;
    CombiExTimbre(m_sounding, t) = *timbre;
    LoadDrumKit(track, 0, 0);
    if (all) std::memcpy(prog->b + ProgOfs::Name, kInitPianoName, ProgOfs::NameSize);
    // Must follow the timbre copy, which put the unconverted buses into the sounding buffer.
    if (mode == kModeCombi) CN6BusConvert::BusConvertToTG(*m_pCombi, m_sounding, t);
    // The record's own switch goes on too, so the track comes back after an audition.
    SetTimbreOnOff(track, 0, 0);
}

void CN6Host::InitializeAll() {
    const int mode = GetEffectiveMode();
    if (mode < kModeCombi || mode > kModeProg) return;
    {
        CWynGuard::Locker lock(m_mLock);
        const int tracks = mode == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t) InitializeTrack(mode, t, true);
        if (mode == kModeCombi) std::memcpy(m_pCombi->b + CombiOfs::Name, kInitCombiName, 13);
        for (int t = 0; t < kTimbres; ++t) SendClearedRouting(t);
        const MASTER_FX& m = CombiExMasterFx(m_sounding);
        SendToFx(GetMasterFx(), 2, 0, FxType(m, 0));
        SendToFx(GetMasterFx(), 2, 1, FxType(m, 1));
    }
    FinishEdit();
}

void CN6Host::InitializePart(long track) {
    const int mode = GetEffectiveMode();
    if (track < 0 || track > 7 || mode < kModeCombi || mode > kModeProg) return;
    {
        CWynGuard::Locker lock(m_mLock);
        // With all false the default program keeps its own name, and in Multi mode the insert
        // switch is off.
        InitializeTrack(mode, track, false);
        SetIFxAllParameterToMDE(track);
    }
    FinishEdit();
}
