/*
 * Runs one of eight stacked track strips: pan, level, solo, mute, output displays, program name,
 * MIDI light and two popup menus. OnCreate builds the controls and then registers as a listener;
 * OnDestroy undoes this, listener first. OnRefresh repaints the whole strip from the model, while
 * a notification updates a single control, or records a bit that ApplyRecordedChanges works off
 * later. Gestures write to the model and do not set the control themselves. Oscillator mode 2,
 * drums, changes the layout: the pan knob gives way to the second output display.
 */
#include "editor/pages/CN6ContainerTrack.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlFlash.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/CN6StripGestures.h"
#include "editor/pages/N6TrackStripGeometry.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/WynMessageBox.h"

namespace G = N6TrackStripGeometry;

namespace {

constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
constexpr int kEdte = N6Kind("edte");
constexpr int kVaba = N6Kind("vaba");
constexpr int kMiin = N6Kind("miin");

// These ids are for the model's track parameters. The offsets given to HostIndex are a different
// numbering: mute is 4 and solo 5 here, but 2 and 3 there.
constexpr long kParamLevel = 0, kParamPan = 1, kParamAB = 2, kParamCD = 3, kParamMute = 4, kParamSolo = 5,
               kParamIfx = 6;
constexpr long kProgOscMode = 0;
constexpr int kModeCombi = 0, kModeMulti = 1;
constexpr float kPi = 3.14159265f;
constexpr int kOutputMenuItems = 0, kUtilityMenuItems = 1;
constexpr int kFlashFrames = 5, kFlashFrameMs = 20;

// Host automation indices of a track's parameters: 1 + 15 x track + k.
long HostIndex(long track, int k) { return 1 + track * 15 + k; }

// Pan runs from 0 to 100 with its centre at 50, which is also the dial's origin. The three
// characters hold a letter and two digits, as in "L50", the longest text SetPan makes.
tagPaxCtrlKnobParamEx PanKnobRow() {
    tagPaxCtrlKnobParamEx r{};
    r.x = G::kPanKnob.x;
    r.y = G::kPanKnob.y;
    r.minValue = 0;
    r.maxValue = 100;
    r.origin = 50;
    N6KnobDials::SetDial(r, G::kPanDial);
    // In radians: pi / 36 is 5 degrees.
    r.arcMargin = kPi / 36.0f;
    r.unlitColor = 0xFF414141;
    r.unused16 = 0xFFFFFFFF;
    r.textX = G::kPanText.x;
    r.textY = G::kPanText.y;
    r.charCount = 3;
    r.dragRate = 1.0f;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}

tagPaxCtrlValueBarParamEx LevelBarRow() {
    tagPaxCtrlValueBarParamEx r{};
    r.x = G::kLevelBar.x;
    r.y = G::kLevelBar.y;
    r.width = G::kLevelWidth;
    r.height = G::kLevelHeight;
    r.barX = G::kLevelLit.x;
    r.barY = G::kLevelLit.y;
    r.barWidth = G::kLevelLit.width;
    r.displayX = G::kLevelDigits.x;
    r.displayY = G::kLevelDigits.y;
    // Two digits are enough for the full range, 0 to 99.
    r.digits = 2;
    r.minValue = 0;
    r.maxValue = 99;
    r.displayScale = 1.0f;
    r.dragResolution = 10.0f;
    r.fineDisplayRate = 1.0f;
    r.unused28 = 1;
    return r;
}

tagWynCtrlCharEditTextParamEx NameRow() {
    tagWynCtrlCharEditTextParamEx r{};
    r.x = G::kName.x;
    r.y = G::kName.y;
    r.backX = G::kName.x;
    r.backY = G::kName.y;
    r.charWidth = G::kNameCharWidth;
    r.charHeight = G::kNameCharHeight;
    r.lines = 1;
    r.columns = G::kNameColumns;
    r.minValue = 0;
    r.maxValue = G::kNameMax;
    r.selectionColour = 0xFF2C4A56;
    r.cursorColour = 0xFFE8A33C;
    r.dragStep = 0.25f;
    r.fineDragStep = 0.05f;
    return r;
}

// Left and top edges count as inside, right and bottom do not: an area at x 5 with width 10 takes
// 5 to 14. Areas that touch therefore never both claim a point.
bool In(const G::tagArea& a, int x, int y) {
    return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
}

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerTrack::sm_amKnobInfo[1] = {{kParamPan, 0, 0, 0, 0, 1, 0}};
// Indexed by a switch's sub id. The row with -1 is the utility arrow, which has no track
// parameter, so a command click on it resets nothing.
const tagN6CtrlInfo CN6ContainerTrack::sm_amSwitchInfo[kSwitchCount] = {
    {kParamSolo, 0, 0, 0, 0, 1, 0}, {kParamMute, 0, 0, 0, 0, 1, 0}, {kParamIfx, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0}, {kParamAB, 0, 0, 0, 0, 1, 0}, {kParamCD, 0, 0, 0, 0, 1, 0},
};
// The ghosts carry the same parameters as the two output displays, so a command click on a ghost
// resets the output it covers.
const tagN6CtrlInfo CN6ContainerTrack::sm_amGhostInfo[kGhostCount] = {
    {kParamAB, 0, 0, 0, 0, 1, 0}, {kParamCD, 0, 0, 0, 0, 1, 0},
};
const tagN6CtrlInfo CN6ContainerTrack::sm_amEditTextInfo[1] = {{-1, 0, 0, 0, 0, 1, 0}};
const tagN6CtrlInfo CN6ContainerTrack::sm_amValueBarInfo[1] = {{kParamLevel, 0, 0, 1, 0, 1, 0}};
// Five padded characters and the terminator fill each row; "11+12" leaves no room to spare.
const char CN6ContainerTrack::sm_asStereoOutputMenuItemText[9][6] = {
    "-    ", "1+2  ", "3+4  ", "5+6  ", "7+8  ", "9+10 ", "11+12", "13+14", "15+16",
};
// The longest entry, "Search Similar Program", has 22 characters and fills its row together with
// the terminator. The position of a row is the number RunUtility receives, so rows here, the flags
// below and the kUtil constants must move together.
const char CN6ContainerTrack::sm_asTrackUtilityMenuItemText[kUtilCount][23] = {
    "Load                  ", "Write                 ", "Search Similar Program", "                      ",
    "Copy                  ", "Paste                 ", "                      ", "Clear                 ",
    "Initialize            ", "                      ", "Apply Performance     ",
};
// Marks the blank rows 3, 6 and 9 as separators.
const int CN6ContainerTrack::sm_aiTrackUtilityMenuItemFlag[kUtilCount] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
// Heights in the layer, not in the strip: row t lies at 30 + 34 x t, so the last strip has 30 + 34
// x 7 = 268. They must be changed together with the strip height if the marks are to stay on their
// rows.
const int CN6ContainerTrack::sm_aiFocusRowTop[8] = {30, 64, 98, 132, 166, 200, 234, 268};
// clang-format on

CN6ContainerTrack::CN6ContainerTrack()
    : m_pKnobs(nullptr), m_pSwitches(nullptr), m_pGhosts(nullptr), m_pEditTexts(nullptr),
      m_pValueBars(nullptr), m_pMidiIndicator(nullptr), m_pOutputMenu(nullptr), m_pUtilityMenu(nullptr),
      m_bNameClicked(0), m_iNameCountdown(kNameCountdown) {}

CN6ContainerTrack::~CN6ContainerTrack() {
    // A strip deleted without Destroy must not stay registered with the model.
    if (GetHost()) Destroy();
}

int CN6ContainerTrack::GetOffsetX() { return G::kLeft; }
int CN6ContainerTrack::GetOffsetY() { return G::kTop; }
int CN6ContainerTrack::GetWidth() { return G::kWidth; }
int CN6ContainerTrack::GetHeight() { return G::kHeight; }

// Places strip number index below the ones before it, each one strip height further down. An index
// outside 0 to 7 is refused; sm_aiFocusRowTop has just eight entries, so a higher one would read
// past its end.
bool CN6ContainerTrack::Create(CWynWindowLayer* layer, CPaxHost* host, long index) {
    if (index < 0 || index > 7) return false;
    const int left = GetOffsetX(), top = GetOffsetY() + static_cast<int>(index) * GetHeight();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBackground), index);
}

