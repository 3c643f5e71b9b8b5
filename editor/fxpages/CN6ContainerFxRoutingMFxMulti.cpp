/*
 * Shows and edits the effect blocks, their placement, and the level and output of two returns for
 * the master effects in Multi mode. The knobs, switches and click areas are looked up by kind and
 * sub-id, and edits go to the model as routing parameters of the current track. Reported changes
 * come back through RoutingChanged, which updates the one control concerned, or asks for a refresh
 * when the placement changes. The output switches only display; the click areas over them open the
 * menu.
 */
#include "editor/fxpages/CN6ContainerFxRoutingMFxMulti.h"

#include <cstdio>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynMessageBox.h"

namespace G = N6FxRoutingGeometry;

namespace {

constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");

// Only values with the top bit set are presses: 0x80000000 is one, 0 is not.
bool Pressed(int value) { return (static_cast<uint32_t>(value) & 0x80000000u) != 0; }

constexpr CN6ContainerFxRoutingBase::tagPlacementLook kLook{G::kMultiBack, G::kMultiMoves, G::kMultiPatches,
                                                            G::kMultiParallelShift, G::kMultiSeries,
                                                            G::kMultiParallel};

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerFxRoutingMFxMulti::sm_amOwnKnobInfo[kOwnKnobCount] = {
    {kReturn1Level, 0, 0, 0, 0, 1, 0}, {kReturn2Level, 0, 0, 0, 0, 1, 0},
};
// The last two rows name the same parameters as the click area rows, so a reset gives the same
// result from the switch or its click area.
const tagN6CtrlInfo CN6ContainerFxRoutingMFxMulti::sm_amOwnSwitchInfo[kOwnSwitchCount] = {
    {kFx1Type, 0, 0, 0, 0, 1, 0}, {kFx2Type, 0, 0, 0, 0, 1, 0}, {kPlacement, 0, 0, 0, 0, 1, 0},
    {kPlacement, 0, 0, 0, 0, 1, 0}, {kReturn1Dest, 0, 0, 0, 0, 1, 0}, {kReturn2Dest, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerFxRoutingMFxMulti::sm_amOwnGhostInfo[kOwnGhostCount] = {
    {kReturn1Dest, 0, 0, 0, 0, 1, 0}, {kReturn2Dest, 0, 0, 0, 0, 1, 0},
};
// clang-format on

CN6ContainerFxRoutingMFxMulti::CN6ContainerFxRoutingMFxMulti()
    : m_pOwnKnobs(nullptr), m_pOwnGhosts(nullptr), m_pOutputMenu(nullptr) {}

// Destroy must run while the object is still of this class, so that OnDestroy here frees the
// knobs, click areas and menu.
CN6ContainerFxRoutingMFxMulti::~CN6ContainerFxRoutingMFxMulti() {
    if (GetHost()) Destroy();
}

bool CN6ContainerFxRoutingMFxMulti::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerFxRoutingBase::Create(layer, host, &rect, Bitmap(G::kMultiBack[1]));
}

bool CN6ContainerFxRoutingMFxMulti::OnCreate() {
    const G::tagKnobLook& look = G::kLevelLook;
    // Both knobs share one look and differ only in position. The arrays below run parallel to this
    // one, one entry for each knob.
    const tagPaxCtrlKnobParamEx knobs[kOwnKnobCount] = {KnobRow(look, G::kMultiKnobs[0].x, G::kMultiKnobs[0].y),
                                                        KnobRow(look, G::kMultiKnobs[1].x, G::kMultiKnobs[1].y)};
    const int covers[kOwnKnobCount] = {look.cover, look.cover};
    const int meters[kOwnKnobCount] = {look.dial.meter, look.dial.meter};
    const int fonts[kOwnKnobCount] = {G::kFont, G::kFont};
    CreateKnobsEx(&m_pOwnKnobs, knobs, covers, meters, fonts, kOwnKnobCount, kKnob);

    tagN6CtrlGhostParam ghosts[kOwnGhostCount];
    for (int i = 0; i < kOwnGhostCount; ++i)
        ghosts[i] = {G::kMultiGhosts[i].x, G::kMultiGhosts[i].y, G::kMultiGhosts[i].width, G::kMultiGhosts[i].height};
    // Knobs and click areas are made before the switches, so code that finds m_pOwnSwitches set
    // can count on them.
    CreateGhosts(&m_pOwnGhosts, ghosts, kOwnGhostCount, kGhos);

    CreateOwnSwitches(G::kMultiSwitches, kOwnSwitchCount, false, G::kMultiBack[1], G::kMultiBlock1, G::kMultiBlock2);
    // The menu has id 0, the one CreateMenuItems fills with the outputs.
    CreateMenus(&m_pOutputMenu, 0, 0);
    return CN6ContainerFxRoutingBase::OnCreate();
}

// The base goes first, then the controls made in OnCreate, with the same counts they were created
// with.
void CN6ContainerFxRoutingMFxMulti::OnDestroy() {
    CN6ContainerFxRoutingBase::OnDestroy();
    DestroyKnobs(&m_pOwnKnobs, kOwnKnobCount);
    DestroyGhosts(&m_pOwnGhosts, kOwnGhostCount);
    DestroyMenus(&m_pOutputMenu);
}

void CN6ContainerFxRoutingMFxMulti::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id == 0) FillOutputMenu(menu);
}

