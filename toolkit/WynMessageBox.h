// Message boxes: the bold main message (caption), the explanation (text),
// buttons by type and an icon by kind. An alert is shown at once and the
// call returns: no host's call waits for the user. The answer comes later,
// at a tick of the editor's thread (WynAlertIdleAll, which every window's
// tick runs), as the number of the button pressed (1 default, 2 cancel,
// 3 other), kWynAlertWithdrawn when the alert went unanswered (that window
// closed; a test provider's alert also when the host hides the window, while
// an X11 alert hides with it and comes back), or -1 when it could not be
// shown. The answer runs in a UI hold of the window's model guard, as
// other tick work does.
//
// While an alert of a window is up, that window takes no input (a press
// brings the alert forward). On X11 the alert is a dialog window of our own,
// transient for the window's top-level window; tests put a script in its
// place.
#pragma once

#include <functional>

#include "toolkit/CWynAlertView.h"

class CWynWindow;

constexpr long kWynAlertWithdrawn = 0;

using WynAlertAnswer = std::function<void(long button)>;

// window: the one the alert belongs to (null: none). asker: who the answer
// reaches (null: nobody in particular); WynAlertAbandonAllOf forgets its
// alerts. answer may be empty (a notice).
void WynMessageBoxForWindow(const char* text, const char* caption, CWynWindow* window, long type, long icon,
                            WynAlertAnswer answer = nullptr, const void* asker = nullptr);
void WynMessageBox(const char* text, const char* caption, long type, long icon, WynAlertAnswer answer = nullptr);

// One step of every alert: the user's gestures read, and the answers given
// since the last step delivered (each alert goes before its answer runs).
void WynAlertIdleAll();
// Every alert's window hides while the host hides the window it belongs to,
// and comes back with it once that window is up again: a file dialog's
// question at the first tick after a window manager has put the dialog up,
// so that it is stacked above the dialog. Run after the file dialogs' steps.
void WynAlertFollowOwners();
// Whether an alert of window is up (its answer not delivered yet).
bool WynAlertIsUpFor(const CWynWindow* window);
// Brings window's alerts to the front.
void WynAlertRaiseFor(const CWynWindow* window);
// The window is closing: its alerts go, answered kWynAlertWithdrawn now.
void WynAlertWithdrawAllFor(const CWynWindow* window);
// asker goes away: its alerts go without an answer.
void WynAlertAbandonAllOf(const void* asker);
// What asker asked about is gone: its alerts go, answered kWynAlertWithdrawn
// now.
void WynAlertWithdrawAllOf(const void* asker);
// How many alerts are up (tests).
int WynAlertCount();

// What shows an alert in tests: returns the button's number at once (the
// answer is still delivered at a later tick), kWynAlertLater to answer later
// with WynAnswerAlert, or -1.
constexpr long kWynAlertLater = -2;
using WynMessageBoxProvider = long (*)(const tagWynAlert& alert, CWynWindow* window);
// Replaces the provider; returns the previous one. Null restores X11.
WynMessageBoxProvider WynSetMessageBoxProvider(WynMessageBoxProvider provider);
// Answers the oldest alert a provider left for later; false when none waits.
bool WynAnswerAlert(long button);