bool CN6ContainerTrack::OnCreate() {
    static const int kCover[1] = {G::kPanKnob.bitmap};
    static const int kMeter[1] = {G::kPanDial.meter};
    static const int kNameFont[1] = {G::kName.bitmap};
    static const int kBarCover[1] = {G::kLevelBar.bitmap};
    static const int kBarMeter[1] = {G::kLevelMeter};
    int switchBmp[kSwitchCount];
    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagPlace& p = G::kSwitches[i];
        switches[i] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, G::kSwitchStates[i], 1, G::kSwitchDisabledFrame[i]};
        switchBmp[i] = p.bitmap;
    }
    tagN6CtrlGhostParam ghosts[kGhostCount];
    for (int i = 0; i < kGhostCount; ++i) ghosts[i] = {G::kGhosts[i].x, G::kGhosts[i].y, G::kGhosts[i].width, G::kGhosts[i].height};
    const tagPaxCtrlKnobParamEx knob = PanKnobRow();
    const tagPaxCtrlValueBarParamEx bar = LevelBarRow();
    const tagWynCtrlCharEditTextParamEx name = NameRow();

    CreateKnobsEx(&m_pKnobs, &knob, kCover, kMeter, nullptr, 1, kKnob);
    // Lets through just what a typed pan needs: digits, a space and the letters C, L and R in
    // either case.
    if (CWynEditTextEngine* e = m_pKnobs[0].GetEngine()) e->SetInputFilter("0123456789CLRclr ");
    CreateGhosts(&m_pGhosts, ghosts, kGhostCount, kGhos);
    CreateSwitchesEx(&m_pSwitches, switches, switchBmp, kSwitchCount, kSwit, G::kBackground);
    CreateValueBarsEx(&m_pValueBars, &bar, kBarCover, kBarMeter, 1, kVaba);
    CreateEditTextsEx(&m_pEditTexts, &name, kNameFont, kNameFont, 1, kEdte, G::kBackground);
    // A missing light ends creation with an exception, so the menus are not made and the strip is
    // not registered as a listener.
    if (!CreateMidiIndicator(Track())) throw CN6PageCreateError("the MIDI light could not be made");
    CreateMenus(&m_pOutputMenu, kOutputMenuItems, 0);
    CreateMenus(&m_pUtilityMenu, kUtilityMenuItems, 0);
    // Registered last, so that the controls and menus already exist when the first notification
    // arrives.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

