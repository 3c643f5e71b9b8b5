// The base of every on-screen control: a rectangle in its layer's
// coordinates that draws itself into the layer's offscreen, takes mouse
// events from its layer (control-local) or, holding the capture, from the
// mouse service (screen points), key events through the window's key focus
// and drags from its layer, and reports to one CWynControlListener.
//
// Setters only mark the control dirty; Update (normally from Idle) draws a
// dirty control and queues its rectangle for the window.
#pragma once

#include <cstdint>

#include "platform/WynSystem.h"
#include "toolkit/CWynControlListener.h"
#include "toolkit/CWynDragListener.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynMouseListener.h"

class CWynBmp;
class CWynDrawContext;
class CWynWindowLayer;

class CWynControl : public CWynMouseListener,
                    public CWynKeyFocusListener,
                    public CWynDragListener {
public:
    CWynControl();
    ~CWynControl() override;

    CWynControl(const CWynControl&) = delete;
    CWynControl& operator=(const CWynControl&) = delete;

    // The knob gesture the host asked the editor for (0 circular, 1 relative
    // circular, 2 linear, the start). Kept for the controls; their drags are
    // linear whatever it says.
    static int sm_iGlobalKnobMode;

    // A plain control of the given rect (click areas and the like): created
    // and enabled, not shown.
    bool Create(const tagWynRect& rect, int id, int subId);

    virtual void Initialize() {}
    virtual void Destroy();
    virtual bool Move(int x, int y, bool redraw);
    virtual bool Resize(int width, int height, bool redraw);
    virtual void Draw(CWynDrawContext* ctx);
    virtual void DrawFocus(CWynDrawContext* ctx);
    virtual void Erase(CWynDrawContext*) {}
    virtual void Update(bool force, bool flush);
    virtual void Idle(int ms) { OnIdle(ms); }
    virtual void OnIdle(int) { Update(false, false); }
    virtual void SetBackBmp(CWynBmp*, bool) {}
    virtual void Show(bool redraw = false);
    virtual void Hide(bool redraw = false);

    void OnWynKeySetFocus(CWynKeyFocus*) override;
    void OnWynKeyLostFocus(CWynKeyFocus*) override;
    bool OnWynKeyDown(CWynKeyFocus*, int key, int code, int modifiers) override;
    bool OnWynKeyRepeat(CWynKeyFocus*, int key, int code, int modifiers) override;
    bool OnWynKeyUp(CWynKeyFocus*, int key, int code, int modifiers) override;
    bool OnWynKeyChar(CWynKeyFocus*, int ch) override;
    bool OnWynKeyText(CWynKeyFocus*, const char* utf8) override { return OnKeyText(utf8); }
    bool OnWynKeyIsPointInside(CWynKeyFocus*, int x, int y) override;
    bool OnWynKeyIsTyping(CWynKeyFocus*) override { return IsTyping(); }

    // Global forms reach a control that holds the mouse capture: the
    // left-button forms only while it is enabled, moves always.
    bool OnWynMouseLButtonDownGlobal(CWynMouse* m, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClickGlobal(CWynMouse* m, int x, int y, int mods) override;
    bool OnWynMouseLButtonUpGlobal(CWynMouse* m, int x, int y, int mods) override;
    bool OnWynMouseMoveGlobal(CWynMouse* m, int x, int y, int mods) override;
    using CWynMouseListener::OnWynMouseLButtonDoubleClickGlobal;
    using CWynMouseListener::OnWynMouseLButtonDownGlobal;
    using CWynMouseListener::OnWynMouseLButtonUpGlobal;
    using CWynMouseListener::OnWynMouseMoveGlobal;

    // Values: plain fields, not clamped here; subclasses clamp and redraw.
    virtual float GetFloatValue() const { return m_fValue; }
    virtual void SetFloatValue(float v, bool) { m_fValue = v; }
    virtual float GetMinFloatValue() const { return m_fMin; }
    virtual void SetMinFloatValue(float v) { m_fMin = v; }
    virtual float GetMaxFloatValue() const { return m_fMax; }
    virtual void SetMaxFloatValue(float v) { m_fMax = v; }
    virtual int GetIntValue() const { return m_iValue; }
    virtual int SetIntValue(int v, bool) { return m_iValue = v; }
    virtual int GetMinIntValue() const { return m_iMin; }
    virtual void SetMinIntValue(int v, bool) { m_iMin = v; }
    virtual int GetMaxIntValue() const { return m_iMax; }
    virtual void SetMaxIntValue(int v, bool) { m_iMax = v; }
    virtual void* GetPtrValue() { return nullptr; }
    virtual void SetPtrValue(const void*, bool) {}
    virtual bool GetParameter(int, void**) { return false; }
    virtual void SetParameter(int, int, void*, bool) {}

    virtual void OnRemoveFromParent(CWynWindowLayer*) { m_pParent = nullptr; }

    // Hooks of the subclasses.
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFocused() {}
    virtual void OnLostFocus() {}
    virtual void OnKeySetFocus() {}
    virtual void OnKeyLostFocus() {}
    // Text is being typed into the control.
    virtual bool IsTyping() const { return false; }
    virtual bool OnKeyDown(int, int, int) { return false; }
    virtual bool OnKeyRepeat(int, int, int) { return false; }
    virtual bool OnKeyUp(int, int, int) { return false; }
    virtual bool OnKeyChar(int) { return false; }
    // Typed text beyond a single ASCII character (UTF-8); only fields that
    // hold such text take it.
    virtual bool OnKeyText(const char*) { return false; }

    void SetId(int id) { m_iId = id; }
    int GetId() const { return m_iId; }
    void SetSubId(int id) { m_iSubId = id; }
    int GetSubId() const { return m_iSubId; }
    CWynControlListener* GetListener() const { return m_pListener; }
    void SetListener(CWynControlListener* l) { m_pListener = l; }
    CWynWindowLayer* GetParent() const { return m_pParent; }
    void SetParent(CWynWindowLayer* layer) { m_pParent = layer; }

    void SetRect(const tagWynRect& rect);
    void GetRect(tagWynRect* rect) const {
        if (rect) *rect = m_rRect;
    }
    void GetFocusRect(tagWynRect* rect) const {
        if (rect) *rect = m_rFocusRect;
    }
    int GetXPos() const { return m_rRect.left; }
    int GetYPos() const { return m_rRect.top; }
    int GetWidth() const { return m_rRect.right - m_rRect.left; }
    int GetHeight() const { return m_rRect.bottom - m_rRect.top; }
    // Layer coordinates; right and bottom exclusive.
    bool IsPointInside(int x, int y) const {
        return x >= m_rRect.left && x < m_rRect.right && y >= m_rRect.top && y < m_rRect.bottom;
    }
    bool IsCreated() const { return m_bCreated; }
    bool IsShown() const { return m_bShown; }
    bool IsEnabled() const { return m_bEnabled; }
    void Enable(bool redraw = false);
    void Disable(bool redraw = false);
    void SetDirty(bool dirty) { m_bDirty = dirty; }
    bool IsDirty() const { return m_bDirty; }
    bool IsErasePending() const { return m_bErasePending; }

    // part -1 releases; 0 or more gives the control the key focus.
    void SetFocus(int part);
    void ReleaseFocus();
    // null: whoever holds the window's key focus lets go.
    void ReleaseFocus(CWynKeyFocusListener* l);
    bool IsFocused() const;
    int GetFocusPart() const { return m_iFocusPart; }
    void SetFocusMergin(int margin);
    int GetFocusMergin() const { return m_iFocusMargin; }
    uint32_t GetFocusColor() const { return m_uFocusColor; }
    void SetFocusColor(uint32_t colour) { m_uFocusColor = colour; }
    void SetFocusOnClick(bool on) { m_bFocusOnClick = on; }
    bool IsFocusSetOnClick() const { return m_bFocusOnClick; }
    float GetDisabledAlpha() const { return m_fDisabledAlpha; }
    void SetDisabledAlpha(float alpha) { m_fDisabledAlpha = alpha; }
    int GetMouseCursorIdInMouseDown() const { return m_iPressCursor; }
    void SetMouseCursorIdInMouseDown(int id) { m_iPressCursor = id; }
    void SetMouseCursorForMouseDown();

    bool GlobalToLocal(tagWynPoint* p) const;
    bool LocalToGlobal(tagWynPoint* p) const;

    // Drag speed: 50 / the time since the previous call (at most 1600 ms)
    // when that was more than 100 ms, else 1.
    float GetMouseDeltaRatio();
    // The same factor measured from *lastTime, which becomes now.
    static float SpeedRatio(uint32_t* lastTime);
    // delta / 10 with Shift, else delta x the ratio (computed either way).
    float GetMouseDelta(int delta, int modifiers);
    void UpdateLastTime();
    void SetLastTime(uint32_t ms) { m_uLastTime = ms; }

    void SetDragTracking(bool on) { m_bDragTracking = on; }
    bool GetDragTracking() const { return m_bDragTracking; }
    bool IsDragTracking() const { return m_bDragTracking; }

    // Mouse capture through the mouse service, with the parent's window.
    void CaptureMouse();
    void ReleaseMouse();
    bool HasCapture() const;

    // Public fields of the owner.
    CWynControlListener* m_pListener;
    bool m_bFocusOnClick;
    int32_t m_iPressCursor;
    uint32_t m_uFocusColor;
    float m_fDisabledAlpha;

protected:
    // The offscreen the control draws into; null without a parent.
    CWynDrawContext* LayerContext() const;
    // The focus corner marks around l..r, t..b (inclusive), in the focus colour.
    void DrawCornerMarks(CWynDrawContext* ctx, int l, int t, int r, int b) const;
    // Press and release through one callback (switches, click areas): the
    // press captures the mouse, shows the press cursor and reports
    // BeginEdit, then the value with bit 31 set; the release reports the
    // plain value, then EndEdit. Both mark the control dirty.
    void ReportPress();
    void ReportRelease();
    // Marks the control created and enabled with the given rect and ids.
    void SetCreated(const tagWynRect& rect, int id, int subId);
    // v within [minimum, maximum] (the minimum when the range is empty).
    int ClampIntValue(int v) const;
    // Clamps and stores v, marking dirty on a change when redraw is given.
    int StoreIntValue(int v, bool redraw);
    // The vertical drag of the int-valued controls: dy pixels upward move
    // the accumulator by step each (1 with Shift); off the step grid it is
    // first snapped toward the direction of travel. Returns the accumulator
    // clamped to the range; the accumulator itself is not clamped.
    int DragAccumulate(int32_t* accumulator, int dy, int step, int modifiers) const;

    tagWynRect m_rRect;
    tagWynRect m_rFocusRect;
    int32_t m_iId;
    int32_t m_iSubId;
    CWynWindowLayer* m_pParent;
    float m_fValue;
    float m_fMin;
    float m_fMax;
    int32_t m_iValue;
    int32_t m_iMin;
    int32_t m_iMax;
    bool m_bCreated;
    bool m_bShown;
    bool m_bEnabled;
    bool m_bDirty;
    bool m_bErasePending;
    bool m_bDragTracking;
    int32_t m_iFocusPart;
    uint32_t m_uLastTime;
    int32_t m_iFocusMargin;

private:
    void UpdateFocusRect();
};
