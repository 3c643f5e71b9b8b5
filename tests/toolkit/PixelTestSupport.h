// Small helpers for pixel tests: a filled bitmap, and the set of pixels
// that differ from a background colour.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "toolkit/CWynBmp.h"

namespace pixeltest {

inline void Fill(CWynBmp& bmp, int w, int h, uint32_t argb) {
    bmp.Create(w, h);
    bmp.FillRect(0, 0, w, h, argb);
}

// Every (x, y) whose pixel is not background.
inline std::set<std::pair<int, int>> Marked(const CWynBmp& bmp, uint32_t background) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < bmp.GetHeight(); ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x)
            if (bmp.GetPixel(x, y) != background) out.insert({x, y});
    return out;
}

inline std::set<std::pair<int, int>> Box(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out.insert({x, y});
    return out;
}

}  // namespace pixeltest
