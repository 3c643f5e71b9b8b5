/*
 * Shows and edits the routing parameters of one effect pair, taking them from the master or the
 * insert side of the model according to the page number recorded in Create. Control callbacks
 * write to the model through SetRouting and SelectFx, and the model's notifications come back
 * through RoutingChanged to move the controls, so the two directions stay separate. A full refresh
 * reads everything again with redraw off and then draws each visible base control once. Subclasses
 * add their own switches and placement pictures, and need OnCreate and CreateOwnSwitches to have
 * run before RefreshPlacement. Held type arrows are repeated from the idle call by four shared
 * counters.
 */
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"

#include <cstdio>
#include <new>
#include <vector>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6FxRoutingGeometry;
namespace M = N6FxTypeMenu;

namespace {

// These kinds are handed over when the controls are created and come back from GetId, which is how
// the handlers tell the base's knobs, switches, ghosts and edit texts apart. The pages' own
// switches have a different kind, so InfoOf answers null for them and the base leaves their clicks
// alone.
constexpr int kBakn = N6Kind("bakn");
constexpr int kBasw = N6Kind("basw");
constexpr int kBagh = N6Kind("bagh");
constexpr int kBaed = N6Kind("baed");
// The pages' own switches.
constexpr int kOwnSwitch = N6Kind("swit");
// A base switch report is acted on only when this top bit is set. The rest of the value is not
// read: the handler works from the state the control still holds.
constexpr uint32_t kPressed = 0x80000000u;

bool Pressed(int value) { return (static_cast<uint32_t>(value) & kPressed) != 0; }

}  // namespace

tagPaxCtrlKnobParamEx CN6ContainerFxRoutingBase::KnobRow(const G::tagKnobLook& look, int x, int y) {
    tagPaxCtrlKnobParamEx r{};
    r.x = x;
    r.y = y;
    r.minValue = look.minValue;
    r.maxValue = look.maxValue;
    r.origin = look.origin;
    // From 225 degrees at the minimum to -45 at the maximum, in steps of 5.
    N6KnobDials::SetDial(r, look.dial);
    // This is 5 degrees in radians, the same size as one step of the dial.
    r.arcMargin = 0.0872665f;
    r.unlitColor = 0xFF373737;
    r.unused16 = 0xFFFFFFFF;
    r.textX = look.text.x;
    r.textY = look.text.y;
    r.charCount = look.chars;
    r.dragRate = 1.0f;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}

// The text box is 6 pixels wide per character and 9 high, with the right and bottom edges
// excluded. A 3-character text at x = 10 covers x 10 to 27, so 28 already counts as outside.
bool CN6ContainerFxRoutingBase::OutsideValueText(const G::tagKnobLook& look, int x, int y) {
    return !(x >= look.text.x && x < look.text.x + look.chars * 6 && y >= look.text.y && y < look.text.y + 9);
}

// The loop index becomes the item's number, so what PopupOutputMenu answers is also the index into
// sm_asOutputPairText.
void CN6ContainerFxRoutingBase::FillOutputMenu(CWynPopupMenu* menu) {
    if (menu)
        for (int i = 0; i < 9; ++i) menu->InsertItem(i, i, sm_asOutputPairText[i], 0);
}

