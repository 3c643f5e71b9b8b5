// A grid of text cells (optionally with an icon) over a list of items,
// scrolled by whole lines. The list never decides what a click means for
// the selection: it sends list events to the listener's OnWynCtrlEvent,
// and the listener applies them (SetItemSelected, AutoScroll, drags):
//   0 select (arg 1) or deselect (arg 0) the item in ptr
//   1 a selection gesture finished
//   2 item arg activated (double click)            4 key moved out of view
//   5 a drag starts from item arg (ptr: tagListItemDragInfo)
//   6 context click on item arg or -1 (ptr: tagWynPoint, layer coordinates)
//   7 a key the list does not use
// Orientation 0 fills rows of `columns` cells; otherwise columns of
// `lines` cells. It redraws the whole grid, or only the few cells that
// changed, straight to the window.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/CWynControl.h"
#include "toolkit/CWynCtrlListItem.h"
#include "toolkit/CWynDragToListener.h"

class CWynBmp;
class CWynOffscreenContext;

struct tagWynCtrlListParam {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t backX;
    int32_t backY;
    CWynBmp* back;
    CWynBmp* font;          // required
    CWynBmp* selectedFont;  // null: the font
    CWynBmp* disabledFont;  // null: the font
    int32_t charWidth;      // 0: the font's width
    int32_t charHeight;     // 0: the font's height / 128
    int32_t maxItems;       // 0: unlimited
    int32_t columns;
    int32_t lines;
    int32_t cellXMargin;
    int32_t cellYMargin;
    int32_t textXOffset;  // 0 centres the caption
    int32_t textYOffset;  // 0: centred in the line
    uint8_t orientation;
    uint8_t multipleSelection;
    uint8_t dragEnabled;
    uint8_t unused;
    uint8_t showIcons;
    uint32_t selectedColour;
    uint32_t heldColour;
    uint32_t dropTargetColour;
};

class CWynCtrlList : public CWynDragToListener<CWynControl> {
public:
    enum EventKind : int {
        kEventSelect = 0,
        kEventSelectFinish = 1,
        kEventActivate = 2,
        kEventScrollNeeded = 4,
        kEventDrag = 5,
        kEventContext = 6,
        kEventOtherKey = 7,
    };
    enum ClickMode : int { kClickNone = 0, kClickSingle = 1, kClickToggle = 2, kClickRange = 3 };
    enum SelectMode : int { kSelectSingle = 0, kSelectAdd = 1, kSelectToggle = 2 };

    struct tagListItemDragInfo {
        int32_t index;
        int32_t x;  // pointer, screen coordinates
        int32_t y;
        int32_t dx;  // cell left - pointer x
        int32_t dy;  // cell top - pointer y
    };

    CWynCtrlList();
    ~CWynCtrlList() override;

    bool Create(const tagWynCtrlListParam* param, int id, int subId);
    void Destroy() override;

    CWynCtrlListItem* AddItem();
    CWynCtrlListItem* InsertItem(int n);
    bool DeleteItem(int n);
    void ClearItems();
    CWynCtrlListItem* GetItem(int n) const;
    int GetNumItems() const { return static_cast<int>(m_aItems.size()); }
    int GetNumViewItems() const;
    int GetNumLines() const;
    int GetNumViewLines() const;
    int GetCurrentLine() const { return m_iCurrentLine; }
    void SetCurrentLine(int line);
    int GetSelectedItemIndex() const;
    bool GetItemSelected(int n) const;
    void SetItemSelected(int n, bool on);
    void ClearItemSelected();
    void SetItemDropTarget(int n, bool on);
    int GetDropTargetItemIndex() const;
    void ClearItemDropTarget();
    // mode 1 pages to the index's line, 0 scrolls as little as needed.
    void AutoScroll(int index, int mode);
    bool CheckNeedScroll(int index) const;
    void SelectCell(int n, int mode);
    void SelectFinish();
    void SendEvent(int kind, int arg, void* ptr);
    int PointToIndex(int x, int y) const;
    void DrawDragImage(CWynDrawContext* ctx, int index);
    int GetClickMode() const { return m_iClickMode; }
    float GetColumnPitch() const { return m_fColumnPitch; }
    float GetLinePitch() const { return m_fLinePitch; }
    int GetTextYOffset() const { return m_mParam.textYOffset; }

    virtual int GetItemLine(int index) const;
    virtual void CellIndicatorToPoint(tagWynPoint* p, int column, int row) const;
    virtual void ViewIndexToCellIndicator(int* column, int* row, int view) const;
    virtual void ViewIndexToPoint(tagWynPoint* p, int view) const;
    // -1 outside the grid; dx, dy (optional) receive the cell's top left
    // relative to the point.
    virtual int PointToViewIndex(int x, int y, int* dx, int* dy) const;
    virtual int ViewIndexToIndex(int view) const;
    virtual int IndexToViewIndex(int index) const;
    virtual void DrawList(CWynDrawContext* ctx, bool force);
    virtual void DrawCell(CWynDrawContext* ctx, int index, bool force);
    virtual void EraseCell(CWynDrawContext* ctx, int view, bool force);
    virtual void DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int index, int width,
                          int height);

    void Update(bool force, bool flush) override;
    void Draw(CWynDrawContext* ctx) override;
    void Erase(CWynDrawContext* ctx) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;

    // The context event comes at the right press instead of the release.
    bool m_bContextOnPress;

protected:
    // Items per line and visible lines, by orientation.
    int PerLine() const;
    int ViewLines() const;
    void CellRect(int view, tagWynRect* r) const;
    void SendContext(int index, int x, int y);
    void FreeAll();

    std::vector<CWynCtrlListItem*> m_aItems;
    std::vector<uint8_t> m_aCellDirty;
    int32_t m_iCurrentLine;
    float m_fColumnPitch;
    float m_fLinePitch;
    bool m_bIndividual;
    bool m_bFlush;
    int32_t m_iClickMode;
    int32_t m_iPressed;
    bool m_bDragArmed;
    bool m_bRightDown;
    tagWynPoint m_mPress;
    tagWynCtrlListParam m_mParam;

    static const tagWynCtrlListParam sm_mInitParam;
};
