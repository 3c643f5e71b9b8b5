// Receiver of the key service's events (standalone windows).
#pragma once

// Gives each handler of the key service a default, the bool ones answering false for not handled,
// so a listener overrides only what it needs.
class CWynKey;

class CWynKeyListener {
public:
    virtual ~CWynKeyListener() = default;

    virtual bool OnWynKeyDown(CWynKey*, int, int) { return false; }
    virtual bool OnWynKeyUp(CWynKey*, int, int) { return false; }
    virtual bool OnWynKeyChar(CWynKey*, int, int) { return false; }
    virtual void OnWynKeyGetFocus(CWynKey*) {}
    virtual void OnWynKeyLostFocus(CWynKey*) {}
};
