/*
 * Lays out one menu level, answers which row or scroll band lies under a point, and paints it. The
 * constructor records each row's top in a view tall enough for all; FitHeight may then shorten the
 * view, and from there m_iFirst alone says how far it is scrolled. Hit testing and painting both
 * go through GetItemTop and EndOfShown, so they agree on what is visible. Row counts come from the
 * recorded tops but row contents from the menu, so the menu must outlive the view and keep its
 * items while the view is in use.
 */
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

// Points right: a column of 7 pixels at x narrows to the tip at x + 3, y + 3.
void Arrow(CWynBmp* bmp, int x, int y, uint32_t c) {
    for (int i = 0; i < 4; ++i)
        for (int j = -i; j <= i; ++j) bmp->SetPixel(x + 3 - i, y + 3 + j, c);
}

// A scroller's arrow centred on (x, y), pointing up (dir -1) or down.
void ScrollArrow(CWynBmp* bmp, int x, int y, int dir, uint32_t c) {
    // Both directions fill rows y - 2 to y + 1; only the end that holds the tip differs.
    for (int i = 0; i < 4; ++i)
        for (int j = -i; j <= i; ++j) bmp->SetPixel(x + j, y + (dir < 0 ? i - 2 : 1 - i), c);
}

}  // namespace

CWynPopupMenuView::CWynPopupMenuView(const tagWynSystemMenu* menu)
    : m_pMenu(menu), m_iWidth(kMinWidth), m_iHeight(2 * kBorder + 2 * kPadTop), m_iFullHeight(m_iHeight) {
    // An item, a separator and an item get tops 4, 22 and 31; the rows end at 49 and the full
    // height is 53.
    int y = kBorder + kPadTop;
    int textWidth = 0;
    if (menu) {
        for (const tagWynSystemMenu::Item& item : menu->items) {
            m_aTops.push_back(y);
            y += item.separator ? kSeparatorHeight : kItemHeight;
            if (!item.separator) textWidth = std::max(textWidth, WynUiTextWidth(item.caption.c_str()));
        }
    }
    m_iHeight = m_iFullHeight = y + kPadTop + kBorder;
    // The explicit int is needed because the enumerator and the sum differ in type. A caption 100
    // wide gives 142; one 60 wide would give 102, so the minimum of 110 holds.
    m_iWidth = std::max<int>(kMinWidth, 2 * kBorder + kCheckColumn + textWidth + kArrowColumn);
}

int CWynPopupMenuView::RowsTop() const { return kBorder + (m_bScrolls ? kScrollerHeight : kPadTop); }

int CWynPopupMenuView::RowsBottom() const {
    return m_iHeight - kBorder - (m_bScrolls ? kScrollerHeight : kPadTop);
}

int CWynPopupMenuView::GetItemTop(int n) const {
    // Rows before the first shown get tops above RowsTop, so check IsShown before using the result
    // as a visible place.
    return n >= 0 && n < GetNumItems() ? RowsTop() + m_aTops[n] - m_aTops[m_iFirst] : 0;
}

void CWynPopupMenuView::FitHeight(int maxHeight) {
    m_iFirst = 0;
    // The minimum is 2 x 15 + 18 = 48, so a smaller maxHeight is exceeded. An empty level does not
    // scroll.
    m_bScrolls = m_iFullHeight > maxHeight && GetNumItems() > 0;
    // Room for one row between the bands at least.
    m_iHeight = m_bScrolls ? std::max<int>(maxHeight, 2 * (kBorder + kScrollerHeight) + kItemHeight)
                           : m_iFullHeight;
}

// Rows are not cut: at height 100 a scrolling level has 70 pixels for rows, so three of 18 show
// and a fourth, ending at 72, does not. FitHeight's minimum ensures that at least one row fits.
int CWynPopupMenuView::EndOfShown(int first) const {
    int n = first;
    const int room = RowsBottom() - RowsTop();
    while (n < GetNumItems() && m_aTops[n] - m_aTops[first] + GetItemHeight(n) <= room) ++n;
    return n;
}

