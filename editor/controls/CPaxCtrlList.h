// The framework's list: the toolkit's list drawn whole that takes the key
// focus when clicked, walking its grid with the arrow keys. Return
// activates the selected item. Besides the toolkit's list events it sends
//   2 Return on an enabled item (arg the index, ptr the item)
//   4 the keys moved the selection outside the visible lines (arg the index)
//   7 a key it does not use (arg the selected index or -1, ptr two int32:
//     the key's character code and 0)
// Like the toolkit list it only reports: the owner applies the selection
// and scrolls.
#pragma once

#include "toolkit/CWynCtrlWholeList.h"

class CPaxCtrlList : public CWynCtrlWholeList {
public:
    CPaxCtrlList();
    ~CPaxCtrlList() override;

    // The first selected item, or null.
    CWynCtrlListItem* GetSelectedItem() const;

    bool OnWynMouseLButtonUp(CWynMouse* m, int x, int y, int mods) override;

    bool OnKeyDown(int key, int code, int mods) override;
    bool OnKeyRepeat(int key, int code, int mods) override { return OnKeyDown(key, code, mods); }

private:
    // The next index for an arrow key from c, or c when it would leave the list.
    int Step(int c, int key) const;
};
