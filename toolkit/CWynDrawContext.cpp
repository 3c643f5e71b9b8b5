/*
 * Software drawing into a bitmap of four bytes per pixel. The public methods turn their arguments
 * into a box, pie or segment and add the context's colour, pen width and alpha; the loops behind
 * them pick the covered pixels and write each through Plot, while bitmap copies go to
 * WynPixels::Copy. Clearing writes zeros and ignores colour and alpha. A Raster holds the port's
 * pixels locked for one call. Pixel (x, y) has its centre at (x + 0.5, y + 0.5), which explains
 * the half-pixel offsets throughout.
 */
#include "toolkit/CWynDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/CWynGuard.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/WynBmpFont.h"
#include "toolkit/WynPixels.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The port's pixels for one drawing call; every write is bounds-checked.
class Raster {
public:
    // A null port or a failed lock leaves m_pBase null; callers must test Ok before they use the
    // size or the pixels.
    explicit Raster(CWynBmp* port) : m_pPort(port), m_pBase(port ? port->LockPixels() : nullptr) {}
    ~Raster() {
        if (m_pBase) m_pPort->UnlockPixels();
    }
    bool Ok() const { return m_pBase != nullptr; }
    int Width() const { return m_pPort->GetWidth(); }
    int Height() const { return m_pPort->GetHeight(); }
    unsigned char* At(int x, int y) const {
        // No range check here, Plot does it first. The widening to size_t comes before the
        // multiplication, so that a large bitmap does not overflow an int.
        return m_pBase + static_cast<size_t>(y) * m_pPort->GetRowBytes() + static_cast<size_t>(x) * 4;
    }
    // Pixel rows and columns whose centres lie in [lo, hi], clipped.
    void Span(double lo, double hi, int limit, int* first, int* last) const {
        *first = static_cast<int>(std::max(0.0, std::ceil(lo - 0.5)));
        *last = static_cast<int>(std::min(static_cast<double>(limit - 1), std::floor(hi - 0.5)));
    }

private:
    CWynBmp* m_pPort;
    unsigned char* m_pBase;
};

enum class Ink { kPaint, kClear };

void Plot(const Raster& r, int x, int y, Ink ink, uint32_t colour, float opacity) {
    // The loops may overshoot the port because of this test; thin lines in Segment are not clipped
    // in any other way.
    if (x < 0 || y < 0 || x >= r.Width() || y >= r.Height()) return;
    unsigned char* p = r.At(x, y);
    if (ink == Ink::kClear)
        std::memset(p, 0, 4);
    else
        WynPixels::PaintPixel(p, colour, opacity);
}

// Pixels whose centres lie inside the half-open box [x0, x1) x [y0, y1).
void FillBox(CWynBmp* port, double x0, double y0, double x1, double y1, Ink ink, uint32_t colour,
             float opacity) {
    // Pixels need nothing of the model: outside the editor's hold.
    CWynGuard::StepOut outside(WynPixels::StepWork(std::fabs(x1 - x0), std::fabs(y1 - y0)));
    // A negative width or height arrives as a reversed pair: x 10 with width -4 fills columns 6 to
    // 9.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    Raster r(port);
    if (!r.Ok()) return;
    // Centre c is inside when x0 <= c < x1.
    const int fx = static_cast<int>(std::max(0.0, std::ceil(x0 - 0.5)));
    // lx and ly are one past the last pixel. A box from 2 to 5 gives ceil(1.5) = 2 and ceil(4.5) =
    // 5, so columns 2, 3 and 4. Two boxes that share an edge never both paint a pixel along it.
    const int lx = static_cast<int>(std::min<double>(r.Width(), std::ceil(x1 - 0.5)));
    const int fy = static_cast<int>(std::max(0.0, std::ceil(y0 - 0.5)));
    const int ly = static_cast<int>(std::min<double>(r.Height(), std::ceil(y1 - 0.5)));
    for (int y = fy; y < ly; ++y)
        for (int x = fx; x < lx; ++x) Plot(r, x, y, ink, colour, opacity);
}

