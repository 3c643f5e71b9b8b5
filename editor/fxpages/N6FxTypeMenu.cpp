/*
 * Maps effect types to the entries of a two-level popup menu and back. Menu 0 is the main menu and
 * sub-menus count from 1; a type is reached either directly from a main item or through a sub-menu
 * holding a run of consecutive types. FillMenu builds the entries, TypeOfAnswer turns the user's
 * choice into a type, and CheckType marks the current type using the reverse lookups.
 */
#include "editor/fxpages/N6FxTypeMenu.h"

#include "toolkit/CWynPopupMenu.h"

namespace N6FxTypeMenu {

// clang-format off
const char sm_acFxNameText[kTypeCount][20] = {
    "No Effect       ", "Hall            ", "Ensemble Hall   ", "Concert Hall    ", "Room            ",
    "Large Room      ", "Live Stage      ", "Early Ref 1     ", "Early Ref 2     ", "Early Ref 3     ",
    "Stereo Delay    ", "Cross Delay     ", "Stereo Chorus 1 ", "Stereo Chorus 2 ", "Stereo Flanger  ",
    "Cross Flanger   ", "Phaser 1        ", "Phaser 2        ", "Stereo Tremolo 1", "Stereo Tremolo 2",
    "Equalizer       ", "Over Drive      ", "Distortion      ", "Exciter         ", "Ensemble        ",
    "Rotary Speaker  ", "Delay/Hall      ", "Delay/Room      ", "Delay/Early Ref ", "Delay/Delay     ",
    "Delay/Chorus    ", "Delay/Flanger   ", "Delay/Phaser    ", "Delay/Tremolo   ", "Compressor      ",
};

// The position in this table is the item number used by DirectType and kSub, so inserting or
// moving a caption means changing those as well.
const char sm_acFxMainMenuItem[kMainItems][32] = {
    "No Effect               ", "                        ", "Reverb                  ",
    "Early Reflection        ", "Delay                   ", "Chorus                  ",
    "Flanger                 ", "Phaser                  ", "Tremolo                 ",
    "Compressor              ", "Equalizer               ", "Over Drive              ",
    "Distortion              ", "Exciter                 ", "Symphonic Ensemble      ",
    "Rotary Speaker          ", "                        ", "Delay / Reverb          ",
    "Delay / Early Reflection", "Delay / Delay           ", "Delay / Chorus          ",
    "Delay / Flanger         ", "Delay / Phaser          ", "Delay / Tremolo         ",
};
// Parallel to the captions: a 1 makes the item a separator, here items 1 and 16.
const int sm_aiFxMainMenuItemFlag[kMainItems] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};

namespace {

struct tagSubMenu {
    int mainItem;   // the main item that opens it
    // Item n stands for type firstType + n, so the types of one sub-menu must be consecutive.
    int firstType;  // type of its item 0
    int count;
    const char* items[6];
};
// Each sub-menu's captions padded to its own longest item.
const tagSubMenu kSub[kSubMenus] = {
    {2, 1, 6, {"Hall         ", "Ensemble Hall", "Concert Hall ", "Room         ", "Large Room   ", "Live Stage   "}},
    {3, 7, 3, {"Early Reflection 1", "Early Reflection 2", "Early Reflection 3"}},
    {4, 10, 2, {"Stereo Delay", "Cross Delay "}},
    {5, 12, 2, {"Stereo Chorus 1", "Stereo Chorus 2"}},
    {6, 14, 2, {"Stereo Flanger", "Cross Flanger "}},
    {7, 16, 2, {"Phaser 1", "Phaser 2"}},
    {8, 18, 2, {"Stereo Tremolo 1", "Stereo Tremolo 2"}},
    {17, 26, 2, {"Delay / Hall", "Delay / Room"}},
};
// clang-format on

// Types chosen straight from the main menu: item -> type.
int DirectType(int item) {
    if (item == 0) return 0;
    if (item == kCompressorItem) return kCompressor;
    // Items 10 to 15 are types 20 to 25: item 10, Equalizer, gives 20.
    if (item >= 10 && item <= 15) return item + 10;
    // Items 18 to 23 are types 28 to 33. Item 17 is left out because it opens the sub-menu for
    // types 26 and 27.
    if (item >= 18 && item <= 23) return item + 10;
    return -1;
}

}  // namespace

