// A 32-bit bitmap with straight (not premultiplied) alpha.
//
// Pixels are four bytes in the memory order A, R, G, B (one big-endian word
// 0xAARRGGBB per pixel); rows run top down, GetRowBytes() apart. An empty
// bitmap holds no storage and has size 0. Pictures are loaded from PNG files
// in the bundle's resource folder and decoded with libpng.
#pragma once

#include <cstdint>

class CWynBmp {
public:
    // Largest side a surface may have (the system surface took 16-bit
    // coordinates) and the largest pixel count we agree to allocate.
    enum : int32_t { kMaxSide = 32767 };
    static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;

    CWynBmp();
    virtual ~CWynBmp();

    CWynBmp(const CWynBmp&) = delete;
    CWynBmp& operator=(const CWynBmp&) = delete;

    // A new transparent-black surface; false (and empty) when it cannot be made.
    virtual bool Create(int width, int height);
    // Numbered picture resources do not exist here: always false (and empty).
    virtual bool Load(int resourceId);
    // LoadPNG(name, none, 0).
    virtual bool Load(const char* name);
    virtual bool LoadPNG(int resourceId);
    // Loads "<resource folder>/<name>.png". The file is read into cache when
    // one is given and large enough, else into a block of its own. False on
    // any failure (no such file, unreadable, bad PNG); the bitmap is then empty.
    virtual bool LoadPNG(const char* name, unsigned char* cache, unsigned long cacheSize);
    // Decodes size bytes of PNG data; never reads past them.
    virtual bool LoadPNGFromMemory(const unsigned char* data, unsigned long size);
    virtual bool LoadPNGFromFile(const char* path, unsigned char* cache, unsigned long cacheSize);
    // Frees the storage and sets width, height and lock count to 0.
    virtual void Destroy();

    int32_t GetWidth() const { return m_iWidth; }
    int32_t GetHeight() const { return m_iHeight; }
    int32_t GetRowBytes() const { return m_iRowBytes; }
    bool IsEmpty() const { return m_pSurface == nullptr; }

    // The first byte of the top row, counted; none when empty.
    unsigned char* LockPixels();
    // The same for reading only, not counted; none when empty.
    const unsigned char* GetPixels() const { return m_pSurface; }
    void UnlockPixels();
    int32_t GetLockCount() const { return m_iLockCount; }

    // Destroy then Create: the contents are lost.
    bool Resize(int width, int height);

    // One pixel as 0xAARRGGBB; 0 outside the bitmap.
    uint32_t GetPixel(int x, int y) const;
    // Stores one pixel; nothing outside the bitmap.
    void SetPixel(int x, int y, uint32_t argb);
    // Fills a rectangle (clipped to the bitmap) with one colour, no blending.
    void FillRect(int left, int top, int right, int bottom, uint32_t argb);

    // Fills this whole bitmap with source's pixels from (x, y) on, each
    // channel multiplied by the colour's matching channel and shifted right
    // by 8. Source pixels outside the source read as transparent black.
    void FilterColor(uint32_t colour, CWynBmp* source, int x, int y);

    // Writes the bitmap as an 8-bit RGBA PNG, whole (a temporary file in the
    // same folder, then a rename); false when empty or on any failure.
    bool SavePNG(const char* path) const;
    // Encodes into memory; false when empty or on failure.
    bool EncodePNG(unsigned char** data, unsigned long* size) const;
    // Frees what EncodePNG returned.
    static void FreeEncoded(unsigned char* data);

private:
    int32_t m_iWidth;
    int32_t m_iHeight;
    int32_t m_iLockCount;
    int32_t m_iRowBytes;
    unsigned char* m_pSurface;
};
