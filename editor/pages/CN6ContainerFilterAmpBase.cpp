/*
 * Runs one envelope page for four sections, VDF 1 and 2 and VDA 1 and 2, with the section given at
 * construction picking the tables through LayoutOf. Value gestures write to the model; its
 * notifications come back through OnParam, and ShowParam reads the parameter again and sets the
 * widgets that show it. What cannot be applied at once leaves a bit for ApplyRecordedChanges.
 * OnCreate builds the controls before adding the listener, and OnDestroy removes the listener
 * before freeing them. Parameters go by an offset k within the section, which ParamId turns into
 * the model's number.
 */
#include "editor/pages/CN6ContainerFilterAmpBase.h"

#include <cstdio>
#include <cstring>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/N6FilterAmpGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSlideSwitch.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6FilterAmpGeometry;

namespace {

// Control ids, given to the Create calls in OnCreate and used as case labels by the handlers. They
// must therefore be compile-time constants and differ from one another.
constexpr int kKnob = N6Kind("knob");
constexpr int kSwit = N6Kind("swit");
constexpr int kSlid = N6Kind("slid");
constexpr int kEdte = N6Kind("edte");
constexpr int kEnve = N6Kind("enve");

// The top bit of a switch's reported value marks a press. OnWynCtrlIntValueChanged tests this bit
// alone and drops reports without it, so one click acts once.
constexpr int kPressed = static_cast<int>(0x80000000u);
constexpr long kGlobalToolTipOnOff = 17;
constexpr long kParamOscMode = 0;
// Character codes of the sign glyphs in the knob text. ShowKnob puts one of them before the two
// digits of a signed value.
constexpr char kGlyphPlus = 2, kGlyphMinus = 4;
// The centre-key field takes note names and numbers only.
constexpr const char* kKeyFilter = "0123456789ABCDEFGabcdefg-# ";
// Tool-tip name rows of points 1, 2, 3 and 5.
constexpr long kToolTipRow[4] = {1, 3, 5, 7};

// One page's tables, picked by section.
struct Layout {
    // LayoutOf fills this struct by position, so a field added or moved here has to be added or
    // moved in both of its return lists. The pointers refer to the geometry tables and are not
    // owned.
    bool vdf;
    int which;
    const G::tagKnob* knobs;
    const G::tagPlace* select;
    const G::tagSlide* slides;
    G::tagPlace centreKey;
    int centreKeyK;
    int graphX, graphY, graphW, graphH;
    // Both arrays are indexed by selection 0 to 3, not by graph point, and hold parameter offsets
    // k. A negative entry in pointLevel marks a point that has a time but no level.
    const int* pointTime;
    const int* pointLevel;
    int background;
    // Conversion between parameters and graph units: graph level = level + levelShift, graph time
    // = time * timeScale. For the VDF a level of -99 to 99 becomes 0 to 198 and a time of 0 to 99
    // becomes 0 to 198, so both axes share maxValue. The VDA uses its values unchanged, 0 to 99.
    int levelShift, timeScale, maxValue;
};

// The comparison with kVdf2 relies on both VDF sections standing before the VDA ones in the
// Section enum. The result is a small struct built anew on each call, so callers fetch it freely
// instead of storing it.
Layout LayoutOf(CN6ContainerFilterAmpBase::Section s) {
    const int which = s == CN6ContainerFilterAmpBase::kVdf1 || s == CN6ContainerFilterAmpBase::kVda1 ? 0 : 1;
    if (s <= CN6ContainerFilterAmpBase::kVdf2)
        return {true,
                which,
                G::Vdf::kKnobs,
                G::Vdf::kSelect,
                G::Vdf::kSlides,
                G::Vdf::kCentreKey,
                G::Vdf::kCentreKeyParam,
                G::Vdf::kGraphX,
                G::Vdf::kGraphY,
                G::Vdf::kGraphW,
                G::Vdf::kGraphH,
                G::Vdf::kPointTime,
                G::Vdf::kPointLevel,
                G::kBmpVdfBack,
                99,
                2,
                198};
    return {false,
            which,
            G::Vda::kKnobs,
            G::Vda::kSelect,
            G::Vda::kSlides,
            G::Vda::kCentreKey,
            G::Vda::kCentreKeyParam,
            G::Vda::kGraphX,
            G::Vda::kGraphY,
            G::Vda::kGraphW,
            G::Vda::kGraphH,
            G::Vda::kPointTime,
            G::Vda::kPointLevel,
            G::kBmpVdaBack,
            0,
            1,
            99};
}

// Signed knobs span -99 to 99, twice the travel of the unsigned 0 to 99, and get twice the drag
// rate to go with it. Their text has three characters instead of two, the first being the sign
// glyph from ShowKnob.
tagPaxCtrlKnobParamEx KnobRow(const G::tagKnob& k) {
    tagPaxCtrlKnobParamEx r{};
    r.x = k.x;
    r.y = k.y;
    r.minValue = k.isSigned ? -99 : 0;
    r.maxValue = 99;
    r.origin = 0;
    // Every big knob draws its ring alike, over whichever big meter.
    N6KnobDials::SetDial(r, N6KnobDials::kBigSigned);
    r.arcMargin = 0.0523599f;
    r.unlitColor = 0xFF444444;
    r.textX = k.isSigned ? 7 : 12;
    r.textY = 13;
    r.charCount = k.isSigned ? 3 : 2;
    r.dragRate = k.isSigned ? 2.0f : 1.0f;
    r.fineDragRate = k.isSigned ? 0.2f : 0.1f;
    r.keyStep = 1;
    return r;
}

// Points 0 to 5 are the start, three points with time and level, the end of the sustain and the
// release. Points 0 and 4 are fixed because no parameter pair of their own stands behind them;
// SelectionOfPoint returns -1 for both.
tagN6CtrlEnvelopeGraphParam GraphRow(const Layout& l) {
    tagN6CtrlEnvelopeGraphParam r{};
    r.x = r.backX = l.graphX;
    r.y = r.backY = l.graphY;
    r.width = l.graphW;
    r.height = l.graphH;
    r.points = 6;
    r.shadowPoints = 6;
    r.pointSize = 9;
    r.shadowPointSize = 9;
    r.minValue = 0;
    r.maxValue = l.maxValue;
    r.unused14 = 1.0f;
    r.dragResolution = 10.0f;
    r.fineTimeStep = l.vdf ? 0 : 1;
    // The shadow lies under the curve: neither its points nor its lines show.
    r.showShadowPoints = 0;
    r.showShadowLines = 0;
    r.unused19 = 0;
    r.startFixedA = r.startFixedB = 1;  // the start is a fixed dot
    r.fixedPoint = 4;
    r.secondFixedPoint = -1;
    r.lineColor = 0xFFE5E5E5;
    r.currentFill = 0xFFE5E5E5;
    r.currentFrame = 0xFF141414;
    r.pointFill = 0xFF999999;
    r.pointFrame = 0xFF141414;
    r.shadowLineColor = 0xFF657481;
    r.unused30 = 0xFFE5E5E5;
    r.unused31 = 0xFF141414;
    r.shadowPointFill = 0xFF657481;
    r.shadowPointFrame = 0xFF3B444B;
    return r;
}

}  // namespace

