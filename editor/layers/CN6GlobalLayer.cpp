/*
 * Lets the user edit the model's global parameters on one panel and keeps the controls in step
 * with them. A gesture enters through a handler such as OnWynCtrlIntValueChanged, is matched to
 * its parameter by the index tables and goes out through SetGlobal. On the way back, notifications
 * only set two atomics; OnPreIdle takes them and UpdateAll reads the model afresh. OnRefresh goes
 * through the same UpdateAll and then draws the panel. The control arrays exist from OnCreate to
 * OnDestroy, and a null m_pKnobs stands for all of them being absent. Tables, index constants and
 * layout rows share one numbering, so a reordering has to be made in all of them.
 */
#include "editor/layers/CN6GlobalLayer.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6LayerRecords.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynAlertView.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynMessageBox.h"

namespace {

using namespace n6layout;

enum : long { kBackGlobal = 4, kValueFont = 293, kKnobCover = 149, kKnobMeter = 165 };
enum : int { kCursorArrow = 0, kCursorHand = 10 };
enum : int { kModifierCommand = 2 };
// The top bit of the value that a switch reports. OnWynCtrlIntValueChanged ignores a switch value
// without it.
constexpr uint32_t kPress = 0x80000000u;
// The parameter counts hundredths of a hertz, so this is 420.00 Hz. The tune box's integer is the
// offset from here: its range of 0 to 4000 covers 420.00 to 460.00 Hz, and a parameter of 44000 is
// 2000 in the box.
constexpr long kMasterTuneBase = 42000;

// Global parameters.
enum : long {
    // These are the ids that the model's parameter calls take, so they must agree with the model.
    // They are not control positions; the tables below turn a position into an id.
    kPitchBendValid = 0, kPitchBendRange = 1, kFilterControl = 2, kFilterProgram = 3, kFilterAfterTouch = 4,
    kGlobalCh = 6, kMaxVoices = 7, kMasterTune = 8, kKeyTranspose = 9, kScaleType = 10, kMicroTune = 11,
    kRootKey = 12, kOutputGain = 13, kOutputNum = 14, kAutomation = 15, kKeyFocus = 16, kToolTips = 17,
    kInsertFxOff = 18, kMasterFxOff = 19, kSaveDefaults = 20,
};

// Each control's parameter (-1: the layer's own).
const long kKnobParam[CN6GlobalLayer::kKnobCount] = {kPitchBendRange, kKeyTranspose};
// The order is relied on by position: the press handler splits the switches after 3 and after 6,
// Inverted picks out 1 to 3, 7 and 8, and kSwitchAutomation is 4.
const long kSwitchParam[CN6GlobalLayer::kSwitchCount] = {kPitchBendValid, kFilterControl, kFilterProgram,
                                                          kFilterAfterTouch, kAutomation, kKeyFocus,
                                                          kToolTips, kInsertFxOff, kMasterFxOff};
// Reset by Command-click: the layer's own switches carry none.
const long kSwitchInfoParam[CN6GlobalLayer::kSwitchCount] = {kPitchBendValid, kFilterControl, kFilterProgram,
                                                              kFilterAfterTouch, -1, -1, -1, kInsertFxOff,
                                                              kMasterFxOff};
// In the order of the kMenu values, because PopupProc uses one index for the ghost, its menu and
// its parameter.
const long kGhostParam[CN6GlobalLayer::kGhostCount] = {kGlobalCh, kScaleType, kRootKey, kMaxVoices, kOutputGain,
                                                        kOutputNum};
// Twelve boxes share kMicroTune. The note is passed separately as the box index minus
// kBoxFirstNote, so box 7 is note 3.
const long kBoxParam[CN6GlobalLayer::kBoxCount] = {kGlobalCh, kMasterTune, kScaleType, kRootKey,
                                                    kMicroTune, kMicroTune, kMicroTune, kMicroTune,
                                                    kMicroTune, kMicroTune, kMicroTune, kMicroTune,
                                                    kMicroTune, kMicroTune, kMicroTune, kMicroTune,
                                                    kMaxVoices, kOutputGain, kOutputNum};
// Switches whose lit state is the parameter's inverse (1 = filtered or off).
bool Inverted(int i) { return (i >= 1 && i <= 3) || i == 7 || i == 8; }

// Limits and drag rates for a box's integer. For the tune box, that integer is the offset from
// kMasterTuneBase, not the parameter itself.
struct BoxRange {
    int32_t lo, hi;
    float step, fine;
};
const BoxRange kBoxRange[CN6GlobalLayer::kBoxCount] = {
    {0, 15, 1, 0.1f},   {0, 4000, 10, 0.1f}, {0, 16, 1, 0.1f},   {0, 12, 1, 0.1f},
    {-99, 99, 2, 0.2f}, {-99, 99, 2, 0.2f},  {-99, 99, 2, 0.2f}, {-99, 99, 2, 0.2f},
    {-99, 99, 2, 0.2f}, {-99, 99, 2, 0.2f},  {-99, 99, 2, 0.2f}, {-99, 99, 2, 0.2f},
    {-99, 99, 2, 0.2f}, {-99, 99, 2, 0.2f},  {-99, 99, 2, 0.2f}, {-99, 99, 2, 0.2f},
    {0, 5, 1, 0.1f},    {0, 4, 1, 0.1f},     {0, 7, 1, 0.1f},
};

// The boxes from kBoxFirstNote to kBoxLastNote must stay an unbroken run of twelve, since loops
// and subtractions treat them as the notes of one octave.
constexpr int kBoxMasterTune = 1, kBoxScaleType = 2, kBoxScaleKey = 3, kBoxFirstNote = 4, kBoxLastNote = 15;
constexpr int kBoxVoices = 16, kBoxGain = 17, kBoxOutputs = 18;
constexpr int kSwitchAutomation = 4;
constexpr int kGhostScaleKey = 2, kGhostOutputs = 5;

// Menu and box texts.
const char* const kChannelMenu[16] = {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ",
                                       "9 ", "10", "11", "12", "13", "14", "15", "16"};
// Padded with a zero to two characters, where the menu pads with a blank. The two tables need the
// same order, because one parameter value indexes both.
const char* const kChannelLcd[16] = {"01", "02", "03", "04", "05", "06", "07", "08",
                                      "09", "10", "11", "12", "13", "14", "15", "16"};
const char* const kScaleTypeMenu[16] = {
    "Equal Temp             ", "Equal Temp Random Pitch", "Pure Major             ", "Pure Minor             ",
    "User 1                 ", "User 2                 ", "User 3                 ", "User 4                 ",
    "User 5                 ", "User 6                 ", "User 7                 ", "User 8                 ",
    "User 9                 ", "User 10                ", "User 11                ", "User 12                ",
};
const char* const kScaleTypeLcd[16] = {
    "Equal Temp    ", "Equal Temp Rnd", "Pure Major    ", "Pure Minor    ", "User 1        ", "User 2        ",
    "User 3        ", "User 4        ", "User 5        ", "User 6        ", "User 7        ", "User 8        ",
    "User 9        ", "User 10       ", "User 11       ", "User 12       ",
};
const char* const kScaleKey[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
const char* const kVoicesMenu[6] = {"8  ", "16 ", "32 ", "64 ", "128", "256"};
const char* const kVoicesLcd[6] = {"008", "016", "032", "064", "128", "256"};
const char* const kGainMenu[5] = {"-12dB", "-6dB ", "+0dB ", "+6dB ", "+12dB"};
const char* const kGainLcd[5] = {"-12dB", "-06dB", "+00dB", "+06dB", "+12dB"};
const char* const kOutputs[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};

struct MenuTexts {
    const char* const* items;
    int count;
};
// In the order of the kMenu values. The position of a text within its table is the parameter value
// it stands for.
const MenuTexts kMenus[CN6GlobalLayer::kMenuCount] = {
    {kChannelMenu, 16}, {kScaleTypeMenu, 16}, {kScaleKey, 12}, {kVoicesMenu, 6}, {kGainMenu, 5}, {kOutputs, 8},
};
// The first item of a menu that cannot be chosen (the rest after it too).
const int kFirstDisabledItem[CN6GlobalLayer::kMenuCount] = {16, 16, 12, 3, 5, 2};

// An index outside the table gives an empty text instead of a read past its end, so an unexpected
// model value blanks the box.
const char* Row(const char* const* table, int count, long i) { return i >= 0 && i < count ? table[i] : ""; }

void SetCursor(int id) {
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(id);
}

// "+05" / "-12" with the value font's sign glyphs.
void KnobText(long value, char* out, size_t size) {
    // Byte 4 is the minus glyph and byte 2 the plus glyph. A value of -5 becomes byte 4 and "05",
    // 12 becomes byte 2 and "12", and zero takes the plus.
    std::snprintf(out, size, "%c%02ld", value < 0 ? 4 : 2, value < 0 ? -value : value);
}

// A typed integer: blanks, one sign ('+', '-' or the font's sign glyphs),
// digits. False for anything else.
bool ParseTypedInt(const char* text, long* value) {
    while (*text == ' ') ++text;
    bool negative = false;
    // The glyph bytes are accepted beside the plain signs because the knob's own text, written by
    // KnobText, holds them and may come back after editing.
    if (*text == '+' || *text == 2) {
        ++text;
    } else if (*text == '-' || *text == 4) {
        negative = true;
        ++text;
    }
    while (*text == ' ') ++text;
    long v = 0;
    const char* end = text + std::strlen(text);
    while (end > text && end[-1] == ' ') --end;
    // The end was moved back over trailing blanks so that the number must reach it exactly. "12 "
    // gives 12, while "12a", "1 2", a lone sign and a number too large for a long all return false
    // and leave value untouched.
    auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec != std::errc() || ptr != end || ptr == text) return false;
    *value = negative ? -v : v;
    return true;
}

}  // namespace

