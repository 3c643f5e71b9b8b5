/*
 * Builds panels and button faces from FillRect calls, with colours mixed by WynUiMix.
 * WynUiGradient fills one row at a time, and the panel and the plate combine it with their frame
 * lines. The order of the fills matters, since later ones cover earlier ones.
 */
#include "toolkit/WynUiPaint.h"

#include <algorithm>
#include <utility>

#include "toolkit/CWynBmp.h"

uint32_t WynUiMix(uint32_t a, uint32_t b, int wb) {
    auto ch = [&](int s) {
        // A wb of 0 gives a and 256 gives b; values outside that range would spill into other
        // channels. Mixing 0 and 255 at 128 gives 127.
        const int x = (a >> s) & 255, y = (b >> s) & 255;
        return static_cast<uint32_t>((x * (256 - wb) + y * wb) >> 8) << s;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

void WynUiGradient(CWynBmp* bmp, int left, int top, int right, int bottom, uint32_t topColour,
                   uint32_t bottomColour) {
    // The last row's offset, so that it gets the full bottom colour: five rows mix at 0, 64, 128,
    // 192 and 256. At least 1, or a single row would divide by zero.
    const int h = std::max(1, bottom - top - 1);
    for (int y = top; y < bottom; ++y)
        bmp->FillRect(left, y, right, y + 1, WynUiMix(topColour, bottomColour, (y - top) * 256 / h));
}

void WynUiPanel(CWynBmp* bmp, uint32_t topColour, uint32_t bottomColour) {
    const int w = bmp->GetWidth(), h = bmp->GetHeight();
    WynUiGradient(bmp, 0, 0, w, h, topColour, bottomColour);
    bmp->FillRect(0, 0, w, 1, kWynUiFrame);
    bmp->FillRect(0, h - 1, w, h, kWynUiFrame);
    bmp->FillRect(0, 0, 1, h, kWynUiFrame);
    bmp->FillRect(w - 1, 0, w, h, kWynUiFrame);
    bmp->FillRect(1, 1, w - 1, 2, kWynUiFrameLight);
}

void WynUiPlate(CWynBmp* bmp, int left, int top, int right, int bottom, bool lit, bool down) {
    constexpr uint32_t kPlateTop = 0xFF3A3F48;
    constexpr uint32_t kPlateBottom = 0xFF2B2F36;
    uint32_t high = lit ? kWynUiAmber : kPlateTop, low = lit ? kWynUiAmberDark : kPlateBottom;
    if (down) std::swap(high, low);
    // Fills the whole face; the gradient, inset by one pixel, leaves the rest showing as the
    // frame.
    bmp->FillRect(left, top, right, bottom, kWynUiFrame);
    WynUiGradient(bmp, left + 1, top + 1, right - 1, bottom - 1, high, low);
    if (!down) bmp->FillRect(left + 1, top + 1, right - 1, top + 2, WynUiMix(high, 0xFFFFFFFF, 60));
}