CN6ContainerFilterAmpBase::CN6ContainerFilterAmpBase(Section section)
    : m_eSection(section), m_pKnobs(nullptr), m_pSwitches(nullptr), m_pSlides(nullptr), m_pEditTexts(nullptr),
      m_pGraphs(nullptr), m_mInfo{}, m_iReceivedKey(-1) {}

// Destroy runs only if Create got as far as setting a host, so an object that was never created is
// simply released.
CN6ContainerFilterAmpBase::~CN6ContainerFilterAmpBase() {
    if (GetHost()) Destroy();
}

int CN6ContainerFilterAmpBase::GetOffsetX() {
    const int which = LayoutOf(m_eSection).which;
    return IsVdf() ? G::Vdf::kLeft[which] : G::Vda::kLeft[which];
}
int CN6ContainerFilterAmpBase::GetOffsetY() { return IsVdf() ? G::Vdf::kTop : G::Vda::kTop; }
int CN6ContainerFilterAmpBase::GetWidth() { return IsVdf() ? G::Vdf::kWidth : G::Vda::kWidth; }
int CN6ContainerFilterAmpBase::GetHeight() {
    return IsVdf() ? G::Vdf::kHeight : G::Vda::kHeight[LayoutOf(m_eSection).which];
}

// The parameters of a section are consecutive in the model, so its first number plus k is enough.
// The same k therefore means the same control on section 1 and section 2.
long CN6ContainerFilterAmpBase::ParamId(int k) const {
    const int which = LayoutOf(m_eSection).which;
    return (IsVdf() ? G::Vdf::kFirstParam[which] : G::Vda::kFirstParam[which]) + k;
}
int CN6ContainerFilterAmpBase::KnobParam(int knob) const { return LayoutOf(m_eSection).knobs[knob].k; }
int CN6ContainerFilterAmpBase::SlideParam(int slide) const { return LayoutOf(m_eSection).slides[slide].k; }
int CN6ContainerFilterAmpBase::CentreKeyParam() const { return LayoutOf(m_eSection).centreKeyK; }

// A page is live when the track holds a part that can be cleared and, for VDF 2 and VDA 2, when
// the oscillator mode is 1. Greying, the veil and the filtering in OnParam all depend on this one
// answer.
bool CN6ContainerFilterAmpBase::IsLive(long track) {
    CN6Host* model = GetModel();
    if (!model || !model->IsClearable(track)) return false;
    const bool second = m_eSection == kVdf2 || m_eSection == kVda2;
    return !second || model->GetProgramParameter(track, kParamOscMode, 0, nullptr) == 1;
}

