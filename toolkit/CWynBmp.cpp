/*
 * Keeps a picture as rows of four bytes per pixel in the order A, R, G, B, and moves it to and
 * from PNG. Loading by name narrows step by step: name to resource path, path to file bytes, bytes
 * to pixels in LoadPNGFromMemory, where the decoding happens. Every loader drops the old picture
 * first, so a failed load leaves the bitmap empty. Errors inside libpng come back by long jump to
 * a setjmp point in the decoder or encoder, which frees what was allocated so far. Encoding builds
 * the whole PNG in memory before SavePNG hands it to the file.
 */
#include "toolkit/CWynBmp.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <png.h>
#include <unistd.h>

#include "platform/CWynFile.h"
#include "platform/WynPath.h"
#include "toolkit/WynPixels.h"

namespace {

// Read cursor over PNG bytes held in memory.
struct PngSource {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
    PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing with the bytes left, rather than adding count to pos, can't overflow. png_error
    // does not return, so the copy below runs only when all the bytes are there.
    if (!src || count > src->size - src->pos) png_error(png, "PNG data ends early");
    std::memcpy(out, src->data + src->pos, count);
    src->pos += count;
}

// Growing output buffer for the encoder.
struct PngSink {
    unsigned char* data;
    size_t size;
    size_t capacity;
};

void WriteToSink(png_structp png, png_bytep in, png_size_t count) {
    PngSink* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    if (count > sink->capacity - sink->size) {
        // Capacity starts at 4096 and doubles until the new bytes fit. With 4000 bytes held and
        // 5000 coming, 4096 and 8192 leave too little room and 16384 is taken. The limit on `want`
        // stops the doubling before it could overflow.
        size_t want = sink->capacity ? sink->capacity : 4096;
        while (want - sink->size < count) {
            if (want > (static_cast<size_t>(1) << 40)) png_error(png, "PNG too large");
            want *= 2;
        }
        unsigned char* grown = static_cast<unsigned char*>(std::realloc(sink->data, want));
        // A failed realloc leaves the old block valid and still held by the sink, so EncodePNG's
        // recovery point frees it.
        if (!grown) png_error(png, "out of memory");
        sink->data = grown;
        sink->capacity = want;
    }
    std::memcpy(sink->data + sink->size, in, count);
    sink->size += count;
}

// The sink is plain memory, so there is nothing to flush.
void FlushSink(png_structp) {}

// A damaged file is an ordinary failure: nothing is printed, the error
// jumps back to the caller's recovery point.
void SilentWarning(png_structp, png_const_charp) {}
// libpng requires that an error handler never returns; the jump lands at the setjmp of the
// function that created the png struct.
[[noreturn]] void SilentError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The product is formed in 64 bits, so two large sides can't wrap round to a small pixel count.
bool ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= CWynBmp::kMaxSide && height <= CWynBmp::kMaxSide &&
           static_cast<int64_t>(width) * height <= CWynBmp::kMaxPixels;
}

}  // namespace

CWynBmp::CWynBmp()
    : m_iWidth(0), m_iHeight(0), m_iLockCount(0), m_iRowBytes(0), m_pSurface(nullptr) {}

CWynBmp::~CWynBmp() { Destroy(); }

// The old picture goes even when the new size is refused, so after false the bitmap is empty.
// calloc clears the new surface: every pixel starts as 0, fully transparent black. The members are
// set only once the allocation has succeeded.
bool CWynBmp::Create(int width, int height) {
    Destroy();
    if (!ValidSize(width, height)) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    unsigned char* surface =
        static_cast<unsigned char*>(std::calloc(static_cast<size_t>(height), rowBytes));
    if (!surface) return false;
    m_pSurface = surface;
    m_iWidth = width;
    m_iHeight = height;
    m_iRowBytes = static_cast<int32_t>(rowBytes);
    return true;
}

// Pictures are found by name, not by number: this drops the current one and reports failure.
bool CWynBmp::Load(int) {
    Destroy();
    return false;
}

bool CWynBmp::Load(const char* name) {
    Destroy();
    return LoadPNG(name, nullptr, 0);
}

bool CWynBmp::LoadPNG(int resourceId) { return Load(resourceId); }

bool CWynBmp::LoadPNG(const char* name, unsigned char* cache, unsigned long cacheSize) {
    Destroy();
    if (!name) return false;
    char fileName[256];
    // A name too long for the buffer is refused instead of being cut to another file's name. With
    // \".png\" and the final zero, 251 characters still fit.
    const int n = std::snprintf(fileName, sizeof fileName, "%s.png", name);
    if (n < 0 || n >= static_cast<int>(sizeof fileName)) return false;
    char path[1024];
    if (!WynGetBundleResourceFilePath(fileName, path, sizeof path)) return false;
    return LoadPNGFromFile(path, cache, cacheSize);
}

