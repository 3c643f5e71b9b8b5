// An invisible click area: reports its value with bit 31 set when pressed
// and the plain value when released, and passes right presses and moves to
// its listener (the memory-card overlay's pictures and names, the pages'
// popup anchors).
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

struct tagN6CtrlGhostParam {
    int32_t x, y, width, height;
};

class CN6CtrlGhost : public CWynControl {
public:
    enum : uint32_t { kPressed = 0x80000000u };
    static const tagN6CtrlGhostParam sm_mInitParam;

    CN6CtrlGhost();
    ~CN6CtrlGhost() override;

    void Initialize() override;
    bool Create(const tagN6CtrlGhostParam* rec, int id, int subId);
    using CWynControl::Create;
    void Destroy() override;
    // Draws nothing: whatever the layer shows under the area stays.
    void Draw(CWynDrawContext*) override {}

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;

    bool IsPressed() const { return m_uPressed != 0; }
    const tagN6CtrlGhostParam& GetParam() const { return m_mParam; }

private:
    tagN6CtrlGhostParam m_mParam;
    uint32_t m_uPressed;
};
