/*
 * Shows items in a grid of columns x lines cells and scrolls by whole lines. A pointer position
 * becomes a cell, then a view index counted from the first visible cell, then an item index, with
 * -1 standing for none. Clicks do not change the selection flags here: they are sent to the
 * listener as events, and SetItemSelected is what stores the result. Draw either repaints the
 * whole control or just the few dirty cells. Public entry points take the UI lock and call one
 * another while holding it, so it has to allow nesting.
 */
#include "toolkit/CWynCtrlList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace {
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr int kControl = 8;
// Compared with the sum of the horizontal and vertical travel: 2 + 2 starts a drag, 3 + 0 does not
// yet.
constexpr int kDragDistance = 3;
// Up to four dirty visible items are drawn cell by cell; from five on the whole list is repainted.
constexpr int kIndividualLimit = 5;
}  // namespace

const tagWynCtrlListParam CWynCtrlList::sm_mInitParam = {};

CWynCtrlList::CWynCtrlList()
    : m_bContextOnPress(false), m_iCurrentLine(0), m_fColumnPitch(0.0f), m_fLinePitch(0.0f),
      m_bIndividual(false), m_bFlush(true), m_iClickMode(kClickNone), m_iPressed(-1),
      m_bDragArmed(false), m_bRightDown(false), m_mPress{0, 0}, m_mParam(sm_mInitParam) {}

CWynCtrlList::~CWynCtrlList() {
    if (IsCreated()) CWynCtrlList::Destroy();
    // Items can be added without a Create, so they are freed here even when Destroy was skipped.
    // After Destroy the vectors are empty and this does nothing.
    FreeAll();
}

// The list owns its items. Pointers handed out by AddItem, InsertItem or GetItem are dead after
// this.
void CWynCtrlList::FreeAll() {
    for (CWynCtrlListItem* item : m_aItems) delete item;
    m_aItems.clear();
    m_aCellDirty.clear();
}

bool CWynCtrlList::Create(const tagWynCtrlListParam* p, int id, int subId) {
    CWynUiLock lock;
    if (!p || !p->font || p->width <= 0 || p->height <= 0 || p->columns < 1 || p->lines < 1)
        return false;
    m_mParam = *p;
    if (!m_mParam.charWidth) m_mParam.charWidth = p->font->GetWidth();
    if (!m_mParam.charHeight) m_mParam.charHeight = p->font->GetHeight() / 128;
    // The pitches stay fractional so that the cells fill the control: width 100 with 8 columns
    // gives 12.5, and cells start at 0, 12, 25, 37, some a pixel wider than others.
    m_fColumnPitch = static_cast<float>(p->width) / static_cast<float>(p->columns);
    m_fLinePitch = static_cast<float>(p->height) / static_cast<float>(p->lines);
    // An offset of 0 asks for vertical centring. Pitch 20, glyph height 8 and margin 1 give 10 - 4
    // - 1 = 5; DrawCell adds the margin back, so the text covers rows 6 to 13.
    if (!m_mParam.textYOffset)
        m_mParam.textYOffset = static_cast<int>(m_fLinePitch * 0.5f) - m_mParam.charHeight / 2 -
                               m_mParam.cellYMargin;
    SetMinIntValue(0, true);
    SetMaxIntValue(p->maxItems, true);
    m_iCurrentLine = 0;
    // Every cell starts marked, so cells without an item get their background on the first draw.
    m_aCellDirty.assign(static_cast<size_t>(p->columns) * p->lines, 1);
    SetCreated({p->x, p->y, p->x + p->width, p->y + p->height}, id, subId);
    m_bIndividual = false;
    m_bFlush = true;
    return true;
}

void CWynCtrlList::Destroy() {
    CWynUiLock lock;
    FreeAll();
    // Columns and lines become 0 here, which is why the geometry methods guard their divisions.
    m_mParam = sm_mInitParam;
    CWynControl::Destroy();
}

// ---- Items.

