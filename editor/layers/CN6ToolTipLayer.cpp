/*
 * Holds the tip's text lines and paints them in a framed, translucent box at the layer's top left
 * corner. The setters store text and counts and mark the layer dirty; OnPreIdle turns that mark
 * into one pending refresh, and OnRefresh draws from the stored values. The box follows the column
 * and line counts, while the layer's own rectangle is sized for the widest line.
 */
#include "editor/layers/CN6ToolTipLayer.h"

#include <algorithm>
#include <cstring>

#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

constexpr int32_t kLayerWidth = 170;
constexpr uint32_t kFrameColour = 0xFFFFFFFF;
constexpr uint32_t kBoxColour = 0xCF000000;

}  // namespace

CN6ToolTipLayer::CN6ToolTipLayer()
    : m_mTextParam{},
      m_aasLine{},
      m_iLeftMargin(4),
      m_iTopMargin(4),
      m_iRightMargin(2),
      m_iBottomMargin(2),
      m_iColumns(kMaxColumns),
      m_iLines(kMaxShownLines),
      m_bDirty(false) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    if (CWynBmp* font = resources ? resources->GetBmp(kFontBmp) : nullptr) {
        m_mTextParam.font = font;
        m_mTextParam.cellWidth = font->GetWidth();
        // The font bitmap is one column of 128 cells, so its width is a cell's width: a height of
        // 1536 gives cells 12 high.
        m_mTextParam.cellHeight = font->GetHeight() / 128;
    }
}

CN6ToolTipLayer::~CN6ToolTipLayer() = default;

void CN6ToolTipLayer::SetText(long line, const char* text, bool redraw) {
    if (line < 0 || line >= kNumLines) return;
    char* buffer = m_aasLine[line];
    // A text of 32 bytes or more fills the buffer and leaves no NUL, so readers must bound their
    // reads by kLineSize or the column count.
    const size_t length = text ? strnlen(text, kLineSize) : 0;
    std::memset(buffer, 0, kLineSize);
    if (length) std::memcpy(buffer, text, length);
    if (redraw) SetDirty(true);
}

void CN6ToolTipLayer::SetNumColumns(long n, bool redraw) {
    n = std::clamp<long>(n, 0, kMaxColumns);
    if (n != m_iColumns) {
        m_iColumns = static_cast<int32_t>(n);
        // A changed count marks the layer dirty even when redraw is false; redraw only forces it
        // for an unchanged count.
        SetDirty(true);
    }
    if (redraw) SetDirty(true);
}

void CN6ToolTipLayer::SetNumLines(long n, bool redraw) {
    n = std::clamp<long>(n, 0, kMaxShownLines);
    if (n != m_iLines) {
        m_iLines = static_cast<int32_t>(n);
        SetDirty(true);
    }
    if (redraw) SetDirty(true);
}

long CN6ToolTipLayer::CalcWidth(const char* a, const char* b, const char* c) const {
    long n = 0;
    bool any = false;
    for (const char* s : {a, b, c})
        if (s) {
            any = true;
            n = std::max<long>(n, static_cast<long>(std::strlen(s)));
        }
    // A null text is skipped but an empty one counts as given, so three nulls yield the column
    // count and a single "" yields the margins alone.
    if (!any) n = m_iColumns;
    return m_iLeftMargin + m_iRightMargin + m_mTextParam.cellWidth * n;
}

long CN6ToolTipLayer::CalcHeight() const {
    return m_iTopMargin + m_iBottomMargin + m_mTextParam.cellHeight * m_iLines;
}

// Wide enough for the framed box of the widest line the layer takes.
void CN6ToolTipLayer::GetDefaultRect(tagWynRect* rect) {
    if (!rect) return;
    // The 2 is the frame's left and right pixel. With cells 6 wide this is 4 + 2 + 2 + 192 = 200,
    // which wins over the 170 minimum.
    const int32_t widest = m_iLeftMargin + m_iRightMargin + 2 + m_mTextParam.cellWidth * kMaxColumns;
    WynSetRect(rect, 0, 0, std::max(kLayerWidth, widest),
               2 * m_iLeftMargin + m_mTextParam.cellHeight * m_iLines + 4);
}

bool CN6ToolTipLayer::OnCreate() {
    for (int i = 0; i < 3; ++i) SetText(i, " ", false);
    SetRefreshPending(true);
    return true;
}

void CN6ToolTipLayer::OnPreIdle() {
    if (!m_bDirty) return;
    SetDirty(false);
    SetRefreshPending(true);
}

void CN6ToolTipLayer::OnRefresh() {
    CWynOffscreenContext* ctx = GetOffscreen();
    if (!ctx) return;
    // Clears the whole layer, not just the new box, or the edges of a larger earlier box would
    // remain.
    ctx->ClearRect(0, 0, GetWidth(), GetHeight());
    const int w = static_cast<int>(CalcWidth(nullptr, nullptr, nullptr));
    const int h = static_cast<int>(CalcHeight());
    // A single line lacks the 2-pixel gap put before the second, so its box is 2 lower: with cells
    // 12 high, the frame is 18 high for one line and 32 for two.
    const int d = m_iLines == 1 ? 2 : 0;
    const uint32_t pen = ctx->GetPenColor(), brush = ctx->GetBrushColor();
    ctx->SetPenColor(kFrameColour);
    ctx->SetBrushColor(kBoxColour);
    ctx->FrameRect(0, 0, w + 2, h + 2 - d);
    ctx->FillRect(1, 1, w, h - d);
    ctx->SetPenColor(pen);
    ctx->SetBrushColor(brush);
    if (m_mTextParam.font && m_iColumns > 0)
        for (int i = 0; i < m_iLines; ++i)
            ctx->CharTextOut(&m_mTextParam, m_iLeftMargin,
                             m_iTopMargin + i * m_mTextParam.cellHeight + (i > 0 ? 2 : 0),
                             m_aasLine[i], m_iColumns);
    CopyToWindow(false);
}