// Whether screen angle a lies on the arc from start to end in the direction
// given (angles counter-clockwise on screen).
bool OnArc(double a, double start, double end, bool clockwise) {
    // A clockwise arc covers the points of the counter-clockwise arc from
    // its end back to its start.
    const double span = clockwise ? start - end : end - start;
    // A full turn has to be answered first, since norm would fold it to about 0 and leave a single
    // direction. The slack lets a span just short of a turn count as full.
    if (span >= kTwoPi - 1e-6) return true;
    auto norm = [](double v) {
        // fmod keeps the sign of its argument, so negative results are moved up into the range
        // from 0 to a full turn.
        v = std::fmod(v, kTwoPi);
        return v < 0 ? v + kTwoPi : v;
    };
    // Both angles are measured counter-clockwise from the arc's first point, so arcs across angle
    // 0 work. From 5.5 to 1.0 counter-clockwise the span -4.5 becomes 1.78; angle 0.2 lies 0.98
    // along and is on the arc, angle 3.0 lies 3.78 along and is not.
    return norm(a - (clockwise ? end : start)) <= norm(span);
}

// Pixels of a pie slice (fill) or an arc band (stroke) around (cx, cy).
void Pie(CWynBmp* port, double cx, double cy, double radius, double start, double end,
         bool clockwise, double band, Ink ink, uint32_t colour, float opacity) {
    // A negative band asks for a filled slice, otherwise band is half the width of the stroke. The
    // extra pixel keeps the bounding box from cutting the rim.
    const double reach = radius + (band > 0 ? band : 0.0) + 1.0;
    // Pixels need nothing of the model: outside the editor's hold.
    CWynGuard::StepOut outside(WynPixels::StepWork(2 * reach, 2 * reach));
    Raster r(port);
    // Written as a negation so that a NaN radius is refused along with negative ones.
    if (!r.Ok() || !(radius >= 0)) return;
    int fx, lx, fy, ly;
    r.Span(cx - reach, cx + reach, r.Width(), &fx, &lx);
    r.Span(cy - reach, cy + reach, r.Height(), &fy, &ly);
    for (int y = fy; y <= ly; ++y) {
        for (int x = fx; x <= lx; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            // With radius 10 a slice keeps distances up to 10, and a band of 1 keeps those from 9
            // to 11.
            const bool inside = band < 0 ? d <= radius : std::fabs(d - radius) <= band;
            if (!inside) continue;
            // Screen angles grow counter-clockwise: y is flipped.
            if (!OnArc(std::atan2(-dy, dx), start, end, clockwise)) continue;
            Plot(r, x, y, ink, colour, opacity);
        }
    }
}

// A stroked segment between two points given in pixel-centre coordinates.
void Segment(CWynBmp* port, double x0, double y0, double x1, double y1, float width,
             uint32_t colour, float opacity) {
    // Pixels need nothing of the model: outside the editor's hold.
    CWynGuard::StepOut outside(WynPixels::StepWork(std::fabs(x1 - x0) + width, std::fabs(y1 - y0) + width));
    Raster r(port);
    if (!r.Ok()) return;
    // Thinner pens are not faded or narrowed: they still draw a line one pixel wide.
    if (width <= 1.0f) {
        // One pixel per step along the major axis, endpoints included.
        const int ax = static_cast<int>(std::floor(x0)), ay = static_cast<int>(std::floor(y0));
        const int bx = static_cast<int>(std::floor(x1)), by = static_cast<int>(std::floor(y1));
        // From (0, 0) to (4, 2) there are 4 steps, and the rounding below gives (0, 0), (1, 1),
        // (2, 1), (3, 2) and (4, 2).
        const int steps = std::max(std::abs(bx - ax), std::abs(by - ay));
        // The loop walks the whole line, even the part outside the port, so its length is bounded
        // at 65536 steps.
        if (steps > 1 << 16) return;
        for (int i = 0; i <= steps; ++i) {
            // A line that starts and ends in one pixel has no steps; it plots that pixel once and
            // must not divide by zero.
            const double t = steps ? static_cast<double>(i) / steps : 0.0;
            Plot(r, static_cast<int>(std::lround(ax + (bx - ax) * t)),
                 static_cast<int>(std::lround(ay + (by - ay) * t)), Ink::kPaint, colour, opacity);
        }
        return;
    }
    // Wider pens: centres within half the width of the segment, butt ends.
    const double half = width / 2.0, vx = x1 - x0, vy = y1 - y0;
    const double len2 = vx * vx + vy * vy;
    int fx, lx, fy, ly;
    r.Span(std::min(x0, x1) - half, std::max(x0, x1) + half, r.Width(), &fx, &lx);
    r.Span(std::min(y0, y1) - half, std::max(y0, y1) + half, r.Height(), &fy, &ly);
    for (int y = fy; y <= ly; ++y) {
        for (int x = fx; x <= lx; ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // The centre's projection onto the segment, 0 at the first point and 1 at the second;
            // beyond either the end is cut square. If both points coincide it stays 0, and the
            // distance test leaves a round dot.
            const double along = len2 > 0 ? (px * vx + py * vy) / len2 : 0.0;
            if (along < 0.0 || along > 1.0) continue;
            const double ex = px - along * vx, ey = py - along * vy;
            // Squared distances are compared, which saves a square root for each pixel.
            if (ex * ex + ey * ey <= half * half) Plot(r, x, y, Ink::kPaint, colour, opacity);
        }
    }
}

}  // namespace

