// Showing toolkit bitmaps in X11 windows of a 24-bit true-colour screen:
// A,R,G,B pixels become the server's 0x00RRGGBB words, composited over black.
#pragma once

#include <cstdint>

typedef struct _XDisplay Display;
class CWynBmp;

// One pixel over black.
inline uint32_t WynX11PixelOver(uint32_t argb) {
    const uint32_t a = argb >> 24;
    uint32_t r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
    if (a != 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    return (r << 16) | (g << 8) | b;
}

// Whether the default screen takes 0x00RRGGBB words (24 or 32 bits).
bool WynX11IsTrueColour(Display* display);
// Puts the whole bitmap at (x, y) of the drawable with XPutImage.
bool WynX11PutBmp(Display* display, unsigned long drawable, const CWynBmp& bmp, int x, int y);
