// Modal message boxes: the bold main message (caption), the explanation
// (text), buttons by type and an icon by kind; the result is the number of
// the button pressed (1 default, 2 cancel, 3 other), kWynAlertWithdrawn when
// the host hid the window the alert belongs to before it was answered (the
// alert goes with it), or -1 when the alert cannot be shown. On X11 the
// alert is a dialog window of our own, transient for the editor's top-level
// window; tests put a script in its place.
#pragma once

#include "toolkit/CWynAlertView.h"

class CWynWindow;

constexpr long kWynAlertWithdrawn = 0;

long WynMessageBoxForWindow(const char* text, const char* caption, CWynWindow* window, long type,
                            long icon);
long WynMessageBox(const char* text, const char* caption, long type, long icon);

// What shows an alert and waits: returns the button's number or -1.
using WynMessageBoxProvider = long (*)(const tagWynAlert& alert, CWynWindow* window);
// Replaces the provider; returns the previous one. Null restores X11.
WynMessageBoxProvider WynSetMessageBoxProvider(WynMessageBoxProvider provider);