bool CN6ContainerFilterAmpBase::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(LayoutOf(m_eSection).background), -1);
}

// The rows are filled on the stack first, then handed to the Create calls. KnobCount() and
// SwitchCount() must not exceed kMaxKnobs and kMaxSwitches, or the loops write past these arrays.
// The listener is added last, when the controls it will update exist, and its result decides
// whether creation succeeded.
bool CN6ContainerFilterAmpBase::OnCreate() {
    const Layout l = LayoutOf(m_eSection);
    const int knobs = KnobCount(), switches = SwitchCount();
    tagPaxCtrlKnobParamEx knobRows[kMaxKnobs];
    int covers[kMaxKnobs], meters[kMaxKnobs];
    for (int i = 0; i < knobs; ++i) {
        knobRows[i] = KnobRow(l.knobs[i]);
        covers[i] = l.knobs[i].isSigned ? G::kBmpCoverSigned : G::kBmpCoverUnsigned;
        meters[i] = l.knobs[i].isSigned ? G::kBmpMeterSigned : G::kBmpMeterUnsigned;
    }
    tagWynCtrlSwitchParamEx switchRows[kMaxSwitches];
    int switchBmp[kMaxSwitches];
    // The select switches come first, so their sub-id equals the selection they stand for. The
    // resonance switch follows at kResoSwitch and exists on the VDF pages only.
    for (int i = 0; i < kSelectCount; ++i) {
        switchRows[i] = {l.select[i].x, l.select[i].y, 0, 0, nullptr, nullptr, l.select[i].x, l.select[i].y, 2, 1, 0};
        switchBmp[i] = G::kBmpEgSelect[i];
    }
    if (l.vdf) {
        const G::tagPlace& p = G::Vdf::kResoSwitch;
        switchRows[kResoSwitch] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, 2, 1, 0};
        switchBmp[kResoSwitch] = G::kBmpSwitchSquare;
    }
    tagWynCtrlSlideSwitchParam slideRows[kSlideCount];
    int slideBmp[kSlideCount];
    for (int i = 0; i < kSlideCount; ++i) {
        const G::tagSlide& s = l.slides[i];
        slideRows[i] = {s.x, s.y, 0, 0, nullptr, nullptr, s.backX, s.backY, 3, 0};
        slideBmp[i] = G::kBmpSlide;
    }
    tagWynCtrlCharEditTextParamEx key{};
    key.x = key.backX = l.centreKey.x;
    key.y = key.backY = l.centreKey.y;
    key.charWidth = 6;
    key.charHeight = 9;
    key.lines = 1;
    key.columns = 3;
    key.minValue = 0;
    key.maxValue = 127;
    key.selectionColour = 0x7F7F7FFF;
    key.cursorColour = 0x7F7F7FFF;
    key.dragStep = 1.28f;
    key.fineDragStep = 0.128f;
    static const int kFont[1] = {G::kBmpFont};
    const tagN6CtrlEnvelopeGraphParam graph = GraphRow(l);

    CreateKnobsEx(&m_pKnobs, knobRows, covers, meters, nullptr, knobs, kKnob);
    CreateSwitchesEx(&m_pSwitches, switchRows, switchBmp, switches, kSwit, l.background);
    CreateSlideSwitches(&m_pSlides, slideRows, slideBmp, kSlideCount, kSlid, l.background);
    CreateEditTextsEx(&m_pEditTexts, &key, kFont, kFont, 1, kEdte, l.background);
    // Every centre-key field reads note names; other characters could only
    // be rejected after the fact.
    m_pEditTexts[0].GetEngine()->SetInputFilter(kKeyFilter);
    m_pEditTexts[0].m_bEditOnDoubleClick = true;
    CreateEnvelopes(&m_pGraphs, &graph, 1, kEnve, l.background, nullptr, nullptr);
    // The fixed start dot sits at level 0 in graph units, which is 99 on the VDF after levelShift
    // and 0 on the VDA. ShowPoint never sets point 0, so this is the one place where it gets its
    // value.
    const tagEnvelopeValue start{0, l.vdf ? 99 : 0, 0};
    m_pGraphs[0].SetEnvelopeValue(0, &start, false);
    m_pGraphs[0].SetShadowEnvelopeValue(0, &start, false);
    if (!l.vdf) {
        // The release point moves in time only: a band at its level.
        m_pGraphs[0].m_iTimeOnlyPoint = 5;
        m_pGraphs[0].m_uTimeOnlyZoneColor = 0x55A5ACB3;
    }
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerFilterAmpBase::OnDestroy() {
    // The listener goes first, so that no notification finds half-destroyed control arrays.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    // A capture still switched on would report notes to nobody.
    if (m_pEditTexts && m_pHost) ReceiveNotes(false);
    DestroyKnobs(&m_pKnobs, KnobCount());
    DestroySwitches(&m_pSwitches, SwitchCount());
    DestroySlideSwitches(&m_pSlides, kSlideCount);
    DestroyEditTexts(&m_pEditTexts, 1);
    DestroyEnvelopes(&m_pGraphs, 1);
}

