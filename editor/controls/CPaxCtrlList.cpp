#include "editor/controls/CPaxCtrlList.h"

#include <cstdint>

#include "platform/CWynUiLock.h"

namespace {
constexpr int kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kReturn = 13;
}  // namespace

CPaxCtrlList::CPaxCtrlList() = default;

CPaxCtrlList::~CPaxCtrlList() = default;

CWynCtrlListItem* CPaxCtrlList::GetSelectedItem() const { return GetItem(GetSelectedItemIndex()); }

// ---- Mouse.

bool CPaxCtrlList::OnWynMouseLButtonUp(CWynMouse* m, int x, int y, int mods) {
    CWynUiLock lock;
    // The window reports every release as the primary button's.
    if (m_bRightDown) return OnWynMouseRButtonUp(m, x, y, mods);
    const int mode = m_iClickMode;
    if (HasCapture()) ReleaseMouse();
    const bool consumed = m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods);
    // A plain click already selected at the press; only a toggle waits for
    // the release, and only over an item.
    const int index = PointToIndex(x, y);
    if (!consumed && mode == kClickToggle && index >= 0) {
        SelectCell(index, kSelectToggle);
        SelectFinish();
    }
    m_iClickMode = kClickNone;
    m_iPressed = -1;
    m_bDragArmed = false;
    return true;
}

// ---- Keys.

int CPaxCtrlList::Step(int c, int key) const {
    const int n = GetNumItems();
    // Across the grid a whole line of cells, along it one item.
    const bool columnFirst = m_mParam.orientation != 0;
    const int across = columnFirst ? m_mParam.lines : m_mParam.columns;
    int next = c;
    switch (key) {
        case kRight: next = columnFirst ? c + across : c + 1; break;
        case kLeft: next = columnFirst ? c - across : c - 1; break;
        case kUp: next = columnFirst ? c - 1 : c - across; break;
        case kDown: next = columnFirst ? c + 1 : c + across; break;
        default: break;
    }
    return next >= 0 && next < n ? next : c;
}

bool CPaxCtrlList::OnKeyDown(int key, int, int) {
    CWynUiLock lock;
    int c = GetSelectedItemIndex();
    if (key >= kLeft && key <= kDown) {
        // An empty list has nothing to select.
        if (GetNumItems() == 0) return true;
        c = c < 0 ? 0 : Step(c, key);
        SelectCell(c, kSelectSingle);
        if (CheckNeedScroll(c)) SendEvent(kEventScrollNeeded, c, nullptr);
        SelectFinish();
        return true;
    }
    if (key == kReturn && c >= 0) {
        CWynCtrlListItem* item = GetItem(c);
        SelectCell(c, kSelectSingle);
        if (item && item->GetEnabled()) SendEvent(kEventActivate, c, item);
        return true;
    }
    int32_t what[2] = {key, 0};
    SendEvent(kEventOtherKey, c, what);
    return false;
}
