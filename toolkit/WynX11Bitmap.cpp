/*
 * Sends a toolkit bitmap to an X11 drawable by turning every pixel into a packed 32-bit word over
 * black and handing the array to Xlib as an image. The check of the default visual comes first,
 * because the words are written in one fixed channel order and are not converted.
 */
#include "toolkit/WynX11Bitmap.h"

#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "toolkit/CWynBmp.h"

bool WynX11IsTrueColour(Display* display) {
    if (!display) return false;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    return visual->c_class == TrueColor && (depth == 24 || depth == 32) &&
           visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 &&
           visual->blue_mask == 0xFF;
}

bool WynX11PutBmp(Display* display, unsigned long drawable, const CWynBmp& bmp, int x, int y) {
    if (!WynX11IsTrueColour(display) || bmp.IsEmpty()) return false;
    const int w = bmp.GetWidth(), h = bmp.GetHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) pixels[static_cast<size_t>(j) * w + i] = WynX11PixelOver(bmp.GetPixel(i, j));
    const int screen = DefaultScreen(display);
    // Rows are w * 4 bytes with no padding, so the image reads the array as it stands.
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                 ZPixmap, 0, reinterpret_cast<char*>(pixels.data()), w, h, 32, w * 4);
    if (!image) return false;
    GC gc = XCreateGC(display, drawable, 0, nullptr);
    XPutImage(display, drawable, gc, image, 0, 0, x, y, w, h);
    XFreeGC(display, gc);
    // XDestroyImage also frees the data it points to.
    image->data = nullptr;  // the vector's
    XDestroyImage(image);
    return true;
}
