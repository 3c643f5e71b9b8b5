// The instrument's switch: the toolkit switch (which already hands pointer
// moves to its listener) that also hands its release and drag-and-drop over
// it to its listener, and leaves character keys (the space bar) to its owner.
#pragma once

#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynDragToListener.h"

class CN6CtrlSwitch : public CWynDragToListener<CWynCtrlSwitch> {
public:
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnKeyChar(int) override { return false; }
};
