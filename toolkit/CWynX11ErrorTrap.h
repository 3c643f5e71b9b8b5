// Errors of the X server on our own connections never reach the process's
// error handler: that one is the host's (a toolkit's ends the process on
// any error it is handed), and swapping it in and out cannot be done safely
// while the host's threads use X beside ours. Instead every connection we
// open sees its errors first, from the moment it opens, records them and
// hands none on, whichever thread reads them and whether or not a trap is
// waiting for them.
//
// A trap reads that record: errors of the requests made while it lives
// arrive before it ends. It ends with a round trip when it sent any, and
// with none when it sent nothing (an editor tick at rest only reads its
// events).
#pragma once

typedef struct _XDisplay Display;

class CWynX11ErrorTrap {
public:
    // A connection of ours to the server DISPLAY names, its errors kept to
    // itself from the start; null without one. Closed with CloseDisplay.
    static Display* OpenDisplay();
    static void CloseDisplay(Display* display);

    // On a connection OpenDisplay made.
    explicit CWynX11ErrorTrap(Display* display);
    ~CWynX11ErrorTrap();

    CWynX11ErrorTrap(const CWynX11ErrorTrap&) = delete;
    CWynX11ErrorTrap& operator=(const CWynX11ErrorTrap&) = delete;

    // True when a request made on the connection since the trap was made
    // failed.
    bool Failed();

    // Round trips the traps of the process made (tests read it).
    static unsigned long GetRoundTrips();

private:
    // Waits for the answers of the requests sent since the last wait.
    void SyncIfSent();

    Display* m_pDisplay;
    unsigned long m_ulFirstRequest;  // the number of the first request it covers
    unsigned long m_ulNextRequest;   // the request number after the last wait
};
