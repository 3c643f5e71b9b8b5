/*
 * Paints controls and icons into bitmaps the caller owns. Apart from the well, which paints into a
 * bitmap already made, each picture function first gives the bitmap its size through Create, and
 * returns false with nothing drawn when the pointer is null or Create fails. Controls with several
 * states stack their frames downwards, so frame n starts at n times the frame height. Captions and
 * field texts go through the fitting function before they are centred or placed, and the arrows
 * share one triangle routine.
 */
#include "toolkit/WynFileDialogArt.h"

#include "plugin/N6PixelFont.h"
#include "toolkit/WynBmpFont.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/WynUiPaint.h"
#include "toolkit/WynUiText.h"
#include "toolkit/WynUtf8.h"

namespace {

constexpr uint32_t kFolder = 0xFFE9A847;
constexpr uint32_t kFolderDark = 0xFFB9822F;
constexpr uint32_t kPaper = 0xFFB8C0CA;
constexpr uint32_t kPaperFold = 0xFF7C8591;

// Text centred vertically in a row of height h whose top is y.
int TextTop(int y, int h) { return y + (h - static_cast<int>(kWynUiTextHeight)) / 2; }

// A solid triangle pointing up (dir -1) or down (dir 1), its flat side
// width pixels wide, centred on cx with its tip at tipY.
void Triangle(CWynBmp* bmp, int cx, int tipY, int width, int dir, uint32_t colour) {
    // Row j is 2j + 1 pixels wide and lies j rows from the tip, against dir: width 6 gives rows of
    // 1, 3, 5 and 7 pixels.
    for (int j = 0; j <= width / 2; ++j) {
        const int y = tipY - dir * j;
        bmp->FillRect(cx - j, y, cx + j + 1, y + 1, colour);
    }
}

}  // namespace

std::string WynFileDialogFit(const std::string& text, int width, bool cutStart, bool bold) {
    if (WynUiTextWidth(text.c_str(), bold) <= width) return text;
    const std::string dots = "...";
    // When not even one character fits in room, both loops stop at once and the dots come back
    // alone.
    const int room = width - WynUiTextWidth(dots.c_str(), bold) - 1;
    // Whole characters only: a name is never cut inside one.
    int used = 0;
    // Walks back from the end, so the tail survives: for a path, the file name rather than the
    // root.
    if (cutStart) {
        size_t start = text.size();
        while (start > 0) {
            const size_t before = WynUtf8Before(text, start);
            const int a = WynUiCharAdvance(WynUtf8At(text, before).code, bold);
            if (used + a > room) break;
            used += a;
            start = before;
        }
        return dots + text.substr(start);
    }
    size_t end = 0;
    while (end < text.size()) {
        const tagWynUtf8Char c = WynUtf8At(text, end);
        const int a = WynUiCharAdvance(c.code, bold);
        if (used + a > room) break;
        used += a;
        end += c.length;
    }
    return text.substr(0, end) + dots;
}

bool WynFileDialogButton(CWynBmp* bmp, int w, int h, const char* caption, WynFileDialogButtonKind kind) {
    if (!bmp || !bmp->Create(w, 2 * h)) return false;
    const bool lit = kind == WynFileDialogButtonKind::kDefault;
    const uint32_t ink = lit ? kWynUiOnAmber : kWynUiText;
    for (int frame = 0; frame < 2; ++frame) {
        const int y = frame * h;
        const bool down = frame == 1;
        WynUiPlate(bmp, 0, y, w, y + h, lit, down);
        const int shift = down ? 1 : 0;
        if (kind == WynFileDialogButtonKind::kUp) {
            // An arrow up out of a bar: to the folder above.
            const int cx = w / 2, top = y + h / 2 - 5 + shift;
            // The head takes rows top to top + 4, the shaft runs on to top + 8 and the bar is row
            // top + 9. These ten rows are why top starts 5 above the middle.
            Triangle(bmp, cx, top, 8, -1, ink);
            bmp->FillRect(cx - 1, top + 4, cx + 2, top + 9, ink);
            bmp->FillRect(cx - 5, top + 9, cx + 6, top + 10, ink);
            continue;
        }
        // Leaves 4 pixels free on either side of the widest caption; a null caption gives a blank
        // button.
        const std::string text = WynFileDialogFit(caption ? caption : "", w - 8, false);
        const int tw = WynUiTextWidth(text.c_str());
        WynUiDrawText(bmp, (w - tw) / 2, TextTop(y, h) + shift, text.c_str(), ink);
    }
    return true;
}

void WynFileDialogWellInto(CWynBmp* bmp, const tagWynRect& r) {
    if (!bmp || r.right - r.left < 2 || r.bottom - r.top < 2) return;
    bmp->FillRect(r.left, r.top, r.right, r.bottom, kWynUiFrame);
    // Inset by one pixel, so the frame colour stays as the edge; the right and bottom edges are
    // then painted over with the light one.
    bmp->FillRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, kWynFileDialogWell);
    // Lit below: the well sits lower than the panel.
    bmp->FillRect(r.left + 1, r.bottom - 1, r.right, r.bottom, kWynUiFrameLight);
    bmp->FillRect(r.right - 1, r.top + 1, r.right, r.bottom, kWynUiFrameLight);
}