// clang-format off
const char CN6ContainerFxRoutingBase::sm_asOutputPairText[9][8] = {
    "-    ", "1+2  ", "3+4  ", "5+6  ", "7+8  ", "9+10 ", "11+12", "13+14", "15+16",
};
// The info tables are read by the control's sub id, so their rows must stay in the order in which
// the controls are created.
const tagN6CtrlInfo CN6ContainerFxRoutingBase::sm_amKnobInfo[kKnobCount] = {
    {kPan3, 0, 0, 0, 0, 1, 0}, {kPan4, 0, 0, 0, 0, 1, 0},
};
// A row with -1 has no parameter behind it: the select switches and the arrows take a Command
// click but reset nothing.
const tagN6CtrlInfo CN6ContainerFxRoutingBase::sm_amSwitchInfo[kSwitchCount] = {
    {kPan3, 0, 0, 0, 0, 1, 0}, {kPan4, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {kFx1On, 0, 0, 0, 0, 1, 0}, {kFx2On, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerFxRoutingBase::sm_amGhostInfo[kGhostCount] = {
    {kFx1Type, 0, 0, 0, 0, 1, 0}, {kFx2Type, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerFxRoutingBase::sm_amEditTextInfo[kEditTextCount] = {
    {kFx1Type, 0, 0, 0, 0, 1, 0}, {kFx2Type, 0, 0, 0, 0, 1, 0},
};
// clang-format on

CN6ContainerFxRoutingBase::CN6ContainerFxRoutingBase()
    : m_pKnobs(nullptr), m_pSwitches(nullptr), m_pGhosts(nullptr), m_pEditTexts(nullptr), m_apMenus{},
      m_pOwnSwitches(nullptr), m_iOwnSwitchCount(0), m_aiOwnBlock{0, 1}, m_iMode(-1), m_iPage(0), m_iR1(0), m_iR2(0), m_iR3(0), m_iR4(0) {}

// The controls and menus are held by raw pointers, so nothing is released here; OnDestroy does
// that work.
CN6ContainerFxRoutingBase::~CN6ContainerFxRoutingBase() = default;

bool CN6ContainerFxRoutingBase::Create(CWynWindowLayer* layer, CPaxHost* host, const tagWynRect* rect,
                                       CWynBmp* background) {
    CN6Host* model = static_cast<CN6Host*>(host);
    // The page can't be made without a model, because its number decides which side is edited. The
    // mode and page have to be stored before OnCreate runs, since OnCreate picks its looks and
    // bitmaps through IsMaster.
    if (!model) return false;
    m_iMode = model->GetMode();
    m_iPage = model->GetPage();
    return CN6ContainerBase::Create(layer, host, rect, background, -1);
}

// The four getters answer null both before creation and for an index out of range, so callers need
// no check of their own on the index.
CPaxCtrlKnob* CN6ContainerFxRoutingBase::GetPanKnob(int i) const {
    return m_pKnobs && i >= 0 && i < kKnobCount ? &m_pKnobs[i] : nullptr;
}
CN6CtrlSwitch* CN6ContainerFxRoutingBase::GetBaseSwitch(int i) const {
    return m_pSwitches && i >= 0 && i < kSwitchCount ? &m_pSwitches[i] : nullptr;
}
CN6CtrlGhost* CN6ContainerFxRoutingBase::GetTypeGhost(int i) const {
    return m_pGhosts && i >= 0 && i < kGhostCount ? &m_pGhosts[i] : nullptr;
}
CWynCtrlCharEditText* CN6ContainerFxRoutingBase::GetNameField(int i) const {
    return m_pEditTexts && i >= 0 && i < kEditTextCount ? &m_pEditTexts[i] : nullptr;
}

// ---- Creation.

bool CN6ContainerFxRoutingBase::OnCreate() {
    const G::tagKnobLook& look = IsMaster() ? G::kPanLookMaster : G::kPanLookInsert;
    const tagPaxCtrlKnobParamEx knobs[kKnobCount] = {KnobRow(look, G::kPanKnobs[0].x, G::kPanKnobs[0].y),
                                                     KnobRow(look, G::kPanKnobs[1].x, G::kPanKnobs[1].y)};
    const int covers[kKnobCount] = {look.cover, look.cover};
    const int meters[kKnobCount] = {look.dial.meter, look.dial.meter};
    const int fonts[kKnobCount] = {G::kFont, G::kFont};
    CreateKnobsEx(&m_pKnobs, knobs, covers, meters, fonts, kKnobCount, kBakn);
    // The filter admits what the value text itself can hold, such as L05, C00 or R12, in either
    // case and with blanks, so a shown value can be typed back in.
    for (int i = 0; i < kKnobCount; ++i)
        if (CWynEditTextEngine* e = m_pKnobs[i].GetEngine()) e->SetInputFilter("0123456789CLRclr ");

    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    int bitmaps[kSwitchCount];
    // Position, states and frames are common to both sides; only the bitmap differs between the
    // master and the insert page.
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagSwitch& s = G::kBaseSwitches[i];
        switches[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.backX, s.backY, s.states, s.oneFramePerState, s.disabledFrame};
        bitmaps[i] = IsMaster() ? s.bitmapMaster : s.bitmapInsert;
    }
    CreateN6SwitchesEx(&m_pSwitches, switches, bitmaps, kSwitchCount, kBasw, G::kSwitchBack);

    tagN6CtrlGhostParam ghosts[kGhostCount];
    for (int i = 0; i < kGhostCount; ++i)
        ghosts[i] = {G::kTypeGhosts[i].x, G::kTypeGhosts[i].y, G::kTypeGhosts[i].width, G::kTypeGhosts[i].height};
    CreateGhosts(&m_pGhosts, ghosts, kGhostCount, kBagh);

    tagWynCtrlCharEditTextParamEx names[kEditTextCount];
    for (int i = 0; i < kEditTextCount; ++i) {
        tagWynCtrlCharEditTextParamEx& r = names[i];
        r = {};
        // The background is taken from the same point as the field, so the page's picture shows
        // unbroken behind the name.
        r.x = r.backX = G::kTypeNames[i].x;
        r.y = r.backY = G::kTypeNames[i].y;
        r.charWidth = G::kNameCharWidth;
        r.charHeight = G::kNameCharHeight;
        r.lines = 1;
        r.columns = G::kNameColumns;
        r.minValue = 0;
        // The field's value is the type number itself and indexes the name table, so the last
        // valid value is one below the count.
        r.maxValue = M::kTypeCount - 1;
        r.dragStep = 0.25f;
        r.fineDragStep = 0.05f;
    }
    const int nameFonts[kEditTextCount] = {G::kFont, G::kFont};
    CreateEditTextsEx(&m_pEditTexts, names, nameFonts, nameFonts, kEditTextCount, kBaed, G::kSwitchBack);
    // The names only show the type; the menu and the arrows change it.
    for (int i = 0; i < kEditTextCount; ++i) m_pEditTexts[i].SetFocusOnClick(false);

    // The type menu and its sub-menus, filled by this class whatever menu
    // of their own the pages have; from fixed tables, outside the model's
    // lock.
    {
        // It lasts only to the end of this block, so the listener is added after it has gone.
        CWynGuard::StepOut outside;
        // Menu 0 is the type menu and 1 to 8 are its sub-menus. All nine must exist before the
        // second loop can link them.
        for (int id = 0; id < kMenuCount; ++id) {
            // A filled slot means creation ran again before the old menus were released. Going on
            // would overwrite the pointer and lose the earlier menu.
            if (m_apMenus[id]) throw CN6PageCreateError("menu created twice");
            auto* menu = new CWynPopupMenu();
            // The menu isn't in m_apMenus yet, so OnDestroy could not find it; it has to be
            // deleted here before the throw.
            if (!menu->Create(id)) {
                delete menu;
                throw CN6PageCreateError("the type menu could not be made");
            }
            // Stored before it is filled, so that OnDestroy can still release it if filling
            // throws.
            m_apMenus[id] = menu;
            M::FillMenu(menu, id);
            menu->EnableAllItems(true);
        }
        // Zero can mean "no sub-menu" because menu 0 is the type menu itself and is never its own
        // child.
        for (int item = 0; item < M::kMainItems; ++item)
            if (const int sub = M::SubMenuOfItem(item)) m_apMenus[0]->SetSubMenu(item, m_apMenus[sub]);
    }

    // Registered last, so that a notification finds the controls and menus already made.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerFxRoutingBase::OnDestroy() {
    // The listener goes first, so that no notification arrives while the controls are being
    // destroyed. The cast must name the same base as in OnCreate, because that is the address the
    // host was given.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, kKnobCount);
    DestroyN6Switches(&m_pSwitches, kSwitchCount);
    DestroyGhosts(&m_pGhosts, kGhostCount);
    DestroyEditTexts(&m_pEditTexts, kEditTextCount);
    // Sub-menus first: the type menu holds them.
    if (m_apMenus[0])
        for (int item = 0; item < M::kMainItems; ++item)
            if (M::SubMenuOfItem(item)) m_apMenus[0]->SetSubMenu(item, nullptr);
    // Counting down from 8 leaves the type menu until last.
    for (int id = kMenuCount - 1; id >= 0; --id) DestroyMenus(&m_apMenus[id]);
    DestroySwitches(&m_pOwnSwitches, m_iOwnSwitchCount);
}

// block1 and block2 are indexes into the table and must be below count: UpdateOwnSwitches and
// RoutingChanged use them without a range check.
void CN6ContainerFxRoutingBase::CreateOwnSwitches(const G::tagSwitch* table, int count, bool insert, int back,
                                                  int block1, int block2) {
    std::vector<tagWynCtrlSwitchParamEx> switches;
    std::vector<int> bitmaps;
    for (int i = 0; i < count; ++i) {
        const G::tagSwitch& s = table[i];
        const int backX = insert ? s.x : s.backX, backY = insert ? s.y : s.backY;
        switches.push_back({s.x, s.y, 0, 0, nullptr, nullptr, backX, backY, s.states, s.oneFramePerState,
                            s.disabledFrame});
        bitmaps.push_back(insert ? s.bitmapInsert : s.bitmapMaster);
    }
    CreateSwitchesEx(&m_pOwnSwitches, switches.data(), bitmaps.data(), count, kOwnSwitch, back);
    m_iOwnSwitchCount = count;
    m_aiOwnBlock[0] = block1;
    m_aiOwnBlock[1] = block2;
}

// The block states are set with redraw off and the loop then draws every own switch, so a page can
// set its other switches before this call and have them all drawn once.
void CN6ContainerFxRoutingBase::UpdateOwnSwitches(long track) {
    if (!m_pOwnSwitches) return;
    m_pOwnSwitches[m_aiOwnBlock[0]].SetIntValue(BlockState(track, 0, GetRouting(track, kFx1On, 0)), false);
    m_pOwnSwitches[m_aiOwnBlock[1]].SetIntValue(BlockState(track, 1, GetRouting(track, kFx2On, 0)), false);
    for (int i = 0; i < m_iOwnSwitchCount; ++i) m_pOwnSwitches[i].Update(true, false);
}

int CN6ContainerFxRoutingBase::RefreshPlacement(long track, const tagPlacementLook& look) {
    // Reduced to 0 or 1 because it indexes the two-entry tables of the look.
    const int p = GetRouting(track, kPlacement, 0) ? 1 : 0;
    // The order matters. MoveControls gives the knobs their underlay from m_pBackground, so the
    // new background must be in place first, and the patches must be painted before the base's
    // controls are drawn over them.
    ShowBackground(look.backs[p]);
    MoveControls(look.moves[p], &m_pOwnSwitches[m_aiOwnBlock[0]], &m_pOwnSwitches[m_aiOwnBlock[1]]);
    DrawPatches(look.patches, p ? 0 : look.parallelShift, track);
    // The qualified name calls the base's version directly. A virtual call would enter the
    // subclass's OnRefresh, and would never end if that is where this method was called from.
    CN6ContainerFxRoutingBase::OnRefresh();
    // The two placement switches only get their state here; UpdateOwnSwitches draws them later.
    m_pOwnSwitches[look.series].SetIntValue(p == 1 ? 1 : 0, false);
    m_pOwnSwitches[look.parallel].SetIntValue(p == 0 ? 1 : 0, false);
    return p;
}

// Pressing the switch of the placement already in force writes nothing to the model.
void CN6ContainerFxRoutingBase::ChoosePlacement(long track, long placement) {
    if (GetRouting(track, kPlacement, 0) != placement) SetRouting(track, kPlacement, 0, placement);
}

// Ids outside 0 to 8 are ignored, which leaves them to the subclasses' own menus.
void CN6ContainerFxRoutingBase::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id >= 0 && id < kMenuCount) M::FillMenu(menu, static_cast<int>(id));
}

// ---- The model, through the page's processor.

long CN6ContainerFxRoutingBase::CurrentTrack() const {
    CN6Host* model = GetModel();
    return model ? model->GetCurTrackNum() : 0;
}

// The master side has one set of parameters, so track is ignored there. Without a model the answer
// is 0, which can't be told from a stored 0.
long CN6ContainerFxRoutingBase::GetRouting(long track, long id, long sub) {
    CN6Host* model = GetModel();
    if (!model) return 0;
    return IsMaster() ? model->GetMFxRoutingParameter(id, sub, nullptr)
                      : model->GetIFxRoutingParameter(track, id, sub, nullptr);
}

void CN6ContainerFxRoutingBase::SetRouting(long track, long id, long sub, long value) {
    CN6Host* model = GetModel();
    if (!model) return;
    if (IsMaster())
        model->SetMFxRoutingParameter(id, sub, value, nullptr);
    else
        model->SetIFxRoutingParameter(track, id, sub, value, nullptr);
}

// A negative id is the info tables' mark for a control without a parameter, and it must not reach
// the model.
void CN6ContainerFxRoutingBase::ResetRouting(long track, long id, long sub) {
    CN6Host* model = GetModel();
    if (!model || id < 0) return;
    if (IsMaster())
        model->SetMFxRoutingInitParameter(id, sub, nullptr);
    else
        model->SetIFxRoutingInitParameter(track, id, sub, nullptr);
}

long CN6ContainerFxRoutingBase::GetFxType(long track, long effect) {
    return GetRouting(track, effect > 0 ? kFx2Type : kFx1Type, 0);
}

long CN6ContainerFxRoutingBase::SelectedFx(long track) {
    CN6Host* model = GetModel();
    if (!model) return 0;
    return IsMaster() ? model->GetCurMFxNum() : model->GetCurIFxNum(track);
}

// Nothing is written when the effect is already the selected one.
void CN6ContainerFxRoutingBase::SelectFx(long track, long effect) {
    CN6Host* model = GetModel();
    if (!model || SelectedFx(track) == effect) return;
    if (IsMaster())
        model->SetCurMFxNum(effect);
    else
        model->SetCurIFxNum(track, effect);
}

// The type is written before the effect is selected, so whoever reacts to the selection finds the
// new type in the model.
void CN6ContainerFxRoutingBase::SetFxType(long track, long effect, long type) {
    SetRouting(track, effect > 0 ? kFx2Type : kFx1Type, 0, type);
    SelectFx(track, effect > 0 ? 1 : 0);
}

// Both sides are reduced to zero or non-zero before they are compared, so any non-zero number
// stands for the second effect.
int CN6ContainerFxRoutingBase::BlockState(long track, long effect, long on) {
    const bool selected = (SelectedFx(track) != 0) == (effect != 0);
    if (selected) return on ? 1 : 2;
    return on ? 0 : 3;
}

// ---- Showing the model.

void CN6ContainerFxRoutingBase::SetPan(int knob, long v, bool redraw) {
    if (!m_pKnobs) return;
    char text[24];  // room for any value's digits
    if (v == G::kPanCentre)
        std::snprintf(text, sizeof text, "C%02ld", 0L);
    else if (v < G::kPanCentre)
        std::snprintf(text, sizeof text, "L%02ld", G::kPanCentre - v);
    else
        std::snprintf(text, sizeof text, "R%02ld", v - G::kPanCentre);
    m_pKnobs[knob].SetIntValue(static_cast<int>(v), redraw);
    m_pKnobs[knob].SetPtrValue(text, redraw);
}

void CN6ContainerFxRoutingBase::UpdateKnobs(long track, bool redraw) {
    SetPan(0, GetRouting(track, kPan3, 0), redraw);
    SetPan(1, GetRouting(track, kPan4, 0), redraw);
}

void CN6ContainerFxRoutingBase::UpdateSwitchSelectedFxNo(long track, bool redraw) {
    if (!m_pSwitches) return;
    const long s = SelectedFx(track);
    m_pSwitches[G::kSwSelectFx1].SetIntValue(s == 0 ? 1 : 0, redraw);
    m_pSwitches[G::kSwSelectFx2].SetIntValue(s != 0 ? 1 : 0, redraw);
    // The switch shows the opposite of the flag: flag 1 gives state 0 and flag 0 gives state 1.
    // The exclusive or relies on the flag being only 0 or 1.
    m_pSwitches[G::kSwFx1On].SetIntValue(static_cast<int>(GetRouting(track, kFx1On, 0) ^ 1), redraw);
    m_pSwitches[G::kSwFx2On].SetIntValue(static_cast<int>(GetRouting(track, kFx2On, 0) ^ 1), redraw);
}

void CN6ContainerFxRoutingBase::UpdateSwitches(long track, bool redraw) {
    if (!m_pSwitches) return;
    m_pSwitches[G::kSwPan3].SetIntValue(static_cast<int>(GetRouting(track, kPan3, 1)), redraw);
    m_pSwitches[G::kSwPan4].SetIntValue(static_cast<int>(GetRouting(track, kPan4, 1)), redraw);
    UpdateSwitchSelectedFxNo(track, redraw);
}

void CN6ContainerFxRoutingBase::UpdateEditTexts(long track, bool redraw) {
    if (!m_pEditTexts) return;
    for (int i = 0; i < kEditTextCount; ++i) {
        const long t = GetFxType(track, i);
        m_pEditTexts[i].SetIntValue(static_cast<int>(t), redraw);
        // A type number outside the name table leaves the field blank instead of reading past the
        // table.
        m_pEditTexts[i].SetPtrValue(t >= 0 && t < M::kTypeCount ? M::sm_acFxNameText[t] : "", redraw);
    }
}

// The plate is copied straight into the layer's picture beside the selected effect. OnRefresh
// calls this before it draws the controls, so that they land on top of the plate.
void CN6ContainerFxRoutingBase::UpdateBarkPartsEffectType(long track) {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    CWynBmp* plate = Bitmap(G::kTypePlate);
    if (!ctx || !plate) return;
    const int x = G::kTypePlateX[SelectedFx(track) != 0 ? 1 : 0];
    ctx->CopyBmp(m_rRect.left + x, m_rRect.top + G::kTypePlateY, plate->GetWidth(), plate->GetHeight(), plate, 0, 0);
}

void CN6ContainerFxRoutingBase::UpdateEnableDisable(long track, bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs) return;
    // Only an insert page can be disabled, and it is whenever the model says the track is not
    // clearable. Master pages always enable their controls.
    const bool off = !IsMaster() && !model->IsClearable(track);
    const auto set = [&](CWynControl& c) {
        if (off)
            c.Disable(redraw);
        else
            c.Enable(redraw);
    };
    for (int i = 0; i < kKnobCount; ++i) set(m_pKnobs[i]);
    for (int i = 0; i < kSwitchCount; ++i) set(m_pSwitches[i]);
    for (int i = 0; i < kGhostCount; ++i) set(m_pGhosts[i]);
    for (int i = 0; i < kEditTextCount; ++i) set(m_pEditTexts[i]);
}

void CN6ContainerFxRoutingBase::OnRefresh() {
    // The knobs are the first controls OnCreate makes, so a null pointer here means there is
    // nothing to refresh yet.
    if (!GetModel() || !m_pKnobs) return;
    const long track = CurrentTrack();
    UpdateKnobs(track, false);
    UpdateSwitches(track, false);
    UpdateEditTexts(track, false);
    UpdateBarkPartsEffectType(track);
    CN6ContainerFxRoutingBase::UpdateEnableDisable(track, false);
    // The values above were set with redraw off; here each control is drawn once, over the
    // background and the plate. The ghosts are left out of the drawing.
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    for (int i = 0; i < kEditTextCount; ++i) m_pEditTexts[i].Update(true, false);
}

void CN6ContainerFxRoutingBase::MoveControls(const G::tagPlace* p, CWynControl* block1, CWynControl* block2) {
    if (!m_pKnobs || !m_pSwitches) return;
    const int ox = m_rRect.left, oy = m_rRect.top;
    for (int i = 0; i < kKnobCount; ++i) {
        // Pan4's row is found by adding 1 to Pan3's, so the two rows must stay next to each other
        // in the place tables.
        const G::tagPlace& at = p[G::kMovPan3 + i];
        m_pKnobs[i].Move(ox + at.x, oy + at.y, false);
        // Move takes a position on the layer, so the page's corner is added. The underlay is read
        // from the page's own bitmap, so it takes the bare page position.
        m_pKnobs[i].SetUnderlay(m_pBackground, at.x, at.y);
    }
    // Only these four base switches follow the placement; the select switches and the type arrows
    // stay where they were created. The two arrays are read in pairs and must keep the same order.
    const int moved[4] = {G::kSwPan3, G::kSwPan4, G::kSwFx1On, G::kSwFx2On};
    const int rows[4] = {G::kMovPan3Sw, G::kMovPan4Sw, G::kMovFx1On, G::kMovFx2On};
    for (int k = 0; k < 4; ++k) m_pSwitches[moved[k]].Move(ox + p[rows[k]].x, oy + p[rows[k]].y, false);
    if (block1) block1->Move(ox + p[G::kMovBlock1].x, oy + p[G::kMovBlock1].y, false);
    if (block2) block2->Move(ox + p[G::kMovBlock2].x, oy + p[G::kMovBlock2].y, false);
}

void CN6ContainerFxRoutingBase::ShowBackground(int bitmap) {
    // If the bitmap can't be had, the previous background stays and is drawn again.
    if (CWynBmp* back = Bitmap(bitmap)) m_pBackground = back;
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!ctx || !m_pBackground) return;
    ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(), m_pBackground,
                 0, 0);
}

