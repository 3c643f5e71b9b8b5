// What every control reports to its owner (a page or a layer). The first
// argument is the reporting control; mouse points are control-local.
// Callbacks with a result: true means the owner took the event and the
// control does nothing more with it. Every default does nothing.
#pragma once

class CWynControl;
class CWynDragFlavor;

class CWynControlListener {
public:
    virtual ~CWynControlListener() = default;

    virtual void OnWynCtrlFloatValueChanged(CWynControl*, float) {}
    virtual void OnWynCtrlIntValueChanged(CWynControl*, int) {}
    // A text field finished an edit with Return; the argument is the text.
    virtual void OnWynCtrlPtrValueChanged(CWynControl*, void*) {}
    virtual bool OnWynCtrlDefaultFloatValueRequired(CWynControl*, float*) { return false; }
    virtual bool OnWynCtrlDefaultIntValueRequired(CWynControl*, int*) { return false; }
    virtual bool OnWynCtrlDefaultPtrValueRequired(CWynControl*, void*) { return false; }
    virtual void OnWynCtrlBeginEdit(CWynControl*) {}
    virtual void OnWynCtrlEndEdit(CWynControl*) {}
    virtual bool OnWynCtrlMouseLButtonDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseLButtonDoubleClick(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseLButtonUp(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseLButtonLongDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseMButtonDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseMButtonDoubleClick(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseMButtonUp(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseMButtonLongDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseRButtonDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseRButtonDoubleClick(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseRButtonUp(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseRButtonLongDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseMove(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlMouseLostCapture(CWynControl*) { return false; }
    virtual bool OnWynCtrlMouseWheelMoved(CWynControl*, int, int, int, int, int) { return false; }
    virtual bool OnWynCtrlDragTrackingEnterControl(CWynControl*, CWynDragFlavor*, int, int, int,
                                                   int*) {
        return false;
    }
    virtual bool OnWynCtrlDragTrackingInControl(CWynControl*, CWynDragFlavor*, int, int, int,
                                                int*) {
        return false;
    }
    virtual bool OnWynCtrlDragTrackingLeaveControl(CWynControl*) { return false; }
    virtual bool OnWynCtrlDragReceive(CWynControl*, CWynDragFlavor*, int, int, int, int*) {
        return false;
    }
    virtual bool OnWynCtrlKeyGetFocus(CWynControl*) { return false; }
    virtual void OnWynCtrlKeySetFocus(CWynControl*) {}
    virtual void OnWynCtrlKeyLostFocus(CWynControl*) {}
    virtual bool OnWynCtrlKeyDown(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlKeyRepeat(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlKeyUp(CWynControl*, int, int, int) { return false; }
    virtual bool OnWynCtrlKeyChar(CWynControl*, int) { return false; }
    // Control-specific events (the list's kinds 0..7).
    virtual bool OnWynCtrlEvent(CWynControl*, int, int, void*) { return false; }
};