// The answer lives in the single member m_mInfo and is overwritten by the next call, so use it
// before asking again. A null result means an unknown control or sub-id; a param of -1 means a
// known control without a parameter, as with the select switches. The whole graph answers with the
// time of its first point.
const tagN6CtrlInfo* CN6ContainerFilterAmpBase::InfoOf(const CWynControl* c) {
    if (!c) return nullptr;
    const int i = c->GetSubId();
    long param = -1;
    switch (c->GetId()) {
        case kKnob:
            if (i < 0 || i >= KnobCount()) return nullptr;
            param = ParamId(KnobParam(i));
            break;
        case kSwit:
            if (i < 0 || i >= SwitchCount()) return nullptr;
            param = i == kResoSwitch ? ParamId(G::Vdf::kResoParam) : -1;
            break;
        case kSlid:
            if (i < 0 || i >= kSlideCount) return nullptr;
            param = ParamId(SlideParam(i));
            break;
        case kEdte: param = ParamId(CentreKeyParam()); break;
        case kEnve: param = ParamId(LayoutOf(m_eSection).pointTime[0]); break;
        default: return nullptr;
    }
    m_mInfo = {static_cast<int32_t>(param), 0, 0, 0, 0, 1, 0};
    return &m_mInfo;
}

// ---- Showing the model.

void CN6ContainerFilterAmpBase::ShowKnob(int i, long v, bool update) {
    if (!m_pKnobs || i < 0 || i >= KnobCount()) return;
    char text[24];
    if (LayoutOf(m_eSection).knobs[i].isSigned)
        std::snprintf(text, sizeof text, "%c%02ld", v < 0 ? kGlyphMinus : kGlyphPlus, v < 0 ? -v : v);
    else
        std::snprintf(text, sizeof text, "%02ld", v);
    m_pKnobs[i].SetIntValue(static_cast<int>(v), update);
    m_pKnobs[i].SetPtrValue(text, update);
}

void CN6ContainerFilterAmpBase::ShowCentreKey(long key, bool update) {
    // The range check also protects the lookup in sm_acKey, and it turns away the -1 that
    // m_iReceivedKey holds before a first note.
    if (!m_pEditTexts || key < 0 || key > 127) return;
    m_pEditTexts[0].SetIntValue(static_cast<int>(key), update);
    m_pEditTexts[0].SetPtrValue(sm_acKey[key], update);
}

// Sets a point and its shadow from the model. On the VDF a time of 65 and a level of -20 become
// 130 and 79.
void CN6ContainerFilterAmpBase::ShowPoint(int point, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pGraphs) return;
    const Layout l = LayoutOf(m_eSection);
    const long track = model->GetCurTrackNum();
    const auto param = [&](int k) { return model->GetProgramParameter(track, ParamId(k), 0, nullptr); };
    tagEnvelopeValue v{point, 0, 0};
    // Point 4 closes the sustain: it takes the level of selection 2, which is point 3, and stands
    // at the right end of the time range. It has to be redrawn whenever that level changes, which
    // ShowParam does.
    if (point == 4) {
        v.level = static_cast<int32_t>(param(l.pointLevel[2]) + l.levelShift);
        v.time = l.maxValue;
    } else {
        const int i = SelectionOfPoint(point);
        if (i < 0) return;
        v.time = static_cast<int32_t>(param(l.pointTime[i]) * l.timeScale);
        v.level = l.pointLevel[i] < 0 ? 0 : static_cast<int32_t>(param(l.pointLevel[i]) + l.levelShift);
    }
    m_pGraphs[0].SetEnvelopeValue(point, &v, update);
    m_pGraphs[0].SetShadowEnvelopeValue(point, &v, update);
}

// Lights one select switch and puts out the others. A selection outside 0 to 3 leaves them all
// dark.
void CN6ContainerFilterAmpBase::ShowSelection(long selection, bool update) {
    if (!m_pSwitches) return;
    for (int i = 0; i < kSelectCount; ++i) m_pSwitches[i].SetIntValue(i == selection ? 1 : 0, update);
}

// Turns a graph point into an index for pointTime, pointLevel and the select switches. Points 0
// and 4 give -1, and callers take that as nothing to edit.
int CN6ContainerFilterAmpBase::SelectionOfPoint(int point) {
    switch (point) {
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 5: return 3;
        default: return -1;
    }
}

