// One input event of a host window backend, already in toolkit terms:
// points in screen and window (client area) coordinates, toolkit modifier
// bits (1 Shift, 2 Command, 4 Option, 8 Control), buttons 1 primary,
// 2 secondary, 3 tertiary, and keys as a character plus the system's
// virtual key number of the original keyboard layout (51 delete, 36 return,
// 76 keypad enter, 53 escape, 123 left, 124 right, 125 down, 126 up,
// 117 forward delete), so that one conversion table serves every backend.
#pragma once

#include <cstdint>

enum class WynHostEventKind : int32_t {
    kMouseDown,
    kMouseUp,
    kMouseMove,  // with buttons (a drag) or without (hover)
    kMouseWheel,
    kKeyDown,
    kKeyRepeat,
    kKeyUp,
    kFocusIn,
    kFocusOut,
    kExpose,
    // A drag from another program (X11 drag and drop) over the window: the
    // points say where; the backend holds the dragged files.
    kDragEnter,
    kDragWithin,
    kDragLeave,
    kDragDrop,
    // Top-level (standalone) windows only: the close box; the client area
    // moved (screen points) or resized (windowX, windowY are the new width
    // and height); the window was collapsed (iconified) or expanded.
    kWindowClose,
    kWindowMoved,
    kWindowResized,
    kWindowCollapsed,
    kWindowExpanded,
    // The pointer left the window.
    kMouseLeave,
    // The window lost the pointer while a button was held on it (it stopped
    // being viewable): no release will come.
    kMouseCaptureLost,
};

struct WynHostEvent {
    WynHostEventKind kind;
    int32_t screenX, screenY;
    int32_t windowX, windowY;
    int32_t button;      // down/up: 1..3; move: 0 when no button is held
    int32_t clickCount;  // down: 1, 2 for a double click
    int32_t modifiers;
    int32_t wheelAxis;   // 0 horizontal, 1 vertical
    int32_t wheelDelta;  // signed steps, positive up or left
    int32_t charCode;    // one byte of the character typed, as a signed char
    // Key down and repeat: the text typed, UTF-8 and NUL-terminated (empty
    // when the key types nothing); charCode is its first byte.
    char text[16];
    int32_t virtualKey;
    // Keys: the backend's own key code and modifier state, for handing the
    // key on to the host's window.
    uint32_t nativeCode;
    uint32_t nativeState;
    // The toolkit window that received the event (set when it dispatches).
    const void* target;
};

// The toolkit modifier bits.
enum : int32_t {
    kWynModShift = 1,
    kWynModCommand = 2,
    kWynModOption = 4,
    kWynModControl = 8,
};
