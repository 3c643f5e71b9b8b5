/*
 * Puts one key of the current track's drum kit on screen and lets it be edited with knobs,
 * switches, text boxes and a bus menu. A refresh carries values from the model into the controls
 * and draws them; gestures go the other way, into the model, whose notifications then set the
 * controls. Handlers that touch a control directly ask Accepts first, so a message for another
 * track changes nothing. The idle tick also drives the repeat of the two key arrows, through three
 * counters that a press starts and a tick with both arrows up clears.
 */
#include "editor/pages/CN6DrumKitEditContainer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/N6BigKnobRow.h"
#include "editor/pages/N6DrumKitEditGeometry.h"
#include "editor/pages/N6ValueText.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6DrumKitEditGeometry;

namespace {

// These kinds are handed to the Create calls in OnCreate and come back from GetId in the gesture
// handlers, which pair them with GetSubId to find the control and its table row.
constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
constexpr int kEdte = N6Kind("edte");
// A flag carried in a switch's value beside its state. The handler masks it off and sends 1 minus
// the state, so a press on a lit switch (state 1) asks for 0.
constexpr int kPressed = static_cast<int>(CWynCtrlSwitch::kPressed);
// 16 and 17 stand again in sm_amSwitchInfo, and 18 in sm_amGhostInfo. The numbers must agree, or a
// switch would show one parameter and change another.
constexpr long kParamNoteOn = 16, kParamNoteOff = 17, kParamBus = 18, kParamGroup = 19;
// Must match the pan row of the knob tables and the 3 that the pan notification passes to
// OnKnobParam. Pan is handled apart because its text carries a side letter.
constexpr int kKnobPan = 3;
constexpr long kBrowserDrumSound = 4;
// OnCreate passes this to CreateMenus and CreateMenuItems compares its id with it, so the two uses
// have to change together.
constexpr int kBusMenuItems = 1;

// The arrows' auto-repeat: the first repeat comes this many ticks after
// the press, then every ten ticks a little sooner, then every three, then
// every tick.
constexpr int32_t kFirstRepeat = 35, kRepeatGap = 10, kFastPace = 10, kFastGap = 3, kFastSteps = 20;

// Tells a typed attempt at OFF from a group number; the group box's input filter lets these
// letters through beside the digits.
bool IsOorF(char c) { return c == 'O' || c == 'o' || c == 'F' || c == 'f'; }

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6DrumKitEditContainer::sm_amKnobInfo[kKnobCount] = {
    {10, 0, 0, 0, 0, 1, 0}, {11, 0, 0, 0, 0, 1, 0}, {12, 0, 0, 0, 0, 1, 0},
    {13, 0, 0, 0, 0, 1, 0}, {14, 0, 0, 0, 0, 1, 0}, {15, 0, 0, 0, 0, 1, 0},
};
// Rows follow the switch enum. The first four hold -1 because those switches set no program
// parameter, and a Command-click tests for that before it resets anything.
const tagN6CtrlInfo CN6DrumKitEditContainer::sm_amSwitchInfo[kSwitchCount] = {
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {16, 0, 0, 0, 0, 1, 0}, {17, 0, 0, 0, 0, 1, 0},
};
// Also serves the four text boxes when the mouse moves over them, so they share the bus area's
// cursor.
const tagN6CtrlInfo CN6DrumKitEditContainer::sm_amGhostInfo[1] = {{18, 0, 0, 0, 0, 1, 0}};
// Indexed by the bus value, 0 or 1, for both the menu and the bus box. Four chars hold three
// letters and the terminator; a longer label does not compile.
const char CN6DrumKitEditContainer::sm_asIFxBusMenuItemText[2][4] = {"A+B", "C+D"};
// clang-format on

CN6DrumKitEditContainer::CN6DrumKitEditContainer()
    : m_pKnobs(nullptr), m_pSwitches(nullptr), m_pGhosts(nullptr), m_pEditTexts(nullptr), m_pMenu(nullptr),
      m_iCountdown(-1), m_iPace(-1), m_iSteps(-1) {}

CN6DrumKitEditContainer::~CN6DrumKitEditContainer() {
    // Torn down here, while this object is still a CN6DrumKitEditContainer: once this body ends,
    // virtual calls made by the base destructor no longer reach the overrides of this class.
    if (GetHost()) Destroy();
}

int CN6DrumKitEditContainer::GetOffsetX() { return G::kLeft; }
int CN6DrumKitEditContainer::GetOffsetY() { return G::kTop; }
int CN6DrumKitEditContainer::GetWidth() { return G::kWidth; }
int CN6DrumKitEditContainer::GetHeight() { return G::kHeight; }

bool CN6DrumKitEditContainer::Create(CWynWindowLayer* layer, CPaxHost* host) {
    // The rectangle holds right and bottom edges, not a size, hence left plus width and top plus
    // height.
    const tagWynRect rect{G::kLeft, G::kTop, G::kLeft + G::kWidth, G::kTop + G::kHeight};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBackground), -1);
}

