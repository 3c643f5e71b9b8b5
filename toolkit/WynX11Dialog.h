// Dialog windows of our own on X11 (message boxes, file dialogs): told to
// the window manager as dialogs of the window they belong to, so that they
// stay above it and move with it. They are not marked modal to the window
// manager: a manager then hands them the keyboard of every window of the
// owner's family (openbox does, the host's main window included), while
// they are modal to the editor alone, which keeps its own input from the
// user meanwhile.
#pragma once

typedef struct _XDisplay Display;
class CWynHostWindow;
class CWynX11Restacks;

// The program's own top-level window that holds an X11 window: the
// nearest ancestor a window manager manages (it has WM_STATE), not the
// manager's frame around it; without a manager, the child of the root. 0
// when there is none.
unsigned long WynX11TopLevelOf(Display* display, unsigned long window);
// The child of the root that holds an X11 window: a window manager's frame,
// or the window itself without one; 0 when there is none.
unsigned long WynX11FrameOf(Display* display, unsigned long window);
// Marks dialog, before it is shown: transient for owner (0: none), of the
// dialog type, with our class, process and machine.
void WynX11MarkDialog(Display* display, unsigned long dialog, unsigned long owner);
// The same for two windows of the X11 backend: owner's top-level window,
// as it is now, takes the dialog. False when the dialog is no X11 window
// (headless).
bool WynX11MarkDialogOf(const CWynHostWindow* dialog, const CWynHostWindow* owner);
// When owner's top-level window lies above dialog (their frames, as a
// window manager stacks them), dialog is marked its dialog again and
// raised; true then. A manager may lose the tie when the owner's own
// transient-for changes: openbox does, and Ardour sets its plug-in
// window's anew whenever its show/hide toggle raises that window.
// Restacks (when given) learns which frames it looked at.
bool WynX11KeepAbove(Display* display, unsigned long dialog, unsigned long owner, CWynX11Restacks* restacks = nullptr);
// How many steps of a dialog go by between two such looks when no restack
// was heard (see CWynX11Restacks): a few times a second at the editor's
// ticks.
constexpr int kWynX11KeepAboveSteps = 6;

// Tells from the server's events when a dialog's frame or its owner's was
// restacked, so that the dialog looks whether its owner came above it at
// the step after the host raised that window, not seconds later. The
// events are the root's (its SubstructureNotify) on the dialog's own
// connection; the frames are those the last look found (until then, and
// after any window is mapped or reparented, every restack counts).
class CWynX11Restacks {
public:
    // Asks the server for them on display.
    static void Watch(Display* display);
    // Takes an event of that connection: true when it was one of the
    // root's, which are all heard here; false for any other.
    bool Take(const void* event);
    // Whether a restack was heard since the last call.
    bool Heard();
    void Frames(unsigned long mine, unsigned long theirs);

private:
    unsigned long m_uMine = 0, m_uTheirs = 0;
    bool m_bHeard = false;
};

// The same for two windows of the X11 backend, on the dialog's connection.
bool WynX11KeepDialogAboveOf(const CWynHostWindow* dialog, const CWynHostWindow* owner);
// The dialog is closing: when it has the keyboard, the owner's top-level
// window (the host's) gets it back rather than nobody.
bool WynX11ReturnFocusOf(const CWynHostWindow* dialog, const CWynHostWindow* owner);
