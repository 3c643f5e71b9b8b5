/*
 * Gives a drawing context a bitmap of its own to paint on. The constructor and Resize make the
 * pixels and, only when that succeeds, hand the bitmap to the base as its port; the copies and the
 * scroll test that port first, so without a usable surface they do nothing. The same success is
 * kept in m_bOwnsBitmap, which decides whether anything is copied out to another context.
 */
#include "toolkit/CWynOffscreenContext.h"

#include <cstring>
#include <new>

#include "platform/CWynGuard.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/WynBmpFont.h"
#include "toolkit/WynPixels.h"

CWynOffscreenContext::CWynOffscreenContext(int width, int height)
    : CWynDrawContext(nullptr), m_pBitmap(new (std::nothrow) CWynBmp()), m_bOwnsBitmap(false) {
    // A surface's memory is made outside the editor's hold.
    CWynGuard::StepOut outside;
    if (m_pBitmap && m_pBitmap->Create(width, height)) {
        m_bOwnsBitmap = true;
        SetPort(m_pBitmap);
    }
}

CWynOffscreenContext::~CWynOffscreenContext() {
    // The port is cleared first, so the base destructor, which runs after this body, does not find
    // a pointer to a deleted bitmap.
    SetPort(nullptr);
    delete m_pBitmap;
}

int CWynOffscreenContext::GetWidth() const { return m_pBitmap ? m_pBitmap->GetWidth() : 0; }
int CWynOffscreenContext::GetHeight() const { return m_pBitmap ? m_pBitmap->GetHeight() : 0; }

void CWynOffscreenContext::CopyBmp(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy) {
    if (GetPort())
        WynPixels::Copy(GetPort(), x, y, w, h, bmp, sx, sy, WynPixels::Blit::kBlend, GetAlpha());
}

void CWynOffscreenContext::CopyBmpAlpha(int x, int y, int w, int h, CWynBmp* bmp, float alpha,
                                        int sx, int sy) {
    // The two opacities multiply: alpha 0.5 in a context at 0.5 copies at 0.25.
    if (GetPort())
        WynPixels::Copy(GetPort(), x, y, w, h, bmp, sx, sy, WynPixels::Blit::kBlend,
                        alpha * GetAlpha());
}

void CWynOffscreenContext::CopyBmpMax(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy) {
    // The context's own opacity plays no part in the maximum.
    if (GetPort()) WynPixels::Copy(GetPort(), x, y, w, h, bmp, sx, sy, WynPixels::Blit::kMax, 1.0f);
}

void CWynOffscreenContext::MoveRect(const tagWynRect* rect, int dx, int dy) {
    CWynGuard::StepOut outside;
    CWynBmp* bmp = GetPort();
    if (!rect || !bmp) return;
    const int64_t width = bmp->GetWidth(), height = bmp->GetHeight();
    // 64-bit, so that extreme rectangles and offsets cannot overflow in the sums below.
    int64_t x = rect->left, y = rect->top, w = int64_t(rect->right) - rect->left,
            h = int64_t(rect->bottom) - rect->top;
    if (x < 0) { w += x; x = 0; }
    if (y < 0) { h += y; y = 0; }
    if (x + w > width) w = width - x;
    if (y + h > height) h = height - y;
    // Taken from the source as already cut, so a left or top cut shifts the target too. Only the
    // edge being moved towards can still be crossed.
    int64_t tx = x + dx, ty = y + dy;
    if (dy < 0) {
        if (ty < 0) { h += ty; y -= ty; ty = 0; }
    } else if (ty + h > height) {
        h = height - ty;
    }
    if (dx < 0) {
        // Moving left by 10 with x 0 and w 50 gives tx -10: the source starts at 10, w is 40 and
        // tx 0.
        if (tx < 0) { x -= tx; w += tx; tx = 0; }
    } else if (tx + w > width) {
        w = width - tx;
    }
    if (w <= 0 || h <= 0) return;
    unsigned char* base = bmp->LockPixels();
    if (!base) return;
    const int64_t stride = bmp->GetRowBytes();
    // Rows top down when moving up, bottom up otherwise; memmove keeps each
    // row right whichever way it moves sideways.
    for (int64_t k = 0; k < h; ++k) {
        const int64_t j = dy < 0 ? k : h - 1 - k;
        std::memmove(base + (ty + j) * stride + tx * 4, base + (y + j) * stride + x * 4,
                     static_cast<size_t>(w) * 4);
    }
    bmp->UnlockPixels();
}

void CWynOffscreenContext::CopyToContext(CWynDrawContext* ctx) {
    CopyToContext(ctx, 0, 0, GetWidth(), GetHeight(), 0, 0);
}

void CWynOffscreenContext::CopyToContext(CWynDrawContext* ctx, int x, int y, int w, int h, int sx,
                                         int sy) {
    if (ctx && m_bOwnsBitmap) ctx->CopyBmp(x, y, w, h, m_pBitmap, sx, sy);
}

bool CWynOffscreenContext::Resize(int width, int height) {
    if (!m_pBitmap) return false;
    CWynGuard::StepOut outside;
    // After a failed resize the port stays null and the bitmap object is kept, so a later Resize
    // can still bring the surface back.
    SetPort(nullptr);
    m_bOwnsBitmap = m_pBitmap->Resize(width, height);
    if (m_bOwnsBitmap) SetPort(m_pBitmap);
    return m_bOwnsBitmap;
}

void CWynOffscreenContext::CharTextOut(const tagWynCharTextParam* param, int x, int y,
                                       const char* text, int length) {
    if (!param || !param->font || !text) return;
    // A negative length also means up to the NUL.
    const int n = length > 0 ? length : static_cast<int>(std::strlen(text));
    DrawCells(x, y, text, n, param->font, param->cellWidth, param->cellHeight);
}
