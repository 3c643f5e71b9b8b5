// The upper strip's popup menus as data: the nine menus with their ids,
// parents and items, the items each mode disables, the questions asked
// before acting and where each menu pops up.
#pragma once

#include <cstdint>

class CN6UpperLayerMenuTable {
public:
    CN6UpperLayerMenuTable() = delete;

    // Menu indexes (the index CreateMenus hands to CreateMenuItems).
    enum Menu : long {
        kFile = 0,
        kLoad = 1,
        kSave = 2,
        kImport = 3,
        kWrite = 4,
        kWriteSub = 5,
        kUtility = 6,
        kUtilitySub = 7,
        kLogo = 10,
    };
    static constexpr int kMenuCount = 9;

    struct Item {
        const char* caption;       // as shown in Combination mode
        const char* multiCaption;  // the submenus' Multi-mode caption; null elsewhere
        unsigned int flags;        // CWynPopupMenu flags (1 separator)
    };
    struct Def {
        long index;
        int menuId;
        long parentIndex;  // -1 for a root menu
        int parentItem;
        int padTo;  // captions padded with blanks to this many characters; 0 none
        const Item* items;
        int count;
    };
    // In creation order, which is also the destruction order.
    static const Def sm_amMenus[kMenuCount];
    static const Def* Find(long index);
    // Command of item pos: pos + 1 in a root menu, id x 256 + pos + 1 in a submenu.
    static int Command(const Def& def, int pos) { return def.menuId == 0 ? pos + 1 : def.menuId * 256 + pos + 1; }

    // Items each mode (0 Combination .. 3 Global) disables, on top of the
    // ones disabled always (File "Import" and every Import item).
    struct Disable {
        int8_t mode;
        int8_t menu;
        int8_t item;
    };
    static const Disable sm_amDisable[];
    static const int sm_iDisableCount;

    // Item positions the handlers act on.
    enum : int {
        kFileItemImport = 2,
        kSaveItemAllDefault = 6,
        kSaveItemCCMapDefault = 7,
        kWriteItemCombination = 0,
        kWriteItemSelectedProgram = 1,
        kWriteItemProgram = 2,
        kUtilityItemFromCombi = 0,
        kUtilityItemFromMulti = 1,
        kUtilityItemFromProg = 2,
        kUtilityItemAllClear = 4,
        kUtilityItemPreLoad = 6,
        kLogoItemPanic = 0,
        kLogoItemLoadCCMap = 2,
        kLogoItemSaveCCMap = 3,
        kLogoItemAssign = 4,
        kLogoItemCard = 6,
        kLogoItemAbout = 7,
    };

    // The Utility menu's questions ("Yes"/"No", asked before acting).
    struct Question {
        int item;
        const char* text;
        const char* caption;
    };
    static const Question sm_amUtilityQuestions[4];
    static const Question* FindUtilityQuestion(int item);
    // The Utility submenu's question, Combination mode and the others (%d = k + 1).
    static const char* const sm_aszCopyFromProgText[2];
    static const char* const sm_szSaveAllDefaultText;
    static const char* const sm_szSaveCCMapDefaultText;
    static const char* const sm_szShowAssign;
    static const char* const sm_szHideAssign;

    // Where a menu pops up (window coordinates) and the item under the pointer.
    struct Anchor {
        long menu;
        int x, y;
        int initialItem;
    };
    static const Anchor sm_amAnchors[4];
    static const Anchor* FindAnchor(long menu);
};
