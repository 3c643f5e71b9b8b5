/*
 * Draws an editable multi-point envelope, with an optional second one behind it, and turns mouse
 * drags and key presses into requests for new levels and times. Own and shadow points share one
 * value array and one position array, own points first, so a single index names a point of either
 * kind. Create sizes the arrays, the value setters store a value and recompute positions, and
 * drawing and hit testing then read those positions. Edits do not write the arrays: Press,
 * OnWynMouseMove and OnKeyDown send the wanted value to the listener, and the picture follows once
 * the owner passes it back through a setter.
 */
#include "editor/controls/CN6CtrlEnvelopeGraph.h"

#include <algorithm>
#include <cmath>

#include "editor/controls/CN6EnvelopeGlyphTable.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynMouse.h"

namespace {
constexpr int kShift = 1;
constexpr int kCommand = 2;
// Differs from -1, which SetActivePoint accepts as a real request to clear the selection.
constexpr int kNone = -2;
constexpr uint32_t kGlyphColor = 0xFF141414;
constexpr uint32_t kShadowCurrentFrame = 0xFF3B444B;
constexpr uint32_t kShadowCurrentFill = 0xFFADC9E0;
constexpr uint32_t kZoneColor = 0x25A5ACB3;
constexpr uint32_t kLabelVeil = 0x7F000000;
// Counted in OnIdle calls, not in milliseconds.
constexpr int kZoneTicksAfterKey = 150;
constexpr float kDefaultResolution = 10.0f;
}  // namespace

// With 0 points this record fails the check in Create, and after Destroy it makes IsOwn and
// IsShadow refuse each index. The two -1 entries mean that no point is fixed.
const tagN6CtrlEnvelopeGraphParam CN6CtrlEnvelopeGraph::sm_mInitParam = {
    0, 0, 250, 100, nullptr, 0, 0, 0, 0, 5, 5, 0, 127, 1.0f, 10.0f, 1, 0, 0, 0, 0, 0, -1, -1,
    0xFF000000, 0xFFFF0000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
    0xFF000000, 0xFF000000, 0xFF000000, {0, 0, nullptr, 0, 0, 0}, {0, 0, nullptr, 0, 0, 0}};

CN6CtrlEnvelopeGraph::CN6CtrlEnvelopeGraph()
    : m_pOwnNumberBmp(nullptr), m_pShadowNumberBmp(nullptr), m_bShowShadowLines(false),
      m_bShowShadowPoints(false), m_iLevelOnlyPoint(-1), m_iTimeOnlyPoint(-1),
      m_uLevelOnlyZoneColor(kZoneColor), m_uTimeOnlyZoneColor(kZoneColor), m_mParam(sm_mInitParam),
      m_bStartFixedA(false), m_bStartFixedB(false), m_bKeyEditHighlight(false),
      m_bZoneHidden(false), m_bShadowSelected(false), m_bShadowHighlightOff(false),
      m_mOwnCells{1, 1, 0, 0, 0}, m_mShadowCells{1, 1, 0, 0, 0}, m_iCurrentPoint(kNone),
      m_iFocusPoint(kNone), m_iRememberedOwnPoint(kNone), m_mLast{0, 0}, m_iLastTime(0),
      m_iLastLevel(0), m_iShadowFixedPoint(-1), m_iShadowSecondFixedPoint(-1),
      m_iSelectedPoint(-1), m_iZoneCountdown(0), m_fDragResolution(kDefaultResolution),
      m_fAccumulatorX(0), m_fAccumulatorY(0), m_uCurrentFill(0), m_uCurrentFrame(0),
      m_uPointFill(0), m_uPointFrame(0), m_uShadowCurrentFill(0), m_uShadowCurrentFrame(0),
      m_uShadowPointFill(0), m_uShadowPointFrame(0) {}

// The vectors free their own storage, so only the base class part has to be taken down. The
// bitmaps are not deleted here or in Destroy; they stay with whoever supplied them.
CN6CtrlEnvelopeGraph::~CN6CtrlEnvelopeGraph() {
    if (IsCreated()) CWynControl::Destroy();
}

