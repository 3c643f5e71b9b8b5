// The toolkit's window: an ordered stack of layers (index 0 at the bottom),
// each with its own offscreen, composited bottom to top into the window's
// image and shown in a host window (X11, or headless in tests). It keeps
// the rectangles waiting to be redrawn (update method 0: one union rect;
// 1: a list), routes mouse events to the layers from the top down and drags
// from the bottom up, converts between screen and window coordinates and
// owns the window's key focus.
//
// A window that shows a model names the model's lock (SetModelGuard): every
// input event and every idle tick then runs in a UI hold of it (see
// CWynGuard), and the window's drawing steps outside that hold.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/WynSystem.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDragListener.h"
#include "toolkit/CWynMouseListener.h"
#include "toolkit/WynHostEvent.h"

class CWynDrawContext;
class CWynGuard;
class CWynHostWindow;
class CWynKeyFocus;
class CWynKeyFocusListener;
class CWynWindowLayer;

class CWynWindow : public CWynMouseListener, public CWynDragListener {
public:
    CWynWindow();
    ~CWynWindow() override;

    CWynWindow(const CWynWindow&) = delete;
    CWynWindow& operator=(const CWynWindow&) = delete;

    // Makes the host window (a child of parent) with the given client size,
    // then OnCreate; false (and no window) when either fails.
    bool CreateWindow(void* parent, int width, int height);
    // OnDestroy, then the host window goes.
    void DestroyWindow();
    bool IsWindowCreated() const { return m_bCreated; }
    void* GetParentWindow() const { return m_pParent; }
    CWynHostWindow* GetHostWindow() const { return m_pHostWindow; }
    // The composited image the host window shows.
    const CWynBmp& GetImage() const { return m_mImage; }

    // One idle tick: the file dialogs' and alerts' answers, then, when the
    // window exists, in a UI hold of the model's guard: the end of a
    // gesture held here on a state the host has replaced since, and OnIdle.
    void Tick();

    // The lock of the model the window's handlers read and write (none for
    // a window without a model).
    void SetModelGuard(CWynGuard* guard) { m_pModelGuard = guard; }
    CWynGuard* GetModelGuard() const { return m_pModelGuard; }

    // Layer stack.
    bool AddLayer(CWynWindowLayer* layer, bool redraw);
    bool RemoveLayer(CWynWindowLayer* layer, bool redraw);
    void RemoveAllLayers(bool redraw);
    int GetLayerIndex(const CWynWindowLayer* layer) const;
    int GetNumLayers() const { return static_cast<int>(m_aLayers.size()); }
    CWynWindowLayer* GetLayer(int index) const;
    // order 1: to the bottom, 0: to the top, others: no move. False for a
    // layer that is not in the stack.
    bool OrderLayer(CWynWindowLayer* layer, int order, bool redraw);

    // Updating.
    void SetUpdateMethod(long method);
    long GetUpdateMethod() const { return m_iUpdateMethod; }
    void DrawLayers(tagWynRect* rect, bool now);
    void DrawLayers(bool now);
    // Composites the rect (null: the client rect) now and shows it.
    virtual void Update(tagWynRect* rect);
    virtual void AddUpdateRect(const tagWynRect* rect);
    virtual void FlushUpdateRect();
    virtual void GetClientRect(tagWynRect* rect) const;
    virtual void GetWindowRect(tagWynRect* rect) const;
    // The rectangles waiting (method 1) and the union (method 0).
    const std::vector<tagWynRect>& GetUpdateRects() const { return m_aUpdateRects; }
    const tagWynRect& GetUpdateUnion() const { return m_rUnion; }

    // Screen <-> window coordinates; false without a host window.
    bool GlobalToLocal(tagWynPoint* p) const;
    bool LocalToGlobal(tagWynPoint* p) const;

    // Key focus.
    bool SetFocus(CWynKeyFocusListener* l);
    bool ReleaseFocus(CWynKeyFocusListener* l);
    bool IsFocused(CWynKeyFocusListener* l) const;
    // The key focus's holder is a field with text being typed in.
    bool IsKeyFocusTyping() const;
    CWynKeyFocus* GetKeyFocus() const { return m_pKeyFocus; }

