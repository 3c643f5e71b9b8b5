// A control that hands drag-and-drop over itself to its listener (the list,
// the instrument's switches): each drag report goes on with the control in
// front and the listener's result, false without a listener.
#pragma once

#include "toolkit/CWynControlListener.h"

class CWynDrag;
class CWynDragFlavor;

template <class Base>
class CWynDragToListener : public Base {
public:
    bool OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                                      int* effect) override {
        return this->m_pListener &&
               this->m_pListener->OnWynCtrlDragTrackingEnterControl(this, f, x, y, mods, effect);
    }
    bool OnWynDragTrackingInWindow(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                                   int* effect) override {
        return this->m_pListener &&
               this->m_pListener->OnWynCtrlDragTrackingInControl(this, f, x, y, mods, effect);
    }
    bool OnWynDragTrackingLeaveWindow(CWynDrag*) override {
        return this->m_pListener && this->m_pListener->OnWynCtrlDragTrackingLeaveControl(this);
    }
    bool OnWynDragReceive(CWynDrag*, CWynDragFlavor* f, int x, int y, int mods,
                          int* effect) override {
        return this->m_pListener &&
               this->m_pListener->OnWynCtrlDragReceive(this, f, x, y, mods, effect);
    }
};
