/*
 * Runs the real plug-in and its editor the way a host does, through the effect's dispatcher, with
 * a headless window, a clock moved by hand and scripted answers in place of the user. Answers are
 * queued before the action that needs them; the menu, alert and file dialog hooks take them up
 * while the editor runs and record what was shown. Injected input is followed by one idle pass at
 * a standing clock, while Tick moves time on and also answers file dialogs. The script is one
 * static object shared with the hooks, which are plain functions, so one harness should live at a
 * time.
 */
#include "tests/editor/layers/EditorHarness.h"

#include <cstdio>

#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6Vst.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/ReferenceImage.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynMessageBox.h"

namespace edtest {

namespace {

struct Scripts {
    // Milliseconds, as the toolkit clock reads them; Tick and the file dialog callback move this
    // on, so tests never wait for real time.
    uint64_t now = 100000;
    std::deque<std::string> menus;
    std::deque<long> alerts;
    n6test::FileDialogScript files;
    // When off, Tick leaves a file dialog that has come up unanswered.
    bool driveFiles = true;
    std::vector<std::string> shownMenus;
    std::vector<std::string> shownAlerts;
};

Scripts& S() {
    static Scripts scripts;
    return scripts;
}

// Drops the blanks that pad a caption at its end: "Save  " gives "Save", and a caption of blanks
// alone gives "". Leading blanks stay.
std::string Trimmed(const std::string& caption) {
    size_t end = caption.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : caption.substr(0, end + 1);
}

// Stands in for the popup's tracking. The top level is recorded, joined by '|', even when no
// answer is queued; 0 then means that nothing is chosen. An answer is used up before it is looked
// up, so a path that matches nothing is gone and shows only as a choice not made.
uint32_t ScriptedMenu(tagWynSystemMenu* menu, CWynWindow*, int, int, int) {
    if (!menu) return 0;
    std::string shown;
    for (const auto& item : menu->items) {
        if (!shown.empty()) shown += '|';
        shown += Trimmed(item.caption);
    }
    S().shownMenus.push_back(shown);
    if (S().menus.empty()) return 0;
    std::string path = S().menus.front();
    S().menus.pop_front();
    tagWynSystemMenu* current = menu;
    // Goes down one submenu per '/'. With "Save/Make Current All Data Default", "Save" is found
    // first and its submenu opened; the rest has no slash, so that item's selection is returned. A
    // caption that itself holds a '/' cannot be reached.
    while (current && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string head = path.substr(0, slash);
        int found = -1;
        // The search runs to the end, so of two items with the same caption the later one is
        // taken.
        for (size_t n = 0; n < current->items.size(); ++n)
            if (Trimmed(current->items[n].caption) == head) found = static_cast<int>(n);
        if (found < 0) return 0;
        if (slash == std::string::npos) return current->SelectionOf(found);
        current = current->items[found].sub;
        path = path.substr(slash + 1);
    }
    return 0;
}

// Records the message and explanation joined by ": ", the form tests compare with. With no answer
// queued it returns 1, so a test need not script an alert that merely informs.
long ScriptedAlert(const tagWynAlert& alert, CWynWindow*) {
    S().shownAlerts.push_back(alert.message + ": " + alert.explanation);
    if (S().alerts.empty()) return 1;
    long answer = S().alerts.front();
    S().alerts.pop_front();
    return answer;
}

// Formats up to three numbers. Arguments the format does not use are ignored, and text beyond 95
// characters is cut off.
std::string Line(const char* format, long a, long b = -1, long c = -1) {
    char text[96];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}

}  // namespace

// Recorder.

void NotificationRecorder::OnPaxHostModeChanged(int n, int o) { log.push_back(Line("mode %ld %ld", n, o)); }
void NotificationRecorder::OnPaxHostPageChanged(int n, int o) { log.push_back(Line("page %ld %ld", n, o)); }
void NotificationRecorder::OnPaxHostMidiIn(int8_t s, int8_t d1, int8_t d2, int32_t) {
    // The bytes come in signed; without the casts a status of 0x90 would be widened as -112 and
    // print as a long row of f's instead of "90".
    log.push_back(Line("paxmidi %02lx %ld %ld", static_cast<uint8_t>(s), static_cast<uint8_t>(d1),
                       static_cast<uint8_t>(d2)));
}
void NotificationRecorder::OnN6HostMasterVolumeChanged(int32_t v) { log.push_back(Line("volume %ld", v)); }
void NotificationRecorder::OnN6HostMidiIn(int32_t, uint8_t s, uint8_t d1, uint8_t d2) {
    log.push_back(Line("midi %02lx %ld %ld", s, d1, d2));
}
void NotificationRecorder::OnN6HostNoteOn(uint8_t n, uint8_t v) { log.push_back(Line("noteon %ld %ld", n, v)); }
void NotificationRecorder::OnN6HostNoteOff(uint8_t n, uint8_t v) { log.push_back(Line("noteoff %ld %ld", n, v)); }
void NotificationRecorder::OnN6HostPitchBend(uint8_t l, uint8_t m) { log.push_back(Line("bend %ld %ld", l, m)); }
void NotificationRecorder::OnN6HostControlModulationWheel(uint8_t c, uint8_t v) {
    log.push_back(Line("modwheel %ld %ld", c, v));
}
// Built without Line, whose buffer would cut a long name. A null name is logged as an empty one.
void NotificationRecorder::OnN6HostCurCombiNameChanged(char* name) {
    log.push_back(std::string("combiname ") + (name ? name : ""));
}

// Matches from the start of the line: "note" finds both noteon and noteoff lines, while "midi"
// does not find "paxmidi".
std::vector<std::string> NotificationRecorder::With(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    return out;
}

// Harness.

EditorHarness::EditorHarness()
    : m_pEffect(nullptr), m_bRecorderAdded(false), m_bFirstTick(true), m_pPreviousClock(nullptr) {
    // Clears answers, records and clock left by an earlier harness, as the static script outlives
    // each one.
    S() = Scripts();
    spinetest::ResetScript();
    spinetest::UseBundleResources();
    CWynHeadlessWindow::Install();
    m_pPreviousClock = WynSetToolkitClock(&EditorHarness::Clock);
    CWynPopupMenu::SetTracker(&ScriptedMenu);
    WynSetMessageBoxProvider(&ScriptedAlert);
}

EditorHarness::~EditorHarness() {
    // The order matters: Model() and Dispatch() both go through m_pEffect, so the editor is closed
    // and the recorder taken off before effClose, and the pointer is cleared last.
    if (m_pEffect) {
        Close();
        if (m_bRecorderAdded) Model()->RemoveListener(&m_mRecorder);
        Dispatch(vst::effClose);
        m_pEffect = nullptr;
    }
    // The hooks come off after the plug-in has closed, so anything its closing asks still meets
    // the scripted clock and answers.
    WynSetMessageBoxProvider(nullptr);
    CWynPopupMenu::SetTracker(nullptr);
    WynSetToolkitClock(m_pPreviousClock);
    CWynHeadlessWindow::Uninstall();
}

uint64_t EditorHarness::Clock() { return S().now; }
uint64_t EditorHarness::NowMs() const { return S().now; }

// Without an effect this does nothing and returns 0, so Tick may be called before Open.
intptr_t EditorHarness::Dispatch(int32_t op, int32_t index, intptr_t value, void* ptr) {
    return m_pEffect ? m_pEffect->dispatcher(m_pEffect, op, index, value, ptr, 0.0f) : 0;
}

// The effect is made on the first call and kept until the destructor; later calls reopen the
// editor on the same model, with its state. A negative mode leaves the model's mode alone; any
// other is set before the editor opens.
bool EditorHarness::Open(int mode) {
    if (!m_pEffect) {
        m_pEffect = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&spinetest::Callback));
        if (!m_pEffect || !Model()) return false;
        Dispatch(vst::effOpen);
        Dispatch(vst::effMainsChanged, 0, 1);
        m_bRecorderAdded = Model()->AddListener(&m_mRecorder);
    }
    if (mode >= 0) Model()->SetMode(mode, false);
    m_bFirstTick = true;
    return Dispatch(vst::effEditOpen, 0, 0, ParentWindow()) == 1 && IsOpen();
}