// Fails without touching the control when the record is unusable. Two own points are the minimum
// because Place divides the width by the number of points less one.
bool CN6CtrlEnvelopeGraph::Create(const tagN6CtrlEnvelopeGraphParam* p, int id, int subId) {
    // A negative shadow count would size the arrays below the own points.
    if (!p || p->width < 1 || p->height < 1 || p->points < 2 || p->shadowPoints < 0) return false;
    m_mParam = *p;
    SetMinIntValue(p->minValue, true);
    SetMaxIntValue(p->maxValue, true);
    m_pOwnNumberBmp = p->ownLabel.bmp;
    m_pShadowNumberBmp = p->shadowLabel.bmp;
    m_bStartFixedA = p->startFixedA != 0;
    m_bStartFixedB = p->startFixedB != 0;
    m_bShowShadowLines = p->showShadowLines != 0;
    m_bShowShadowPoints = p->showShadowPoints != 0;
    // Kept apart from the record's fixedPoint, although both start equal: the own points test the
    // record, the shadow's points test this copy, counted from the shadow's first point.
    m_iShadowFixedPoint = p->fixedPoint;
    m_iShadowSecondFixedPoint = p->secondFixedPoint;
    // A resolution of 0 would divide every drag by nothing.
    m_fDragResolution = std::isfinite(p->dragResolution) && p->dragResolution > 0
                            ? p->dragResolution
                            : kDefaultResolution;
    m_uCurrentFill = p->currentFill;
    m_uCurrentFrame = p->currentFrame;
    m_uPointFill = p->pointFill;
    m_uPointFrame = p->pointFrame;
    m_uShadowCurrentFill = p->unused30;
    m_uShadowCurrentFrame = p->unused31;
    m_uShadowPointFill = p->shadowPointFill;
    m_uShadowPointFrame = p->shadowPointFrame;
    // Fills in cell sizes left at 0 from the bitmap, taking a tall one as 128 cells stacked
    // vertically. A height of 1280 gives cells of 10, while a height of 20 gives 20 / 128 = 0 and
    // so counts as one cell of 20.
    const auto cells = [](const tagN6CtrlEnvelopeGraphLabel& l, LabelCells* c) {
        *c = {l.cellWidth, l.cellHeight, l.x, l.y, l.count};
        if (!l.bmp || l.count <= 0) return;
        if (c->width == 0) c->width = l.bmp->GetWidth();
        // A single picture shorter than a font's 128 cells is one cell.
        if (c->height == 0) c->height = l.bmp->GetHeight() / 128 > 0 ? l.bmp->GetHeight() / 128
                                                                       : l.bmp->GetHeight();
    };
    cells(p->ownLabel, &m_mOwnCells);
    cells(p->shadowLabel, &m_mShadowCells);
    // Shadow point k lives at index points + k in both arrays. The sum is taken in size_t so that
    // two large counts cannot overflow an int.
    const auto total = static_cast<size_t>(p->points) + static_cast<size_t>(p->shadowPoints);
    m_aValues.assign(total, tagEnvelopeValue{0, 0, 0});
    // Each position stays at 0, 0 until CalcPoints or CalcShadowPoints runs, which Create does not
    // do. A value setter for the matching envelope runs it.
    m_aPositions.assign(total, tagWynPoint{0, 0});
    // The control's rect starts 2 pixels left of and above the value area, which is why Draw and
    // Erase take 2 off the back bitmap's offsets.
    SetCreated({p->x - 2, p->y - 2, p->x + p->width + 4, p->y + p->height + 4}, id, subId);
    SetDirty(true);
    return true;
}

// Empty arrays are the sign of a destroyed control that the setters, Draw, DrawFocus and the hit
// test look for.
void CN6CtrlEnvelopeGraph::Destroy() {
    m_aValues.clear();
    m_aPositions.clear();
    m_mParam = sm_mInitParam;
    CWynControl::Destroy();
}

// An index outside the arrays yields level 0 and time 0 instead of failing. The index is filled in
// on the returned copy because the setters store only level and time.
tagEnvelopeValue CN6CtrlEnvelopeGraph::GetValue(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_aValues.size()) return {i, 0, 0};
    tagEnvelopeValue v = m_aValues[static_cast<size_t>(i)];
    v.index = i;
    return v;
}

tagWynPoint CN6CtrlEnvelopeGraph::GetPosition(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_aPositions.size()) return {0, 0};
    return m_aPositions[static_cast<size_t>(i)];
}

// ---- Values and positions

void CN6CtrlEnvelopeGraph::SetEnvelopeValue(int index, const tagEnvelopeValue* v, bool redraw) {
    // Only own points are accepted, and the index argument counts, not v->index. The value is
    // stored as given, even outside the range; Place limits it for display only.
    if (!v || m_aValues.empty() || !IsOwn(index)) return;
    m_aValues[static_cast<size_t>(index)].level = v->level;
    m_aValues[static_cast<size_t>(index)].time = v->time;
    // All points are recomputed, since a changed time also shifts each point after it. This
    // happens even without a redraw, so hit testing stays in step with the values.
    CalcPoints();
    if (redraw) SetDirty(true);
}

void CN6CtrlEnvelopeGraph::SetEnvelopeValue(const tagEnvelopeValue* v, bool redraw) {
    if (v) SetEnvelopeValue(v->index, v, redraw);
}

// Takes the same structure that Notify sends, so a listener can hand an accepted value straight
// back. An index in the shadow's range is ignored on this path; those points need
// SetShadowEnvelopeValue.
void CN6CtrlEnvelopeGraph::SetPtrValue(const void* v, bool redraw) {
    SetEnvelopeValue(static_cast<const tagEnvelopeValue*>(v), redraw);
}

