/*
 * Lays out a message box once and then paints it or tests points against it. The constructor picks
 * the icon kind and the buttons, wraps both texts and derives the height and button rectangles
 * from the line counts. Render and ButtonAt are const and read that stored layout, so the plates
 * drawn and the areas hit agree. Buttons are identified by their result number, not their place in
 * the list: ButtonAt returns such a number and Render takes one as the button held down.
 */
#include "toolkit/CWynAlertView.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/WynUiPaint.h"
#include "toolkit/WynUiText.h"

namespace {

constexpr uint32_t kCyan = 0xFF46C9E4;
constexpr uint32_t kRed = 0xFFE2483D;
constexpr uint32_t kInk = 0xFF15171A;

// Icons: a disc (note, stop) or a triangle (caution) with a mark in dark ink.
void Disc(CWynBmp* bmp, int x, int y, int size, uint32_t colour) {
    // Distances are taken in doubled coordinates because the centre of an even size falls between
    // two pixels. With size 32, columns 15 and 16 give dx -1 and 1; dividing the sum of squares by
    // 4 brings it back to pixel units, where r2 is 256.
    const int r2 = (size / 2) * (size / 2);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            const int dx = 2 * i - size + 1, dy = 2 * j - size + 1;
            const int d2 = (dx * dx + dy * dy) / 4;
            // The rim is mixed with black: for size 32 it covers d2 from 225 to 256, about one
            // pixel at the edge.
            if (d2 <= r2) bmp->SetPixel(x + i, y + j, d2 > r2 - size ? WynUiMix(colour, 0xFF000000, 70) : colour);
        }
}

void Triangle(CWynBmp* bmp, int x, int y, int size, uint32_t colour) {
    for (int j = 0; j < size; ++j) {
        // Each side moves out one pixel every two rows. With size 30, half runs from 1 at the top
        // to 15 at the bottom, so the base is 30 wide, as wide as the icon is high.
        const int half = (j + 2) / 2;
        const int c = x + size / 2;
        bmp->FillRect(c - half, y + j, c + half, y + j + 1, colour);
    }
}

void Mark(CWynBmp* bmp, int cx, int top, char c) {
    // The mark is the pixel font's glyph at three times its size.
    char text[2] = {c, 0};
    // The glyph is drawn at normal size on a scratch bitmap, then each pixel that has exactly the
    // ink colour becomes a 3 by 3 block, centred on cx. If the scratch bitmap can't be created,
    // the icon stays without its mark.
    CWynBmp glyph;
    if (!glyph.Create(8, 8)) return;
    WynUiDrawText(&glyph, 0, 0, text, kInk);
    const int w = WynUiTextWidth(text);
    for (int j = 0; j < kWynUiTextHeight; ++j)
        for (int i = 0; i < w; ++i)
            if (glyph.GetPixel(i, j) == kInk)
                bmp->FillRect(cx - 3 * w / 2 + 3 * i, top + 3 * j, cx - 3 * w / 2 + 3 * i + 3,
                              top + 3 * j + 3, kInk);
}

}  // namespace

// A valid icon number wins over the type. Otherwise types 0 to 2 give a note and other types a
// plain box: type 1 with icon 0 is a note, type 5 with icon 0 has no icon.
CWynAlertView::Kind CWynAlertView::KindOf(long type, long icon) {
    if (icon >= 1 && icon <= 4) return static_cast<Kind>(icon);
    return type >= 0 && type <= 2 ? kNote : kPlain;
}

// The default button must come first, since the constructor places buttons from the right in list
// order. The rectangles stay empty until then.
std::vector<CWynAlertView::Button> CWynAlertView::ButtonsOf(long type) {
    switch (type) {
        case 0: return {{"OK", 1, {}}};
        case 1: return {{"OK", 1, {}}, {"Cancel", 2, {}}};
        case 2: return {{"Yes", 1, {}}, {"No", 2, {}}};
        default: return {{"OK", 1, {}}, {"Cancel", 2, {}}, {"Other", 3, {}}};
    }
}

std::vector<std::string> CWynAlertView::Wrap(const std::string& text, int width, bool bold) {
    std::vector<std::string> lines;
    const char* p = text.c_str();
    while (*p) {
        // WynUiFitLine gives the number of characters for this line. One line break after them is
        // consumed, and spaces at the break are dropped from both sides, so a continued line
        // starts flush left. Empty text gives no lines.
        int n = WynUiFitLine(p, width, bold);
        std::string line(p, n);
        p += n;
        if (*p == '\n') ++p;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        while (*p == ' ') ++p;
    }
    return lines;
}