// Closes the editor alone; the plug-in instance lives on.
void EditorHarness::Close() {
    if (m_pEffect) Dispatch(vst::effEditClose);
}

bool EditorHarness::IsOpen() const { return Editor() && Editor()->isOpen(); }

// After Open, Tick(3) moves the clock by 200 + 17 + 17 = 234 ms, plus 17 for each pass made while
// a file dialog is driven.
void EditorHarness::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        // The timer's first pass comes 10 ticks after opening.
        S().now += m_bFirstTick ? 200 : 17;
        m_bFirstTick = false;
        Dispatch(vst::effEditIdle);
        // A file dialog that has come up is answered, the editor ticking on.
        if (S().driveFiles)
            S().files.Drive([this] {
                // Idles directly instead of calling Tick, which would enter Drive again from
                // inside itself.
                S().now += 17;
                Dispatch(vst::effEditIdle);
            });
    }
}

// Leaves the clock still, so a press and its release happen at the same time. The window is
// checked afresh because the event just handled may have closed it.
void EditorHarness::Pump() {
    if (Editor() && Editor()->IsWindowCreated()) Dispatch(vst::effEditIdle);
}

void EditorHarness::Inject(WynHostEventKind kind, int x, int y, int button, int modifiers, int clicks) {
    CWynHeadlessWindow* window = Window();
    if (!window) return;
    switch (kind) {
    case WynHostEventKind::kMouseDown:
        window->InjectPress(x, y, button, modifiers, clicks);
        break;
    case WynHostEventKind::kMouseUp:
        window->InjectRelease(x, y, button, modifiers);
        break;
    default:
        window->InjectMove(x, y, button, modifiers);
        break;
    }
    Pump();
}

