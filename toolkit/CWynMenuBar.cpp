/*
 * Remembers the menu bar last made current, and forgets it when that bar is destroyed.
 */
#include "toolkit/CWynMenuBar.h"

namespace {
CWynMenuBar* g_current = nullptr;
}  // namespace

CWynMenuBar::~CWynMenuBar() {
    if (g_current == this) g_current = nullptr;
}

void CWynMenuBar::AddMenu(const char* title, CWynPopupMenu* menu) {
    if (title && menu) m_aMenus.push_back({title, menu});
}

bool CWynMenuBar::SetMenuBar() {
    if (m_aMenus.empty()) return false;
    // Set before Adjust, so an override already finds this bar current.
    g_current = this;
    if (!m_bNoAdjust) Adjust();
    return true;
}

CWynMenuBar* CWynMenuBar::GetCurrent() { return g_current; }
