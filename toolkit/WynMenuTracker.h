// Shows a popup menu on X11 and waits for the choice: each open level is an
// override-redirect window of our own with the pointer and keyboard grabbed,
// so a click anywhere else dismisses it. Mouse: hover opens submenus, a
// release on an item chooses it (the release of the press that opened the
// menu does not, unless the pointer went to an item). Keys: up and down
// move, right opens a submenu, left and Escape close a level, Return and
// space choose. A level taller than the screen scrolls: the wheel over it,
// the pointer resting on its upper or lower band, or the keys reaching a row
// out of sight; the wheel never chooses. What a closed level uncovers of our
// windows is put back at once, while the menu is still up. The menu closes,
// choosing nothing, once the host hides the window it belongs to, or closes
// it from another thread. It waits for events holding no lock of ours
// (CWynModalLoop).
#pragma once

#include <cstdint>

class CWynWindow;
struct tagWynSystemMenu;

// The selection value (menu id << 16 | item + 1), 0 when nothing was chosen
// or the menu cannot be shown (no display, no grab).
uint32_t WynX11TrackMenu(tagWynSystemMenu* menu, CWynWindow* window, int screenX, int screenY,
                         int initialItem);