// One k may be shown by more than one widget, so the tables are searched to the end instead of
// stopping at the first match. A k that no widget uses changes nothing.
void CN6ContainerFilterAmpBase::ShowParam(int k, bool update) {
    CN6Host* model = GetModel();
    if (!model) return;
    const long track = model->GetCurTrackNum();
    const long v = model->GetProgramParameter(track, ParamId(k), 0, nullptr);
    const Layout l = LayoutOf(m_eSection);
    for (int i = 0; i < KnobCount(); ++i)
        if (l.knobs[i].k == k) ShowKnob(i, v, update);
    for (int i = 0; i < kSlideCount; ++i)
        if (l.slides[i].k == k && m_pSlides) m_pSlides[i].SetIntValue(static_cast<int>(v), update);
    if (k == l.centreKeyK) ShowCentreKey(v, update);
    if (l.vdf && k == G::Vdf::kResoParam && m_pSwitches) m_pSwitches[kResoSwitch].SetIntValue(v ? 1 : 0, update);
    for (int i = 0; i < kSelectCount; ++i) {
        if (l.pointTime[i] != k && l.pointLevel[i] != k) continue;
        ShowPoint(PointOfSelection(i), update);
        if (i == 2) ShowPoint(4, update);  // the sustain level holds point 4 too
    }
}

void CN6ContainerFilterAmpBase::ShowAll(bool update) {
    CN6Host* model = GetModel();
    if (!model) return;
    // Number of offsets in a section, so k runs from 0 to 24 on the VDF and 0 to 20 on the VDA.
    // ApplyRecordedChanges has a bit for each of them.
    const int params = IsVdf() ? 25 : 21;
    for (int k = 0; k < params; ++k) ShowParam(k, update);
    const long selection = GetSelection(model->GetCurTrackNum());
    ShowSelection(selection, update);
    if (m_pGraphs && selection >= 0 && selection < kSelectCount) {
        // Showing the selection must not take the keyboard from anyone.
        const bool focusOnClick = m_pGraphs[0].IsFocusSetOnClick();
        m_pGraphs[0].SetFocusOnClick(false);
        m_pGraphs[0].SetActivePoint(PointOfSelection(static_cast<int>(selection)), false);
        m_pGraphs[0].SetFocusOnClick(focusOnClick);
    }
}

// Gives every control of the page the state that IsLive reports. This includes the resonance knob
// and switch, so DisableControlsForVxEdition has to run afterwards.
void CN6ContainerFilterAmpBase::UpdateEnableDisable(long track, bool update) {
    const bool on = IsLive(track);
    const auto apply = [&](CWynControl& c) {
        if (on)
            c.Enable(update);
        else
            c.Disable(update);
    };
    if (m_pKnobs)
        for (int i = 0; i < KnobCount(); ++i) apply(m_pKnobs[i]);
    if (m_pSwitches)
        for (int i = 0; i < SwitchCount(); ++i) apply(m_pSwitches[i]);
    if (m_pSlides)
        for (int i = 0; i < kSlideCount; ++i) apply(m_pSlides[i]);
    if (m_pEditTexts) apply(m_pEditTexts[0]);
    if (m_pGraphs) apply(m_pGraphs[0]);
}

void CN6ContainerFilterAmpBase::DisableControlsForVxEdition() {
    // The model offers no resonance in this edition: its knob and switch
    // stay greyed whatever the part is.
    if (!IsVdf() || !m_pKnobs || !m_pSwitches) return;
    // The cover is painted into the offscreen image at the page's own position, so it belongs
    // after the background and before the controls are drawn, as in OnRefresh.
    if (CWynBmp* cover = Bitmap(G::kBmpDisableReso2))
        if (CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr)
            ctx->CopyBmp(m_rRect.left + G::Vdf::kResoCover.x, m_rRect.top + G::Vdf::kResoCover.y, cover->GetWidth(),
                         cover->GetHeight(), cover, 0, 0);
    m_pKnobs[kResoKnob].SetDisabledAlpha(0.1f);
    m_pKnobs[kResoKnob].SetDisabledVeilColor(0xB01A1D22);
    m_pSwitches[kResoSwitch].SetDisabledAlpha(0.3f);
    m_pKnobs[kResoKnob].Disable(false);
    m_pSwitches[kResoSwitch].Disable(false);
}

// Paints the page from bottom to top: background, the section 2 artwork, the controls, and a veil
// if the page is not live. Values and enabled states are set with update off, so that nothing is
// drawn until the Update calls further down.
void CN6ContainerFilterAmpBase::OnRefresh() {
    CN6Host* model = GetModel();
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!model || !ctx || !m_pKnobs || !m_pGraphs) return;
    const long track = model->GetCurTrackNum();
    const auto copy = [&](CWynBmp* bmp, int x, int y) {
        if (bmp) ctx->CopyBmp(m_rRect.left + x, m_rRect.top + y, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
    };
    copy(m_pBackground, 0, 0);
    if (m_eSection == kVdf2) {
        copy(Bitmap(G::kBmpTabVdf2), G::Vdf::kTab.x, G::Vdf::kTab.y);
        copy(Bitmap(G::kBmpVdf2Eg), G::Vdf::kEg2.x, G::Vdf::kEg2.y);
    } else if (m_eSection == kVda2) {
        copy(Bitmap(G::kBmpTabVda2), G::Vda::kTab.x, G::Vda::kTab.y);
        copy(Bitmap(G::kBmpVda2Eg), G::Vda::kEg2.x, G::Vda::kEg2.y);
    }
    ShowAll(false);
    UpdateEnableDisable(track, false);
    // On a track without a clearable part the layer gives up the keyboard focus, unless the layer
    // manager has asked to keep it.
    if (!model->IsClearable(track)) {
        CN6LayerManager* manager = GetLayerManager();
        if (m_pLayer && !(manager && manager->m_bKeepFocus)) m_pLayer->ReleaseFocus();
    }
    DisableControlsForVxEdition();
    for (int i = 0; i < KnobCount(); ++i) m_pKnobs[i].Update(true, false);
    for (int i = 0; i < SwitchCount(); ++i) m_pSwitches[i].Update(true, false);
    for (int i = 0; i < kSlideCount; ++i) m_pSlides[i].Update(true, false);
    m_pEditTexts[0].Update(true, false);
    m_pGraphs[0].Update(true, false);
    // Comes last because it covers what the Update calls have just drawn.
    if (!IsLive(track) && m_pBackground)
        ClearContainer(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight());
}

