/*
 * Shows and edits one track's MIDI settings as a row of controls. Gestures go from the control
 * callbacks to the model through SetTrackParameter, and the model's notifications bring the new
 * values back to the controls. Each parameter or note notification first drops other tracks. It
 * then either updates the controls at once or leaves a change bit, which ApplyRecordedChanges
 * later turns into the same update. Held notes, held velocities and a learned limit travel between
 * threads in atomics. OnCreate must have built the control arrays before any value can be shown.
 */
#include "editor/pages/CN6ContainerMidi.h"

#include <cstdio>
#include <cstring>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CN6CtrlZoneBar.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/N6MidiPageGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6MidiPageGeometry;

namespace {

// These kinds come back from GetId, and together with GetSubId they tell the callbacks which
// control is calling. GetSubId is used as the index into the matching control and info arrays.
constexpr int kSwit = N6Kind("swit");
constexpr int kGhos = N6Kind("ghos");
constexpr int kEdte = N6Kind("edte");
constexpr int kZoba = N6Kind("zoba");
constexpr int kVaba = N6Kind("vaba");
// The top bit of a switch's value marks a press, so it is tested with a mask and never compared as
// a number.
constexpr int kPressed = static_cast<int>(0x80000000u);

// Each window's lower limit has the number after its upper limit (7 and 8, 9 and 10). The
// command-click reset relies on this when it resets param and param + 1.
constexpr long kKeyTop = 7, kKeyBottom = 8, kVelTop = 9, kVelBottom = 10, kMidiCh = 11;
constexpr long kTranspose = 16, kDetune = 17;

// Recorded changes: one bit per control group, then the audio thread's
// captures and needles.
enum : uint32_t {
    // A bit says only that something in its group changed. The parameter values are read again
    // from the model when the bits are applied, so several changes between two ticks collapse into
    // one update with the latest value.
    kChangedFilters = 1u << 0, kChangedChannel = 1u << 1, kChangedWindows = 1u << 2, kChangedBars = 1u << 3,
    kChangedNeedles = 1u << 4, kChangedCapture = 1u << 5,
};

// The captured value packs the bar, the part and the value.
int32_t PackCapture(int bar, int part, int32_t value) { return (bar << 16) | (part << 8) | (value & 0xFF); }

// The window parameters of a bar: {lower, upper}.
long LowerParam(int bar) { return bar == CN6ContainerMidi::kZoneKey ? kKeyBottom : kVelBottom; }
long UpperParam(int bar) { return bar == CN6ContainerMidi::kZoneKey ? kKeyTop : kVelTop; }

// Two 64-bit words cover the values 0 to 127: 60 is bit 60 of word 0, and 64 is bit 0 of word 1.
// Anything outside that range is ignored. The atomic or/and keeps changes to other bits of the
// same word from being lost.
void SetBit(std::atomic<uint64_t>* words, int v, bool on) {
    if (v < 0 || v > 127) return;
    const uint64_t bit = uint64_t{1} << (v & 63);
    if (on)
        words[v >> 6].fetch_or(bit);
    else
        words[v >> 6].fetch_and(~bit);
}

// There is no range check here, unlike in SetBit, so v must be 0 to 127.
bool Bit(const std::atomic<uint64_t>* words, int v) { return (words[v >> 6].load() >> (v & 63)) & 1u; }

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerMidi::sm_amSwitchInfo[kSwitchCount] = {
    {12, 0, 0, 0, 0, 1, 0}, {14, 0, 0, 0, 0, 1, 0}, {13, 0, 0, 0, 0, 1, 0}, {15, 0, 0, 0, 0, 1, 0},
};
// The first field is the model parameter that a command-click resets.
const tagN6CtrlInfo CN6ContainerMidi::sm_amGhostInfo[1] = {{kMidiCh, 0, 0, 0, 0, 1, 0}};
// A parameter of -1 means the text has nothing to reset; a command-click on it is swallowed.
const tagN6CtrlInfo CN6ContainerMidi::sm_amEditTextInfo[1] = {{-1, 0, 0, 0, 0, 1, 0}};
// Indexed by kZoneVelocity (0) and kZoneKey (1). Only the upper limit is named, since the lower
// one is the next number.
const tagN6CtrlInfo CN6ContainerMidi::sm_amZoneBarInfo[2] = {{kVelTop, 0, 0, 0, 0, 1, 0}, {kKeyTop, 0, 0, 0, 0, 1, 0}};
// Indexed by kBarDetune (0) and kBarTranspose (1), the same order as the bars' geometry and
// ranges.
const tagN6CtrlInfo CN6ContainerMidi::sm_amValueBarInfo[2] = {{kDetune, 0, 0, 0, 0, 1, 0}, {kTranspose, 0, 0, 0, 0, 1, 0}};
// Single digits are padded with a space, so each entry is two characters plus the terminator.
// Entry 0 is channel 1.
const char CN6ContainerMidi::sm_asChannelMenuItemText[16][3] = {
    "1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10", "11", "12", "13", "14", "15", "16",
};
// clang-format on

CN6ContainerMidi::CN6ContainerMidi()
    : m_pSwitches(nullptr), m_pGhosts(nullptr), m_pEditTexts(nullptr), m_pZoneBars(nullptr),
      m_pChannelMenu(nullptr), m_pValueBars(nullptr), m_iArmedBar(-1), m_iArmedPart(-1), m_iCaptured(-1),
      m_uKeysHeld{0, 0}, m_uVelocitiesHeld{0, 0} {}

// The teardown has to start here: once this destructor has finished, virtual calls no longer reach
// this class's overrides.
CN6ContainerMidi::~CN6ContainerMidi() {
    if (GetHost()) Destroy();
}

int CN6ContainerMidi::GetOffsetX() { return G::kLeft; }
int CN6ContainerMidi::GetOffsetY() { return G::kTop; }
int CN6ContainerMidi::GetWidth() { return G::kWidth; }
int CN6ContainerMidi::GetHeight() { return G::kHeight; }

// Rows stack downwards, one kHeight apart, so row 3 starts at kTop + 3 * kHeight. Only rows 0 to 7
// are accepted, and the row number is handed to the base along with the rectangle.
bool CN6ContainerMidi::Create(CWynWindowLayer* layer, CPaxHost* host, long row) {
    if (row < 0 || row > 7) return false;
    const int left = GetOffsetX(), top = GetOffsetY() + G::kHeight * static_cast<int>(row);
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kBackground), row);
}

