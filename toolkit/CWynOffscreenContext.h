// A drawing context that owns its bitmap and draws into it: every window
// layer has one. Bitmap copies run the toolkit's integer loops: a blended
// copy, a copy at a constant opacity, a channel-wise maximum and a scroll.
#pragma once

#include "toolkit/CWynDrawContext.h"

class CWynBmp;
struct tagWynCharTextParam;

class CWynOffscreenContext : public CWynDrawContext {
public:
    // A transparent offscreen of w x h; without a usable surface (size 0 or
    // no memory) drawing has no effect.
    CWynOffscreenContext(int width, int height);
    ~CWynOffscreenContext() override;

    // Copies clip to both bitmaps: a negative destination position moves the
    // source along, a copy is cut at the nearer edge.
    // Per pixel, with a = As x 256 + 255 and ia = 65535 - a:
    //   c = (a(cs x 256 + 255) + ia(cd x 256 + 255)) >> 24, A = min(255, As + Ad + 1).
    void CopyBmp(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy) override;
    // As CopyBmp with a = trunc(alpha x As) x 256 + 255.
    void CopyBmpAlpha(int x, int y, int w, int h, CWynBmp* bmp, float alpha, int sx,
                      int sy) override;
    // Where the source alpha is not 0, each channel becomes the larger one.
    void CopyBmpMax(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy) override;
    using CWynDrawContext::CopyBmp;
    using CWynDrawContext::CopyBmpAlpha;

    // Moves the pixels of rect by (dx, dy) within the offscreen, unblended;
    // overlapping regions are read before they are overwritten.
    virtual void MoveRect(const tagWynRect* rect, int dx, int dy);
    virtual void CopyToContext(CWynDrawContext* ctx);
    virtual void CopyToContext(CWynDrawContext* ctx, int x, int y, int w, int h, int sx, int sy);

    // New size, contents lost; false when the bitmap cannot be made.
    bool Resize(int width, int height);

    // Fixed-pitch text: length 0 draws up to the NUL; a given length draws
    // exactly that many bytes (a NUL byte draws glyph 0).
    void CharTextOut(const tagWynCharTextParam* param, int x, int y, const char* text,
                     int length);

    CWynBmp* GetBitmap() const { return m_pBitmap; }
    int GetWidth() const;
    int GetHeight() const;
    bool OwnsBitmap() const { return m_bOwnsBitmap; }

private:
    CWynBmp* m_pBitmap;
    bool m_bOwnsBitmap;
};
