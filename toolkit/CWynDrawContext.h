// The toolkit's drawing surface in its own coordinates: integer or float
// pixels, origin at the top left, y downwards, colours 0xAARRGGBB.
//
// A context draws into a "port": a 32-bit A,R,G,B bitmap (the window's
// composited image or an offscreen's own surface). Shapes are rasterised
// without antialiasing, so results are exact to the pixel: fills and clears
// cover the pixels whose centres lie inside the shape, strokes the pixels
// whose centres lie within half the pen width of the path (a one-pixel pen
// draws the classic one-pixel line through pixel centres). Bitmaps are drawn
// with the toolkit's integer blend (CWynOffscreenContext documents it), so
// window compositing and offscreen copies give the same values.
// A context made without a port draws nothing.
#pragma once

#include <cstdint>

#include "platform/WynSystem.h"

class CWynBmp;
struct tagWynBmpFontInfo;

class CWynDrawContext {
public:
    explicit CWynDrawContext(CWynBmp* port = nullptr);
    virtual ~CWynDrawContext();

    CWynDrawContext(const CWynDrawContext&) = delete;
    CWynDrawContext& operator=(const CWynDrawContext&) = delete;

    // Paths: each LineTo strokes its own segment and moves on from its end.
    virtual void MoveTo(float x, float y);
    virtual void MoveTo(int x, int y);
    virtual void LineTo(float x, float y);
    virtual void LineTo(int x, int y);
    virtual void ClearRect(float x, float y, float w, float h);
    virtual void ClearRect(int x, int y, int w, int h);
    virtual void ClearRect(const tagWynRect* r);
    virtual void FillRect(float x, float y, float w, float h);
    virtual void FillRect(int x, int y, int w, int h);
    virtual void FillRect(const tagWynRect* r);
    // Outlines the outermost pixels of x..x+w-1, y..y+h-1 with the pen.
    virtual void FrameRect(float x, float y, float w, float h);
    virtual void FrameRect(int x, int y, int w, int h);
    virtual void FrameRect(const tagWynRect* r);
    virtual void FillCircle(float cx, float cy, float r);
    virtual void FrameCircle(float cx, float cy, float r);
    // Angles in radians, 0 pointing right, growing counter-clockwise on
    // screen; clockwise means clockwise on screen. The sweep forms run from
    // start to start - sweep, clockwise when sweep >= 0.
    virtual void FillArc(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void FillArc(float cx, float cy, float r, float start, float sweep);
    virtual void FrameArc(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void FrameArc(float cx, float cy, float r, float start, float sweep);
    // Clears the pie slice of FillArc to transparent, nothing outside it.
    virtual void ClearArc(float cx, float cy, float r, float start, float end, bool clockwise);
    virtual void ClearArc(float cx, float cy, float r, float start, float sweep);
    // Draws w x h pixels of bmp from (sx, sy) at (x, y), blended by their
    // alpha. Only the source is clipped here; the port clips the rest.
    virtual void CopyBmp(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy);
    virtual void CopyBmp(const tagWynRect* r, CWynBmp* bmp, int sx, int sy);
    virtual void CopyBmpAlpha(int x, int y, int w, int h, CWynBmp* bmp, float alpha, int sx,
                              int sy);
    virtual void CopyBmpAlpha(const tagWynRect* r, CWynBmp* bmp, float alpha, int sx, int sy);
    // Only offscreens take the channel maximum.
    virtual void CopyBmpMax(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy);
    virtual void Scroll(tagWynRect* r, int dx, int dy);
    // Opacity (0..1) applied to everything drawn afterwards.
    virtual void SetAlpha(float alpha);

    void SetBrushColor(uint32_t colour) { m_uBrushColor = colour; }
    void SetPenColor(uint32_t colour) { m_uPenColor = colour; }
    void SetPenWidth(float width) { m_fPenWidth = width; }
    uint32_t GetBrushColor() const { return m_uBrushColor; }
    uint32_t GetPenColor() const { return m_uPenColor; }
    float GetPenWidth() const { return m_fPenWidth; }
    float GetAlpha() const { return m_fAlpha; }
    // Nothing to flush: drawing lands in the port at once.
    void Flush() {}

    CWynBmp* GetPort() const { return m_pPort; }

    // Fixed-pitch text: at most length bytes up to the first NUL; cell width
    // 0 = font width, cell height 0 = font height / 128.
    void DrawBmpText(int x, int y, const char* text, int length, CWynBmp* font, int cellWidth,
                     int cellHeight);
    // Proportional text tinted with colour, cut at width pixels.
    void DrawBmpTextProportional(int x, int y, const char* text, int width,
                                 const tagWynBmpFontInfo* font, uint32_t colour);

protected:
    // Offscreens take over their bitmap as port after construction.
    void SetPort(CWynBmp* port) { m_pPort = port; }
    // Draws count bytes of text in fixed cells of font, NULs included.
    void DrawCells(int x, int y, const char* text, int count, CWynBmp* font, int cellWidth,
                   int cellHeight);

    CWynBmp* m_pPort;
    uint32_t m_uBrushColor;
    uint32_t m_uPenColor;
    float m_fPenWidth;
    float m_fAlpha;
    float m_fPenX;
    float m_fPenY;
};