CWynAlertView::CWynAlertView(const tagWynAlert& alert)
    : m_mAlert(alert), m_eKind(KindOf(alert.type, alert.icon)), m_aButtons(ButtonsOf(alert.type)) {
    // With an icon the text starts at 18 + 32 + 16 = 66 and is 400 - 66 - 18 = 316 wide; a plain
    // box starts at 18 and has 364.
    m_iTextLeft = m_eKind == kPlain ? kMargin : kMargin + kIconSize + 16;
    const int textWidth = kWidth - m_iTextLeft - kMargin;
    m_aMessageLines = Wrap(alert.message, textWidth, true);
    m_aExplanationLines = Wrap(alert.explanation, textWidth, false);
    int textBottom = kMargin + static_cast<int>(m_aMessageLines.size()) * kLineHeight;
    if (!m_aExplanationLines.empty())
        textBottom += 8 + static_cast<int>(m_aExplanationLines.size()) * kLineHeight;
    // Short text must not let the buttons run into the icon. One message line and one explanation
    // line end at 18 + 11 + 8 + 11 = 48, but the icon needs 50, so the buttons start at 68 and the
    // box is 108 high.
    const int body = std::max(textBottom, m_eKind == kPlain ? 0 : kMargin + kIconSize);
    const int buttonsTop = body + 18;
    m_iHeight = buttonsTop + kButtonHeight + kMargin;
    // Default on the right, cancel left of it, the other button far left.
    int right = kWidth - kMargin;
    for (Button& b : m_aButtons) {
        // At least 72 wide, more for long captions. The first button ends at 382; if it is 72 wide
        // it starts at 310 and the next one ends at 300. Number 3 sits at the left margin and
        // leaves `right` alone.
        const int w = std::max(72, WynUiTextWidth(b.caption.c_str()) + 28);
        if (b.number == 3) {
            WynSetRect(&b.rect, kMargin, buttonsTop, kMargin + w, buttonsTop + kButtonHeight);
        } else {
            WynSetRect(&b.rect, right - w, buttonsTop, right, buttonsTop + kButtonHeight);
            right -= w + 10;
        }
    }
}

int CWynAlertView::ButtonAt(int x, int y) const {
    // Right and bottom edges are outside, so the gaps between buttons answer 0, the same value
    // Render takes as no button pressed.
    for (const Button& b : m_aButtons)
        if (x >= b.rect.left && x < b.rect.right && y >= b.rect.top && y < b.rect.bottom) return b.number;
    return 0;
}

void CWynAlertView::Render(CWynBmp* bmp, int pressed) const {
    if (!bmp || !bmp->Create(kWidth, m_iHeight)) return;
    WynUiPanel(bmp, kWynUiDialogTop, kWynUiDialogBottom);
    const int ix = kMargin, iy = kMargin - 2;
    switch (m_eKind) {
        case kNote:
            Disc(bmp, ix, iy, kIconSize, kCyan);
            Mark(bmp, ix + kIconSize / 2, iy + 6, 'i');
            break;
        case kCaution:
            Triangle(bmp, ix, iy + 1, kIconSize - 2, kWynUiAmber);
            Mark(bmp, ix + kIconSize / 2 - 1, iy + 8, '!');
            break;
        case kStop:
            Disc(bmp, ix, iy, kIconSize, kRed);
            Mark(bmp, ix + kIconSize / 2, iy + 6, '!');
            break;
        case kPlain:
            break;
    }
    int y = kMargin;
    for (const std::string& line : m_aMessageLines) {
        WynUiDrawText(bmp, m_iTextLeft, y, line.c_str(), kWynUiText, true);
        y += kLineHeight;
    }
    // This gap and the line step must match the sums in the constructor, or the explanation would
    // drift towards the buttons.
    y += 8;
    for (const std::string& line : m_aExplanationLines) {
        WynUiDrawText(bmp, m_iTextLeft, y, line.c_str(), kWynUiDim);
        y += kLineHeight;
    }
    for (const Button& b : m_aButtons) {
        const tagWynRect& r = b.rect;
        const bool lit = b.number == 1;
        const bool down = b.number == pressed;
        WynUiPlate(bmp, r.left, r.top, r.right, r.bottom, lit, down);
        const int tw = WynUiTextWidth(b.caption.c_str());
        // The caption is centred in the plate and moves down one pixel while its button is held.
        WynUiDrawText(bmp, (r.left + r.right - tw) / 2, r.top + (static_cast<int>(kButtonHeight) - static_cast<int>(kWynUiTextHeight)) / 2 + (down ? 1 : 0),
                      b.caption.c_str(), lit ? kWynUiOnAmber : kWynUiText);
    }
}