void CN6ContainerFxRoutingBase::DrawPatches(const G::tagPatch (*cases)[G::kPatchRows], int dx, long track) {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!ctx) return;
    const bool s3 = GetRouting(track, kPan3, 1) != 0, s4 = GetRouting(track, kPan4, 1) != 0;
    // With both pan switches on, the background is left as it is and no patch is needed.
    if (s3 && s4) return;
    const int which = s3 ? G::kPatchPan3Only : (s4 ? G::kPatchPan4Only : G::kPatchBothOff);
    const uint32_t saved = ctx->GetBrushColor();
    for (const G::tagPatch& r : cases[which]) {
        // A colour of 0 ends a case's list early, so a case may use fewer than kPatchRows rows.
        if (r.colour == 0) break;
        ctx->SetBrushColor(r.colour);
        ctx->FillRect(m_rRect.left + dx + r.x, m_rRect.top + r.y, static_cast<int>(r.width),
                      static_cast<int>(r.height));
    }
    // The context belongs to the layer and is shared, so its brush colour is put back for whoever
    // draws next.
    ctx->SetBrushColor(saved);
}

int CN6ContainerFxRoutingBase::PopupOutputMenu(CWynPopupMenu* menu, const G::tagArea& area, int current) {
    if (!menu) return -1;
    // The page's place on the layer and the layer's offset are both added, because the area is
    // given relative to the page.
    const int x = m_iLeftLayerWidth + m_rRect.left + area.x;
    const int y = m_iUpperLayerHeight + m_rRect.top + area.y;
    // The menu is kept between uses, so the tick from the last time must be cleared before the
    // current pair is ticked.
    menu->CheckAllItems(false);
    menu->CheckItem(current, true);
    const int choice = menu->TrackPopup(x, y, GetWindow(), current);
    return choice >= 0 && choice < 9 && choice != current ? choice : -1;
}

