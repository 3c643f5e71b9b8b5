/*
 * Blends A,R,G,B pixels for solid colours and for bitmap copies. Copy clips its rectangle against
 * both bitmaps, locks their pixels, then either takes channel maxima or blends with a weight from
 * Weight or ScaledWeight. PaintPixel works apart from that path: it divides with rounding where
 * BlendPixel shifts, so the two can differ by a step for the same colours.
 */
#include "toolkit/WynPixels.h"

#include "toolkit/CWynBmp.h"

namespace WynPixels {

uint32_t ScaledWeight(uint32_t sourceAlpha, float opacity) {
    if (!(opacity > 0.0f)) opacity = 0.0f;  // NaN too
    if (opacity > 1.0f) opacity = 1.0f;
    // At opacity 0.5 an alpha of 255 gives 127.5, cut to 127, so the weight is 127 * 256 + 255 =
    // 32767.
    const float t = opacity * static_cast<float>(sourceAlpha);
    return Weight(static_cast<uint32_t>(t));
}

void PaintPixel(unsigned char* d, uint32_t argb, float opacity) {
    if (!(opacity > 0.0f)) return;
    if (opacity > 1.0f) opacity = 1.0f;
    const uint32_t as = static_cast<uint32_t>(static_cast<float>(argb >> 24) * opacity + 0.5f);
    if (as == 0) return;
    if (as == 255) {
        StorePixel(d, argb | 0xFF000000u);
        return;
    }
    // Straight-alpha "source over", rounded to the nearest value.
    const uint32_t ad = d[0];
    const uint32_t keep = ad * (255 - as);  // destination weight x 255
    // The result's alpha times 255. It is at least 255 here because as is not 0, so the division
    // below is defined. With as 128 over an opaque pixel: 32640 + 32385 = 65025, which gives alpha
    // 255 again.
    const uint32_t outA255 = as * 255 + keep;
    const uint32_t sc[3] = {(argb >> 16) & 255, (argb >> 8) & 255, argb & 255};
    for (int c = 0; c < 3; ++c)
        d[c + 1] = static_cast<unsigned char>(
            (sc[c] * as * 255 + d[c + 1] * keep + outA255 / 2) / outA255);
    d[0] = static_cast<unsigned char>((outA255 + 127) / 255);
}

void Copy(CWynBmp* dst, int x, int y, int w, int h, CWynBmp* src, int sx, int sy, Blit mode,
          float opacity) {
    // Copying pixels needs nothing of the model: outside the editor's hold.
    CWynGuard::StepOut outside(StepWork(w, h));
    if (!dst || !src) return;
    // 64-bit sums: positions near the int range must not overflow.
    int64_t X = x, Y = y, W = w, H = h, SX = sx, SY = sy;
    // Each shift keeps source and destination aligned: x = -3, w = 10, sx = 0 becomes X = 0, W =
    // 7, SX = 3. The source tests come second, as these lines can only raise SX.
    if (X < 0) { W += X; SX -= X; X = 0; }
    if (Y < 0) { H += Y; SY -= Y; Y = 0; }
    if (SX < 0) { W += SX; X -= SX; SX = 0; }
    if (SY < 0) { H += SY; Y -= SY; SY = 0; }
    if (X + W > dst->GetWidth()) W = dst->GetWidth() - X;
    if (SX + W > src->GetWidth()) W = src->GetWidth() - SX;
    if (Y + H > dst->GetHeight()) H = dst->GetHeight() - Y;
    if (SY + H > src->GetHeight()) H = src->GetHeight() - SY;
    if (W <= 0 || H <= 0) return;

    unsigned char* d0 = dst->LockPixels();
    if (!d0) return;
    unsigned char* s0 = src->LockPixels();
    if (!s0) {
        // The first lock must be given back when the second one fails.
        dst->UnlockPixels();
        return;
    }
    const int64_t dStride = dst->GetRowBytes(), sStride = src->GetRowBytes();
    const bool plain = opacity >= 1.0f;
    for (int64_t j = 0; j < H; ++j) {
        unsigned char* d = d0 + (Y + j) * dStride + X * 4;
        const unsigned char* s = s0 + (SY + j) * sStride + SX * 4;
        for (int64_t i = 0; i < W; ++i, d += 4, s += 4) {
            if (mode == Blit::kMax) {
                // Opacity plays no part in this mode.
                if (s[0] == 0) continue;
                for (int c = 0; c < 4; ++c)
                    if (s[c] > d[c]) d[c] = s[c];
            } else {
                BlendPixel(d, s, plain ? Weight(s[0]) : ScaledWeight(s[0], opacity));
            }
        }
    }
    src->UnlockPixels();
    dst->UnlockPixels();
}

}  // namespace WynPixels
