// Receiver of drag-and-drop over a window. effect receives what a drop
// would do: 0 none, 1 move, 2 copy, 3 alias. Modifiers without Control.
#pragma once

// Callbacks for a drag that passes over a window or is dropped on it, in two parallel sets, one
// with Global in its names. Each default returns false and leaves the effect as the caller set it,
// so a listener overrides just what it needs.
class CWynDrag;
class CWynDragFlavor;

class CWynDragListener {
public:
    virtual ~CWynDragListener() = default;

    // The ints are x, y and the modifiers; the pointer is the effect.
    virtual bool OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor*, int, int, int, int*) {
        return false;
    }
    virtual bool OnWynDragTrackingInWindow(CWynDrag*, CWynDragFlavor*, int, int, int, int*) {
        return false;
    }
    virtual bool OnWynDragTrackingLeaveWindow(CWynDrag*) { return false; }
    virtual bool OnWynDragReceive(CWynDrag*, CWynDragFlavor*, int, int, int, int*) { return false; }
    virtual bool OnWynDragTrackingEnterWindowGlobal(CWynDrag*, CWynDragFlavor*, int, int, int,
                                                    int*) {
        return false;
    }
    virtual bool OnWynDragTrackingInWindowGlobal(CWynDrag*, CWynDragFlavor*, int, int, int,
                                                 int*) {
        return false;
    }
    virtual bool OnWynDragTrackingLeaveWindowGlobal(CWynDrag*) { return false; }
    virtual bool OnWynDragReceiveGlobal(CWynDrag*, CWynDragFlavor*, int, int, int, int*) {
        return false;
    }
};