bool CWynBmp::LoadPNGFromFile(const char* path, unsigned char* cache, unsigned long cacheSize) {
    Destroy();
    if (!path) return false;
    unsigned long long fileSize = 0;
    if (!CWynFile::GetFileSize(path, &fileSize) || fileSize == 0) return false;
    // Far beyond any picture we could accept; also keeps the size in a long.
    if (fileSize > 512ull * 1024 * 1024) return false;
    const unsigned long size = static_cast<unsigned long>(fileSize);

    unsigned char* buffer = nullptr;
    bool own = false;
    // The caller's buffer saves an allocation when the file fits in it; otherwise a block is
    // allocated here and freed below. Either way it is only needed during decoding, since the
    // pixels go to a surface of their own.
    if (cache && size <= cacheSize) {
        buffer = cache;
    } else {
        buffer = static_cast<unsigned char*>(std::malloc(size));
        if (!buffer) return false;
        own = true;
    }
    bool ok = false;
    CWynFile file;
    if (file.Open(path, CWynFile::kModeRead)) {
        // A short read counts as failure, so a partly filled buffer is never decoded.
        ok = file.Read(buffer, static_cast<long>(size)) == static_cast<long>(size);
        file.Close();
    }
    if (ok) ok = LoadPNGFromMemory(buffer, size);
    if (own) std::free(buffer);
    return ok;
}

bool CWynBmp::LoadPNGFromMemory(const unsigned char* data, unsigned long size) {
    Destroy();
    // The signature is checked before any libpng struct is made, so a file of another kind is
    // turned down cheaply.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;

    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Everything a long jump may meet is plain data declared before setjmp;
    // volatile keeps the row table's value across the jump.
    png_bytep* volatile rows = nullptr;
    PngSource src{data, size, 0};
    // Every png_error below, from libpng or from this function, ends up here. rows may still be
    // null, which free accepts, and Destroy drops a half-decoded surface together with its lock
    // count.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        Destroy();
        return false;
    }
    png_set_read_fn(png, &src, ReadFromSource);
    // Oversized pictures are refused while the header is read, before any memory is taken for
    // their pixels.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);

    // These conversions bring each PNG layout to 8-bit A, R, G, B. An opaque palette picture
    // becomes RGB and gets 0xFF put before each pixel; 16-bit grey with alpha is cut to 8 bits,
    // widened to RGB, and its alpha moved to the front. They must be set before
    // png_read_update_info, which makes the row size reflect them.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0 && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16) png_set_strip_16(png);
    // Grey with alpha as well as plain grey becomes RGB, so every row ends up
    // four bytes per pixel.
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    else
        png_set_swap_alpha(png);
    // Lets png_read_image run all the passes of an interlaced file; it too has to come before the
    // update.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // The rows are decoded straight into the surface, so a row of any length but width * 4 would
    // overrun it or leave gaps.
    if (!ValidSize(static_cast<int>(width), static_cast<int>(height)) ||
        png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unsupported PNG layout");
    if (!Create(static_cast<int>(width), static_cast<int>(height))) png_error(png, "no memory");

    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows) png_error(png, "no memory");
    unsigned char* base = LockPixels();
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = base + static_cast<size_t>(y) * m_iRowBytes;
    png_read_image(png, rows);
    // Reads on to the end of the file, so damage after the pixel data also makes the load fail.
    png_read_end(png, nullptr);
    UnlockPixels();

    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Frees the surface whatever the lock count is, so a pointer from LockPixels must not be used
// after Destroy, Create, Resize or a load. Calling it on an empty bitmap is harmless.
void CWynBmp::Destroy() {
    std::free(m_pSurface);
    m_pSurface = nullptr;
    m_iWidth = 0;
    m_iHeight = 0;
    m_iLockCount = 0;
    m_iRowBytes = 0;
}

// Returns null without counting when there is no surface; UnlockPixels belongs only to a call that
// returned a pointer, as FilterColor does it.
unsigned char* CWynBmp::LockPixels() {
    if (!m_pSurface) return nullptr;
    ++m_iLockCount;
    return m_pSurface;
}

void CWynBmp::UnlockPixels() {
    if (m_iLockCount > 0) --m_iLockCount;
}

// The old pixels are not kept or scaled: the result is a cleared bitmap of the new size.
bool CWynBmp::Resize(int width, int height) {
    Destroy();
    return Create(width, height);
}