void CN6CtrlEnvelopeGraph::SetShadowEnvelopeValue(int index, const tagEnvelopeValue* v,
                                                  bool redraw) {
    // Here the index counts from 0 within the shadow, unlike the index that Notify and GetValue
    // use. With 5 own points, index 1 is stored at 6.
    if (!v || m_aValues.empty() || index < 0 || index >= m_mParam.shadowPoints) return;
    const size_t j = static_cast<size_t>(m_mParam.points + index);
    m_aValues[j].level = v->level;
    m_aValues[j].time = v->time;
    CalcShadowPoints();
    if (redraw) SetDirty(true);
}

int CN6CtrlEnvelopeGraph::SlotWidth() const {
    // For a width of 250, a point size of 5 and 5 points this is 245 / 4 = 61. The lower bound of
    // 1 covers the state after Destroy, when there are 0 points.
    return (m_mParam.width - m_mParam.pointSize) / std::max(m_mParam.points - 1, 1);
}

// Turns count values from index first into centres relative to the value area. The slot width
// comes from the number of own points for the shadow too, so equal times span about the same
// distance in both envelopes even if their point counts differ.
void CN6CtrlEnvelopeGraph::Place(int first, int count, int pointSize) {
    const int n = m_mParam.points;
    if (n < 2 || count < 1 || m_aValues.size() < static_cast<size_t>(first + count)) return;
    // Half a point is kept free at each edge. With height 100, point size 5 and maximum 127, H is
    // 95 and h is 2: level 127 lands at y 2, level 0 at 97, and level 64 at 97 - 95 * 64 / 127 =
    // 50. The 64-bit types keep the products from overflowing.
    const int64_t h = pointSize / 2, H = m_mParam.height - pointSize;
    const int64_t seg = (m_mParam.width - pointSize) / (n - 1);
    const int64_t lo = GetMinIntValue(), max = GetMaxIntValue();
    // Values outside the range are drawn at its ends; an empty range (or
    // one ending at 0) has no scale and puts every point on its predecessor
    // at the bottom.
    const auto scaled = [&](int64_t span, int64_t v) -> int64_t {
        if (max <= 0) return 0;
        return span * std::clamp(v, std::min(lo, max), max) / max;
    };
    // Must run in ascending order, because each x builds on the position just stored for the point
    // before. The first point of either envelope sits at the left edge whatever its time, so the
    // shadow does not continue from the last own point.
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(first + i);
        const tagEnvelopeValue& v = m_aValues[k];
        const int64_t y = h + H - scaled(H, v.level);
        const int64_t x = i == 0 ? h : m_aPositions[k - 1].x + scaled(seg, v.time);
        m_aPositions[k] = {static_cast<int>(x), static_cast<int>(y)};
    }
}

void CN6CtrlEnvelopeGraph::CalcPoints() { Place(0, m_mParam.points, m_mParam.pointSize); }

void CN6CtrlEnvelopeGraph::CalcShadowPoints() {
    Place(m_mParam.points, m_mParam.shadowPoints, m_mParam.shadowPointSize);
}

// ---- Selection

void CN6CtrlEnvelopeGraph::SetActivePoint(int index, bool takeFocus) {
    // Beyond the shadow's points there is nothing to highlight.
    if (index <= kNone || index >= m_mParam.points + m_mParam.shadowPoints) return;
    // Setting the countdown to 1 makes the next OnIdle on an enabled control hide the zone and
    // request a redraw.
    if (IsFocusSetOnClick() && takeFocus)
        SetFocus(0);
    else if (m_pListener)
        m_iZoneCountdown = 1;
    // The remembered point can therefore hold -1 or a shadow index; DrawOwnPoints checks it again
    // before use.
    m_iCurrentPoint = m_iFocusPoint = m_iSelectedPoint = m_iRememberedOwnPoint = index;
    m_bZoneHidden = true;
    SetDirty(true);
    if (m_pListener) m_pListener->OnWynCtrlMouseLostCapture(this);
}