void CN6ContainerFilterAmpBase::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pKnobs)
        for (int i = 0; i < KnobCount(); ++i) m_pKnobs[i].Idle(step);
    if (m_pSwitches)
        for (int i = 0; i < SwitchCount(); ++i) m_pSwitches[i].Idle(step);
    if (m_pSlides)
        for (int i = 0; i < kSlideCount; ++i) m_pSlides[i].Idle(step);
    // VDF 1 leaves an empty part's centre key undrawn under the veil.
    CN6Host* model = GetModel();
    if (m_pEditTexts && (m_eSection != kVdf1 || (model && model->IsClearable(model->GetCurTrackNum()))))
        m_pEditTexts[0].Idle(step);
    if (m_pGraphs) m_pGraphs[0].Idle(step);
}

// ---- The model's selections and note capture of this section.

long CN6ContainerFilterAmpBase::GetSelection(long track) {
    CN6Host* model = GetModel();
    if (!model) return 0;
    switch (m_eSection) {
        case kVdf1: return model->GetCurVdf1EgPointSelect(track);
        case kVdf2: return model->GetCurVdf2EgPointSelect(track);
        case kVda1: return model->GetCurVda1EgPointSelect(track);
        default: return model->GetCurVda2EgPointSelect(track);
    }
}

void CN6ContainerFilterAmpBase::SetSelection(long track, long i) {
    CN6Host* model = GetModel();
    if (!model) return;
    switch (m_eSection) {
        case kVdf1: model->SetCurVdf1EgPointSelect(track, i); break;
        case kVdf2: model->SetCurVdf2EgPointSelect(track, i); break;
        case kVda1: model->SetCurVda1EgPointSelect(track, i); break;
        default: model->SetCurVda2EgPointSelect(track, i); break;
    }
}

// Switches the capture of played notes for the centre key. It goes on with a double click in the
// field and off when the field loses the focus or the page is destroyed, so each new way out of
// editing has to call this with false.
void CN6ContainerFilterAmpBase::ReceiveNotes(bool on) {
    CN6Host* model = GetModel();
    if (!model) return;
    switch (m_eSection) {
        case kVdf1: model->ReceiveNoteOnInVdf1KbdTrackCenter(on); break;
        case kVdf2: model->ReceiveNoteOnInVdf2KbdTrackCenter(on); break;
        case kVda1: model->ReceiveNoteOnInVda1KbdTrackCenter(on); break;
        default: model->ReceiveNoteOnInVda2KbdTrackCenter(on); break;
    }
}

// ---- Notifications: the current track only; other threads only record.

void CN6ContainerFilterAmpBase::OnParam(Section s, int k, int32_t track, int32_t, bool threeArg) {
    CN6Host* model = GetModel();
    if (s != m_eSection || !model || track != model->GetCurTrackNum()) return;
    // Values a performance offset moves show only on a live page.
    if (threeArg && !IsLive(track)) return;
    if (ApplyNowOrRecord(1u << k)) ShowParam(k, true);
}

void CN6ContainerFilterAmpBase::OnNoteReceived(Section s, int32_t, int32_t key) {
    // Any track whose channel the note came on: the field shows the key;
    // it becomes the parameter only when the text is confirmed.
    if (s != m_eSection || key < 0 || key > 127) return;
    // The key is stored before the bit is set, so whoever finds the bit also finds the key. If
    // several notes arrive before the bits are applied, the last one is shown.
    m_iReceivedKey.store(key);
    if (!ApplyNowOrRecord(kChangedNote)) return;
    ApplyRecordedChanges(kChangedNote);
}

void CN6ContainerFilterAmpBase::OnPointSelect(Section s, int32_t track, int32_t point) {
    CN6Host* model = GetModel();
    if (s != m_eSection || !model || track != model->GetCurTrackNum()) return;
    if (ApplyNowOrRecord(kChangedSelect)) ShowSelection(point, true);
}