    // The host hides the window now (its window unmapped, or inside one
    // that is); a dialog is hidden with the window it belongs to. A menu of
    // the window closes when it is.
    virtual bool IsHiddenByHost();
    // The window this one is a dialog of (null: none).
    virtual const CWynWindow* GetOwnerWindow() const { return nullptr; }
    // How often the host has replaced the state the window shows (a chunk
    // set, a program it chose); 0 for a window without such a state. A menu,
    // a drag or a control held down (a knob turned) in the window is about
    // the state it began on and ends, acting on nothing, once this has moved
    // on. Read on any thread.
    virtual uint32_t GetHostReplacements() const { return 0; }
    virtual bool IsWindowActive() { return false; }
    virtual bool IsMouseOnWindow() { return false; }
    virtual bool OnCreate();
    virtual void OnDestroy();
    virtual void OnIdle();
    // Composites the shown layers into ctx over rect, bottom to top.
    virtual void OnUpdate(CWynDrawContext* context, tagWynRect* rect);
    virtual void OnPostUpdate(CWynDrawContext* context, tagWynRect* rect);

    // Mouse routing, window coordinates: shown layers under the point from
    // the top down.
    bool OnWynMouseLButtonDown(CWynMouse*, int, int, int) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int, int, int) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int, int, int) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int, int, int) override;
    bool OnWynMouseRButtonDoubleClick(CWynMouse*, int, int, int) override;
    bool OnWynMouseRButtonUp(CWynMouse*, int, int, int) override;
    bool OnWynMouseMButtonDown(CWynMouse*, int, int, int) override;
    bool OnWynMouseMButtonDoubleClick(CWynMouse*, int, int, int) override;
    bool OnWynMouseMButtonUp(CWynMouse*, int, int, int) override;
    bool OnWynMouseMove(CWynMouse*, int, int, int) override;
    bool OnWynMouseWheelMoved(CWynMouse*, int, int, int, int, int) override;
    using CWynMouseListener::OnWynMouseWheelMoved;
    // Screen coordinates: the mouse service learns the event, then the
    // window-coordinate form runs.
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
    // Presses at the point the mouse service holds.
    bool OnWynMouseLButtonDownGlobal(CWynMouse*) override;
    bool OnWynMouseRButtonDownGlobal(CWynMouse*) override;
    using CWynMouseListener::OnWynMouseLButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseLButtonUpGlobal;
    using CWynMouseListener::OnWynMouseRButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseRButtonUpGlobal;
    using CWynMouseListener::OnWynMouseMButtonDownGlobal;
    using CWynMouseListener::OnWynMouseMButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseMButtonUpGlobal;
    using CWynMouseListener::OnWynMouseMoveGlobal;

    // Drags: shown layers from the bottom up, then the window's own form.
    bool OnWynDragTrackingEnterWindowGlobal(CWynDrag*, CWynDragFlavor*, int, int, int,
                                            int*) override;
    bool OnWynDragTrackingInWindowGlobal(CWynDrag*, CWynDragFlavor*, int, int, int, int*) override;
    bool OnWynDragTrackingLeaveWindowGlobal(CWynDrag*) override;
    bool OnWynDragReceiveGlobal(CWynDrag*, CWynDragFlavor*, int, int, int, int*) override;

    // A drag from the system over the window. kind: 0 enter, 1 within,
    // 2 leave, 3 drop. Entries are the dragged files (one item each).
    // Returns the effect for the cursor and the drop action.
    enum class SystemDrag { kEnter, kWithin, kLeave, kDrop };
    int MacHandleSystemDrag(SystemDrag kind, const std::vector<const char*>& files, int screenX,
                            int screenY, int modifiers);
    // The same with the drag's entries already in a received list.
    int MacHandleSystemDrag(SystemDrag kind, CWynDragFlavor* list, int screenX, int screenY,
                            int modifiers);
    int GetDragEffect() const { return m_iDragEffect; }

    // Reads the host window's events and routes each (mouse, wheel, keys,
    // focus, exposure), each in a UI hold of the model's guard.
    void MacPumpEvents();
    // A dialog modal to this window: while one is set, the window goes on
    // ticking and drawing, but the input read by MacPumpEvents (mouse, keys,
    // drags) is dropped, and a press brings the dialog to the front. An
    // alert of the window (WynMessageBox) holds its input the same way.
    void SetModalWindow(CWynWindow* dialog) { m_pModalWindow = dialog; }
    CWynWindow* GetModalWindow() const { return m_pModalWindow; }
    virtual void MacDispatchEvent(WynHostEvent event);
    void MacSetCursor(int id);
    void MacTakeKeyFocus();
    // Hands the keyboard back to the host's window (the key focus has no
    // holder any more).
    void MacReturnKeyFocus();
    // Every pointer event of the display to this window while on (the mouse
    // service's grab for a capture holder); false when refused.
    bool MacGrabPointer(bool on);
    // A drag or a menu took the pointer from the press held here, and its
    // release with it: the press ends now (no button held, the capture let
    // go if it is this window's), as when the system takes the capture
    // away; and again once the press's handlers are done, for a control
    // that took the capture after the menu.
    void MacEndPress();

    // Input events routed so far (presses, releases, drags, wheel, keys,
    // drops; not hover, focus or exposure): what may have edited.
    uint64_t GetInputEventCount() const { return m_uInputEvents; }

    // Counters for tests.
    int GetTickCount() const { return m_iTicks; }
    int GetFlushCount() const { return m_iFlushes; }