bool CN6DrumKitEditContainer::OnCreate() {
    tagPaxCtrlKnobParamEx knobs[kKnobCount];
    int covers[kKnobCount], meters[kKnobCount], fonts[kKnobCount];
    for (int i = 0; i < kKnobCount; ++i) {
        const G::tagKnob& k = G::kKnobs[i];
        // The control at index i takes geometry row i, so the order of the geometry tables has to
        // match the enums and the info tables.
        knobs[i] = N6BigKnobRow(k.x, k.y, k.minValue, k.maxValue, k.origin, k.textX, k.chars, k.drag, k.fineDrag);
        covers[i] = k.cover;
        meters[i] = G::kKnobMeter;
        fonts[i] = k.font;
    }
    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    int switchBmp[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagSwitch& s = G::kSwitches[i];
        // One-state arrows show a released and a pressed frame.
        switches[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.backX, s.backY, s.states, static_cast<uint8_t>(s.states > 1 ? 1 : 0), 0};
        switchBmp[i] = s.bitmap;
    }
    const tagN6CtrlGhostParam ghost{G::kBusX, G::kBusY, G::kBusWidth, G::kBusHeight};
    tagWynCtrlCharEditTextParamEx boxes[kEditTextCount];
    int fonts2[kEditTextCount];
    for (int i = 0; i < kEditTextCount; ++i) {
        const G::tagBox& b = G::kBoxes[i];
        boxes[i] = {};
        // The box and the piece of page bitmap behind it have the same coordinates, since the
        // boxes are created on the page's own background.
        boxes[i].x = boxes[i].backX = b.x;
        boxes[i].y = boxes[i].backY = b.y;
        boxes[i].charWidth = G::kBoxCharWidth;
        boxes[i].charHeight = G::kBoxCharHeight;
        boxes[i].lines = 1;
        boxes[i].columns = b.columns;
        boxes[i].maxValue = b.maxValue;
        boxes[i].selectionColour = 0xFF2C4A56;
        boxes[i].cursorColour = 0xFFE8A33C;
        boxes[i].dragStep = b.drag;
        boxes[i].fineDragStep = b.fineDrag;
        fonts2[i] = G::kBoxFont;
    }

    CreateKnobsEx(&m_pKnobs, knobs, covers, meters, fonts, kKnobCount, kKnob);
    // Matches what KnobText writes for pan: a side letter and digits.
    if (CWynEditTextEngine* e = m_pKnobs[kKnobPan].GetEngine()) e->SetInputFilter("0123456789LlRrCc");
    CreateN6SwitchesEx(&m_pSwitches, switches, switchBmp, kSwitchCount, kSwit, G::kBackground);
    CreateGhosts(&m_pGhosts, &ghost, 1, kGhos);
    CreateEditTextsEx(&m_pEditTexts, boxes, fonts2, fonts2, kEditTextCount, kEdte, G::kBackground);
    // The sound and bus boxes take no typed text: OnWynCtrlPtrValueChanged has no branch for them,
    // so an entry would go nowhere.
    m_pEditTexts[kBoxSound].m_bEditOnDoubleClick = false;
    m_pEditTexts[kBoxBus].m_bEditOnDoubleClick = false;
    // Digits for a key number, or the letters A to G with sharp and minus for a note name;
    // ConvertKeyInputKey reads both forms.
    m_pEditTexts[kBoxKey].GetEngine()->SetInputFilter("0123456789ABCDEFGabcdefg-# ");
    m_pEditTexts[kBoxGroup].GetEngine()->SetInputFilter("0123456789OFof ");
    CreateMenus(&m_pMenu, kBusMenuItems, 0);
    // Listening starts last, when the controls that the notification handlers write to have been
    // created.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6DrumKitEditContainer::OnDestroy() {
    // The reverse of OnCreate: notifications stop before the controls they write to are destroyed.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, kKnobCount);
    DestroyN6Switches(&m_pSwitches, kSwitchCount);
    DestroyGhosts(&m_pGhosts, 1);
    DestroyEditTexts(&m_pEditTexts, kEditTextCount);
    DestroyMenus(&m_pMenu);
}

