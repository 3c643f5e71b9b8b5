/*
 * Paints a list one cell at a time: DrawCell lays down the selected or held fill, then the drop
 * mark, then the card label and number, and last the caption. The digit steps return the x where
 * the next one starts, so without a digit font or data record the caption simply moves left. The
 * digits come from a bitmap set on each list, while the caption font is one static record shared
 * by all lists, whose glyph bitmap the constructor refreshes.
 */
#include "editor/controls/CN6CtrlList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

constexpr long kListFontBmp = 297;
constexpr int kCommand = 2;
constexpr uint32_t kCaptionColour = 0xFFFFFFFF;
constexpr uint32_t kDisabledCaptionColour = 0xFF7F7F7F;
constexpr int kCaptionGap = 4;
constexpr int kCaptionMax = CWynCtrlListItem::kMaxCaption;

// Leaves the glyphs pointer null: only the widths and cell height are known before a list is
// constructed, and DrawCaption draws nothing until the pointer is set.
tagWynBmpFontInfo ListFontWidths() {
    tagWynBmpFontInfo info{};
    for (int c = 0; c < 128; ++c)
        N6ListFontMetrics(static_cast<unsigned char>(c), &info.drawnWidth[c], &info.advance[c]);
    info.cellHeight = kN6ListFontCellHeight;
    return info;
}

// The card and number words of a browser item's data record.
struct ItemNumber {
    int32_t card;
    int32_t number;
};

// Word 0 of the record is skipped. Without an item or a record, out stays untouched.
bool ItemNumberOf(const CWynCtrlListItem* item, ItemNumber* out) {
    const auto* data = static_cast<const int32_t*>(item ? item->GetItemData() : nullptr);
    if (!data) return false;
    *out = {data[1], data[2]};
    return true;
}

}  // namespace

tagWynBmpFontInfo CN6CtrlList::sm_mFontInfoGeneva9 = ListFontWidths();

// Groups: 21 preset cards (A), one single card (B), the four user cards (U),
// 11 further cards (C).
const int32_t CN6CtrlList::sm_aiBankFontIndex[kNumCards][3] = {
    {10, 0, 1}, {10, 0, 2}, {10, 0, 3}, {10, 0, 4}, {10, 0, 5}, {10, 0, 6}, {10, 0, 7},
    {10, 0, 8}, {10, 0, 9}, {10, 1, 0}, {10, 1, 1}, {10, 1, 2}, {10, 1, 3}, {10, 1, 4},
    {10, 1, 5}, {10, 1, 6}, {10, 1, 7}, {10, 1, 8}, {10, 1, 9}, {10, 2, 0}, {10, 2, 1},
    {11, 0, 1},
    {12, 0, 1}, {12, 0, 2}, {12, 0, 3}, {12, 0, 4},
    {13, 0, 1}, {13, 0, 2}, {13, 0, 3}, {13, 0, 4}, {13, 0, 5}, {13, 0, 6}, {13, 0, 7},
    {13, 0, 8}, {13, 0, 9}, {13, 1, 0}, {13, 1, 1},
};

CN6CtrlList::CN6CtrlList() : m_pDigitFont(nullptr), m_iIndexDigits(2), m_bShowDropTarget(false) {
    // Taken again by each list: the editor's bitmaps are loaded anew each
    // time the editor opens.
    if (CN6ResourceManager* resources = CN6ResourceManager::GetInstance())
        if (CWynBmp* glyphs = resources->GetBmp(kListFontBmp)) sm_mFontInfoGeneva9.glyphs = glyphs;
}

CN6CtrlList::~CN6CtrlList() = default;

void CN6CtrlList::SetShowDropTarget(bool on) {
    if (on == m_bShowDropTarget) return;
    m_bShowDropTarget = on;
    // Just the current target's cell changes its look, so no other item is marked.
    if (CWynCtrlListItem* item = GetItem(GetDropTargetItemIndex())) item->SetDirty(true);
    m_bDirty = true;
}