CWynCtrlListItem* CWynCtrlList::AddItem() {
    CWynUiLock lock;
    // A maxItems of 0 means no limit.
    if (m_mParam.maxItems > 0 && GetNumItems() >= m_mParam.maxItems) return nullptr;
    CWynCtrlListItem* item = new (std::nothrow) CWynCtrlListItem;
    try {
        // A failed item allocation is turned into the exception that push_back throws, so both
        // failures share one clean-up.
        if (!item) throw std::bad_alloc();
        m_aItems.push_back(item);
    } catch (const std::bad_alloc&) {
        // Not yet in the vector when push_back throws, so it is deleted apart from the others.
        // This path also drops the items already held, while a full list returns null and keeps
        // them.
        delete item;
        for (CWynCtrlListItem* i : m_aItems) delete i;
        m_aItems.clear();
        m_bDirty = true;
        return nullptr;
    }
    item->SetIndex(GetNumItems() - 1);
    m_bDirty = true;
    return item;
}

CWynCtrlListItem* CWynCtrlList::InsertItem(int n) {
    CWynUiLock lock;
    // A position at or past the end appends, and AddItem then checks the limit.
    if (n >= GetNumItems()) return AddItem();
    if (n < 0) return nullptr;
    if (m_mParam.maxItems > 0 && GetNumItems() >= m_mParam.maxItems) return nullptr;
    CWynCtrlListItem* item = new (std::nothrow) CWynCtrlListItem;
    if (!item) return nullptr;
    try {
        m_aItems.insert(m_aItems.begin() + n, item);
    } catch (const std::bad_alloc&) {
        delete item;
        return nullptr;
    }
    // Items store their own index, so those from the insertion point on must be renumbered.
    for (int i = n; i < GetNumItems(); ++i) m_aItems[i]->SetIndex(i);
    m_bDirty = true;
    return item;
}

bool CWynCtrlList::DeleteItem(int n) {
    CWynUiLock lock;
    if (n < 0 || n >= GetNumItems()) return false;
    delete m_aItems[n];
    m_aItems.erase(m_aItems.begin() + n);
    for (int i = n; i < GetNumItems(); ++i) m_aItems[i]->SetIndex(i);
    // Swapping with a temporary gives the vector's storage back, which erase alone does not do.
    if (m_aItems.empty()) std::vector<CWynCtrlListItem*>().swap(m_aItems);
    m_bDirty = true;
    return true;
}

void CWynCtrlList::ClearItems() {
    CWynUiLock lock;
    while (!m_aItems.empty()) DeleteItem(0);
    m_bDirty = true;
}

CWynCtrlListItem* CWynCtrlList::GetItem(int n) const {
    CWynUiLock lock;
    return n >= 0 && n < GetNumItems() ? m_aItems[n] : nullptr;
}

// ---- Geometry.

int CWynCtrlList::PerLine() const {
    // Orientation 0 fills rows and scrolls by rows; otherwise the cells fill column by column and
    // scroll by columns. With 3 columns and 5 lines a scroll line holds 3 items in the first case
    // and 5 in the second, and ViewLines gives the other number.
    return m_mParam.orientation == 0 ? m_mParam.columns : m_mParam.lines;
}

int CWynCtrlList::ViewLines() const {
    return m_mParam.orientation == 0 ? m_mParam.lines : m_mParam.columns;
}

int CWynCtrlList::GetNumViewItems() const { return m_mParam.columns * m_mParam.lines; }

int CWynCtrlList::GetNumViewLines() const { return ViewLines(); }

int CWynCtrlList::GetNumLines() const {
    const int p = PerLine();
    if (p <= 0) return 0;
    return static_cast<int>(static_cast<float>(GetNumItems()) / static_cast<float>(p) + 0.5f);
}

int CWynCtrlList::GetItemLine(int index) const {
    const int p = PerLine();
    return p > 0 ? index / p : 0;
}

