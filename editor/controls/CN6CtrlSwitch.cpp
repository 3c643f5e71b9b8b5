/*
 * Tells any listener of a release before dropping capture; either counts as handled.
 */
#include "editor/controls/CN6CtrlSwitch.h"

bool CN6CtrlSwitch::OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) {
    const bool taken = m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods);
    if (!HasCapture()) return taken;
    ReleaseMouse();
    return true;
}