// Fills one parameter block per control, creates the arrays from them and registers as a listener
// last, so notifications start only when there are controls to show them. The result is that of
// the registration.
bool CN6ContainerMidi::OnCreate() {
    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    int switchBmp[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        const G::tagPlace& p = G::kFilters[i];
        switches[i] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, 2, 1, 0};
        switchBmp[i] = p.bitmap;
    }
    const tagN6CtrlGhostParam ghost{G::kChannelArea.x, G::kChannelArea.y, G::kChannelArea.width,
                                    G::kChannelArea.height};
    tagWynCtrlCharEditTextParamEx text{};
    text.x = text.backX = G::kChannelText.x;
    text.y = text.backY = G::kChannelText.y;
    text.lines = 1;
    text.columns = G::kChannelChars;
    // The value is the stored channel, 0 to 15; SetChannel supplies the text, which shows 1 to 16.
    text.minValue = 0;
    text.maxValue = 15;
    text.unused1 = 10;
    text.selectionColour = 0x7F7F7FFF;
    text.cursorColour = 0x7F7F7FFF;
    text.dragStep = 1.0f;
    text.fineDragStep = 0.1f;
    text.unused2 = 1;
    const int textFont[1] = {G::kChannelText.bitmap};
    tagN6CtrlZoneBarParam zones[2];
    for (int i = 0; i < 2; ++i) {
        tagN6CtrlZoneBarParam z{};
        z.x = G::kZones[i].x;
        z.y = G::kZones[i].y;
        z.meterX = G::kZoneMeterX;
        z.meterY = G::kZoneMeterY;
        z.lowerX = G::kZoneLowerX;
        z.lowerY = G::kZoneTextY;
        z.upperX = G::kZoneUpperX;
        z.upperY = G::kZoneTextY;
        z.inZoneColor = G::kZoneIn;
        z.outOfZoneColor = G::kZoneOut;
        // A velocity window starts at 1 because in MIDI a note-on with velocity 0 counts as a
        // note-off. Key numbers do use 0.
        z.minValue = i == kZoneKey ? 0 : 1;
        z.maxValue = 127;
        z.dragResolution = 10.0f;
        // Key limits are shown as note names and velocity limits as numbers. StartCapturedEntry
        // formats a learned value the same way.
        z.displayKind = i == kZoneKey ? CN6CtrlZoneBar::kDisplayNotes : CN6CtrlZoneBar::kDisplayNumbers;
        zones[i] = z;
    }
    const int zoneCover[2] = {G::kZoneCover, G::kZoneCover}, zoneMeter[2] = {G::kZoneMeter, G::kZoneMeter},
              zoneFont[2] = {G::kZoneFont, G::kZoneFont};
    tagPaxCtrlValueBarParamEx bars[2];
    for (int i = 0; i < 2; ++i) {
        tagPaxCtrlValueBarParamEx r{};
        r.x = G::kBars[i].x;
        r.y = G::kBars[i].y;
        r.width = G::kBarWidth;
        r.height = G::kBarHeight;
        r.barX = G::kBarLitX;
        r.barY = G::kBarLitY;
        r.displayX = G::kBarTextX;
        r.displayY = G::kBarTextY;
        r.digits = 3;
        r.isSigned = 1;
        // The range is symmetric around zero, which is why the bar is signed and the typed entry
        // carries a sign.
        r.minValue = -G::kBarRange[i];
        r.maxValue = G::kBarRange[i];
        r.displayScale = 1.0f;
        r.dragResolution = i == kBarDetune ? 10.0f : 24.0f;
        r.fineDisplayRate = 1.0f;
        r.unused28 = 1;
        bars[i] = r;
    }
    const int barCover[2] = {G::kBars[0].bitmap, G::kBars[1].bitmap}, barMeter[2] = {G::kBarMeter, G::kBarMeter};

    // The order inside each array must stay that of the info tables and geometry arrays, because
    // one index serves them all.
    CreateN6SwitchesEx(&m_pSwitches, switches, switchBmp, kSwitchCount, kSwit, G::kBackground);
    CreateGhosts(&m_pGhosts, &ghost, 1, kGhos);
    CreateEditTextsEx(&m_pEditTexts, &text, textFont, textFont, 1, kEdte, G::kBackground);
    CreateZoneBars(&m_pZoneBars, zones, zoneCover, zoneMeter, zoneFont, 2, kZoba);
    CreateValueBarsEx(&m_pValueBars, bars, barCover, barMeter, 2, kVaba);
    CreateMenus(&m_pChannelMenu, 0, 0);
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

