/*
 * Builds and runs the controls that a routing page describes in its tagOwnControls tables. A
 * control is known by its kind and its sub-id, and the sub-id is the index into those tables.
 * Presses on switches go through the virtual OwnSwitchPressed, clicks on the output areas open the
 * shared menu, and both write track parameters to the model. Changes in the model come back
 * through TrackParamChanged, which sets the matching switch or asks for a refresh. A page calls
 * RefreshOwnSwitches from its own OnRefresh, once the model and the switches exist.
 */
#include "editor/fxpages/CN6ContainerFxRoutingIFxBase.h"

#include <vector>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynPopupMenu.h"

namespace G = N6FxRoutingGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
// A press is told by the top bit of the value: 0x80000001 counts as one, plain 1 does not. The
// cast keeps the test free of the sign.
bool Pressed(int value) { return (static_cast<uint32_t>(value) & 0x80000000u) != 0; }
}  // namespace

CN6ContainerFxRoutingIFxBase::CN6ContainerFxRoutingIFxBase(const tagOwnControls& own)
    : m_pOwnGhosts(nullptr), m_pOutputMenu(nullptr), m_mOwn(own) {}

// The offsets and sizes are virtual, so the derived page decides the rectangle. Right and bottom
// are left plus width and top plus height: left 10 and width 100 give right 110.
bool CN6ContainerFxRoutingIFxBase::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerFxRoutingBase::Create(layer, host, &rect, Bitmap(m_mOwn.back));
}

bool CN6ContainerFxRoutingIFxBase::OnCreate() {
    // The click areas come first: they take the clicks over the displays.
    std::vector<tagN6CtrlGhostParam> ghosts;
    // The areas keep the order of the table, because the handlers use a click area's sub-id as an
    // index into ghosts, ghostInfo and trackSwitches.
    for (int i = 0; i < m_mOwn.ghostCount; ++i) {
        const G::tagArea& a = m_mOwn.ghosts[i];
        ghosts.push_back({a.x, a.y, a.width, a.height});
    }
    CreateGhosts(&m_pOwnGhosts, ghosts.data(), m_mOwn.ghostCount, kGhos);
    CreateOwnSwitches(m_mOwn.switches, m_mOwn.switchCount, true, m_mOwn.back, m_mOwn.block1, m_mOwn.block2);
    CreateMenus(&m_pOutputMenu, 0, 0);
    return CN6ContainerFxRoutingBase::OnCreate();
}

// The base is taken down first, then what OnCreate added. The count comes from the constant
// m_mOwn, so it equals the one the click areas were created with.
void CN6ContainerFxRoutingIFxBase::OnDestroy() {
    CN6ContainerFxRoutingBase::OnDestroy();
    DestroyGhosts(&m_pOwnGhosts, m_mOwn.ghostCount);
    DestroyMenus(&m_pOutputMenu);
}

void CN6ContainerFxRoutingIFxBase::CreateMenuItems(CWynPopupMenu* menu, long id) {
    // Id 0 is the output menu made in OnCreate; another id is left without items.
    if (id == 0) FillOutputMenu(menu);
}

void CN6ContainerFxRoutingIFxBase::OnIdle(unsigned long ms) {
    CN6ContainerFxRoutingBase::OnIdle(ms);
    IdleControls(ms);
}

// The model and the switches are used untested, so callers check both first. Values are set
// without redraw, and UpdateOwnSwitches runs last, when the new ones are in place.
void CN6ContainerFxRoutingIFxBase::RefreshOwnSwitches(long track) {
    CN6Host* model = GetModel();
    DisableOutputItems(m_pOutputMenu);
    if (m_apMenus[0]) m_apMenus[0]->EnableItem(N6FxTypeMenu::kCompressorItem, false);
    for (int i = 0; i < m_mOwn.trackSwitchCount; ++i) {
        const tagTrackSwitch& t = m_mOwn.trackSwitches[i];
        m_pOwnSwitches[t.sw].SetIntValue(static_cast<int>(model->GetTrackParameter(track, t.param, 0, nullptr)), false);
    }
    UpdateOwnSwitches(track);
}

