// One X11 client message of five 32-bit words to another client's window
// (the drag and drop protocol speaks in these): l0 is our window.
#pragma once

typedef struct _XDisplay Display;

void WynX11SendMessage(Display* display, unsigned long to, unsigned long type, unsigned long from,
                       long l1, long l2, long l3, long l4);