// Listening stops first, so no notification can reach a control that is being destroyed. A pending
// learn is called off next, while the model can still be told.
void CN6ContainerMidi::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    // A note-in learn this row armed ends with it.
    if (m_iArmedBar >= 0) ArmCapture(m_iArmedBar, m_iArmedPart, false);
    DestroyN6Switches(&m_pSwitches, kSwitchCount);
    DestroyGhosts(&m_pGhosts, 1);
    DestroyEditTexts(&m_pEditTexts, 1);
    DestroyZoneBars(&m_pZoneBars, 2);
    DestroyValueBars(&m_pValueBars, 2);
    DestroyMenus(&m_pChannelMenu);
}

// Id and position are both the zero-based channel, so the result of the popup can be stored
// without conversion: item 9 reads "10" and stores 9.
void CN6ContainerMidi::CreateMenuItems(CWynPopupMenu* menu, long) {
    for (int i = 0; i < 16; ++i) menu->InsertItem(i, i, sm_asChannelMenuItemText[i], 0);
}

// Gives null before the controls exist and for an index out of range, as the getters for the zone
// and value bars do.
CN6CtrlSwitch* CN6ContainerMidi::GetSwitch(int i) const {
    return m_pSwitches && i >= 0 && i < kSwitchCount ? &m_pSwitches[i] : nullptr;
}
CN6CtrlZoneBar* CN6ContainerMidi::GetZoneBar(int i) const {
    return m_pZoneBars && i >= 0 && i < 2 ? &m_pZoneBars[i] : nullptr;
}
CPaxCtrlValueBar* CN6ContainerMidi::GetValueBar(int i) const {
    return m_pValueBars && i >= 0 && i < 2 ? &m_pValueBars[i] : nullptr;
}