// The oscillator mode decides whether a section 2 page is live, and that touches greying, veil and
// focus together, so the whole page is refreshed rather than single controls.
void CN6ContainerFilterAmpBase::OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) {
    CN6Host* model = GetModel();
    if (!model || track != model->GetCurTrackNum() || newMode == oldMode) return;
    RequestRefresh();
}

void CN6ContainerFilterAmpBase::OnN6HostClearPart(int32_t track) {
    CN6Host* model = GetModel();
    if (model && track == model->GetCurTrackNum()) RequestRefresh();
}

void CN6ContainerFilterAmpBase::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    if (!model) return;
    // Bits 0 to 24 stand for the offsets k, so kChangedSelect and kChangedNote must lie above
    // them.
    for (int k = 0; k < 25; ++k)
        if (bits & (1u << k)) ShowParam(k, true);
    if (bits & kChangedSelect) ShowSelection(GetSelection(model->GetCurTrackNum()), true);
    if ((bits & kChangedNote) && m_pEditTexts) {
        const int32_t key = m_iReceivedKey.load();
        CWynCtrlCharEditText& field = m_pEditTexts[0];
        // New text would leave the old selection behind, so whether there was one is noted before
        // the key is shown and the whole text is selected again afterwards.
        const bool selected = field.GetEngine()->GetSelectionStart() != field.GetEngine()->GetSelectionEnd();
        ShowCentreKey(key, true);
        if (selected) field.SetSelectionAll();
    }
}

// ---- Gestures.

void CN6ContainerFilterAmpBase::ShowPointToolTip(long track, int i) {
    CN6Host* model = GetModel();
    CN6LayerManager* manager = GetLayerManager();
    if (!model || !manager || i < 0 || i >= kSelectCount) return;
    if (!model->GetGlobalParameter(kGlobalToolTipOnOff, 0, nullptr)) return;
    const Layout l = LayoutOf(m_eSection);
    const G::tagPlace tip = l.vdf ? G::Vdf::kToolTip[l.which] : G::Vda::kToolTip[l.which];
    const bool timeOnly = l.pointLevel[i] < 0;
    manager->SetToolTipPosition(tip.x, timeOnly ? G::Vda::kReleaseToolTipY : tip.y);
    manager->SetParamToolTip(track, ParamId(l.pointTime[i]), timeOnly ? -1 : ParamId(l.pointLevel[i]),
                             kToolTipRow[i], l.vdf ? 1 : 2, false, true, 0);
}

// Puts a point's time back to its default, and its level too if it has one.
void CN6ContainerFilterAmpBase::ResetPoint(long track, int i) {
    const Layout l = LayoutOf(m_eSection);
    ResetProgramParameterToDefault(track, ParamId(l.pointTime[i]));
    if (l.pointLevel[i] >= 0) ResetProgramParameterToDefault(track, ParamId(l.pointLevel[i]));
}

// Turns a dragged point back into parameters, the reverse of ShowPoint. On the VDF the integer
// division halves the time: a graph time of 131 stores 65, which ShowPoint draws at 130, while a
// graph level of 79 stores -20.
void CN6ContainerFilterAmpBase::OnGraphValue(const void* value) {
    CN6Host* model = GetModel();
    if (!model || !value) return;
    // Copied before the first write, because setting the time can come back through OnParam and
    // ShowPoint to the graph. The level written next must still be the one from this gesture.
    const tagEnvelopeValue v = *static_cast<const tagEnvelopeValue*>(value);
    const int i = SelectionOfPoint(v.index);
    if (i < 0) return;  // the start and the sustain's end move with others
    const Layout l = LayoutOf(m_eSection);
    const long track = model->GetCurTrackNum();
    model->SetProgramParameter(track, ParamId(l.pointTime[i]), 0, v.time / l.timeScale, nullptr, true);
    if (l.pointLevel[i] >= 0)
        model->SetProgramParameter(track, ParamId(l.pointLevel[i]), 0, v.level - l.levelShift, nullptr, true);
    ShowPointToolTip(track, i);
    SetSelection(track, i);
}

// Called while the control still holds its old value, hence the comparisons with GetIntValue(): an
// equal value is no change and is not written.
void CN6ContainerFilterAmpBase::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    switch (c->GetId()) {
        case kKnob:
            if (i >= 0 && i < KnobCount() && value != c->GetIntValue())
                model->SetProgramParameter(track, ParamId(KnobParam(i)), 0, value, nullptr, true);
            break;
        case kSwit:
            if (!(value & kPressed) || i < 0 || i >= SwitchCount()) break;
            if (i < kSelectCount) {
                if (m_pGraphs) m_pGraphs[0].SetActivePoint(PointOfSelection(i), true);
                SetSelection(track, i);
            } else {
                // The resonance switch holds 0 or 1, and the xor writes the opposite of what it
                // shows now.
                model->SetProgramParameter(track, ParamId(G::Vdf::kResoParam), 0, c->GetIntValue() ^ 1, nullptr, true);
            }
            break;
        case kSlid:
            if (i >= 0 && i < kSlideCount && value != c->GetIntValue())
                model->SetProgramParameter(track, ParamId(SlideParam(i)), 0, value, nullptr, true);
            break;
        case kEdte:
            // Typed key names arrive through OnWynCtrlPtrValueChanged instead; this branch takes
            // the field's numeric changes.
            if (value != c->GetIntValue())
                model->SetProgramParameter(track, ParamId(CentreKeyParam()), 0, value, nullptr, true);
            break;
        default: break;
    }
}

