// A vertical slider with a fixed number of positions: the top row is the
// highest position. It reports the position under the pointer while the
// button is held; the listener sets the value back.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagWynCtrlSlideSwitchParam {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: the strip's width
    int32_t height;  // 0: the strip's height / positions
    CWynBmp* bmp;    // frame strip, one frame per position; required
    CWynBmp* back;
    int32_t backX;
    int32_t backY;
    int32_t positions;  // at least 1
    int32_t unused;
};

class CWynCtrlSlideSwitch : public CWynControl {
public:
    CWynCtrlSlideSwitch();
    ~CWynCtrlSlideSwitch() override;

    bool Create(const tagWynCtrlSlideSwitchParam* param, int id, int subId);
    void Destroy() override;
    void Draw(CWynDrawContext* ctx) override;
    int SetIntValue(int v, bool redraw) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;

    // The position under a control-local y.
    int PositionAt(int y) const;

private:
    void Report(int y);

    tagWynCtrlSlideSwitchParam m_mParam;
    tagWynPoint m_mPress;
};