void CN6ContainerFxRoutingBase::DisableOutputItems(CWynPopupMenu* menu) {
    // Only "-", "1+2" and "3+4" can be chosen.
    if (menu)
        for (int i = 3; i < 9; ++i) menu->EnableItem(i, false);
}

// ---- Idle: the arrows repeat while held.

void CN6ContainerFxRoutingBase::OnIdle(unsigned long ms) { IdleControls(ms); }

void CN6ContainerFxRoutingBase::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Idle(step);
    if (m_pEditTexts)
        for (int i = 0; i < kEditTextCount; ++i) m_pEditTexts[i].Idle(step);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(step);
    // While an arrow is held the first call counts towards the next repeat; once none is held the
    // second clears the counters, so the next press starts slowly again.
    CheckSwitchFxTypeIncDec();
    CheckSwitchMouseDownReset();
    if (m_pOwnSwitches)
        for (int i = 0; i < m_iOwnSwitchCount; ++i) m_pOwnSwitches[i].Idle(step);
}

bool CN6ContainerFxRoutingBase::IsPressedArrow(int i) const { return m_pSwitches && m_pSwitches[i].IsPressed(); }

// Repeats a held arrow, faster the longer it is held. The press sets m_iR1 to 40, so the first
// repeat comes on the 39th idle call and the next ones 23 calls apart. After eight of these m_iR2
// brings in steps about 10 calls apart, then m_iR3 steps about 4 apart, and once m_iR4 reaches 10
// every call steps. The slower counters keep running beside the faster ones, so the spacing is not
// exact.
void CN6ContainerFxRoutingBase::CheckSwitchFxTypeIncDec() {
    if (!m_pSwitches || !m_pEditTexts) return;
    const long track = CurrentTrack();
    for (int i = G::kSwFx1Up; i <= G::kSwFx2Down; ++i) {
        if (!IsPressedArrow(i)) continue;
        const int direction = (i == G::kSwFx1Up || i == G::kSwFx2Up) ? -1 : 1;
        const int effect = i < G::kSwFx2Up ? 0 : 1;
        // The current type is read from the name field and not from the model, so repeating relies
        // on the field following the model's notifications.
        int t = m_pEditTexts[effect].GetIntValue();
        // The compressor is stepped as if it stood between types 19 and 20: down gives 19 + 1 = 20
        // and up gives 20 - 1 = 19.
        if (t == M::kCompressor) t = direction > 0 ? 19 : 20;
        --m_iR1;
        if (m_iR2 > 8) --m_iR2;
        if (m_iR3 > 4) --m_iR3;
        // Holding down stops at type 33 and holding up stops at 0. Type 0 itself is not left by
        // repeating in either direction.
        const bool allowed = direction > 0 ? (t >= 1 && t <= 32) : (t >= 1 && t <= 35);
        // The effect number serves directly as the parameter id, since kFx1Type is 0 and kFx2Type
        // is 1.
        const auto step = [&] { SetRouting(track, effect, 0, t + direction); };
        if (m_iR4 == 10) {
            if (allowed) step();
            return;
        }
        if (m_iR3 == 4) {
            if (!allowed) return;
            step();
            m_iR3 += 4;
            ++m_iR4;
            return;
        }
        if (m_iR2 == 8) {
            if (!allowed) return;
            step();
            m_iR2 += 10;
            if (++m_iR3 == 4) m_iR3 = 14;
            return;
        }
        if (m_iR1 != 1) return;
        if (!allowed) return;
        step();
        m_iR1 += 23;
        if (++m_iR2 == 8) m_iR2 = 18;
    }
}

