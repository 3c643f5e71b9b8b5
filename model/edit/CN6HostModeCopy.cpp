// Copies between modes: the combination into the Multi mode and back, and
// the Program-mode program into a track of the mode being edited. The
// source records stay as they were; the original values travel as they are.
#include <cstring>

#include "model/edit/CN6BusConvert.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"

namespace {

// The per-track selection entries that move with a track between
// Combination and Multi mode.
template <typename From, typename To>
void CopyTrackSelection(const From& from, To& to, int t) {
    ::SetCurDrumSampleIndex(to, t, CurDrumSampleIndex(from, t));
    SetCurKbdChase(to, t, CurKbdChase(from, t));
    SetCurMute(to, t, CurMute(from, t));
    SetCurSolo(to, t, CurSolo(from, t));
    SetCurEasyEditLink(to, t, CurEasyEditLink(from, t));
    SetCurEasyEditVdf(to, t, CurEasyEditVdf(from, t));
    SetCurEasyEditVdfEg(to, t, CurEasyEditVdfEg(from, t));
    SetCurEasyEditVdaEg(to, t, CurEasyEditVdaEg(from, t));
}

// A program copied from Program mode starts with fresh editor selections;
// mute and solo stay with the track.
template <typename Sel>
void ClearCopiedProgSelection(Sel& sel, int t) {
    ::SetCurDrumSampleIndex(sel, t, 0);
    SetCurKbdChase(sel, t, 0);
    SetCurEasyEditLink(sel, t, 0);
    SetCurEasyEditVdf(sel, t, 0);
    SetCurEasyEditVdfEg(sel, t, 0);
    SetCurEasyEditVdaEg(sel, t, 0);
}

}  // namespace

void CN6Host::SilenceTimbresForCopy(int first, int last) {
    CWynGuard::Locker lock(m_mLock);
    for (int t = first; t <= last; ++t) TgTimbreSoundOff(t);
}

void CN6Host::FinishEdit() {
    SendMessageToGui(GetPage());
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
}

// Tracks 0-7 with their programs, timbres, part and original values and
// selections, the play masks and the master-effect block, from one of
// Combination (0) and Multi (1) mode into the other.
void CN6Host::CopyModeTracks(int from, int to) {
    for (int t = 0; t < 8; ++t) {
        const PROG& p = from == kModeCombi ? CombiProg(*m_pCombi, t) : MultiProg(*m_pMulti, t);
        const TIMBRE& tb = from == kModeCombi ? CombiTimbre(*m_pCombi, t) : MultiTimbre(*m_pMulti, t);
        (to == kModeCombi ? CombiProg(*m_pCombi, t) : MultiProg(*m_pMulti, t)) = p;
        (to == kModeCombi ? CombiTimbre(*m_pCombi, t) : MultiTimbre(*m_pMulti, t)) = tb;
        *GetPartRecord(to, t) = *GetPartRecord(from, t);
        *GetOrgRecord(to, t) = *GetOrgRecord(from, t);
        CombiExProg(m_sounding, t) = p;
        CombiExTimbre(m_sounding, t) = tb;
        if (to == kModeMulti) {
            // A multi track has no sends of its own: both start at 0.
            SetMultiPartParameter(t, 26, 0, 0, nullptr);
            SetMultiPartParameter(t, 27, 0, 0, nullptr);
            CopyTrackSelection(m_curCombi, m_curMulti, t);
        } else {
            CopyTrackSelection(m_curMulti, m_curCombi, t);
        }
    }
    uint8_t mask;
    if (to == kModeMulti) {
        mask = CurPlayMask(m_curCombi);
        SetCurPlayMask(m_curMulti, mask);
        MultiMasterFx(*m_pMulti) = CombiMasterFx(*m_pCombi);
    } else {
        mask = CurPlayMask(m_curMulti);
        SetCurPlayMask(m_curCombi, mask);
        CombiMasterFx(*m_pCombi) = MultiMasterFx(*m_pMulti);
    }
    SetPlayMaskLocked(static_cast<uint16_t>(mask | 0x100));
    CombiExMasterFx(m_sounding) = to == kModeMulti ? MultiMasterFx(*m_pMulti) : CombiMasterFx(*m_pCombi);
}