// Makes the light for one track from a temporary record. It returns false if the light already
// exists, if memory runs out or if the control cannot be created; m_pMidiIndicator is set only on
// success.
bool CN6ContainerTrack::CreateMidiIndicator(long track) {
    if (m_pMidiIndicator) return false;
    // The record ends with its frame table, so it is sized for the frames.
    const unsigned size = sizeof(tagPaxCtrlFlashParam) + kFlashFrames * sizeof(int32_t);
    void* block = WynMemAlloc(size);
    if (!block) return false;
    auto* rec = static_cast<tagPaxCtrlFlashParam*>(block);
    // The frame table starts right behind the record in the same block, which is why size adds
    // five 32-bit entries, 20 bytes.
    auto* table = reinterpret_cast<int32_t*>(rec + 1);
    // The frames are played in their natural order, 0 to 4.
    for (int i = 0; i < kFlashFrames; ++i) table[i] = i;
    CN6Host* model = GetModel();
    // Combi mode has a strip background of its own, and the light needs the matching one behind
    // it.
    const int back = model && model->GetEffectiveMode() == kModeCombi ? G::kBackgroundCombi : G::kBackground;
    *rec = {m_rRect.left + G::kLight.x, m_rRect.top + G::kLight.y, 0, 0,
            Bitmap(G::kLight.bitmap + static_cast<int>(track)), G::kLight.x, G::kLight.y, Bitmap(back),
            kFlashFrames, kFlashFrames, kFlashFrameMs, table};
    CPaxCtrlFlash* light = new (std::nothrow) CPaxCtrlFlash();
    const bool ok = light && light->Create(rec, kMiin, 0);
    // Released on success and on failure alike, before the result is looked at.
    WynMemFree(block);
    if (!ok) {
        delete light;
        return false;
    }
    m_pMidiIndicator = light;
    // Handed to the layer only once it is fully created, so the layer does not get a control that
    // is deleted on the failure path.
    if (m_pLayer) m_pLayer->AddControl(light, false);
    light->Show(false);
    return true;
}

void CN6ContainerTrack::OnDestroy() {
    // Goes first, so that no notification reaches the strip while its controls are being taken
    // down.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, 1);
    DestroyGhosts(&m_pGhosts, kGhostCount);
    DestroySwitches(&m_pSwitches, kSwitchCount);
    DestroyValueBars(&m_pValueBars, 1);
    DestroyEditTexts(&m_pEditTexts, 1);
    if (m_pMidiIndicator) {
        // The light must leave the layer before it is deleted, or the layer would keep a pointer
        // to freed memory. The parent test skips this when it was not attached.
        if (m_pLayer && m_pMidiIndicator->GetParent()) m_pLayer->RemoveControl(m_pMidiIndicator, true);
        m_pMidiIndicator->Destroy();
        delete m_pMidiIndicator;
        // CreateMidiIndicator refuses to run while this is set, so without the reset the strip
        // could not get a light again.
        m_pMidiIndicator = nullptr;
    }
    DestroyMenus(&m_pOutputMenu);
    DestroyMenus(&m_pUtilityMenu);
}

// Fills a menu according to its id: nine output pairs or the utility entries. Any other id leaves
// the menu as it is.
void CN6ContainerTrack::CreateMenuItems(CWynPopupMenu* menu, long id) {
    if (id == kOutputMenuItems) {
        for (int i = 0; i < 9; ++i) menu->InsertItem(i, i, sm_asStereoOutputMenuItemText[i], 0);
    } else if (id == kUtilityMenuItems) {
        for (int i = 0; i < kUtilCount; ++i)
            menu->InsertItem(i, i + 1, sm_asTrackUtilityMenuItemText[i],
                             sm_aiTrackUtilityMenuItemFlag[i] ? static_cast<unsigned>(CWynPopupMenu::kFlagSeparator) : 0u);
    }
}

// Finds the table row for a control from its kind and sub id. It returns null for an unknown kind
// or a sub id out of range, so callers must allow for null.
const tagN6CtrlInfo* CN6ContainerTrack::InfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob: return i == 0 ? &sm_amKnobInfo[0] : nullptr;
        case kSwit: return i >= 0 && i < kSwitchCount ? &sm_amSwitchInfo[i] : nullptr;
        case kGhos: return i >= 0 && i < kGhostCount ? &sm_amGhostInfo[i] : nullptr;
        case kEdte: return i == 0 ? &sm_amEditTextInfo[0] : nullptr;
        case kVaba: return i == 0 ? &sm_amValueBarInfo[0] : nullptr;
        default: return nullptr;
    }
}