// Gives the cell's top left corner in the parent's coordinates. A column or row one past the last
// is allowed; CellRect uses it for the far edge.
void CWynCtrlList::CellIndicatorToPoint(tagWynPoint* p, int column, int row) const {
    if (!p) return;
    p->x = m_rRect.left + static_cast<int>(static_cast<float>(column) * m_fColumnPitch);
    p->y = m_rRect.top + static_cast<int>(static_cast<float>(row) * m_fLinePitch);
}

// Splits a view index by orientation. With 3 columns and orientation 0, view 7 is column 1, row 2;
// with 5 lines and the other orientation, 7 / 5 and 7 % 5 happen to give column 1, row 2 as well.
void CWynCtrlList::ViewIndexToCellIndicator(int* column, int* row, int view) const {
    int c, r;
    if (m_mParam.orientation == 0) {
        c = view % std::max(1, m_mParam.columns);
        r = view / std::max(1, m_mParam.columns);
    } else {
        c = view / std::max(1, m_mParam.lines);
        r = view % std::max(1, m_mParam.lines);
    }
    if (column) *column = c;
    if (row) *row = r;
}

void CWynCtrlList::ViewIndexToPoint(tagWynPoint* p, int view) const {
    int c = 0, r = 0;
    ViewIndexToCellIndicator(&c, &r, view);
    CellIndicatorToPoint(p, c, r);
}

// Takes control coordinates. The optional dx and dy are the cell's corner minus the point: with
// pitch 12.5, x = 30 falls in column 2, which starts at 25, so dx is -5.
int CWynCtrlList::PointToViewIndex(int x, int y, int* dx, int* dy) const {
    // Negative points are refused before the division, as the cast truncates towards zero and
    // would put -5 into column 0.
    if (x < 0 || y < 0 || m_fColumnPitch <= 0.0f || m_fLinePitch <= 0.0f) return -1;
    const int c = static_cast<int>(static_cast<float>(x) / m_fColumnPitch);
    const int r = static_cast<int>(static_cast<float>(y) / m_fLinePitch);
    if (c >= m_mParam.columns || r >= m_mParam.lines) return -1;
    if (dx || dy) {
        tagWynPoint cell;
        CellIndicatorToPoint(&cell, c, r);
        if (dx) *dx = cell.x - m_rRect.left - x;
        if (dy) *dy = cell.y - m_rRect.top - y;
    }
    return m_mParam.orientation == 0 ? c + m_mParam.columns * r : r + m_mParam.lines * c;
}

int CWynCtrlList::ViewIndexToIndex(int view) const {
    const int i = view + m_iCurrentLine * PerLine();
    return view < 0 || i < 0 || i >= GetNumItems() ? -1 : i;
}

int CWynCtrlList::IndexToViewIndex(int index) const {
    const int v = index - PerLine() * m_iCurrentLine;
    // An item scrolled out of sight has no view index and gives -1.
    return v < 0 || v >= GetNumViewItems() ? -1 : v;
}

int CWynCtrlList::PointToIndex(int x, int y) const {
    CWynUiLock lock;
    return ViewIndexToIndex(PointToViewIndex(x, y, nullptr, nullptr));
}

void CWynCtrlList::SetCurrentLine(int line) {
    CWynUiLock lock;
    // On an empty list the upper bound is -1, and the outer max brings the line back to 0.
    line = std::max(0, std::min(line, GetNumLines() - 1));
    if (line == m_iCurrentLine) return;
    // After a scroll the cells show other items, so both the items and the empty-cell marks are
    // set for repainting.
    for (CWynCtrlListItem* item : m_aItems) item->SetDirty(true);
    std::fill(m_aCellDirty.begin(), m_aCellDirty.end(), 1);
    m_iCurrentLine = line;
    m_bDirty = true;
}

// ---- Selection and marks.

int CWynCtrlList::GetSelectedItemIndex() const {
    CWynUiLock lock;
    // With several items selected this finds the one with the lowest index.
    for (int i = 0; i < GetNumItems(); ++i)
        if (m_aItems[i]->GetSelected()) return i;
    return -1;
}

