/*
 * Fills the base's control tables for drum programs and adds the choice between series and
 * parallel placement. A refresh first lays out the page for the current placement, then loads the
 * switch values. Presses on the two placement switches are taken here and the others go on to the
 * base class. When the model reports a new placement, the page asks for a full refresh.
 */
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
// Rows match the click areas and the first two rows of kTrackSwitches: area 0 is the AB pair, area
// 1 the CD pair. The insert-effect switch has no click area.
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
// Everything RefreshPlacement needs to lay out this page, including which two switches stand for
// series and parallel.
constexpr CN6ContainerFxRoutingBase::tagPlacementLook kLook{G::kDrumsBack, G::kDrumsMoves, G::kDrumsPatches,
                                                            G::kDrumsParallelShift, G::kDrumsSeries,
                                                            G::kDrumsParallel};
}  // namespace

// The base keeps only the pointers, so the tables must outlive the page; the ones defined here are
// static.
CN6ContainerFxRoutingIFxDrums::CN6ContainerFxRoutingIFxDrums()
    : CN6ContainerFxRoutingIFxBase({G::kDrumsSwitches, sm_amOwnSwitchInfo, kOwnSwitchCount, G::kDrumsGhosts,
                                    sm_amOwnGhostInfo, kOwnGhostCount, kTrackSwitches,
                                    static_cast<int>(std::size(kTrackSwitches)), G::kDrumsBlock1, G::kDrumsBlock2,
                                    G::kDrumsIfx, G::kDrumsBack[1]}) {}

// Destroy runs here and not in a base destructor, where virtual calls would no longer reach this
// class.
CN6ContainerFxRoutingIFxDrums::~CN6ContainerFxRoutingIFxDrums() {
    if (GetHost()) Destroy();
}

// The early return also guards RefreshOwnSwitches, which uses the model and switches untested.
void CN6ContainerFxRoutingIFxDrums::OnRefresh() {
    if (!GetModel() || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    RefreshPlacement(track, kLook);
    RefreshOwnSwitches(track);
}

// Placement is written as 1 for series and 0 for parallel.
void CN6ContainerFxRoutingIFxDrums::OwnSwitchPressed(long track, int sw) {
    switch (sw) {
        case G::kDrumsSeries: ChoosePlacement(track, 1); break;
        case G::kDrumsParallel: ChoosePlacement(track, 0); break;
        default: CN6ContainerFxRoutingIFxBase::OwnSwitchPressed(track, sw); break;
    }
}

// A placement change touches the layout and not just one switch, so it takes a whole refresh.
void CN6ContainerFxRoutingIFxDrums::RoutingChanged(long track, long id, long sub, long value) {
    CN6ContainerFxRoutingBase::RoutingChanged(track, id, sub, value);
    if (m_pOwnSwitches && id == kPlacement) RequestRefresh();
}
