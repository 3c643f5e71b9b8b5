/*
 * Draws the level over frequency of a four-stage filter for one setting, and optionally for a
 * second one behind it, and turns drags and key presses on their handles into change requests. The
 * setters write m_pValues and recompute m_pPositions; Draw takes the curves from the values,
 * through CurveSamples, CurvePoint and ResponseDb, and the handles from the positions. The pointer
 * and key methods leave m_pValues to the setters: they send the wanted value to m_pListener, and
 * the picture follows once the owner sets it back. Create has to come first, because it allocates
 * both arrays and the setters do nothing without them.
 */
#include "editor/controls/CN6CtrlFilterGraph.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "editor/controls/FilterCoefTBL.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/WynToolkitClock.h"

namespace {

// kShift and kCommand are bits tested in the mods argument of the pointer methods. kNone is
// negative, so IsPoint rejects it like an index out of range.
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr int kNone = -2;

// What a graph holds before Create and after Destroy.
constexpr tagN6CtrlFilterGraphParam kInitParam = {
    0, 0, 250, 100, nullptr, 0, 0, 0, 0, 5, 5, 0, 127, 1.0f, 10.0f, 1, 0, 0, 0, 0, 0, -1, -1,
    0xFF000000, 0xFFFF0000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,
    0xFF000000, 0xFF000000, 0xFF000000, {0, 0, nullptr, 0, 0, 0}, {0, 0, nullptr, 0, 0, 0}};

// The response is evaluated at this rate, 2 x 15,625 Hz.
constexpr double kRate = 31250.0;
constexpr double kTopFrequency = 15625.0;
// Sample i lies (i - 690) / 120 octaves from 440 Hz, so the index range starts near 8.2 Hz. The
// top frequency ends a curve earlier, at i = 1308.
constexpr int kSamples = 1380;
constexpr double kFloorDb = -90.0;

constexpr uint32_t kBandColor = 0x3CA5ACB3;   // cutoff only: a band through the middle
constexpr uint32_t kUpperColor = 0x25A5ACB3;  // cutoff and resonance: the upper half
constexpr uint32_t kOwnFill = 0x17E5E5E5, kOwnLine = 0xAFE5E5E5;
constexpr uint32_t kShadowFill = 0x28657481;
constexpr uint32_t kVeil = 0x7F000000;

}  // namespace

// clang-format off
const int32_t CN6CtrlFilterGraph::sm_aiConvertCutoffRealWave[100] = {
     6,  7,  8,  9, 10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 29, 30, 31, 32, 33, 34, 35, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 58, 59,
    60, 61, 62, 63, 64, 65, 66, 67, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 88, 89, 90, 91, 92, 93, 94, 95, 99};
// Equal to the table above up to cutoff 89. From 90 on the rows restart at 83 and climb in larger
// steps to 99; ResponseDb uses these rows with FilterCoefTBLResoOffWave when it is given no
// resonance.
const int32_t CN6CtrlFilterGraph::sm_aiConvertCutoffResoOffWave[100] = {
     6,  7,  8,  9, 10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 29, 30, 31, 32, 33, 34, 35, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 58, 59,
    60, 61, 62, 63, 64, 65, 66, 67, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
    78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 83, 85, 86, 87, 89, 91, 93, 95, 97, 99};
// clang-format on

CN6CtrlFilterGraph::CN6CtrlFilterGraph()
    : m_pOwnLabelBmp(nullptr), m_pShadowLabelBmp(nullptr), m_bShowShadowPoints(false),
      m_iOwnResonanceState(-1), m_iShadowResonanceState(-1), m_mParam(kInitParam),
      m_pValues(nullptr), m_pPositions(nullptr), m_mOwnLabel{1, 1, nullptr, 0, 0, 0},
      m_mShadowLabel{1, 1, nullptr, 0, 0, 0}, m_iCurrent(kNone), m_iFocusPoint(kNone),
      m_fResolution(0), m_fAccX(0), m_fAccY(0), m_mLast{0, 0}, m_iLastCutoff(0),
      m_iLastResonance(0), m_uLastDragTime(0), m_bShowShadowLines(false), m_uCurrentFill(0),
      m_uCurrentFrame(0), m_uPointFill(0), m_uPointFrame(0), m_uShadowCurrentFill(0),
      m_uShadowCurrentFrame(0), m_uShadowPointFill(0), m_uShadowPointFrame(0), m_iOwnRawCutoff(0),
      m_iShadowRawCutoff(0) {}

// The arrays are freed even if the control is no longer created; after Destroy they are null
// already and FreeArrays has nothing to do.
CN6CtrlFilterGraph::~CN6CtrlFilterGraph() {
    if (IsCreated()) CWynControl::Destroy();
    FreeArrays();
}