// The result is one more than the index in kSub, which leaves 0 to mean that the item opens no
// sub-menu.
int SubMenuOfItem(int item) {
    for (int s = 0; s < kSubMenus; ++s)
        if (kSub[s].mainItem == item) return s + 1;
    return 0;
}

int SubMenuSize(int subId) { return subId >= 1 && subId <= kSubMenus ? kSub[subId - 1].count : 0; }

const char* SubMenuCaption(int subId, int n) {
    // SubMenuSize is 0 for an unknown sub-menu, so this test also keeps a bad subId away from the
    // table.
    if (n < 0 || n >= SubMenuSize(subId)) return nullptr;
    return kSub[subId - 1].items[n];
}

// Type 8 gives sub-menu 2, item 1. Both results stay -1 for a type that sits directly in the main
// menu.
void SubItemOf(int type, int* subId, int* subItem) {
    *subId = -1;
    *subItem = -1;
    for (int s = 0; s < kSubMenus; ++s)
        if (type >= kSub[s].firstType && type < kSub[s].firstType + kSub[s].count) {
            *subId = s + 1;
            *subItem = type - kSub[s].firstType;
        }
}

// Type 27 gives item 17 through its sub-menu, and type 22 gives item 12 directly. Types out of
// range fall back to item 0, No Effect.
int MainItemOf(int type) {
    if (type < 0 || type >= kTypeCount) return 0;
    int sub = -1, item = -1;
    SubItemOf(type, &sub, &item);
    if (sub > 0) return kSub[sub - 1].mainItem;
    for (int i = 0; i < kMainItems; ++i)
        if (DirectType(i) == type) return i;
    return 0;
}

int TypeOfAnswer(int answer) {
    if (answer < 0) return -1;
    // The upper 16 bits hold the sub-menu and the lower 16 the item: 0x20001 is sub-menu 2, item
    // 1, hence type 7 + 1 = 8. Separators and items that open a sub-menu yield -1.
    const int sub = answer >> 16, item = answer & 0xFFFF;
    if (sub == 0) return item < kMainItems ? DirectType(item) : -1;
    if (item >= SubMenuSize(sub)) return -1;
    return kSub[sub - 1].firstType + item;
}

void FillMenu(CWynPopupMenu* menu, int id) {
    if (!menu) return;
    if (id == 0) {
        // Each item's id equals its position, the numbering that TypeOfAnswer and CheckType rely
        // on.
        for (int i = 0; i < kMainItems; ++i)
            menu->InsertItem(i, i, sm_acFxMainMenuItem[i],
                             sm_aiFxMainMenuItemFlag[i] ? static_cast<unsigned>(CWynPopupMenu::kFlagSeparator) : 0u);
        return;
    }
    for (int i = 0; i < SubMenuSize(id); ++i) menu->InsertItem(i, i, SubMenuCaption(id, i), 0);
}

// The array must have kSubMenus + 1 entries, main menu first; single entries may be null. All
// marks are cleared first, since the old one may be in another sub-menu. Type 11 then checks main
// item 4 and item 1 of sub-menu 3.
void CheckType(CWynPopupMenu* const* menus, int type) {
    for (int m = 0; m <= kSubMenus; ++m)
        if (menus[m]) menus[m]->CheckAllItems(false);
    if (type < 0 || type >= kTypeCount) return;
    if (menus[0]) menus[0]->CheckItem(MainItemOf(type), true);
    int sub = -1, item = -1;
    SubItemOf(type, &sub, &item);
    if (sub > 0 && menus[sub]) menus[sub]->CheckItem(item, true);
}

int Step(int type, int direction) {
    // The compressor's type number is out of line with its menu place between Tremolo and
    // Equalizer, so its neighbours are given by hand: 20 upwards, 19 downwards.
    if (type == kCompressor) return direction > 0 ? 20 : 19;
    const int next = type + direction;
    // There is no wrap-around: a step past either end gives -1, as does a starting type outside
    // the choosable range.
    return next >= 0 && next <= kLastChoosable && type >= 0 && type <= kLastChoosable ? next : -1;
}

}  // namespace N6FxTypeMenu