// Outer blanks are skipped and the number is rounded to the nearest hundredth: "440.5" gives
// 44050.5 after the added half, cut to 44050. On false, value is left as it was.
bool CN6GlobalLayer::ParseMasterTune(const char* text, long* value) {
    if (!text) return false;
    while (*text == ' ') ++text;
    const char* end = text + std::strlen(text);
    while (end > text && end[-1] == ' ') --end;
    // Not strtod: the host's locale may not use the point.
    double hz = 0;
    // The fixed format reads no exponent: "44e1" stops at the e, so ptr falls short of the end and
    // the text is refused.
    auto [ptr, ec] = std::from_chars(text, end, hz, std::chars_format::fixed);
    // The upper bound keeps hz * 100 at 100000000 or below, which fits even a 32-bit long.
    if (ec != std::errc() || ptr != end || ptr == text || hz < 0 || hz > 1e6) return false;
    *value = static_cast<long>(hz * 100 + 0.5);
    return true;
}

// The null arrays matter: OnPreIdle, OnRefresh, OnIdle and UpdateAll test m_pKnobs and leave the
// controls alone until OnCreate has made them.
CN6GlobalLayer::CN6GlobalLayer()
    : m_pKnobs(nullptr), m_pGlobalSwitches(nullptr), m_pButtons(nullptr), m_pGhosts(nullptr), m_pBoxes(nullptr),
      m_apMenus{}, m_bModelChanged(false), m_iKeyFocusChanged(-1) {}