// The pointers are nulled because null is how the setters, Draw and the hit test recognise a graph
// without arrays. It also makes a second call harmless.
void CN6CtrlFilterGraph::FreeArrays() {
    delete[] m_pValues;
    delete[] m_pPositions;
    m_pValues = nullptr;
    m_pPositions = nullptr;
}

bool CN6CtrlFilterGraph::Create(const tagN6CtrlFilterGraphParam* p, int id, int subId) {
    // A negative shadow count would size the arrays below zero.
    if (!p || p->width < 1 || p->height < 1 || p->points < 1 || p->shadowPoints < 0) return false;
    m_mParam = *p;
    SetMinIntValue(p->minValue, true);
    SetMaxIntValue(p->maxValue, true);
    m_fResolution = p->dragResolution;
    m_bShowShadowLines = p->showShadowLines != 0;
    m_bShowShadowPoints = p->showShadowPoints != 0;
    m_uCurrentFill = p->currentFill;
    m_uCurrentFrame = p->currentFrame;
    m_uPointFill = p->pointFill;
    m_uPointFrame = p->pointFrame;
    m_uShadowCurrentFill = p->shadowCurrentFill;
    m_uShadowCurrentFrame = p->shadowCurrentFrame;
    m_uShadowPointFill = p->shadowPointFill;
    m_uShadowPointFrame = p->shadowPointFrame;
    m_mOwnLabel = p->ownLabel;
    m_mShadowLabel = p->shadowLabel;
    // Cell sizes of 0 are filled in on the member copies; m_mParam keeps the record as it was
    // passed. A bitmap 1280 high gives cells 10 high.
    for (tagN6CtrlFilterGraphLabel* l : {&m_mOwnLabel, &m_mShadowLabel}) {
        if (!l->bmp || l->count <= 0) continue;
        if (l->cellWidth == 0) l->cellWidth = l->bmp->GetWidth();
        if (l->cellHeight == 0) l->cellHeight = l->bmp->GetHeight() / 128;
    }
    // DrawLabel is given these public fields and not the bmp of the label records, so the owner
    // can exchange or clear a picture after Create.
    m_pOwnLabelBmp = m_mOwnLabel.bmp;
    m_pShadowLabelBmp = m_mShadowLabel.bmp;
    // Create may run again on a live graph; without this the earlier arrays would leak.
    FreeArrays();
    const int count = p->points + p->shadowPoints;
    // The parentheses zero every element, so all values and positions start at 0 until a setter
    // runs.
    m_pValues = new tagFilterValue[count]();
    m_pPositions = new tagWynPoint[count]();
    for (int i = 0; i < count; ++i) m_pValues[i].index = i;
    // Indices kept from an earlier Create could lie outside the new arrays.
    m_iCurrent = kNone;
    m_iFocusPoint = kNone;
    // The control's rect reaches 2 pixels beyond the value area at the left and top and 4 at the
    // right and bottom. Curve samples are relative to this rect, while handle positions are
    // relative to the value area.
    SetCreated({p->x - 2, p->y - 2, p->x + p->width + 4, p->y + p->height + 4}, id, subId);
    SetDirty(true);
    return true;
}

void CN6CtrlFilterGraph::Destroy() {
    FreeArrays();
    m_mParam = kInitParam;
    CWynControl::Destroy();
}

// ---- Values.

// Own points are 0..n-1, the shadow's n..n+m-1; each side has its own positions.
void CN6CtrlFilterGraph::SetRange(int first, int count, const tagFilterValue* v, bool redraw) {
    // The callers check single indices; this line covers a missing value, a graph without arrays
    // and an empty side, such as SetShadowFilterAllValue with no shadow points.
    if (!v || !m_pValues || count < 1) return;
    // v is one value, not an array: each point of the range receives the same cutoff and resonance
    // and keeps its own index. Neither number is clamped to the value range here.
    for (int i = first; i < first + count; ++i) {
        m_pValues[i].resonance = v->resonance;
        m_pValues[i].cutoff = v->cutoff;
    }
    // A range lies wholly on one side, so its first index tells which positions have to be
    // recomputed.
    if (first < m_mParam.points)
        CalcPoints();
    else
        CalcShadowPoints();
    if (redraw) SetDirty(true);
}

// out is addressed with the same absolute index as m_pValues, so it needs first + count elements.
// With one own and one shadow point, the shadow call writes out[1] and leaves out[0] alone. The
// index fields in out are not filled in.
bool CN6CtrlFilterGraph::GetRange(tagFilterValue* out, int first, int count) const {
    if (!out || !m_pValues) return false;
    for (int i = first; i < first + count; ++i) {
        out[i].resonance = m_pValues[i].resonance;
        out[i].cutoff = m_pValues[i].cutoff;
    }
    return true;
}