int CN6CtrlEnvelopeGraph::GetPointNumberFromPosition(const tagWynPoint* pt) const {
    if (!pt || m_aPositions.empty()) return kNone;
    // The target is larger than the drawn square. For a point size of 5 it covers the centre's x -
    // 6 to x + 7, and the same in y.
    const int box = m_mParam.pointSize + 10, margin = m_mParam.pointSize / 2 + 5;
    const auto hit = [&](int i) {
        const tagWynPoint& p = m_aPositions[static_cast<size_t>(i)];
        return p.x - margin < pt->x && pt->x < p.x - margin + box && p.y - margin < pt->y &&
               pt->y < p.y - margin + box;
    };
    const int n = m_mParam.points, m = m_mParam.shadowPoints;
    // The selected point is tried first, so it can be grabbed again when others lie over it. This
    // test also comes before the fixed-point and shadow visibility rules below.
    if (m_iSelectedPoint >= 0 && m_iSelectedPoint < n + m && hit(m_iSelectedPoint))
        return m_iSelectedPoint;
    // Runs backwards because later points are drawn over earlier ones; of points that coincide,
    // such as after a time of 0, the last one wins.
    for (int i = n - 1; i >= 0; --i) {
        if (!hit(i)) continue;
        // A fixed dot hides the own points under it but still lets the shadow search run. In that
        // search a fixed dot ends with no hit at all.
        if (i == m_mParam.fixedPoint || (i == 0 && StartFixed())) break;
        return i;
    }
    if (m_bShowShadowLines && m_bShowShadowPoints) {
        for (int j = n + m - 1; j >= n; --j) {
            if (!hit(j)) continue;
            if (j == n + m_iShadowFixedPoint || (j == n && StartFixed())) return kNone;
            return j;
        }
    }
    return kNone;
}

// ---- Drawing

void CN6CtrlEnvelopeGraph::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown() || m_aPositions.empty()) return;
    const int w = GetWidth(), h = GetHeight();
    ctx->ClearRect(static_cast<float>(m_rRect.left), static_cast<float>(m_rRect.top),
                   static_cast<float>(w), static_cast<float>(h));
    if (m_mParam.back)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, w + 4, h + 4, m_mParam.back, m_mParam.backX - 2,
                     m_mParam.backY - 2);
    // Zones go in before lines and points so that these stay visible on top. Both calls are made,
    // and DrawZone returns at once for the envelope that does not hold the current point.
    if (!m_bZoneHidden && m_iSelectedPoint > kNone) {
        DrawZone(ctx, true);
        DrawZone(ctx, false);
    }
    if (m_bShowShadowLines && m_bShowShadowPoints && m_pShadowNumberBmp) DrawLabel(ctx, true);
    if (m_mParam.shadowPoints > 0) {
        if (m_bShowShadowLines)
            DrawOutline(ctx, m_mParam.points, m_mParam.shadowPoints, m_mParam.shadowLineColor);
        if (m_bShowShadowPoints) DrawShadowPoints(ctx);
    }
    if (m_pOwnNumberBmp) DrawLabel(ctx, false);
    DrawOutline(ctx, 0, m_mParam.points, m_mParam.lineColor);
    DrawOwnPoints(ctx);
}

void CN6CtrlEnvelopeGraph::DrawOutline(CWynDrawContext* ctx, int first, int count,
                                       uint32_t colour) const {
    ctx->SetPenColor(colour);
    ctx->MoveTo(static_cast<float>(DrawnX(first)), static_cast<float>(DrawnY(first)));
    // With a single point this loop does nothing, and only the level line to the right edge is
    // drawn.
    for (int i = first + 1; i < first + count; ++i)
        ctx->LineTo(static_cast<float>(DrawnX(i)), static_cast<float>(DrawnY(i)));
    // The level after the last point runs on to the right edge.
    ctx->LineTo(static_cast<float>(m_mParam.x + m_mParam.width - 4 + GetPosition(first).x),
                static_cast<float>(DrawnY(first + count - 1)));
}

void CN6CtrlEnvelopeGraph::DrawSquare(CWynDrawContext* ctx, int i, uint32_t frame,
                                      uint32_t fill) const {
    // Centres the square on the point: a size of 5 covers x - 2 to x + 2. The frame is drawn after
    // the fill so that it is not painted over.
    const int ps = m_mParam.pointSize, h = ps / 2;
    ctx->SetBrushColor(fill);
    ctx->FillRect(DrawnX(i) - h, DrawnY(i) - h, ps, ps);
    ctx->SetPenColor(frame);
    ctx->FrameRect(DrawnX(i) - h, DrawnY(i) - h, ps, ps);
}

void CN6CtrlEnvelopeGraph::DrawDot(CWynDrawContext* ctx, int i, uint32_t colour) const {
    ctx->SetPenColor(colour);
    ctx->SetBrushColor(colour);
    ctx->FillRect(DrawnX(i) - 1, DrawnY(i) - 1, 3, 3);
    ctx->FrameRect(DrawnX(i) - 1, DrawnY(i) - 1, 3, 3);
}

