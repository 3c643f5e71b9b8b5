#include "editor/fxpages/CN6ContainerFxRoutingIFxDrums.h"

#include <iterator>

#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"

namespace G = N6FxRoutingGeometry;

// clang-format off
const tagN6CtrlInfo CN6ContainerFxRoutingIFxDrums::sm_amOwnSwitchInfo[kOwnSwitchCount] = {
    {kFx1Type, 0, 0, 0, 0, 1, 0}, {kFx2Type, 0, 0, 0, 0, 1, 0}, {kPlacement, 0, 0, 0, 0, 1, 0},
    {kPlacement, 0, 0, 0, 0, 1, 0}, {kTrackAB, 0, 0, 0, 0, 1, 0}, {kTrackCD, 0, 0, 0, 0, 1, 0},
    {kTrackIfx, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerFxRoutingIFxDrums::sm_amOwnGhostInfo[kOwnGhostCount] = {
    {kTrackAB, 0, 0, 0, 0, 1, 0}, {kTrackCD, 0, 0, 0, 0, 1, 0},
};
// clang-format on

namespace {
// The output switches in the order of the click areas that choose them.
constexpr CN6ContainerFxRoutingIFxBase::tagTrackSwitch kTrackSwitches[] = {
    {G::kDrumsOutAB, CN6ContainerFxRoutingIFxBase::kTrackAB, false},
    {G::kDrumsOutCD, CN6ContainerFxRoutingIFxBase::kTrackCD, false},
    {G::kDrumsIfx, CN6ContainerFxRoutingIFxBase::kTrackIfx, true},
};
}  // namespace

CN6ContainerFxRoutingIFxDrums::CN6ContainerFxRoutingIFxDrums()
    : CN6ContainerFxRoutingIFxBase({G::kDrumsSwitches, sm_amOwnSwitchInfo, kOwnSwitchCount, G::kDrumsGhosts,
                                    sm_amOwnGhostInfo, kOwnGhostCount, kTrackSwitches,
                                    static_cast<int>(std::size(kTrackSwitches)), G::kDrumsBlock1, G::kDrumsBlock2,
                                    G::kDrumsIfx, G::kDrumsBack[1]}) {}

CN6ContainerFxRoutingIFxDrums::~CN6ContainerFxRoutingIFxDrums() {
    if (GetHost()) Destroy();
}

void CN6ContainerFxRoutingIFxDrums::OnRefresh() {
    if (!GetModel() || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    const int p = GetRouting(track, kPlacement, 0) ? 1 : 0;
    ShowBackground(G::kDrumsBack[p]);
    MoveControls(G::kDrumsMoves[p], &m_pOwnSwitches[G::kDrumsBlock1], &m_pOwnSwitches[G::kDrumsBlock2]);
    DrawPatches(G::kDrumsPatches, p ? 0 : G::kDrumsParallelShift, track);
    CN6ContainerFxRoutingBase::OnRefresh();
    m_pOwnSwitches[G::kDrumsSeries].SetIntValue(p == 1 ? 1 : 0, false);
    m_pOwnSwitches[G::kDrumsParallel].SetIntValue(p == 0 ? 1 : 0, false);
    RefreshOwnSwitches(track);
}

void CN6ContainerFxRoutingIFxDrums::OwnSwitchPressed(long track, int sw) {
    switch (sw) {
        case G::kDrumsSeries: ChoosePlacement(track, 1); break;
        case G::kDrumsParallel: ChoosePlacement(track, 0); break;
        default: CN6ContainerFxRoutingIFxBase::OwnSwitchPressed(track, sw); break;
    }
}

void CN6ContainerFxRoutingIFxDrums::RoutingChanged(long track, long id, long sub, long value) {
    CN6ContainerFxRoutingBase::RoutingChanged(track, id, sub, value);
    if (m_pOwnSwitches && id == kPlacement) RequestRefresh();
}