CN6GlobalLayer::~CN6GlobalLayer() = default;

// The top edge is the height of bitmap 0 and the size is that of the background. With an upper
// bitmap 100 high and a background of 800 by 400, the rect is 0, 100, 800, 500. A missing bitmap
// counts as size zero.
void CN6GlobalLayer::GetDefaultRect(tagWynRect* rect) {
    CN6ResourceManager* res = CN6ResourceManager::GetInstance();
    CWynBmp* upper = res ? res->GetBmp(0) : nullptr;
    CWynBmp* back = res ? res->GetBmp(kBackGlobal) : nullptr;
    const int y = upper ? upper->GetHeight() : 0;
    if (rect) WynSetRect(rect, 0, y, back ? back->GetWidth() : 0, y + (back ? back->GetHeight() : 0));
}

// Fills the parameter records from the layout tables, has the factories build the arrays from
// them, and only then sets up what needs a living control: underlays, input filters and menus.
bool CN6GlobalLayer::OnCreate() {
    tagPaxCtrlKnobParamEx knobs[kKnobCount] = {};
    const long covers[kKnobCount] = {kKnobCover, kKnobCover};
    const long meters[kKnobCount] = {kKnobMeter, kKnobMeter};
    // Each limit holds both ways: the pitch bend range runs from -12 to 12 and the transpose from
    // -24 to 24.
    const int32_t knobRange[kKnobCount] = {12, 24};
    const float knobRate[kKnobCount] = {0.25f, 0.48f};
    tagWynRect rect{};
    GetDefaultRect(&rect);
    for (int i = 0; i < kKnobCount; ++i) {
        tagPaxCtrlKnobParamEx& r = knobs[i];
        // The factory adds the layer's window position.
        r.x = kGlobalKnobs[i].x - rect.left;
        r.y = kGlobalKnobs[i].y - rect.top;
        r.minValue = -knobRange[i];
        r.maxValue = knobRange[i];
        // Every big knob draws its ring alike, over whichever big meter.
        N6KnobDials::SetDial(r, N6KnobDials::kBigSigned);
        r.arcMargin = 0.0523599f;
        r.unlitColor = 0xFF444444;
        r.textX = 7;
        r.textY = 13;
        // Room for what KnobText writes: a sign glyph and two digits, enough for the widest range
        // of 24.
        r.charCount = 3;
        r.dragRate = knobRate[i];
        r.fineDragRate = 0.1f;
        r.keyStep = 1;
    }
    tagWynCtrlSwitchParamEx switches[kSwitchCount] = {};
    long switchBmps[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const SwitchRow& row = kGlobalSwitches[i];
        switches[i] = SwitchRecord(row.x, row.y, 2, false, row.width);
        switchBmps[i] = row.bitmap;
    }
    tagWynCtrlButtonParam button{};
    button.x = button.backX = kGlobalButton.x;
    button.y = button.backY = kGlobalButton.y;
    button.states = 2;
    const long buttonBmp[1] = {kGlobalButtonBitmap};
    tagN6CtrlGhostParam ghosts[kGhostCount];
    for (int i = 0; i < kGhostCount; ++i)
        ghosts[i] = {kGlobalGhosts[i].x, kGlobalGhosts[i].y, kGlobalGhosts[i].w, kGlobalGhosts[i].h};
    tagWynCtrlCharEditTextParamEx boxes[kBoxCount] = {};
    long fonts[kBoxCount];
    for (int i = 0; i < kBoxCount; ++i) {
        tagWynCtrlCharEditTextParamEx& r = boxes[i];
        r.x = r.backX = kGlobalBoxes[i].x;
        r.y = r.backY = kGlobalBoxes[i].y;
        r.lines = 1;
        r.columns = kGlobalBoxes[i].columns;
        r.minValue = kBoxRange[i].lo;
        r.maxValue = kBoxRange[i].hi;
        r.selectionColour = 0x7F7F7FFF;
        r.cursorColour = 0x7F7F7FFF;
        r.dragStep = kBoxRange[i].step;
        r.fineDragStep = kBoxRange[i].fine;
        fonts[i] = kValueFont;
    }
    // The chain stops at the first factory that fails and throws, so the code below can index the
    // arrays without testing them.
    if (!CreateKnobsEx(&m_pKnobs, knobs, covers, meters, kKnobCount, kKnobKind, 0, false, 0) ||
        !CreateSwitchesEx(&m_pGlobalSwitches, switches, switchBmps, kSwitchCount, kSwitchKind, kBackGlobal) ||
        !CreateButtons(&m_pButtons, &button, buttonBmp, kButtonCount, kButtonKind, kBackGlobal) ||
        !CreateGhosts(&m_pGhosts, ghosts, kGhostCount, kGhostKind) ||
        !CreateEditTextsEx(&m_pBoxes, boxes, fonts, fonts, kBoxCount, kBoxKind, kBackGlobal))
        throw kCreationException;
    CN6ResourceManager* res = CN6ResourceManager::GetInstance();
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].SetUnderlay(res ? res->GetBmp(kBackGlobal) : nullptr, kGlobalKnobs[i].x, kGlobalKnobs[i].y);
    for (int i = 0; i < kBoxCount; ++i) {
        // Only the tune and the notes are typed. The other boxes show a text from a table, and
        // their values are chosen in the popups.
        const bool typed = i == kBoxMasterTune || (i >= kBoxFirstNote && i <= kBoxLastNote);
        m_pBoxes[i].m_bEditOnDoubleClick = typed;
        // A box out of use (the key and the notes of the simpler scales) fades well back.
        m_pBoxes[i].SetDisabledAlpha(0.25f);
        // Has the point that ParseMasterTune reads but no sign, since that parser refuses negative
        // values.
        if (i == kBoxMasterTune) m_pBoxes[i].GetEngine()->SetInputFilter("0123456789. ");
        // Has the plain signs, because a note's offset may lie on either side of zero.
        if (i >= kBoxFirstNote && i <= kBoxLastNote) m_pBoxes[i].GetEngine()->SetInputFilter("0123456789+- ");
    }
    for (int i = 0; i < kMenuCount; ++i) CreateMenus(&m_apMenus[i], i, 0);
    return true;
}

