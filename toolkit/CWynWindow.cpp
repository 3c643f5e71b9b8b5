/*
 * Composites a stack of layers into one image, shows it in a system window, and routes that
 * window's input to the layers. MacPumpEvents takes the waiting events and passes each through
 * MacDispatchEvent to RouteEvent, which picks the mouse capture holder, the layers, the key focus
 * or the drag handlers. Drawing runs the other way: rects are redrawn at once or queued until
 * FlushUpdateRect, and Redraw composes and presents them. AttachHostWindow sets up the state all
 * this needs and DestroyWindow takes it down. Handlers may close or even delete the window, so
 * code that follows one checks m_pLife or m_pHostWindow first.
 */
#include "toolkit/CWynWindow.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynKeyFocus.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/WynDragTracker.h"
#include "toolkit/WynMessageBox.h"

namespace {

// Shared edges count as inside, so a rect contains itself. AddUpdateRect relies on that to drop
// exact duplicates.
bool Contains(const tagWynRect& outer, const tagWynRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Without an overlap the result is turned inside out: 0 to 10 clipped to 20 to 30 gives left 20
// and right 10. Callers must test Empty before using the rect.
void Clip(tagWynRect* r, const tagWynRect& to) {
    r->left = std::max(r->left, to.left);
    r->top = std::max(r->top, to.top);
    r->right = std::min(r->right, to.right);
    r->bottom = std::min(r->bottom, to.bottom);
}

bool Empty(const tagWynRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// These are the kinds withheld while a dialog is up; focus, expose, close and the rest still pass.
// MacDispatchEvent also builds its test for pointer events on this list, so a kind added here
// changes both.
bool IsInput(WynHostEventKind kind) {
    switch (kind) {
        case WynHostEventKind::kMouseDown:
        case WynHostEventKind::kMouseUp:
        case WynHostEventKind::kMouseMove:
        case WynHostEventKind::kMouseWheel:
        case WynHostEventKind::kKeyDown:
        case WynHostEventKind::kKeyRepeat:
        case WynHostEventKind::kKeyUp:
        case WynHostEventKind::kDragEnter:
        case WynHostEventKind::kDragWithin:
        case WynHostEventKind::kDragLeave:
        case WynHostEventKind::kDragDrop:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The key focus lives from here to the destructor, with or without a system window, so the focus
// methods use it without a null test.
CWynWindow::CWynWindow()
    : m_pParent(nullptr), m_bCreated(false), m_pHostWindow(nullptr), m_rUnion{0, 0, 0, 0},
      m_iUpdateMethod(0), m_pKeyFocus(new CWynKeyFocus()), m_iDragEffect(0),
      m_rClient{0, 0, 0, 0}, m_iButtonsDown(0), m_iTicks(0), m_iFlushes(0) {}

CWynWindow::~CWynWindow() {
    // The lists below are the process's: a host may close an instance (and
    // with it an editor never opened) while another instance's editor works
    // on another thread.
    CWynUiLock lock;
    // The destructor does not go through DestroyWindow, so OnDestroy is not called from here. A
    // derived class that needs it has to close the window earlier, as the standalone window and
    // the editor do in their destructors.
    WynDragUnregisterWindow(this);
    CWynFileDialog::ForgetOwner(this);
    WynAlertWithdrawAllFor(this);
    // Layers still in the stack forget their window; they are not deleted.
    while (!m_aLayers.empty()) RemoveLayer(m_aLayers.back(), false);
    delete m_pHostWindow;
    delete m_pKeyFocus;
}

// An open window is closed before the size is looked at, so a call refused for its size still
// leaves the old window gone.
bool CWynWindow::CreateWindow(void* parent, int width, int height) {
    if (m_bCreated) DestroyWindow();
    if (width <= 0 || height <= 0) return false;
    return AttachHostWindow(CWynHostWindow::Create(parent, width, height), parent, width, height);
}

void CWynWindow::MacClientResized(int width, int height) {
    if (!m_bCreated || width <= 0 || height <= 0) return;
    // The client rect changes only once the new picture exists; if that fails, neither the rect
    // nor the screen is touched.
    if (!m_mImage.Create(width, height)) return;
    WynSetRect(&m_rClient, 0, 0, width, height);
    Update(nullptr);
}

// Takes ownership of the host window in all cases: on failure it is deleted here, and the caller
// must not use it again. The object itself survives a failure and can be tried again.
bool CWynWindow::AttachHostWindow(CWynHostWindow* host, void* parent, int width, int height) {
    if (!host) return false;
    if (m_bCreated || !m_mImage.Create(width, height)) {
        delete host;
        return false;
    }
    // The window is complete before OnCreate is asked, so the handler can add layers, read the
    // client rect and draw. GetClientRect fills in nothing until m_bCreated is true.
    m_pHostWindow = host;
    m_pParent = parent;
    WynSetRect(&m_rClient, 0, 0, width, height);
    m_bCreated = true;
    if (OnCreate()) {
        // Registered for drags only after OnCreate accepts, so a refused window has nothing to
        // unregister.
        WynDragRegisterWindow(this);
        return true;
    }
    // Undone by hand and not through DestroyWindow, so OnDestroy does not run for a window whose
    // OnCreate refused. Layers that OnCreate added stay in the stack until they are removed or the
    // object goes.
    m_bCreated = false;
    m_pParent = nullptr;
    delete m_pHostWindow;
    m_pHostWindow = nullptr;
    m_mImage.Destroy();
    return false;
}

// The order matters: modal loops and dialogs end while the window still works, then OnDestroy runs
// with the system window and picture still in place, and only then are those freed. A second call
// does nothing.
void CWynWindow::DestroyWindow() {
    if (!m_bCreated) return;
    // A menu or drag loop still running would otherwise go on using a window that is being taken
    // apart.
    CWynModalLoop::EndLoopsOf(this);
    WynDragUnregisterWindow(this);
    // Dialogs modal to the window end as cancelled while their owners live.
    CWynFileDialog::CancelAllFor(this);
    WynAlertWithdrawAllFor(this);
    m_pModalWindow = nullptr;
    // Last chance for a derived class to use the window: m_bCreated, the picture and the layers
    // are all still valid.
    OnDestroy();
    m_bCreated = false;
    m_pParent = nullptr;
    // Rects still queued belong to this picture and are dropped, so a window opened later on the
    // same object starts with an empty queue.
    m_aUpdateRects.clear();
    WynSetRect(&m_rUnion, 0, 0, 0, 0);
    // The mouse service keeps a pointer to the window it last heard from, so it is told before the
    // system window goes.
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->MacForgetWindow(this);
    {
        // The system window goes outside the model's lock: it needs
        // nothing of the model, and the server may take its time; so does
        // the picture, whose megabytes of memory take theirs to give back.
        CWynGuard::StepOut outside;
        delete m_pHostWindow;
        m_pHostWindow = nullptr;
        m_mImage.Destroy();
    }
    // The release of a button held now will not arrive here. Without this a reopened window would
    // take hover moves for a drag.
    m_iButtonsDown = 0;
}

// One idle pass, in a fixed order: the file dialogs, then the check for an outdated capture, then
// OnIdle. The last two run with the model held.
void CWynWindow::Tick() {
    if (!m_bCreated) return;
    ++m_iTicks;
    // Expires when this object is destroyed. It is a local copy, so it can be tested after a
    // handler has deleted the window, when reading a member could not.
    const std::weak_ptr<int> life = m_pLife;
    // Open file dialogs take their steps first, outside the model's lock:
    // listing a folder asks the listener about every item, and the
    // listener's answers take the lock themselves, one short hold each.
    CWynFileDialog::MacIdleAll();
    // An answer's handler may have closed the window.
    if (life.expired() || !m_bCreated) return;
    // Taken only now, after the dialogs, and kept until OnIdle returns.
    CWynGuard::UiHold hold(m_pModelGuard);
    // A knob held, a part dragged here on a state the host has replaced
    // since ends now, not when the hand next moves (the host hears the edit
    // end); what the hand does afterwards has no holder to act on.
    CWynMouse* mouse = CWynMouse::GetInstance();
    // Only a capture that belongs to this window is ended; a gesture in another window is left to
    // that window's own tick.
    if (mouse && mouse->GetCaptureWindow() == this && mouse->IsCaptureOutdated()) mouse->ReleaseCapture();
    OnIdle();
}

// Refuses null and a layer already in the stack, so each layer has one index. The new layer goes
// to the end of the list, which is the top.
bool CWynWindow::AddLayer(CWynWindowLayer* layer, bool redraw) {
    if (!layer || GetLayerIndex(layer) >= 0) return false;
    m_aLayers.push_back(layer);
    // A layer taken out and put back draws into this window again.
    layer->m_pParent = this;
    if (redraw) DrawLayers(true);
    return true;
}

bool CWynWindow::RemoveLayer(CWynWindowLayer* layer, bool redraw) {
    const int index = GetLayerIndex(layer);
    if (index < 0) return false;
    // Taken out of the list before the layer is told, so the callback sees a stack without it. The
    // layer object is not deleted.
    m_aLayers.erase(m_aLayers.begin() + index);
    layer->OnRemoveFromParent(this);
    if (redraw) DrawLayers(true);
    return true;
}

// Goes from the top down and redraws at most once, at the end, instead of after each layer.
void CWynWindow::RemoveAllLayers(bool redraw) {
    while (!m_aLayers.empty()) RemoveLayer(m_aLayers.back(), false);
    if (redraw) DrawLayers(true);
}

int CWynWindow::GetLayerIndex(const CWynWindowLayer* layer) const {
    for (size_t i = 0; i < m_aLayers.size(); ++i)
        if (m_aLayers[i] == layer) return static_cast<int>(i);
    return -1;
}

// Anything out of range gives null, including the -1 that GetLayerIndex returns for a layer not
// found.
CWynWindowLayer* CWynWindow::GetLayer(int index) const {
    return index >= 0 && index < GetNumLayers() ? m_aLayers[index] : nullptr;
}

bool CWynWindow::OrderLayer(CWynWindowLayer* layer, int order, bool redraw) {
    const int index = GetLayerIndex(layer);
    if (index < 0) {
        WynDebugPrintf("Layer is not found.");
        return false;
    }
    // Order 1 sends the layer to the bottom, 0 to the top, and other values leave the order alone.
    // From A, B, C, moving B with 1 gives B, A, C and with 0 gives A, C, B.
    if (order == 1) {
        m_aLayers.erase(m_aLayers.begin() + index);
        m_aLayers.insert(m_aLayers.begin(), layer);
    } else if (order == 0) {
        m_aLayers.erase(m_aLayers.begin() + index);
        m_aLayers.push_back(layer);
    }
    if (redraw) DrawLayers(true);
    return true;
}

// Method 0 gathers queued rects into one; method 1 keeps them as a list. Other values are ignored.
// FlushUpdateRect reads only the store of the current method, so flush before switching.
void CWynWindow::SetUpdateMethod(long method) {
    if (method == 0 || method == 1) m_iUpdateMethod = method;
}

// With now set the rect is drawn before the call returns; otherwise it waits for FlushUpdateRect.
// A null rect means the whole client area on both paths.
void CWynWindow::DrawLayers(tagWynRect* rect, bool now) {
    if (now)
        Update(rect);
    else
        AddUpdateRect(rect);
}

void CWynWindow::DrawLayers(bool now) { DrawLayers(nullptr, now); }

void CWynWindow::Update(tagWynRect* rect) {
    if (!m_pHostWindow) return;
    tagWynRect r;
    if (rect)
        r = *rect;
    else
        GetClientRect(&r);
    Redraw(r);
}

// The rect is a copy, so clipping does not change the caller's. It is clipped to the picture as
// well as the client rect, because GetClientRect can be overridden and need not match the
// picture's size.
void CWynWindow::Redraw(tagWynRect r) {
    if (!m_pHostWindow) return;
    tagWynRect client;
    GetClientRect(&client);
    Clip(&r, client);
    const tagWynRect image{0, 0, m_mImage.GetWidth(), m_mImage.GetHeight()};
    Clip(&r, image);
    // Leaves before the model lock is stepped out of, so a rect wholly outside costs nothing.
    if (Empty(r)) return;
    // Compositing and showing need nothing of the model.
    CWynGuard::StepOut outside;
    // The image keeps what it showed: start each rect from transparent.
    CWynDrawContext ctx(&m_mImage);
    ctx.ClearRect(&r);
    OnUpdate(&ctx, &r);
    OnPostUpdate(&ctx, &r);
    // Presented once all layers are in the picture, so the screen does not show a partly composed
    // area. Only the clipped rect is sent.
    m_pHostWindow->Present(m_mImage, r.left, r.top, r.right, r.bottom);
}

void CWynWindow::AddUpdateRect(const tagWynRect* rect) {
    tagWynRect r;
    if (rect)
        r = *rect;
    else
        GetClientRect(&r);
    // In list mode a rect already covered adds nothing, and one that covers an entry takes its
    // place. With (0, 0, 10, 10) queued, (2, 2, 5, 5) is dropped and (0, 0, 20, 20) replaces it.
    // The search stops at the first hit, so a later entry that is also covered stays and is drawn
    // again.
    if (m_iUpdateMethod == 1) {
        for (tagWynRect& entry : m_aUpdateRects) {
            if (Contains(entry, r)) return;
            if (Contains(r, entry)) {
                entry = r;
                return;
            }
        }
        m_aUpdateRects.push_back(r);
        return;
    }
    // A width of zero marks the single rect as unused; then the new one is copied in, not joined
    // with the zero rect at the origin.
    if (m_rUnion.right - m_rUnion.left > 0)
        WynUnionRect(&m_rUnion, &m_rUnion, &r);
    else
        m_rUnion = r;
}

void CWynWindow::FlushUpdateRect() {
    ++m_iFlushes;
    if (m_iUpdateMethod == 1) {
        // Redraw may queue nothing new, but take the list first all the same.
        std::vector<tagWynRect> rects;
        // After the swap the member list is empty, so a rect queued by an update handler waits for
        // the next flush and cannot disturb the loop below.
        rects.swap(m_aUpdateRects);
        for (const tagWynRect& r : rects) Redraw(r);
        return;
    }
    tagWynRect r = m_rUnion;
    // Cleared before drawing, so what an update handler queues meanwhile is kept for the next
    // flush and not wiped.
    WynSetRect(&m_rUnion, 0, 0, 0, 0);
    if (r.right - r.left > 0 && r.bottom - r.top > 0) DrawLayers(&r, true);
}

// Leaves the rect as it was when no window is created, so callers should start it with a value.
void CWynWindow::GetClientRect(tagWynRect* rect) const {
    if (rect && m_bCreated) *rect = m_rClient;
}

bool CWynWindow::ScreenOrigin(int* x, int* y) const {
    *x = *y = 0;
    if (!m_pHostWindow) return false;
    // While a pointer event is handled, the origin comes from that event. Conversions then agree
    // with the coordinates it carried, even if the window has moved since, and the system is not
    // asked.
    if (m_bEventOrigin) {
        *x = m_iEventOriginX;
        *y = m_iEventOriginY;
    } else {
        m_pHostWindow->GetScreenOrigin(x, y);
    }
    return true;
}

// Client rect moved to the screen origin. Without a system window the caller's rect stays
// unchanged.
void CWynWindow::GetWindowRect(tagWynRect* rect) const {
    int x = 0, y = 0;
    if (!rect || !ScreenOrigin(&x, &y)) return;
    WynSetRect(rect, x + m_rClient.left, y + m_rClient.top, x + m_rClient.right,
               y + m_rClient.bottom);
}

// With the origin at (500, 300), the screen point (510, 320) becomes (10, 20); LocalToGlobal is
// the reverse. On false the point is left as it was.
bool CWynWindow::GlobalToLocal(tagWynPoint* p) const {
    int x = 0, y = 0;
    if (!p || !ScreenOrigin(&x, &y)) return false;
    p->x -= x;
    p->y -= y;
    return true;
}

bool CWynWindow::LocalToGlobal(tagWynPoint* p) const {
    int x = 0, y = 0;
    if (!p || !ScreenOrigin(&x, &y)) return false;
    p->x += x;
    p->y += y;
    return true;
}

// Fails without a system window, since there would be no keyboard to listen to.
bool CWynWindow::SetFocus(CWynKeyFocusListener* l) {
    return m_pHostWindow && m_pKeyFocus->SetFocus(l, this);
}

bool CWynWindow::IsKeyFocusTyping() const { return m_pKeyFocus->IsTyping(); }

// Null lets go whoever holds the focus; a listener lets go only its own, so a control cannot take
// it from another by mistake. True is returned even when nothing was held.
bool CWynWindow::ReleaseFocus(CWynKeyFocusListener* l) {
    if (!l || m_pKeyFocus->GetListener() == l) m_pKeyFocus->ReleaseFocus();
    return true;
}

bool CWynWindow::IsFocused(CWynKeyFocusListener* l) const {
    return m_pKeyFocus->IsFocused() && m_pKeyFocus->GetListener() == l;
}

// A window with no system window answers false here, so false does not prove that anything is on
// the screen.
bool CWynWindow::IsHiddenByHost() { return m_pHostWindow && !m_pHostWindow->IsOnScreen(); }

bool CWynWindow::OnCreate() { return true; }

// Takes the layers out without a redraw, as the window is going. An override that does not call
// this leaves them to the destructor.
void CWynWindow::OnDestroy() { RemoveAllLayers(false); }

void CWynWindow::OnIdle() {}

// Paints from index 0 up, so the last layer covers the others. Hidden layers and those without a
// picture are skipped.
void CWynWindow::OnUpdate(CWynDrawContext* context, tagWynRect* rect) {
    if (!context || !rect) return;
    for (CWynWindowLayer* layer : m_aLayers) {
        if (!layer->IsShow() || !layer->GetOffscreen()) continue;
        tagWynRect lr;
        layer->GetRect(&lr);
        // The last pair is where the rect starts inside the layer: for a rect at 30 and a layer at
        // 20, copying begins at 10. A layer at 50 gives -20, so CopyToContext has to cope with a
        // start outside the layer.
        layer->GetOffscreen()->CopyToContext(context, rect->left, rect->top,
                                             rect->right - rect->left, rect->bottom - rect->top,
                                             rect->left - lr.left, rect->top - lr.top);
    }
}

// Runs after the last layer and before Redraw presents the picture, so pending drawing is finished
// by then.
void CWynWindow::OnPostUpdate(CWynDrawContext* context, tagWynRect*) {
    if (context) context->Flush();
}

// Window-coordinate mouse routing: from the top of the stack down.
bool CWynWindow::RouteToLayers(WynMouseKind kind, CWynMouse* mouse, int x, int y, int m, int axis,
                               int delta) {
    // The test lowers i before the body runs, so the loop visits size - 1 down to 0 without the
    // unsigned index wrapping inside it.
    for (size_t i = m_aLayers.size(); i-- > 0;) {
        // A layer that declined the event may still have removed others, so the index is checked
        // again before use.
        if (i >= m_aLayers.size()) continue;
        CWynWindowLayer* layer = m_aLayers[i];
        tagWynRect r;
        layer->GetRect(&r);
        // Right and bottom edges are outside: a layer from 0 to 100 takes x = 99 but not 100, so
        // two layers side by side do not both claim the border.
        if (!layer->IsShow() || x < r.left || x >= r.right || y < r.top || y >= r.bottom) continue;
        // The layer gets the point relative to its own corner. The first one to return true ends
        // the search; false lets the layer below try.
        if (layer->PreMouse(kind, mouse, x - r.left, y - r.top, m, axis, delta)) return true;
    }
    return false;
}

bool CWynWindow::OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kLDown, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseLButtonDoubleClick(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kLDouble, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseLButtonUp(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kLUp, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseRButtonDown(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kRDown, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseRButtonDoubleClick(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kRDouble, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseRButtonUp(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kRUp, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMButtonDown(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kMDown, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMButtonDoubleClick(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kMDouble, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMButtonUp(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kMUp, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMove(CWynMouse* mouse, int x, int y, int m) {
    return RouteToLayers(WynMouseKind::kMove, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseWheelMoved(CWynMouse* mouse, int x, int y, int axis, int delta, int m) {
    // The modifiers come before axis and delta in RouteToLayers, the other way round from this
    // method's own arguments.
    return RouteToLayers(WynMouseKind::kWheel, mouse, x, y, m, axis, delta);
}

// Has to come before the handlers, since the forms that take only the mouse read the point and
// modifiers back from the service. The local point is passed in, so the window's origin is not
// needed here.
void CWynWindow::NoteMouse(CWynMouse* mouse, int screenX, int screenY, tagWynPoint local, int m) {
    if (!mouse) return;
    mouse->SetWindow(this);
    mouse->SetPointInGlobal(screenX, screenY);
    mouse->SetPointInWindow(local);
    mouse->SetKeyModifiers(m);
}

// Screen-coordinate forms: tell the mouse service, convert, route.
bool CWynWindow::RouteGlobal(WynMouseKind kind, CWynMouse* mouse, int x, int y, int m) {
    tagWynPoint p{x, y};
    // Without a system window the event ends here and the mouse service keeps its earlier
    // position.
    if (!GlobalToLocal(&p)) return false;
    NoteMouse(mouse, x, y, p, m);
    return DeliverMouse(kind, mouse, p.x, p.y, m);
}

bool CWynWindow::OnWynMouseLButtonDownGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kLDown, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseLButtonDoubleClickGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kLDouble, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseLButtonUpGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kLUp, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseRButtonDownGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kRDown, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseRButtonDoubleClickGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kRDouble, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseRButtonUpGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kRUp, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMButtonDownGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kMDown, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMButtonDoubleClickGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kMDouble, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMButtonUpGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kMUp, mouse, x, y, m);
}
bool CWynWindow::OnWynMouseMoveGlobal(CWynMouse* mouse, int x, int y, int m) {
    return RouteGlobal(WynMouseKind::kMove, mouse, x, y, m);
}

bool CWynWindow::OnWynMouseWheelMovedGlobal(CWynMouse* mouse, int x, int y, int axis, int delta,
                                            int m) {
    tagWynPoint p{x, y};
    if (!GlobalToLocal(&p)) return false;
    // Does not note the position, unlike the button and move forms; RouteEvent has already done
    // that before a wheel event gets here.
    return OnWynMouseWheelMoved(mouse, p.x, p.y, axis, delta, m);
}

// Takes the point already noted in window coordinates and converts nothing. NoteMouse must have
// run for this event, or an old position is used; RouteEvent sees to that.
bool CWynWindow::OnWynMouseLButtonDownGlobal(CWynMouse* mouse) {
    if (!mouse || !m_pHostWindow) return false;
    tagWynPoint p;
    mouse->GetPointInWindow(p);
    return OnWynMouseLButtonDown(mouse, p.x, p.y, mouse->GetKeyModifiers());
}

bool CWynWindow::OnWynMouseRButtonDownGlobal(CWynMouse* mouse) {
    if (!mouse || !m_pHostWindow) return false;
    tagWynPoint p;
    mouse->GetPointInWindow(p);
    return OnWynMouseRButtonDown(mouse, p.x, p.y, mouse->GetKeyModifiers());
}

// Drags: from the bottom of the stack up.
#define WYN_DRAG_TO_LAYERS(global, ...)                          \
    for (size_t i = 0; i < m_aLayers.size(); ++i) {              \
        CWynWindowLayer* layer = m_aLayers[i];                   \
        if (layer->IsShow() && layer->global(__VA_ARGS__)) return true; \
    }

// Visible layers are asked first and get the screen point unchanged. Only if all decline does the
// window's own handler run, with the point in window coordinates. The other drag steps follow the
// same pattern.
bool CWynWindow::OnWynDragTrackingEnterWindowGlobal(CWynDrag* d, CWynDragFlavor* f, int x, int y,
                                                    int m, int* effect) {
    WYN_DRAG_TO_LAYERS(OnWynDragTrackingEnterWindowGlobal, d, f, x, y, m, effect)
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynDragTrackingEnterWindow(d, f, p.x, p.y, m, effect);
}

bool CWynWindow::OnWynDragTrackingInWindowGlobal(CWynDrag* d, CWynDragFlavor* f, int x, int y,
                                                 int m, int* effect) {
    WYN_DRAG_TO_LAYERS(OnWynDragTrackingInWindowGlobal, d, f, x, y, m, effect)
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynDragTrackingInWindow(d, f, p.x, p.y, m, effect);
}

// A leave carries no point, so there is nothing to convert. The first layer to return true ends
// the round here as well.
bool CWynWindow::OnWynDragTrackingLeaveWindowGlobal(CWynDrag* d) {
    WYN_DRAG_TO_LAYERS(OnWynDragTrackingLeaveWindowGlobal, d)
    return OnWynDragTrackingLeaveWindow(d);
}

bool CWynWindow::OnWynDragReceiveGlobal(CWynDrag* d, CWynDragFlavor* f, int x, int y, int m,
                                        int* effect) {
    WYN_DRAG_TO_LAYERS(OnWynDragReceiveGlobal, d, f, x, y, m, effect)
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynDragReceive(d, f, p.x, p.y, m, effect);
}
#undef WYN_DRAG_TO_LAYERS

// Wraps plain file paths, numbered from 1 in the order given, and passes them on. The list lives
// only for this call, so a handler must not keep a pointer to it.
int CWynWindow::MacHandleSystemDrag(SystemDrag kind, const std::vector<const char*>& files,
                                    int screenX, int screenY, int modifiers) {
    CWynDragFlavor list;
    list.Create(32, 32);
    list.SetAttribute(1);
    int item = 1;
    for (const char* path : files)
        if (!list.AddFile(path, item++)) break;  // past the limits: the rest is dropped
    return MacHandleSystemDrag(kind, &list, screenX, screenY, modifiers);
}

// Sends one drag step to the handlers and returns the effect they chose. The effect is what
// counts; whether a handler returned true or false is not reported.
int CWynWindow::MacHandleSystemDrag(SystemDrag kind, CWynDragFlavor* list, int screenX, int screenY,
                                    int modifiers) {
    // Drags report Shift, Command and Option only.
    const int m = modifiers & (kWynModShift | kWynModCommand | kWynModOption);
    // Cleared at each step, so a handler that sets nothing means the drag is not taken at this
    // point, even if the step before accepted it.
    m_iDragEffect = 0;
    CWynDrag* drag = CWynDrag::GetInstance();
    if (!drag || !list) return 0;
    switch (kind) {
        case SystemDrag::kEnter:
            OnWynDragTrackingEnterWindowGlobal(drag, list, screenX, screenY, m, &m_iDragEffect);
            break;
        case SystemDrag::kWithin:
            OnWynDragTrackingInWindowGlobal(drag, list, screenX, screenY, m, &m_iDragEffect);
            break;
        // Takes no effect argument, so the zero set above stands and the cursor goes back to the
        // plain arrow.
        case SystemDrag::kLeave:
            OnWynDragTrackingLeaveWindowGlobal(drag);
            break;
        case SystemDrag::kDrop:
            OnWynDragReceiveGlobal(drag, list, screenX, screenY, m, &m_iDragEffect);
            break;
    }
    // Copy and alias show their arrows; anything else the plain arrow.
    MacSetCursor(m_iDragEffect == 2 ? 1 : m_iDragEffect == 3 ? 2 : 0);
    return m_iDragEffect;
}

// Delivers what has arrived since the last call. Each event first passes the modal check, and only
// then is the model held and the event dispatched.
void CWynWindow::MacPumpEvents() {
    if (!m_pHostWindow) return;
    std::vector<WynHostEvent> events;
    // The events are moved into a local list before any handler runs, so a handler that pumps
    // again does not change the list being walked.
    m_pHostWindow->PollEvents(events);
    const std::weak_ptr<int> life = m_pLife;
    for (const WynHostEvent& e : events) {
        // A handler may close the window, or delete it.
        if (life.expired() || !m_pHostWindow) break;
        // While a dialog or an alert is up for this window its input is thrown away, not saved for
        // later. Other kinds fall through, so the window still repaints behind the dialog.
        if ((m_pModalWindow || WynAlertIsUpFor(this)) && IsInput(e.kind)) {
            // Only a press brings the dialog forward; moves, wheel turns and keys are dropped
            // without raising it.
            if (e.kind == WynHostEventKind::kMouseDown) {
                // The dialog comes forward with the keyboard, and the
                // question it asks (or the window's own) above it.
                if (m_pModalWindow && m_pModalWindow->GetHostWindow()) {
                    m_pModalWindow->GetHostWindow()->ShowWindow(true);
                    m_pModalWindow->MacTakeKeyFocus();
                }
                if (m_pModalWindow) WynAlertRaiseFor(m_pModalWindow);
                WynAlertRaiseFor(this);
            }
            // A button held before the dialog came up is not held after it.
            if (e.kind == WynHostEventKind::kMouseUp) m_iButtonsDown &= ~(1 << (e.button & 7));
            // A drag from another program still hears that nothing is taken.
            if (e.kind >= WynHostEventKind::kDragEnter && e.kind <= WynHostEventKind::kDragDrop)
                m_pHostWindow->AnswerDrag(0);
            continue;
        }
        // Held for one event at a time and let go before the next, so another thread waiting for
        // the model can get in between.
        CWynGuard::UiHold hold(m_pModelGuard);
        MacDispatchEvent(e);
    }
}

void CWynWindow::MacDispatchEvent(WynHostEvent e) {
    // Pointer events here are all input kinds except the three for keys, so drags count too. These
    // have a screen and a window position to derive the origin from.
    const bool pointer = IsInput(e.kind) && e.kind != WynHostEventKind::kKeyDown &&
                         e.kind != WynHostEventKind::kKeyRepeat && e.kind != WynHostEventKind::kKeyUp;
    if (!pointer) {
        RouteEvent(e);
        return;
    }
    // A nested dispatch (a modal loop's) gives the outer one its origin back.
    const bool had = m_bEventOrigin;
    const int hadX = m_iEventOriginX, hadY = m_iEventOriginY;
    m_bEventOrigin = true;
    // An event at (510, 320) on the screen and (10, 20) in the window gives an origin of (500,
    // 300), which ScreenOrigin returns until the handler is done.
    m_iEventOriginX = e.screenX - e.windowX;
    m_iEventOriginY = e.screenY - e.windowY;
    const std::weak_ptr<int> life = m_pLife;
    RouteEvent(e);
    // The handler may have deleted the object, and the lines below write members.
    if (life.expired()) return;
    m_bEventOrigin = had;
    m_iEventOriginX = hadX;
    m_iEventOriginY = hadY;
}

void CWynWindow::RouteEvent(WynHostEvent e) {
    // Lets a listener that hears the moves of several windows pick out its own, as the editor's
    // OnWynMouseMacMouseMove does. The event is a copy, so the caller's is unchanged.
    e.target = this;
    switch (e.kind) {
        case WynHostEventKind::kMouseMove:
            // The counter follows what the user does on purpose: a move counts only with a button
            // down. Hovering, focus changes and repaints do not count, so they cannot pass for
            // input.
            if (m_iButtonsDown) ++m_uInputEvents;
            break;
        case WynHostEventKind::kFocusIn:
        case WynHostEventKind::kFocusOut:
        case WynHostEventKind::kExpose:
        case WynHostEventKind::kMouseLeave:
            break;
        default:
            ++m_uInputEvents;
            break;
    }
    CWynMouse* mouse = CWynMouse::GetInstance();
    const int m = e.modifiers;
    auto note = [&] { NoteMouse(mouse, e.screenX, e.screenY, tagWynPoint{e.windowX, e.windowY}, m); };
    const bool pointer = e.kind == WynHostEventKind::kMouseDown || e.kind == WynHostEventKind::kMouseUp ||
                         e.kind == WynHostEventKind::kMouseMove || e.kind == WynHostEventKind::kMouseWheel;
    // Checked before the event is routed, so a holder tied to the replaced state does not get one
    // more move or release.
    if (pointer && mouse && mouse->IsCaptureOutdated()) {
        // A knob turned, a part dragged on a state the host has replaced
        // since: the gesture ends here, and the event that finds it so
        // acts on nothing (a press begins anew).
        mouse->ReleaseCapture();
        // The button is up in fact, so its bit is cleared even though no handler hears of the
        // release.
        if (e.kind == WynHostEventKind::kMouseUp) m_iButtonsDown &= ~(1 << (e.button & 7));
        if (e.kind != WynHostEventKind::kMouseDown) {
            note();
            return;
        }
    }
    // The holder is looked up at the moment of the call, not when the event arrives, and the
    // window itself stands in when there is none.
    auto target = [&]() -> CWynMouseListener* {
        CWynMouseListener* capture = mouse ? mouse->GetCapture() : nullptr;
        return capture ? capture : this;
    };
    switch (e.kind) {
        // A press goes to this window and its layers even when something holds the capture.
        // Releases, wheel turns and moves with a button down go to the holder.
        case WynHostEventKind::kMouseDown: {
            if (!mouse) return;
            note();
            // One bit for each button: button 1 sets 0x2 and button 3 sets 0x8. The mask keeps the
            // shift between 0 and 7.
            m_iButtonsDown |= 1 << (e.button & 7);
            // MacEndPress raises this counter. A different value after the handler shows that the
            // press was ended inside it, which the button bits alone could not tell.
            const uint32_t ended = m_uPressesEnded;
            const std::weak_ptr<int> life = m_pLife;
            if (e.clickCount > 1) {
                if (e.button == 1)
                    OnWynMouseLButtonDoubleClickGlobal(mouse, e.screenX, e.screenY, m);
                else if (e.button == 2)
                    OnWynMouseRButtonDoubleClickGlobal(mouse, e.screenX, e.screenY, m);
                else
                    OnWynMouseMButtonDoubleClickGlobal(mouse, e.screenX, e.screenY, m);
            } else if (e.button == 1 && (m & kWynModControl)) {
                // Control-click is the secondary press.
                OnWynMouseRButtonDownGlobal(mouse);
            } else if (e.button == 1) {
                // The short form works because note() has just stored this event's point and
                // modifiers in the mouse service.
                OnWynMouseLButtonDownGlobal(mouse);
            } else if (e.button == 2) {
                OnWynMouseRButtonDownGlobal(mouse, e.screenX, e.screenY, m);
            } else {
                OnWynMouseMButtonDownGlobal(mouse, e.screenX, e.screenY, m);
            }
            // A menu took this press's release: a control that took the
            // capture once the menu was over lets it go, as that release
            // would have made it.
            if (!life.expired() && m_uPressesEnded != ended) MacEndPress();
            break;
        }
        case WynHostEventKind::kMouseUp:
            if (!mouse) return;
            note();
            // Cleared before the handlers run, so they already find the button up.
            m_iButtonsDown &= ~(1 << (e.button & 7));
            if (CWynMouseListener* holder = mouse->GetCapture()) {
                // Only the primary button's release ends what the holder
                // took with it (a drag goes on through a right click).
                if (e.button == 1)
                    holder->OnWynMouseLButtonUpGlobal(mouse, e.screenX, e.screenY, m);
                else if (e.button == 2)
                    holder->OnWynMouseRButtonUpGlobal(mouse, e.screenX, e.screenY, m);
                else
                    holder->OnWynMouseMButtonUpGlobal(mouse, e.screenX, e.screenY, m);
            } else {
                // Without a holder every release is reported as the primary
                // button's; a control tells a secondary one by its own press.
                OnWynMouseLButtonUpGlobal(mouse, e.screenX, e.screenY, m);
            }
            break;
        case WynHostEventKind::kMouseMove:
            if (!mouse) return;
            note();
            if (m_iButtonsDown) {
                target()->OnWynMouseMoveGlobal(mouse, e.screenX, e.screenY, m);
            } else if (mouse->IsAllEvents()) {
                // A service made for all the application's events gives
                // every move to the capture holder, and no one else.
                if (CWynMouseListener* holder = mouse->GetCapture())
                    holder->OnWynMouseMoveGlobal(mouse, e.screenX, e.screenY, m);
            } else {
                // A move with no button down goes to the service's registered listeners; the
                // editor adds itself there when it opens.
                mouse->MacDispatchMouseMoved(&e);
            }
            break;
        case WynHostEventKind::kMouseWheel:
            if (!mouse) return;
            note();
            // A wheel turn during a drag goes to the holder, not to the layer under the pointer.
            target()->OnWynMouseWheelMovedGlobal(mouse, e.screenX, e.screenY, e.wheelAxis,
                                                 e.wheelDelta, m);
            break;
        case WynHostEventKind::kKeyDown:
        case WynHostEventKind::kKeyRepeat:
        case WynHostEventKind::kKeyUp: {
            // A key the holder does not use is the host's (its shortcuts,
            // its transport). The holder may have closed the window.
            const std::weak_ptr<int> life = m_pLife;
            // The order of the tests matters: once the key focus has handled the key the object
            // may be deleted, so life is asked before m_pHostWindow is read. Key releases take
            // this path too, so the host can get both halves of a shortcut.
            if (!m_pKeyFocus->MacHandleKey(e) && !life.expired() && m_pHostWindow)
                m_pHostWindow->PassKeyToHost(e);
            break;
        }
        // Nothing to do at this level; the editor's override lets go of the key focus when the
        // pointer leaves.
        case WynHostEventKind::kMouseLeave:
            break;
        case WynHostEventKind::kMouseCaptureLost:
            // No release will come for what is held.
            m_iButtonsDown = 0;
            if (mouse && mouse->GetCapture()) mouse->OnLostCaptureBySystem();
            break;
        case WynHostEventKind::kFocusIn:
        case WynHostEventKind::kFocusOut:
            m_pKeyFocus->MacOnSystemFocus(e.kind == WynHostEventKind::kFocusIn);
            break;
        case WynHostEventKind::kExpose:
            if (m_pHostWindow) {
                // Showing the picture again needs nothing of the model.
                CWynGuard::StepOut outside;
                m_pHostWindow->Present(m_mImage, 0, 0, m_mImage.GetWidth(), m_mImage.GetHeight());
            }
            break;
        case WynHostEventKind::kDragEnter:
        case WynHostEventKind::kDragWithin:
        case WynHostEventKind::kDragLeave:
        case WynHostEventKind::kDragDrop: {
            // A handler earlier in a nested dispatch may have closed the window, and the drag's
            // data is read from it below.
            if (!m_pHostWindow) return;
            CWynDragFlavor list;
            list.Create(32, 32);
            list.SetAttribute(1);
            m_pHostWindow->GetDragData(&list);
            static const SystemDrag kKinds[] = {SystemDrag::kEnter, SystemDrag::kWithin,
                                                SystemDrag::kLeave, SystemDrag::kDrop};
            // Relies on the four drag kinds following one another in WynHostEventKind in the order
            // of kKinds: kDragWithin is one past kDragEnter and picks kWithin. A kind inserted
            // between them would break the lookup.
            const int index = static_cast<int>(e.kind) - static_cast<int>(WynHostEventKind::kDragEnter);
            const int effect = MacHandleSystemDrag(kKinds[index], &list, e.screenX, e.screenY, m);
            // The handlers may have closed the window.
            if (m_pHostWindow) m_pHostWindow->AnswerDrag(effect);
            break;
        }
        case WynHostEventKind::kWindowClose:
        case WynHostEventKind::kWindowMoved:
        case WynHostEventKind::kWindowResized:
        case WynHostEventKind::kWindowCollapsed:
        case WynHostEventKind::kWindowExpanded:
            // Only windows of their own have these (CWynStandaloneWindow).
            break;
    }
}

void CWynWindow::MacSetCursor(int id) {
    if (m_pHostWindow) m_pHostWindow->SetCursor(id);
}

// False without a system window, so a caller cannot take a grab for granted.
bool CWynWindow::MacGrabPointer(bool on) { return m_pHostWindow && m_pHostWindow->GrabPointer(on); }

// For code that used up a button's release itself, such as a menu. The raised counter tells a
// RouteEvent still in progress for the press, the button bits are cleared because no release will
// follow, and the capture is let go only if it is this window's.
void CWynWindow::MacEndPress() {
    ++m_uPressesEnded;
    m_iButtonsDown = 0;
    CWynMouse* mouse = CWynMouse::GetInstance();
    if (mouse && mouse->GetCaptureWindow() == this) mouse->ReleaseCapture();
}

void CWynWindow::MacReturnKeyFocus() {
    if (m_pHostWindow) m_pHostWindow->ReturnKeyFocus();
}

// Asks for the keyboard and changes no state here; the focus itself is reported by a later
// focus-in event. The standalone window uses this when it is clicked while inactive.
void CWynWindow::MacTakeKeyFocus() {
    if (m_pHostWindow) m_pHostWindow->TakeKeyFocus();
}
