// Fixtures for list tests: an owner that applies the list's events as the
// browser does and writes them down, and a list record over a font whose
// glyphs are plain blocks (4 px of ink in each 6 x 9 cell, from column 1).
#pragma once

#include <cstdint>
#include <string>

#include "tests/toolkit/ControlTestSupport.h"
#include "toolkit/CWynCtrlList.h"

namespace controltest {

// Selects and deselects as asked, scrolls as little as needed; logs
// "e<kind> <arg>", with the item "#i" of a selection and the key
// "k<code>,0" of a key the list does not use.
class ListOwner : public CWynControlListener {
public:
    bool OnWynCtrlEvent(CWynControl* c, int kind, int arg, void* ptr) override {
        auto* list = static_cast<CWynCtrlList*>(c);
        std::string s = "e";  // appended, as Value says why
        s += std::to_string(kind);
        s += ' ';
        s += std::to_string(arg);
        if (kind == CWynCtrlList::kEventSelect) {
            auto* item = static_cast<CWynCtrlListItem*>(ptr);
            s += " #" + std::to_string(item->GetIndex());
            list->SetItemSelected(item->GetIndex(), arg != 0);
        }
        if (kind == CWynCtrlList::kEventScrollNeeded) list->AutoScroll(arg, 0);
        if (kind == CWynCtrlList::kEventOtherKey) {
            const auto* key = static_cast<const int32_t*>(ptr);
            s += " k" + std::to_string(key[0]) + "," + std::to_string(key[1]);
        }
        if (kind == CWynCtrlList::kEventDrag) drag = *static_cast<CWynCtrlList::tagListItemDragInfo*>(ptr);
        if (kind == CWynCtrlList::kEventContext) context = *static_cast<tagWynPoint*>(ptr);
        log.push_back(s);
        return false;
    }
    bool OnWynCtrlMouseLButtonUp(CWynControl*, int, int, int) override { return takeRelease; }
    Log log;
    CWynCtrlList::tagListItemDragInfo drag{};
    tagWynPoint context{};
    bool takeRelease = false;
};

inline CWynBmp& ListFont() {
    static CWynBmp font;
    if (font.IsEmpty()) {
        font.Create(6, 9 * 128);
        for (int k = 33; k < 128; ++k) font.FillRect(1, k * 9 + 1, 5, k * 9 + 8, 0xFFE0E0E0);
    }
    return font;
}

// Cells of 40 x 12 from (10, 10), margins 1, captions 2 px in.
inline tagWynCtrlListParam ListRecord(int columns, int lines, bool multi, int orientation = 0) {
    tagWynCtrlListParam p{};
    p.x = 10;
    p.y = 10;
    p.width = 40 * columns;
    p.height = 12 * lines;
    p.font = &ListFont();
    p.columns = columns;
    p.lines = lines;
    p.cellXMargin = 1;
    p.cellYMargin = 1;
    p.textXOffset = 2;
    p.orientation = static_cast<uint8_t>(orientation);
    p.multipleSelection = multi;
    p.dragEnabled = 1;
    p.selectedColour = 0xFF2C4A56;
    p.heldColour = 0xFF30353D;
    p.dropTargetColour = 0xFFE8A33C;
    return p;
}

}  // namespace controltest
