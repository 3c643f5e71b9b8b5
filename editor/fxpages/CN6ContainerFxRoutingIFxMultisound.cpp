#include "editor/fxpages/CN6ContainerFxRoutingIFxMultisound.h"

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynPopupMenu.h"

namespace G = N6FxRoutingGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
bool Pressed(int value) { return (static_cast<uint32_t>(value) & 0x80000000u) != 0; }
}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerFxRoutingIFxMultisound::sm_amOwnSwitchInfo[kOwnSwitchCount] = {
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {kTrackAB, 0, 0, 0, 0, 1, 0}, {kTrackIfx, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerFxRoutingIFxMultisound::sm_amOwnGhostInfo[kOwnGhostCount] = {
    {kTrackAB, 0, 0, 0, 0, 1, 0},
};
// clang-format on

CN6ContainerFxRoutingIFxMultisound::CN6ContainerFxRoutingIFxMultisound()
    : m_pOwnSwitches(nullptr), m_pOwnGhosts(nullptr), m_pOutputMenu(nullptr) {}

CN6ContainerFxRoutingIFxMultisound::~CN6ContainerFxRoutingIFxMultisound() {
    if (GetHost()) Destroy();
}

bool CN6ContainerFxRoutingIFxMultisound::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerFxRoutingBase::Create(layer, host, &rect, Bitmap(G::kMultisoundBack));
}

bool CN6ContainerFxRoutingIFxMultisound::OnCreate() {
    const G::tagArea& a = G::kMultisoundGhost;
    const tagN6CtrlGhostParam ghost{a.x, a.y, a.width, a.height};
    CreateGhosts(&m_pOwnGhosts, &ghost, kOwnGhostCount, kGhos);
    tagWynCtrlSwitchParamEx switches[kOwnSwitchCount];
    int bitmaps[kOwnSwitchCount];
    for (int i = 0; i < kOwnSwitchCount; ++i) {
        const G::tagSwitch& s = G::kMultisoundSwitches[i];
        switches[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.x, s.y, s.states, s.oneFramePerState, s.disabledFrame};
        bitmaps[i] = s.bitmapInsert;
    }
    CreateSwitchesEx(&m_pOwnSwitches, switches, bitmaps, kOwnSwitchCount, kSwit, G::kMultisoundBack);
    CreateMenus(&m_pOutputMenu, 0, 0);
    return CN6ContainerFxRoutingBase::OnCreate();
}

void CN6ContainerFxRoutingIFxMultisound::OnDestroy() {
    CN6ContainerFxRoutingBase::OnDestroy();
    DestroyGhosts(&m_pOwnGhosts, kOwnGhostCount);
    DestroySwitches(&m_pOwnSwitches, kOwnSwitchCount);
    DestroyMenus(&m_pOutputMenu);
}

void CN6ContainerFxRoutingIFxMultisound::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id == 0) FillOutputMenu(menu);
}

void CN6ContainerFxRoutingIFxMultisound::IdleControls(unsigned long ms) {
    CN6ContainerFxRoutingBase::IdleControls(ms);
    if (m_pOwnSwitches)
        for (int i = 0; i < kOwnSwitchCount; ++i) m_pOwnSwitches[i].Idle(static_cast<int>(ms));
}

void CN6ContainerFxRoutingIFxMultisound::OnIdle(unsigned long ms) {
    CN6ContainerFxRoutingBase::OnIdle(ms);
    IdleControls(ms);
}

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
    for (int i = 0; i < kOwnSwitchCount; ++i) set(m_pOwnSwitches[i]);
}

