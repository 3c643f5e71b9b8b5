// The host window backend for tests: no system behind it. Presented images
// are kept, events are injected by the test, the cursor and key focus
// requests are recorded. Install() makes it the backend for new windows.
#pragma once

#include <string>
#include <vector>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynHostWindow.h"

class CWynHeadlessWindow : public CWynHostWindow {
public:
    CWynHeadlessWindow(void* parent, int width, int height);
    ~CWynHeadlessWindow() override;

    void Present(const CWynBmp& image, int left, int top, int right, int bottom) override;
    void PollEvents(std::vector<WynHostEvent>& out) override;
    void SetCursor(int id) override { m_iCursor = id; }
    void TakeKeyFocus() override {
        ++m_iKeyFocusRequests;
        m_bHasKeyboard = true;
    }
    void ReturnKeyFocus() override {
        if (m_bHasKeyboard) ++m_iKeyFocusReturns;
        m_bHasKeyboard = false;
    }
    bool GrabPointer(bool on) override {
        m_bPointerGrabbed = on;
        return true;
    }
    bool IsPointerGrabbed() const { return m_bPointerGrabbed; }
    void PassKeyToHost(const WynHostEvent& event) override { m_aPassedKeys.push_back(event.charCode); }
    void GetScreenOrigin(int* x, int* y) override;
    void Resize(int width, int height) override;
    bool IsAlive() const override { return true; }
    bool QueryPointer(int* screenX, int* screenY, bool* overWindow) override;
    bool HasSystemFocus() override { return m_bSystemFocus; }
    bool IsOnScreen() override { return m_bOnScreen; }
    // Top-level (standalone) windows.
    bool SetTitle(const char* title) override;
    bool ShowWindow(bool show) override;
    bool Collapse(bool collapse) override;
    bool MoveTo(int x, int y) override {
        SetScreenOrigin(x, y);
        return true;
    }
    void SetSizeLimits(int minW, int minH, int maxW, int maxH) override;

    // Makes headless windows the backend (Uninstall goes back to X11).
    static void Install();
    static void Uninstall();
    // The most recently created headless window still alive, or none.
    static CWynHeadlessWindow* Latest();

    // Screen position of the client area's top left (default 100, 200).
    void SetScreenOrigin(int x, int y);
    // Where the pointer is now and whether this window is under it, as a
    // display would answer; mouse events injected move it too.
    void SetPointer(int screenX, int screenY, bool overWindow);
    // The display's keyboard focus; focus events injected set it too.
    void SetSystemFocus(bool focused) { m_bSystemFocus = focused; }
    // The host hides the window it lives in (false) or shows it again.
    void SetOnScreen(bool on) { m_bOnScreen = on; }
    // Queues one event; screen points are derived from window points.
    void Inject(WynHostEvent event);
    void InjectPress(int x, int y, int button = 1, int modifiers = 0, int clicks = 1);
    void InjectRelease(int x, int y, int button = 1, int modifiers = 0);
    void InjectMove(int x, int y, int button = 0, int modifiers = 0);
    void InjectWheel(int x, int y, int axis, int delta, int modifiers = 0);
    void InjectKey(WynHostEventKind kind, int charCode, int virtualKey, int modifiers = 0);
    // A key that types text (UTF-8, up to 15 bytes), pressed and let go.
    void InjectText(const char* utf8, int modifiers = 0);

    // What the window shows: the presented pixels.
    const CWynBmp& GetImage() const { return m_mImage; }
    int GetPresentCount() const { return m_iPresents; }
    int GetCursor() const { return m_iCursor; }
    int GetKeyFocusRequests() const { return m_iKeyFocusRequests; }
    int GetKeyFocusReturns() const { return m_iKeyFocusReturns; }
    // True between taking the keyboard and giving it back.
    bool HasKeyboard() const { return m_bHasKeyboard; }
    // The character codes of the key events passed on to the host, in order.
    const std::vector<int>& GetPassedKeys() const { return m_aPassedKeys; }
    void* GetParent() const { return m_pParent; }
    const std::string& GetTitle() const { return m_sTitle; }
    bool IsShown() const { return m_bShown; }
    bool IsCollapsed() const { return m_bCollapsed; }
    unsigned GetAttributes() const { return m_uAttributes; }
    void GetSizeLimits(int* limits) const {
        for (int i = 0; i < 4; ++i) limits[i] = m_aLimits[i];
    }
    bool SavePNG(const char* path) const { return m_mImage.SavePNG(path); }

private:
    void* m_pParent;
    CWynBmp m_mImage;
    std::vector<WynHostEvent> m_aEvents;
    int m_iOriginX, m_iOriginY;
    int m_iPresents;
    int m_iCursor;
    int m_iKeyFocusRequests;
    int m_iKeyFocusReturns = 0;
    bool m_bHasKeyboard = false;
    std::vector<int> m_aPassedKeys;
    std::string m_sTitle;
    bool m_bShown = false;
    bool m_bCollapsed = false;
    unsigned m_uAttributes = 0;
    int m_aLimits[4] = {};
    int m_iPointerX = 0, m_iPointerY = 0;
    bool m_bPointerOver = false;
    bool m_bSystemFocus = false;
    bool m_bOnScreen = true;
    bool m_bPointerGrabbed = false;
    friend CWynHostWindow* MakeHeadlessTopLevel(const char*, int, int, int, int, unsigned);
};
