// One layer of a toolkit window: a rectangle of the window (in window
// coordinates) with its own offscreen and its own controls. It first routes
// the mouse and drags inside its rectangle to its controls, in the order
// they were added, and handles what they leave. Layers are composited only
// while shown; Create puts a layer on top of its window's stack, hidden.
#pragma once

#include <vector>

#include "platform/WynSystem.h"
#include "toolkit/CWynDragListener.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynKeyListener.h"
#include "toolkit/CWynMouseListener.h"

class CWynControl;
class CWynOffscreenContext;
class CWynWindow;

class CWynWindowLayer : public CWynMouseListener,
                        public CWynKeyListener,
                        public CWynDragListener,
                        public CWynKeyFocusListener {
public:
    CWynWindowLayer();
    ~CWynWindowLayer() override;

    CWynWindowLayer(const CWynWindowLayer&) = delete;
    CWynWindowLayer& operator=(const CWynWindowLayer&) = delete;

    // Global mouse forms reach a layer that holds the mouse capture.
    bool OnWynMouseLButtonDownGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseLButtonDoubleClickGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseLButtonUpGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseRButtonDownGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseRButtonDoubleClickGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseRButtonUpGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseMButtonDownGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseMButtonDoubleClickGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseMButtonUpGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseMoveGlobal(CWynMouse*, int, int, int) override;
    bool OnWynMouseWheelMovedGlobal(CWynMouse*, int, int, int, int, int) override;
    using CWynMouseListener::OnWynMouseLButtonDownGlobal;
    using CWynMouseListener::OnWynMouseLButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseLButtonUpGlobal;
    using CWynMouseListener::OnWynMouseRButtonDownGlobal;
    using CWynMouseListener::OnWynMouseRButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseRButtonUpGlobal;
    using CWynMouseListener::OnWynMouseMButtonDownGlobal;
    using CWynMouseListener::OnWynMouseMButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseMButtonUpGlobal;
    using CWynMouseListener::OnWynMouseMoveGlobal;

    bool OnWynDragTrackingEnterWindowGlobal(CWynDrag*, CWynDragFlavor*, int, int, int,
                                            int*) override;
    bool OnWynDragTrackingInWindowGlobal(CWynDrag*, CWynDragFlavor*, int, int, int, int*) override;
    bool OnWynDragTrackingLeaveWindowGlobal(CWynDrag*) override;
    bool OnWynDragReceiveGlobal(CWynDrag*, CWynDragFlavor*, int, int, int, int*) override;

    using CWynKeyFocusListener::OnWynKeyDown;
    using CWynKeyFocusListener::OnWynKeyLostFocus;
    using CWynKeyFocusListener::OnWynKeyUp;
    using CWynKeyListener::OnWynKeyDown;
    using CWynKeyListener::OnWynKeyLostFocus;
    using CWynKeyListener::OnWynKeyUp;

    // Makes the w x h offscreen, places the layer at (x, y) on top of the
    // window's stack (hidden) and returns OnCreate().
    virtual bool Create(int x, int y, int w, int h, CWynWindow* window);
    // False when not created or when OnDestroy refuses.
    virtual bool Destroy();
    virtual bool Resize(int w, int h, bool redraw);
    virtual bool Move(int x, int y, bool now);
    virtual bool Show(bool now);
    virtual bool Hide(bool now);
    virtual bool AddControl(CWynControl* control, bool redraw);
    virtual bool RemoveControl(CWynControl* control, bool redraw);
    virtual void RemoveAllControls();
    // Redraws at once the rect (layer coordinates) or the whole layer.
    virtual void Update(const tagWynRect* rect);
    virtual void Update();

    virtual bool OnCreate() { return true; }
    virtual bool OnDestroy() { return true; }
    // The window took the layer out of its stack.
    virtual void OnRemoveFromParent(CWynWindow* window);
    virtual void OnSizeChanging(int*, int*) {}
    virtual void OnSizeChanged(int, int) {}
    virtual void OnMoving(int*, int*) {}
    virtual void OnMoved(int, int) {}

    // First routing of the window's mouse events, in layer coordinates.
    virtual bool PreMouseLButtonDown(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseLButtonUp(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseRButtonDown(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseRButtonDoubleClick(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseRButtonUp(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseMButtonDown(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseMButtonDoubleClick(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseMButtonUp(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseMove(CWynMouse* m, int x, int y, int mods);
    virtual bool PreMouseWheelMoved(CWynMouse* m, int x, int y, int axis, int delta, int mods);
    // The Pre form of kind (axis and delta only for the wheel).
    bool PreMouse(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis = 0,
                  int delta = 0);

    // Shows a rect of the layer (layer coordinates) in the window, at once
    // or at the next flush.
    void CopyToWindow(const tagWynRect* rect, bool now);
    void CopyToWindow(int x, int y, int w, int h, bool now);
    void CopyToWindow(bool now);

    void GetRect(tagWynRect* rect) const {
        if (rect) *rect = m_rRect;
    }
    bool IsShow() const { return m_bShown; }
    bool IsCreated() const { return m_bCreated; }
    int GetWidth() const;
    int GetHeight() const;
    CWynOffscreenContext* GetOffscreen() const { return m_pOffscreen; }
    CWynWindow* GetParentWindow() const { return m_pParent; }
    int GetNumControls() const { return static_cast<int>(m_aControls.size()); }
    CWynControl* GetControlByIndex(int i) const;

    bool GlobalToLocal(tagWynPoint* p) const;
    bool LocalToGlobal(tagWynPoint* p) const;

    bool SetFocus(CWynKeyFocusListener* l);
    bool ReleaseFocus(CWynKeyFocusListener* l);
    bool IsFocused(CWynKeyFocusListener* l) const;
    void ReleaseFocus() { ReleaseFocus(static_cast<CWynKeyFocusListener*>(this)); }
    void ReleaseKeyFocus() {}

private:
    // The window makes itself the parent of a layer it takes in.
    friend class CWynWindow;

    // Lets a control go: it drops the key focus, hears of it, has no layer.
    void DetachControl(CWynControl* control);
    // A rect of the layer in window coordinates.
    tagWynRect ToWindow(const tagWynRect& r) const;
    // The mouse routing shared by every Pre form: kind picks the handler.
    bool Route(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis = 0,
               int delta = 0);
    bool RouteGlobal(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis = 0,
                     int delta = 0);

    bool m_bCreated;
    tagWynRect m_rRect;
    CWynWindow* m_pParent;
    CWynOffscreenContext* m_pOffscreen;
    bool m_bShown;
    std::vector<CWynControl*> m_aControls;
};
