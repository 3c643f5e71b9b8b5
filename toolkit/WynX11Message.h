// Messages to other X11 clients: the drag and drop protocol's client
// messages and answers to selection requests.
#pragma once

#include <X11/Xlib.h>

// One client message of five 32-bit words to another client's window: l0 is our window.

void WynX11SendMessage(Display* display, unsigned long to, unsigned long type, unsigned long from,
                       long l1, long l2, long l3, long l4);

// Answers a selection request: `property` is where the data was put, None refuses.
void WynX11AnswerSelection(Display* display, const XSelectionRequestEvent& request, Atom property);
