// The process's mouse service: the capture (the one listener that gets
// every mouse event in screen coordinates until it lets go), the state of
// the last mouse event, the raw mouse-moved listeners and the cursor.
// Reference counted: the first Initialize creates it, the last
// Uninitialize deletes it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CWynCriticalSection.h"
#include "platform/WynSystem.h"

class CWynMouseListener;
class CWynWindow;
struct WynHostEvent;

class CWynMouse {
public:
    enum : int { kNumCursors = 18 };

    static bool Initialize(bool allEvents);
    // False when there was no reference to drop.
    static bool Uninitialize();
    static CWynMouse* GetInstance();
    static int GetRefCount();

    virtual ~CWynMouse();

    // l becomes the holder; the previous holder (even l itself) is told it
    // lost the capture. Made for all the application's events, the service
    // grabs the pointer for window (else the window of the last event)
    // while a holder is set, so that moves and releases outside it reach
    // the holder too.
    void SetCapture(CWynMouseListener* l, CWynWindow* window = nullptr);
    void ReleaseCapture();
    virtual void OnLostCaptureBySystem();
    CWynMouseListener* GetCapture() const { return m_pCapture; }
    // The host has replaced the state of the capture's window (the one
    // given, else the window of the last event) since the capture was
    // taken: the gesture the holder began there is not to go on.
    bool IsCaptureOutdated() const;
    CWynWindow* GetCaptureWindow() const { return m_pCaptureWindow; }

    void SetWindow(CWynWindow* window) { m_pWindow = window; }
    // A window going away: the service keeps no pointer to it.
    void MacForgetWindow(CWynWindow* window);
    CWynWindow* GetWindow() const { return m_pWindow; }
    void SetPointInGlobal(int x, int y) { WynSetPoint(&m_mScreen, x, y); }
    void GetPointInGlobal(tagWynPoint& p) const { p = m_mScreen; }
    void SetPointInWindow(int x, int y) { WynSetPoint(&m_mWindowPoint, x, y); }
    void SetPointInWindow(tagWynPoint p) { m_mWindowPoint = p; }
    void GetPointInWindow(tagWynPoint& p) const { p = m_mWindowPoint; }
    void SetKeyModifiers(int m) { m_iModifiers = m; }
    int GetKeyModifiers() const { return m_iModifiers; }
    // The pointer's position now in screen coordinates, read from the
    // display through the window of the last event; (0, 0) and false
    // without such a window or when the display cannot say.
    bool GetPoint(tagWynPoint* p) const;

    // Ids below 128 select cursor id; others are ignored.
    void SetCursorById(int id);
    // 0..17 select a theme cursor of the window of the last event.
    void SetCursorByIndex(int index);
    int GetNumCursors() const { return kNumCursors; }
    int GetCursorIndex() const { return m_iCursor; }

    // Raw mouse-moved listeners, in registration order.
    void MacAddEventListener(CWynMouseListener* l);
    void MacRemoveEventListener(CWynMouseListener* l);
    void MacLock() { m_mListenerLock.Lock(); }
    void MacUnlock() { m_mListenerLock.Unlock(); }
    // Offers a raw mouse-moved event to each listener until one takes it.
    bool MacDispatchMouseMoved(const WynHostEvent* event);
    bool IsAllEvents() const { return m_bAllEvents; }

private:
    explicit CWynMouse(bool allEvents);
    // The pointer grabbed for window (none: let go).
    void GrabFor(CWynWindow* window);

    CWynMouseListener* m_pCapture;
    // The capture's window and its count of the host's replacements then.
    CWynWindow* m_pCaptureWindow = nullptr;
    uint32_t m_uCaptureReplacements = 0;
    CWynWindow* m_pWindow;
    CWynWindow* m_pGrabWindow;
    tagWynPoint m_mScreen;
    tagWynPoint m_mWindowPoint;
    int m_iModifiers;
    bool m_bAllEvents;
    int m_iCursor;
    CWynCriticalSection m_mListenerLock;
    std::vector<CWynMouseListener*> m_aListeners;
};
