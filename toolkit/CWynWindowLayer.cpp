/*
 * Keeps a layer's rectangle, offscreen and control list in step, and passes input and repaint
 * requests between the parent window and the controls. Mouse events arrive in layer coordinates
 * through PreMouse, or in global ones through RouteGlobal, which converts them and joins the same
 * path; both end in Route. Painting goes the other way: layer rectangles are shifted by the origin
 * of m_rRect and handed to the window's DrawLayers or Update. Create must come before Show, Hide,
 * Move and the coordinate conversions, which refuse until then, while controls may be added
 * earlier. The layer owns its offscreen but not its controls or its window.
 */
#include "toolkit/CWynWindowLayer.h"

#include <algorithm>
#include <new>

#include "platform/CWynUiLock.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynKey.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindow.h"

CWynWindowLayer::CWynWindowLayer()
    : m_bCreated(false), m_rRect{0, 0, 0, 0}, m_pParent(nullptr), m_pOffscreen(nullptr),
      m_bShown(false) {
    CWynUiLock lock;
}

CWynWindowLayer::~CWynWindowLayer() {
    CWynUiLock lock;
    // Read first, because Destroy clears m_pParent and the window is still needed for RemoveLayer.
    CWynWindow* parent = m_pParent;
    // Virtual calls made from a destructor stay in this class, so a subclass's OnDestroy is not
    // asked here and cannot refuse.
    if (m_bCreated) Destroy();
    // A layer deleted while still in a stack must not stay there.
    if (parent) parent->RemoveLayer(this, false);
    // Destroy has already emptied the list of a created layer. This loop serves a layer that got
    // controls but was never created: they outlive it and must not keep a pointer to it.
    for (CWynControl* c : m_aControls) c->SetParent(nullptr);
    delete m_pOffscreen;
}

// The new offscreen is allocated before the old one is freed, so a failed allocation leaves the
// layer as it was. A null window is accepted: the layer is then created without a parent, and its
// drawing and focus calls do nothing. The result is OnCreate's, given when the layer is already
// marked created and in the stack, so false from there does not mean that nothing was made.
bool CWynWindowLayer::Create(int x, int y, int w, int h, CWynWindow* window) {
    CWynUiLock lock;
    CWynOffscreenContext* offscreen = new (std::nothrow) CWynOffscreenContext(w, h);
    if (!offscreen) return false;
    delete m_pOffscreen;
    m_pOffscreen = offscreen;
    WynSetRect(&m_rRect, x, y, x + w, y + h);
    m_pParent = window;
    m_bCreated = true;
    if (window) window->AddLayer(this, false);
    return OnCreate();
}

// Gives up keyboard and mouse before asking OnDestroy, so a layer whose OnDestroy refuses stays
// created but has lost focus and capture. Hide, called from here, takes the UI lock again, so that
// lock has to allow nesting on one thread.
bool CWynWindowLayer::Destroy() {
    CWynUiLock lock;
    if (!m_bCreated) return false;
    // Held also while the host has the keyboard (not IsFocused then).
    if (m_pParent) m_pParent->ReleaseFocus(this);
    if (CWynKey* key = CWynKey::GetInstance())
        if (key->GetFocus() == static_cast<CWynKeyListener*>(this)) key->OnKeyLostFocus();
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        if (mouse->GetCapture() == static_cast<CWynMouseListener*>(this)) mouse->ReleaseCapture();
    if (!OnDestroy()) return false;
    // Must run while m_bCreated, m_pParent and m_rRect are still set: Hide needs all three to have
    // the window repaint the area the layer covered.
    Hide(false);
    // Before m_pParent is cleared, since a focus release that comes through this layer is
    // forwarded to the window.
    RemoveAllControls();
    delete m_pOffscreen;
    m_pOffscreen = nullptr;
    m_pParent = nullptr;
    WynSetRect(&m_rRect, 0, 0, 0, 0);
    m_bCreated = false;
    return true;
}