void EditorHarness::Press(int x, int y, int modifiers, int button) {
    Inject(WynHostEventKind::kMouseDown, x, y, button, modifiers, 1);
}
void EditorHarness::Release(int x, int y, int modifiers, int button) {
    Inject(WynHostEventKind::kMouseUp, x, y, button, modifiers, 1);
}
void EditorHarness::Move(int x, int y, int modifiers, bool buttonDown) {
    Inject(WynHostEventKind::kMouseMove, x, y, buttonDown ? 1 : 0, modifiers, 0);
}
void EditorHarness::Click(int x, int y, int modifiers) {
    Press(x, y, modifiers);
    Release(x, y, modifiers);
}
// The control's rectangle is relative to its layer: with the layer at 100 and the control from 10
// to 30, x is 100 + 20 = 120. The move first puts the pointer there before the press.
void EditorHarness::ClickControl(const CWynControl* control, const CWynWindowLayer* layer) {
    tagWynRect l{}, c{};
    layer->GetRect(&l);
    control->GetRect(&c);
    const int x = l.left + (c.left + c.right) / 2, y = l.top + (c.top + c.bottom) / 2;
    Move(x, y);
    Click(x, y);
}
void EditorHarness::DoubleClick(int x, int y, int modifiers) {
    Click(x, y, modifiers);
    // Press sends a click count of 1, so the second press is injected directly with 2.
    Inject(WynHostEventKind::kMouseDown, x, y, 1, modifiers, 2);
    Release(x, y, modifiers);
}

// Multiplying before dividing makes the last move land exactly on the end: 0 to 10 in 4 steps
// gives 2, 5, 7, 10. With no steps the button is released at the end without a move.
void EditorHarness::Drag(int x0, int y0, int x1, int y1, int steps, int modifiers, bool tickBetween) {
    Press(x0, y0, modifiers);
    for (int i = 1; i <= steps; ++i) {
        if (tickBetween) Tick();
        Move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, modifiers, true);
    }
    Release(x1, y1, modifiers);
}

