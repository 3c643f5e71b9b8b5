// While one lives, errors of the X server on any of our connections are
// counted instead of ending the process (Xlib's default). Errors of the
// requests made inside it arrive before it ends: it ends with a round trip
// when it sent any, and with none when it sent nothing (an editor tick at
// rest only reads its events).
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

    // Round trips the traps of the process made (tests read it).
    static unsigned long GetRoundTrips();

private:
    // Waits for the answers of the requests sent since the last wait.
    void SyncIfSent();

    Display* m_pDisplay;
    int m_iBefore;
    unsigned long m_ulNextRequest;  // the request number after the last wait
};
