// The effect type names and the type menu shared by every page that
// chooses an effect type: the menu's rows (a main menu of 24 items and
// eight sub-menus), which items carry the check marks of a type, and which
// type a menu answer chooses. Plain tables and pure functions.
#pragma once

#include <cstdint>

class CWynPopupMenu;

namespace N6FxTypeMenu {

inline constexpr int kTypeCount = 35;        // 0 No Effect .. 34 Compressor
inline constexpr int kLastChoosable = 33;    // the model takes 0..33
inline constexpr int kCompressor = 34;
inline constexpr int kMainItems = 24;
inline constexpr int kSubMenus = 8;          // menu ids 1..8
inline constexpr int kCompressorItem = 9;    // shown, never enabled

// Effect names, 16 characters padded with blanks, then four zero bytes.
extern const char sm_acFxNameText[kTypeCount][20];
// The main menu: rows of 32 bytes, and 1 for a separator.
extern const char sm_acFxMainMenuItem[kMainItems][32];
extern const int sm_aiFxMainMenuItemFlag[kMainItems];

// Sub-menu id (1..8) of a main item that opens one, else 0.
int SubMenuOfItem(int item);
// Number of items of sub-menu id (1..8) and its caption of item n.
int SubMenuSize(int subId);
const char* SubMenuCaption(int subId, int n);

// The main item of type t (the item placed under the pointer), 0 for a
// type outside 0..34; sub-menu id and item of t in it (-1, -1 when t is
// chosen in the main menu).
int MainItemOf(int type);
void SubItemOf(int type, int* subId, int* subItem);

// The type chosen by a popup answer (item, or sub-menu id x 65536 +
// item), -1 when the answer chooses none (cancel, separator, an item that
// only opens a sub-menu).
int TypeOfAnswer(int answer);

// Fills menu id (0 main, 1..8 sub-menus) with its rows.
void FillMenu(CWynPopupMenu* menu, int id);
// Clears every check mark of the nine menus, then marks type's items.
void CheckType(CWynPopupMenu* const* menus, int type);

// The next type an arrow gives from t (direction -1 up, +1 down): a
// stored compressor (34) leaves to 19 (up) or 20 (down); the walk stops at
// 0 and 33. -1 when the arrow does nothing.
int Step(int type, int direction);

}  // namespace N6FxTypeMenu