// ---- Showing the model.

void CN6ContainerTrack::SetPan(long v, bool redraw) {
    if (!m_pKnobs) return;
    char text[24];
    // The text counts away from the centre: 0 gives "L50", 49 gives "L01", 50 gives "C00", 51
    // gives "R01" and 100 gives "R50".
    if (v < 50)
        std::snprintf(text, sizeof text, "L%02ld", 50 - v);
    else if (v == 50)
        std::snprintf(text, sizeof text, "C%02ld", 0L);
    else
        std::snprintf(text, sizeof text, "R%02ld", v - 50);
    // The knob holds number and text separately, so both are set here; setting one alone would let
    // the dial and the text disagree.
    m_pKnobs[0].SetIntValue(static_cast<int>(v), redraw);
    m_pKnobs[0].SetPtrValue(text, redraw);
}

void CN6ContainerTrack::SetLevel(long v, bool redraw) {
    if (m_pValueBars) m_pValueBars[0].SetIntValue(static_cast<int>(v), redraw);
}

// Does nothing before the switches exist. The index is not checked and must be one of the kSwitch
// constants.
void CN6ContainerTrack::SetSwitch(int i, long v, bool redraw) {
    if (m_pSwitches) m_pSwitches[i].SetIntValue(static_cast<int>(v), redraw);
}

// Brings the name box fully in line with the model: the text, the program number that stepping
// starts from, and whether the box is enabled. A notified name change sets the text alone.
void CN6ContainerTrack::SetName(bool redraw) {
    CN6Host* model = GetModel();
    if (!m_pEditTexts || !model) return;
    char name[16] = {};
    model->GetTrackProgramName(Track(), name);
    m_pEditTexts[0].SetPtrValue(name, redraw);
    m_pEditTexts[0].SetIntValue(static_cast<int>(model->GetProgramOffset(Track())), redraw);
    if (model->IsClearable(Track()))
        m_pEditTexts[0].Enable(redraw);
    else
        m_pEditTexts[0].Disable(redraw);
}

// A track that can be cleared gets an enabled light at 0. Otherwise the light is disabled and set
// to 6, one more than its five frames.
void CN6ContainerTrack::UpdateMidiIndicator(long track, bool redraw) {
    CN6Host* model = GetModel();
    if (!m_pMidiIndicator || !model) return;
    if (model->IsClearable(track)) {
        m_pMidiIndicator->Enable(redraw);
        m_pMidiIndicator->SetIntValue(0, redraw);
    } else {
        m_pMidiIndicator->Disable(redraw);
        m_pMidiIndicator->SetIntValue(kFlashFrames + 1, redraw);
    }
}

void CN6ContainerTrack::FlashMidiIndicator() {
    // Sets the light to its own maximum, asked of the control itself so that it stays right if the
    // frame count changes.
    if (m_pMidiIndicator) m_pMidiIndicator->SetIntValue(m_pMidiIndicator->GetMaxIntValue(), true);
}

// Sets the layout for drums or for other programs. Both branches set the same places and
// visibilities, so it can run on every refresh and in either direction without leaving remains of
// the other layout.
void CN6ContainerTrack::UpdatePositionMulti(long oscMode) {
    if (!m_pSwitches || !m_pGhosts || !m_pKnobs) return;
    const int ox = m_rRect.left, oy = m_rRect.top;
    CWynCtrlSwitch& ab = m_pSwitches[kSwitchAB];
    CWynCtrlSwitch& cd = m_pSwitches[kSwitchCD];
    if (oscMode == 2) {
        ab.Move(ox + G::kDrumsAB.x, oy + G::kDrumsAB.y, false);
        m_pGhosts[kGhostAB].Move(ox + G::kDrumsABGhost.x, oy + G::kDrumsABGhost.y, false);
        cd.Move(ox + G::kDrumsCD.x, oy + G::kDrumsCD.y, false);
        m_pGhosts[kGhostCD].Move(ox + G::kDrumsCDGhost.x, oy + G::kDrumsCDGhost.y, false);
        m_pKnobs[0].Hide(false);
        // The ghost is what opens the output menu when clicked, so it is switched on and off
        // together with the display it covers.
        m_pGhosts[kGhostCD].Enable(false);
        cd.Show(false);
    } else {
        ab.Move(ox + G::kSwitches[kSwitchAB].x, oy + G::kSwitches[kSwitchAB].y, false);
        m_pGhosts[kGhostAB].Move(ox + G::kGhosts[kGhostAB].x, oy + G::kGhosts[kGhostAB].y, false);
        m_pKnobs[0].Show(false);
        m_pGhosts[kGhostCD].Disable(false);
        cd.Hide(false);
    }
}

