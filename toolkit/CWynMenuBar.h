// A standalone window's menu bar: its menus by title. X11 has no menu bar
// of the system; SetMenuBar makes this one the application's current one
// (for the owner to show) and runs its adjustment.
#pragma once

#include <string>
#include <vector>

class CWynPopupMenu;

class CWynMenuBar {
public:
    virtual ~CWynMenuBar();

    // Appends a menu (not owned).
    void AddMenu(const char* title, CWynPopupMenu* menu);
    int GetNumMenus() const { return static_cast<int>(m_aMenus.size()); }
    // False without menus; else this bar becomes the current one.
    bool SetMenuBar();
    static CWynMenuBar* GetCurrent();
    // Skips the adjustment when set.
    void SetNoAdjust(bool noAdjust) { m_bNoAdjust = noAdjust; }

protected:
    // Adapts the bar to the desktop's layout; nothing by default.
    virtual void Adjust() {}

private:
    struct Menu {
        std::string title;
        CWynPopupMenu* menu;
    };
    std::vector<Menu> m_aMenus;
    bool m_bNoAdjust = false;
};
