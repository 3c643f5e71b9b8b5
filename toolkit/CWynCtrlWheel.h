// A vertical wheel (pitch bend, modulation) dragged up and down, optionally
// springing back to a rest value on release. It reports what the drag asks
// for; the owner sets the value back.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagWynCtrlWheelParam {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: the strip's width
    int32_t height;  // 0: the strip's height / frames
    CWynBmp* bmp;    // frame strip, required
    CWynBmp* back;   // null: opaque black under the wheel
    int32_t backX;
    int32_t backY;
    int32_t frames;
    int32_t minValue;
    int32_t maxValue;
    int32_t dragStep;  // value change per pixel
    int32_t restValue;
    uint8_t spring;
};

class CWynCtrlWheel : public CWynControl {
public:
    CWynCtrlWheel();
    ~CWynCtrlWheel() override;

    bool Create(const tagWynCtrlWheelParam* param, int id, int subId);
    int SetIntValue(int v, bool redraw) override;
    void Draw(CWynDrawContext* ctx) override;
    // The strip frame of the current value.
    int GetFrame() const;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;

private:
    tagWynCtrlWheelParam m_mParam;
    tagWynPoint m_mPress;
    int32_t m_iAccumulator;
    int32_t m_iLastValue;
};