void CN6DrumKitEditContainer::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id != kBusMenuItems) return;
    // The label's position is i and its id i + 1. ShowBusMenu works with positions, so its 0 and 1
    // are also the bus values.
    for (int i = 0; i < 2; ++i) menu->InsertItem(i, i + 1, sm_asIFxBusMenuItemText[i], 0);
}

// ---- Showing the model.

void CN6DrumKitEditContainer::KnobText(int knob, long v, N6ValueText::tagText& text) const {
    if (knob == 0) {
        N6ValueText::Signed(text, v, 3);
    } else if (knob == kKnobPan) {
        // Pan runs from 0 to 100 with 50 in the middle and is shown as a side and a distance: 20
        // gives L30, 50 gives C00, 100 gives R50.
        const char side = v < 50 ? 'L' : (v > 50 ? 'R' : 'C');
        std::snprintf(text, sizeof text, "%c%02ld", side, std::labs(v - 50));
    } else {
        N6ValueText::Signed(text, v);
    }
}

void CN6DrumKitEditContainer::UpdateKnob(int knob, long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs) return;
    const long v = model->GetProgramParameter(track, sm_amKnobInfo[knob].param, 0, nullptr);
    N6ValueText::tagText text;
    KnobText(knob, v, text);
    // The number and the text are set separately. The number must be current too, because
    // OnWynCtrlIntValueChanged compares a turned value with it to see whether anything changed.
    m_pKnobs[knob].SetIntValue(static_cast<int>(v), update);
    m_pKnobs[knob].SetPtrValue(text, update);
}

void CN6DrumKitEditContainer::UpdateKnobs(long track, bool update) {
    for (int i = 0; i < kKnobCount; ++i) UpdateKnob(i, track, update);
}

void CN6DrumKitEditContainer::UpdateSwitches(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    m_pSwitches[kSwitchChase].SetIntValue(model->GetCurDrumEditKbdChaseOnOff(track) ? 1 : 0, true);
    m_pSwitches[kSwitchNoteOn].SetIntValue(model->GetProgramParameter(track, kParamNoteOn, 0, nullptr) ? 1 : 0,
                                           update);
    m_pSwitches[kSwitchNoteOff].SetIntValue(model->GetProgramParameter(track, kParamNoteOff, 0, nullptr) ? 1 : 0,
                                            update);
}

void CN6DrumKitEditContainer::UpdateEditTextDrumSoundName(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts) return;
    // Zeroed first, so the box shows an empty name if the model writes nothing into it.
    char name[32] = {};
    model->GetDrumSampleName(track, name);
    // The number the box drags from is the new key's drum sound.
    m_pEditTexts[kBoxSound].SetIntValue(static_cast<int>(model->GetDrumSoundOffset(track)), update);
    m_pEditTexts[kBoxSound].SetPtrValue(name, update);
}

void CN6DrumKitEditContainer::UpdateEditTextIndexKey(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts) return;
    const long key = model->GetCurDrumSampleIndex(track);
    char text[16];
    // Number and note name together. The mask keeps the name lookup within 0 to 127 whatever the
    // model returns; the printed number is not masked.
    std::snprintf(text, sizeof text, "%03ld:%s", key, sm_acKey[key & 127]);
    m_pEditTexts[kBoxKey].SetIntValue(static_cast<int>(key), update);
    m_pEditTexts[kBoxKey].SetPtrValue(text, update);
}

