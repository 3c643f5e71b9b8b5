// Drags started by the toolkit: the pointer is grabbed on a display
// connection of our own and the drag is offered to the toolkit windows of
// this process under it (enter, within, leave, then the drop on release;
// Escape cancels), and over X11 drag and drop, as our private drag list,
// to the windows of other programs (another instance in another host).
// The answer is the drop's allowed actions. The drag waits for events
// holding no lock of ours (CWynModalLoop); the host closing the window it
// began in, or replacing the state that window shows, ends it, dropping
// nothing. It is about the states it began on: a drop on a window of ours
// whose host replaced its state meanwhile takes nothing either.
#pragma once

#include <cstdint>

class CWynDragFlavor;
class CWynWindow;

uint32_t WynTrackDragInProcess(CWynDragFlavor* list, int offsetX, int offsetY);

// The windows a drag may be offered to (made and destroyed by CWynWindow,
// under the UI lock).
void WynDragRegisterWindow(CWynWindow* window);
void WynDragUnregisterWindow(CWynWindow* window);
