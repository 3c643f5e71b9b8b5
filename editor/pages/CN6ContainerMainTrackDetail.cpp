/*
 * Draws the current track's parameters as big signed knobs and opens typed entry on them.
 * CreateControls builds the knob array that the other methods index by column, and they do nothing
 * while it is null. Values arrive through ShowValue, which sets number and text together, while
 * the shared base class finds the column of a control.
 */
#include "editor/pages/CN6ContainerMainTrackDetail.h"

#include <cstdio>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6MainTabGeometry;

namespace {
constexpr int kKnob = N6Kind("knob");
constexpr char kGlyphPlus = 2, kGlyphMinus = 4;

// Builds the row for column k: a signed range of -50 to 50 with its origin at 0. The three
// characters are the sign glyph and two digits that FormatKnobText writes.
tagPaxCtrlKnobParamEx KnobRow(int k) {
    tagPaxCtrlKnobParamEx r{};
    r.x = G::kKnobX[k];
    r.y = G::kKnobY[k];
    r.minValue = -50;
    r.maxValue = 50;
    r.origin = 0;
    // Every big knob draws its ring alike, over whichever big meter.
    N6KnobDials::SetDial(r, N6KnobDials::kBigSigned);
    r.arcMargin = 0.0523599f;    // 3 degrees
    r.unlitColor = 0xFF141414;
    r.unused16 = 0xFFFFFFFF;
    r.textX = G::kKnobTextX;
    r.textY = G::kKnobTextY;
    r.charCount = 3;
    r.dragRate = 1.0f;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}
}  // namespace

CN6ContainerMainTrackDetail::CN6ContainerMainTrackDetail() : m_pKnobs(nullptr) {}

// Destroy runs here because, once this destructor has finished, virtual calls no longer reach this
// class's overrides such as DestroyControls.
CN6ContainerMainTrackDetail::~CN6ContainerMainTrackDetail() {
    if (GetHost()) Destroy();
}

int CN6ContainerMainTrackDetail::GetOffsetX() { return G::kKnobPage.x; }
int CN6ContainerMainTrackDetail::GetOffsetY() { return G::kKnobPage.y; }
int CN6ContainerMainTrackDetail::GetWidth() { return G::kKnobPage.width; }
int CN6ContainerMainTrackDetail::GetHeight() { return G::kKnobPage.height; }

bool CN6ContainerMainTrackDetail::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kKnobPage.background), -1);
}

long CN6ContainerMainTrackDetail::Track() const {
    CN6Host* model = GetModel();
    return model ? model->GetCurTrackNum() : 0;
}

void CN6ContainerMainTrackDetail::CreateControls() {
    tagPaxCtrlKnobParamEx rows[kColumnCount];
    int covers[kColumnCount], meters[kColumnCount];
    for (int k = 0; k < kColumnCount; ++k) {
        rows[k] = KnobRow(k);
        covers[k] = G::kKnobCover;
        meters[k] = G::kKnobMeter;
    }
    CreateKnobsEx(&m_pKnobs, rows, covers, meters, nullptr, kColumnCount, kKnob);
    CreateCCMenus();
}

// Releases the knobs with the same count they were created with, then lets the base class drop its
// own controls.
void CN6ContainerMainTrackDetail::DestroyControls() {
    DestroyKnobs(&m_pKnobs, kColumnCount);
    CN6ContainerMainAllDetailBase::DestroyControls();
}

// Gives null before the knobs exist and for a column out of range, so callers such as ShowValue
// need just one test.
CPaxCtrlKnob* CN6ContainerMainTrackDetail::GetKnob(int k) const {
    return m_pKnobs && k >= 0 && k < kColumnCount ? &m_pKnobs[k] : nullptr;
}

// Defined here rather than in the header because turning the knob pointer into a CWynControl
// pointer needs the full knob type, which the header only declares.
CWynControl* CN6ContainerMainTrackDetail::ColumnControl(int k) const { return GetKnob(k); }

// The sign is a font glyph, so the digits are printed from the magnitude: -7 gives code 4 and
// "07", 50 gives code 2 and "50", and 0 counts as plus.
void CN6ContainerMainTrackDetail::FormatKnobText(long v, char* out, int size) {
    std::snprintf(out, static_cast<size_t>(size), "%c%02ld", v < 0 ? kGlyphMinus : kGlyphPlus, v < 0 ? -v : v);
}

void CN6ContainerMainTrackDetail::ShowValue(int k, long value, bool redraw) {
    CPaxCtrlKnob* knob = GetKnob(k);
    if (!knob) return;
    char text[24];  // room for any value's digits
    FormatKnobText(value, text, sizeof text);
    knob->SetIntValue(static_cast<int>(value), redraw);
    knob->SetModValue(static_cast<int>(value), redraw);
    knob->SetPtrValue(text, redraw);
}

void CN6ContainerMainTrackDetail::DisableControlsForVxEdition(bool update) {
    // Columns marked in G::kLocked are disabled; the others are left as they are. The dimming
    // level is set first so that a redraw by Disable already uses it.
    for (int k = 0; k < kColumnCount; ++k) {
        if (!G::kLocked[k] || !m_pKnobs) continue;
        m_pKnobs[k].SetDisabledAlpha(G::kLockedAlpha);
        m_pKnobs[k].Disable(update);
    }
}

void CN6ContainerMainTrackDetail::MenuPoint(int k, long* x, long* y) const {
    // The right layer's window origin, then the page and the knob.
    *x = m_iLeftLayerWidth + m_rRect.left + G::kKnobX[k] - 30;
    *y = m_iUpperLayerHeight + m_rRect.top + G::kKnobY[k] + 10;
}

void CN6ContainerMainTrackDetail::OnRefresh() {
    if (!m_pKnobs) return;
    // Background first, then values and locks without redrawing, so that the closing loop paints
    // the knobs once, over the fresh background and in their final state.
    CopyBackground(0);
    UpdateValues(false);
    DisableControlsForVxEdition(false);
    for (int k = 0; k < kColumnCount; ++k) m_pKnobs[k].Update(true, false);
}

void CN6ContainerMainTrackDetail::IdleControls(unsigned long ms) {
    if (!m_pKnobs) return;
    for (int k = 0; k < kColumnCount; ++k) m_pKnobs[k].Idle(static_cast<int>(ms));
}

bool CN6ContainerMainTrackDetail::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int, int, int) {
    const int k = ColumnOf(c);
    if (k < 0) return false;
    // The knob's own text form; the knob turns the glyph back into a sign.
    char text[24] = "";
    if (CN6Host* model = GetModel()) FormatKnobText(model->GetTrackParameter(Track(), G::kParam[k], 0, nullptr), text, sizeof text);
    m_pKnobs[k].EnterEdit(text);
    return true;
}

bool CN6ContainerMainTrackDetail::OnWynCtrlMouseLostCapture(CWynControl*) {
    // The end of a drag resets the model's margin for the current track. Returning false leaves
    // the event unclaimed.
    if (CN6Host* model = GetModel()) model->ResetMainParamMargin(model->GetCurTrackNum());
    return false;
}