void CN6DrumKitEditContainer::UpdateEditTextDrumGroup(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts) return;
    const long group = model->GetProgramParameter(track, kParamGroup, 0, nullptr);
    N6ValueText::tagText text;
    // Group 0 means no group and is shown as OFF, the same word the box accepts back; group 5 is
    // shown as 005.
    if (group == 0)
        std::snprintf(text, sizeof text, "OFF");
    else
        std::snprintf(text, sizeof text, "%03ld", group);
    m_pEditTexts[kBoxGroup].SetIntValue(static_cast<int>(group), update);
    m_pEditTexts[kBoxGroup].SetPtrValue(text, update);
}

void CN6DrumKitEditContainer::UpdateEditTextIFxBus(long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pEditTexts) return;
    // Any non-zero value counts as the second bus, which also keeps the index into the two labels
    // in range.
    const long bus = model->GetProgramParameter(track, kParamBus, 0, nullptr) ? 1 : 0;
    m_pEditTexts[kBoxBus].SetIntValue(static_cast<int>(bus), update);
    m_pEditTexts[kBoxBus].SetPtrValue(sm_asIFxBusMenuItemText[bus], update);
}

void CN6DrumKitEditContainer::UpdateEditTexts(long track, bool update) {
    UpdateEditTextDrumSoundName(track, update);
    UpdateEditTextIndexKey(track, update);
    UpdateEditTextIFxBus(track, update);
    UpdateEditTextDrumGroup(track, update);
}

void CN6DrumKitEditContainer::UpdateEnableDisable(long track, bool update) {
    // A track that is not clearable, or a missing model, disables the knobs, switches and boxes
    // alike.
    const bool on = GetModel() && GetModel()->IsClearable(track) != 0;
    const auto set = [&](CWynControl& c) { on ? c.Enable(update) : c.Disable(update); };
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) set(m_pKnobs[i]);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) set(m_pSwitches[i]);
    if (m_pEditTexts)
        for (int i = 0; i < kEditTextCount; ++i) set(m_pEditTexts[i]);
    // The bus area stays live: its menu opens on a veiled page too.
}

void CN6DrumKitEditContainer::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pKnobs) return;
    const long track = model->GetCurTrackNum();
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    // The background goes down first because it covers the whole page; copied later, it would wipe
    // out the controls.
    if (ctx && m_pBackground) ctx->CopyBmp(m_rRect.left, m_rRect.top, G::kWidth, G::kHeight, m_pBackground, 0, 0);
    UpdateKnobs(track, false);
    UpdateSwitches(track, false);
    UpdateEditTexts(track, false);
    UpdateEnableDisable(track, false);
    const bool clearable = model->IsClearable(track) != 0;
    if (!clearable) {
        CN6LayerManager* manager = GetLayerManager();
        // A disabled page should not hold the keyboard, so a focused knob or box lets go of it,
        // unless the layer manager asks for the focus to be kept.
        if (!(manager && manager->m_bKeepFocus)) {
            for (int i = 0; i < kKnobCount; ++i)
                if (m_pKnobs[i].IsFocused()) m_pKnobs[i].ReleaseFocus();
            for (int i = 0; i < kEditTextCount; ++i)
                if (m_pEditTexts[i].IsFocused()) m_pEditTexts[i].ReleaseFocus();
        }
    }
    // Values, enabled state and focus are settled by now, so this pass draws the controls in their
    // final state.
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    for (int i = 0; i < kEditTextCount; ++i) m_pEditTexts[i].Update(true, false);
    // Comes after the controls are drawn, so that it works on the finished page and nothing is
    // painted over it.
    if (!clearable) ClearContainer(m_rRect.left, m_rRect.top, G::kWidth, G::kHeight);
}

