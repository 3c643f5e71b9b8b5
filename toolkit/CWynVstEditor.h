// The toolkit's VST editor: an AEffEditor that is also the toolkit window.
// open() makes the window as a child of the host's window (an X11 window
// id; headless in tests) at the size getRect reports, close() destroys it.
// The host's idle calls read the window's input events and drive the
// editor's own 60 Hz timer (first pass 10 ticks after opening, then every
// tick); with super idle off (hosts that drive idle themselves) every host
// idle runs one pass. Every host entry takes the UI lock, and nothing a
// failure inside the toolkit throws reaches the host.
#pragma once

#include <cstdint>

#include "compat/vst/AEffEditor.h"
#include "toolkit/CWynKeyListener.h"
#include "toolkit/CWynWindow.h"

class CWynMouse;

class CWynVstEditor : public AEffEditor, public CWynWindow, public CWynKeyListener {
public:
    explicit CWynVstEditor(AudioEffect* effect);
    ~CWynVstEditor() override;

    bool getRect(vst::ERect** rect) override;
    // False (nothing open) without a usable parent or display.
    bool open(void* systemWindow) override;
    void close() override;
    void idle() override;
    void draw(vst::ERect* rect) override;
    void update();
    // Lets go of the mouse capture and the key focus.
    void sleep() override;
    // Stores the knob mode for the controls (CWynControl::sm_iGlobalKnobMode);
    // false: their drags do not depend on it.
    bool setKnobMode(int mode) override;

    bool OnCreate() override;
    virtual void OnIdle() override;
    virtual void ValueChanged(int, float) {}
    CWynMouse* GetMouse() const;

    // The display's keyboard focus is on the editor's window (or the
    // host's window it lives in).
    bool IsWindowActive() override;
    // The editor's window is the one under the pointer.
    bool IsMouseOnWindow() override;
    void GetClientRect(tagWynRect* rect) const override;
    void Update(tagWynRect* rect) override;
    // The keyboard stays the host's: a control that took it for its arrow
    // keys gives it back when the pointer leaves the editor (a field being
    // typed in keeps it).
    void MacDispatchEvent(WynHostEvent event) override;
    // Hover: the raw mouse moves of this editor's window.
    bool OnWynMouseMacMouseMove(CWynMouse* mouse, const WynHostEvent* event) override;

    // The editor rectangle getRect hands out.
    void SetEditorRect(int left, int top, int right, int bottom);
    const vst::ERect& GetEditorRect() const { return m_rEditor; }

    void SetSuperIdle(bool on) { m_bSuperIdle = on ? 1 : 0; }
    bool GetSuperIdle() const { return m_bSuperIdle != 0; }
    // True while the editor is open with its own idle timer.
    bool IsIdleTimerInstalled() const { return m_bTimerInstalled; }
    // Idle passes run since opening.
    int GetIdlePassCount() const { return m_iPasses; }

protected:
    vst::ERect m_rEditor;
    uint8_t m_bSuperIdle;
    bool m_bTimerInstalled;

private:
    void RunIdlePass();
    bool OpenInner(void* systemWindow);
    void CloseInner();

    double m_dTimerDueMs;
    int m_iPasses;
    bool m_bServicesJoined;
};