void CN6CtrlFilterGraph::SetFilterValue(int index, const tagFilterValue* v, bool redraw) {
    if (index >= 0 && index < m_mParam.points) SetRange(index, 1, v, redraw);
}

void CN6CtrlFilterGraph::SetFilterValue(const tagFilterValue* v, bool redraw) {
    if (v) SetFilterValue(v->index, v, redraw);
}

// v must point to a tagFilterValue. Only own points are reached this way: an index of
// m_mParam.points or more is ignored, and shadow values need the shadow setters.
void CN6CtrlFilterGraph::SetPtrValue(const void* v, bool redraw) {
    SetFilterValue(static_cast<const tagFilterValue*>(v), redraw);
}

bool CN6CtrlFilterGraph::GetFilterValue(tagFilterValue* out, int index) const {
    if (!out || !m_pValues || index < 0 || index >= m_mParam.points) return false;
    *out = {index, m_pValues[index].resonance, m_pValues[index].cutoff};
    return true;
}

void CN6CtrlFilterGraph::SetFilterAllValue(const tagFilterValue* v, bool redraw) {
    SetRange(0, m_mParam.points, v, redraw);
}

bool CN6CtrlFilterGraph::GetFilterAllValue(tagFilterValue* out) const {
    return GetRange(out, 0, m_mParam.points);
}

// index counts from 0 within the shadow, unlike the index that Report sends, which is the absolute
// one. With one own point, a drag of the first shadow point arrives as 1 and is set back here as
// 0.
void CN6CtrlFilterGraph::SetShadowFilterValue(int index, const tagFilterValue* v, bool redraw) {
    if (index >= 0 && index < m_mParam.shadowPoints) SetRange(m_mParam.points + index, 1, v, redraw);
}

void CN6CtrlFilterGraph::SetShadowFilterValue(const tagFilterValue* v, bool redraw) {
    if (v) SetShadowFilterValue(v->index, v, redraw);
}

bool CN6CtrlFilterGraph::GetShadowFilterValue(tagFilterValue* out, int index) const {
    if (!out || !m_pValues || index < 0 || index >= m_mParam.shadowPoints) return false;
    const tagFilterValue& p = m_pValues[m_mParam.points + index];
    *out = {index, p.resonance, p.cutoff};
    return true;
}

void CN6CtrlFilterGraph::SetShadowFilterAllValue(const tagFilterValue* v, bool redraw) {
    SetRange(m_mParam.points, m_mParam.shadowPoints, v, redraw);
}

bool CN6CtrlFilterGraph::GetShadowFilterAllValue(tagFilterValue* out) const {
    // Laid out like the graph's own array: own points first.
    return GetRange(out, m_mParam.points, m_mParam.shadowPoints);
}

tagWynPoint CN6CtrlFilterGraph::GetPosition(int i) const {
    return IsPoint(i) && m_pPositions ? m_pPositions[i] : tagWynPoint{0, 0};
}

// ---- Positions.

tagWynPoint CN6CtrlFilterGraph::Place(const tagFilterValue& v, int size) const {
    // The handle's centre stays half a handle inside the area. With width 250, size 5 and maximum
    // 127, h is 2 and W is 245, so cutoff 0 gives x = 2, 64 gives 125 and 127 gives 247. Resonance
    // counts upwards from the bottom. The 64-bit type keeps the products from overflowing.
    const int64_t h = size / 2, H = m_mParam.height - size, W = m_mParam.width - size;
    // A maximum of 0 has no scale: the handle rests at the zero value.
    const int64_t max = GetMaxIntValue();
    if (max == 0) return {static_cast<int32_t>(h), static_cast<int32_t>(h + H)};
    return {static_cast<int32_t>(h + v.cutoff * W / max),
            static_cast<int32_t>(h + H - v.resonance * H / max)};
}

// Places the first own point, the one whose handle and curve Draw shows.
void CN6CtrlFilterGraph::CalcPoints() {
    if (!m_pValues || !m_pPositions) return;
    m_pPositions[0] = Place(m_pValues[0], m_mParam.pointSize);
}

void CN6CtrlFilterGraph::CalcShadowPoints() {
    if (!m_pValues || !m_pPositions || m_mParam.shadowPoints < 1) return;
    const int n = m_mParam.points;
    m_pPositions[n] = Place(m_pValues[n], m_mParam.shadowPointSize);
}

// ---- The response.

int CN6CtrlFilterGraph::TableRow(int cutoff, bool resonanceOn) {
    // The two tables part at cutoff 90: there the row is 88 with resonance on and 83 with it off.
    const int c = std::clamp(cutoff, 0, 99);
    const int k = !resonanceOn && c >= 90 ? sm_aiConvertCutoffResoOffWave[c] : sm_aiConvertCutoffRealWave[c];
    return std::clamp(k, 0, 99);
}

