// PNG pictures from the bundle's folder (which a user can replace): decoding
// any bytes either fails leaving the bitmap empty or gives a bitmap within
// the size caps, and never reads outside the data.
#include <cstddef>
#include <cstdint>

#include "toolkit/CWynBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CWynBmp bmp;
    if (bmp.LoadPNGFromMemory(data, static_cast<unsigned long>(size))) {
        if (bmp.IsEmpty() || bmp.GetWidth() > CWynBmp::kMaxSide || bmp.GetHeight() > CWynBmp::kMaxSide)
            __builtin_trap();
        (void)bmp.GetPixel(bmp.GetWidth() - 1, bmp.GetHeight() - 1);
    } else if (!bmp.IsEmpty() || bmp.GetWidth() != 0) {
        __builtin_trap();
    }
    return 0;
}