bool CWynCtrlList::GetItemSelected(int n) const {
    CWynUiLock lock;
    const CWynCtrlListItem* item = GetItem(n);
    return item && item->GetSelected();
}

// Stores the flag and sends no event, and leaves other selected items as they are. A listener can
// therefore call it while answering kEventSelect without starting another round.
void CWynCtrlList::SetItemSelected(int n, bool on) {
    CWynUiLock lock;
    if (CWynCtrlListItem* item = GetItem(n)) item->SetSelected(on);
    m_bDirty = true;
}

void CWynCtrlList::ClearItemSelected() {
    CWynUiLock lock;
    for (int i = 0; i < GetNumItems(); ++i)
        if (m_aItems[i]->GetSelected()) SendEvent(kEventSelect, 0, m_aItems[i]);
    m_bDirty = true;
}

void CWynCtrlList::SetItemDropTarget(int n, bool on) {
    CWynUiLock lock;
    // Clearing all items first keeps at most one drop target, and an index out of range leaves
    // none.
    for (CWynCtrlListItem* item : m_aItems) item->SetDropTarget(false);
    if (CWynCtrlListItem* item = GetItem(n)) item->SetDropTarget(on);
    m_bDirty = true;
}

int CWynCtrlList::GetDropTargetItemIndex() const {
    CWynUiLock lock;
    for (int i = 0; i < GetNumItems(); ++i)
        if (m_aItems[i]->GetDropTarget()) return i;
    return -1;
}

void CWynCtrlList::ClearItemDropTarget() {
    CWynUiLock lock;
    for (CWynCtrlListItem* item : m_aItems) item->SetDropTarget(false);
    m_bDirty = true;
}

void CWynCtrlList::AutoScroll(int index, int mode) {
    CWynUiLock lock;
    const int line = GetItemLine(index), v = std::max(1, ViewLines());
    if (mode == 1) {
        SetCurrentLine(v * (line / v));
    } else if (line < m_iCurrentLine) {
        SetCurrentLine(line);
    } else if (line >= m_iCurrentLine + v) {
        SetCurrentLine(line - v + 1);
    }
    m_bDirty = true;
}

bool CWynCtrlList::CheckNeedScroll(int index) const {
    CWynUiLock lock;
    const int line = GetItemLine(index);
    return line < m_iCurrentLine || line >= m_iCurrentLine + ViewLines();
}

void CWynCtrlList::SelectCell(int n, int mode) {
    CWynUiLock lock;
    CWynCtrlListItem* item = GetItem(n);
    // A missing or disabled item is passed over, so callers may hand in -1 or a range that
    // includes disabled items.
    if (!item || !item->GetEnabled()) return;
    switch (mode) {
        case kSelectSingle:
            // The deselect events go out before the select event. An item already selected
            // therefore gets 0 and then 1.
            ClearItemSelected();
            SendEvent(kEventSelect, 1, item);
            break;
        case kSelectAdd:
            if (!item->GetSelected()) SendEvent(kEventSelect, 1, item);
            break;
        case kSelectToggle:
            // The argument is the state wanted, the opposite of the present one.
            SendEvent(kEventSelect, item->GetSelected() ? 0 : 1, item);
            break;
        default:
            break;
    }
}

// Sent by the press and release handlers after their select events, so a listener can act once on
// the finished selection instead of on each step.
void CWynCtrlList::SelectFinish() {
    m_bDirty = true;
    SendEvent(kEventSelectFinish, 0, nullptr);
}

void CWynCtrlList::SendEvent(int kind, int arg, void* ptr) {
    if (m_pListener) m_pListener->OnWynCtrlEvent(this, kind, arg, ptr);
}

// ---- Mouse.

void CWynCtrlList::SendContext(int index, int x, int y) {
    // The point is in the parent's coordinates and lives on this stack frame, so the listener must
    // copy it to keep it. The index is -1 when no item lies under the pointer.
    tagWynPoint p{x + m_rRect.left, y + m_rRect.top};
    SendEvent(kEventContext, index, &p);
}