void CN6DrumKitEditContainer::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Idle(step);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(step);
    if (m_pEditTexts)
        for (int i = 0; i < kEditTextCount; ++i) m_pEditTexts[i].Idle(step);
    // Runs after the switches' own Idle. The repeat acts while an arrow is down and the reset when
    // both are up, so one tick never does both.
    CheckSwitchIndexKeyIncDec();
    CheckSwitchMouseDownReset();
}

// ---- The arrows' auto-repeat, once per tick.

void CN6DrumKitEditContainer::StepKey(long track, long key) { GetModel()->SetCurDrumSampleIndex(track, key); }

// Speeds up in three stages while an arrow is held. The press sets the countdown to 35, and the
// 34th tick brings it to 1 for the first repeat. Nine more follow ten ticks apart, each raising
// the pace by one. At pace 10, from tick 125, there are 20 repeats three ticks apart, the last at
// tick 182. From tick 183 each tick moves the key.
void CN6DrumKitEditContainer::CheckSwitchIndexKeyIncDec() {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const long track = model->GetCurTrackNum();
    const long key = model->GetCurDrumSampleIndex(track);
    for (int arrow : {kSwitchKeyUp, kSwitchKeyDown}) {
        if (!m_pSwitches[arrow].IsPressed()) continue;
        const long d = arrow == kSwitchKeyUp ? 1 : -1;
        --m_iCountdown;
        if (m_iPace > kFastPace) --m_iPace;
        // Tested before the pace, so that once the twenty fast repeats are done the slower stages
        // are no longer reached.
        if (m_iSteps == kFastSteps) {
            StepKey(track, key + d);
            return;
        }
        if (m_iPace == kFastPace) {
            StepKey(track, key + d);
            // Lifted from 10 to 13; the decrement above takes it through 12 and 11 back to 10,
            // which gives the gap of three ticks.
            m_iPace += kFastGap;
            ++m_iSteps;
            return;
        }
        if (m_iCountdown == 1) {
            StepKey(track, key + d);
            // Adding ten to the 1 just reached gives 11, so the countdown is at 1 again ten ticks
            // later.
            m_iCountdown += kRepeatGap;
            ++m_iPace;
        }
    }
}

void CN6DrumKitEditContainer::CheckSwitchMouseDownReset() {
    if (!m_pSwitches || m_pSwitches[kSwitchKeyUp].IsPressed() || m_pSwitches[kSwitchKeyDown].IsPressed()) return;
    // Without this the next press would start at the pace the last one had reached, since a press
    // renews the countdown but leaves a pace or step count that is not negative.
    m_iCountdown = m_iPace = m_iSteps = 0;
}

// ---- Notifications.

bool CN6DrumKitEditContainer::Accepts(int32_t track) {
    CN6Host* model = GetModel();
    // The order matters: ApplyNowOrRefresh is asked last, so a message for a track that is not
    // shown does not cause a refresh. The test of m_pKnobs stands for all the controls, which
    // OnCreate makes together.
    return model && m_pKnobs && track == model->GetCurTrackNum() && ApplyNowOrRefresh();
}

void CN6DrumKitEditContainer::OnKnobParam(int knob, int32_t track) {
    if (Accepts(track)) UpdateKnob(knob, track, true);
}

void CN6DrumKitEditContainer::OnN6HostCurDrumSampleIndexChanged(int32_t, int32_t) {
    // Keyboard chase calls from the audio thread: only a flag, whatever the
    // thread; the page is redrawn with the new key at the next tick.
    RequestRefresh();
}

void CN6DrumKitEditContainer::OnN6HostCurDrumEditKbdChaseOnOffChanged(int32_t track, int32_t on) {
    if (Accepts(track)) m_pSwitches[kSwitchChase].SetIntValue(on ? 1 : 0, true);
}

void CN6DrumKitEditContainer::OnN6HostProgParamInstNoteOnChanged(int32_t track, int32_t value) {
    if (Accepts(track)) m_pSwitches[kSwitchNoteOn].SetIntValue(value ? 1 : 0, true);
}

void CN6DrumKitEditContainer::OnN6HostProgParamInstNoteOffChanged(int32_t track, int32_t value) {
    if (Accepts(track)) m_pSwitches[kSwitchNoteOff].SetIntValue(value ? 1 : 0, true);
}