void CN6ContainerFxRoutingBase::CheckSwitchMouseDownReset() {
    for (int i = G::kSwFx1Up; i <= G::kSwFx2Down; ++i)
        if (IsPressedArrow(i)) return;
    m_iR1 = m_iR2 = m_iR3 = m_iR4 = 0;
}

void CN6ContainerFxRoutingBase::PressArrow(long track, int effect, int direction) {
    const int next = M::Step(static_cast<int>(GetFxType(track, effect)), direction);
    // A negative answer means there is no type to step to, and the present one stays. The repeat
    // delay is started in either case.
    if (next >= 0) SetFxType(track, effect, next);
    m_iR1 = kRepeatStart;
}

// ---- Gestures.

const tagN6CtrlInfo* CN6ContainerFxRoutingBase::InfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kBakn: return i >= 0 && i < kKnobCount ? &sm_amKnobInfo[i] : nullptr;
        case kBasw: return i >= 0 && i < kSwitchCount ? &sm_amSwitchInfo[i] : nullptr;
        case kBagh: return i >= 0 && i < kGhostCount ? &sm_amGhostInfo[i] : nullptr;
        case kBaed: return i >= 0 && i < kEditTextCount ? &sm_amEditTextInfo[i] : nullptr;
        default: return nullptr;
    }
}

