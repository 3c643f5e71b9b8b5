#include "editor/fxpages/CN6ContainerFxRoutingIFxDrums.h"

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynPopupMenu.h"

namespace G = N6FxRoutingGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
bool Pressed(int value) { return (static_cast<uint32_t>(value) & 0x80000000u) != 0; }
}  // namespace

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

CN6ContainerFxRoutingIFxDrums::CN6ContainerFxRoutingIFxDrums()
    : m_pOwnSwitches(nullptr), m_pOwnGhosts(nullptr), m_pOutputMenu(nullptr) {}

CN6ContainerFxRoutingIFxDrums::~CN6ContainerFxRoutingIFxDrums() {
    if (GetHost()) Destroy();
}

bool CN6ContainerFxRoutingIFxDrums::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerFxRoutingBase::Create(layer, host, &rect, Bitmap(G::kDrumsBack[1]));
}

bool CN6ContainerFxRoutingIFxDrums::OnCreate() {
    // The click areas come first: they take the clicks over the displays.
    tagN6CtrlGhostParam ghosts[kOwnGhostCount];
    for (int i = 0; i < kOwnGhostCount; ++i)
        ghosts[i] = {G::kDrumsGhosts[i].x, G::kDrumsGhosts[i].y, G::kDrumsGhosts[i].width, G::kDrumsGhosts[i].height};
    CreateGhosts(&m_pOwnGhosts, ghosts, kOwnGhostCount, kGhos);
    tagWynCtrlSwitchParamEx switches[kOwnSwitchCount];
    int bitmaps[kOwnSwitchCount];
    for (int i = 0; i < kOwnSwitchCount; ++i) {
        const G::tagSwitch& s = G::kDrumsSwitches[i];
        switches[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.x, s.y, s.states, s.oneFramePerState, s.disabledFrame};
        bitmaps[i] = s.bitmapInsert;
    }
    CreateSwitchesEx(&m_pOwnSwitches, switches, bitmaps, kOwnSwitchCount, kSwit, G::kDrumsBack[1]);
    CreateMenus(&m_pOutputMenu, 0, 0);
    return CN6ContainerFxRoutingBase::OnCreate();
}

void CN6ContainerFxRoutingIFxDrums::OnDestroy() {
    CN6ContainerFxRoutingBase::OnDestroy();
    DestroyGhosts(&m_pOwnGhosts, kOwnGhostCount);
    DestroySwitches(&m_pOwnSwitches, kOwnSwitchCount);
    DestroyMenus(&m_pOutputMenu);
}

void CN6ContainerFxRoutingIFxDrums::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id == 0) FillOutputMenu(menu);
}

void CN6ContainerFxRoutingIFxDrums::IdleControls(unsigned long ms) {
    CN6ContainerFxRoutingBase::IdleControls(ms);
    if (m_pOwnSwitches)
        for (int i = 0; i < kOwnSwitchCount; ++i) m_pOwnSwitches[i].Idle(static_cast<int>(ms));
}

void CN6ContainerFxRoutingIFxDrums::OnIdle(unsigned long ms) {
    CN6ContainerFxRoutingBase::OnIdle(ms);
    IdleControls(ms);
}

void CN6ContainerFxRoutingIFxDrums::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    const int p = GetRouting(track, kPlacement, 0) ? 1 : 0;
    ShowBackground(G::kDrumsBack[p]);
    MoveControls(G::kDrumsMoves[p], &m_pOwnSwitches[G::kDrumsBlock1], &m_pOwnSwitches[G::kDrumsBlock2]);
    DrawPatches(G::kDrumsPatches, p ? 0 : G::kDrumsParallelShift, track);
    CN6ContainerFxRoutingBase::OnRefresh();
    DisableOutputItems(m_pOutputMenu);
    if (m_apMenus[0]) m_apMenus[0]->EnableItem(N6FxTypeMenu::kCompressorItem, false);
    m_pOwnSwitches[G::kDrumsBlock1].SetIntValue(BlockState(track, 0, GetRouting(track, kFx1On, 0)), false);
    m_pOwnSwitches[G::kDrumsBlock2].SetIntValue(BlockState(track, 1, GetRouting(track, kFx2On, 0)), false);
    m_pOwnSwitches[G::kDrumsSeries].SetIntValue(p == 1 ? 1 : 0, false);
    m_pOwnSwitches[G::kDrumsParallel].SetIntValue(p == 0 ? 1 : 0, false);
    m_pOwnSwitches[G::kDrumsOutAB].SetIntValue(static_cast<int>(model->GetTrackParameter(track, kTrackAB, 0, nullptr)), false);
    m_pOwnSwitches[G::kDrumsOutCD].SetIntValue(static_cast<int>(model->GetTrackParameter(track, kTrackCD, 0, nullptr)), false);
    m_pOwnSwitches[G::kDrumsIfx].SetIntValue(static_cast<int>(model->GetTrackParameter(track, kTrackIfx, 0, nullptr)), false);
    for (int i = 0; i < kOwnSwitchCount; ++i) m_pOwnSwitches[i].Update(true, false);
}

