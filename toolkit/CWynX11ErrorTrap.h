// While one lives, errors of the X server on any of our connections are
// counted instead of ending the process (Xlib's default). It ends with a
// round trip so that the errors of the calls inside arrive before it ends.
#pragma once

typedef struct _XDisplay Display;

class CWynX11ErrorTrap {
public:
    explicit CWynX11ErrorTrap(Display* display);
    ~CWynX11ErrorTrap();

    CWynX11ErrorTrap(const CWynX11ErrorTrap&) = delete;
    CWynX11ErrorTrap& operator=(const CWynX11ErrorTrap&) = delete;

    // True when an error arrived since the trap was made.
    bool Failed();

private:
    Display* m_pDisplay;
    int m_iBefore;
};