// The question is abandoned first because its pending action captures this layer and would use the
// model and the window. The counts must equal those given in OnCreate, and the base class is torn
// down last.
bool CN6GlobalLayer::OnDestroy() {
    m_mQuestion.Abandon();
    DestroyKnobs(&m_pKnobs, kKnobCount);
    DestroySwitches(&m_pGlobalSwitches, kSwitchCount);
    DestroyButtons(&m_pButtons, kButtonCount);
    DestroyGhosts(&m_pGhosts, kGhostCount);
    DestroyEditTexts(&m_pBoxes, kBoxCount);
    for (CWynPopupMenu*& menu : m_apMenus) {
        DestroyMenus(menu);
        // DestroyMenus gets the pointer's value and cannot clear the member itself. PopupProc
        // tests for null, so a stale pointer here would get past that test.
        menu = nullptr;
    }
    return CN6RightLayer::OnDestroy();
}

// Items go in at their table position, so item k stands for parameter value k. PopupProc depends
// on this when it ticks the current value. An index without a row in kMenus adds nothing.
void CN6GlobalLayer::CreateMenuItems(CWynPopupMenu* menu, long index) {
    if (index < 0 || index >= kMenuCount) return;
    for (int i = 0; i < kMenus[index].count; ++i) menu->InsertItem(i, i + 1, kMenus[index].items[i], 0);
}

// Reads 0 without a model, so a caller such as OnWynCtrlMouseMove needs no test of its own.
long CN6GlobalLayer::Global(long id, long sub) const {
    return m_pModel ? m_pModel->GetGlobalParameter(id, sub, nullptr) : 0;
}