void CN6ContainerFxRoutingIFxMultisound::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    ShowBackground(G::kMultisoundBack);
    MoveControls(G::kMultisoundMoves, nullptr, nullptr);
    DrawPatches(G::kMultisoundPatches, 0, track);
    CN6ContainerFxRoutingBase::OnRefresh();
    UpdateEnableDisable(track, false);
    DisableOutputItems(m_pOutputMenu);
    if (m_apMenus[0]) m_apMenus[0]->EnableItem(N6FxTypeMenu::kCompressorItem, false);
    m_pOwnSwitches[G::kMsBlock1].SetIntValue(BlockState(track, 0, GetRouting(track, kFx1On, 0)), false);
    m_pOwnSwitches[G::kMsBlock2].SetIntValue(BlockState(track, 1, GetRouting(track, kFx2On, 0)), false);
    m_pOwnSwitches[G::kMsOut].SetIntValue(static_cast<int>(model->GetTrackParameter(track, kTrackAB, 0, nullptr)), false);
    m_pOwnSwitches[G::kMsIfx].SetIntValue(static_cast<int>(model->GetTrackParameter(track, kTrackIfx, 0, nullptr)), false);
    for (int i = 0; i < kOwnSwitchCount; ++i) m_pOwnSwitches[i].Update(true, false);
    if (!model->IsClearable(track) && m_pBackground)
        ClearContainer(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight());
}

const tagN6CtrlInfo* CN6ContainerFxRoutingIFxMultisound::OwnInfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    if (c->GetId() == kSwit) return i >= 0 && i < kOwnSwitchCount ? &sm_amOwnSwitchInfo[i] : nullptr;
    if (c->GetId() == kGhos) return i >= 0 && i < kOwnGhostCount ? &sm_amOwnGhostInfo[i] : nullptr;
    return nullptr;
}

void CN6ContainerFxRoutingIFxMultisound::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6ContainerFxRoutingBase::OnWynCtrlIntValueChanged(c, value);
    CN6Host* model = GetModel();
    if (!c || !model || c->GetId() != kSwit || !Pressed(value)) return;
    const long track = CurrentTrack();
    switch (c->GetSubId()) {
        case G::kMsBlock1: SelectFx(track, 0); break;
        case G::kMsBlock2: SelectFx(track, 1); break;
        case G::kMsIfx: model->SetTrackParameter(track, kTrackIfx, 0, c->GetIntValue() ^ 1, nullptr); break;
        default: break;
    }
}

bool CN6ContainerFxRoutingIFxMultisound::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    const tagN6CtrlInfo* info = c ? OwnInfoOf(c) : nullptr;
    if (!info) return CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDown(c, x, y, mods);
    const long track = CurrentTrack();
    if (mods & kModCommand) {
        if (info->param >= 0) ResetTrackParameterToDefault(track, info->param);
        return true;
    }
    if (c->GetId() != kGhos) return false;
    CN6Host* model = GetModel();
    const int current = m_pOwnSwitches[G::kMsOut].GetIntValue();
    const int choice = PopupOutputMenu(m_pOutputMenu, G::kMultisoundGhost, current);
    if (choice >= 0 && model) model->SetTrackParameter(track, kTrackAB, choice, choice, nullptr);
    return true;
}

bool CN6ContainerFxRoutingIFxMultisound::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int mods) {
    if (const tagN6CtrlInfo* info = c ? OwnInfoOf(c) : nullptr) {
        SetCursorForInfo(info);
        return false;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseMove(c, x, y, mods);
}

void CN6ContainerFxRoutingIFxMultisound::RoutingChanged(long track, long id, long sub, long value) {
    CN6ContainerFxRoutingBase::RoutingChanged(track, id, sub, value);
    if (!m_pOwnSwitches) return;
    if (id == kFx1On) m_pOwnSwitches[G::kMsBlock1].SetIntValue(BlockState(track, 0, value), true);
    if (id == kFx2On) m_pOwnSwitches[G::kMsBlock2].SetIntValue(BlockState(track, 1, value), true);
}

void CN6ContainerFxRoutingIFxMultisound::TrackSwitchChanged(int32_t track, int sw, int32_t value) {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches || track != CurrentTrack()) return;
    if (!IsEditorThread() || !model->IsClearable(track)) {
        RequestRefresh();
        return;
    }
    m_pOwnSwitches[sw].SetIntValue(value, true);
}

void CN6ContainerFxRoutingIFxMultisound::OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) {
    TrackSwitchChanged(track, G::kMsOut, value);
}
void CN6ContainerFxRoutingIFxMultisound::OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) {
    TrackSwitchChanged(track, G::kMsIfx, value);
}
