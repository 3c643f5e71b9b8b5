// The multi-state push switch of every on/off, tab, mode and selector
// button. It never changes its own value on a click: it reports
// value | 0x80000000 at the press and the plain value at the release, and
// the listener sets the new state back with SetIntValue.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagWynCtrlSwitchParamEx {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: the strip's width
    int32_t height;  // 0: the strip's height / frames
    CWynBmp* bmp;    // frame strip, required
    CWynBmp* back;   // optional picture under the switch
    int32_t backX;
    int32_t backY;
    int32_t states;  // at least 1
    uint8_t oneFramePerState;  // else two per state: released, pressed
    uint8_t disabledFrame;     // one more frame after the state frames
};

class CWynCtrlSwitch : public CWynControl {
public:
    enum : uint32_t { kPressed = 0x80000000u };

    CWynCtrlSwitch();
    ~CWynCtrlSwitch() override;

    bool CreateEx(const tagWynCtrlSwitchParamEx* param, int id, int subId);
    void Initialize() override;
    void Destroy() override;
    void Draw(CWynDrawContext* ctx) override;
    // A negative value shows the pressed look (and stores the minimum).
    int SetIntValue(int v, bool redraw) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;
    bool OnKeyChar(int ch) override;

    bool IsPressed() const { return m_uPressed != 0; }
    int GetNumFrames() const { return m_iFrames; }
    // The strip frame Draw shows now.
    int GetCurrentFrame() const;
    // Another strip of the same frames (an owner whose pictures follow its
    // state); null is ignored.
    void SetBitmap(CWynBmp* bmp) {
        if (bmp && bmp != m_pBmp) {
            m_pBmp = bmp;
            m_bDirty = true;
        }
    }
    // Owners clear it to let the space bar pass.
    bool m_bSpaceKey;

protected:
    CWynBmp* m_pBmp;
    CWynBmp* m_pBack;
    int32_t m_iBackX;
    int32_t m_iBackY;
    int32_t m_iStates;
    bool m_bOneFramePerState;
    bool m_bDisabledFrame;
    int32_t m_iFrames;
    uint32_t m_uPressed;
};