// Writes to the model alone and leaves the control as it is. Without a model the write is dropped.
void CN6GlobalLayer::SetGlobal(long id, long sub, long value) {
    if (m_pModel) m_pModel->SetGlobalParameter(id, sub, value, nullptr);
}

// Gives an empty text while there are no boxes. The index is not checked and must be below
// kBoxCount.
const char* CN6GlobalLayer::GetBoxText(int i) const {
    return m_pBoxes ? static_cast<const char*>(m_pBoxes[i].GetPtrValue()) : "";
}

// ---- From the model.

void CN6GlobalLayer::UpdateKnob(int i, long value, bool redraw) {
    char text[24];
    KnobText(value, text, sizeof text);
    // The knob holds its position and its text as separate values, so both are set for one
    // parameter.
    m_pKnobs[i].SetIntValue(static_cast<int>(value), redraw);
    m_pKnobs[i].SetPtrValue(text, redraw);
}

// The integer follows the model even while the user types, since the change handler compares new
// values with it. The text is replaced only when it differs, which spares an unchanged box a
// redraw.
void CN6GlobalLayer::UpdateBox(int i, long value, const char* text, bool redraw) {
    CWynCtrlCharEditText& box = m_pBoxes[i];
    box.SetIntValue(static_cast<int>(value), redraw);
    // Typing in progress keeps its text.
    const char* shown = static_cast<const char*>(box.GetPtrValue());
    if (!box.IsInEdit() && (!shown || std::strcmp(shown, text) != 0)) box.SetPtrValue(text, redraw);
}

// Types 0 and 1 disable the key and the notes, 2 and 3 enable the key alone, and 4 and up enable
// both. Controls already in the right state are skipped unless always is set; UpdateAll sets it
// when called without redraw, so a refresh applies every state anew.
void CN6GlobalLayer::UpdateScaleTypeEnabling(long type, bool redraw, bool always) {
    auto enable = [&](CWynControl& c, bool on) {
        if (!always && c.IsEnabled() == on) return;
        if (on)
            c.Enable(redraw);
        else
            c.Disable(redraw);
    };
    // The key matters from the pure scales on, the notes for the user scales.
    enable(m_pBoxes[kBoxScaleKey], type >= 2);
    enable(m_pGhosts[kGhostScaleKey], type >= 2);
    for (int i = kBoxFirstNote; i <= kBoxLastNote; ++i) enable(m_pBoxes[i], type >= 4);
}

// Covers the knobs, switches, boxes and button but not the ghosts. The arrays must exist, which
// the caller checks.
void CN6GlobalLayer::UpdateKeyFocus(bool on) {
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].SetFocusOnClick(on);
    for (int i = 0; i < kSwitchCount; ++i) m_pGlobalSwitches[i].SetFocusOnClick(on);
    for (int i = 0; i < kBoxCount; ++i) m_pBoxes[i].SetFocusOnClick(on);
    m_pButtons[0].SetFocusOnClick(on);
}

// Reads each shown parameter again instead of tracking which one changed, so one flag serves all
// notifications. OnPreIdle passes redraw as true; OnRefresh passes false because it draws the
// controls itself afterwards.
void CN6GlobalLayer::UpdateAll(bool redraw) {
    if (!m_pModel || !m_pKnobs) return;
    UpdateKnob(0, Global(kPitchBendRange), redraw);
    UpdateKnob(1, Global(kKeyTranspose), redraw);
    for (int i = 0; i < kSwitchCount; ++i) {
        // Brought to 0 or 1 first, because the xor below flips only the lowest bit: a 2 would
        // become 3 instead of 0. For an inverted switch, a parameter of 0 thus gives a lit 1.
        const long v = Global(kSwitchParam[i]) ? 1 : 0;
        m_pGlobalSwitches[i].SetIntValue(static_cast<int>(Inverted(i) ? v ^ 1 : v), redraw);
    }
    CPaxHostOwner* owner = m_pModel->GetOwner();
    // Under a standalone host the automation switch is kept out of use, whatever its parameter
    // says.
    if (owner && owner->IsHostStandalone()) m_pGlobalSwitches[kSwitchAutomation].Disable(redraw);

    const long ch = Global(kGlobalCh);
    UpdateBox(0, ch, Row(kChannelLcd, 16, ch), redraw);
    const long tune = Global(kMasterTune);
    char text[32];
    std::snprintf(text, sizeof text, "%3.2f", tune / 100.0);
    UpdateBox(kBoxMasterTune, tune - kMasterTuneBase, text, redraw);
    const long type = Global(kScaleType);
    UpdateBox(kBoxScaleType, type, Row(kScaleTypeLcd, 16, type), redraw);
    UpdateScaleTypeEnabling(type, redraw, !redraw);
    const long key = Global(kRootKey);
    UpdateBox(kBoxScaleKey, key, Row(kScaleKey, 12, key), redraw);
    for (int n = 0; n < 12; ++n) {
        const long v = Global(kMicroTune, n);
        // Plain signs here, not the glyph bytes of KnobText, so the text agrees with the box's
        // input filter. A value of -7 shows as "-07" and 0 as "+00".
        std::snprintf(text, sizeof text, "%c%02ld", v < 0 ? '-' : '+', v < 0 ? -v : v);
        UpdateBox(kBoxFirstNote + n, v, text, redraw);
    }
    const long voices = Global(kMaxVoices);
    UpdateBox(kBoxVoices, voices, Row(kVoicesLcd, 6, voices), redraw);
    const long gain = Global(kOutputGain);
    UpdateBox(kBoxGain, gain, Row(kGainLcd, 5, gain), redraw);
    const long outputs = Global(kOutputNum);
    UpdateBox(kBoxOutputs, outputs, Row(kOutputs, 8, outputs), redraw);
    // The box and the ghost that opens its popup are disabled together, so neither stays usable
    // when the output count is fixed.
    if (!m_pModel->IsOutputNumChangeable()) {
        m_pBoxes[kBoxOutputs].Disable(redraw);
        m_pGhosts[kGhostOutputs].Disable(redraw);
    }
}

