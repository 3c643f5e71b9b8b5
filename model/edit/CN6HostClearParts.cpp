// Clearing tracks of the current mode: a cleared track plays the default
// program on the default timbre, is switched off and named "------------".
#include <cstring>

#include "engine/fx/CN6fx.h"
#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"

namespace {
// Resets one track or all of them by writing the default records, copying them to the sounding
// buffer and resending effect routing and types. ClearAll and ClearPart run ClearTrack under the
// model's lock, which it takes again itself, and update the editor after their lock scope ends.
// The mode checks depend on Combi, Multi and Prog lying in one range of values from Combi to Prog.
bool IsTrack(long track) { return track >= 0 && track < 8; }
constexpr char kClearedName[13] = "------------";
}  // namespace

// The records of one track, its sounding copy and its off bit.
void CN6Host::ClearTrack(int mode, long track) {
    PROG* prog = GetTgProgDataPtr(track);
    TIMBRE* timbre = GetModeTimbre(track);
    if (!prog || !timbre) return;
    CWynGuard::Locker lock(m_mLock);
    *prog = sm_mInitTgProgParam;
    if (mode == kModeCombi) {
        *timbre = sm_mInitCombiTimbreParam;
    } else {
        *timbre = sm_mInitTimbreParam;
        SetTimbreIfxSwitch(*timbre, 0);
    }
    *GetPartRecord(mode, track) = sm_mInitMainParam;
    *GetOrgRecord(mode, track) = sm_mInitProgOrgParam;
    const int t = static_cast<int>(track);
    CombiExProg(m_sounding, t) = *prog;
    CombiExTimbre(m_sounding, t) = *timbre;
    // Written after the copy, so this name goes to the record and the sounding program keeps the
    // default one.
    std::memcpy(prog->b + ProgOfs::Name, kClearedName, ProgOfs::NameSize);
    // The copied timbre carries the record's buses, which the sounding buffer needs converted in
    // Combi mode.
    if (mode == kModeCombi) CN6BusConvert::BusConvertToTG(*m_pCombi, m_sounding, t);
    // With 0 as the third argument the off state goes to the track's own record too, unlike in the
    // auditions.
    SetTimbreOnOff(track, 1, 0);
}

// The insert effect of a timbre follows its new program's routing and types;
// the other settings are left alone.
void CN6Host::SendClearedRouting(long timbre) {
    CN6fx* fx = GetInsertFx(static_cast<int>(timbre));
    if (!fx) return;
    const PROG& p = CombiExProg(m_sounding, static_cast<int>(timbre));
    const INSERT_FX& i = ProgInsertFx(p);
    // Drum programs, mode 2, take bit 4 of the switch byte: 0x10 gives 1. Other programs use
    // routing 2.
    SendToFx(fx, 2, 8, ProgOscMode(p) == 2 ? (i.b[FxOfs::Switch] >> 4) & 1 : 2);
    SendToFx(fx, 2, 0, FxType(i, 0));
    SendToFx(fx, 2, 1, FxType(i, 1));
}

void CN6Host::ClearAll() {
    const int mode = GetEffectiveMode();
    if (mode < kModeCombi || mode > kModeProg) return;
    {
        CWynGuard::Locker lock(m_mLock);
        if (mode == kModeCombi) {
            CombiMasterFx(*m_pCombi) = sm_mInitMFxEffectParam;
            std::memset(m_pCombi->b + CombiOfs::InstCategory, 0, 8);
            CombiExMasterFx(m_sounding) = sm_mInitMFxEffectParam;
        } else if (mode == kModeMulti) {
            MultiMasterFx(*m_pMulti) = sm_mInitMFxEffectParam;
            CombiExMasterFx(m_sounding) = sm_mInitMFxEffectParam;
        }
        const int tracks = mode == kModeProg ? 1 : 8;
        for (int t = 0; t < tracks; ++t) ClearTrack(mode, t);
        // Thirteen bytes: twelve dashes and the closing zero.
        if (mode == kModeCombi) std::memcpy(m_pCombi->b + CombiOfs::Name, kClearedName, 13);
        // Covers the audition timbre as well as the tracks.
        for (int t = 0; t < kTimbres; ++t) SendClearedRouting(t);
        const MASTER_FX& m = CombiExMasterFx(m_sounding);
        SendToFx(GetMasterFx(), 2, 0, FxType(m, 0));
        SendToFx(GetMasterFx(), 2, 1, FxType(m, 1));
    }
    SendMessageToGui(GetPage());
    PostClearAll();
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
}

void CN6Host::ClearPart(long track, bool notify) {
    const int mode = GetEffectiveMode();
    if (!IsTrack(track) || mode < kModeCombi || mode > kModeProg) return;
    {
        CWynGuard::Locker lock(m_mLock);
        ClearTrack(mode, track);
        SendClearedRouting(track);
    }
    if (!notify) return;
    SendMessageToGui(GetPage());
    PostClearPart(track);
}

void CN6Host::PostClearAll() { CN6HostNotifier::PostClearAll(); }

void CN6Host::PostClearPart(long track) { CN6HostNotifier::PostClearPart(static_cast<int32_t>(track)); }

// A track that is on can be cleared. ClearTrack turns it off, so asking again gives 0, as does a
// track without a timbre. Prog mode ignores the track number.
long CN6Host::IsClearable(long track) {
    const int mode = GetEffectiveMode();
    if (mode == kModeProg) return TimbreOff(ProgModeTimbre(*m_pProgMode)) ? 0 : 1;
    const TIMBRE* t = (mode == kModeCombi || mode == kModeMulti) ? GetModeTimbre(track) : nullptr;
    return t && !TimbreOff(*t) ? 1 : 0;
}