void CN6CtrlEnvelopeGraph::DrawGlyph(CWynDrawContext* ctx, int i, int glyph,
                                     uint32_t colour) const {
    // A glyph number outside the table means no name is drawn.
    if (glyph < 0 || glyph >= CN6EnvelopeGlyphTable::kGlyphCount) return;
    ctx->SetBrushColor(colour);
    const int X = DrawnX(i), Y = DrawnY(i);
    for (int row = 0; row < CN6EnvelopeGlyphTable::kHeight; ++row) {
        const char* bits = CN6EnvelopeGlyphTable::sm_aszRows[glyph][row];
        // One FillRect per run of lit pixels.
        for (int col = 0; col < CN6EnvelopeGlyphTable::kWidth;) {
            if (bits[col] != '#') {
                ++col;
                continue;
            }
            int end = col;
            while (end < CN6EnvelopeGlyphTable::kWidth && bits[end] == '#') ++end;
            ctx->FillRect(X - 1 + col, Y - 2 + row, end - col, 1);
            // Scanning resumes behind the run. A row that starts with "##.#" gives one rectangle 2
            // pixels wide at column 0 and another 1 pixel wide at column 3.
            col = end;
        }
    }
}

void CN6CtrlEnvelopeGraph::DrawBrackets(CWynDrawContext* ctx, int i) const {
    // The pen is put back at the end so that the caller's drawing goes on with its own colour and
    // width.
    const uint32_t savedColour = ctx->GetPenColor();
    const float savedWidth = ctx->GetPenWidth();
    ctx->SetPenWidth(1.0f);
    ctx->SetPenColor(GetFocusColor());
    const int X = DrawnX(i), Y = DrawnY(i);
    const int L = X - 6, T = Y - 6, R = X + 6, B = Y + 6;
    // Each entry is x and y of the start, then of the end: two short strokes at each corner of a
    // box reaching 6 pixels from the centre.
    const int strokes[8][4] = {{L, T, L + 2, T}, {L, B, L + 2, B}, {R, T, R - 2, T},
                               {R, B, R - 2, B}, {L, T, L, T + 2}, {L, B, L, B - 2},
                               {R, T, R, T + 2}, {R, B, R, B - 2}};
    for (const auto& s : strokes) {
        ctx->MoveTo(s[0], s[1]);
        ctx->LineTo(s[2], s[3]);
    }
    ctx->SetPenColor(savedColour);
    ctx->SetPenWidth(savedWidth);
}

void CN6CtrlEnvelopeGraph::DrawOwnPoints(CWynDrawContext* ctx) {
    using Glyphs = CN6EnvelopeGlyphTable;
    const int n = m_mParam.points;
    const bool focused = IsFocused();
    for (int i = 0; i < n; ++i) {
        // Tested before the key highlight, so a fixed point remains a dot in this pass even while
        // it has the focus.
        if ((i == 0 && StartFixed()) || i == m_mParam.fixedPoint || i == m_mParam.secondFixedPoint) {
            DrawDot(ctx, i, m_mParam.lineColor);
        } else if (i == m_iFocusPoint && m_bKeyEditHighlight && focused) {
            DrawSquare(ctx, i, m_uCurrentFrame, m_uCurrentFill);
            // The highlight lasts for one drawing; OnKeyDown sets it again with the next key.
            // Clearing it here is why this method is not const.
            m_bKeyEditHighlight = false;
        } else {
            DrawSquare(ctx, i, m_uPointFrame, m_uPointFill);
        }
        DrawGlyph(ctx, i, Glyphs::RowGlyph(i, m_bStartFixedA, m_bStartFixedB), kGlyphColor);
    }
    // The current point on top; while a shadow point is current, the own
    // point picked before it stays highlighted.
    int top = kNone;
    if (m_iRememberedOwnPoint != kNone && IsShadow(m_iCurrentPoint)) {
        if (IsOwn(m_iRememberedOwnPoint)) top = m_iRememberedOwnPoint;
    } else if (IsOwn(m_iCurrentPoint)) {
        top = m_iCurrentPoint;
    }
    if (top == kNone) return;
    // Repeats the point above its neighbours. A second fixed point, which can be picked, turns
    // from a dot into a square here while it is current.
    DrawSquare(ctx, top, m_uCurrentFrame, m_uCurrentFill);
    // A remembered own point keeps its colour but gets no brackets, since the focus marks belong
    // to the current shadow point.
    if (top == m_iCurrentPoint && focused) DrawBrackets(ctx, top);
    DrawGlyph(ctx, top, Glyphs::CurrentGlyph(top), kGlyphColor);
}