// Draws a pair of marks at the strip's two sides. The current track gets the focused pair; the
// others get the unfocused pair only in combi mode, while browser 0 is shown with data type 0.
void CN6ContainerTrack::UpdateFocusTrack(int mode, long current) {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    CN6Host* model = GetModel();
    if (!ctx || !model) return;
    const long t = Track();
    // Both stay -1 when neither case below applies.
    int left = -1, right = -1;
    if (t == current) {
        left = G::kFocusLeft;
        right = G::kFocusRight;
    } else if (mode == kModeCombi && model->GetShownBrowserType() == 0) {
        const tagN6BrowserStatus* status = model->GetBrowserStatus(0);
        if (status && status->dataType == 0) {
            left = G::kUnfocusLeft;
            right = G::kUnfocusRight;
        }
    }
    // Used as it stands, while x is added to the strip's left edge, because the table already
    // holds layer heights.
    const int y = sm_aiFocusRowTop[t];
    for (const auto& [bmp, x] : {std::pair{left, G::kFocusLeftX}, std::pair{right, G::kFocusRightX}}) {
        if (CWynBmp* b = Bitmap(bmp)) ctx->CopyBmp(m_rRect.left + x, y, b->GetWidth(), b->GetHeight(), b, 0, 0);
    }
}

// Repaints the strip from the model in a fixed order: positions, background, focus marks, drum
// badge, values and last the controls. Each step paints over the one before it, so moving the
// background copy further down would wipe out the marks and the badge.
void CN6ContainerTrack::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pSwitches) return;
    const long t = Track();
    const int mode = model->GetEffectiveMode();
    const long current = model->GetCurTrackNum();
    const long oscMode = model->GetProgramParameter(t, kProgOscMode, 0, nullptr);
    UpdatePositionMulti(oscMode);
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    if (ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(),
                     m_pBackground, 0, 0);
    UpdateFocusTrack(mode, current);
    if (oscMode == 2 && ctx) {
        if (CWynBmp* badge = Bitmap(G::kDrumBadge.bitmap))
            ctx->CopyBmp(m_rRect.left + G::kDrumBadge.x, m_rRect.top + G::kDrumBadge.y, badge->GetWidth(),
                         badge->GetHeight(), badge, 0, 0);
    }
    // Only "-", "1+2" and "3+4" can be chosen.
    for (int i = 3; i < 9; ++i) m_pOutputMenu->EnableItem(i, false);
    // Every refresh disables this switch again and draws it faintly, at an alpha of 0.2.
    m_pSwitches[kSwitchIfx].SetDisabledAlpha(0.2f);
    m_pSwitches[kSwitchIfx].Disable(false);

    // The values are set without redrawing, since the Update calls at the end draw each control
    // once in its final state.
    SetPan(model->GetTrackParameter(t, kParamPan, 0, nullptr), false);
    SetLevel(model->GetTrackParameter(t, kParamLevel, 0, nullptr), false);
    SetName(false);
    SetSwitch(kSwitchSolo, model->GetTrackParameter(t, kParamSolo, 0, nullptr), false);
    SetSwitch(kSwitchMute, model->GetTrackParameter(t, kParamMute, 0, nullptr), false);
    SetSwitch(kSwitchAB, model->GetTrackParameter(t, kParamAB, 0, nullptr), false);
    SetSwitch(kSwitchCD, model->GetTrackParameter(t, kParamCD, 0, nullptr), false);
    UpdateMidiIndicator(t, false);

    // The background copy has painted over the controls, so all of them are drawn again, even
    // those whose value has not changed.
    m_pKnobs[0].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    m_pValueBars[0].Update(true, false);
    m_pEditTexts[0].Update(true, false);
    m_pMidiIndicator->Update(true, false);
}

void CN6ContainerTrack::IdleControls(unsigned long ms) {
    // Counts calls, not milliseconds, and only after a click on the name. Until then the countdown
    // stands still and stepped program numbers stay ignored.
    if (m_bNameClicked && m_iNameCountdown > 0) --m_iNameCountdown;
    const int step = static_cast<int>(ms);
    if (m_pKnobs) m_pKnobs[0].Idle(step);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(step);
    if (m_pValueBars) m_pValueBars[0].Idle(step);
    if (m_pEditTexts) m_pEditTexts[0].Idle(step);
    if (m_pMidiIndicator) m_pMidiIndicator->Idle(step);
}

// Works off the changes that ApplyNowOrRecord noted as bits. A bit says what changed but not the
// new value, so the value is read from the model now; if pan changed three times in between, it is
// drawn once, with the latest value.
void CN6ContainerTrack::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const long t = Track();
    const auto param = [&](long id) { return model->GetTrackParameter(t, id, 0, nullptr); };
    if (bits & kChangedPan) SetPan(param(kParamPan), true);
    if (bits & kChangedLevel) SetLevel(param(kParamLevel), true);
    if (bits & kChangedSolo) SetSwitch(kSwitchSolo, param(kParamSolo), true);
    if (bits & kChangedMute) SetSwitch(kSwitchMute, param(kParamMute), true);
    if (bits & kChangedIfx) SetSwitch(kSwitchIfx, param(kParamIfx), true);
    if (bits & kChangedAB) SetSwitch(kSwitchAB, param(kParamAB), true);
    if (bits & kChangedCD) SetSwitch(kSwitchCD, param(kParamCD), true);
    if (bits & kChangedName && m_pEditTexts) {
        char name[16] = {};
        model->GetTrackProgramName(t, name);
        m_pEditTexts[0].SetPtrValue(name, true);
    }
    if (bits & kChangedMidi) FlashMidiIndicator();
    // Comes last because it asks for a wider refresh, while the lines above touch one control
    // each.
    if (bits & kChangedOscMode) model->RefreshFromGui();
}