// Maps a control to its table entry by kind and sub id. Unknown controls give null, which callers
// must handle; a non-null entry may still hold parameter -1.
const tagN6CtrlInfo* CN6ContainerMidi::InfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kSwit: return i >= 0 && i < kSwitchCount ? &sm_amSwitchInfo[i] : nullptr;
        case kGhos: return i == 0 ? &sm_amGhostInfo[0] : nullptr;
        case kEdte: return i == 0 ? &sm_amEditTextInfo[0] : nullptr;
        case kZoba: return i >= 0 && i < 2 ? &sm_amZoneBarInfo[i] : nullptr;
        case kVaba: return i >= 0 && i < 2 ? &sm_amValueBarInfo[i] : nullptr;
        default: return nullptr;
    }
}

// ---- Showing the model.

void CN6ContainerMidi::SetFilter(int i, long value, bool redraw) {
    // The switch shows the inverse of the stored bit: a stored 0 gives 1 on the switch and a
    // stored 1 gives 0. The index is not checked, so callers must pass 0 to 3.
    if (m_pSwitches) m_pSwitches[i].SetIntValue(static_cast<int>(value ^ 1), redraw);
}

// The text is the channel as people count it, in two digits: 0 becomes "01" and 15 becomes "16".
// The mask keeps the text within 01 to 16, so it fits the buffer, while the integer value is
// passed on unmasked.
void CN6ContainerMidi::SetChannel(long value, bool redraw) {
    if (!m_pEditTexts) return;
    char text[4];
    std::snprintf(text, sizeof text, "%02ld", (value & 15) + 1);
    m_pEditTexts[0].SetIntValue(static_cast<int>(value), redraw);
    m_pEditTexts[0].SetPtrValue(text, redraw);
}

// Reads all four limits from the model instead of taking them as arguments, so it serves both a
// full refresh and a recorded change that no longer knows which limit moved.
void CN6ContainerMidi::SetWindows(bool redraw) {
    CN6Host* model = GetModel();
    if (!model || !m_pZoneBars) return;
    const long t = Track();
    for (int bar : {kZoneVelocity, kZoneKey}) {
        m_pZoneBars[bar].SetParamZoneMax(static_cast<int>(model->GetTrackParameter(t, UpperParam(bar), 0, nullptr)), redraw);
        m_pZoneBars[bar].SetParamZoneMin(static_cast<int>(model->GetTrackParameter(t, LowerParam(bar), 0, nullptr)), redraw);
    }
}

// Redraws the whole row from the model. The background is copied first because the controls are
// drawn over it. Values are then set without redrawing, and each control is updated once at the
// end.
void CN6ContainerMidi::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pSwitches || !m_pValueBars) return;
    const long t = Track();
    if (CWynOffscreenContext* ctx = m_pLayer->GetOffscreen(); ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(),
                     m_pBackground, 0, 0);
    for (int i = 0; i < kSwitchCount; ++i) SetFilter(i, model->GetTrackParameter(t, G::kFilterParam[i], 0, nullptr), false);
    SetChannel(model->GetTrackParameter(t, kMidiCh, 0, nullptr), false);
    SetWindows(false);
    for (int i = 0; i < 2; ++i)
        m_pValueBars[i].SetIntValue(static_cast<int>(model->GetTrackParameter(t, G::kBarParam[i], 0, nullptr)), false);
    for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    m_pEditTexts[0].Update(true, false);
    for (int i = 0; i < 2; ++i) m_pZoneBars[i].Update(true, false);
    for (int i = 0; i < 2; ++i) m_pValueBars[i].Update(true, false);
}

// Passes the elapsed time to the controls. The arrays are tested one by one, so a tick does no
// harm while some of them are null.
void CN6ContainerMidi::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(step);
    if (m_pEditTexts) m_pEditTexts[0].Idle(step);
    if (m_pZoneBars)
        for (int i = 0; i < 2; ++i) m_pZoneBars[i].Idle(step);
    if (m_pValueBars)
        for (int i = 0; i < 2; ++i) m_pValueBars[i].Idle(step);
}

