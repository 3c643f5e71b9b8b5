/*
 * Turns gestures on two wheels and a keyboard into MIDI messages for the model, and shows on the
 * same controls what the model reports. Outgoing, OnWynCtrlIntValueChanged picks a handler by
 * control id and sub id, and the handler calls SendMidi. Incoming, the OnN6Host handlers set bits
 * or store values in atomics, which IdleControls empties on the next tick. ShowNote joins the two
 * paths by combining the mouse-held bits with the reported ones. Controls exist between
 * CreateControls and DestroyControls, and code outside that span finds null pointers and does
 * nothing.
 */
#include "editor/layers/CN6LowerLayer.h"

#include <new>

#include "editor/layers/N6LowerLayerGeometry.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6KeyboardLayout.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorPress = 10;
// Marks a keyboard value as a press; the low seven bits carry the note.
constexpr uint32_t kNoteOnBit = 0x80000000u;
constexpr int kUpperBmp = 0;
constexpr int kLeftBmp = 2;

CWynBmp* Bitmap(long index) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources ? resources->GetBmp(index) : nullptr;
}

// Turns a geometry row into a wheel record at compile time. The bitmap is known only at run time,
// so CreateWheels fills it into a copy. The values are positional and must keep the order of the
// record's fields.
constexpr tagWynCtrlWheelParam WheelRow(int row) {
    const tagN6LowerWheelRow& r = kN6LowerWheelRows[row];
    return {r.x,       r.y,       0,        0,         nullptr,           nullptr,
            r.x,       r.y,       kN6WheelFrames,      kN6LowerWheelMin,  kN6LowerWheelMax,
            kN6LowerWheelStep,    r.restValue,         r.spring};
}

// Runs as the initializer of a static member, so it uses the layout tables and no resources. The
// bitmap stays null from the empty braces until CreateKeyboard sets it in a copy.
tagWynCtrlKeyboardParam KeyboardParam() {
    const tagN6KeyboardLayout& layout = N6GetKeyboardLayout();
    tagWynCtrlKeyboardParam p{};
    p.x = kN6KeyboardX;
    p.y = kN6KeyboardY;
    p.keys = kN6KeyboardKeys;
    p.slices = kN6KeyboardSlices;
    p.sliceTable = layout.slices;
    p.keyTable = layout.keys;
    p.keyMap = layout.map;
    p.lowestNote = kN6KeyboardLowestNote;
    return p;
}

}  // namespace

const tagWynCtrlWheelParam CN6LowerLayer::sm_amWheelParam[kNumWheels] = {WheelRow(0), WheelRow(1)};
const tagWynCtrlKeyboardParam CN6LowerLayer::sm_mKeyboardParam = KeyboardParam();
// Indexed by the wheel's sub id, so the order must match kWheelPitchBend and kWheelModulation.
const CN6LowerLayer::ControlProc CN6LowerLayer::sm_apWheelProc[kNumWheels] = {
    &CN6LowerLayer::WheelProcPitchBend, &CN6LowerLayer::WheelProcModulation};
const CN6LowerLayer::ControlProc CN6LowerLayer::sm_apKeyboardProc[1] = {
    &CN6LowerLayer::KeyboardProcKeyboard};

// The reported wheel values start at -1, meaning nothing to apply, because 0 is a real wheel
// position.
CN6LowerLayer::CN6LowerLayer()
    : m_pWheels(nullptr),
      m_pKeyboard(nullptr),
      m_auNoteDown{0, 0},
      m_auNoteChanged{0, 0},
      m_aiReportedWheel{-1, -1},
      m_auHeld{0, 0} {}

// Does nothing more if OnDestroy has already run, since both destroy methods return on a null
// pointer.
CN6LowerLayer::~CN6LowerLayer() { DestroyControls(); }

void CN6LowerLayer::GetDefaultRect(tagWynRect* rect) {
    if (!rect) return;
    CWynBmp* upper = Bitmap(kUpperBmp);
    CWynBmp* left = Bitmap(kLeftBmp);
    CWynBmp* back = Bitmap(kBackBmp);
    // The strip starts below the upper and left bitmaps together: heights of 100 and 300 put its
    // top at 400. A bitmap that cannot be had adds 0.
    const int top = (upper ? upper->GetHeight() : 0) + (left ? left->GetHeight() : 0);
    WynSetRect(rect, 0, top, back ? back->GetWidth() : 0, top + (back ? back->GetHeight() : 0));
}

CWynCtrlWheel* CN6LowerLayer::GetWheel(int index) const {
    return m_pWheels && index >= 0 && index < kNumWheels ? &m_pWheels[index] : nullptr;
}

// Controls.

bool CN6LowerLayer::OnCreate() {
    if (!CreateControls()) throw kCreationException;
    return true;
}

bool CN6LowerLayer::OnDestroy() {
    DestroyControls();
    return true;
}

// Wheels come first. If the keyboard then fails, the wheels remain until DestroyControls frees
// them.
bool CN6LowerLayer::CreateControls() { return CreateWheels() && CreateKeyboard(); }

void CN6LowerLayer::DestroyControls() {
    DestroyWheels();
    DestroyKeyboard();
}