// ---- Notifications: only this strip's track; other threads only record.

void CN6ContainerTrack::OnN6HostTrackProgramNameChanged(int32_t track, char* name) {
    // The track is tested before ApplyNowOrRecord, here and in the handlers below, so a change on
    // another track leaves no bit recorded in this strip.
    if (track != Track() || !ApplyNowOrRecord(kChangedName) || !m_pEditTexts || !name) return;
    m_pEditTexts[0].SetPtrValue(name, true);
}

void CN6ContainerTrack::OnN6HostTrackParamLevelChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedLevel)) SetLevel(value, true);
}

void CN6ContainerTrack::OnN6HostTrackParamPanChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedPan)) SetPan(value, true);
}

void CN6ContainerTrack::OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedAB)) SetSwitch(kSwitchAB, value, true);
}

void CN6ContainerTrack::OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedCD)) SetSwitch(kSwitchCD, value, true);
}

void CN6ContainerTrack::OnN6HostTrackParamSoloChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedSolo)) SetSwitch(kSwitchSolo, value, true);
}

void CN6ContainerTrack::OnN6HostTrackParamMuteChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedMute)) SetSwitch(kSwitchMute, value, true);
}

void CN6ContainerTrack::OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedIfx)) SetSwitch(kSwitchIfx, value, true);
}

void CN6ContainerTrack::OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) {
    // Only a change into or out of mode 2 alters the strip's layout. Going from 0 to 1 is ignored,
    // while 1 to 2 or 2 to 0 refreshes.
    if (track != Track() || newMode == oldMode || (newMode != 2 && oldMode != 2)) return;
    if (ApplyNowOrRecord(kChangedOscMode))
        if (CN6Host* model = GetModel()) model->RefreshFromGui();
}

void CN6ContainerTrack::OnN6HostMidiMessageReceived(int32_t track) {
    if (track == Track() && ApplyNowOrRecord(kChangedMidi)) FlashMidiIndicator();
}

void CN6ContainerTrack::OnN6HostBrowserLayerTypeChanged(int32_t, int32_t type) {
    // Type -1 means no browser is shown, and the unfocused marks depend on the browser, so the
    // strip must be repainted whichever track is named.
    if (type == -1) RequestRefresh();
}

// The data type of browser 0 also decides whether the unfocused marks appear.
void CN6ContainerTrack::OnN6HostBrowserDataTypeChanged(int32_t, int32_t) { RequestRefresh(); }

// ---- Gestures.

void CN6ContainerTrack::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long t = Track();
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob:
            // An unchanged value is not written, so the model does not get a parameter change that
            // changes nothing.
            if (value != c->GetIntValue()) model->SetTrackParameter(t, kParamPan, 0, value, nullptr);
            break;
        case kVaba:
            if (value != c->GetIntValue()) model->SetTrackParameter(t, kParamLevel, 0, value, nullptr);
            break;
        case kSwit:
            // Covers solo, mute and the Ifx switch. The utility arrow and the output displays are
            // left out, because they are served by menus opened on the mouse press.
            if (i >= kSwitchSolo && i <= kSwitchIfx)
                CN6StripGestures::ToggleOnPress(model, t, sm_amSwitchInfo[i].param, value, c->GetIntValue());
            break;
        case kEdte:
            // A stepped program number: ignored for the first ticks after the
            // click that focused the name, so the click itself loads nothing.
            if (m_iNameCountdown <= 0) CN6StripGestures::StepProgram(model, t, value, c->GetIntValue());
            break;
        default: break;
    }
}

// Takes text typed into a control. Pan text is interpreted by TypePan, level text goes to the
// model as a string, and the name is stored as it was typed.
void CN6ContainerTrack::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const char* text = static_cast<const char*>(value);
    if (!model || !c || !text) return;
    const long t = Track();
    switch (c->GetId()) {
        case kKnob: CN6StripGestures::TypePan(model, t, text); break;
        case kVaba: model->SetTrackParameterString(t, kParamLevel, 0, text, nullptr); break;
        case kEdte: model->SetTrackProgramName(t, text); break;
        default: break;
    }
}