// Points outside the picture, or an empty bitmap, read as 0, which can't be told from a
// transparent black pixel.
uint32_t CWynBmp::GetPixel(int x, int y) const {
    if (!m_pSurface || x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return 0;
    return WynPixels::LoadPixel(m_pSurface + static_cast<size_t>(y) * m_iRowBytes + x * 4);
}

void CWynBmp::SetPixel(int x, int y, uint32_t argb) {
    if (!m_pSurface || x < 0 || y < 0 || x >= m_iWidth || y >= m_iHeight) return;
    WynPixels::StorePixel(m_pSurface + static_cast<size_t>(y) * m_iRowBytes + x * 4, argb);
}

// Right and bottom are exclusive. The rectangle is clipped to the picture first, and one that is
// empty or reversed after that paints nothing.
void CWynBmp::FillRect(int left, int top, int right, int bottom, uint32_t argb) {
    if (!m_pSurface) return;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > m_iWidth) right = m_iWidth;
    if (bottom > m_iHeight) bottom = m_iHeight;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) SetPixel(x, y, argb);
}

// Fills this bitmap, at its present size, with the part of source that starts at (x, y), each
// channel scaled by the matching channel of colour. The source is only read.
void CWynBmp::FilterColor(uint32_t colour, CWynBmp* source, int x, int y) {
    if (!m_pSurface || !source) return;
    const uint32_t k[4] = {colour >> 24, (colour >> 16) & 255, (colour >> 8) & 255, colour & 255};
    const unsigned char* src = source->LockPixels();
    for (int j = 0; j < m_iHeight; ++j) {
        unsigned char* d = m_pSurface + static_cast<size_t>(j) * m_iRowBytes;
        // 64-bit sums keep a large offset from overflowing before the range check.
        const int64_t sy = static_cast<int64_t>(y) + j;
        for (int i = 0; i < m_iWidth; ++i, d += 4) {
            const int64_t sx = static_cast<int64_t>(x) + i;
            // Where the source has no pixel, the target becomes transparent black instead of
            // keeping its old content.
            if (!src || sx < 0 || sy < 0 || sx >= source->m_iWidth || sy >= source->m_iHeight) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            const unsigned char* s = src + sy * source->m_iRowBytes + sx * 4;
            // Shifting by 8 divides by 256, not 255: a full 255 times 255 gives 254, and 255 times
            // 128 gives 127. Zero stays zero.
            for (int c = 0; c < 4; ++c) d[c] = static_cast<unsigned char>((s[c] * k[c]) >> 8);
        }
    }
    if (src) source->UnlockPixels();
}

// On success the caller owns the block in *data and gives it back through FreeEncoded. On failure
// neither output is written.
bool CWynBmp::EncodePNG(unsigned char** data, unsigned long* size) const {
    if (!data || !size || !m_pSurface) return false;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, SilentWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The output lives on the heap: after a long jump only the pointer, set
    // before setjmp and never changed, is read.
    PngSink* const sink = new (std::nothrow) PngSink{nullptr, 0, 0};
    if (!sink) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_bytep* volatile rows = nullptr;
    // Recovery for every error below: the partly written output goes with the row table and the
    // structs.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        std::free(sink->data);
        delete sink;
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, sink, WriteToSink, FlushSink);
    // Placeholder art and saved windows are flat: quick compression suffices,
    // and unfiltered rows compress as well and decode in half the time (the
    // editor decodes its pictures as it opens).
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(m_iWidth), static_cast<png_uint_32>(m_iHeight),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Stored A,R,G,B; the file wants R,G,B,A.
    png_set_swap_alpha(png);
    // The row table points into the surface itself, so the pixels are not copied; libpng reorders
    // the channels in its own row buffer.
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * m_iHeight));
    if (!rows) png_error(png, "no memory");
    for (int y = 0; y < m_iHeight; ++y) rows[y] = m_pSurface + static_cast<size_t>(y) * m_iRowBytes;
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    std::free(rows);
    png_destroy_write_struct(&png, &info);
    *data = sink->data;
    *size = static_cast<unsigned long>(sink->size);
    // Only the small struct is deleted; its data block now belongs to the caller.
    delete sink;
    return true;
}

// Encoded blocks come from realloc, so they must be released with free, not delete.
void CWynBmp::FreeEncoded(unsigned char* data) { std::free(data); }

bool CWynBmp::SavePNG(const char* path) const {
    if (!path) return false;
    unsigned char* data = nullptr;
    unsigned long size = 0;
    // The picture is encoded completely before the file is touched, so an encoding error leaves an
    // existing file as it was.
    if (!EncodePNG(&data, &size)) return false;
    const bool ok = CWynFile::WriteWholeFile(path, data, size);
    FreeEncoded(data);
    return ok;
}