// Extends the base's idle work to the return knobs, which the base does not know. They may not
// exist yet, hence the test.
void CN6ContainerFxRoutingMFxMulti::IdleControls(unsigned long ms) {
    CN6ContainerFxRoutingBase::IdleControls(ms);
    if (m_pOwnKnobs)
        for (int i = 0; i < kOwnKnobCount; ++i) m_pOwnKnobs[i].Idle(static_cast<int>(ms));
}

void CN6ContainerFxRoutingMFxMulti::OnIdle(unsigned long ms) {
    CN6ContainerFxRoutingBase::OnIdle(ms);
    IdleControls(ms);
}

// Sets a knob's position and its text together so that they agree. The text has at least two
// digits: 7 is shown as 07, 100 as 100.
void CN6ContainerFxRoutingMFxMulti::SetReturnLevel(int knob, long value, bool redraw) {
    if (!m_pOwnKnobs) return;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld", value);
    m_pOwnKnobs[knob].SetIntValue(static_cast<int>(value), redraw);
    m_pOwnKnobs[knob].SetPtrValue(text, redraw);
}

void CN6ContainerFxRoutingMFxMulti::OnRefresh() {
    // The knobs are used below without a test of their own; OnCreate makes them before the
    // switches.
    if (!GetModel() || !m_pOwnSwitches) return;
    const long track = CurrentTrack();
    RefreshPlacement(track, kLook);
    DisableOutputItems(m_pOutputMenu);
    if (m_apMenus[0]) m_apMenus[0]->EnableItem(N6FxTypeMenu::kCompressorItem, false);
    // Everything is loaded without redraw; the updates at the end work on the finished values.
    SetReturnLevel(0, GetRouting(track, kReturn1Level, 0), false);
    SetReturnLevel(1, GetRouting(track, kReturn2Level, 0), false);
    m_pOwnSwitches[G::kMultiOut1].SetIntValue(static_cast<int>(GetRouting(track, kReturn1Dest, 0)), false);
    m_pOwnSwitches[G::kMultiOut2].SetIntValue(static_cast<int>(GetRouting(track, kReturn2Dest, 0)), false);
    for (int i = 0; i < kOwnKnobCount; ++i) m_pOwnKnobs[i].Update(true, false);
    UpdateOwnSwitches(track);
}

// Gives the parameter row behind a control, or null for a control of the base or a sub-id out of
// range. The caller must pass a control.
const tagN6CtrlInfo* CN6ContainerFxRoutingMFxMulti::OwnInfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob: return i >= 0 && i < kOwnKnobCount ? &sm_amOwnKnobInfo[i] : nullptr;
        case kSwit: return i >= 0 && i < kOwnSwitchCount ? &sm_amOwnSwitchInfo[i] : nullptr;
        case kGhos: return i >= 0 && i < kOwnGhostCount ? &sm_amOwnGhostInfo[i] : nullptr;
        default: return nullptr;
    }
}

void CN6ContainerFxRoutingMFxMulti::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6ContainerFxRoutingBase::OnWynCtrlIntValueChanged(c, value);
    CN6Host* model = GetModel();
    if (!c || !model) return;
    const long track = CurrentTrack();
    const int i = c->GetSubId();
    if (c->GetId() == kKnob) {
        // A value equal to the one the knob already holds is not sent to the model again.
        if (value != c->GetIntValue()) SetRouting(track, i == 0 ? kReturn1Level : kReturn2Level, 0, value);
        return;
    }
    if (c->GetId() != kSwit || !Pressed(value)) return;
    switch (i) {
        // The blocks choose the current master effect in the model, numbered from 0, and do not
        // depend on the track.
        case G::kMultiBlock1: model->SetCurMFxNum(0); break;
        case G::kMultiBlock2: model->SetCurMFxNum(1); break;
        case G::kMultiSeries: ChoosePlacement(track, 1); break;
        case G::kMultiParallel: ChoosePlacement(track, 0); break;
        default: break;  // the output displays open their menu from the click areas
    }
}

