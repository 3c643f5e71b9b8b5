// The editor over the real plug-in for headless tests: the plug-in object
// with its model, the real editor and layer manager on a headless window,
// idle ticks on a fake clock, mouse and key injection at window
// coordinates, scripted answers for menus, alerts and file dialogs, a
// recorder of the model's notifications and the host's automation, and the
// window's picture.
//
// One harness at a time (the toolkit's hooks are process-wide).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "compat/vst/VstAbi.h"
#include "plugin/CN6HostListener.h"
#include "tests/support/FileDialogScript.h"
#include "toolkit/WynHostEvent.h"
#include "toolkit/WynToolkitClock.h"

class CN6Host;
class CN6LayerManager;
class CN6VstEditor;
class CWynBmp;
class CWynControl;
class CWynWindowLayer;
class CWynHeadlessWindow;

namespace edtest {

// What the model told its listeners, one line per notification in the order
// they came ("mode 2 0", "page 5 1", "volume 80", "noteon 60 127", ...).
class NotificationRecorder : public CN6HostListener {
public:
    void OnPaxHostModeChanged(int newMode, int oldMode) override;
    void OnPaxHostPageChanged(int newPage, int oldPage) override;
    void OnPaxHostMidiIn(int8_t status, int8_t data1, int8_t data2, int32_t delta) override;
    void OnN6HostMasterVolumeChanged(int32_t volume) override;
    void OnN6HostMidiIn(int32_t track, uint8_t status, uint8_t data1, uint8_t data2) override;
    void OnN6HostNoteOn(uint8_t note, uint8_t velocity) override;
    void OnN6HostNoteOff(uint8_t note, uint8_t velocity) override;
    void OnN6HostPitchBend(uint8_t lsb, uint8_t msb) override;
    void OnN6HostControlModulationWheel(uint8_t controller, uint8_t value) override;
    void OnN6HostCurCombiNameChanged(char* name) override;

    // Lines that begin with prefix.
    std::vector<std::string> With(const std::string& prefix) const;
    std::vector<std::string> log;
};

class EditorHarness {
public:
    EditorHarness();
    ~EditorHarness();

    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    // Makes the plug-in (when none exists), sets the mode when one is given
    // (0..3) and opens the editor; false when any step fails.
    bool Open(int mode = -1);
    // Closes the editor; the plug-in stays.
    void Close();
    bool IsOpen() const;

    // n passes of the editor's timer; the first after opening waits out the
    // timer's start.
    void Tick(int n = 1);
    uint64_t NowMs() const;

    // Mouse and keys at window coordinates (the events go through the
    // headless window and the editor's event pump at the next Tick or Pump).
    void Press(int x, int y, int modifiers = 0, int button = 1);
    void Release(int x, int y, int modifiers = 0, int button = 1);
    void Move(int x, int y, int modifiers = 0, bool buttonDown = false);
    void Click(int x, int y, int modifiers = 0);
    // The pointer moves to the centre of a control of layer and clicks there.
    void ClickControl(const CWynControl* control, const CWynWindowLayer* layer);
    void DoubleClick(int x, int y, int modifiers = 0);
    // Press at (x0, y0), steps moves to (x1, y1), release; a timer pass
    // between steps when tickBetween is set.
    void Drag(int x0, int y0, int x1, int y1, int steps = 4, int modifiers = 0, bool tickBetween = false);
    // A key down (and up) of one character; virtualKey as WynHostEvent has it.
    void Key(int charCode, int virtualKey = 0, int modifiers = 0);
    void Type(const char* text);
    // Delivers the queued events now, without a timer pass: a host idle call
    // that comes before the editor's timer is due.
    void Pump();

    // Scripted answers, used in order. A menu answer names the item's
    // caption (trailing blanks ignored), with "/" between the captions of
    // a submenu path ("Load/Program"); "" chooses nothing. A menu shown
    // without an answer chooses nothing, an alert without one answers 1, a
    // file dialog without one is cancelled.
    void AnswerMenu(const std::string& path);
    void AnswerAlert(long button);
    // An absolute path, "" to cancel, or n6test::FileDialogScript::kLeaveOpen.
    // The toolkit's file dialogs are answered at the ticks after they came
    // up (by the scripted user of tests/support/FileDialogScript.h), unless
    // the test works them itself (off).
    void AnswerFile(const std::string& path);
    void AnswerFileDialogs(bool on);
    // What was shown: each menu's captions joined by "|"; each alert as
    // "caption: text"; each file dialog as the scripted user saw it.
    const std::vector<std::string>& ShownMenus() const;
    const std::vector<std::string>& ShownAlerts() const;
    const std::vector<n6test::SeenFileDialog>& ShownFileDialogs() const;

    // The host side: automation, begin and end of edits.
    const std::vector<int32_t>& AutomatedIndices() const;
    const std::vector<float>& AutomatedValues() const;
    const std::vector<int32_t>& BeginEdits() const;
    const std::vector<int32_t>& EndEdits() const;

    NotificationRecorder& Notifications() { return m_mRecorder; }

    vst::AEffect* Effect() const { return m_pEffect; }
    CN6Host* Model() const;
    CN6VstEditor* Editor() const;
    CN6LayerManager* Manager() const;
    CWynHeadlessWindow* Window() const;
    // The composited window (what the host window shows).
    const CWynBmp& Image() const;
    // The picture against the committed reference (a change writes the new
    // image beside it).
    ::testing::AssertionResult MatchesReference(const std::string& relativePath) const;
    bool SavePNG(const std::string& path) const;

    // One audio block of n frames through the plug-in.
    void ProcessBlock(int frames = 64);

    static void* ParentWindow() { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001)); }

private:
    static uint64_t Clock();
    intptr_t Dispatch(int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr);
    void Inject(WynHostEventKind kind, int x, int y, int button, int modifiers, int clicks);

    vst::AEffect* m_pEffect;
    NotificationRecorder m_mRecorder;
    bool m_bRecorderAdded;
    bool m_bFirstTick;
    WynClockFunction m_pPreviousClock;
};

}  // namespace edtest
