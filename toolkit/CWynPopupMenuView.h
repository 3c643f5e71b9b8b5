// The look and geometry of one open level of a popup menu: a dark panel
// with a one-pixel frame, rows of captions in the toolkit's text, check
// marks on the left, submenu arrows on the right, separators as grooves
// and the highlighted row lit in amber. A level taller than the room it is
// given scrolls a row at a time, with a band and arrow above and below its
// rows. Drawn into a bitmap, which the X11 tracker shows and the tests
// compare.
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
        kScrollerHeight = 14,
    };

    explicit CWynPopupMenuView(const tagWynSystemMenu* menu);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetNumItems() const { return static_cast<int>(m_aTops.size()); }
    // Top of row n in the view as it is scrolled now; the height of row n.
    int GetItemTop(int n) const;
    int GetItemHeight(int n) const;
    // The row shown whole under a point of the view, -1 elsewhere.
    int ItemAt(int x, int y) const;

    // Gives the level at most maxHeight pixels: a taller one scrolls from
    // then on, showing its rows from the top.
    void FitHeight(int maxHeight);
    bool Scrolls() const { return m_bScrolls; }
    // The first row shown, and the last one that can be first.
    int GetFirstShown() const { return m_iFirst; }
    int GetLastFirst() const;
    // Whether row n shows whole.
    bool IsShown(int n) const;
    // Moves the rows by `rows` rows (positive: towards the end), within
    // the ends; false when nothing moved (a level that does not scroll).
    bool ScrollBy(int rows);
    // Scrolls the least that shows row n whole; false when nothing moved.
    bool ScrollToShow(int n);
    // The band under a point: -1 the upper, +1 the lower, 0 none.
    int ScrollerAt(int x, int y) const;
    // Next row that can be highlighted from n in direction step (+1/-1),
    // wrapping; -1 when none.
    int NextSelectable(int n, int step) const;
    bool IsSelectable(int n) const;

    // Draws the whole level (bitmap made at the view's size).
    void Render(CWynBmp* bmp, int highlighted) const;

private:
    // Where the rows begin and end in the view.
    int RowsTop() const;
    int RowsBottom() const;
    // The row after the last one shown whole when row first is first.
    int EndOfShown(int first) const;

    const tagWynSystemMenu* m_pMenu;
    std::vector<int> m_aTops;  // unscrolled, in a view tall enough for all
    int m_iWidth;
    int m_iHeight;
    int m_iFullHeight;
    bool m_bScrolls = false;
    int m_iFirst = 0;
};