double CN6CtrlFilterGraph::ResponseDb(int cutoff, int resonance, bool resonanceOn, double f) {
    const int c = std::clamp(cutoff, 0, 99);
    const int k = TableRow(c, resonanceOn);
    double a, b = 0.0, r = 0.0;
    // A negative resonance selects column 0 and leaves b and r at 0, which reduces the formula
    // below to four plain one-pole stages.
    if (resonance < 0) {
        a = (c >= 90 ? FilterCoefTBLResoOffWave : FilterCoefTBLRealWave)[k][0];
    } else {
        a = FilterCoefTBLRealWave[k][1];
        b = FilterCoefTBLRealWave[k][2];
        // Resonance 0 to 99 becomes a feedback of 0 to 3.9, for example 1.3 at 33; anything above
        // 99 counts as 99.
        r = 3.9 * std::min(resonance, 99) / 99.0;
    }
    // Four equal one-pole stages with feedback r through a one-sample delay
    // and a first-order all-pass; the denominator expanded in z^-1.
    const double G = std::pow(1.0 - a, 4);
    const double c1 = 4 * a + b + r * G * b, c2 = 6 * a * a + 4 * a * b + r * G;
    const double c3 = 4 * a * a * a + 6 * a * a * b, c4 = a * a * a * a + 4 * a * a * a * b;
    const double c5 = a * a * a * a * b;
    const double w = 2.0 * std::numbers::pi * f / kRate;
    // z(n) is a delay of n samples at frequency f, that is z^-n on the unit circle. At 15,625 Hz w
    // equals pi, the highest frequency this rate can represent.
    auto z = [w](int n) { return std::complex<double>(std::cos(n * w), -std::sin(n * w)); };
    const std::complex<double> num = G * (1.0 - b * z(1));
    const std::complex<double> den = 1.0 - c1 * z(1) + c2 * z(2) - c3 * z(3) + c4 * z(4) - c5 * z(5);
    return 20.0 * std::log10(std::abs(num) / std::abs(den));
}

bool CN6CtrlFilterGraph::CurvePoint(int cutoff, int resonance, bool resonanceOn, int i, float* x,
                                    float* y) {
    // 120 samples make an octave: i = 690 is 440 Hz and i = 810 is 880 Hz.
    const double f = 440.0 * std::pow(2.0, (i - 690) / 120.0);
    // The scale below is fixed in pixels and does not stretch with the graph: 45 per decade across
    // and 1.6 per dB down. A level of 0 dB lies at y = 39.5 and -20 dB at y = 71.5.
    const double db = ResponseDb(cutoff, resonance, resonanceOn, f);
    // The top row sits further left so that the open filter's knee lands on the edge.
    const float o = TableRow(cutoff, resonanceOn) == 99 ? 4.85f : 1.0f;
    *x = (45.0f * static_cast<float>(std::log10(f)) - 44.0f) - o;
    *y = 40.0f - (1.6f * static_cast<float>(db) + 0.5f);
    // A level of minus infinity, from a numerator of zero, fails this test too and becomes a gap.
    return db >= kFloorDb;
}

// ---- Drawing.