// Each exchange reads and clears in one step, before the controls are updated. A notification that
// comes in during the update sets its atomic again and is handled at the next pre-idle step, and
// several that came before it cost one update.
void CN6GlobalLayer::OnPreIdle() {
    // No pages here: only the model's changes to show.
    const int32_t keyFocus = m_iKeyFocusChanged.exchange(-1);
    if (keyFocus >= 0 && m_pKnobs) UpdateKeyFocus(keyFocus != 0);
    if (m_bModelChanged.exchange(false)) UpdateAll(true);
}

void CN6GlobalLayer::OnRefresh() {
    DrawBackground(kBackGlobal);
    // Cleared before the model is read, not after: a change arriving during UpdateAll then stays
    // flagged, where a later clear would lose it.
    m_bModelChanged.store(false);
    UpdateAll(false);
    if (!m_pKnobs) return;
    // The background has just been painted, so the controls have to be drawn again on top of it,
    // after their values are set.
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
    for (int i = 0; i < kSwitchCount; ++i) m_pGlobalSwitches[i].Update(true, false);
    for (int i = 0; i < kBoxCount; ++i) m_pBoxes[i].Update(true, false);
    m_pButtons[0].Update(true, false);
}

// The question is served before the test for controls, so a waiting answer is heard even without
// them. The save started by the button runs from within this call.
void CN6GlobalLayer::OnIdle(unsigned long ms) {
    m_mQuestion.Idle();
    if (!m_pKnobs) return;
    const int t = static_cast<int>(ms);
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].OnIdle(t);
    for (int i = 0; i < kSwitchCount; ++i) m_pGlobalSwitches[i].OnIdle(t);
    for (int i = 0; i < kBoxCount; ++i) m_pBoxes[i].OnIdle(t);
    m_pButtons[0].OnIdle(t);
}

// ---- Gestures.

long CN6GlobalLayer::ParameterOf(CWynControl* control) const {
    const int i = control->GetSubId();
    switch (control->GetId()) {
        case kKnobKind: return i < kKnobCount ? kKnobParam[i] : -1;
        // Uses the reset table, not kSwitchParam, so the automation, key focus and tool tip
        // switches report -1.
        case kSwitchKind: return i < kSwitchCount ? kSwitchInfoParam[i] : -1;
        case kGhostKind: return i < kGhostCount ? kGhostParam[i] : -1;
        case kBoxKind: return i < kBoxCount ? kBoxParam[i] : -1;
        default: return -1;
    }
}

