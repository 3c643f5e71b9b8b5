// The track copy buffer: one track's sounding program with its part and
// original-value records, pasted back into a track of whatever mode is being
// edited; and taking a track's performance edits into its program.
#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"

namespace {
bool IsTrack(long track) { return track >= 0 && track < 8; }
}  // namespace

long CN6Host::Copy(long track) {
    const int mode = GetEffectiveMode();
    tagN6MainParam* part = GetPartRecord(mode, track);
    tagN6ProgOrgParam* org = GetOrgRecord(mode, track);
    if (!IsTrack(track) || !part || !org) return 0;
    CWynGuard::Locker lock(m_mLock);
    m_iTrackCopyFlag = 1;
    m_trackCopyProg = CombiExProg(m_sounding, static_cast<int>(track));
    m_trackCopyPart = *part;
    m_trackCopyOrg = *org;
    return 0;
}

long CN6Host::Paste(long track) {
    const int mode = GetEffectiveMode();
    if (m_iTrackCopyFlag == 0) return 0;
    PROG* prog = GetTgProgDataPtr(track);
    tagN6MainParam* part = GetPartRecord(mode, track);
    tagN6ProgOrgParam* org = GetOrgRecord(mode, track);
    if (!IsTrack(track) || !prog || !part || !org) return 0;
    {
        CWynGuard::Locker lock(m_mLock);
        CombiExProg(m_sounding, static_cast<int>(track)) = m_trackCopyProg;
        *prog = m_trackCopyProg;
        *part = m_trackCopyPart;
        *org = m_trackCopyOrg;
        SetIFxAllParameterToMDE(track);
    }
    FinishEdit();
    return 1;
}

void CN6Host::ApplyPerformanceToProgEdit(long track) {
    tagN6MainParam* part = GetPartRecord(GetEffectiveMode(), track);
    if (!IsTrack(track) || !part) return;
    {
        CWynGuard::Locker lock(m_mLock);
        *part = sm_mInitMainParam;
        SetOrgParameter(track);
    }
    WithLayerManager([](CPaxLayerManager* manager) { manager->Refresh(); });
}