void CN6CtrlFilterGraph::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top;
    ctx->ClearRect(static_cast<float>(l), static_cast<float>(t), static_cast<float>(GetWidth()),
                   static_cast<float>(GetHeight()));
    // The source offset is moved by the same 2 pixels as the control's rect, so the picture stays
    // aligned with the value area.
    if (m_mParam.back)
        ctx->CopyBmp(l, t, GetWidth(), GetHeight(), m_mParam.back, m_mParam.backX - 2, m_mParam.backY - 2);
    if (!m_pValues || !m_pPositions) return;
    // n is also the array index of the first shadow point, and is used as such below.
    const int n = m_mParam.points, m = m_mParam.shadowPoints;
    const bool shadow = m > 0 && m_bShowShadowPoints;
    if (shadow && m_bShowShadowLines && m_pShadowLabelBmp)
        DrawLabel(ctx, m_mShadowLabel, m_pShadowLabelBmp, n + m - 1);
    if (m_pOwnLabelBmp) DrawLabel(ctx, m_mOwnLabel, m_pOwnLabelBmp, n - 1);
    // m_iCurrent names a point only from a press until the capture is lost, so the region shows
    // during a drag. It is painted before the curves and handles and therefore lies under them.
    if (m > 0 && m_iCurrent == n) DrawValueRegion(ctx, n, m_iShadowResonanceState);
    if (m_iCurrent == 0) DrawValueRegion(ctx, 0, m_iOwnResonanceState);
    // The stored cutoff is twice the raw one, so 198 stands for 99. GetOwnRawCutoff and
    // GetShadowRawCutoff return what the latest Draw left here, not the latest value set.
    m_iOwnRawCutoff = m_pValues[0].cutoff / 2;
    m_iShadowRawCutoff = m > 0 ? m_pValues[n].cutoff / 2 : 0;
    if (shadow) DrawCurve(ctx, n, m_iShadowResonanceState, true);
    DrawCurve(ctx, 0, m_iOwnResonanceState, false);
    const bool focused = IsFocused();
    if (shadow) {
        if (m_iCurrent == n)
            DrawHandle(ctx, n, m_uShadowCurrentFill, m_uShadowCurrentFrame, focused);
        else
            DrawHandle(ctx, n, m_uShadowPointFill, m_uShadowPointFrame, false);
    }
    if (m_iCurrent == 0)
        DrawHandle(ctx, 0, m_uCurrentFill, m_uCurrentFrame, focused);
    else
        DrawHandle(ctx, 0, m_uPointFill, m_uPointFrame, false);
    // During a drag m_iFocusPoint is kNone and DrawHandle adds the brackets; once the capture is
    // lost the point moves to m_iFocusPoint and this call draws them.
    if (focused) DrawFocus(ctx);
    // A disabled graph shows through a dark veil, as the other controls do.
    if (!IsEnabled()) {
        const uint32_t saved = ctx->GetBrushColor();
        ctx->SetBrushColor(kVeil);
        ctx->FillRect(m_mParam.x, m_mParam.y, m_mParam.width, m_mParam.height);
        ctx->SetBrushColor(saved);
    }
}