void CN6ContainerFxRoutingBase::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    if (!c || !GetModel()) return;
    const long track = CurrentTrack();
    const int i = c->GetSubId();
    if (c->GetId() == kBakn) {
        // The control still holds its old value during this call, so the comparison drops reports
        // that change nothing.
        if (value != c->GetIntValue()) SetRouting(track, i == 0 ? kPan3 : kPan4, 0, value);
        return;
    }
    if (c->GetId() != kBasw || !Pressed(value)) return;
    // This is the state before the press, so state ^ 1 is the toggled one. The switch itself is
    // not set here; it follows when the model reports the change.
    const int state = c->GetIntValue();
    switch (i) {
        case G::kSwPan3: SetRouting(track, kPan3, 1, state ^ 1); break;
        case G::kSwPan4: SetRouting(track, kPan4, 1, state ^ 1); break;
        case G::kSwSelectFx1: SelectFx(track, 0); break;
        case G::kSwSelectFx2: SelectFx(track, 1); break;
        // The switch shows the on flag inverted: its state is the new flag.
        case G::kSwFx1On: SetRouting(track, kFx1On, 0, state); break;
        case G::kSwFx2On: SetRouting(track, kFx2On, 0, state); break;
        case G::kSwFx1Up: PressArrow(track, 0, -1); break;
        case G::kSwFx1Down: PressArrow(track, 0, 1); break;
        case G::kSwFx2Up: PressArrow(track, 1, -1); break;
        case G::kSwFx2Down: PressArrow(track, 1, 1); break;
        default: break;
    }
}