bool CWynCtrlList::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    CWynUiLock lock;
    // A right press whose release went elsewhere is over.
    m_bRightDown = false;
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    const int index = PointToIndex(x, y);
    // Control with the primary button asks for the context event, and the press then goes on as
    // usual.
    if (mods & kControl) SendContext(index, x, y);
    m_iClickMode = kClickNone;
    CWynCtrlListItem* item = GetItem(index);
    if (item && item->GetEnabled()) {
        const bool multi = m_mParam.multipleSelection != 0;
        if (!multi || !(mods & (kShift | kCommand))) {
            // A press on an unselected item selects it at once. On a selected item nothing happens
            // until the release, so that a drag can start with a multiple selection still intact.
            if (!item->GetSelected()) {
                SelectCell(index, kSelectSingle);
                SelectFinish();
            }
            m_iClickMode = kClickSingle;
        } else if (mods & kCommand) {
            // Toggling waits for the release, so a press that turns into a drag leaves the
            // selection alone.
            m_iClickMode = kClickToggle;
        } else {
            // The range runs from the lowest selected index, or 0 with none, to the pressed item:
            // 2 selected and 5 pressed asks for 2 to 5. Items selected outside the range stay
            // selected.
            const int first = std::max(0, GetSelectedItemIndex());
            for (int i = std::min(first, index); i <= std::max(first, index); ++i)
                SelectCell(i, kSelectAdd);
            SelectFinish();
            m_iClickMode = kClickRange;
        }
    }
    m_iPressed = index;
    m_bDragArmed = true;
    m_mPress = {x, y};
    // Held, so that the release and a drag beyond the cell come back here.
    CaptureMouse();
    return true;
}

bool CWynCtrlList::OnWynMouseLButtonUp(CWynMouse* m, int x, int y, int mods) {
    CWynUiLock lock;
    // The window reports every release as the primary button's.
    if (m_bRightDown) return OnWynMouseRButtonUp(m, x, y, mods);
    // Copied before ReleaseMouse, because OnWynMouseLostCapture resets the click mode.
    const int mode = m_iClickMode;
    m_iClickMode = kClickNone;
    ReleaseMouse();
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods)) {
        m_iPressed = -1;
        m_bDragArmed = false;
        return true;
    }
    // The item under the release is used, not the pressed one; on an empty cell SelectCell does
    // nothing.
    const int index = PointToIndex(x, y);
    if (mode == kClickSingle) {
        SelectCell(index, kSelectSingle);
        SelectFinish();
    } else if (mode == kClickToggle) {
        SelectCell(index, kSelectToggle);
        SelectFinish();
    }
    m_iPressed = -1;
    m_bDragArmed = false;
    return true;
}

bool CWynCtrlList::OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) {
    CWynUiLock lock;
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    const int index = PointToIndex(x, y);
    CWynCtrlListItem* item = GetItem(index);
    SelectCell(index, kSelectSingle);
    if (item && item->GetEnabled()) SendEvent(kEventActivate, index, item);
    // Keeps the release that follows from selecting again.
    m_iClickMode = kClickNone;
    return item != nullptr;
}

bool CWynCtrlList::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    CWynUiLock lock;
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    if (!m_bDragArmed) return false;
    if (std::abs(x - m_mPress.x) + std::abs(y - m_mPress.y) <= kDragDistance) return false;
    // Disarmed before the other tests, so one press gives at most one drag, and clearing the click
    // mode makes its release select nothing.
    m_bDragArmed = false;
    m_iClickMode = kClickNone;
    if (!m_mParam.dragEnabled || !GetItem(m_iPressed)) return false;
    tagListItemDragInfo info{};
    info.index = m_iPressed;
    tagWynPoint pointer{x, y};
    LocalToGlobal(&pointer);
    info.x = pointer.x;
    info.y = pointer.y;
    tagWynPoint cell{0, 0};
    ViewIndexToPoint(&cell, IndexToViewIndex(m_iPressed));
    // The offset from the pointer to the item's corner, zero or negative while the pointer is in
    // the cell. With it a drag image can keep the place where it was gripped: corner 25 and
    // pointer 30 give -5.
    info.dx = cell.x - m_rRect.left - x;
    info.dy = cell.y - m_rRect.top - y;
    SendEvent(kEventDrag, m_iPressed, &info);
    return true;
}

