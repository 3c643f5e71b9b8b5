// A toolkit window with a top-level system window of its own (the editor
// itself lives in the host's window and makes none): title, menu bar, and
// the window events (activation, moves and resizes, collapse, close) as
// virtual handlers. Objects are made with new: the default OnPostDestroy
// deletes the object once its system window is gone (Destroy, or the close
// box when OnClose allows). A Create that fails leaves the object to its
// caller (never deleted).
#pragma once

#include <string>

#include "toolkit/CWynWindow.h"

class CWynAppBase;
class CWynMenuBar;

class CWynStandaloneWindow : public CWynWindow {
public:
    // The toolkit's window attribute bits (kept by MacAttrToWindowAttributes).
    enum : unsigned {
        kAttrCloseBox = 0x1,
        kAttrHorizontalZoom = 0x2,
        kAttrVerticalZoom = 0x4,
        kAttrCollapseBox = 0x8,
        kAttrResizable = 0x10,
        kAttrSideTitleBar = 0x20,
        kAttrNoUpdates = 0x10000,
        kAttrNoActivates = 0x20000,
        kAttrOpaqueForEvents = 0x40000,
        kAttrNoShadow = 0x200000,
        kAttrHideOnSuspend = 0x1000000,
        kAttrStandardHandler = 0x2000000,
        kAttrHideOnFullScreen = 0x4000000,
        kAttrInWindowMenu = 0x8000000,
        kAttrLiveResize = 0x10000000,
    };
    enum : int { kTitleBarHeight = 22 };

    CWynStandaloneWindow();
    ~CWynStandaloneWindow() override;

    static unsigned MacAttrToWindowAttributes(unsigned attributes);
    // The client rect Create asks for: (x, top, x + w, top + h) with top =
    // y + the menu bar's height + the title bar's.
    static tagWynRect MacContentRect(int x, int y, int w, int h, int menuBarHeight);
    // The desktop's menu bar height: X11 has none.
    static int MacGetMenuBarHeight() { return 0; }

    bool Create(const char* title, int x, int y, int w, int h, unsigned attributes,
                CWynMenuBar* menuBar, CWynWindow* parent, CWynAppBase* app);
    bool Destroy();
    bool Show();
    bool Hide();
    bool Activate() { return false; }
    bool Collapse();
    bool Expand();
    bool Resize(int w, int h, bool redraw);
    bool SetTitle(const char* title);
    // The title, cut to size bytes with its NUL.
    bool GetTitle(char* title, int size) const;
    static CWynStandaloneWindow* FindChildWindow(const char* title);
    void SetApp(CWynAppBase* app) { m_pApp = app; }
    CWynAppBase* GetApp() const { return m_pApp; }
    CWynMenuBar* GetMenuBar() const { return m_pMenuBar; }
    bool IsWindowActive() override { return m_bActive; }

    // Window events.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnSizeChanging(int* w, int* h) { (void)w, (void)h; }
    virtual void OnSizeChanged(int w, int h) { (void)w, (void)h; }
    virtual void OnMoving(int* x, int* y) { (void)x, (void)y; }
    virtual void OnMoved(int x, int y) { (void)x, (void)y; }
    // True lets it happen.
    virtual bool OnCollapse() { return true; }
    virtual bool OnExpand() { return true; }
    virtual bool OnClose() { return true; }
    virtual bool OnGetMinSize(int* w, int* h) { (void)w, (void)h; return false; }
    virtual bool OnGetMaxSize(int* w, int* h) { (void)w, (void)h; return false; }
    // After the system window went: deletes the object.
    virtual void OnPostDestroy() { delete this; }

    void MacDispatchEvent(WynHostEvent event) override;
    // The toolkit code of a raw key's character: the arrows (28-31) become
    // 37 left, 39 right, 38 up, 40 down and forward delete (127) 46; every
    // other character stays as it is.
    static int MacRawKeyCode(int charCode);
    // A key press or repeat the window's key focus left alone goes to the
    // key service's holder as a character; true when it took it.
    virtual bool OnMacRawKeyDown(const WynHostEvent& event);
    virtual bool OnMacRawKeyRepeat(const WynHostEvent& event);

private:
    void Dispose();
    // A press or release to the capture holder, else the window.
    void MacMouseButton(const WynHostEvent& event);

    std::string m_sTitle;
    CWynMenuBar* m_pMenuBar;
    CWynAppBase* m_pApp;
    bool m_bActive;
    bool m_bClickSeen;
};
