// Waiting in a modal loop of our own on X11 (a menu, an alert): the editor's
// ticks wait meanwhile, so the toolkit's windows of this thread put back
// what other windows uncover while the loop waits for its own connection.
#pragma once

typedef struct _XDisplay Display;

// Waits up to timeoutMs for an event on display, holding no lock of ours
// (CWynModalLoop); false when its connection broke or the loop was ended.
bool WynX11ModalWait(Display* display, int timeoutMs);