bool CWynCtrlList::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    CWynUiLock lock;
    if (m_pListener && m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods)) return true;
    // Remembered because the release may arrive at OnWynMouseLButtonUp, which passes it on while
    // this is set.
    m_bRightDown = true;
    const int index = PointToIndex(x, y);
    CWynCtrlListItem* item = GetItem(index);
    // A right press on a selected item keeps the whole selection for the context event; on another
    // item it selects that one first.
    if (item && !item->GetSelected()) {
        SelectCell(index, kSelectSingle);
        SelectFinish();
    }
    if (m_bContextOnPress) SendContext(index, x, y);
    return true;
}

bool CWynCtrlList::OnWynMouseRButtonUp(CWynMouse*, int x, int y, int mods) {
    CWynUiLock lock;
    m_bRightDown = false;
    if (m_pListener && m_pListener->OnWynCtrlMouseRButtonUp(this, x, y, mods)) return true;
    // The context event comes on the press or on the release, depending on m_bContextOnPress, so
    // one right click does not send it twice.
    if (!m_bContextOnPress) SendContext(PointToIndex(x, y), x, y);
    return true;
}

void CWynCtrlList::OnWynMouseLostCapture(CWynMouse*) {
    // The press is over, whether its release comes here or not: a capture
    // taken away (the editor put to sleep, a gesture the host's load ended)
    // leaves nothing armed for a later move to drag.
    m_iPressed = -1;
    m_bDragArmed = false;
    m_iClickMode = kClickNone;
    if (m_pListener) m_pListener->OnWynCtrlMouseLostCapture(this);
}

// ---- Drawing.

void CWynCtrlList::Update(bool force, bool flush) {
    CWynUiLock lock;
    if (!m_pParent) return;
    if (IsShown()) {
        if (m_bDirty || force) {
            m_bDirty = false;
            // Draw takes no flush argument, yet it and the cell methods copy to the window
            // themselves; they read it from here.
            m_bFlush = flush;
            // A list draws from its own items only, never the model.
            CWynGuard::StepOut outside;
            Draw(LayerContext());
        }
    } else if (m_bErasePending) {
        m_bErasePending = false;
        {
            CWynGuard::StepOut outside;
            Erase(LayerContext());
        }
        m_pParent->CopyToWindow(&m_rRect, flush);
    }
}

void CWynCtrlList::Erase(CWynDrawContext* ctx) {
    if (ctx && m_mParam.back)
        ctx->CopyBmp(&m_rRect, m_mParam.back, m_mParam.backX, m_mParam.backY);
}

void CWynCtrlList::Draw(CWynDrawContext* ctx) {
    CWynUiLock lock;
    if (!ctx || !IsShown() || !IsCreated()) return;
    // Dirty items out of view are not counted, and they keep their flag until they are scrolled in
    // and drawn.
    int dirty = 0;
    for (int v = 0; v < GetNumViewItems(); ++v) {
        const CWynCtrlListItem* item = GetItem(ViewIndexToIndex(v));
        if (item && item->GetDirty()) ++dirty;
    }
    m_bIndividual = dirty < kIndividualLimit;
    if (!m_bIndividual) {
        // The whole control is composed first and copied to the window once.
        ctx->ClearRect(&m_rRect);
        if (m_mParam.back) ctx->CopyBmp(&m_rRect, m_mParam.back, m_mParam.backX, m_mParam.backY);
        DrawList(ctx, true);
        if (m_pParent) m_pParent->CopyToWindow(&m_rRect, m_bFlush);
    } else {
        // Here DrawCell and EraseCell copy their own rectangles to the window, as m_bIndividual
        // tells them to.
        DrawList(ctx, false);
    }
}