protected:
    // Composites one rect (clipped to the client) into the image and shows it.
    void Redraw(tagWynRect rect);
    // Takes a host window made by the caller (deleted on failure), then
    // OnCreate; false (and no window) when either fails.
    bool AttachHostWindow(CWynHostWindow* host, void* parent, int width, int height);
    // The client area took a new size: the image follows.
    void MacClientResized(int width, int height);
    // The mouse service learns the event's points and modifiers.
    void NoteMouse(CWynMouse* mouse, int screenX, int screenY, tagWynPoint local, int m);

private:
    // Shown layers under the point, from the top down, by their Pre forms.
    bool RouteToLayers(WynMouseKind kind, CWynMouse* mouse, int x, int y, int m, int axis = 0,
                       int delta = 0);
    // A screen-coordinate event: noted, converted, then the local form.
    bool RouteGlobal(WynMouseKind kind, CWynMouse* mouse, int x, int y, int m);
    void RouteEvent(WynHostEvent e);
    // The client area's top left on the screen.
    bool ScreenOrigin(int* x, int* y) const;

    void* m_pParent;
    bool m_bCreated;
    CWynHostWindow* m_pHostWindow;
    CWynBmp m_mImage;
    std::vector<CWynWindowLayer*> m_aLayers;
    tagWynRect m_rUnion;
    std::vector<tagWynRect> m_aUpdateRects;
    long m_iUpdateMethod;
    CWynKeyFocus* m_pKeyFocus;
    int m_iDragEffect;
    tagWynRect m_rClient;
    int m_iButtonsDown;
    // Counts MacEndPress: a press during whose handlers it moved is over.
    uint32_t m_uPressesEnded = 0;
    int m_iTicks;
    int m_iFlushes;
    CWynWindow* m_pModalWindow = nullptr;
    uint64_t m_uInputEvents = 0;
    CWynGuard* m_pModelGuard = nullptr;
    // While a pointer event is dispatched, the origin its screen and window
    // points give: its handlers convert points without asking the server.
    bool m_bEventOrigin = false;
    int m_iEventOriginX = 0, m_iEventOriginY = 0;
    // Expires with the object: an event handler may delete its window.
    std::shared_ptr<int> m_pLife = std::make_shared<int>(0);
};
