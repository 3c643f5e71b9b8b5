// The X11 message box: a dialog window of our own (transient for the
// editor's top-level window, modal, not resizable) showing the alert's
// picture, answering the button clicked, Return (the default button),
// Escape or the window's close box (the cancel button, else the default).
// It takes the keyboard while it is up and gives it back when it goes, and
// goes unanswered when the host hides the window it belongs to.
#pragma once

#include "toolkit/CWynAlertView.h"

class CWynWindow;

// The button's number; kWynAlertWithdrawn when the host hid the window; -1
// without a display or when the alert window cannot be made.
long WynX11RunAlert(const tagWynAlert& alert, CWynWindow* window);