bool CWynWindowLayer::Resize(int w, int h, bool redraw) {
    CWynUiLock lock;
    if (!m_pOffscreen) return false;
    // The hook gets pointers and may change the size; the adjusted values are used from here on.
    OnSizeChanging(&w, &h);
    const int oldW = GetWidth(), oldH = GetHeight();
    // The rectangle changes only once the offscreen has, so a failure leaves both at the old size.
    if (!m_pOffscreen->Resize(w, h)) return false;
    m_rRect.right = m_rRect.left + w;
    m_rRect.bottom = m_rRect.top + h;
    OnSizeChanged(w, h);
    if (redraw && m_pParent) {
        // Covers the larger of both sizes on each axis, so that what a shrinking layer uncovers is
        // repainted too. Going from 100x50 to 60x80 repaints 100x80 from the layer's top left
        // corner.
        tagWynRect r{m_rRect.left, m_rRect.top, m_rRect.left + std::max(oldW, w),
                     m_rRect.top + std::max(oldH, h)};
        m_pParent->DrawLayers(&r, true);
    }
    return true;
}

bool CWynWindowLayer::Move(int x, int y, bool now) {
    CWynUiLock lock;
    if (!m_bCreated) return false;
    OnMoving(&x, &y);
    const tagWynRect old = m_rRect;
    // The size is carried over from the old rectangle; only the origin changes, to the x and y
    // that OnMoving may have adjusted.
    WynSetRect(&m_rRect, x, y, x + (old.right - old.left), y + (old.bottom - old.top));
    OnMoved(x, y);
    if (m_pParent && m_bShown) {
        tagWynRect both;
        // One repaint covers both the place left and the place taken. A 100x50 layer moved from
        // (10, 10) to (30, 20) repaints {10, 10, 130, 70}.
        WynUnionRect(&both, &old, &m_rRect);
        m_pParent->DrawLayers(&both, now);
    }
    return false;
}

bool CWynWindowLayer::Show(bool now) {
    CWynUiLock lock;
    if (!m_bCreated) return false;
    // Set before the copy, because the window composites only layers that are shown.
    m_bShown = true;
    CopyToWindow(now);
    return true;
}

bool CWynWindowLayer::Hide(bool now) {
    CWynUiLock lock;
    if (!m_bCreated) return false;
    m_bShown = false;
    CopyToWindow(now);
    return true;
}

// Stores the pointer without taking ownership, so the caller keeps the control alive until it is
// removed. The place in the list is also the order in which controls are offered the mouse and
// drags. Duplicates are not checked for: add a control once.
bool CWynWindowLayer::AddControl(CWynControl* control, bool redraw) {
    if (!control) return false;
    control->SetParent(this);
    m_aControls.push_back(control);
    control->SetDirty(true);
    if (redraw) control->Update(true, true);
    return true;
}

// The order matters: the control gives up focus and hears of its removal while its parent is still
// this layer, and only then loses it. The list is left to the caller.
void CWynWindowLayer::DetachControl(CWynControl* control) {
    control->ReleaseFocus();
    control->OnRemoveFromParent(this);
    control->SetParent(nullptr);
}

bool CWynWindowLayer::RemoveControl(CWynControl* control, bool) {
    auto it = std::find(m_aControls.begin(), m_aControls.end(), control);
    if (it == m_aControls.end()) return false;
    DetachControl(control);
    // Searched for again, since the callbacks run by DetachControl may have changed the vector and
    // made the first iterator invalid.
    m_aControls.erase(std::find(m_aControls.begin(), m_aControls.end(), control));
    return true;
}

void CWynWindowLayer::RemoveAllControls() {
    // Works from the back so that no remaining control shifts; each one is still listed while its
    // callbacks run.
    while (!m_aControls.empty()) {
        DetachControl(m_aControls.back());
        m_aControls.pop_back();
    }
}

CWynControl* CWynWindowLayer::GetControlByIndex(int i) const {
    return i >= 0 && i < GetNumControls() ? m_aControls[i] : nullptr;
}

// The size comes from the offscreen, not from m_rRect, and is 0 while there is none.
int CWynWindowLayer::GetWidth() const { return m_pOffscreen ? m_pOffscreen->GetWidth() : 0; }
int CWynWindowLayer::GetHeight() const { return m_pOffscreen ? m_pOffscreen->GetHeight() : 0; }