CWynDrawContext::CWynDrawContext(CWynBmp* port)
    : m_pPort(port), m_uBrushColor(0), m_uPenColor(0), m_fPenWidth(1.0f), m_fAlpha(1.0f),
      m_fPenX(0.0f), m_fPenY(0.0f) {}

CWynDrawContext::~CWynDrawContext() = default;

void CWynDrawContext::MoveTo(float x, float y) {
    m_fPenX = x;
    m_fPenY = y;
}
void CWynDrawContext::MoveTo(int x, int y) {
    MoveTo(static_cast<float>(x), static_cast<float>(y));
}

void CWynDrawContext::LineTo(float x, float y) {
    // Whole coordinates name pixels, so the line runs through their centres.
    if (m_pPort)
        Segment(m_pPort, m_fPenX + 0.5, m_fPenY + 0.5, x + 0.5, y + 0.5, m_fPenWidth, m_uPenColor,
                m_fAlpha);
    // The pen moves even without a port, and successive calls join into one path.
    MoveTo(x, y);
}
void CWynDrawContext::LineTo(int x, int y) {
    LineTo(static_cast<float>(x), static_cast<float>(y));
}

void CWynDrawContext::ClearRect(float x, float y, float w, float h) {
    if (m_pPort) FillBox(m_pPort, x, y, x + w, y + h, Ink::kClear, 0, 1.0f);
}
void CWynDrawContext::ClearRect(int x, int y, int w, int h) {
    ClearRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h));
}
void CWynDrawContext::ClearRect(const tagWynRect* r) {
    if (r) ClearRect(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

void CWynDrawContext::FillRect(float x, float y, float w, float h) {
    if (m_pPort) FillBox(m_pPort, x, y, x + w, y + h, Ink::kPaint, m_uBrushColor, m_fAlpha);
}
void CWynDrawContext::FillRect(int x, int y, int w, int h) {
    FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
             static_cast<float>(h));
}
void CWynDrawContext::FillRect(const tagWynRect* r) {
    if (r) FillRect(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

void CWynDrawContext::FrameRect(float x, float y, float w, float h) {
    if (!m_pPort) return;
    CWynGuard::StepOut outside(WynPixels::StepWork(w, h));
    // The outline through the centres of the outermost pixels.
    const double x0 = x + 0.5, y0 = y + 0.5, x1 = x + w - 0.5, y1 = y + h - 0.5;
    const double half = m_fPenWidth / 2.0;
    Raster r(m_pPort);
    if (!r.Ok()) return;
    int fx, lx, fy, ly;
    r.Span(std::min(x0, x1) - half, std::max(x0, x1) + half, r.Width(), &fx, &lx);
    r.Span(std::min(y0, y1) - half, std::max(y0, y1) + half, r.Height(), &fy, &ly);
    for (int py = fy; py <= ly; ++py) {
        for (int px = fx; px <= lx; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            // How far the centre lies outside the outline on each axis, 0 when it is between the
            // two sides.
            const double ox = cx < x0 ? x0 - cx : (cx > x1 ? cx - x1 : 0.0);
            const double oy = cy < y0 ? y0 - cy : (cy > y1 ? cy - y1 : 0.0);
            double d;
            // Outside, the distance is taken to the nearest side or corner, which rounds the outer
            // corners of wide pens; inside, the nearest of the four sides counts.
            if (ox > 0 || oy > 0)
                d = std::sqrt(ox * ox + oy * oy);
            else
                d = std::min(std::min(cx - x0, x1 - cx), std::min(cy - y0, y1 - cy));
            // For a 10 by 10 frame at 0 and pen width 1, the outline runs from 0.5 to 9.5: pixel 0
            // is at distance 0 and painted, pixel 1 is at distance 1 and beyond the half width of
            // 0.5.
            if (d <= half) Plot(r, px, py, Ink::kPaint, m_uPenColor, m_fAlpha);
        }
    }
}
void CWynDrawContext::FrameRect(int x, int y, int w, int h) {
    FrameRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
              static_cast<float>(h));
}
void CWynDrawContext::FrameRect(const tagWynRect* r) {
    if (r) FrameRect(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

void CWynDrawContext::FillCircle(float cx, float cy, float r) {
    // The full turn makes OnArc accept every angle.
    FillArc(cx, cy, r, 0.0f, 6.2831855f, false);
}
void CWynDrawContext::FrameCircle(float cx, float cy, float r) {
    FrameArc(cx, cy, r, 0.0f, 6.2831855f, false);
}

void CWynDrawContext::FillArc(float cx, float cy, float r, float start, float end,
                              bool clockwise) {
    if (m_pPort)
        Pie(m_pPort, cx, cy, r, start, end, clockwise, -1.0, Ink::kPaint, m_uBrushColor, m_fAlpha);
}
void CWynDrawContext::FillArc(float cx, float cy, float r, float start, float sweep) {
    // A positive sweep runs clockwise. Angles grow counter-clockwise, so it is subtracted: start
    // 1.0 and sweep 0.5 end at 0.5.
    FillArc(cx, cy, r, start, start - sweep, sweep >= 0);
}

void CWynDrawContext::FrameArc(float cx, float cy, float r, float start, float end,
                               bool clockwise) {
    // The centre names a pixel here, as pen positions do, so half a pixel is added; FillArc uses
    // its centre as given.
    if (m_pPort)
        Pie(m_pPort, cx + 0.5, cy + 0.5, r, start, end, clockwise, m_fPenWidth / 2.0, Ink::kPaint,
            m_uPenColor, m_fAlpha);
}
void CWynDrawContext::FrameArc(float cx, float cy, float r, float start, float sweep) {
    FrameArc(cx, cy, r, start, start - sweep, sweep >= 0);
}

void CWynDrawContext::ClearArc(float cx, float cy, float r, float start, float end,
                               bool clockwise) {
    // Takes the same shape arguments as FillArc, so it clears exactly the pixels that call would
    // paint.
    if (m_pPort) Pie(m_pPort, cx, cy, r, start, end, clockwise, -1.0, Ink::kClear, 0, 1.0f);
}
void CWynDrawContext::ClearArc(float cx, float cy, float r, float start, float sweep) {
    ClearArc(cx, cy, r, start, start - sweep, sweep >= 0);
}

void CWynDrawContext::CopyBmp(int x, int y, int w, int h, CWynBmp* bmp, int sx, int sy) {
    // Full strength here still means the context's own alpha, which is multiplied in later.
    CopyBmpAlpha(x, y, w, h, bmp, 1.0f, sx, sy);
}
void CWynDrawContext::CopyBmp(const tagWynRect* r, CWynBmp* bmp, int sx, int sy) {
    if (r) CopyBmp(r->left, r->top, r->right - r->left, r->bottom - r->top, bmp, sx, sy);
}

void CWynDrawContext::CopyBmpAlpha(int x, int y, int w, int h, CWynBmp* bmp, float alpha, int sx,
                                   int sy) {
    if (!m_pPort || !bmp) return;
    // Source clipping; the port clips the destination.
    if (static_cast<int64_t>(sx) + w > bmp->GetWidth()) w = bmp->GetWidth() - sx;
    // The right side is cut first, while sx is still the caller's. With a source 20 wide, sx -5
    // and w 30, w becomes 25, then 20, and x moves right by 5 so the picture stays in place.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    // A start past the source's right edge leaves a negative width: sx 25 in a source 20 wide
    // gives -5.
    if (w < 0) return;
    if (static_cast<int64_t>(sy) + h > bmp->GetHeight()) h = bmp->GetHeight() - sy;
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    if (h < 0) return;
    // The two alphas multiply, so 0.5 in a context at 0.5 blends at 0.25.
    WynPixels::Copy(m_pPort, x, y, w, h, bmp, sx, sy, WynPixels::Blit::kBlend, alpha * m_fAlpha);
}
void CWynDrawContext::CopyBmpAlpha(const tagWynRect* r, CWynBmp* bmp, float alpha, int sx,
                                   int sy) {
    if (r) CopyBmpAlpha(r->left, r->top, r->right - r->left, r->bottom - r->top, bmp, alpha, sx, sy);
}

void CWynDrawContext::CopyBmpMax(int, int, int, int, CWynBmp*, int, int) {}
void CWynDrawContext::Scroll(tagWynRect*, int, int) {}

void CWynDrawContext::SetAlpha(float alpha) {
    // The negated test also turns NaN into 0.
    if (!(alpha > 0.0f)) alpha = 0.0f;
    m_fAlpha = alpha > 1.0f ? 1.0f : alpha;
}

void CWynDrawContext::DrawBmpText(int x, int y, const char* text, int length, CWynBmp* font,
                                  int cellWidth, int cellHeight) {
    if (!text || !font) return;
    if (cellWidth == 0) cellWidth = font->GetWidth();
    // The font strip holds 128 cells one below the other, so a height of 1280 means cells 10 high.
    if (cellHeight == 0) cellHeight = font->GetHeight() / 128;
    // The text ends at the terminator or at length, whichever comes first.
    int count = 0;
    while (count < length && text[count] != '\0') ++count;
    DrawCells(x, y, text, count, font, cellWidth, cellHeight);
}

void CWynDrawContext::DrawCells(int x, int y, const char* text, int count, CWynBmp* font,
                                int cellWidth, int cellHeight) {
    for (int i = 0; i < count; ++i) {
        // Plain char may be signed; without the cast, codes from 128 would be negative and pass
        // the test below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Codes from 128 have no cell: nothing drawn, the pen still moves.
        if (c < 128) CopyBmp(x, y, cellWidth, cellHeight, font, 0, cellHeight * c);
        x += cellWidth;
    }
}

void CWynDrawContext::DrawBmpTextProportional(int x, int y, const char* text, int width,
                                              const tagWynBmpFontInfo* font, uint32_t colour) {
    if (!text || !font || !font->glyphs || width < 1) return;
    // Holds one recoloured cell at a time, so the font's own strip keeps its colours.
    CWynBmp glyph;
    if (!glyph.Create(font->glyphs->GetWidth(), font->cellHeight)) return;
    int remaining = width;
    for (const char* p = text; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        int drawn = WynBmpFontDrawnWidth(font, c);
        // The last glyph is cut at the width limit instead of being left out.
        if (drawn > remaining) drawn = remaining;
        const int advance = WynBmpFontAdvance(font, c);
        if (drawn > 0) {
            glyph.FilterColor(colour, font->glyphs, 0, font->cellHeight * c);
            CopyBmp(x, y, drawn, font->cellHeight, &glyph, 0, 0);
        }
        // The budget shrinks by the advance, not by the drawn width. With a width of 20 and glyphs
        // drawn and advanced by 8, the third is cut to 4 pixels and the loop ends.
        remaining -= advance;
        x += advance;
        if (remaining < 1) break;
    }
}
