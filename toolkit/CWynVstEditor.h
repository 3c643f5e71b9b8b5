// The toolkit's VST editor: an AEffEditor that is also the toolkit window
// living in the host's window. Headless stand-in: "opening" creates the
// headless CWynWindow on the host's parent id; the host's idle calls tick it.
// While the super-idle flag is set (the default) the real toolkit installs
// its own ~60 Hz idle timer on open; here that is only recorded. Every entry
// from the host takes the UI lock.
#pragma once

#include <cstdint>

#include "compat/vst/AEffEditor.h"
#include "toolkit/CWynWindow.h"

class CWynVstEditor : public AEffEditor, public CWynWindow {
public:
    explicit CWynVstEditor(AudioEffect* effect);
    ~CWynVstEditor() override;

    bool getRect(vst::ERect** rect) override;
    bool open(void* systemWindow) override;
    void close() override;
    void idle() override;

    bool OnCreate() override;

    // The editor rectangle getRect hands out.
    void SetEditorRect(int left, int top, int right, int bottom);
    const vst::ERect& GetEditorRect() const { return m_rEditor; }

    void SetSuperIdle(bool on) { m_bSuperIdle = on ? 1 : 0; }
    bool GetSuperIdle() const { return m_bSuperIdle != 0; }
    // True while the editor is open with its own idle timer.
    bool IsIdleTimerInstalled() const { return m_bTimerInstalled; }

protected:
    vst::ERect m_rEditor;
    uint8_t m_bSuperIdle;
    bool m_bTimerInstalled;
};
