#include "toolkit/WynUiPaint.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"

uint32_t WynUiMix(uint32_t a, uint32_t b, int wb) {
    auto ch = [&](int s) {
        const int x = (a >> s) & 255, y = (b >> s) & 255;
        return static_cast<uint32_t>((x * (256 - wb) + y * wb) >> 8) << s;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

void WynUiGradient(CWynBmp* bmp, int left, int top, int right, int bottom, uint32_t topColour,
                   uint32_t bottomColour) {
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