void CN6CtrlEnvelopeGraph::DrawShadowPoints(CWynDrawContext* ctx) const {
    using Glyphs = CN6EnvelopeGlyphTable;
    const int n = m_mParam.points, m = m_mParam.shadowPoints;
    const bool focused = IsFocused(), highlight = !m_bShadowHighlightOff;
    for (int j = n; j < n + m; ++j) {
        const int k = j - n;
        // Unlike for the own points, being current comes before being fixed.
        if (j == m_iCurrentPoint && highlight) {
            DrawSquare(ctx, j, kShadowCurrentFrame, kShadowCurrentFill);
            if (focused) DrawBrackets(ctx, j);
        } else if ((k == 0 && StartFixed()) || k == m_iShadowFixedPoint ||
                   k == m_iShadowSecondFixedPoint) {
            DrawDot(ctx, j, m_mParam.shadowLineColor);
        } else {
            DrawSquare(ctx, j, m_uShadowPointFrame, m_uShadowPointFill);
        }
        DrawGlyph(ctx, j, Glyphs::RowGlyph(k, m_bStartFixedA, m_bStartFixedB), m_uShadowPointFrame);
    }
    // The loop may have drawn later points over the current one, so it is drawn again on top,
    // together with its brackets and name.
    if (!IsShadow(m_iCurrentPoint) || !highlight) return;
    DrawSquare(ctx, m_iCurrentPoint, kShadowCurrentFrame, kShadowCurrentFill);
    if (focused) DrawBrackets(ctx, m_iCurrentPoint);
    DrawGlyph(ctx, m_iCurrentPoint, Glyphs::CurrentGlyph(m_iCurrentPoint - n), kShadowCurrentFrame);
}

void CN6CtrlEnvelopeGraph::DrawZone(CWynDrawContext* ctx, bool shadow) const {
    const int n = m_mParam.points, i = m_iCurrentPoint;
    if (shadow ? !IsShadow(i) : !IsOwn(i)) return;
    const int first = shadow ? n : 0, k = i - first;
    const int ps = m_mParam.pointSize, h = ps / 2, seg = SlotWidth();
    const int x = m_mParam.x, y = m_mParam.y;
    // The time-only strip needs the point before it.
    if (k == m_iTimeOnlyPoint && k >= 1) {
        ctx->SetBrushColor(m_uTimeOnlyZoneColor);
        // Covers the whole reach of the square for times from 0 to the maximum. With the previous
        // centre at 63, a slot of 61 and a size of 5, it runs from 61 through 126, and a point at
        // full time is centred at 124.
        ctx->FillRect(x + GetPosition(i - 1).x - h, y + GetPosition(i).y - h - 1, ps + seg, ps + 2);
        return;
    }
    if (!shadow && k == m_iLevelOnlyPoint) {
        ctx->SetBrushColor(m_uLevelOnlyZoneColor);
        ctx->FillRect(x + GetPosition(i).x - h - 1, y - 1, ps + 2, m_mParam.height - ps + 11);
        return;
    }
    // Other points may move from their predecessor across one slot. The first point has no
    // predecessor, so it gets a zone only when the start is fixed.
    int left = 0;
    if (k > 0)
        left = x + GetPosition(i - 1).x - h;
    else if (StartFixed())
        left = x + GetPosition(first).x - ps;
    else
        return;
    ctx->SetBrushColor(kZoneColor);
    ctx->FillRect(left, y - 1, ps + seg, m_mParam.height - ps + 11);
}

// Puts the label near the right edge at the height of the last point, where the outline runs out
// level.
tagWynPoint CN6CtrlEnvelopeGraph::LabelPosition(bool shadow) const {
    const LabelCells& c = shadow ? m_mShadowCells : m_mOwnCells;
    const int last = shadow ? m_mParam.points + m_mParam.shadowPoints - 1 : m_mParam.points - 1;
    const int X = m_mParam.x + m_mParam.width - 7 + c.x;
    const int Y0 = m_mParam.y + GetPosition(last).y;
    // Decides whether the label goes above or below the line. For y 0, height 100 and a rect top
    // of -2, T is 148 / 2 + 7 = 81: a last point at 90 puts the label at 78, one at 40 puts it at
    // 48, before the label's own offset.
    const int T = static_cast<int>(std::trunc(1.5 * m_mParam.height + m_rRect.top)) / 2 + 7;
    return {X, (Y0 > T ? Y0 - 12 : Y0 + 8) + c.y};
}

void CN6CtrlEnvelopeGraph::DrawLabel(CWynDrawContext* ctx, bool shadow) const {
    CWynBmp* bmp = shadow ? m_pShadowNumberBmp : m_pOwnNumberBmp;
    if (shadow && m_mParam.shadowPoints < 1) return;
    const LabelCells& c = shadow ? m_mShadowCells : m_mOwnCells;
    const tagWynPoint p = LabelPosition(shadow);
    // The whole bitmap is copied at its own size. The cell sizes matter only for the veil that
    // dims the label of a disabled control.
    ctx->CopyBmp(p.x, p.y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
    if (IsEnabled()) return;
    ctx->SetBrushColor(kLabelVeil);
    ctx->FillRect(p.x, p.y, c.width * c.count, c.height);
}

void CN6CtrlEnvelopeGraph::DrawFocus(CWynDrawContext* ctx) {
    if (!ctx || !IsCreated() || !IsShown() || GetFocusColor() == 0 || m_aPositions.empty()) return;
    if (m_iFocusPoint >= 0 && static_cast<size_t>(m_iFocusPoint) < m_aPositions.size())
        DrawBrackets(ctx, m_iFocusPoint);
}

void CN6CtrlEnvelopeGraph::Erase(CWynDrawContext* ctx) {
    // The same mapping of the back bitmap as Draw, over the whole rect.
    if (!ctx || !m_mParam.back) return;
    ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_mParam.back,
                 m_mParam.backX - 2, m_mParam.backY - 2);
}

