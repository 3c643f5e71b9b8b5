/*
 * Turns raw host key events into toolkit codes and hands them to the one listener that holds the
 * focus, working under the UI lock. SetFocus chooses the holder and asks its window for the
 * keyboard; MacOnSystemFocus then follows the system's reports without changing the holder.
 * ReleaseFocus drops the holder and lets the window return the keyboard.
 */
#include "toolkit/CWynKeyFocus.h"

#include "platform/CWynUiLock.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynWindow.h"

namespace {

struct KeyRow {
    int virtualKey;
    int keyCode;
};

// Pairs of virtual key and toolkit key code: 123 becomes 37 (left), for example. Keys not listed
// convert to 0.
const KeyRow kKeyCodes[] = {
    {51, 8}, {76, 13}, {53, 27}, {123, 37}, {126, 38}, {124, 39}, {125, 40}, {117, 46},
};

// Text beyond one ASCII character: a letter outside ASCII, or what an
// input method composed at once.
bool IsText(const WynHostEvent& e) {
    // Unsigned, since a plain char may be negative and would then fail the 0x80 test. Empty text
    // gives 0 and counts as no text.
    const auto first = static_cast<unsigned char>(e.text[0]);
    return first >= 0x80 || (first && e.text[1]);
}

}  // namespace

CWynKeyFocus::CWynKeyFocus() : m_pHolder(nullptr), m_pWindow(nullptr), m_bFocused(false) {}

CWynKeyFocus::~CWynKeyFocus() = default;

int CWynKeyFocus::ConvertKeyCode(int virtualKey) {
    for (const KeyRow& row : kKeyCodes)
        if (row.virtualKey == virtualKey) return row.keyCode;
    return 0;
}

int CWynKeyFocus::ConvertCharCode(int charCode) {
    // Bytes from 128 up turn negative: 233 becomes -23, which keeps them out of the 32 to 126
    // range tested in MacHandleKey.
    const int c = static_cast<signed char>(static_cast<unsigned char>(charCode));
    return c == 3 ? 13 : c;
}

bool CWynKeyFocus::SetFocus(CWynKeyFocusListener* l, CWynWindow* window) {
    CWynUiLock lock;
    if (!l || !window) return false;
    // Setting the same holder again only updates the window and asks for the keyboard; if it is
    // already focused, it is not notified a second time.
    if (l != m_pHolder) {
        // The old holder loses the keyboard before the new one gets it.
        if (m_pHolder && m_bFocused) m_pHolder->OnWynKeyLostFocus(this);
        m_bFocused = false;
        m_pHolder = l;
    }
    m_pWindow = window;
    window->MacTakeKeyFocus();
    if (!m_bFocused) {
        m_bFocused = true;
        m_pHolder->OnWynKeySetFocus(this);
    }
    return true;
}

void CWynKeyFocus::ReleaseFocus() {
    CWynUiLock lock;
    CWynKeyFocusListener* holder = m_pHolder;
    m_pHolder = nullptr;
    m_bFocused = false;
    if (holder) holder->OnWynKeyLostFocus(this);
    // Without a holder the keyboard belongs to the host again (unless the
    // lost-focus handler took the focus anew).
    if (!m_pHolder && m_pWindow) m_pWindow->MacReturnKeyFocus();
}

bool CWynKeyFocus::IsTyping() {
    CWynUiLock lock;
    return m_pHolder && m_pHolder->OnWynKeyIsTyping(this);
}

void CWynKeyFocus::MacOnSystemFocus(bool gained) {
    CWynUiLock lock;
    // Repeated reports stop here, including a gain that SetFocus has already announced to the
    // holder.
    if (gained == m_bFocused) return;
    m_bFocused = gained;
    if (!m_pHolder) return;
    if (gained)
        m_pHolder->OnWynKeySetFocus(this);
    else
        m_pHolder->OnWynKeyLostFocus(this);
}

bool CWynKeyFocus::MacHandleKey(const WynHostEvent& event) {
    CWynUiLock lock;
    if (!m_pHolder) return false;
    const int c = ConvertCharCode(event.charCode);
    const int key = ConvertKeyCode(event.virtualKey);
    const int m = event.modifiers;
    bool handled = false;
    switch (event.kind) {
        case WynHostEventKind::kKeyDown:
        case WynHostEventKind::kKeyRepeat:
            handled = event.kind == WynHostEventKind::kKeyDown
                          ? m_pHolder->OnWynKeyDown(this, c, key, m)
                          : m_pHolder->OnWynKeyRepeat(this, c, key, m);
            // The holder may have let go of the focus in the call.
            if (IsText(event)) {
                if (m_pHolder) handled = m_pHolder->OnWynKeyText(this, event.text) || handled;
            } else if (c >= 32 && c <= 126 && m_pHolder) {
                // The call comes first in the expression so that it runs even when the key down
                // was handled. An "a" (97) arrives as key down and as char; Enter, converted to
                // 13, only as key down.
                handled = m_pHolder->OnWynKeyChar(this, c) || handled;
            }
            break;
        case WynHostEventKind::kKeyUp:
            handled = m_pHolder->OnWynKeyUp(this, c, key, m);
            break;
        default:
            break;
    }
    return handled;
}
