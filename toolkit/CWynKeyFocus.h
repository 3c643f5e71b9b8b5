// A window's key focus: the one listener that receives the window's key
// events, converted to toolkit codes. Taking the focus asks the host window
// for the keyboard; the host taking the keyboard back clears "focused" but
// keeps the holder, so that the next press can give it back.
#pragma once

#include "toolkit/WynHostEvent.h"

class CWynKeyFocusListener;
class CWynWindow;

class CWynKeyFocus {
public:
    CWynKeyFocus();
    virtual ~CWynKeyFocus();

    CWynKeyFocus(const CWynKeyFocus&) = delete;
    CWynKeyFocus& operator=(const CWynKeyFocus&) = delete;

    // False for a null listener or window.
    bool SetFocus(CWynKeyFocusListener* l, CWynWindow* window);
    // The holder is told it lost the focus and is cleared.
    void ReleaseFocus();
    bool IsFocused() const { return m_bFocused; }
    CWynKeyFocusListener* GetListener() const { return m_pHolder; }
    // The holder is a field with text being typed in.
    bool IsTyping();

    // The host window gained or lost the keyboard.
    void MacOnSystemFocus(bool gained);
    // A raw key event (down, repeat or up); true when the holder took it.
    bool MacHandleKey(const WynHostEvent& event);

    // Toolkit key code of a virtual key number (0 for keys without one).
    static int ConvertKeyCode(int virtualKey);
    // Toolkit char code: the signed byte typed, Enter (3) as 13.
    static int ConvertCharCode(int charCode);

private:
    CWynKeyFocusListener* m_pHolder;
    CWynWindow* m_pWindow;
    bool m_bFocused;
};
