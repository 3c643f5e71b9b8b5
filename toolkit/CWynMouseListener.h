// Receiver of the toolkit's mouse events. Local forms carry the receiver's
// own coordinates, Global forms screen coordinates; m is the modifier set
// (1 Shift, 2 Command, 4 Option, 8 Control). True = handled: the event goes
// no further. Every default returns false.
#pragma once

class CWynMouse;
struct WynHostEvent;

// The local mouse forms by kind, for code that routes every kind alike.
enum class WynMouseKind { kLDown, kLDouble, kLUp, kRDown, kRDouble, kRUp, kMDown, kMDouble, kMUp,
                          kMove, kWheel };

class CWynMouseListener {
public:
    virtual ~CWynMouseListener() = default;

    // Calls the local form of kind (axis and delta only for the wheel).
    bool DeliverMouse(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis = 0,
                      int delta = 0) {
        switch (kind) {
            case WynMouseKind::kLDown: return OnWynMouseLButtonDown(m, x, y, mods);
            case WynMouseKind::kLDouble: return OnWynMouseLButtonDoubleClick(m, x, y, mods);
            case WynMouseKind::kLUp: return OnWynMouseLButtonUp(m, x, y, mods);
            case WynMouseKind::kRDown: return OnWynMouseRButtonDown(m, x, y, mods);
            case WynMouseKind::kRDouble: return OnWynMouseRButtonDoubleClick(m, x, y, mods);
            case WynMouseKind::kRUp: return OnWynMouseRButtonUp(m, x, y, mods);
            case WynMouseKind::kMDown: return OnWynMouseMButtonDown(m, x, y, mods);
            case WynMouseKind::kMDouble: return OnWynMouseMButtonDoubleClick(m, x, y, mods);
            case WynMouseKind::kMUp: return OnWynMouseMButtonUp(m, x, y, mods);
            case WynMouseKind::kMove: return OnWynMouseMove(m, x, y, mods);
            case WynMouseKind::kWheel: return OnWynMouseWheelMoved(m, x, y, axis, delta, mods);
        }
        return false;
    }

    virtual bool OnWynMouseLButtonDown(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseLButtonDoubleClick(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseLButtonUp(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseRButtonDown(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseRButtonDoubleClick(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseRButtonUp(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMButtonDown(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMButtonDoubleClick(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMButtonUp(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMove(CWynMouse*, int, int, int) { return false; }
    // Global forms: with the screen point, or without it when the caller
    // has stored the points and modifiers in the mouse service.
    virtual bool OnWynMouseLButtonDownGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseLButtonDownGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseLButtonDoubleClickGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseLButtonDoubleClickGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseLButtonUpGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseLButtonUpGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseRButtonDownGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseRButtonDownGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseRButtonDoubleClickGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseRButtonDoubleClickGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseRButtonUpGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseRButtonUpGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseMButtonDownGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMButtonDownGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseMButtonDoubleClickGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMButtonDoubleClickGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseMButtonUpGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMButtonUpGlobal(CWynMouse*) { return false; }
    virtual bool OnWynMouseMoveGlobal(CWynMouse*, int, int, int) { return false; }
    virtual bool OnWynMouseMoveGlobal(CWynMouse*) { return false; }
    // axis 0 horizontal, 1 vertical; delta in signed wheel steps.
    virtual bool OnWynMouseWheelMoved(CWynMouse*, int, int, int, int, int) { return false; }
    virtual bool OnWynMouseWheelMovedGlobal(CWynMouse*, int, int, int, int, int) { return false; }
    // A second wheel form the toolkit never calls.
    virtual bool OnWynMouseWheelMoved(CWynMouse*, int, int, int) { return false; }
    // The receiver held the capture and no longer does.
    virtual void OnWynMouseLostCapture(CWynMouse*) {}
    // A raw mouse-moved event of the system.
    virtual bool OnWynMouseMacMouseMove(CWynMouse*, const WynHostEvent*) { return false; }
};
