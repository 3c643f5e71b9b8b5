// The look and geometry of one open level of a popup menu: a dark panel
// with a one-pixel frame, rows of captions in the toolkit's text, check
// marks on the left, submenu arrows on the right, separators as grooves
// and the highlighted row lit in amber. Drawn into a bitmap, which the X11
// tracker shows and the tests compare.
#pragma once

#include <vector>

#include "toolkit/CWynPopupMenu.h"

class CWynBmp;

class CWynPopupMenuView {
public:
    enum : int {
        kItemHeight = 18,
        kSeparatorHeight = 9,
        kBorder = 1,
        kPadTop = 3,
        kCheckColumn = 20,
        kArrowColumn = 20,
        kMinWidth = 110,
    };

    explicit CWynPopupMenuView(const tagWynSystemMenu* menu);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetNumItems() const { return static_cast<int>(m_aTops.size()); }
    // Top of row n in the view; the height of row n.
    int GetItemTop(int n) const;
    int GetItemHeight(int n) const;
    // The row under a point of the view, -1 outside the rows.
    int ItemAt(int x, int y) const;
    // Next row that can be highlighted from n in direction step (+1/-1),
    // wrapping; -1 when none.
    int NextSelectable(int n, int step) const;
    bool IsSelectable(int n) const;

    // Draws the whole level (bitmap made at the view's size).
    void Render(CWynBmp* bmp, int highlighted) const;

private:
    const tagWynSystemMenu* m_pMenu;
    std::vector<int> m_aTops;
    int m_iWidth;
    int m_iHeight;
};