bool CN6LowerLayer::CreateWheels() {
    // A second call without DestroyWheels in between fails and leaves the existing wheels alone.
    if (m_pWheels) return false;
    CWynBmp* strip = Bitmap(kWheelBmp);
    if (!strip) return false;
    m_pWheels = new (std::nothrow) CWynCtrlWheel[kNumWheels];
    if (!m_pWheels) return false;
    for (int i = 0; i < kNumWheels; ++i) {
        // Works on a copy because the shared table is const and has no bitmap.
        tagWynCtrlWheelParam p = sm_amWheelParam[i];
        p.bmp = strip;
        if (!m_pWheels[i].Create(&p, kWheelId, i)) {
            // The clean-up goes over both wheels, including the one that failed and any not
            // reached yet, so RemoveControl and Destroy must cope with those.
            DestroyWheels();
            return false;
        }
        AddControl(&m_pWheels[i], false);
        m_pWheels[i].SetMouseCursorIdInMouseDown(kCursorPress);
        m_pWheels[i].Show(false);
        m_pWheels[i].SetIntValue(p.restValue, false);
        // The listener comes after the rest value, so setting up a wheel cannot reach
        // WheelProcPitchBend or WheelProcModulation and send MIDI.
        m_pWheels[i].SetListener(this);
    }
    return true;
}

void CN6LowerLayer::DestroyWheels() {
    CWynCtrlWheel* wheels = m_pWheels;
    if (!wheels) return;
    // The member is cleared first, so anything that runs during removal already sees no wheels.
    // Each wheel leaves the layer before its memory is freed.
    m_pWheels = nullptr;
    for (int i = 0; i < kNumWheels; ++i) {
        RemoveControl(&wheels[i], false);
        wheels[i].Destroy();
    }
    delete[] wheels;
}

bool CN6LowerLayer::CreateKeyboard() {
    if (m_pKeyboard) return false;
    tagWynCtrlKeyboardParam p = sm_mKeyboardParam;
    p.bmp = Bitmap(kKeyboardBmp);
    if (!p.bmp) return false;
    m_pKeyboard = new (std::nothrow) CWynCtrlKeyboard();
    if (!m_pKeyboard) return false;
    if (!m_pKeyboard->Create(&p, kKeyboardId, 0)) {
        DestroyKeyboard();
        return false;
    }
    AddControl(m_pKeyboard, false);
    m_pKeyboard->SetMouseCursorIdInMouseDown(kCursorPress);
    m_pKeyboard->Show(false);
    m_pKeyboard->SetListener(this);
    return true;
}

void CN6LowerLayer::DestroyKeyboard() {
    CWynCtrlKeyboard* keyboard = m_pKeyboard;
    if (!keyboard) return;
    // Same order as for the wheels: clear the member, take the control out of the layer, destroy
    // it, then free it.
    m_pKeyboard = nullptr;
    RemoveControl(keyboard, false);
    keyboard->Destroy();
    delete keyboard;
}

// Idle and drawing.

void CN6LowerLayer::OnIdle(unsigned long elapsedMs) { IdleControls(static_cast<long>(elapsedMs)); }

void CN6LowerLayer::ApplyReportedNotes() {
    if (!m_pKeyboard) return;
    for (int word = 0; word < 2; ++word) {
        // The state is read after taking the changes: at least as new as
        // each of them.
        uint64_t changed = m_auNoteChanged[word].exchange(0);
        while (changed) {
            // The loop condition matters here, because counting trailing zeros of 0 is undefined.
            const int bit = __builtin_ctzll(changed);
            // Clears the lowest set bit, so the loop runs once per changed note: binary 1100
            // becomes 1000, then 0.
            changed &= changed - 1;
            // Bit 5 of word 1 is note 69.
            ShowNote(static_cast<uint32_t>(word * 64 + bit));
        }
    }
}

// The note's upper part picks the word and its low six bits the bit: note 69 is word 1, bit 5.
// Because both sources are combined, releasing the mouse does not lift a key that the model still
// reports as sounding.
void CN6LowerLayer::ShowNote(uint32_t note) {
    if (!m_pKeyboard || note > 127) return;
    const uint64_t bit = uint64_t{1} << (note & 63);
    const bool on = ((m_auHeld[note >> 6] | m_auNoteDown[note >> 6].load()) & bit) != 0;
    // Note 60 is passed as 0x8000003C when pressed and as 60 when released.
    m_pKeyboard->SetIntValue(static_cast<int>(on ? note | kNoteOnBit : note), true);
}

void CN6LowerLayer::IdleControls(long elapsedMs) {
    ApplyReportedNotes();
    for (int i = 0; m_pWheels && i < kNumWheels; ++i) {
        // Takes the newest report and marks it as used. Reports that came earlier in the same tick
        // have been overwritten and are not shown.
        const int32_t v = m_aiReportedWheel[i].exchange(-1);
        if (v >= 0) m_pWheels[i].SetIntValue(v, true);
    }
    for (int i = 0; m_pWheels && i < kNumWheels; ++i) m_pWheels[i].OnIdle(static_cast<int>(elapsedMs));
    if (m_pKeyboard) m_pKeyboard->OnIdle(static_cast<int>(elapsedMs));
}