// Text typed into a knob goes to the model as it stands, and turning it into a level is left to
// the model. Sub-id 0 is return 1, the other knob return 2.
void CN6ContainerFxRoutingMFxMulti::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6ContainerFxRoutingBase::OnWynCtrlPtrValueChanged(c, value);
    CN6Host* model = GetModel();
    if (!c || !value || !model || c->GetId() != kKnob) return;
    model->SetMFxRoutingParameterString(c->GetSubId() == 0 ? kReturn1Level : kReturn2Level, 0,
                                        static_cast<const char*>(value), nullptr);
}

// The command key is tested before the kind of control, so a command click on a click area resets
// the output and does not open the menu. A plain click on a knob or switch returns false.
bool CN6ContainerFxRoutingMFxMulti::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    if (!c) return false;
    if (const tagN6CtrlInfo* info = OwnInfoOf(c)) {
        const long track = CurrentTrack();
        if (mods & kModCommand) {
            ResetRouting(track, info->param, 0);
            return true;
        }
        if (c->GetId() == kGhos) {
            ChooseReturnOutput(track, c->GetSubId());
            return true;
        }
        return false;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDown(c, x, y, mods);
}

// Double clicks on the knobs are answered here; the base gets the rest.
bool CN6ContainerFxRoutingMFxMulti::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int x, int y, int mods) {
    // Typed levels only from a double click on the value text.
    if (c && c->GetId() == kKnob) return OutsideValueText(G::kLevelLook, x, y);
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDoubleClick(c, x, y, mods);
}

bool CN6ContainerFxRoutingMFxMulti::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int mods) {
    if (!c) return false;
    if (const tagN6CtrlInfo* info = OwnInfoOf(c)) {
        SetCursorForInfo(info);
        return false;
    }
    return CN6ContainerFxRoutingBase::OnWynCtrlMouseMove(c, x, y, mods);
}

// Opens the menu at the click area with the shown output as the current choice. A negative result
// means no choice, and nothing is written.
void CN6ContainerFxRoutingMFxMulti::ChooseReturnOutput(long track, int ghost) {
    CN6Host* model = GetModel();
    if (!model || !m_pOwnSwitches) return;
    const int current = m_pOwnSwitches[ghost == 0 ? G::kMultiOut1 : G::kMultiOut2].GetIntValue();
    const int choice = PopupOutputMenu(m_pOutputMenu, G::kMultiGhosts[ghost], current);
    if (choice < 0) return;
    // The choice is stored before it is compared with the number of outputs, so the message below
    // informs and does not take it back.
    SetRouting(track, ghost == 0 ? kReturn1Dest : kReturn2Dest, 0, choice);
    const long pairs = model->GetMasterOutputNum();
    // GetMasterOutputNum is one less than the number of pairs named in the message. With a result
    // of 1, choices 0 to 2 pass silently, and choice 3 brings up the message with a maximum of 2.
    if (choice - 1 <= pairs) return;
    char caption[64], text[96];
    // Tracks count from 0 inside and from 1 in the caption, so track 0 reads as Track 1.
    std::snprintf(caption, sizeof caption, ghost == 0 ? "Track %d Return 1 Setting" : "Track %d Return 2 Setting",
                  static_cast<int>(track + 1));
    std::snprintf(text, sizeof text, "The maximum number of outputs is %d stereo pair.", static_cast<int>(pairs + 1));
    WynMessageBoxForWindow(text, caption, GetWindow(), 0, 2);
}

// Outputs and levels are redrawn at once on their own control. A new placement changes the layout
// and needs a refresh. Changes that arrive before the switches exist are dropped here, and
// OnRefresh reads the values later.
void CN6ContainerFxRoutingMFxMulti::RoutingChanged(long track, long id, long sub, long value) {
    CN6ContainerFxRoutingBase::RoutingChanged(track, id, sub, value);
    if (!m_pOwnSwitches) return;
    switch (id) {
        case kPlacement: RequestRefresh(); break;
        case kReturn1Dest: m_pOwnSwitches[G::kMultiOut1].SetIntValue(static_cast<int>(value), true); break;
        case kReturn2Dest: m_pOwnSwitches[G::kMultiOut2].SetIntValue(static_cast<int>(value), true); break;
        case kReturn1Level: SetReturnLevel(0, value, true); break;
        case kReturn2Level: SetReturnLevel(1, value, true); break;
        default: break;
    }
}