// The control still holds its old value here and the argument is the requested one, which is why
// the two are compared to find a real change. Nothing sets the control in this handler; it moves
// when the model's value comes back.
void CN6GlobalLayer::OnWynCtrlIntValueChanged(CWynControl* control, int value) {
    const int i = control->GetSubId();
    switch (control->GetId()) {
        case kKnobKind:
            if (value != control->GetIntValue()) SetGlobal(kKnobParam[i], 0, value);
            break;
        case kSwitchKind: {
            if (!(static_cast<uint32_t>(value) & kPress)) break;
            // The write differs by group. Switches 0 to 3 send 0 whatever their state. Switches 4
            // to 6 send the opposite of their state. Switches 7 and 8 show the inverse of their
            // parameter, so the state as it stands is the new parameter: lit is 1 with parameter
            // 0, and sending that 1 turns the effects off.
            if (i <= 3)
                SetGlobal(kSwitchParam[i], 0, 0);  // the model toggles these
            else if (i <= 6)
                SetGlobal(kSwitchParam[i], 0, control->GetIntValue() ^ 1);
            else
                SetGlobal(kSwitchParam[i], 0, control->GetIntValue());  // lit = effects on = parameter 0
            break;
        }
        case kButtonKind: {
            // Saved at the tick that hears "Yes": the question keeps no
            // host's call waiting.
            m_mQuestion.Ask(m_pModel, GetParentWindow(), "Do you want to save this setting as the default ?",
                            "Save Default", 2, CWynAlertView::kNote, [this] {
                                // Runs at a later tick than the press, so the model is tested
                                // again. A successful save says nothing; a failure shows the
                                // reason under the plugin's name.
                                WynWriteRefusal refusal = WynWriteRefusal::kNone;
                                bool defaultKept = false;
                                if (!m_pModel || m_pModel->SaveDefaultSetting(0, &refusal, &defaultKept))
                                    return;
                                char name[32] = {};
                                m_pModel->GetPluginName(name, sizeof name);
                                WynMessageBoxForWindow(SaveDefaultFailure(refusal, defaultKept), name,
                                                       GetParentWindow(), 0, 0);
                            });
            break;
        }
        case kGhostKind:
            break;  // popups open on the press
        case kBoxKind:
            if (value == control->GetIntValue()) break;
            // Only the tune and the notes are written from a box's integer. The tune adds back the
            // base that UpdateAll took off, so 2000 becomes 44000.
            if (i == kBoxMasterTune)
                SetGlobal(kMasterTune, 0, value + kMasterTuneBase);
            else if (i >= kBoxFirstNote && i <= kBoxLastNote)
                SetGlobal(kMicroTune, i - kBoxFirstNote, value);
            break;
        default: break;
    }
}

// Text that does not parse writes nothing. For a box, Changed() then has the next pre-idle step
// compare the text with the model's, which is needed even when the value stayed the same: a typed
// "440" becomes "440.00" again.
void CN6GlobalLayer::OnWynCtrlPtrValueChanged(CWynControl* control, void* value) {
    const char* text = static_cast<const char*>(value);
    if (!text) return;
    const int i = control->GetSubId();
    long v = 0;
    if (control->GetId() == kKnobKind) {
        if (ParseTypedInt(text, &v)) SetGlobal(kKnobParam[i], 0, v);
    } else if (control->GetId() == kBoxKind) {
        // ParseMasterTune gives the whole parameter, so the base is not added as it is for a drag.
        if (i == kBoxMasterTune && ParseMasterTune(text, &v)) SetGlobal(kMasterTune, 0, v);
        if (i >= kBoxFirstNote && i <= kBoxLastNote && ParseTypedInt(text, &v)) SetGlobal(kMicroTune, i - kBoxFirstNote, v);
        // The box shows the model's value again, whatever was typed.
        Changed();
    }
}

// The order of the tests decides. The button comes first, so a Command-click on it is an ordinary
// click. Command comes before the ghosts, so it resets the parameter under a ghost instead of
// opening the popup.
bool CN6GlobalLayer::OnWynCtrlMouseLButtonDown(CWynControl* control, int, int, int mods) {
    if (control->GetId() == kButtonKind) return false;
    if (mods & kModifierCommand) {
        ResetGlobalParameterToDefault(m_pModel ? m_pModel->GetCurTrackNum() : 0, ParameterOf(control));
        return true;
    }
    if (control->GetId() == kGhostKind) {
        PopupProc(control->GetSubId());
        return true;
    }
    return false;
}

bool CN6GlobalLayer::OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int, int, int) {
    if (control->GetId() != kKnobKind || !m_pKnobs) return false;
    // Typed entry starts from the value in sign-glyph form.
    char text[24];
    // Taken from the integer, not from the text shown, and in the form that ParseTypedInt reads
    // back: -3 is entered as byte 4 and "03".
    KnobText(control->GetIntValue(), text, sizeof text);
    control->SetPtrValue(text, true);
    return false;
}

// Besides the control's own state, the scale type is read from the model, because enabling follows
// a change only at the next pre-idle step. The limits must match those in UpdateScaleTypeEnabling.
bool CN6GlobalLayer::OnWynCtrlMouseMove(CWynControl* control, int, int, int) {
    const long type = Global(kScaleType);
    const int i = control->GetSubId();
    bool hand = control->IsEnabled();
    if (control->GetId() == kGhostKind && i == kGhostScaleKey) hand = hand && type > 1;
    if (control->GetId() == kBoxKind && i >= kBoxFirstNote && i <= kBoxLastNote) hand = hand && type > 3;
    SetCursor(hand ? kCursorHand : kCursorArrow);
    return false;
}

