#include "plugin/N6KeyboardLayout.h"

#include <algorithm>
#include <cstring>

static_assert(kN6KeyboardWhiteKeys * kN6KeyboardWhiteWidth == kN6KeyboardWidth);
static_assert(sizeof(tagN6KeyboardLayout::map) == kN6KeyboardWidth * kN6KeyboardHeight);

namespace {

// Pitch classes with a black key (C = 0).
constexpr bool kBlack[12] = {false, true, false, true, false, false,
                             true,  false, true, false, true, false};

// White keys left of the key (for a black key: the white key below its left half).
int WhiteIndex(int key) {
    int white = -1;
    for (int k = 0; k <= key; ++k)
        if (!kBlack[(k + kN6KeyboardLowestNote) % 12]) ++white;
    return white;
}

// The key under each pixel of one row: over a black key's height (black
// keys over the white ones) or below it (white keys only).
void BuildRow(const tagN6KeyboardLayout& l, bool blackKeys, uint8_t* row) {
    for (int x = 0; x < kN6KeyboardWidth; ++x) row[x] = 255;
    for (int k = 0; k < kN6KeyboardKeys; ++k) {
        if (N6KeyboardIsBlack(k)) continue;
        const int left = l.keys[k][3] * kN6KeyboardWhiteWidth;
        for (int x = left; x < left + kN6KeyboardWhiteWidth && x < kN6KeyboardWidth; ++x) row[x] = uint8_t(k);
    }
    if (!blackKeys) return;
    for (int k = 0; k < kN6KeyboardKeys; ++k) {
        if (!N6KeyboardIsBlack(k)) continue;
        const int left = N6KeyboardKeyLeft(k);
        for (int x = std::max(left, 0); x < left + kN6KeyboardBlackWidth && x < kN6KeyboardWidth; ++x)
            row[x] = uint8_t(k);
    }
}

tagN6KeyboardLayout Build() {
    tagN6KeyboardLayout l{};
    const int half = kN6KeyboardWhiteWidth / 2;
    for (int s = 0; s < kN6KeyboardSlices; ++s) {
        const int left = s == 0 ? 0 : (s - 1) * kN6KeyboardWhiteWidth + half;
        const int right = s == kN6KeyboardSlices - 1 ? kN6KeyboardWidth
                                                     : s * kN6KeyboardWhiteWidth + half;
        WynSetRect(&l.slices[s], left, 0, right, kN6KeyboardHeight);
    }
    for (int k = 0; k < kN6KeyboardKeys; ++k) {
        const int w = WhiteIndex(k);
        if (N6KeyboardIsBlack(k))
            l.keys[k][0] = w + 1, l.keys[k][1] = -1, l.keys[k][2] = 2, l.keys[k][3] = w;
        else
            l.keys[k][0] = w, l.keys[k][1] = w + 1, l.keys[k][2] = w % 2 ? 4 : 1, l.keys[k][3] = w;
    }
    // Every row is one of two kinds: made once each, then copied.
    uint8_t withBlack[kN6KeyboardWidth], whiteOnly[kN6KeyboardWidth];
    BuildRow(l, true, withBlack);
    BuildRow(l, false, whiteOnly);
    for (int y = 0; y < kN6KeyboardHeight; ++y)
        std::memcpy(&l.map[y * kN6KeyboardWidth], y < kN6KeyboardBlackHeight ? withBlack : whiteOnly,
                    kN6KeyboardWidth);
    return l;
}

}  // namespace

bool N6KeyboardIsBlack(int key) { return kBlack[(key + kN6KeyboardLowestNote) % 12]; }

int N6KeyboardKeyLeft(int key) {
    const int w = WhiteIndex(key);
    return N6KeyboardIsBlack(key) ? (w + 1) * kN6KeyboardWhiteWidth - 4 : w * kN6KeyboardWhiteWidth;
}

const tagN6KeyboardLayout& N6GetKeyboardLayout() {
    static const tagN6KeyboardLayout layout = Build();
    return layout;
}
