// The instrument's switch: the toolkit switch (which already hands pointer
// moves to its listener) that also hands its release and drag-and-drop over
// it to its listener, and leaves character keys (the space bar) to its owner.
#pragma once

#include "toolkit/CWynCtrlSwitch.h"

class CN6CtrlSwitch : public CWynCtrlSwitch {
public:
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnKeyChar(int) override { return false; }

    bool OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                                      int* effect) override;
    bool OnWynDragTrackingInWindow(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                                   int* effect) override;
    bool OnWynDragTrackingLeaveWindow(CWynDrag*) override;
    bool OnWynDragReceive(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                          int* effect) override;
};