bool CN6GlobalLayer::OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) {
    const bool handled = CN6LayerBase::OnWynMouseMove(mouse, x, y, mods);
    // A text box passes on the moves it does not drag, after its cursor was
    // chosen: the arrow just set is the box's cursor again.
    if (m_pBoxes)
        for (int i = 0; i < kBoxCount; ++i) {
            tagWynRect r{};
            m_pBoxes[i].GetRect(&r);
            // The right and bottom edges are left out, so a point on the border of two touching
            // boxes belongs to one of them.
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                OnWynCtrlMouseMove(&m_pBoxes[i], x - r.left, y - r.top, mods);
                break;
            }
        }
    return handled;
}

// Ticks the current value, greys the items that cannot be chosen and tracks the popup. Nothing is
// written when no item is picked, when the current one is picked again or when the item is a
// disabled one.
void CN6GlobalLayer::PopupProc(int i) {
    if (i < 0 || i >= kMenuCount || !m_apMenus[i] || !m_pModel) return;
    // The same limit that disables the key's ghost, tested on the model in case the control has
    // not caught up yet.
    if (i == kMenuScaleKey && Global(kScaleType) < 2) return;
    const long param = kGhostParam[i];
    const int current = static_cast<int>(Global(param));
    CWynPopupMenu* menu = m_apMenus[i];
    menu->CheckAllItems(false);
    menu->CheckItem(current, true);
    // The voices menu lists six counts but allows only the first three, 8, 16 and 32; the outputs
    // menu allows 1 and 2 of its eight.
    for (int k = 0; k < kMenus[i].count; ++k) menu->EnableItem(k, k < kFirstDisabledItem[i]);
    tagWynRect rect{};
    GetRect(&rect);
    // The ghost's place is relative to the layer, so the layer's corner and the window origin are
    // added to put the popup over it.
    const int item = menu->TrackPopup(kGlobalGhosts[i].x + rect.left + m_iOriginX,
                                      kGlobalGhosts[i].y + rect.top + m_iOriginY, GetParentWindow(), current);
    if (item < 0 || item == current || item >= kFirstDisabledItem[i]) return;
    SetGlobal(param, item, 0);
    if (i == kMenuOutputs)
        WynMessageBoxForWindow("This setting will work after restarting this plugin.", "Stereo Outputs",
                               GetParentWindow(), 0, CWynAlertView::kNote);
}

// Rows must follow the order of WynWriteRefusal, because the refusal is used as the index without
// a check. A new refusal needs its row here: the array grows with kWynWriteRefusalCount, and a row
// left out would hold null pointers.
const char* CN6GlobalLayer::SaveDefaultFailure(WynWriteRefusal refusal, bool defaultKept) {
    // [the refusal][a default kept]
    static const char* const kTexts[kWynWriteRefusalCount][2] = {
        {"Failed to save the setting as the default. Nothing was saved.",
         "Failed to save the setting as the default. The default saved before is kept."},
        {"Failed to save the setting as the default: its file, or a folder on its path, is a link of another user "
         "in a shared folder, which is not followed. Nothing was saved.",
         "Failed to save the setting as the default: its file, or a folder on its path, is a link of another user "
         "in a shared folder, which is not followed. The default saved before is kept."},
        {"Failed to save the setting as the default: its file is another user's in a shared folder, which is not "
         "replaced. Nothing was saved.",
         "Failed to save the setting as the default: its file is another user's in a shared folder, which is not "
         "replaced. The default saved before is kept."},
        {"Failed to save the setting as the default: its file is another user's in a sticky folder, which only its "
         "owner, the folder's owner or a privileged user may replace. Nothing was saved.",
         "Failed to save the setting as the default: its file is another user's in a sticky folder, which only its "
         "owner, the folder's owner or a privileged user may replace. The default saved before is kept."},
        {"Failed to save the setting as the default: its file is append-only, so no one may replace it. Nothing was "
         "saved.",
         "Failed to save the setting as the default: its file is append-only, so no one may replace it. The default "
         "saved before is kept."},
    };
    return kTexts[static_cast<int>(refusal)][defaultKept ? 1 : 0];
}

// Null until OnCreate has made the array. The index is not checked, and the pointer is into the
// layer's own array, so it must not be kept past OnDestroy.
CPaxCtrlKnob* CN6GlobalLayer::GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }

CWynCtrlSwitch* CN6GlobalLayer::GetGlobalSwitch(int i) const { return m_pGlobalSwitches ? &m_pGlobalSwitches[i] : nullptr; }

CN6CtrlGhost* CN6GlobalLayer::GetGhost(int i) const { return m_pGhosts ? &m_pGhosts[i] : nullptr; }

CWynCtrlCharEditText* CN6GlobalLayer::GetBox(int i) const { return m_pBoxes ? &m_pBoxes[i] : nullptr; }
