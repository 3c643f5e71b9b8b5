// A popup menu built item by item (captions, separators, disabled items,
// check marks, submenus), shown at a point of a window and answering which
// item was chosen as one number: -1 nothing, n for item n of a menu made
// with id 0, S x 65,536 + n for item n of a menu made with id S. The menu
// itself is the toolkit's own (tagWynSystemMenu); showing it is the
// tracker's work: on X11 our own popup windows, in tests a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CWynWindow;

struct tagWynSystemMenu {
    struct Item {
        std::string caption;
        int32_t command;
        bool separator;
        bool enabled;
        bool checked;
        tagWynSystemMenu* sub;  // not owned; cleared when the submenu goes
    };
    int32_t id;
    std::vector<Item> items;

    // Whether item n can be chosen (an enabled ordinary item without a submenu).
    bool IsChoosable(int n) const;
    // The selection value of item n: id in the upper 16 bits, n + 1 in the
    // lower; 0 when the item cannot be chosen.
    uint32_t SelectionOf(int n) const;
};

class CWynPopupMenu {
public:
    enum : unsigned int { kFlagSeparator = 1, kFlagDisabled = 2 };
    enum : int { kMaxCaptionBytes = 255 };

    CWynPopupMenu();
    virtual ~CWynPopupMenu();

    CWynPopupMenu(const CWynPopupMenu&) = delete;
    CWynPopupMenu& operator=(const CWynPopupMenu&) = delete;

    bool Create(int id);
    bool Destroy();

    bool InsertItem(int n, int command, const char* caption, unsigned int flags);
    bool RenameItem(int n, const char* caption);
    bool EnableItem(int n, bool enable);
    // False for a disabled item and for one that is not there.
    bool IsItemEnabled(int n) const;
    void EnableAllItems(bool enable);
    bool CheckItem(int n, bool check);
    void CheckAllItems(bool check);
    int GetNumItems() const;
    // Null sub detaches.
    bool SetSubMenu(int n, CWynPopupMenu* sub);

    // Shows the menu with its top left at (x, y) (window coordinates when a
    // window is given, else screen) and item initialItem under the pointer;
    // returns the selection minus 1, and -1 when the host replaced the
    // state the window shows while the menu was up (see CWynModalLoop).
    int TrackPopup(int x, int y, CWynWindow* window, int initialItem);

    tagWynSystemMenu* MacGetSystemMenu() const { return m_pMenu; }

    // What shows a menu and waits for the choice: gets the menu, the screen
    // point and the initial item, returns the selection value (0 nothing).
    using Tracker = uint32_t (*)(tagWynSystemMenu* menu, CWynWindow* window, int screenX,
                                 int screenY, int initialItem);
    // Replaces the tracker; returns the previous one. Null restores X11.
    static Tracker SetTracker(Tracker tracker);
    // The selection value to TrackPopup's result.
    static int32_t ResultOf(uint32_t selection) { return static_cast<int32_t>(selection) - 1; }

private:
    tagWynSystemMenu::Item* ItemAt(int n) const;

    tagWynSystemMenu* m_pMenu;
};