void CN6CtrlFilterGraph::DrawLabel(CWynDrawContext* ctx, const tagN6CtrlFilterGraphLabel& label,
                                   CWynBmp* bmp, int point) const {
    if (!IsPoint(point)) return;
    // The picture follows the handle sideways only; its height depends on the value area's bottom
    // edge and the label's offset.
    ctx->CopyBmp(m_mParam.x + m_pPositions[point].x + label.x, m_mParam.y + m_mParam.height + label.y,
                 bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
}

void CN6CtrlFilterGraph::DrawValueRegion(CWynDrawContext* ctx, int, int32_t state) const {
    const int ps = m_mParam.pointSize, x = m_mParam.x, y = m_mParam.y, w = m_mParam.width;
    // With height 100 and pointSize 5, half is 51. The band then covers y + 46 up to y + 56, and
    // the upper region y - 1 up to y + 50.
    const int half = (m_mParam.height - ps + 8) / 2;
    const uint32_t saved = ctx->GetBrushColor();
    if (state == -1) {
        ctx->SetBrushColor(kBandColor);
        ctx->FillRect(x - 1, y - ps + half, w + 2, 2 * ps);
    } else {
        ctx->SetBrushColor(kUpperColor);
        ctx->FillRect(x - 1, y - 1, w + 2, half);
    }
    ctx->SetBrushColor(saved);
}

int CN6CtrlFilterGraph::CurveSamples(int cutoff, int resonance, bool resonanceOn, int step,
                                     tagCurveSample* out, int capacity) {
    int count = 0;
    for (int i = 0; i < kSamples && count < capacity; i += step) {
        // The frequency rises with i, so the first one above the limit ends the curve. Step 2
        // yields 655 samples and step 4 yields 328.
        if (440.0 * std::pow(2.0, (i - 690) / 120.0) > kTopFrequency) break;
        tagCurveSample& s = out[count++];
        s.audible = CurvePoint(cutoff, resonance, resonanceOn, i, &s.x, &s.y);
    }
    return count;
}

void CN6CtrlFilterGraph::DrawSamples(CWynDrawContext* ctx, const tagCurveSample* samples, int count,
                                     int left, int top, int width, int height, uint32_t fill,
                                     uint32_t line) {
    const float l = static_cast<float>(left), t = static_cast<float>(top);
    // The rect starts 2 pixels before the value area, so the area runs from 2 to width + 1 and
    // height + 1 in sample coordinates. The strict comparisons below keep each sample drawn inside
    // those edges.
    const float bottom = static_cast<float>(height + 1), right = static_cast<float>(width + 1);
    bool first = true, gap = false;
    float px = 0, py = 0;
    for (int k = 0; k < count; ++k) {
        const float x = samples[k].x, y = samples[k].y;
        if (!samples[k].audible) {
            // An inaudible sample draws nothing; the flag makes the next audible one start a new
            // piece of the curve.
            gap = true;
        } else if (first) {
            // The first audible sample has no predecessor to connect to, so it only supplies the
            // start of the next segment.
            first = false;
            gap = false;
        } else {
            if (gap) {
                // The curve starts again here, with no segment across the gap.
                px = x;
                py = y;
                gap = false;
            }
            if (y > 2 && y < bottom && x > 2 && x < right) {
                // The fill line comes before the curve segment, so the curve stays on top of its
                // own column.
                ctx->SetPenColor(fill);
                ctx->MoveTo(l + x, t + y);
                ctx->LineTo(l + x, t + bottom);
                ctx->SetPenColor(line);
                ctx->MoveTo(l + px, t + py);
                ctx->LineTo(l + x, t + y);
            }
        }
        // Runs for samples outside the area as well, so a curve entering the area is joined to its
        // true previous sample and not to the last one drawn.
        px = x;
        py = y;
    }
}

void CN6CtrlFilterGraph::DrawCurve(CWynDrawContext* ctx, int point, int32_t state, bool shadow) const {
    // The stored resonance is offset by 99, so 148 becomes 49. With the switch off, -1 asks
    // ResponseDb for the curve without resonance, and a stored value below 99 has the same effect.
    const int q = state != -1 ? m_pValues[point].resonance - 99 : -1;
    // The buffer holds 690 samples, enough for a step of 2. A step of 1 would need 1309, and the
    // capacity check would cut off the upper end of the curve.
    tagCurveSample samples[kSamples / 2];
    const int count = CurveSamples(m_pValues[point].cutoff / 2, q, state != -1, shadow ? 4 : 2,
                                   samples, kSamples / 2);
    const uint32_t savedPen = ctx->GetPenColor();
    const float savedWidth = ctx->GetPenWidth();
    ctx->SetPenWidth(shadow ? 1.0f : 0.9f);
    DrawSamples(ctx, samples, count, m_rRect.left, m_rRect.top, m_mParam.width, m_mParam.height,
                shadow ? kShadowFill : kOwnFill, shadow ? m_mParam.shadowLineColor : kOwnLine);
    ctx->SetPenColor(savedPen);
    ctx->SetPenWidth(savedWidth);
}

void CN6CtrlFilterGraph::DrawHandle(CWynDrawContext* ctx, int point, uint32_t fill, uint32_t frame,
                                    bool brackets) const {
    // For an odd size the position is the exact middle: 5 gives h = 2 and a square from 2 pixels
    // before to 2 after it.
    const int ps = m_mParam.pointSize, h = ps / 2;
    const int x = m_mParam.x + m_pPositions[point].x - h, y = m_mParam.y + m_pPositions[point].y - h;
    const uint32_t savedBrush = ctx->GetBrushColor(), savedPen = ctx->GetPenColor();
    ctx->SetBrushColor(fill);
    ctx->FillRect(x, y, ps, ps);
    ctx->SetPenColor(frame);
    ctx->FrameRect(x, y, ps, ps);
    ctx->SetBrushColor(savedBrush);
    ctx->SetPenColor(savedPen);
    if (brackets) DrawBrackets(ctx, point);
}

void CN6CtrlFilterGraph::DrawBrackets(CWynDrawContext* ctx, int point) const {
    const int X = m_mParam.x + m_pPositions[point].x, Y = m_mParam.y + m_pPositions[point].y;
    // The four corners lie 5 pixels from the handle's centre whatever pointSize is; each is made
    // of two short strokes.
    const int L = X - 5, T = Y - 5, R = X + 5, B = Y + 5;
    const uint32_t savedPen = ctx->GetPenColor();
    const float savedWidth = ctx->GetPenWidth();
    ctx->SetPenWidth(1.0f);
    ctx->SetPenColor(GetFocusColor());
    const int strokes[8][4] = {{L, T, L + 2, T}, {L, B, L + 2, B}, {R, T, R - 2, T}, {R, B, R - 2, B},
                               {L, T, L, T + 2}, {L, B, L, B - 2}, {R, T, R, T + 2}, {R, B, R, B - 2}};
    for (const auto& s : strokes) {
        ctx->MoveTo(s[0], s[1]);
        ctx->LineTo(s[2], s[3]);
    }
    ctx->SetPenColor(savedPen);
    ctx->SetPenWidth(savedWidth);
}

void CN6CtrlFilterGraph::DrawFocus(CWynDrawContext* ctx) {
    if (!ctx || !IsCreated() || !IsShown() || GetFocusColor() == 0 || !m_pPositions) return;
    if (IsPoint(m_iFocusPoint)) DrawBrackets(ctx, m_iFocusPoint);
}

void CN6CtrlFilterGraph::Erase(CWynDrawContext* ctx) {
    // The same piece of the page that Draw lays under the graph, so that
    // hiding it leaves the page as it was (handles and labels included).
    if (!ctx || !m_mParam.back) return;
    ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_mParam.back,
                 m_mParam.backX - 2, m_mParam.backY - 2);
}