void CN6DrumKitEditContainer::OnN6HostProgParamBusSelectChanged(int32_t track, int32_t) {
    if (Accepts(track)) UpdateEditTextIFxBus(track, true);
}

void CN6DrumKitEditContainer::OnN6HostProgParamDrumSampleGroupChanged(int32_t track, int32_t) {
    if (Accepts(track)) UpdateEditTextDrumGroup(track, true);
}

void CN6DrumKitEditContainer::OnN6HostDrumKitNameChanged(int32_t track, int32_t, const char*) {
    CN6Host* model = GetModel();
    // A new kit can change everything on the page, so the whole page is refreshed instead of
    // single controls.
    if (model && track == model->GetCurTrackNum()) RequestRefresh();
}

void CN6DrumKitEditContainer::OnN6HostDrumSoundNameChanged(int32_t track, int32_t index, const char* name) {
    if (!Accepts(track)) return;
    // The index becomes the number the box drags from, so the next drag starts at the sound whose
    // name is shown.
    m_pEditTexts[kBoxSound].SetIntValue(index, true);
    m_pEditTexts[kBoxSound].SetPtrValue(name ? name : "", true);
}

void CN6DrumKitEditContainer::OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) {
    CN6Host* model = GetModel();
    // A type that is no longer the one shown is dropped. This is tested before Accepts, so a stale
    // message does not request a refresh either.
    if (!model || type != model->GetShownBrowserType() || !Accepts(track)) return;
    m_pSwitches[kSwitchBrowser].SetIntValue(type == kBrowserDrumSound ? 1 : 0, true);
}

// ---- Gestures.

void CN6DrumKitEditContainer::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    if (c->GetId() == kKnob && i >= 0 && i < kKnobCount) {
        // The knob still holds its old value here; its number and text follow in UpdateKnob when
        // the notification arrives.
        if (value != c->GetIntValue()) model->SetProgramParameter(track, sm_amKnobInfo[i].param, 0, value, nullptr, true);
    } else if (c->GetId() == kSwit && i >= 0 && i < kSwitchCount) {
        // Changes without the pressed flag are ignored, so one click acts once.
        if (!(value & kPressed)) return;
        const int current = value & ~kPressed;
        switch (i) {
            case kSwitchBrowser: model->ToggleBrowserLayer(kBrowserDrumSound, nullptr); break;
            case kSwitchKeyUp:
            case kSwitchKeyDown:
                // The first step comes with the press itself; the idle tick adds the repeats.
                StepKey(track, model->GetCurDrumSampleIndex(track) + (i == kSwitchKeyUp ? 1 : -1));
                m_iCountdown = kFirstRepeat;
                // Replaces the -1 left by the constructor, in case the press comes before the
                // first idle tick has cleared the counters.
                if (m_iPace < 0) m_iPace = 0;
                if (m_iSteps < 0) m_iSteps = 0;
                break;
            case kSwitchChase: model->SetCurDrumEditKbdChaseOnOff(track, 1 - current); break;
            default:
                model->SetProgramParameter(track, sm_amSwitchInfo[i].param, 0, 1 - current, nullptr, true);
                break;
        }
    } else if (c->GetId() == kEdte && i >= 0 && i < kEditTextCount) {
        // The bus box has no branch below: the bus is chosen from the menu alone.
        if (value == c->GetIntValue()) return;
        if (i == kBoxSound) model->LoadDrumSoundFromGui(track, value);
        if (i == kBoxKey) model->SetCurDrumSampleIndex(track, value);
        if (i == kBoxGroup) model->SetProgramParameter(track, kParamGroup, 0, value, nullptr, true);
    }
}