// Brings the needles into line with the held bits and touches only those that differ. It compares
// the present state, so a note that starts and ends between two ticks never lights a needle.
void CN6ContainerMidi::SyncNeedles() {
    CN6Host* model = GetModel();
    if (!model || !m_pZoneBars) return;
    const bool on = model->IsClearable(Track()) != 0;
    for (int bar : {kZoneVelocity, kZoneKey}) {
        const std::atomic<uint64_t>* held = bar == kZoneKey ? m_uKeysHeld : m_uVelocitiesHeld;
        CN6CtrlZoneBar& z = m_pZoneBars[bar];
        for (int v = 0; v < 128; ++v) {
            // Lighting needs the track to pass IsClearable, but putting out does not. A needle lit
            // earlier therefore still goes off on release after that condition has changed.
            if (Bit(held, v) && on && z.GetNeedle(v) != 1)
                z.SetParamNeedleOn(v, true);
            else if (!Bit(held, v) && z.GetNeedle(v) == 1)
                z.SetParamNeedleOff(v, true);
        }
    }
}

// Does at the tick what the notifications could not do at once. Parameter values come from the
// model, needles from the held bits and a learned limit from m_iCaptured.
void CN6ContainerMidi::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    if (!model || !m_pSwitches) return;
    const long t = Track();
    if (bits & kChangedFilters)
        for (int i = 0; i < kSwitchCount; ++i) SetFilter(i, model->GetTrackParameter(t, G::kFilterParam[i], 0, nullptr), true);
    if (bits & kChangedChannel) {
        SetChannel(model->GetTrackParameter(t, kMidiCh, 0, nullptr), true);
        for (int i = 0; i < 2; ++i) m_pZoneBars[i].SetParamClearAllNeedles(0, true);
    }
    if (bits & kChangedWindows) SetWindows(true);
    if (bits & kChangedBars)
        for (int i = 0; i < 2; ++i)
            m_pValueBars[i].SetIntValue(static_cast<int>(model->GetTrackParameter(t, G::kBarParam[i], 0, nullptr)), true);
    // This must follow the channel step, which clears all needles. If a channel change and a new
    // note are recorded before the same tick, the needles are cleared first and the new note is
    // then lit.
    if (bits & kChangedNeedles) SyncNeedles();
    if (bits & kChangedCapture) {
        // Taking the value and leaving -1 is one atomic step, so a capture is started once. If two
        // arrived before the tick, only the later one is left.
        const int32_t packed = m_iCaptured.exchange(-1);
        if (packed >= 0) StartCapturedEntry(packed >> 16, (packed >> 8) & 0xFF, packed & 0xFF);
    }
}

// ---- Notifications (track t only); the audio thread's only record.

void CN6ContainerMidi::OnN6HostTrackParamMidiChChanged(int32_t track, int32_t value) {
    // Other tracks' changes must be dropped before the held bits are cleared, or they would wipe
    // this row's needles.
    if (track != Track()) return;
    // The notes held on the old channel are gone with it.
    for (auto* words : {m_uKeysHeld, m_uVelocitiesHeld}) words[0] = words[1] = 0;
    // The held bits are already cleared here, because both the immediate and the recorded path
    // need that. When this returns false the controls are left alone and the update waits for
    // ApplyRecordedChanges.
    if (!ApplyNowOrRecord(kChangedChannel)) return;
    SetChannel(value, true);
    for (int i = 0; i < 2 && m_pZoneBars; ++i) m_pZoneBars[i].SetParamClearAllNeedles(0, true);
}

// The track test comes first in the condition, so a change on another track records nothing for
// this row. The limit and bar handlers below depend on the same order.
void CN6ContainerMidi::OnN6HostTrackParamKeyWindowTopChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedWindows) && m_pZoneBars)
        m_pZoneBars[kZoneKey].SetParamZoneMax(value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamKeyWindowBottomChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedWindows) && m_pZoneBars)
        m_pZoneBars[kZoneKey].SetParamZoneMin(value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamVelWindowTopChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedWindows) && m_pZoneBars)
        m_pZoneBars[kZoneVelocity].SetParamZoneMax(value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamVelWindowBottomChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedWindows) && m_pZoneBars)
        m_pZoneBars[kZoneVelocity].SetParamZoneMin(value, true);
}
// Switch indexes run program change, control change, aftertouch, damper, and must match
// G::kFilterParam and sm_amSwitchInfo. SetFilter tests for missing switches itself, so these
// handlers do not.
void CN6ContainerMidi::OnN6HostTrackParamProgramChangeChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedFilters)) SetFilter(0, value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamControlChangeChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedFilters)) SetFilter(1, value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamAfterTouchChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedFilters)) SetFilter(2, value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamDamperPedalChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedFilters)) SetFilter(3, value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamDetuneChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedBars) && m_pValueBars) m_pValueBars[kBarDetune].SetIntValue(value, true);
}
void CN6ContainerMidi::OnN6HostTrackParamTransposeChanged(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedBars) && m_pValueBars)
        m_pValueBars[kBarTranspose].SetIntValue(value, true);
}