void CN6CtrlEnvelopeGraph::OnIdle(int ms) {
    // The countdown stands still while the control is disabled. 0 means it is not running; 1 hides
    // the zone in this call, so a start at 150 hides it on the 150th call.
    if (IsEnabled()) {
        if (m_iZoneCountdown == 1) {
            m_bZoneHidden = true;
            SetDirty(true);
        }
        m_iZoneCountdown = std::max(m_iZoneCountdown - 1, 0);
    }
    CWynControl::OnIdle(ms);
}

// ---- Mouse

int CN6CtrlEnvelopeGraph::ClampToRange(double v) const {
    // Works in double so that a far drag or a key step at the end of the int range is limited
    // before the conversion to int. The lower bound is held at or below the upper one because
    // std::clamp requires it.
    const double lo = GetMinIntValue(), hi = GetMaxIntValue();
    return static_cast<int>(std::clamp(v, std::min(lo, hi), hi));
}

void CN6CtrlEnvelopeGraph::Notify(int index, int level, int time) {
    if (!m_pListener) return;
    // The structure lives on the stack, so a listener must copy what it wants to keep after the
    // call.
    tagEnvelopeValue v{index, level, time};
    m_pListener->OnWynCtrlPtrValueChanged(this, &v);
}

// Shared by single and double clicks. It picks the point, offers the click to the listener, then
// opens an edit and prepares the drag. The edit is closed in OnWynMouseLostCapture.
bool CN6CtrlEnvelopeGraph::Press(int x, int y, int mods, bool doubleClick) {
    UpdateLastTime();
    m_bZoneHidden = false;
    // Without a focus point OnKeyDown refuses keys; the end of the drag sets it again.
    m_iFocusPoint = kNone;
    const tagWynPoint at{x, y};
    const int n = m_mParam.points;
    const int hit = GetPointNumberFromPosition(&at);
    m_iSelectedPoint = hit;
    // A double click leaves the shadow's highlight as the first click set it.
    const bool highlightOff = hit < 0;
    if (hit > n) {
        // The current point is still the one from before this click. It is remembered only on
        // entering the shadow, as on later clicks there it would be a shadow point.
        if (!m_bShadowSelected) {
            m_iRememberedOwnPoint = m_iCurrentPoint;
            m_bShadowSelected = true;
        }
    } else if (hit >= 0) {
        m_bShadowSelected = false;
        m_iRememberedOwnPoint = kNone;
    }
    if (!doubleClick) m_bShadowHighlightOff = highlightOff;
    SetDirty(true);
    // A listener that returns true takes the click over: no edit begins and the mouse is not
    // captured.
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) {
        if (doubleClick) return true;
        m_iZoneCountdown = 1;
        m_bShadowHighlightOff = true;
        ReleaseFocus(nullptr);
        return true;
    }
    int v = 0;
    if ((mods & kCommand) && m_pListener && m_pListener->OnWynCtrlDefaultIntValueRequired(this, &v))
        SetIntValue(v, true);
    if (hit < 0) return false;
    m_iCurrentPoint = hit;
    const tagEnvelopeValue value = GetValue(hit);
    if (m_pListener) {
        m_pListener->OnWynCtrlBeginEdit(this);
        Notify(hit, value.level, value.time);
    }
    CaptureMouse();
    SetMouseCursorForMouseDown();
    ReleaseFocus(nullptr);
    if (IsFocusSetOnClick())
        SetFocus(0);
    else
        ReleaseFocus();
    m_mLast = at;
    m_iLastTime = value.time;
    m_iLastLevel = value.level;
    const float res = m_fDragResolution;
    // The accumulators hold scaled values, with half a value added so that a drag starts in the
    // middle of a step. At resolution 10 a time of 64 starts at 645 and stays 64 from 640 up to
    // just below 650. Y grows downwards, so it counts from the maximum: size 5, maximum 127 and
    // level 100 give 10 * (2 + 27 + 0.5) = 295.
    m_fAccumulatorX = res * (static_cast<float>(value.time) + 0.5f);
    m_fAccumulatorY = res * (static_cast<float>(m_mParam.pointSize / 2 + GetMaxIntValue() - value.level) + 0.5f);
    return true;
}

bool CN6CtrlEnvelopeGraph::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    return Press(x, y, mods, false);
}

bool CN6CtrlEnvelopeGraph::OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) {
    return Press(x, y, mods, true);
}