void CN6DrumKitEditContainer::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const char* text = static_cast<const char*>(value);
    if (!model || !c || !text) return;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    if (c->GetId() == kKnob && i >= 0 && i < kKnobCount) {
        if (i == kKnobPan) {
            const long pan = ConvertKeyInputPan(0, 100, 50, text);
            // A negative result marks text that is no pan position; the parameter then stays as it
            // was.
            if (pan >= 0) model->SetProgramParameter(track, sm_amKnobInfo[i].param, 0, pan, nullptr, true);
        } else {
            model->SetProgramParameterString(track, sm_amKnobInfo[i].param, 0, text, nullptr);
        }
    } else if (c->GetId() == kEdte && i == kBoxKey) {
        const long key = ConvertKeyInputKey(0, 127, text);
        if (key >= 0) model->SetCurDrumSampleIndex(track, key);
    } else if (c->GetId() == kEdte && i == kBoxGroup) {
        bool off = true, anyOorF = false;
        for (int k = 0; k < 3; ++k) {
            // Compares at most three characters and stops at the terminator, so short text is not
            // read past its end. "off" sets group 0, "12" goes to the model as text, and "1F" or
            // "OF" changes nothing.
            const char ch = text[k];
            if (std::toupper(static_cast<unsigned char>(ch)) != "OFF"[k]) off = false;
            if (IsOorF(ch)) anyOorF = true;
            if (!ch) break;
        }
        if (off)
            model->SetProgramParameter(track, kParamGroup, 0, 0, nullptr, true);
        else if (!anyOorF)
            model->SetProgramParameterString(track, kParamGroup, 0, text, nullptr);
        // Letters mixed with digits are no group.
    }
}

void CN6DrumKitEditContainer::ShowBusMenu(long track) {
    CN6Host* model = GetModel();
    if (!model || !m_pMenu) return;
    const long current = model->GetProgramParameter(track, kParamBus, 0, nullptr) ? 1 : 0;
    m_pMenu->CheckAllItems(false);
    m_pMenu->CheckItem(static_cast<int>(current), true);
    const int x = m_iLeftLayerWidth + m_rRect.left + G::kBusX;
    const int y = m_iUpperLayerHeight + m_rRect.top + G::kBusY;
    const int choice = m_pMenu->TrackPopup(x, y, GetWindow(), static_cast<int>(current));
    // Other results mean that nothing was chosen, and picking the checked bus again sends no
    // change to the model.
    if ((choice == 0 || choice == 1) && choice != current)
        model->SetProgramParameter(track, kParamBus, 0, choice, nullptr, true);
}

bool CN6DrumKitEditContainer::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c) return false;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    if (mods & kModCommand) {
        if (c->GetId() == kKnob && i >= 0 && i < kKnobCount)
            return ResetProgramParameterToDefault(track, sm_amKnobInfo[i].param);
        if (c->GetId() == kSwit && i >= 0 && i < kSwitchCount) {
            // The browser, arrow and chase switches have nothing to reset, yet the click still
            // counts as handled, so it does not act as a plain press.
            if (sm_amSwitchInfo[i].param >= 0) ResetProgramParameterToDefault(track, sm_amSwitchInfo[i].param);
            return true;
        }
        if (c->GetId() == kGhos) return ResetProgramParameterToDefault(track, kParamBus);
        // The click is taken without changing the key or the group; the sound and bus boxes fall
        // through to false.
        if (c->GetId() == kEdte && (i == kBoxKey || i == kBoxGroup)) return true;
        return false;
    }
    if (c->GetId() == kGhos) {
        ShowBusMenu(track);
        return true;
    }
    return false;
}

bool CN6DrumKitEditContainer::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int x, int y, int mods) {
    // A second click on the bus area is a second click; a knob opens its
    // own entry on the text it shows, all of it selected.
    if (c && c->GetId() == kGhos) return OnWynCtrlMouseLButtonDown(c, x, y, mods);
    return false;
}

bool CN6DrumKitEditContainer::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    if (!c) return false;
    const int i = c->GetSubId();
    const tagN6CtrlInfo* info = nullptr;
    if (c->GetId() == kKnob && i >= 0 && i < kKnobCount) info = &sm_amKnobInfo[i];
    if (c->GetId() == kSwit && i >= 0 && i < kSwitchCount) info = &sm_amSwitchInfo[i];
    if (c->GetId() == kGhos || c->GetId() == kEdte) info = &sm_amGhostInfo[0];
    // Called with null as well, for a control that has no row. The handler returns false, so the
    // move is not claimed.
    SetCursorForInfo(info);
    return false;
}
