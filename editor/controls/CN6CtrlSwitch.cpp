#include "editor/controls/CN6CtrlSwitch.h"

bool CN6CtrlSwitch::OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) {
    const bool taken = m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods);
    if (!HasCapture()) return taken;
    ReleaseMouse();
    return true;
}

bool CN6CtrlSwitch::OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor* f, int x, int y,
                                                 int mods, int* effect) {
    return m_pListener &&
           m_pListener->OnWynCtrlDragTrackingEnterControl(this, f, x, y, mods, effect);
}

bool CN6CtrlSwitch::OnWynDragTrackingInWindow(CWynDrag*, CWynDragFlavor* f, int x, int y,
                                              int mods, int* effect) {
    return m_pListener && m_pListener->OnWynCtrlDragTrackingInControl(this, f, x, y, mods, effect);
}

bool CN6CtrlSwitch::OnWynDragTrackingLeaveWindow(CWynDrag*) {
    return m_pListener && m_pListener->OnWynCtrlDragTrackingLeaveControl(this);
}

bool CN6CtrlSwitch::OnWynDragReceive(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                                     int* effect) {
    return m_pListener && m_pListener->OnWynCtrlDragReceive(this, f, x, y, mods, effect);
}