bool CN6ContainerTrack::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c) return false;
    const long t = Track();
    // A command click ends here with true even if the control has no parameter to reset, so it
    // neither selects the track nor opens a menu.
    if (mods & kModCommand) {
        const tagN6CtrlInfo* info = InfoOf(c);
        if (info && info->param >= 0) ResetTrackParameterToDefault(t, info->param);
        return true;
    }
    // Control reports come in the control's own coordinates.
    switch (c->GetId()) {
        case kKnob:
            // The knob makes its track current only when it is pressed inside this area; elsewhere
            // on the control the selection stays.
            if (In(G::kPanTrackArea, x, y)) model->SetCurTrackNum(t);
            return false;
        case kVaba:
            if (In(G::kLevelTrackArea, x, y)) model->SetCurTrackNum(t);
            return false;
        case kEdte:
            model->SetCurTrackNum(t);
            // Starts the countdown that keeps this very click from stepping the program.
            m_bNameClicked = 1;
            return false;
        case kGhos:
            ShowOutputMenu(c->GetSubId());
            return true;
        case kSwit:
            if (c->GetSubId() == kSwitchUtility) {
                ShowUtilityMenu();
                return true;
            }
            // The output displays take no clicks of their own.
            return c->GetSubId() == kSwitchAB || c->GetSubId() == kSwitchCD;
        default: return false;
    }
}

bool CN6ContainerTrack::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int x, int y, int) {
    if (!c) return false;
    if (c->GetId() == kVaba && m_pValueBars) {
        char text[8];
        // Two digits, as the bar shows them: 7 is offered for editing as "07".
        std::snprintf(text, sizeof text, "%02d", c->GetIntValue());
        m_pValueBars[0].EnterEdit(text);
        return true;
    }
    if (c->GetId() == kKnob) {
        // Typed pan only from a double click on the value text.
        return !In(G::kPanText, x, y);
    }
    return false;
}

bool CN6ContainerTrack::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    if (c) SetCursorForInfo(InfoOf(c));
    return false;
}

void CN6ContainerTrack::OnWynCtrlKeyLostFocus(CWynControl* c) {
    // Rearms the countdown, so the next click on the name is shielded in the same way.
    if (c && c->GetId() == kEdte) {
        m_bNameClicked = 0;
        m_iNameCountdown = kNameCountdown;
    }
}

// Opens a host automation gesture for the four automated controls; others are ignored. The host
// offsets are 0 for level, 1 for pan, 2 for mute and 3 for solo. Solo on the third track, t = 2,
// is 1 + 2 x 15 + 3 = 34.
void CN6ContainerTrack::OnWynCtrlBeginEdit(CWynControl* c) {
    if (!c || !m_pHost) return;
    const long t = Track();
    if (c->GetId() == kKnob) m_pHost->BeginEdit(HostIndex(t, 1));
    if (c->GetId() == kVaba) m_pHost->BeginEdit(HostIndex(t, 0));
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchSolo) m_pHost->BeginEdit(HostIndex(t, 3));
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchMute) m_pHost->BeginEdit(HostIndex(t, 2));
}

// Must name the same controls and indices as OnWynCtrlBeginEdit, or a gesture begun with the host
// would stay open.
void CN6ContainerTrack::OnWynCtrlEndEdit(CWynControl* c) {
    if (!c || !m_pHost) return;
    const long t = Track();
    if (c->GetId() == kKnob) m_pHost->EndEdit(HostIndex(t, 1));
    if (c->GetId() == kVaba) m_pHost->EndEdit(HostIndex(t, 0));
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchSolo) m_pHost->EndEdit(HostIndex(t, 3));
    if (c->GetId() == kSwit && c->GetSubId() == kSwitchMute) m_pHost->EndEdit(HostIndex(t, 2));
}

// ---- Menus.

void CN6ContainerTrack::ShowOutputMenu(int ghost) {
    CN6Host* model = GetModel();
    if (!model) return;
    const long t = Track();
    const long id = ghost == kGhostAB ? kParamAB : kParamCD;
    const bool drums = model->GetProgramParameter(t, kProgOscMode, 0, nullptr) == 2;
    int x = G::kGhosts[ghost].x + m_rRect.left;
    // In drums mode UpdatePositionMulti has moved this ghost, while kGhosts still holds its usual
    // place, so the menu is shifted by 49 to follow.
    if (ghost == kGhostAB && drums) x -= 49;
    // The strip's rectangle is relative to its layer, but the menu is placed in the window, so the
    // height of the layer above is added.
    const int y = G::kGhosts[ghost].y + m_rRect.top + m_iUpperLayerHeight;
    const int choice = CN6StripGestures::ChooseOutput(model, t, id, m_pOutputMenu, GetWindow(), x, y);
    if (choice < 0) return;
    // The model gives the highest pair counted from 0, while choice 0 is "-" and choice 1 the
    // first pair. With a highest pair of 0, choice 1 passes since 0 <= 0, but choice 2 brings up
    // the message, which then says 1 stereo pair. The AB output gives no message.
    if (id != kParamCD || choice - 1 <= model->GetMasterOutputNum()) return;
    char caption[64], text[96];
    std::snprintf(caption, sizeof caption,
                  model->GetEffectiveMode() == kModeMulti ? "Track %d Output CD Setting" : "Timbre %d Output CD Setting",
                  static_cast<int>(t + 1));
    std::snprintf(text, sizeof text, "The maximum number of outputs is %d stereo pair.",
                  static_cast<int>(model->GetMasterOutputNum() + 1));
    WynMessageBoxForWindow(text, caption, GetWindow(), 0, 2);
}

