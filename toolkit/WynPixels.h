// The toolkit's pixel arithmetic on A,R,G,B bitmaps, shared by the drawing
// context, the offscreen loops and the bitmap filters. Pixels are read and
// written byte by byte (memory order A, R, G, B), never as native words.
#pragma once

#include <cstdint>

#include "platform/CWynGuard.h"

class CWynBmp;

namespace WynPixels {

enum class Blit { kBlend, kMax };

// The blend weight of a source alpha: As x 256 + 255 (255..65535).
inline uint32_t Weight(uint32_t sourceAlpha) { return sourceAlpha * 256 + 255; }
// The weight of a source alpha scaled by a constant opacity: the scaled
// alpha is taken in single precision and truncated toward zero.
uint32_t ScaledWeight(uint32_t sourceAlpha, float opacity);

// Blends one source pixel (bytes A,R,G,B) over one destination pixel with
// weight a: c = (a(cs*256+255) + (65535-a)(cd*256+255)) >> 24 per colour,
// A = min(255, ((Ad*256+255) + a) >> 8).
inline void BlendPixel(unsigned char* d, const unsigned char* s, uint32_t a) {
    const uint32_t ia = 65535u - a;
    for (int c = 1; c < 4; ++c)
        d[c] = static_cast<unsigned char>(
            (a * (s[c] * 256u + 255u) + ia * (d[c] * 256u + 255u)) >> 24);
    const uint32_t alpha = ((d[0] * 256u + 255u) + a) >> 8;
    d[0] = static_cast<unsigned char>(alpha > 255 ? 255 : alpha);
}

inline uint32_t LoadPixel(const unsigned char* s) {
    return (static_cast<uint32_t>(s[0]) << 24) | (static_cast<uint32_t>(s[1]) << 16) |
           (static_cast<uint32_t>(s[2]) << 8) | s[3];
}

inline void StorePixel(unsigned char* d, uint32_t argb) {
    d[0] = static_cast<unsigned char>(argb >> 24);
    d[1] = static_cast<unsigned char>(argb >> 16);
    d[2] = static_cast<unsigned char>(argb >> 8);
    d[3] = static_cast<unsigned char>(argb);
}

// Paints one pixel with a solid colour at an opacity, as vector drawing
// does: straight-alpha "source over" (an opaque colour replaces, a fully
// transparent one leaves the pixel alone).
void PaintPixel(unsigned char* d, uint32_t argb, float opacity);

// How much work drawing w x h pixels is for a step outside the editor's
// hold of the model's lock (CWynGuard::StepOut): a glyph or a short line
// steps out only once the hold has lasted its slice, so that text does not
// take and give the lock per character; anything larger always.
inline CWynGuard::Work StepWork(double w, double h) {
    return w * h < 2048.0 ? CWynGuard::Work::kShort : CWynGuard::Work::kLong;
}

// Copies w x h pixels of src from (sx, sy) to dst at (x, y), clipped to both
// bitmaps (negative positions move the other side along), blending each
// pixel (opacity 1 = plain alpha) or taking the channel maximum where the
// source alpha is not 0.
void Copy(CWynBmp* dst, int x, int y, int w, int h, CWynBmp* src, int sx, int sy, Blit mode,
          float opacity);

}  // namespace WynPixels