void CN6ContainerFilterAmpBase::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    if (!model || !c || !value) return;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    switch (c->GetId()) {
        // Text typed into a knob goes to the model as it is, which converts it for the parameter.
        case kKnob:
            if (i >= 0 && i < KnobCount())
                model->SetProgramParameterString(track, ParamId(KnobParam(i)), 0, static_cast<const char*>(value),
                                                 nullptr);
            break;
        case kEdte: {
            // A negative result means the text names no key from 0 to 127; the stored centre key
            // then stays as it was.
            const long key = ConvertKeyInputKey(0, 127, static_cast<const char*>(value));
            if (key >= 0) model->SetProgramParameter(track, ParamId(CentreKeyParam()), 0, key, nullptr, true);
            break;
        }
        case kEnve:
            if (m_pGraphs && c == &m_pGraphs[0]) OnGraphValue(value);
            break;
        default: break;
    }
}

// Handles clicks with the command modifier only, which reset to the default; returning false
// leaves any other click to the control. On the graph the click must hit an editable point, and
// VDF 1 also selects that point and shows its tip.
bool CN6ContainerFilterAmpBase::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    CN6Host* model = GetModel();
    if (!model || !c || !(mods & kModCommand)) return false;
    const long track = model->GetCurTrackNum();
    switch (c->GetId()) {
        case kEnve: {
            if (!m_pGraphs || c != &m_pGraphs[0]) return false;
            const tagWynPoint p{x, y};
            const int point = m_pGraphs[0].GetPointNumberFromPosition(&p);
            const int i = SelectionOfPoint(point);
            if (i < 0) return false;
            ResetPoint(track, i);
            if (m_eSection == kVdf1) {
                ShowPointToolTip(track, i);
                m_pGraphs[0].SetActivePoint(point, true);
                SetSelection(track, i);
            }
            return true;
        }
        case kSwit:
            // The VDA's select switches act as on a plain click.
            if (!IsVdf() && c->GetSubId() < kSelectCount) return false;
            [[fallthrough]];
        default: {
            const tagN6CtrlInfo* info = InfoOf(c);
            // VDF select switches arrive here with param -1: nothing is reset, but the click still
            // counts as handled.
            if (info && info->param >= 0) ResetProgramParameterToDefault(track, info->param);
            return true;
        }
    }
}

bool CN6ContainerFilterAmpBase::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int, int, int) {
    // The centre key listens to played notes while it is being typed into.
    if (c && c->GetId() == kEdte) ReceiveNotes(true);
    return false;
}

bool CN6ContainerFilterAmpBase::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int) {
    if (!c) return false;
    if (c->GetId() != kEnve || !m_pGraphs || c != &m_pGraphs[0]) {
        SetCursorForInfo(InfoOf(c));
        // A text field passes a plain hover on to the layer, whose arrow
        // would replace the hand; its drags still go to the field.
        return c->GetId() == kEdte && !c->HasCapture();
    }
    CN6Host* model = GetModel();
    const tagWynPoint p{x, y};
    const int point = m_pGraphs[0].GetPointNumberFromPosition(&p);
    // Off the points the graph shows the plain cursor, and a tip left from the last point is taken
    // down.
    if (point < 0) {
        SetCursorForInfo(nullptr);
        if (CN6LayerManager* manager = GetLayerManager())
            if (manager->IsToolTipShown()) manager->SetToolTip(nullptr, nullptr);
        return false;
    }
    SetCursorForInfo(InfoOf(c));
    const int i = SelectionOfPoint(point);
    if (model && i >= 0) ShowPointToolTip(model->GetCurTrackNum(), i);
    return false;
}

void CN6ContainerFilterAmpBase::OnWynCtrlKeyLostFocus(CWynControl* c) {
    CN6Host* model = GetModel();
    if (!model || !c || c->GetId() != kEdte) return;
    // Capture ends before the value is restored, so that a note played now cannot overwrite the
    // field again.
    ReceiveNotes(false);
    // A captured key not confirmed gives way to the stored one again.
    const long track = model->GetCurTrackNum();
    const long id = ParamId(CentreKeyParam());
    // Writing the stored value back to itself leaves the parameter unchanged; the write serves to
    // have the field show it again.
    model->SetProgramParameter(track, id, 0, model->GetProgramParameter(track, id, 0, nullptr), nullptr, true);
}