// Sets the entries for the moment the menu opens. It does not test the model or the menu pointer;
// ShowUtilityMenu does that before calling.
void CN6ContainerTrack::EnableUtilityItems() {
    CN6Host* model = GetModel();
    const long t = Track();
    const int b = model->GetShownBrowserType();
    const int mode = model->GetEffectiveMode();
    const bool on = model->IsClearable(t) != 0;
    // Load is greyed while the browser for the current mode is already on screen, type 1 in multi
    // mode and 0 otherwise.
    m_pUtilityMenu->EnableItem(kUtilLoad, b != (mode == kModeMulti ? 1 : 0));
    // Type 7 is the browser that Write opens, so Write is not offered while it is shown.
    m_pUtilityMenu->EnableItem(kUtilWrite, on && b != 7);
    m_pUtilityMenu->EnableItem(kUtilSearch, on);
    m_pUtilityMenu->EnableItem(kUtilCopy, false);
    m_pUtilityMenu->EnableItem(kUtilPaste, false);
    m_pUtilityMenu->EnableItem(kUtilClear, on && b != 6 && b != 7);
    // Stays available on a track that cannot be cleared, unlike Write, Search, Clear and Apply.
    m_pUtilityMenu->EnableItem(kUtilInitialize, true);
    m_pUtilityMenu->EnableItem(kUtilApply, on);
}

void CN6ContainerTrack::ShowUtilityMenu() {
    CN6Host* model = GetModel();
    if (!model || !m_pUtilityMenu || !m_pSwitches) return;
    // Done at each opening, because the shown browser and the state of the track may have changed
    // since the last one.
    EnableUtilityItems();
    const CWynBmp* arrow = Bitmap(G::kSwitches[kSwitchUtility].bitmap);
    const int x = G::kSwitches[kSwitchUtility].x + m_rRect.left;
    // Half the height of the arrow's bitmap is added, so the menu opens partway down it; without a
    // bitmap nothing is added.
    const int y = G::kSwitches[kSwitchUtility].y + m_rRect.top + (arrow ? arrow->GetHeight() / 2 : 0) +
                  m_iUpperLayerHeight;
    const int choice =
        CN6StripGestures::ChooseUtility(&m_pSwitches[kSwitchUtility], m_pUtilityMenu, GetWindow(), x, y, kUtilCount);
    if (choice >= 0) RunUtility(choice);
}

void CN6ContainerTrack::RefreshAfterUtility() {
    CN6Host* model = GetModel();
    // A change to the current track can show outside this strip too, so the model refreshes more
    // widely; for another track, repainting the strip is enough.
    if (Track() == model->GetCurTrackNum())
        model->RefreshFromGui();
    else
        RequestRefresh();
}

void CN6ContainerTrack::RunUtility(int item) {
    CN6Host* model = GetModel();
    const long t = Track();
    const int mode = model->GetEffectiveMode();
    switch (item) {
        case kUtilLoad:
            // The track is made current before a browser opens, here and for Write and Search, so
            // that the browser works on this strip's track and not on the one selected before.
            model->SetCurTrackNum(t);
            if (mode == kModeCombi) {
                tagN6BrowserStatus status{};
                status.mask = 4;
                status.dataType = 1;
                model->ShowBrowserLayer(0, &status);
            } else {
                model->ShowBrowserLayer(1, nullptr);
            }
            break;
        case kUtilWrite:
            model->SetCurTrackNum(t);
            CN6StripGestures::ShowBrowser(model, 7, true, model->GetCurTrackNum());
            SetBrowserSwitch(false);
            break;
        case kUtilSearch: {
            model->SetCurTrackNum(t);
            // Read before ShowBrowser changes the answer: SetBrowserStatus is called only if some
            // browser was on screen beforehand.
            const bool shown = model->GetShownBrowserType() >= 0;
            CN6StripGestures::ShowBrowser(model, mode == kModeMulti ? 1 : 0, true, model->GetCurTrackNum());
            if (shown) SetBrowserStatus();
            break;
        }
        case kUtilClear:
            model->ClearPart(t, true);
            RefreshAfterUtility();
            break;
        case kUtilInitialize:
            model->InitializePart(t);
            RefreshAfterUtility();
            break;
        case kUtilApply: {
            model->ApplyPerformanceToProgEdit(t);
            // How far to refresh depends on the page. Page 1 refreshes for any track, pages 4 to 7
            // and 9 only if this track is the current one, and other pages not at all. On page 5,
            // applying to track 3 while track 0 is current refreshes nothing.
            const int page = model->GetPage();
            if (page == 1)
                model->RefreshFromGui();
            else if ((page >= 4 && page <= 7) || page == 9)
                if (t == model->GetCurTrackNum()) model->RefreshFromGui();
            break;
        }
        default: break;  // Copy and Paste do nothing here
    }
}