// ---- Hit test and pointer.

int CN6CtrlFilterGraph::GetPointNumberFromPosition(const tagWynPoint* pt) const {
    if (!pt || !m_pPositions) return kNone;
    // With pointSize 5 the margin is 7 and the box 15, so a handle accepts pointers from 6 pixels
    // before its centre to 7 after it, more than the square it shows.
    const int ps = m_mParam.pointSize, box = ps + 10, margin = ps / 2 + 5;
    auto hit = [&](int i) {
        const tagWynPoint& p = m_pPositions[i];
        return p.x - margin < pt->x && pt->x < p.x - margin + box && p.y - margin < pt->y &&
               pt->y < p.y - margin + box;
    };
    const int n = m_mParam.points, m = m_mParam.shadowPoints;
    // Higher indices are tried first and win where handles overlap, and own points win over shadow
    // points.
    for (int i = n - 1; i >= 0; --i) {
        if (!hit(i)) continue;
        // A fixed own point under the pointer ends the search among the own points, but a shadow
        // handle at the same place can still be picked.
        if (i == m_mParam.fixedPoint || (i == 0 && (m_mParam.startFixedA || m_mParam.startFixedB))) break;
        return i;
    }
    if (m_bShowShadowPoints)
        for (int i = n + m - 1; i >= n; --i)
            if (hit(i)) return i;
    return kNone;
}

float CN6CtrlFilterGraph::GetDeltaRatio() { return SpeedRatio(&m_uLastDragTime); }

void CN6CtrlFilterGraph::TakeOrReleaseFocus() {
    if (IsFocusSetOnClick())
        SetFocus(0);
    else
        ReleaseFocus(nullptr);  // a press here ends typing elsewhere
}

// Sends the wanted value without storing it. The handle and curve stay where they are until the
// listener's owner calls a setter.
void CN6CtrlFilterGraph::Report(int index, int resonance, int cutoff) {
    tagFilterValue v{index, resonance, cutoff};
    if (m_pListener) m_pListener->OnWynCtrlPtrValueChanged(this, &v);
}

bool CN6CtrlFilterGraph::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    m_uLastDragTime = static_cast<uint32_t>(WynToolkitTimeMs());
    UpdateLastTime();
    m_iFocusPoint = kNone;
    SetDirty(true);  // the focus brackets go
    const tagWynPoint at{x, y};
    const int hit = GetPointNumberFromPosition(&at);
    // A listener that returns true takes the press over: focus is settled, but no point becomes
    // current and no edit begins.
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) {
        TakeOrReleaseFocus();
        return true;
    }
    int v = 0;
    if ((mods & kCommand) && m_pListener && m_pListener->OnWynCtrlDefaultIntValueRequired(this, &v))
        SetIntValue(v, true);
    if (!IsPoint(hit)) return false;
    m_iCurrent = hit;
    // A reference, so a value that the listener sets during the calls below is the one the drag
    // starts from.
    const tagFilterValue& p = m_pValues[hit];
    if (m_pListener) m_pListener->OnWynCtrlBeginEdit(this);
    // The unchanged value is sent at the press, so the listener also hears of a click without
    // movement.
    Report(hit, p.resonance, p.cutoff);
    CaptureMouse();
    SetMouseCursorForMouseDown();
    TakeOrReleaseFocus();
    m_mLast = at;
    m_iLastCutoff = p.cutoff;
    m_iLastResonance = p.resonance;
    const float max = static_cast<float>(GetMaxIntValue());
    // The accumulators hold values times the resolution. The added half puts them mid-step, so
    // truncation gives the starting value back: resolution 10 and cutoff 64 give 645, and 645 / 10
    // truncates to 64. Y also counts down from the maximum and includes half a handle, which
    // OnWynMouseMove subtracts again.
    m_fAccX = m_fResolution * (static_cast<float>(p.cutoff) + 0.5f);
    m_fAccY = m_fResolution * (max - static_cast<float>(p.resonance) +
                               static_cast<float>(m_mParam.pointSize / 2) + 0.5f);
    return true;
}