// Null means the control is not one of the page's own, and the mouse handlers then pass the event
// to the base. With four switches, sub-ids 0 to 3 give a row and 4 gives null.
const tagN6CtrlInfo* CN6ContainerFxRoutingIFxBase::OwnInfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    if (c->GetId() == kSwit) return i >= 0 && i < m_mOwn.switchCount ? &m_mOwn.switchInfo[i] : nullptr;
    if (c->GetId() == kGhos) return i >= 0 && i < m_mOwn.ghostCount ? &m_mOwn.ghostInfo[i] : nullptr;
    return nullptr;
}

// Tells track parameters from routing parameters, which are reset through a different call.
bool CN6ContainerFxRoutingIFxBase::IsTrackParam(long param) const {
    for (int i = 0; i < m_mOwn.trackSwitchCount; ++i)
        if (m_mOwn.trackSwitches[i].param == param) return true;
    return false;
}

void CN6ContainerFxRoutingIFxBase::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6ContainerFxRoutingBase::OnWynCtrlIntValueChanged(c, value);
    if (!c || !GetModel() || c->GetId() != kSwit || !Pressed(value)) return;
    OwnSwitchPressed(CurrentTrack(), c->GetSubId());
}

void CN6ContainerFxRoutingIFxBase::OwnSwitchPressed(long track, int sw) {
    if (sw == m_mOwn.block1) SelectFx(track, 0);
    else if (sw == m_mOwn.block2) SelectFx(track, 1);
    else if (sw == m_mOwn.ifx)
        GetModel()->SetTrackParameter(track, kTrackIfx, 0, m_pOwnSwitches[sw].GetIntValue() ^ 1, nullptr);
}

// True means the click is used up here. A plain click on an own switch returns false; its action
// runs from OnWynCtrlIntValueChanged.
bool CN6ContainerFxRoutingIFxBase::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    const tagN6CtrlInfo* info = c ? OwnInfoOf(c) : nullptr;
    if (!info) return CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDown(c, x, y, mods);
    const long track = CurrentTrack();
    if (mods & kModCommand) {
        if (c->GetId() == kGhos || IsTrackParam(info->param))
            ResetTrackParameterToDefault(track, info->param);
        else if (info->param >= 0)
            ResetRouting(track, info->param, 0);
        return true;
    }
    if (c->GetId() != kGhos) return false;
    CN6Host* model = GetModel();
    // Click area i takes row i of trackSwitches, so a page must list its output switches first, in
    // the order of its areas.
    const tagTrackSwitch& out = m_mOwn.trackSwitches[c->GetSubId()];
    const int choice = PopupOutputMenu(m_pOutputMenu, m_mOwn.ghosts[c->GetSubId()], m_pOwnSwitches[out.sw].GetIntValue());
    // The bus goes in both value slots, as the track strips set it.
    if (choice >= 0 && model) model->SetTrackParameter(track, out.param, choice, choice, nullptr);
    return true;
}

bool CN6ContainerFxRoutingIFxBase::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int mods) {
    if (const tagN6CtrlInfo* info = c ? OwnInfoOf(c) : nullptr) {
        SetCursorForInfo(info);
        return false;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseMove(c, x, y, mods);
}

// Rows are searched for the parameter; a note for a parameter without a row, or for another track
// than the shown one, ends here.
void CN6ContainerFxRoutingIFxBase::TrackParamChanged(int32_t track, long param, int32_t value) {
    const tagTrackSwitch* t = nullptr;
    for (int i = 0; i < m_mOwn.trackSwitchCount; ++i)
        if (m_mOwn.trackSwitches[i].param == param) t = &m_mOwn.trackSwitches[i];
    CN6Host* model = GetModel();
    if (!t || !model || !m_pOwnSwitches || track != CurrentTrack()) return;
    // Off the editor thread the switch is left alone and only a refresh is requested.
    if (!IsEditorThread()) {
        RequestRefresh();
        return;
    }
    // An empty part's switch shows what the next refresh reads.
    if (t->onlyInUse && !model->IsClearable(track)) {
        RequestRefresh();
        return;
    }
    // Unlike the refresh, this redraws at once, since no repaint of the page follows from here.
    m_pOwnSwitches[t->sw].SetIntValue(value, true);
}

void CN6ContainerFxRoutingIFxBase::OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) {
    TrackParamChanged(track, kTrackAB, value);
}
void CN6ContainerFxRoutingIFxBase::OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) {
    TrackParamChanged(track, kTrackCD, value);
}
void CN6ContainerFxRoutingIFxBase::OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) {
    TrackParamChanged(track, kTrackIfx, value);
}
