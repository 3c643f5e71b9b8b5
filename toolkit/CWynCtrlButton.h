// A push button: two frames per state (released, pressed); it reports a
// click (its value) when released over itself, nothing when released
// outside or when the capture is lost.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagWynCtrlButtonParam {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: the bitmap's width
    int32_t height;  // 0: the bitmap's height / (2 x states)
    CWynBmp* bmp;    // required
    CWynBmp* back;
    int32_t backX;
    int32_t backY;
    int32_t states;  // at least 1
    uint8_t unused;
};

class CWynCtrlButton : public CWynControl {
public:
    static const tagWynCtrlButtonParam sm_mInitParam;

    CWynCtrlButton();
    ~CWynCtrlButton() override;

    bool Create(const tagWynCtrlButtonParam* param, int id, int subId);
    void Destroy() override;
    int SetIntValue(int v, bool redraw) override;
    void Draw(CWynDrawContext* ctx) override;
    bool IsPressed() const { return m_uPressed != 0; }
    int GetFrame() const { return 2 * m_iValue + (m_uPressed ? 1 : 0); }

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;

private:
    tagWynCtrlButtonParam m_mParam;
    uint32_t m_uPressed;
};
