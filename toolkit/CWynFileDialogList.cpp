/*
 * Draws the file dialog's list in two ways: row by row through DrawCell and, while there are no
 * items, as two centred lines over the empty area through DrawOver. SetEmptyText supplies those
 * lines and marks the list dirty only when one of them differs, so repeating the same text at
 * every refresh costs no redraw.
 */
#include "toolkit/CWynFileDialogList.h"

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/WynFileDialogArt.h"
#include "toolkit/WynUiPaint.h"
#include "toolkit/WynUiText.h"

namespace {
constexpr int kIconLeft = 6;
constexpr int kTextLeft = 26;
}  // namespace

void CWynFileDialogList::SetEmptyText(const std::string& text, const std::string& detail) {
    if (text == m_sEmpty && detail == m_sDetail) return;
    m_sEmpty = text;
    m_sDetail = detail;
    m_bDirty = true;
}

// Coordinates here are the port's, so the control's own position is added; in DrawCell they start
// at the cell's corner.
void CWynFileDialogList::DrawOver(CWynDrawContext* ctx) {
    if (GetNumItems() > 0 || m_sEmpty.empty() || !ctx->GetPort()) return;
    const int w = GetWidth(), mid = m_rRect.top + GetHeight() / 2;
    const std::string line = WynFileDialogFit(m_sEmpty, w - 16, false);
    WynUiDrawText(ctx->GetPort(), m_rRect.left + (w - WynUiTextWidth(line.c_str())) / 2, mid - 12,
                  line.c_str(), kWynUiDim);
    const std::string detail = WynFileDialogFit(m_sDetail, w - 16, false);
    WynUiDrawText(ctx->GetPort(), m_rRect.left + (w - WynUiTextWidth(detail.c_str())) / 2, mid + 2,
                  detail.c_str(), kWynUiDim);
}

void CWynFileDialogList::DrawCell(CWynOffscreenContext* ctx, CWynCtrlListItem* item, int, int w,
                                  int h) {
    CWynBmp* port = ctx ? ctx->GetBitmap() : nullptr;
    if (!port || !item) return;
    const bool lit = item->GetSelected();
    if (lit) WynUiGradient(port, 1, 0, w - 1, h, kWynUiAmber, kWynUiAmberDark);
    if (CWynBmp* icon = item->GetIcon())
        ctx->CopyBmp(kIconLeft, (h - icon->GetHeight()) / 2, icon->GetWidth(), icon->GetHeight(), icon, 0, 0);
    const char* caption = item->GetCaptionPtr();
    if (!caption) return;
    // Text starts at 26 even without an icon, so captions line up, and 6 pixels stay free at the
    // right: a 300-pixel row leaves 268 for the caption.
    const std::string text = WynFileDialogFit(caption, w - kTextLeft - 6, false);
    WynUiDrawText(port, kTextLeft, (h - static_cast<int>(kWynUiTextHeight)) / 2, text.c_str(),
                  lit ? kWynUiOnAmber : kWynUiText);
}