void CN6ContainerFxRoutingBase::TypedPan(long track, int knob, const char* text) {
    // Both knobs read a typed number as the shown scale, 50 the centre.
    const long pan = ConvertKeyInputPan(G::kPanMin - 1, G::kPanMax - 1, G::kPanCentre - 1, text);
    if (pan < 0) return;
    SetRouting(track, knob == 0 ? kPan3 : kPan4, 0, pan + 1);
}

void CN6ContainerFxRoutingBase::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    if (!c || !value || c->GetId() != kBakn) return;
    TypedPan(CurrentTrack(), c->GetSubId(), static_cast<const char*>(value));
}

bool CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    if (!c || !GetModel()) return false;
    const tagN6CtrlInfo* info = InfoOf(c);
    if (!info) return false;
    const long track = CurrentTrack();
    // A Command click puts the control's parameter back to its initial value. It is taken even
    // where there is no parameter, so it never also works as an ordinary press.
    if (mods & kModCommand) {
        if (info->param >= 0) {
            // A pan knob and its switch share one parameter id: sub 0 is the pan value and sub 1
            // the switch, so the sub number decides which of them is reset.
            const bool panSwitch = c->GetId() == kBasw && (c->GetSubId() == G::kSwPan3 || c->GetSubId() == G::kSwPan4);
            ResetRouting(track, info->param, panSwitch ? 1 : 0);
        }
        return true;
    }
    if (c->GetId() == kBagh) {
        ShowTypeMenu(track, c->GetSubId());
        return true;
    }
    return false;
}

