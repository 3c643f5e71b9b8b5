#include "toolkit/CWynPopupMenuView.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/WynUiPaint.h"
#include "toolkit/WynUiText.h"

namespace {

constexpr uint32_t kBack = 0xFF23272D;
constexpr uint32_t kBackLow = 0xFF1B1E23;
constexpr uint32_t kTextDisabled = 0xFF646B75;
constexpr uint32_t kGrooveDark = 0xFF101216;
constexpr uint32_t kGrooveLight = 0xFF363B43;

void Check(CWynBmp* bmp, int x, int y, uint32_t c) {
    // A small tick, two pixels thick.
    static const int kPts[][2] = {{0, 3}, {1, 4}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}};
    for (const auto& p : kPts) {
        bmp->SetPixel(x + p[0], y + p[1], c);
        bmp->SetPixel(x + p[0], y + p[1] + 1, c);
    }
}

void Arrow(CWynBmp* bmp, int x, int y, uint32_t c) {
    for (int i = 0; i < 4; ++i)
        for (int j = -i; j <= i; ++j) bmp->SetPixel(x + 3 - i, y + 3 + j, c);
}

}  // namespace

CWynPopupMenuView::CWynPopupMenuView(const tagWynSystemMenu* menu)
    : m_pMenu(menu), m_iWidth(kMinWidth), m_iHeight(2 * kBorder + 2 * kPadTop) {
    int y = kBorder + kPadTop;
    int textWidth = 0;
    if (menu) {
        for (const tagWynSystemMenu::Item& item : menu->items) {
            m_aTops.push_back(y);
            y += item.separator ? kSeparatorHeight : kItemHeight;
            if (!item.separator) textWidth = std::max(textWidth, WynUiTextWidth(item.caption.c_str()));
        }
    }
    m_iHeight = y + kPadTop + kBorder;
    m_iWidth = std::max<int>(kMinWidth, 2 * kBorder + kCheckColumn + textWidth + kArrowColumn);
}

int CWynPopupMenuView::GetItemTop(int n) const {
    return n >= 0 && n < GetNumItems() ? m_aTops[n] : 0;
}

int CWynPopupMenuView::GetItemHeight(int n) const {
    if (n < 0 || n >= GetNumItems()) return 0;
    return m_pMenu->items[n].separator ? kSeparatorHeight : kItemHeight;
}

int CWynPopupMenuView::ItemAt(int x, int y) const {
    if (x < kBorder || x >= m_iWidth - kBorder) return -1;
    for (int n = 0; n < GetNumItems(); ++n)
        if (y >= m_aTops[n] && y < m_aTops[n] + GetItemHeight(n)) return n;
    return -1;
}

bool CWynPopupMenuView::IsSelectable(int n) const {
    if (n < 0 || n >= GetNumItems()) return false;
    const tagWynSystemMenu::Item& item = m_pMenu->items[n];
    return !item.separator && item.enabled;
}

int CWynPopupMenuView::NextSelectable(int n, int step) const {
    const int count = GetNumItems();
    if (count == 0) return -1;
    int i = n;
    for (int tries = 0; tries < count; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
        if (IsSelectable(i)) return i;
    }
    return -1;
}

void CWynPopupMenuView::Render(CWynBmp* bmp, int highlighted) const {
    if (!bmp || !bmp->Create(m_iWidth, m_iHeight)) return;
    const int w = m_iWidth;
    WynUiPanel(bmp, kBack, kBackLow);
    for (int n = 0; n < GetNumItems(); ++n) {
        const tagWynSystemMenu::Item& item = m_pMenu->items[n];
        const int top = m_aTops[n];
        if (item.separator) {
            const int y = top + kSeparatorHeight / 2;
            bmp->FillRect(kBorder + 6, y, w - kBorder - 6, y + 1, kGrooveDark);
            bmp->FillRect(kBorder + 6, y + 1, w - kBorder - 6, y + 2, kGrooveLight);
            continue;
        }
        uint32_t ink = item.enabled ? kWynUiText : kTextDisabled;
        if (n == highlighted && item.enabled) {
            WynUiGradient(bmp, kBorder + 2, top, w - kBorder - 2, top + kItemHeight, kWynUiAmber,
                          kWynUiAmberDark);
            ink = kWynUiOnAmber;
        }
        const int textTop = top + (static_cast<int>(kItemHeight) - static_cast<int>(kWynUiTextHeight)) / 2;
        if (item.checked) Check(bmp, kBorder + 6, textTop - 1, ink);
        WynUiDrawText(bmp, kBorder + kCheckColumn, textTop, item.caption.c_str(), ink);
        if (item.sub) Arrow(bmp, w - kBorder - 12, textTop, ink);
    }
}
