// The part of the control base that window layers route to: a rectangle in
// its layer's coordinates, shown and enabled flags, the layer it belongs to,
// a dirty mark and drag tracking. Controls are listeners of mouse, key
// focus and drag events; all handlers default to "not handled".
#pragma once

#include "platform/WynSystem.h"
#include "toolkit/CWynDragListener.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynMouseListener.h"

class CWynWindowLayer;

class CWynControl : public CWynMouseListener,
                    public CWynKeyFocusListener,
                    public CWynDragListener {
public:
    CWynControl();
    ~CWynControl() override;

    CWynControl(const CWynControl&) = delete;
    CWynControl& operator=(const CWynControl&) = delete;

    void SetRect(const tagWynRect& rect) { m_rRect = rect; }
    void GetRect(tagWynRect* rect) const {
        if (rect) *rect = m_rRect;
    }
    bool IsPointInside(int x, int y) const {
        return x >= m_rRect.left && x < m_rRect.right && y >= m_rRect.top && y < m_rRect.bottom;
    }
    void Show() { m_bShown = true; }
    void Hide() { m_bShown = false; }
    bool IsShown() const { return m_bShown; }
    void Enable(bool on) { m_bEnabled = on; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetDirty(bool dirty) { m_bDirty = dirty; }
    bool IsDirty() const { return m_bDirty; }
    void SetDragTracking(bool on) { m_bDragTracking = on; }
    bool IsDragTracking() const { return m_bDragTracking; }

    void SetParent(CWynWindowLayer* layer) { m_pParent = layer; }
    CWynWindowLayer* GetParent() const { return m_pParent; }

    // Redraws into the layer: OnDraw when dirty (or forced), then shows the
    // control's rect at once (flush) or at the next flush of the window.
    virtual void Update(bool force, bool flush);
    // Lets go of the window's key focus when this control holds it.
    virtual void ReleaseFocus();
    virtual void OnRemoveFromParent(CWynWindowLayer* layer);

protected:
    // Draws the control into its layer's offscreen.
    virtual void OnDraw() {}

    tagWynRect m_rRect;
    CWynWindowLayer* m_pParent;
    bool m_bShown;
    bool m_bEnabled;
    bool m_bDirty;
    bool m_bDragTracking;
};
