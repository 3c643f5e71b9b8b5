/*
 * Shows and edits the two effect blocks and their series or parallel placement for the master
 * effects in Combination mode. Presses on the page's switches select an effect or write the
 * placement, and a command click resets the parameter behind the switch. A placement change
 * reported by the model leads to a refresh, which lays the page out again. Events from other
 * controls go to the base.
 */
#include "editor/fxpages/CN6ContainerFxRoutingMFxCombi.h"

#include "editor/fxpages/N6FxTypeMenu.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynPopupMenu.h"

namespace G = N6FxRoutingGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
// The top bit of the value marks a press, so the value sent on release, without that bit, starts
// nothing.
bool Pressed(int value) { return (static_cast<uint32_t>(value) & 0x80000000u) != 0; }
// Names the pictures, control moves and patches of this page for RefreshPlacement, with the switch
// numbers of the two placements.
constexpr CN6ContainerFxRoutingBase::tagPlacementLook kLook{G::kCombiBack, G::kCombiMoves, G::kCombiPatches,
                                                            G::kCombiParallelShift, G::kCombiSeries,
                                                            G::kCombiParallel};
}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerFxRoutingMFxCombi::sm_amOwnSwitchInfo[kOwnSwitchCount] = {
    {kFx1Type, 0, 0, 0, 0, 1, 0}, {kFx2Type, 0, 0, 0, 0, 1, 0},
    {kPlacement, 0, 0, 0, 0, 1, 0}, {kPlacement, 0, 0, 0, 0, 1, 0},
};
// clang-format on

CN6ContainerFxRoutingMFxCombi::CN6ContainerFxRoutingMFxCombi() = default;

// Destroying here, while the object is still of this class, lets virtual calls reach its
// overrides; without a host there is nothing to destroy.
CN6ContainerFxRoutingMFxCombi::~CN6ContainerFxRoutingMFxCombi() {
    if (GetHost()) Destroy();
}

// The page opens on background 1, the same one OnCreate hands to CreateOwnSwitches.
bool CN6ContainerFxRoutingMFxCombi::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerFxRoutingBase::Create(layer, host, &rect, Bitmap(G::kCombiBack[1]));
}

bool CN6ContainerFxRoutingMFxCombi::OnCreate() {
    CreateOwnSwitches(G::kCombiSwitches, kOwnSwitchCount, false, G::kCombiBack[1], G::kCombiBlock1, G::kCombiBlock2);
    return CN6ContainerFxRoutingBase::OnCreate();
}

void CN6ContainerFxRoutingMFxCombi::OnIdle(unsigned long ms) {
    CN6ContainerFxRoutingBase::OnIdle(ms);
    IdleControls(ms);
}

void CN6ContainerFxRoutingMFxCombi::OnRefresh() {
    // A refresh can do nothing until OnCreate has made the switches.
    if (!GetModel() || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    // The layout for the placement is set first, and UpdateOwnSwitches closes the refresh.
    RefreshPlacement(track, kLook);
    if (m_apMenus[0]) m_apMenus[0]->EnableItem(N6FxTypeMenu::kCompressorItem, false);
    UpdateOwnSwitches(track);
}

void CN6ContainerFxRoutingMFxCombi::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6ContainerFxRoutingBase::OnWynCtrlIntValueChanged(c, value);
    // The base has already seen the event; only presses on switches go further.
    if (!c || !GetModel() || c->GetId() != kSwit || !Pressed(value)) return;
    const long track = CurrentTrack();
    switch (c->GetSubId()) {
        case G::kCombiBlock1: SelectFx(track, 0); break;
        case G::kCombiBlock2: SelectFx(track, 1); break;
        case G::kCombiSeries: ChoosePlacement(track, 1); break;
        case G::kCombiParallel: ChoosePlacement(track, 0); break;
        default: break;
    }
}

bool CN6ContainerFxRoutingMFxCombi::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    if (c && c->GetId() == kSwit) {
        const int i = c->GetSubId();
        // A plain press returns false and is acted on in OnWynCtrlIntValueChanged. The range test
        // keeps the sub-id inside sm_amOwnSwitchInfo.
        if (!(mods & kModCommand) || i < 0 || i >= kOwnSwitchCount) return false;
        // Both placement switches carry kPlacement, so a command click on either resets the same
        // parameter.
        ResetRouting(CurrentTrack(), sm_amOwnSwitchInfo[i].param, 0);
        return true;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDown(c, x, y, mods);
}

bool CN6ContainerFxRoutingMFxCombi::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int mods) {
    if (c && c->GetId() == kSwit) {
        const int i = c->GetSubId();
        // A sub-id outside the table passes null instead of reading past its end.
        SetCursorForInfo(i >= 0 && i < kOwnSwitchCount ? &sm_amOwnSwitchInfo[i] : nullptr);
        return false;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseMove(c, x, y, mods);
}

void CN6ContainerFxRoutingMFxCombi::RoutingChanged(long track, long id, long sub, long value) {
    CN6ContainerFxRoutingBase::RoutingChanged(track, id, sub, value);
    // Placement decides the layout, so the page is refreshed as a whole; before the switches exist
    // there is nothing to show.
    if (m_pOwnSwitches && id == kPlacement) RequestRefresh();
}