// The bit is set before the change is recorded, so the tick that finds the record also finds the
// note. The other needle handlers keep this order.
void CN6ContainerMidi::OnN6HostKeyZoneOnReceived(int32_t track, int32_t note) {
    if (track != Track()) return;
    SetBit(m_uKeysHeld, note, true);
    if (ApplyNowOrRecord(kChangedNeedles)) SyncNeedles();
}
void CN6ContainerMidi::OnN6HostKeyZoneOffReceived(int32_t track, int32_t note) {
    if (track != Track()) return;
    SetBit(m_uKeysHeld, note, false);
    if (ApplyNowOrRecord(kChangedNeedles)) SyncNeedles();
}
// A bit stands for a velocity value, not for a single note, so notes played with equal velocity
// share one needle.
void CN6ContainerMidi::OnN6HostVelocityZoneOnReceived(int32_t track, int32_t velocity) {
    if (track != Track()) return;
    SetBit(m_uVelocitiesHeld, velocity, true);
    if (ApplyNowOrRecord(kChangedNeedles)) SyncNeedles();
}
void CN6ContainerMidi::OnN6HostVelocityZoneOffReceived(int32_t track, int32_t velocity) {
    if (track != Track()) return;
    SetBit(m_uVelocitiesHeld, velocity, false);
    if (ApplyNowOrRecord(kChangedNeedles)) SyncNeedles();
}

// Packs bar, part and value into one atomic, so the tick never sees a mixture of two captures. Key
// bar 1, upper part 2 and note 60 give 65536 + 512 + 60 = 66108. A packed capture is never
// negative, which leaves -1 free for "none".
void CN6ContainerMidi::CaptureArrived(int bar, int part, int32_t value) {
    m_iCaptured.store(PackCapture(bar, part, value));
    if (ApplyNowOrRecord(kChangedCapture)) {
        // Empties the slot when the entry starts at once; otherwise a later capture bit could
        // start the same entry again.
        m_iCaptured.store(-1);
        StartCapturedEntry(bar, part, value);
    }
}

// The learn handlers differ only in the bar and part they pass on. Whether this row asked for the
// value is decided later, in StartCapturedEntry.
void CN6ContainerMidi::OnN6HostNoteOnInKeyWindowTopChanged(int32_t track, int32_t note) {
    if (track == Track()) CaptureArrived(kZoneKey, kPartUpper, note);
}
void CN6ContainerMidi::OnN6HostNoteOnInKeyWindowBottomChanged(int32_t track, int32_t note) {
    if (track == Track()) CaptureArrived(kZoneKey, kPartLower, note);
}
void CN6ContainerMidi::OnN6HostNoteOnInVelWindowTopChanged(int32_t track, int32_t velocity) {
    if (track == Track()) CaptureArrived(kZoneVelocity, kPartUpper, velocity);
}
void CN6ContainerMidi::OnN6HostNoteOnInVelWindowBottomChanged(int32_t track, int32_t velocity) {
    if (track == Track()) CaptureArrived(kZoneVelocity, kPartLower, velocity);
}

// Asks for a full refresh instead of recording single groups, so the whole row is read again.
void CN6ContainerMidi::OnN6HostClearPart(int32_t track) {
    if (track == Track()) RequestRefresh();
}

// ---- Note-in learning.

void CN6ContainerMidi::ArmCapture(int bar, int part, bool on) {
    CN6Host* model = GetModel();
    // Only a limit can be learned; kPartBar is refused and leaves the armed state as it was.
    if (!model || (part != kPartLower && part != kPartUpper)) return;
    const bool upper = part == kPartUpper;
    // The model has a separate request for each limit, so calling one off must name the same bar
    // and part that armed it.
    if (bar == kZoneKey) {
        if (upper)
            model->ReceiveNoteOnInKeyWindowTop(on);
        else
            model->ReceiveNoteOnInKeyWindowBottom(on);
    } else {
        if (upper)
            model->ReceiveNoteOnInVelWindowTop(on);
        else
            model->ReceiveNoteOnInVelWindowBottom(on);
    }
    // Calling off sets both fields to -1. A caller that still needs the part afterwards must copy
    // it first, as OnWynCtrlKeyLostFocus does.
    m_iArmedBar = on ? bar : -1;
    m_iArmedPart = on ? part : -1;
}

