/*
 * Fills the base's control tables for programs with one output pair and a fixed diagram, so no
 * placement is handled here. A refresh draws the diagram, runs the base's refresh, sets which
 * controls are enabled and then loads the switch values. For a part that is not in use, the
 * controls are disabled and the finished page is cleared over.
 */
#include "editor/fxpages/CN6ContainerFxRoutingIFxMultisound.h"

#include <iterator>

#include "editor/controls/CN6CtrlGhost.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"

namespace G = N6FxRoutingGeometry;

// clang-format off
const tagN6CtrlInfo CN6ContainerFxRoutingIFxMultisound::sm_amOwnSwitchInfo[kOwnSwitchCount] = {
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {kTrackAB, 0, 0, 0, 0, 1, 0}, {kTrackIfx, 0, 0, 0, 0, 1, 0},
};
// The single row belongs to click area 0, which chooses the output shown by row 0 of
// kTrackSwitches.
const tagN6CtrlInfo CN6ContainerFxRoutingIFxMultisound::sm_amOwnGhostInfo[kOwnGhostCount] = {
    {kTrackAB, 0, 0, 0, 0, 1, 0},
};
// clang-format on

namespace {
// The output switch first: the click area chooses it. An empty part's
// switches are veiled: its values wait for the refresh.
constexpr CN6ContainerFxRoutingIFxBase::tagTrackSwitch kTrackSwitches[] = {
    {G::kMsOut, CN6ContainerFxRoutingIFxBase::kTrackAB, true},
    {G::kMsIfx, CN6ContainerFxRoutingIFxBase::kTrackIfx, true},
};
}  // namespace

// The one click area is passed by address as a table of length 1, which holds only while
// kOwnGhostCount is 1.
CN6ContainerFxRoutingIFxMultisound::CN6ContainerFxRoutingIFxMultisound()
    : CN6ContainerFxRoutingIFxBase({G::kMultisoundSwitches, sm_amOwnSwitchInfo, kOwnSwitchCount, &G::kMultisoundGhost,
                                    sm_amOwnGhostInfo, kOwnGhostCount, kTrackSwitches,
                                    static_cast<int>(std::size(kTrackSwitches)), G::kMsBlock1, G::kMsBlock2, G::kMsIfx,
                                    G::kMultisoundBack}) {}

CN6ContainerFxRoutingIFxMultisound::~CN6ContainerFxRoutingIFxMultisound() {
    if (GetHost()) Destroy();
}

// Testing the switches covers the click area too, as OnCreate makes the click areas before the
// switches.
void CN6ContainerFxRoutingIFxMultisound::UpdateEnableDisable(long track, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches) return;
    const bool inUse = model->IsClearable(track) != 0;
    const auto set = [&](CWynControl& c) {
        if (inUse)
            c.Enable(redraw);
        else
            c.Disable(redraw);
    };
    set(m_pOwnGhosts[0]);
    // The effect block switches are included, so an empty part cannot be used to select an effect.
    for (int i = 0; i < kOwnSwitchCount; ++i) set(m_pOwnSwitches[i]);
}

// The background, control positions and patches are set before the base's refresh, and the own
// switches follow it.
void CN6ContainerFxRoutingIFxMultisound::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    ShowBackground(G::kMultisoundBack);
    MoveControls(G::kMultisoundMoves, nullptr, nullptr);
    DrawPatches(G::kMultisoundPatches, 0, track);
    CN6ContainerFxRoutingBase::OnRefresh();
    UpdateEnableDisable(track, false);
    RefreshOwnSwitches(track);
    // This comes last so that it covers what was drawn before. The area starts at the page's
    // corner and has the size of the background picture, hence the test for one.
    if (!model->IsClearable(track) && m_pBackground)
        ClearContainer(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight());
}