bool CN6CtrlFilterGraph::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    // Without capture this is plain hovering: the listener is told and no value changes.
    if (!HasCapture()) {
        if (m_pListener) m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
        m_mLast = {x, y};
        return true;
    }
    const int ps = m_mParam.pointSize;
    // A value area no wider (or taller) than a handle still drags: one pixel of scale.
    const float W = static_cast<float>(std::max(m_mParam.width - ps, 1));
    const float H = static_cast<float>(std::max(m_mParam.height - ps, 1));
    float dx = m_fResolution * static_cast<float>(x - m_mLast.x);
    float dy = m_fResolution * static_cast<float>(y - m_mLast.y);
    float r = GetMouseDeltaRatio();
    // Normally a drag across the whole travel covers the whole range: with range 128 and W = 245,
    // 10 pixels move the cutoff by about 5.2. With shift, each pixel is half a value and the speed
    // factor is off, for fine setting.
    if (!(mods & kShift)) {
        const float range = static_cast<float>(GetMaxIntValue()) - static_cast<float>(GetMinIntValue()) + 1.0f;
        dx = dx * range / W;
        dy = dy * range / H;
    } else {
        r = 1.0f;
        dx *= 0.5f;
        dy *= 0.5f;
    }
    m_fAccX += dx;  // the cutoff follows the pointer whatever its speed
    m_fAccY += dy * r;
    // std::clamp requires lo <= hi, which a maximum below the minimum would violate.
    const int lo = GetMinIntValue(), hi = std::max(lo, GetMaxIntValue());
    // Without a resolution there is no scale: the values stay.
    int cutoff = m_iLastCutoff, resonance = m_iLastResonance;
    if (m_fResolution != 0.0f) {
        // Clamping happens in double before the cast, so a far drag cannot overflow the int. The
        // accumulators themselves are not clamped: a pointer dragged past the end has to come back
        // the same distance before the value moves again.
        const double cx = std::trunc(static_cast<double>(m_fAccX) / m_fResolution);
        const double cy = std::trunc(static_cast<double>(m_fAccY) / m_fResolution);
        cutoff = static_cast<int>(std::clamp<double>(cx, lo, hi));
        resonance = static_cast<int>(std::clamp<double>(GetMaxIntValue() - (cy - ps / 2), lo, hi));
    }
    // Movement smaller than one value collects in the accumulators and is reported once it adds up
    // to a whole step.
    if (m_pListener && (cutoff != m_iLastCutoff || resonance != m_iLastResonance))
        Report(m_iCurrent, resonance, cutoff);
    m_mLast = {x, y};
    m_iLastCutoff = cutoff;
    m_iLastResonance = resonance;
    return true;
}

// The edit is not closed here but in OnWynMouseLostCapture, which also serves a capture that ends
// without a button release.
bool CN6CtrlFilterGraph::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    ReleaseMouse();
    return true;
}

void CN6CtrlFilterGraph::OnWynMouseLostCapture(CWynMouse*) {
    CWynMouse* mouse = CWynMouse::GetInstance();
    if (mouse) mouse->SetCursorById(0);
    // m_iCurrent is set right before OnWynCtrlBeginEdit, so testing it pairs each end with a
    // begin. The final report carries the stored value, which is what the owner accepted, not the
    // last one requested.
    if (m_pListener && IsPoint(m_iCurrent)) {
        // A drag the host's replacement of the state ended reports no value
        // of the state before.
        if (!mouse || !mouse->IsCaptureOutdated())
            Report(m_iCurrent, m_pValues[m_iCurrent].resonance, m_pValues[m_iCurrent].cutoff);
        m_pListener->OnWynCtrlEndEdit(this);
    }
    // The dragged point becomes the target of the arrow keys. This and the reset come after the
    // reports, which still need m_iCurrent, and before the last listener call, which then sees the
    // drag finished.
    m_iFocusPoint = m_iCurrent;
    m_iCurrent = kNone;
    SetDirty(true);
    if (m_pListener) m_pListener->OnWynCtrlMouseLostCapture(this);
}

bool CN6CtrlFilterGraph::OnKeyDown(int key, int, int) {
    // Keys are refused during a drag, so the two cannot edit at once, and until a handle has been
    // pressed and released there is no point to move.
    if (HasCapture() || !IsPoint(m_iFocusPoint)) return false;
    // A copy, so the comparison below still has the old numbers whatever the listener does.
    const tagFilterValue before = m_pValues[m_iFocusPoint];
    int cutoff = before.cutoff, resonance = before.resonance;
    switch (key) {
        // fineStep 0 moves the stored cutoff by 2, one raw step, since Draw halves it; fineStep 1
        // moves it by 1, so the raw cutoff changes on every second press.
        case 28: cutoff -= 2 - m_mParam.fineStep; break;
        case 29: cutoff += 2 - m_mParam.fineStep; break;
        case 30: resonance += 1; break;
        case 31: resonance -= 1; break;
        default: return false;
    }
    cutoff = ClampIntValue(cutoff);
    resonance = ClampIntValue(resonance);
    // At the end of the range nothing changes and nothing is reported, yet the key still counts as
    // handled.
    if (m_pListener && (cutoff != before.cutoff || resonance != before.resonance))
        Report(m_iFocusPoint, resonance, cutoff);
    return true;
}