bool CN6CtrlEnvelopeGraph::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (!HasCapture()) {
        if (m_pListener) m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
        m_mLast = {x, y};
        return true;
    }
    // A graph narrower or lower than its points has no pixels to spread
    // the range over: count one.
    const int seg = std::max(SlotWidth(), 1);
    const int H = std::max(m_mParam.height - m_mParam.pointSize, 1);
    const int dx = x - m_mLast.x, dy = y - m_mLast.y;
    float r = GetMouseDeltaRatio();
    const float res = m_fDragResolution;
    float dxs = 0, dys = 0;
    if (!(mods & kShift)) {
        // Widened to 64 bits before the subtraction, as the span between two int limits may not
        // fit an int.
        const float range = static_cast<float>(static_cast<int64_t>(GetMaxIntValue()) - GetMinIntValue() + 1);
        // A drag across one slot covers the whole range. With range 128, slot 61 and resolution
        // 10, one pixel adds about 21, or 2.1 values, at a ratio of 1. With kShift a pixel adds
        // 0.5 whatever the size of the graph, so one value takes 20 pixels.
        dxs = range * static_cast<float>(dx) * res / static_cast<float>(seg);
        dys = range * static_cast<float>(dy) * res / static_cast<float>(H);
        if (r != 1.0f) r *= 0.5f;
    } else {
        r = 1.0f;
        dxs = static_cast<float>(dx) * 0.5f;
        dys = static_cast<float>(dy) * 0.5f;
    }
    m_fAccumulatorX += dxs * r;
    m_fAccumulatorY += dys * r;
    const int time = ClampToRange(std::trunc(static_cast<double>(m_fAccumulatorX) / res));
    // Undoes the start formula in Press: 295 / 10 gives 29, less 2 is 27, and 127 - 27 is level
    // 100 again. Only the result is limited, not the accumulator, so a pointer that ran past the
    // end has to come back the same way before the value changes.
    const int level = ClampToRange(static_cast<double>(GetMaxIntValue()) -
                                   (std::trunc(static_cast<double>(m_fAccumulatorY) / res) -
                                    m_mParam.pointSize / 2));
    // Compared with the last reported values, not the stored ones, so movements within one step
    // stay silent.
    if (time != m_iLastTime || level != m_iLastLevel) Notify(m_iCurrentPoint, level, time);
    m_mLast = {x, y};
    m_iLastTime = time;
    m_iLastLevel = level;
    return true;
}

bool CN6CtrlEnvelopeGraph::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    // The edit is not finished here but in OnWynMouseLostCapture, so that a capture lost in
    // another way closes it too.
    ReleaseMouse();
    return true;
}

void CN6CtrlEnvelopeGraph::OnWynMouseLostCapture(CWynMouse*) {
    CWynMouse* mouse = CWynMouse::GetInstance();
    if (mouse) mouse->SetCursorById(0);
    if (m_pListener) {
        // A drag the host's replacement of the state ended reports no value
        // of the state before.
        if (!mouse || !mouse->IsCaptureOutdated()) {
            // Reports the stored value, which is what the owner last set, not the last position of
            // the drag.
            const tagEnvelopeValue v = GetValue(m_iCurrentPoint);
            Notify(m_iCurrentPoint, v.level, v.time);
        }
        m_pListener->OnWynCtrlEndEdit(this);
    }
    m_bZoneHidden = true;
    // Lets the keys carry on with the point just dragged.
    m_iFocusPoint = m_iCurrentPoint;
    SetDirty(true);
    if (m_pListener) m_pListener->OnWynCtrlMouseLostCapture(this);
}

// ---- Keys

bool CN6CtrlEnvelopeGraph::OnKeyDown(int key, int, int) {
    const int f = m_iFocusPoint;
    // Refuses keys during a drag and when no point has the focus, which covers both -1 and -2.
    if (HasCapture() || f < 0 || f >= m_mParam.points + m_mParam.shadowPoints) return false;
    m_bZoneHidden = false;
    m_bKeyEditHighlight = true;
    SetDirty(true);
    // Each step starts from the stored value, so a repeated key advances only if the owner has set
    // the previous result back.
    const tagEnvelopeValue before = GetValue(f);
    int64_t time = before.time, level = before.level;
    // A fineTimeStep of 1 moves the time by 1, and 0 moves it by 2. Levels move by 1 in either
    // case.
    const int step = 2 - m_mParam.fineTimeStep;
    switch (key) {
        case 28: time -= step; break;
        case 29: time += step; break;
        case 30: ++level; break;
        case 31: --level; break;
        default: m_iZoneCountdown = 1; return false;
    }
    m_iZoneCountdown = kZoneTicksAfterKey;
    const int t = ClampToRange(static_cast<double>(time)), l = ClampToRange(static_cast<double>(level));
    // At the end of the range nothing is reported, but the key still counts as handled.
    if (t != before.time || l != before.level) Notify(f, l, t);
    return true;
}
