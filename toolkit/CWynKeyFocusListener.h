// Holder of a window's key focus: receives the converted key events.
// Char codes: the character typed (Enter as 13; 28-31 arrows, 8 backspace,
// 27 escape, 127 delete); key codes: 8 backspace, 13 keypad enter,
// 27 escape, 37 left, 38 up, 39 right, 40 down, 46 forward delete, 0 others.
#pragma once

class CWynKeyFocus;

class CWynKeyFocusListener {
public:
    virtual ~CWynKeyFocusListener() = default;

    virtual void OnWynKeySetFocus(CWynKeyFocus*) {}
    virtual void OnWynKeyLostFocus(CWynKeyFocus*) {}
    virtual bool OnWynKeyDown(CWynKeyFocus*, int, int, int) { return false; }
    // A holder that only handles key downs gets the repeats the same way.
    virtual bool OnWynKeyRepeat(CWynKeyFocus* focus, int charCode, int keyCode, int modifiers) {
        return OnWynKeyDown(focus, charCode, keyCode, modifiers);
    }
    virtual bool OnWynKeyUp(CWynKeyFocus*, int, int, int) { return false; }
    virtual bool OnWynKeyChar(CWynKeyFocus*, int) { return false; }
    // Text typed that is more than one ASCII character (a letter beyond
    // ASCII, what an input method composed), as UTF-8; it comes after the
    // key's OnWynKeyDown, in place of OnWynKeyChar.
    virtual bool OnWynKeyText(CWynKeyFocus*, const char*) { return false; }
    virtual bool OnWynKeyIsPointInside(CWynKeyFocus*, int, int) { return false; }
    // Text is being typed in: the holder keeps the keyboard wherever the
    // pointer goes.
    virtual bool OnWynKeyIsTyping(CWynKeyFocus*) { return false; }
};