// With the layer at (20, 30), {5, 5, 15, 15} becomes {25, 35, 35, 45}.
tagWynRect CWynWindowLayer::ToWindow(const tagWynRect& r) const {
    return {r.left + m_rRect.left, r.top + m_rRect.top, r.right + m_rRect.left,
            r.bottom + m_rRect.top};
}

void CWynWindowLayer::Update(const tagWynRect* rect) {
    if (!m_bCreated || !m_pParent || !rect) return;
    tagWynRect r = ToWindow(*rect);
    m_pParent->Update(&r);
}

void CWynWindowLayer::Update() {
    tagWynRect r{0, 0, m_rRect.right - m_rRect.left, m_rRect.bottom - m_rRect.top};
    Update(&r);
}

// Clearing the parent turns later drawing and focus calls into no-ops. An override should call
// this version, or the layer keeps pointing at the window.
void CWynWindowLayer::OnRemoveFromParent(CWynWindow* window) {
    if (window) window->ReleaseFocus(nullptr);
    m_pParent = nullptr;
}

// Does not test m_bShown: Hide relies on this call to repaint the area after the flag has been
// cleared.
void CWynWindowLayer::CopyToWindow(const tagWynRect* rect, bool now) {
    if (!m_bCreated || !m_pParent || !rect) return;
    tagWynRect r = ToWindow(*rect);
    m_pParent->DrawLayers(&r, now);
}

void CWynWindowLayer::CopyToWindow(int x, int y, int w, int h, bool now) {
    tagWynRect r{x, y, x + w, y + h};
    CopyToWindow(&r, now);
}

void CWynWindowLayer::CopyToWindow(bool now) {
    CopyToWindow(0, 0, m_rRect.right - m_rRect.left, m_rRect.bottom - m_rRect.top, now);
}

// The window converts the point to its own coordinates first, then the layer's origin is taken
// off; LocalToGlobal undoes the steps in reverse order. If the window yields (50, 70) and the
// layer lies at (20, 30), the result is (30, 40). Without a parent the point is taken as being in
// window coordinates already.
bool CWynWindowLayer::GlobalToLocal(tagWynPoint* p) const {
    if (!m_bCreated || !p) return false;
    if (m_pParent) m_pParent->GlobalToLocal(p);
    p->x -= m_rRect.left;
    p->y -= m_rRect.top;
    return true;
}

bool CWynWindowLayer::LocalToGlobal(tagWynPoint* p) const {
    if (!m_bCreated || !p) return false;
    p->x += m_rRect.left;
    p->y += m_rRect.top;
    if (m_pParent) m_pParent->LocalToGlobal(p);
    return true;
}

// Focus is kept by the window; without one, this and the two methods below return false.
bool CWynWindowLayer::SetFocus(CWynKeyFocusListener* l) {
    return m_pParent && m_pParent->SetFocus(l);
}
bool CWynWindowLayer::ReleaseFocus(CWynKeyFocusListener* l) {
    return m_pParent && m_pParent->ReleaseFocus(l);
}
bool CWynWindowLayer::IsFocused(CWynKeyFocusListener* l) const {
    return m_pParent && m_pParent->IsFocused(l);
}

// Offers the event to each shown, enabled control under the point, in list order, until one
// returns true. One that declines lets the next overlapping control try, and the layer's own
// handler comes last.
bool CWynWindowLayer::Route(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis,
                            int delta) {
    // While the layer itself holds the capture its controls are skipped, so the events reach its
    // own handler even when the pointer passes over a control.
    const bool captured = m && m->GetCapture() == static_cast<CWynMouseListener*>(this);
    if (!captured) {
        // By index: a handler may add or remove controls.
        for (size_t i = 0; i < m_aControls.size(); ++i) {
            CWynControl* c = m_aControls[i];
            if (!c->IsShown() || !c->IsEnabled() || !c->IsPointInside(x, y)) continue;
            tagWynRect r;
            c->GetRect(&r);
            // Controls get coordinates from their own top left corner: with a control at {10, 10,
            // 60, 30}, the point (25, 18) arrives as (15, 8).
            if (c->DeliverMouse(kind, m, x - r.left, y - r.top, mods, axis, delta)) return true;
        }
    }
    return DeliverMouse(kind, m, x, y, mods, axis, delta);
}