void CN6CtrlList::DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int, int w, int h) {
    if (!ctx || !item) return;
    const int mx = m_mParam.cellXMargin, my = m_mParam.cellYMargin;
    const int innerW = w - 2 * mx, innerH = h - 2 * my;
    if (innerW <= 0 || innerH <= 0) return;
    const uint32_t savedBrush = ctx->GetBrushColor();
    if (item->GetSelected() || item->GetHold()) {
        // Selection wins over hold when an item has both.
        ctx->SetBrushColor(item->GetSelected() ? m_mParam.selectedColour : m_mParam.heldColour);
        ctx->FillRect(mx, my, innerW, innerH);
    }
    if (m_bShowDropTarget && item->GetDropTarget()) {
        const CWynMouse* mouse = CWynMouse::GetInstance();
        if (mouse && (mouse->GetKeyModifiers() & kCommand)) {
            // Where the dragged items would be inserted: before this item
            // when they come from further down.
            const int y = GetSelectedItemIndex() > item->GetIndex() ? my : h - my - 2;
            // The bar is 2 pixels high: in a cell 16 high with a margin of 1 it starts at 13 for
            // the lower edge, or at 1 for the upper.
            ctx->SetBrushColor(m_mParam.dropTargetColour);
            ctx->FillRect(mx, y, innerW, 2);
        } else {
            const uint32_t savedPen = ctx->GetPenColor();
            ctx->SetPenWidth(1.0f);
            ctx->SetPenColor(m_mParam.dropTargetColour);
            ctx->FrameRect(mx, my, innerW, innerH);
            ctx->SetPenColor(savedPen);
        }
    }
    ctx->SetBrushColor(savedBrush);
    const int y = my + m_mParam.textYOffset;
    const int x = DrawCardAndIndex(ctx, mx + 2, y, item);
    DrawCaption(ctx, x + kCaptionGap, y, item);
}

// The font is one column of 14 equal cells, so glyph 3 starts 3 cell heights down. A glyph outside
// it draws nothing but still takes up its width. The caller has to check m_pDigitFont.
int CN6CtrlList::DrawGlyph(CWynDrawContext* ctx, int x, int y, int glyph, float opacity) {
    const int gw = m_pDigitFont->GetWidth(), gh = m_pDigitFont->GetHeight() / kDigitGlyphs;
    if (glyph >= 0 && glyph < kDigitGlyphs)
        ctx->CopyBmpAlpha(x, y, gw, gh, m_pDigitFont, opacity, 0, glyph * gh);
    return x + gw;
}

int CN6CtrlList::DrawCardAndIndex(CWynDrawContext* ctx, int x, int y, const CWynCtrlListItem* item) {
    ItemNumber n{};
    if (!ctx || !m_pDigitFont || m_pDigitFont->IsEmpty() || !ItemNumberOf(item, &n)) return x;
    const float opacity = item->GetEnabled() ? 1.0f : 0.5f;
    x = DrawSmallDigitsCard(ctx, x, y + 1, n.card, opacity);
    x += m_pDigitFont->GetWidth() / 2 + 1;
    char format[16], digits[32];
    // Builds the format at run time: 3 digits give %03d, so 7 prints as 007. The clamp to 10 keeps
    // the result inside digits.
    std::snprintf(format, sizeof format, "%c0%dd", '%', std::clamp<int>(m_iIndexDigits, 1, 10));
    std::snprintf(digits, sizeof digits, format, n.number);
    return DrawSmallDigits(ctx, x, y + 1, digits, opacity);
}

int CN6CtrlList::DrawSmallDigitsCard(CWynDrawContext* ctx, int x, int y, int card, float opacity) {
    // A card outside the table has no label.
    if (!ctx || !m_pDigitFont || card < 0 || card >= kNumCards) return x;
    // Card 22 is the first user card: its row {12, 0, 1} draws the group letter, then 01.
    for (int32_t glyph : sm_aiBankFontIndex[card]) x = DrawGlyph(ctx, x, y, glyph, opacity);
    return x;
}

int CN6CtrlList::DrawSmallDigits(CWynDrawContext* ctx, int x, int y, const char* digits,
                                 float opacity) {
    if (!ctx || !m_pDigitFont || !digits) return x;
    for (const char* p = digits; *p; ++p) {
        const int glyph = *p - '0';
        // Other characters, such as a minus sign, are skipped without taking up room.
        if (glyph >= 0 && glyph <= 9) x = DrawGlyph(ctx, x, y, glyph, opacity);
    }
    return x;
}

void CN6CtrlList::DrawCaption(CWynDrawContext* ctx, int x, int y, const CWynCtrlListItem* item) {
    if (!ctx || !item || !sm_mFontInfoGeneva9.glyphs) return;
    char caption[kCaptionMax + 1];
    if (!item->GetCaption(caption, sizeof caption)) return;
    // x counts from the cell's left edge, so a pitch of 120 and an x of 34 leave 86 pixels for the
    // name.
    const int width = static_cast<int>(m_fColumnPitch) - x;
    if (width < 1) return;
    ctx->DrawBmpTextProportional(x, y, caption, width, &sm_mFontInfoGeneva9,
                                 item->GetEnabled() ? kCaptionColour : kDisabledCaptionColour);
}