void CN6LowerLayer::OnRefresh() {
    CWynOffscreenContext* ctx = GetOffscreen();
    CWynBmp* back = Bitmap(kBackBmp);
    // The background goes down before the controls, which would otherwise be painted over.
    if (ctx && back) {
        ctx->ClearRect(0, 0, back->GetWidth(), back->GetHeight());
        ctx->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
    }
    for (int i = 0; m_pWheels && i < kNumWheels; ++i) m_pWheels[i].Update(true, false);
    if (m_pKeyboard) m_pKeyboard->Update(true, false);
}

// Gestures.

bool CN6LowerLayer::OnWynCtrlMouseMove(CWynControl* control, int x, int y, int) {
    // A wheel counts over its whole area, the keyboard just where the position gives a note.
    bool overKey = false;
    if (control && control->GetId() == kWheelId)
        overKey = true;
    else if (control && control == m_pKeyboard)
        overKey = m_pKeyboard->GetNoteByPosition(x, y) >= 0;
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        mouse->SetCursorById(overKey ? kCursorPress : kCursorArrow);
    return false;
}

void CN6LowerLayer::OnWynCtrlIntValueChanged(CWynControl* control, int value) {
    if (!control) return;
    const int sub = control->GetSubId();
    // The sub id is checked against the table size before it is used as an index.
    if (control->GetId() == kWheelId && sub >= 0 && sub < kNumWheels)
        (this->*sm_apWheelProc[sub])(control, value);
    else if (control->GetId() == kKeyboardId && sub == 0)
        (this->*sm_apKeyboardProc[sub])(control, value);
}

void CN6LowerLayer::SendMidi(uint8_t status, uint8_t data1, uint8_t data2) {
    // The callers give status bytes with channel bits of 0. Without a model the message is
    // dropped.
    if (m_pModel) m_pModel->MidiInFromGUI(status, data1, data2, 0);
}

void CN6LowerLayer::KeyboardProcKeyboard(CWynControl*, long value) {
    const auto v = static_cast<uint32_t>(value);
    const uint32_t note = v & 0x7F;
    const uint64_t bit = uint64_t{1} << (note & 63);
    if (v & kNoteOnBit) {
        SendMidi(0x90, static_cast<uint8_t>(v & 0xFF), 127);
        // Marking the note as held before ShowNote makes the key go down at once, without waiting
        // for the model's report.
        m_auHeld[note >> 6] |= bit;
    } else {
        // A note-on with velocity 0 counts as a note-off in MIDI.
        SendMidi(0x90, static_cast<uint8_t>(note), 0);
        m_auHeld[note >> 6] &= ~bit;
    }
    ShowNote(note);
}

// The wheel runs in tenths of a MIDI step. A value of 640 gives high byte 64 and low byte 0, the
// centre 8192. At 1270 the low byte becomes 127 as well, so the top reaches the full 16383 instead
// of 16256.
void CN6LowerLayer::WheelProcPitchBend(CWynControl*, long value) {
    const long msb = value / 10;
    SendMidi(0xE0, msb == 127 ? 127 : 0, static_cast<uint8_t>(msb));
}

void CN6LowerLayer::WheelProcModulation(CWynControl*, long value) {
    // Controller 1 is the modulation wheel. The division drops the remainder, so 640 and 645 both
    // send 64.
    SendMidi(0xB0, 1, static_cast<uint8_t>(value / 10));
}

// Reports of the model (audio thread).

void CN6LowerLayer::OnN6HostNoteOn(uint8_t note, uint8_t velocity) {
    if (!velocity || note > 127) return;
    const uint64_t bit = uint64_t{1} << (note & 63);
    m_auNoteDown[note >> 6].fetch_or(bit);
    // The changed bit is set after the state bit. The other way round, the idle tick could take
    // the change, read the old state and miss the press.
    m_auNoteChanged[note >> 6].fetch_or(bit);
}

void CN6LowerLayer::OnN6HostNoteOff(uint8_t note, uint8_t) {
    if (note > 127) return;
    const uint64_t bit = uint64_t{1} << (note & 63);
    m_auNoteDown[note >> 6].fetch_and(~bit);
    // A note that starts and ends between two ticks leaves one change with the state off, so its
    // key is not shown pressed by the report.
    m_auNoteChanged[note >> 6].fetch_or(bit);
}

void CN6LowerLayer::OnN6HostPitchBend(uint8_t, uint8_t msb) {
    // Just the high byte moves the wheel: 64 becomes 640, the reverse of the division in
    // WheelProcPitchBend.
    m_aiReportedWheel[kWheelPitchBend].store(static_cast<int32_t>(msb & 0x7F) * 10);
}

void CN6LowerLayer::OnN6HostControlModulationWheel(uint8_t controller, uint8_t value) {
    // Other controllers have no control on this layer.
    if (controller != 1) return;
    m_aiReportedWheel[kWheelModulation].store(static_cast<int32_t>(value & 0x7F) * 10);
}