const tagN6CtrlInfo* CN6ContainerFxRoutingIFxDrums::OwnInfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    if (c->GetId() == kSwit) return i >= 0 && i < kOwnSwitchCount ? &sm_amOwnSwitchInfo[i] : nullptr;
    if (c->GetId() == kGhos) return i >= 0 && i < kOwnGhostCount ? &sm_amOwnGhostInfo[i] : nullptr;
    return nullptr;
}

void CN6ContainerFxRoutingIFxDrums::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6ContainerFxRoutingBase::OnWynCtrlIntValueChanged(c, value);
    CN6Host* model = GetModel();
    if (!c || !model || c->GetId() != kSwit || !Pressed(value)) return;
    const long track = CurrentTrack();
    switch (c->GetSubId()) {
        case G::kDrumsBlock1: SelectFx(track, 0); break;
        case G::kDrumsBlock2: SelectFx(track, 1); break;
        case G::kDrumsSeries:
            if (GetRouting(track, kPlacement, 0) != 1) SetRouting(track, kPlacement, 0, 1);
            break;
        case G::kDrumsParallel:
            if (GetRouting(track, kPlacement, 0) != 0) SetRouting(track, kPlacement, 0, 0);
            break;
        case G::kDrumsIfx: model->SetTrackParameter(track, kTrackIfx, 0, c->GetIntValue() ^ 1, nullptr); break;
        default: break;
    }
}

bool CN6ContainerFxRoutingIFxDrums::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    const tagN6CtrlInfo* info = c ? OwnInfoOf(c) : nullptr;
    if (!info) return CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDown(c, x, y, mods);
    const long track = CurrentTrack();
    const bool trackParam = info->param == kTrackAB || info->param == kTrackCD || info->param == kTrackIfx;
    if (mods & kModCommand) {
        if (c->GetId() == kGhos || trackParam)
            ResetTrackParameterToDefault(track, info->param);
        else
            ResetRouting(track, info->param, 0);
        return true;
    }
    if (c->GetId() != kGhos) return false;
    CN6Host* model = GetModel();
    const int i = c->GetSubId();
    const int current = m_pOwnSwitches[i == 0 ? G::kDrumsOutAB : G::kDrumsOutCD].GetIntValue();
    const int choice = PopupOutputMenu(m_pOutputMenu, G::kDrumsGhosts[i], current);
    // The bus goes in both value slots, as the track strips set it.
    if (choice >= 0 && model) model->SetTrackParameter(track, i == 0 ? kTrackAB : kTrackCD, choice, choice, nullptr);
    return true;
}

bool CN6ContainerFxRoutingIFxDrums::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int mods) {
    if (const tagN6CtrlInfo* info = c ? OwnInfoOf(c) : nullptr) {
        SetCursorForInfo(info);
        return false;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseMove(c, x, y, mods);
}

void CN6ContainerFxRoutingIFxDrums::RoutingChanged(long track, long id, long sub, long value) {
    CN6ContainerFxRoutingBase::RoutingChanged(track, id, sub, value);
    if (!m_pOwnSwitches) return;
    if (id == kPlacement) RequestRefresh();
    if (id == kFx1On) m_pOwnSwitches[G::kDrumsBlock1].SetIntValue(BlockState(track, 0, value), true);
    if (id == kFx2On) m_pOwnSwitches[G::kDrumsBlock2].SetIntValue(BlockState(track, 1, value), true);
}

void CN6ContainerFxRoutingIFxDrums::TrackSwitchChanged(int32_t track, int sw, int32_t value, bool onlyInUse) {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches || track != CurrentTrack()) return;
    if (!IsEditorThread()) {
        RequestRefresh();
        return;
    }
    // An empty part's switch shows what the next refresh reads.
    if (onlyInUse && !model->IsClearable(track)) {
        RequestRefresh();
        return;
    }
    m_pOwnSwitches[sw].SetIntValue(value, true);
}

void CN6ContainerFxRoutingIFxDrums::OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) {
    TrackSwitchChanged(track, G::kDrumsOutAB, value, false);
}
void CN6ContainerFxRoutingIFxDrums::OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) {
    TrackSwitchChanged(track, G::kDrumsOutCD, value, false);
}
void CN6ContainerFxRoutingIFxDrums::OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) {
    TrackSwitchChanged(track, G::kDrumsIfx, value, true);
}
