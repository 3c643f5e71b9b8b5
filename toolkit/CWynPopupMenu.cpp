#include "toolkit/CWynPopupMenu.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/CWynGuard.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynMenuTracker.h"
#include "toolkit/WynUtf8.h"

namespace {

// Every live menu, so that a menu going away is detached from the items
// that named it as their submenu.
std::mutex g_menusLock;
std::vector<tagWynSystemMenu*> g_menus;

CWynPopupMenu::Tracker g_tracker = nullptr;

std::string Caption(const char* text) {
    // A name of a folder cut at the limit keeps its last character whole.
    return std::string(WynUtf8Cut(text, CWynPopupMenu::kMaxCaptionBytes));
}

}  // namespace

bool tagWynSystemMenu::IsChoosable(int n) const {
    if (n < 0 || n >= static_cast<int>(items.size())) return false;
    const Item& item = items[n];
    return !item.separator && item.enabled && !item.sub;
}

uint32_t tagWynSystemMenu::SelectionOf(int n) const {
    if (!IsChoosable(n)) return 0;
    return (static_cast<uint32_t>(id & 0xFFFF) << 16) | static_cast<uint32_t>(n + 1);
}

CWynPopupMenu::CWynPopupMenu() : m_pMenu(nullptr) {}

CWynPopupMenu::~CWynPopupMenu() {
    if (m_pMenu) Destroy();
}

bool CWynPopupMenu::Create(int id) {
    if (m_pMenu) return false;
    auto* menu = new tagWynSystemMenu();
    menu->id = static_cast<int16_t>(id);
    std::lock_guard<std::mutex> lock(g_menusLock);
    g_menus.push_back(menu);
    m_pMenu = menu;
    return true;
}

bool CWynPopupMenu::Destroy() {
    if (!m_pMenu) return false;
    {
        std::lock_guard<std::mutex> lock(g_menusLock);
        g_menus.erase(std::remove(g_menus.begin(), g_menus.end(), m_pMenu), g_menus.end());
        for (tagWynSystemMenu* other : g_menus)
            for (tagWynSystemMenu::Item& item : other->items)
                if (item.sub == m_pMenu) item.sub = nullptr;
    }
    delete m_pMenu;
    m_pMenu = nullptr;
    return true;
}

tagWynSystemMenu::Item* CWynPopupMenu::ItemAt(int n) const {
    if (!m_pMenu || n < 0 || n >= static_cast<int>(m_pMenu->items.size())) return nullptr;
    return &m_pMenu->items[n];
}

bool CWynPopupMenu::InsertItem(int n, int command, const char* caption, unsigned int flags) {
    if (!m_pMenu || !caption) return false;
    tagWynSystemMenu::Item item;
    item.caption = Caption(caption);
    item.command = command;
    item.separator = (flags & kFlagSeparator) != 0;
    item.enabled = (flags & kFlagDisabled) == 0;
    item.checked = false;
    item.sub = nullptr;
    const int count = static_cast<int>(m_pMenu->items.size());
    const int at = std::clamp(n, 0, count);
    m_pMenu->items.insert(m_pMenu->items.begin() + at, item);
    return true;
}

bool CWynPopupMenu::RenameItem(int n, const char* caption) {
    tagWynSystemMenu::Item* item = ItemAt(n);
    if (!item || !caption) return false;
    item->caption = Caption(caption);
    return true;
}

bool CWynPopupMenu::EnableItem(int n, bool enable) {
    tagWynSystemMenu::Item* item = ItemAt(n);
    if (!item) return false;
    item->enabled = enable;
    return true;
}

bool CWynPopupMenu::IsItemEnabled(int n) const {
    const tagWynSystemMenu::Item* item = ItemAt(n);
    return item && item->enabled;
}

void CWynPopupMenu::EnableAllItems(bool enable) {
    for (int n = 0; n < GetNumItems(); ++n) EnableItem(n, enable);
}

bool CWynPopupMenu::CheckItem(int n, bool check) {
    tagWynSystemMenu::Item* item = ItemAt(n);
    if (!item) return false;
    item->checked = check;
    return true;
}

void CWynPopupMenu::CheckAllItems(bool check) {
    for (int n = 0; n < GetNumItems(); ++n) CheckItem(n, check);
}

int CWynPopupMenu::GetNumItems() const {
    return m_pMenu ? static_cast<int>(m_pMenu->items.size()) : 0;
}

bool CWynPopupMenu::SetSubMenu(int n, CWynPopupMenu* sub) {
    tagWynSystemMenu::Item* item = ItemAt(n);
    if (!item) return false;
    // A menu may not hold itself (the tracker would open it forever).
    tagWynSystemMenu* menu = sub ? sub->m_pMenu : nullptr;
    if (menu == m_pMenu) return false;
    item->sub = menu;
    return true;
}

int CWynPopupMenu::TrackPopup(int x, int y, CWynWindow* window, int initialItem) {
    if (!m_pMenu) return -1;
    tagWynPoint p{x, y};
    if (window) window->LocalToGlobal(&p);
    // The menu's own grab takes the release of the press it opened on: that
    // press ends in its window now, or the window would count its button as
    // held until the next click there.
    if (window) window->MacEndPress();
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->ReleaseCapture();
    Tracker tracker = g_tracker ? g_tracker : WynX11TrackMenu;
    // The user takes their time: the model's lock is let go meanwhile, and
    // the UI lock while the menu waits for events.
    CWynModalLoop loop(window);
    uint32_t selection = 0;
    {
        CWynGuard::Released modal;
        selection = tracker(m_pMenu, window, p.x, p.y, initialItem);
    }
    // Back in the model's hold: a state the host replaced up to now is seen,
    // and what was chosen on the one before is not done.
    return loop.IsEnded() ? -1 : ResultOf(selection);
}

CWynPopupMenu::Tracker CWynPopupMenu::SetTracker(Tracker tracker) {
    Tracker previous = g_tracker;
    g_tracker = tracker;
    return previous;
}