void EditorHarness::Key(int charCode, int virtualKey, int modifiers) {
    CWynHeadlessWindow* window = Window();
    if (!window) return;
    window->InjectKey(WynHostEventKind::kKeyDown, charCode, virtualKey, modifiers);
    window->InjectKey(WynHostEventKind::kKeyUp, charCode, virtualKey, modifiers);
    Pump();
}

void EditorHarness::Type(const char* text) {
    // The cast keeps bytes above 127 from becoming negative codes. A null text types nothing.
    for (const char* c = text; c && *c; ++c) Key(static_cast<unsigned char>(*c));
}

void EditorHarness::AnswerMenu(const std::string& path) { S().menus.push_back(path); }
void EditorHarness::AnswerAlert(long button) { S().alerts.push_back(button); }
void EditorHarness::AnswerFile(const std::string& path) { S().files.answers.push_back(path); }
void EditorHarness::AnswerFileDialogs(bool on) { S().driveFiles = on; }
const std::vector<std::string>& EditorHarness::ShownMenus() const { return S().shownMenus; }
const std::vector<std::string>& EditorHarness::ShownAlerts() const { return S().shownAlerts; }
const std::vector<n6test::SeenFileDialog>& EditorHarness::ShownFileDialogs() const { return S().files.seen; }

const std::vector<int32_t>& EditorHarness::AutomatedIndices() const { return spinetest::Script().automatedIndex; }
const std::vector<float>& EditorHarness::AutomatedValues() const { return spinetest::Script().automatedValue; }
const std::vector<int32_t>& EditorHarness::BeginEdits() const { return spinetest::Script().beginEdits; }
const std::vector<int32_t>& EditorHarness::EndEdits() const { return spinetest::Script().endEdits; }

CN6Host* EditorHarness::Model() const {
    if (!m_pEffect) return nullptr;
    // The effect's object is an untyped pointer to an AudioEffect, so it is cast back to that type
    // before going down to CN6Vst.
    return static_cast<CN6Vst*>(static_cast<AudioEffect*>(m_pEffect->object))->GetModel();
}

CN6VstEditor* EditorHarness::Editor() const {
    if (!m_pEffect) return nullptr;
    auto* object = static_cast<CN6Vst*>(static_cast<AudioEffect*>(m_pEffect->object));
    return dynamic_cast<CN6VstEditor*>(object->getEditor());
}

CN6LayerManager* EditorHarness::Manager() const { return Editor() ? Editor()->GetLayerManager() : nullptr; }

CWynHeadlessWindow* EditorHarness::Window() const {
    if (!Editor() || !Editor()->IsWindowCreated()) return nullptr;
    // This cast relies on the constructor having installed the headless window as the toolkit's
    // host window.
    return static_cast<CWynHeadlessWindow*>(Editor()->GetHostWindow());
}

const CWynBmp& EditorHarness::Image() const {
    // Static, so the reference returned stays valid when there is no window.
    static const CWynBmp empty;
    return Window() ? Window()->GetImage() : empty;
}

::testing::AssertionResult EditorHarness::MatchesReference(const std::string& relativePath) const {
    std::string why;
    if (n6test::MatchesReference(Image(), relativePath, &why)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

bool EditorHarness::SavePNG(const std::string& path) const { return Window() && Window()->SavePNG(path.c_str()); }

// Feeds silence and drops the output. There is at least one buffer each way, even for an effect
// that reports no channels; frames must not be negative, as it becomes an unsigned size.
void EditorHarness::ProcessBlock(int frames) {
    if (!m_pEffect) return;
    std::vector<std::vector<float>> in(static_cast<size_t>(std::max(1, m_pEffect->numInputs)),
                                       std::vector<float>(static_cast<size_t>(frames)));
    std::vector<std::vector<float>> out(static_cast<size_t>(std::max(1, m_pEffect->numOutputs)),
                                        std::vector<float>(static_cast<size_t>(frames)));
    std::vector<float*> ins, outs;
    for (auto& c : in) ins.push_back(c.data());
    for (auto& c : out) outs.push_back(c.data());
    m_pEffect->processReplacing(m_pEffect, ins.data(), outs.data(), frames);
}

}  // namespace edtest