bool WynFileDialogMenuField(CWynBmp* bmp, int w, int h, const std::string& text, bool cutStart) {
    if (!bmp || !bmp->Create(w, 2 * h)) return false;
    for (int frame = 0; frame < 2; ++frame) {
        const int y = frame * h;
        WynFileDialogWellInto(bmp, {0, y, w, y + h});
        // Tints only the inside, keeping the well's edges, and must come before the text, which it
        // would cover.
        if (frame == 1) bmp->FillRect(1, y + 1, w - 1, y + h - 1, WynUiMix(kWynFileDialogWell, kWynUiAmber, 40));
        // Text starts at 7 and may be w - 30 wide, so it ends by w - 23, three pixels short of the
        // groove at w - 20.
        const std::string shown = WynFileDialogFit(text, w - 30, cutStart);
        WynUiDrawText(bmp, 7, TextTop(y, h), shown.c_str(), kWynUiText);
        // The menu's mark on the right, over a groove.
        bmp->FillRect(w - 20, y + 4, w - 19, y + h - 4, kWynUiFrame);
        bmp->FillRect(w - 19, y + 4, w - 18, y + h - 4, kWynUiFrameLight);
        Triangle(bmp, w - 10, y + h / 2 + 2, 6, 1, kWynUiAmber);
    }
    return true;
}

bool WynFileDialogFont(CWynBmp* bmp, uint32_t colour) {
    const int cw = kWynFileDialogFontWidth, ch = kWynFileDialogFontHeight;
    if (!bmp || !bmp->Create(cw, kWynBmpFontNameCells * ch)) return false;
    auto draw = [&](char32_t c, int cell) {
        // Negative rows hold the accents. A glyph stays in its own cell only while
        // kN6PixelAccentRows is at most kWynFileDialogFontTop; more would run into the cell above.
        for (int row = -kN6PixelAccentRows; row < kN6PixelGlyphHeight; ++row)
            for (int col = 0; col < kN6PixelGlyphWidth; ++col)
                if (N6PixelCharBit(c, col, row)) bmp->SetPixel(col, cell * ch + kWynFileDialogFontTop + row, colour);
    };
    // The cell number is the character code itself, so codes without a glyph, such as the space,
    // still keep their cell.
    for (char32_t c = 33; c < 127; ++c) draw(c, static_cast<int>(c));
    for (char32_t c = 0xA1; c <= 0xFF; ++c) draw(c, static_cast<int>(c));
    draw(kN6PixelPlaceholder, kWynBmpFontPlaceholderCell);
    return true;
}

bool WynFileDialogIcon(CWynBmp* bmp, bool folder) {
    if (!bmp || !bmp->Create(14, 12)) return false;
    if (folder) {
        // A tab on the left, then the body.
        bmp->FillRect(1, 1, 6, 3, kFolderDark);
        bmp->FillRect(1, 3, 13, 11, kFolderDark);
        // One pixel inside the body on each side, which leaves the dark colour as an outline.
        WynUiGradient(bmp, 2, 4, 12, 10, kFolder, WynUiMix(kFolder, kFolderDark, 128));
        return true;
    }
    // A sheet with its top right corner folded.
    bmp->FillRect(3, 0, 12, 12, kPaperFold);
    bmp->FillRect(4, 1, 11, 11, kPaper);
    bmp->FillRect(8, 1, 11, 4, kPaperFold);
    // Clears the corner outside the fold to 0, alpha included, so it has to follow the fills that
    // painted the sheet there.
    bmp->FillRect(8, 0, 12, 1, 0);
    bmp->FillRect(11, 0, 12, 3, 0);
    for (int y = 5; y < 10; y += 2) bmp->FillRect(5, y, 10, y + 1, kPaperFold);
    return true;
}

bool WynFileDialogArrows(CWynBmp* bmp, int size) {
    if (!bmp || !bmp->Create(size, 4 * size)) return false;
    for (int frame = 0; frame < 4; ++frame) {
        const int y = frame * size;
        const bool down = (frame & 1) != 0;
        WynUiPlate(bmp, 0, y, size, y + size, false, down);
        const int dir = frame < 2 ? -1 : 1;
        // With size 16 the released up arrow covers rows 6 to 9 and the down arrow rows 7 to 10;
        // pressed, each sits one row lower.
        const int tip = y + size / 2 + (dir < 0 ? -2 : 2) + (down ? 1 : 0);
        Triangle(bmp, size / 2, tip, 6, dir, down ? kWynUiAmber : kWynUiText);
    }
    return true;
}