void CWynCtrlList::DrawList(CWynDrawContext* ctx, bool force) {
    for (int v = 0; v < GetNumViewItems(); ++v) {
        const int index = ViewIndexToIndex(v);
        if (index < 0) {
            // The mark means that the cell may still show an item. When the list gets shorter, the
            // vacated cell is erased once and then left alone.
            if (m_aCellDirty[v]) {
                m_aCellDirty[v] = 0;
                EraseCell(ctx, v, force);
            }
        } else {
            DrawCell(ctx, index, force);
            m_aCellDirty[v] = 1;
        }
    }
}

void CWynCtrlList::CellRect(int view, tagWynRect* r) const {
    int c = 0, row = 0;
    ViewIndexToCellIndicator(&c, &row, view);
    tagWynPoint a, b;
    CellIndicatorToPoint(&a, c, row);
    // The far corner is the next cell's origin, so neighbours meet without gaps whatever the
    // rounding: at pitch 12.5 cell 1 covers 12 to 25 and cell 2 starts at 25.
    CellIndicatorToPoint(&b, c + 1, row + 1);
    WynSetRect(r, a.x, a.y, b.x, b.y);
}

void CWynCtrlList::DrawCell(CWynDrawContext* ctx, int index, bool force) {
    const int v = IndexToViewIndex(index);
    CWynCtrlListItem* item = GetItem(index);
    if (!ctx || v < 0 || !item || (!force && !item->GetDirty())) return;
    item->SetDirty(false);
    tagWynRect r;
    CellRect(v, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    CWynOffscreenContext cell(w, h);
    // A cell drawn alone needs its piece of the backdrop, shifted by its place in the control:
    // backX 5, cell left 40 and control left 10 read from 35. In a full repaint the backdrop is
    // already on the target.
    if (m_bIndividual && m_mParam.back)
        cell.CopyBmp(0, 0, w, h, m_mParam.back, m_mParam.backX + r.left - m_rRect.left,
                     m_mParam.backY + r.top - m_rRect.top);
    DrawCell(&cell, item, index, w, h);
    // A cell drawn alone replaces what it showed before.
    if (m_bIndividual) ctx->ClearRect(&r);
    ctx->CopyBmp(r.left, r.top, w, h, cell.GetBitmap(), 0, 0);
    if (m_bIndividual && m_pParent) m_pParent->CopyToWindow(&r, m_bFlush);
}

void CWynCtrlList::EraseCell(CWynDrawContext* ctx, int view, bool) {
    if (!ctx) return;
    tagWynRect r;
    CellRect(view, &r);
    // Restores the area inside the margins, where DrawCell puts its fills and its drop frame.
    tagWynRect inner{r.left + m_mParam.cellXMargin, r.top + m_mParam.cellYMargin,
                     r.right - m_mParam.cellXMargin, r.bottom - m_mParam.cellYMargin};
    if (inner.right <= inner.left || inner.bottom <= inner.top) return;
    ctx->ClearRect(&inner);
    if (m_mParam.back)
        ctx->CopyBmp(&inner, m_mParam.back, m_mParam.backX + inner.left - m_rRect.left,
                     m_mParam.backY + inner.top - m_rRect.top);
    if (m_bIndividual && m_pParent) m_pParent->CopyToWindow(&inner, m_bFlush);
}

// Draws one item at the origin of its own small bitmap, so it serves both the list and the drag
// image. The layers go selection or hold fill, drop frame, icon, then caption.
void CWynCtrlList::DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int, int w,
                            int h) {
    if (!ctx || !item) return;
    const int xm = m_mParam.cellXMargin, ym = m_mParam.cellYMargin;
    const int innerW = w - 2 * xm, innerH = h - 2 * ym;
    if (innerW <= 0 || innerH <= 0) return;
    CWynBmp* font = m_mParam.font;
    const uint32_t savedBrush = ctx->GetBrushColor();
    // Selection wins over hold: an item with both flags gets the selected colour and font.
    if (item->GetSelected()) {
        ctx->SetBrushColor(m_mParam.selectedColour);
        ctx->FillRect(xm, ym, innerW, innerH);
        if (m_mParam.selectedFont) font = m_mParam.selectedFont;
    } else if (item->GetHold()) {
        ctx->SetBrushColor(m_mParam.heldColour);
        ctx->FillRect(xm, ym, innerW, innerH);
    }
    ctx->SetBrushColor(savedBrush);
    if (item->GetDropTarget()) {
        const uint32_t saved = ctx->GetPenColor();
        ctx->SetPenWidth(1.0f);
        ctx->SetPenColor(m_mParam.dropTargetColour);
        ctx->FrameRect(xm, ym, innerW, innerH);
        ctx->SetPenColor(saved);
    }
    // Chosen after the selected font, so a disabled item shows the disabled font even when
    // selected.
    if (!item->GetEnabled() && m_mParam.disabledFont) font = m_mParam.disabledFont;
    int areaLeft = xm, areaWidth = innerW;
    CWynBmp* icon = item->GetIcon();
    if (m_mParam.showIcons && icon && !icon->IsEmpty()) {
        const int ix = xm + m_mParam.textXOffset;
        // An icon taller than the cell starts at the top margin and loses its bottom: inner height
        // 16 centres a 10 high icon 3 down, and shows 16 rows of a 20 high one.
        const int ih = std::min(icon->GetHeight(), innerH);
        const int iy = ym + std::max(0, (innerH - icon->GetHeight()) / 2);
        ctx->CopyBmp(ix, iy, icon->GetWidth(), ih, icon, 0, 0);
        areaLeft = ix + icon->GetWidth();
        areaWidth = innerW - icon->GetWidth() - m_mParam.textXOffset;
    }
    const char* caption = item->GetCaptionPtr();
    // At least 1, since the room for text is divided by it.
    const int cw = std::max(1, m_mParam.charWidth);
    if (!caption || areaWidth <= 0) return;
    // The caption is cut to whole glyphs: 50 pixels at 8 a glyph hold 6.
    const int n = std::min(static_cast<int>(std::strlen(caption)), areaWidth / cw);
    if (n <= 0) return;
    // Without a text offset the caption is centred in what the icon left over: 25 - 24 = 1 for 6
    // glyphs of 8 in 50 pixels.
    const int x = areaLeft + (m_mParam.textXOffset ? m_mParam.textXOffset : areaWidth / 2 - n * cw / 2);
    ctx->DrawBmpText(x, ym + m_mParam.textYOffset, caption, n, font, m_mParam.charWidth,
                     m_mParam.charHeight);
}

void CWynCtrlList::DrawDragImage(CWynDrawContext* ctx, int index) {
    CWynUiLock lock;
    const CWynCtrlListItem* source = GetItem(index);
    if (!ctx || !source) return;
    // A copy is changed and drawn, so the item in the list keeps its flags. It is shown as held
    // and enabled, without selection or drop frame, whatever the source's state.
    CWynCtrlListItem copy;
    copy.Assign(source);
    copy.SetDropTarget(false);
    copy.SetEnabled(true);
    copy.SetHold(true);
    copy.SetSelected(false);
    // Truncated pitches, so at 12.5 the image is 12 wide, a pixel less than the widest cells on
    // screen.
    const int w = static_cast<int>(m_fColumnPitch), h = static_cast<int>(m_fLinePitch);
    if (w <= 0 || h <= 0) return;
    CWynOffscreenContext cell(w, h);
    DrawCell(&cell, &copy, index, w, h);
    ctx->CopyBmp(0, 0, w, h, cell.GetBitmap(), 0, 0);
}