bool CWynWindowLayer::PreMouseLButtonDown(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kLDown, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kLDouble, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseLButtonUp(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kLUp, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseRButtonDown(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kRDown, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseRButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kRDouble, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseRButtonUp(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kRUp, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseMButtonDown(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kMDown, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseMButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kMDouble, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseMButtonUp(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kMUp, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseMove(CWynMouse* m, int x, int y, int mods) {
    return Route(WynMouseKind::kMove, m, x, y, mods);
}
bool CWynWindowLayer::PreMouseWheelMoved(CWynMouse* m, int x, int y, int axis, int delta,
                                         int mods) {
    // Wheel handlers take axis and delta before mods, Route takes mods first. All are ints, so the
    // compiler would not notice a swap.
    return Route(WynMouseKind::kWheel, m, x, y, mods, axis, delta);
}

// Calls the virtual Pre methods instead of Route, so a subclass that overrides one of them sees
// the event before the controls do.
bool CWynWindowLayer::PreMouse(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis,
                               int delta) {
    switch (kind) {
        case WynMouseKind::kLDown: return PreMouseLButtonDown(m, x, y, mods);
        case WynMouseKind::kLDouble: return PreMouseLButtonDoubleClick(m, x, y, mods);
        case WynMouseKind::kLUp: return PreMouseLButtonUp(m, x, y, mods);
        case WynMouseKind::kRDown: return PreMouseRButtonDown(m, x, y, mods);
        case WynMouseKind::kRDouble: return PreMouseRButtonDoubleClick(m, x, y, mods);
        case WynMouseKind::kRUp: return PreMouseRButtonUp(m, x, y, mods);
        case WynMouseKind::kMDown: return PreMouseMButtonDown(m, x, y, mods);
        case WynMouseKind::kMDouble: return PreMouseMButtonDoubleClick(m, x, y, mods);
        case WynMouseKind::kMUp: return PreMouseMButtonUp(m, x, y, mods);
        case WynMouseKind::kMove: return PreMouseMove(m, x, y, mods);
        case WynMouseKind::kWheel: return PreMouseWheelMoved(m, x, y, axis, delta, mods);
    }
    return false;
}

// Goes through PreMouse, so overridden Pre methods also see events that come in global
// coordinates. A layer that is not created handles nothing.
bool CWynWindowLayer::RouteGlobal(WynMouseKind kind, CWynMouse* m, int x, int y, int mods, int axis,
                                  int delta) {
    tagWynPoint p{x, y};
    if (!GlobalToLocal(&p)) return false;
    return PreMouse(kind, m, p.x, p.y, mods, axis, delta);
}

bool CWynWindowLayer::OnWynMouseLButtonDownGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kLDown, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseLButtonDoubleClickGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kLDouble, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseLButtonUpGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kLUp, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseRButtonDownGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kRDown, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseRButtonDoubleClickGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kRDouble, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseRButtonUpGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kRUp, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseMButtonDownGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kMDown, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseMButtonDoubleClickGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kMDouble, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseMButtonUpGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kMUp, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseMoveGlobal(CWynMouse* m, int x, int y, int mods) {
    return RouteGlobal(WynMouseKind::kMove, m, x, y, mods);
}
bool CWynWindowLayer::OnWynMouseWheelMovedGlobal(CWynMouse* m, int x, int y, int axis, int delta,
                                                 int mods) {
    return RouteGlobal(WynMouseKind::kWheel, m, x, y, mods, axis, delta);
}

namespace {
// The test for drags; unlike Route it does not ask whether the control is enabled.
bool Inside(const CWynControl* c, int x, int y) { return c->IsShown() && c->IsPointInside(x, y); }
}  // namespace

bool CWynWindowLayer::OnWynDragTrackingEnterWindowGlobal(CWynDrag* d, CWynDragFlavor* f, int x,
                                                         int y, int mods, int* effect) {
    tagWynPoint p{x, y};
    if (!GlobalToLocal(&p)) return false;
    for (size_t i = 0; i < m_aControls.size(); ++i) {
        CWynControl* c = m_aControls[i];
        if (!Inside(c, p.x, p.y)) continue;
        tagWynRect r;
        c->GetRect(&r);
        // Marked before the call and left marked if the control declines, so the next move is sent
        // to it as a move and not as a second enter, and it is told when the drag leaves.
        c->SetDragTracking(true);
        if (c->OnWynDragTrackingEnterWindow(d, f, p.x - r.left, p.y - r.top, mods, effect))
            return true;
    }
    return OnWynDragTrackingEnterWindow(d, f, p.x, p.y, mods, effect);
}

// Turns moves of the drag into enter, move and leave calls for each control, using its tracking
// flag as memory of the last state. Calls follow list order, so one control may hear the enter
// before a later one hears the leave.
bool CWynWindowLayer::OnWynDragTrackingInWindowGlobal(CWynDrag* d, CWynDragFlavor* f, int x,
                                                      int y, int mods, int* effect) {
    tagWynPoint p{x, y};
    if (!GlobalToLocal(&p)) return false;
    bool taken = false;
    for (size_t i = 0; i < m_aControls.size(); ++i) {
        CWynControl* c = m_aControls[i];
        if (!c->IsShown()) continue;
        if (!c->IsPointInside(p.x, p.y)) {
            if (c->IsDragTracking()) {
                c->OnWynDragTrackingLeaveWindow(d);
                c->SetDragTracking(false);
            }
            continue;
        }
        // The loop goes on after a control has accepted, because later controls the drag has left
        // must still be told; those under the point are just passed over.
        if (taken) continue;
        tagWynRect r;
        c->GetRect(&r);
        if (!c->IsDragTracking()) {
            c->SetDragTracking(true);
            taken = c->OnWynDragTrackingEnterWindow(d, f, p.x - r.left, p.y - r.top, mods, effect);
        } else {
            taken = c->OnWynDragTrackingInWindow(d, f, p.x - r.left, p.y - r.top, mods, effect);
        }
    }
    return taken || OnWynDragTrackingInWindow(d, f, p.x, p.y, mods, effect);
}

// Needs no position, so nothing is converted. A hidden control has its flag cleared without a
// call, and the layer's own handler runs in any case.
bool CWynWindowLayer::OnWynDragTrackingLeaveWindowGlobal(CWynDrag* d) {
    for (size_t i = 0; i < m_aControls.size(); ++i) {
        CWynControl* c = m_aControls[i];
        if (c->IsShown() && c->IsDragTracking()) c->OnWynDragTrackingLeaveWindow(d);
        c->SetDragTracking(false);
    }
    return OnWynDragTrackingLeaveWindow(d);
}

bool CWynWindowLayer::OnWynDragReceiveGlobal(CWynDrag* d, CWynDragFlavor* f, int x, int y,
                                             int mods, int* effect) {
    tagWynPoint p{x, y};
    if (!GlobalToLocal(&p)) return false;
    bool taken = false;
    for (size_t i = 0; i < m_aControls.size() && !taken; ++i) {
        CWynControl* c = m_aControls[i];
        if (!Inside(c, p.x, p.y)) continue;
        tagWynRect r;
        c->GetRect(&r);
        if (c->OnWynDragReceive(d, f, p.x - r.left, p.y - r.top, mods, effect)) {
            // Cleared so that the loop below does not send a leave to the control that took the
            // drop.
            c->SetDragTracking(false);
            taken = true;
        }
    }
    // The drag is over: controls still marked, such as overlapping ones that did not take the
    // drop, get their leave here, before the layer is offered a drop that no control accepted.
    for (size_t i = 0; i < m_aControls.size(); ++i) {
        CWynControl* c = m_aControls[i];
        if (!c->IsDragTracking()) continue;
        c->OnWynDragTrackingLeaveWindow(d);
        c->SetDragTracking(false);
    }
    return taken || OnWynDragReceive(d, f, p.x, p.y, mods, effect);
}