void CN6ContainerMidi::StartCapturedEntry(int bar, int part, int32_t value) {
    // Only the row that asked for the note takes it: the model reports it
    // to every row on the note's channel.
    if (!m_pZoneBars || bar != m_iArmedBar || part != m_iArmedPart || value < 0 || value > 127) return;
    // The text has the form the bar displays: a note name for keys, three digits for velocities,
    // so 64 becomes "064". This only fills the entry; the limit reaches the model when the bar
    // reports a value.
    char text[16];
    if (bar == kZoneKey)
        std::snprintf(text, sizeof text, "%s", sm_acKey[value]);
    else
        std::snprintf(text, sizeof text, "%03d", static_cast<int>(value));
    CN6CtrlZoneBar& z = m_pZoneBars[bar];
    if (CWynEditTextEngine* engine = z.GetEngine(); engine && z.IsEditing()) {
        // The entry the double click opened takes the note's text.
        engine->SetText(text);
        engine->SetCursorPosition(engine->GetLength());
        z.SetDirty(true);
    } else {
        z.EnterEdit(text);
    }
    // With everything selected, the next typed character replaces the learned value instead of
    // being added to it.
    z.SetTextSelectionAll();
}

// ---- Gestures.

void CN6ContainerMidi::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long t = Track();
    const int i = c->GetSubId();
    // A switch acts on the press only; a value without the press bit is ignored. The switch is not
    // changed here, since its new state comes back through the filter notification.
    if (c->GetId() == kSwit && (value & kPressed) && i >= 0 && i < kSwitchCount) {
        // The model's filter setters switch the stored bit whatever is passed.
        model->SetTrackParameter(t, G::kFilterParam[i], 0, value ^ 1, nullptr);
    } else if (c->GetId() == kVaba && i >= 0 && i < 2 && value != c->GetIntValue()) {
        model->SetTrackParameter(t, G::kBarParam[i], 0, value, nullptr);
    }
}

// Value bars hand over typed text, which goes to the model as a string. Zone bars hand over a
// tagN6ZoneBarValue that says which limit moved and to what value.
void CN6ContainerMidi::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    if (!model || !c || !value) return;
    const long t = Track();
    const int i = c->GetSubId();
    if (c->GetId() == kVaba && i >= 0 && i < 2) {
        model->SetTrackParameterString(t, G::kBarParam[i], 0, static_cast<const char*>(value), nullptr);
    } else if (c->GetId() == kZoba && i >= 0 && i < 2) {
        tagN6ZoneBarValue pair;
        // Copying the bytes avoids assuming that the untyped pointer is suitably aligned for the
        // struct.
        std::memcpy(&pair, value, sizeof pair);
        // For the key bar, kZoneMax selects parameter 7; any other kind selects the lower limit,
        // 8.
        const long param = pair.kind == CN6CtrlZoneBar::kZoneMax ? UpperParam(i) : LowerParam(i);
        model->SetTrackParameter(t, param, 0, pair.value, nullptr);
        // The limit is set: a learn this bar armed is done.
        if (m_iArmedBar == i) ArmCapture(i, m_iArmedPart, false);
    }
}

bool CN6ContainerMidi::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c) return false;
    const long t = Track();
    const int i = c->GetSubId();
    // A command-click resets to the default and is always reported as handled, even when the
    // control has no parameter.
    if (mods & kModCommand) {
        const tagN6CtrlInfo* info = InfoOf(c);
        if (!info || info->param < 0) return true;
        if (c->GetId() == kZoba) {
            // A zone bar has two parameters, so both limits are reset: 7 and 8 for keys, 9 and 10
            // for velocities.
            ResetTrackParameterToDefault(t, info->param);
            ResetTrackParameterToDefault(t, info->param + 1);
        } else {
            ResetTrackParameterToDefault(t, info->param);
        }
        return true;
    }
    // The channel is chosen through the ghost area, which has no value of its own.
    if (c->GetId() == kGhos && i == 0) {
        ShowChannelMenu();
        return true;
    }
    return false;
}