void CN6Host::CopyFromCombiToMulti() {
    SilenceTimbresForCopy(0, 8);
    {
        // The audio block must never read a half-copied timbre.
        CWynGuard::Locker lock(m_mLock);
        CopyModeTracks(kModeCombi, kModeMulti);
        for (int t = 0; t < 8; ++t) ResetProgParamMargin(t);
        ResetMainParamMargin(0);
        for (int t = 0; t < 8; ++t) SetIFxAllParameterToMDE(t);
        SetMFxAllParameterToMDE();
    }
    FinishEdit();
}

void CN6Host::CopyFromMultiToCombi() {
    SilenceTimbresForCopy(0, 8);
    {
        CWynGuard::Locker lock(m_mLock);
        CopyModeTracks(kModeMulti, kModeCombi);
        for (uint8_t& pending : m_abMidiBankValid) pending = 0;
        for (int t = 0; t < 8; ++t) CN6BusConvert::BusConvertToTG(*m_pCombi, m_sounding, t);
        for (int t = 0; t < 8; ++t) ResetProgParamMargin(t);
        ResetMainParamMargin(0);
        for (int t = 0; t < 8; ++t) SetIFxAllParameterToMDE(t);
        SetMFxAllParameterToMDE();
        // The combination's returns go back to their plain routing.
        SetMFxRoutingParameter(11, 0, 1, nullptr);
        SetMFxRoutingParameter(12, 0, 2, nullptr);
        SetMFxRoutingParameter(13, 0, 99, nullptr);
        SetMFxRoutingParameter(14, 0, 99, nullptr);
    }
    FinishEdit();
}

void CN6Host::CopyFromProg(long track) {
    if (track < 0 || track > 7) return;  // the records are indexed by it
    const int t = static_cast<int>(track);
    SilenceTimbresForCopy(t, t);
    const int mode = GetEffectiveMode();
    {
        CWynGuard::Locker lock(m_mLock);
        if (mode == kModeCombi || mode == kModeMulti) {
            const long ch = GetTrackParameter(track, 11, 0, nullptr) & 0x0F;
            if (mode == kModeMulti || ch != (GetGlobalParameter(6, 0, nullptr) & 0x0F)) m_abMidiBankValid[ch] = 0;

            const PROG& src = ProgModeProg(*m_pProgMode);
            const TIMBRE& srcTimbre = ProgModeTimbre(*m_pProgMode);
            PROG& prog = mode == kModeCombi ? CombiProg(*m_pCombi, t) : MultiProg(*m_pMulti, t);
            TIMBRE& timbre = mode == kModeCombi ? CombiTimbre(*m_pCombi, t) : MultiTimbre(*m_pMulti, t);
            prog = src;
            CombiExProg(m_sounding, t) = src;
            timbre.b[TimbreOfs::ProgBank] = srcTimbre.b[TimbreOfs::ProgBank];
            timbre.b[TimbreOfs::ProgNumber] = srcTimbre.b[TimbreOfs::ProgNumber];
            *GetPartRecord(mode, t) = *GetPartRecord(kModeProg, 0);
            *GetOrgRecord(mode, t) = *GetOrgRecord(kModeProg, 0);
            SetTimbreOnOff(track, 0, 0);
            if (mode == kModeCombi)
                ClearCopiedProgSelection(m_curCombi, t);
            else
                ClearCopiedProgSelection(m_curMulti, t);
        }
        TIMBRE& sounding = CombiExTimbre(m_sounding, t);
        sounding.b[TimbreOfs::ProgBank] = ProgModeTimbre(*m_pProgMode).b[TimbreOfs::ProgBank];
        sounding.b[TimbreOfs::ProgNumber] = ProgModeTimbre(*m_pProgMode).b[TimbreOfs::ProgNumber];
        ResetProgParamMargin(track);
        ResetMainParamMargin(0);
        SetIFxAllParameterToMDE(track);
    }
    FinishEdit();
}
