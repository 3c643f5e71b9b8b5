// Dialog windows of our own on X11 (message boxes, file dialogs): told to
// the window manager as dialogs of the window they belong to, so that they
// stay above it, move with it and are modal to it.
#pragma once

typedef struct _XDisplay Display;
class CWynHostWindow;

// The program's own top-level window that holds an X11 window: the
// nearest ancestor a window manager manages (it has WM_STATE), not the
// manager's frame around it; without a manager, the child of the root. 0
// when there is none.
unsigned long WynX11TopLevelOf(Display* display, unsigned long window);
// Marks dialog, before it is shown: transient for owner (0: none), of the
// dialog type, modal.
void WynX11MarkDialog(Display* display, unsigned long dialog, unsigned long owner);
// The same for two windows of the X11 backend: owner's top-level window,
// as it is now, takes the dialog. False when the dialog is no X11 window
// (headless).
bool WynX11MarkDialogOf(const CWynHostWindow* dialog, const CWynHostWindow* owner);
// The dialog is closing: when it has the keyboard, the owner's top-level
// window (the host's) gets it back rather than nobody.
bool WynX11ReturnFocusOf(const CWynHostWindow* dialog, const CWynHostWindow* owner);