bool CN6ContainerMidi::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int, int, int) {
    CN6Host* model = GetModel();
    if (!model || !c) return false;
    const long t = Track();
    const int i = c->GetSubId();
    if (c->GetId() == kVaba && m_pValueBars && i >= 0 && i < 2) {
        // The entry opens with the current value, sign included: -5 gives "-05", 12 gives "+12"
        // and 0 gives "+00".
        const long v = c->GetIntValue();
        char text[8];
        std::snprintf(text, sizeof text, v < 0 ? "-%02ld" : "+%02ld", v < 0 ? -v : v);
        m_pValueBars[i].EnterEdit(text);
        return true;
    }
    if (c->GetId() != kZoba || !m_pZoneBars || i < 0 || i > 1) return false;
    // The bar itself notes which part was hit. The bar part opens the window fully; a limit arms a
    // learn for that limit.
    const int part = m_pZoneBars[i].m_iDoubleClickArea;
    if (part == kPartBar) {
        // The whole range.
        model->SetTrackParameter(t, LowerParam(i), 0, i == kZoneKey ? 0 : 1, nullptr);
        model->SetTrackParameter(t, UpperParam(i), 0, 127, nullptr);
    } else {
        // A row learns one limit at a time. The earlier request is called off in the model before
        // the fields are overwritten, as afterwards nothing here would know which one to end.
        if (m_iArmedBar >= 0) ArmCapture(m_iArmedBar, m_iArmedPart, false);
        ArmCapture(i, part, true);
    }
    return true;
}

// Chooses the name to light in the strip above the rows. The indexes follow the strip's order, not
// the sub ids: the key window is 1 and the velocity window 2. It always returns false, so a move
// is never reported as handled.
bool CN6ContainerMidi::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    CN6Host* model = GetModel();
    if (!c) return false;
    int name = -1;
    switch (c->GetId()) {
        case kGhos:
        case kEdte: name = 0; break;
        case kZoba: name = c->GetSubId() == kZoneKey ? 1 : 2; break;
        case kSwit: name = 3; break;
        case kVaba: name = c->GetSubId() == kBarDetune ? 4 : 5; break;
        default: break;
    }
    if (name >= 0 && model) model->SetShowContainerLightingParamName(name, 1);
    SetCursorForInfo(name >= 0 ? InfoOf(c) : nullptr);
    return false;
}

// Leaving a zone bar while it waits for a note ends the learn. Only the bar that armed it reacts,
// so losing focus on the other bar changes nothing.
void CN6ContainerMidi::OnWynCtrlKeyLostFocus(CWynControl* c) {
    CN6Host* model = GetModel();
    if (!model || !c || c->GetId() != kZoba || !m_pZoneBars) return;
    const int i = c->GetSubId();
    if (i < 0 || i > 1 || m_iArmedBar != i) return;
    const int part = m_iArmedPart;
    ArmCapture(i, part, false);
    // The bar shows the model's limit again.
    const long param = part == kPartUpper ? UpperParam(i) : LowerParam(i);
    // Stores the value just read, so the limit itself stays the same.
    model->SetTrackParameter(Track(), param, 0, model->GetTrackParameter(Track(), param, 0, nullptr), nullptr);
}

void CN6ContainerMidi::ShowChannelMenu() {
    CN6Host* model = GetModel();
    if (!model || !m_pChannelMenu) return;
    const long t = Track();
    const long current = model->GetTrackParameter(t, kMidiCh, 0, nullptr);
    // All marks are cleared first because the menu is kept between uses and would still show the
    // previous channel's mark.
    m_pChannelMenu->CheckAllItems(false);
    m_pChannelMenu->CheckItem(static_cast<int>(current), true);
    // The area's position is relative to the row, so the row's corner and the layer offsets are
    // added to place the menu.
    const int x = G::kChannelArea.x + m_rRect.left + m_iLeftLayerWidth;
    const int y = G::kChannelArea.y + m_rRect.top + m_iUpperLayerHeight;
    const int choice = m_pChannelMenu->TrackPopup(x, y, GetWindow(), static_cast<int>(current));
    // The channel goes in both value slots: the sub slot names it, the
    // model stores the value slot.
    if (choice >= 0 && choice < 16 && choice != current) model->SetTrackParameter(t, kMidiCh, choice, choice, nullptr);
}
