// The preset browser's list: each cell shows the item's memory card and
// number in the small digit font, then its name in the proportional list
// font. While the browser tracks a drag over the list, the drop target is
// framed (the dragged item would replace it) or, with Command held, marked
// by an insertion bar above or below it.
//
// The browser keeps a data record with each item (its item data word):
// int32 data type, card (0..36), number within the card, reserved.
#pragma once

#include <cstdint>

#include "editor/controls/CPaxCtrlList.h"
#include "toolkit/WynBmpFont.h"

class CN6CtrlList : public CPaxCtrlList {
public:
    enum : int32_t { kNumCards = 37, kDigitGlyphs = 14 };

    CN6CtrlList();
    ~CN6CtrlList() override;

    // Digits 0..9, then the four card-group letters, stacked.
    void SetDigitFont(CWynBmp* font) { m_pDigitFont = font; }
    CWynBmp* GetDigitFont() const { return m_pDigitFont; }
    void SetIndexDigits(int digits) { m_iIndexDigits = digits; }
    int GetIndexDigits() const { return m_iIndexDigits; }
    void SetShowDropTarget(bool on);
    bool GetShowDropTarget() const { return m_bShowDropTarget; }

    void DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int index, int width,
                  int height) override;
    using CPaxCtrlList::DrawCell;

    // Each returns the x after the last glyph drawn (x when none was).
    int DrawCardAndIndex(CWynDrawContext* ctx, int x, int y, const CWynCtrlListItem* item);
    int DrawSmallDigitsCard(CWynDrawContext* ctx, int x, int y, int card, float opacity);
    int DrawSmallDigits(CWynDrawContext* ctx, int x, int y, const char* digits, float opacity);
    void DrawCaption(CWynDrawContext* ctx, int x, int y, const CWynCtrlListItem* item);

    // The caption font of every browser list: the list font's glyphs (taken
    // from the editor's bitmaps at each construction) with its widths.
    static tagWynBmpFontInfo sm_mFontInfoGeneva9;
    // Per card: its group's letter glyph, then the two digits of its number
    // within the group.
    static const int32_t sm_aiBankFontIndex[kNumCards][3];

private:
    int DrawGlyph(CWynDrawContext* ctx, int x, int y, int glyph, float opacity);

    CWynBmp* m_pDigitFont;
    int32_t m_iIndexDigits;
    bool m_bShowDropTarget;
};
