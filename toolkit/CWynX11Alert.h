// The X11 message box: a dialog window of our own (transient for the
// editor's top-level window, not resizable) showing the alert's picture,
// answering the button clicked, Return (the default button), Escape or the
// window's close box (the cancel button, else the default). It has no loop
// of its own: it is shown at once and its owner's ticks step it. It takes
// the keyboard when it comes up and gives it back when it goes. It hides
// when the host hides the window it belongs to and comes back with it, the
// same window, once that window is up again (a file dialog: once a window
// manager has put the dialog up), above it; it comes back above the owner's
// window at the step after the host raises that.
#pragma once

#include <memory>

#include "toolkit/CWynAlertView.h"
#include "toolkit/WynX11Dialog.h"

typedef struct _XDisplay Display;
class CWynWindow;

class CWynX11Alert {
public:
    static constexpr long kPending = -2;

    ~CWynX11Alert();
    CWynX11Alert(const CWynX11Alert&) = delete;
    CWynX11Alert& operator=(const CWynX11Alert&) = delete;

    // Shown over window (may be null) on a connection of its own; null
    // without a display or when the window cannot be made.
    static std::unique_ptr<CWynX11Alert> Open(const tagWynAlert& alert, CWynWindow* window);

    // Reads the gestures since the last step: the button's number, -1 when
    // the connection broke, else kPending.
    long Step();
    // Brought to the front with the keyboard (its owner took a press).
    void Raise();
    // Hidden while the host hides window, the one it belongs to, or while
    // that window is not up; shown again once it is, as a dialog of its
    // top-level window as that is now.
    void FollowOwner(bool ownerShown, CWynWindow* window);

private:
    CWynX11Alert(Display* d, const tagWynAlert& alert);
    bool Make(unsigned long owner, const char* title);
    long Handle(const void* event);
    void Draw();

    Display* m_pDisplay;
    CWynAlertView m_mView;
    unsigned long m_uWindow = 0;
    unsigned long m_uOwner = 0;  // the owner's top-level window
    int m_iSteps = 0;
    bool m_bHidden = false;
    CWynX11Restacks m_mRestacks;
    unsigned long m_uDelete = 0;
    unsigned long m_uFocusBefore = 0;
    int m_iPressed = 0;
    int m_iHeld = 0;  // the button the press began on
};