// The smallest first row that still brings the last one into view. It is searched for because
// separators and items differ in height.
int CWynPopupMenuView::GetLastFirst() const {
    for (int first = 0; first < GetNumItems(); ++first)
        if (EndOfShown(first) == GetNumItems()) return first;
    return 0;
}

bool CWynPopupMenuView::IsShown(int n) const { return n >= m_iFirst && n < EndOfShown(m_iFirst); }

bool CWynPopupMenuView::ScrollBy(int rows) {
    if (!m_bScrolls) return false;
    const int first = std::clamp(m_iFirst + rows, 0, GetLastFirst());
    if (first == m_iFirst) return false;
    m_iFirst = first;
    return true;
}

bool CWynPopupMenuView::ScrollToShow(int n) {
    if (!m_bScrolls || n < 0 || n >= GetNumItems() || IsShown(n)) return false;
    // A row above the shown ones becomes the first. For one below, the loop tries each later first
    // row until n fits: with three equal rows showing from 0, row 5 needs first 3. It ends at n at
    // the latest.
    int first = n;
    if (n > m_iFirst)
        for (first = m_iFirst + 1; first < n && EndOfShown(first) <= n; ++first) {
        }
    return ScrollBy(first - m_iFirst);
}

int CWynPopupMenuView::ScrollerAt(int x, int y) const {
    if (!m_bScrolls || x < 0 || x >= m_iWidth || y < 0 || y >= m_iHeight) return 0;
    // The frame's pixels above and below count as part of the bands.
    return y < RowsTop() ? -1 : y >= RowsBottom() ? 1 : 0;
}

int CWynPopupMenuView::GetItemHeight(int n) const {
    if (n < 0 || n >= GetNumItems()) return 0;
    return m_pMenu->items[n].separator ? kSeparatorHeight : kItemHeight;
}

int CWynPopupMenuView::ItemAt(int x, int y) const {
    if (x < kBorder || x >= m_iWidth - kBorder) return -1;
    // Space left under the last whole row belongs to no row and gives -1.
    for (int n = m_iFirst, end = EndOfShown(m_iFirst); n < end; ++n)
        if (y >= GetItemTop(n) && y < GetItemTop(n) + GetItemHeight(n)) return n;
    return -1;
}

// Unlike IsChoosable, this accepts a row with a submenu, which can be highlighted though not
// chosen.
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
        // A negative n enters at the first row going down, at the last going up. Adding count
        // keeps the remainder from going negative: from row 0 of 5, step -1 gives 4. The last try
        // comes back to n itself, so a lone selectable row is its own successor.
        i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
        if (IsSelectable(i)) return i;
    }
    return -1;
}

void CWynPopupMenuView::Render(CWynBmp* bmp, int highlighted) const {
    // The bitmap is made anew on each call, at the height FitHeight left.
    if (!bmp || !bmp->Create(m_iWidth, m_iHeight)) return;
    const int w = m_iWidth;
    WynUiPanel(bmp, kBack, kBackLow);
    for (int n = m_iFirst, end = EndOfShown(m_iFirst); n < end; ++n) {
        const tagWynSystemMenu::Item& item = m_pMenu->items[n];
        const int top = GetItemTop(n);
        if (item.separator) {
            const int y = top + kSeparatorHeight / 2;
            bmp->FillRect(kBorder + 6, y, w - kBorder - 6, y + 1, kGrooveDark);
            bmp->FillRect(kBorder + 6, y + 1, w - kBorder - 6, y + 2, kGrooveLight);
            continue;
        }
        uint32_t ink = item.enabled ? kWynUiText : kTextDisabled;
        // A disabled row stays unlit even when it is passed as highlighted.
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
    if (m_bScrolls) {
        // Each band's arrow is dim at its end of the rows.
        const int last = GetLastFirst();
        ScrollArrow(bmp, w / 2, RowsTop() / 2, -1, m_iFirst > 0 ? kWynUiText : kTextDisabled);
        ScrollArrow(bmp, w / 2, (RowsBottom() + m_iHeight) / 2, 1, m_iFirst < last ? kWynUiText : kTextDisabled);
    }
}