bool CN6ContainerFxRoutingBase::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int x, int y, int) {
    // Typed pan only from a double click on the value text.
    if (c && c->GetId() == kBakn) return OutsideValueText(G::kPanLookMaster, x, y);
    return false;
}

bool CN6ContainerFxRoutingBase::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    if (c) SetCursorForInfo(InfoOf(c));
    return false;
}

void CN6ContainerFxRoutingBase::ShowTypeMenu(long track, int effect) {
    if (!m_apMenus[0] || !m_pGhosts) return;
    const G::tagArea& area = G::kTypeGhosts[effect];
    const int x = m_iLeftLayerWidth + m_rRect.left + area.x;
    const int y = m_iUpperLayerHeight + m_rRect.top + area.y;
    const int type = static_cast<int>(GetFxType(track, effect));
    M::CheckType(m_apMenus, type);
    const int answer = m_apMenus[0]->TrackPopup(x, y, GetWindow(), M::MainItemOf(type));
    // The answer is a menu item, which TypeOfAnswer turns into a type number; a negative one means
    // nothing usable was chosen.
    const int chosen = M::TypeOfAnswer(answer);
    // The model takes types up to the last delay combination only.
    if (chosen < 0 || chosen > M::kLastChoosable) return;
    SetFxType(track, effect, chosen);
}

// ---- Notifications.

void CN6ContainerFxRoutingBase::OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t sub, int32_t value, void*) {
    if (!IsMaster()) return;
    if (!IsEditorThread()) {
        RequestRefresh();
        return;
    }
    RoutingChanged(CurrentTrack(), id, sub, value);
}

void CN6ContainerFxRoutingBase::OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t sub,
                                                                   int32_t value, int32_t, void*) {
    if (IsMaster() || !GetModel()) return;
    // This comes before the track check, so from another thread a change on any track asks for a
    // refresh, even if that track is not shown.
    if (!IsEditorThread()) {
        RequestRefresh();
        return;
    }
    // Another track's insert effect is not the one shown.
    if (track != CurrentTrack()) return;
    RoutingChanged(track, id, sub, value);
}

// The reported value is used as it is and the model is not read again. The selected effect, which
// the block state also needs, is still asked for.
void CN6ContainerFxRoutingBase::RoutingChanged(long track, long id, long sub, long value) {
    if (m_pKnobs) ShowRoutingChange(id, sub, value);
    // The blocks show the on flags too.
    if (m_pOwnSwitches && (id == kFx1On || id == kFx2On)) {
        const int effect = id == kFx1On ? 0 : 1;
        m_pOwnSwitches[m_aiOwnBlock[effect]].SetIntValue(BlockState(track, effect, value), true);
    }
}

void CN6ContainerFxRoutingBase::ShowRoutingChange(long id, long sub, long value) {
    switch (id) {
        case kFx1Type:
        case kFx2Type: {
            // The id doubles as the index of the name field, because the two type ids are 0 and 1.
            CWynCtrlCharEditText& name = m_pEditTexts[id];
            name.SetIntValue(static_cast<int>(value), true);
            name.SetPtrValue(value >= 0 && value < M::kTypeCount ? M::sm_acFxNameText[value] : "", true);
            break;
        }
        case kPan3:
        case kPan4: {
            const int k = id == kPan3 ? 0 : 1;
            if (sub == 0) {
                SetPan(k, value, true);
            } else {
                // k works as a switch index because the Pan3 and Pan4 switches are the first two
                // base switches.
                m_pSwitches[k].SetIntValue(static_cast<int>(value), true);
                // The wires follow the switch.
                RequestRefresh();
            }
            break;
        }
        case kFx1On: m_pSwitches[G::kSwFx1On].SetIntValue(static_cast<int>(value ^ 1), true); break;
        case kFx2On: m_pSwitches[G::kSwFx2On].SetIntValue(static_cast<int>(value ^ 1), true); break;
        default: break;
    }
}
