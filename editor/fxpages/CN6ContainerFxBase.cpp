/*
 * Runs one effect page from its family's geometry table: it builds the knobs and switches, shows
 * model values in them and writes user input back. Create caches mode, page, track and effect
 * numbers, and these steer the later model reads and writes. Gestures go through RowOf, and typed
 * text also through ConvertTyped, to the model; notifications come back through OnParam or
 * OnBalance to ShowKnob. A table row's param tells where its value lives: from zero up it is an
 * effect parameter, below zero a balance role. OnRefresh draws the pictures, picks the range knob
 * and then updates the values.
 */
#include "editor/fxpages/CN6ContainerFxBase.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/controls/CN6CtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6FxTypePageGeometry;

namespace {

// Lies far outside the converted values, because -1 can be a real result of ConvertTyped: "0"
// typed for kEP gives 0 - 1 = -1.
constexpr long kNoValue = LONG_MIN;
constexpr int kModeMulti = 1;
// Routing ids of the pair: types, first and second balances, on switches.
constexpr long kIdType[2] = {0, 1}, kIdFirst[2] = {2, 4}, kIdSecond[2] = {3, 5}, kIdOn[2] = {9, 10};
// Size of the stack arrays in MakeKnobs; a knob table with more than eight rows needs this raised
// first.
constexpr int kMaxKnobs = 8;

// Typed text holds a number: blanks, a sign, then a digit or a point and a digit.
bool HasNumber(const char* text) {
    // Null counts as text without a number, so ConvertTyped can pass its argument on unchecked.
    if (!text) return false;
    while (*text == ' ') ++text;
    if (*text == '+' || *text == '-') ++text;
    if (*text == '.') ++text;
    // For "-.5" the sign and the point are skipped and the 5 decides; "WET" stops at the W and
    // fails.
    return *text >= '0' && *text <= '9';
}

// Turns a table row into the toolkit's knob record. The record starts zeroed, so fields not set
// here stay zero.
tagN6CtrlKnobParamEx KnobRecord(const G::tagKnob& k) {
    tagN6CtrlKnobParamEx r{};
    r.x = k.x;
    r.y = k.y;
    r.backX = k.backX;
    r.backY = k.backY;
    r.minValue = k.minValue;
    r.maxValue = k.maxValue;
    r.origin = 0;
    // Every big knob draws its ring alike, over whichever big meter.
    N6KnobDials::SetDial(r, N6KnobDials::kBigSigned);
    r.arcMargin = 0.0523599f;
    r.unlitColor = 0xFF444444u;
    r.modMarkerColor = 0xFFFFFFFFu;
    r.charWidth = k.charWidth;
    r.textX = k.textX;
    r.textY = k.textY;
    r.charCount = k.chars;
    r.dragRate = k.step;
    r.fineDragRate = k.fine;
    r.keyStep = 1;
    return r;
}

// The knob groups of a table through the page's factory.
void MakeKnobs(CN6ContainerBase* page, CN6CtrlKnob** array, const G::tagKnob* rows, int count, int kind,
               int background) {
    // The factory takes parallel arrays, so entry i of each one must come from row i.
    tagN6CtrlKnobParamEx recs[kMaxKnobs] = {};
    int covers[kMaxKnobs] = {}, meters[kMaxKnobs] = {}, fonts[kMaxKnobs] = {};
    for (int i = 0; i < count; ++i) {
        recs[i] = KnobRecord(rows[i]);
        covers[i] = rows[i].cover;
        meters[i] = rows[i].meter;
        fonts[i] = rows[i].font;
    }
    page->CreateFxKnobsEx(array, recs, covers, meters, fonts, count, kind, background);
    for (int i = 0; i < count; ++i) {
        // Control i was made from row i, so the row's typed kind picks the input filter for that
        // control's edit engine. Kinds not listed keep the engine's own filter.
        CWynEditTextEngine* e = (*array)[i].GetEngine();
        if (!e) continue;
        switch (rows[i].typed) {
            case G::Typed::kDryWet: e->SetInputFilter("0123456789wetWETdryDRY "); break;
            case G::Typed::kRT: e->SetInputFilter("0123456789. "); break;
            // FormatValue writes the bytes 2 and 4 as the signs of kS2 values. The digits stand
            // before the escapes because a hex escape would swallow a digit that follows it.
            case G::Typed::kSPD: e->SetInputFilter("0123456789\x02\x04. "); break;
            default: break;
        }
    }
}

}  // namespace

// The index is the parameter value and the steps widen twice: 0.03 up to 3.00 at index 99, 0.1 up
// to 13.0 at 199, then 1.0 up to 30.0 at 216. A change in length must also go into the count in
// FormatValue.
const char CN6ContainerFxBase::sm_acHz[217][8] = {
    "0.03", "0.06", "0.09", "0.12", "0.15", "0.18", "0.21", "0.24", "0.27", "0.30",
    "0.33", "0.36", "0.39", "0.42", "0.45", "0.48", "0.51", "0.54", "0.57", "0.60",
    "0.63", "0.66", "0.69", "0.72", "0.75", "0.78", "0.81", "0.84", "0.87", "0.90",
    "0.93", "0.96", "0.99", "1.02", "1.05", "1.08", "1.11", "1.14", "1.17", "1.20",
    "1.23", "1.26", "1.29", "1.32", "1.35", "1.38", "1.41", "1.44", "1.47", "1.50",
    "1.53", "1.56", "1.59", "1.62", "1.65", "1.68", "1.71", "1.74", "1.77", "1.80",
    "1.83", "1.86", "1.89", "1.92", "1.95", "1.98", "2.01", "2.04", "2.07", "2.10",
    "2.13", "2.16", "2.19", "2.22", "2.25", "2.28", "2.31", "2.34", "2.37", "2.40",
    "2.43", "2.46", "2.49", "2.52", "2.55", "2.58", "2.61", "2.64", "2.67", "2.70",
    "2.73", "2.76", "2.79", "2.82", "2.85", "2.88", "2.91", "2.94", "2.97", "3.00",
    "3.10", "3.20", "3.30", "3.40", "3.50", "3.60", "3.70", "3.80", "3.90", "4.00",
    "4.10", "4.20", "4.30", "4.40", "4.50", "4.60", "4.70", "4.80", "4.90", "5.00",
    "5.10", "5.20", "5.30", "5.40", "5.50", "5.60", "5.70", "5.80", "5.90", "6.00",
    "6.10", "6.20", "6.30", "6.40", "6.50", "6.60", "6.70", "6.80", "6.90", "7.00",
    "7.10", "7.20", "7.30", "7.40", "7.50", "7.60", "7.70", "7.80", "7.90", "8.00",
    "8.10", "8.20", "8.30", "8.40", "8.50", "8.60", "8.70", "8.80", "8.90", "9.00",
    "9.10", "9.20", "9.30", "9.40", "9.50", "9.60", "9.70", "9.80", "9.90", "10.0",
    "10.1", "10.2", "10.3", "10.4", "10.5", "10.6", "10.7", "10.8", "10.9", "11.0",
    "11.1", "11.2", "11.3", "11.4", "11.5", "11.6", "11.7", "11.8", "11.9", "12.0",
    "12.1", "12.2", "12.3", "12.4", "12.5", "12.6", "12.7", "12.8", "12.9", "13.0",
    "14.0", "15.0", "16.0", "17.0", "18.0", "19.0", "20.0", "21.0", "22.0", "23.0",
    "24.0", "25.0", "26.0", "27.0", "28.0", "29.0", "30.0",
};
// Both frequency tables have three entries of four characters, indexed by values 0 to 2 in
// FormatValue.
const char CN6ContainerFxBase::sm_acHighFreqHz[3][8] = {"1000", "2000", "4000"};
const char CN6ContainerFxBase::sm_acLowFreqHz[3][8] = {"0250", "0500", "1000"};

// The no-effect family gets null base rows with a count of zero, so the loops over base knobs do
// nothing. Composite pages have five base rows and single effects three. A range knob of -1 means
// none is chosen yet, and IsKnobUsed then accepts every knob.
CN6ContainerFxBase::CN6ContainerFxBase(G::Family family)
    : m_eFamily(family), m_rPage(G::kPages[family]),
      m_pBaseRows(family == G::kNoEffect ? nullptr : (G::kPages[family].composite ? G::kCompositeBase : G::kSingleBase)),
      m_iBaseCount(family == G::kNoEffect ? 0 : (G::kPages[family].composite ? 5 : 3)), m_iMode(0), m_iPage(0),
      m_iTrack(0), m_iMFxNum(0), m_iIFxNum(0), m_iRangeKnob(-1), m_pBaseKnobs(nullptr), m_pKnobs(nullptr),
      m_pSwitches(nullptr) {}

// The controls are given back in OnDestroy, not here.
CN6ContainerFxBase::~CN6ContainerFxBase() = default;

void CN6ContainerFxBase::CacheState() {
    CN6Host* model = GetModel();
    // Without a model the cached numbers stay as they were.
    if (!model) return;
    m_iMode = model->GetMode();
    m_iPage = model->GetPage();
    m_iTrack = static_cast<int32_t>(model->GetCurTrackNum());
    // Effect numbers are forced to 0 or 1 because they index the two-entry routing id arrays.
    m_iMFxNum = model->GetCurMFxNum() != 0 ? 1 : 0;
    // Needs m_iTrack from two lines above, as the insert effect number is asked for per track.
    m_iIFxNum = model->GetCurIFxNum(m_iTrack) != 0 ? 1 : 0;
}

bool CN6ContainerFxBase::Create(CWynWindowLayer* layer, CPaxHost* host) {
    // The host is set just for CacheState, because the rectangle depends on the mode and page
    // before the base class's Create receives the host.
    m_pHost = host;
    CacheState();
    m_pHost = nullptr;
    int x = GetOffsetX();
    const int y = GetOffsetY();
    // In multi mode the master-effect page sits at a shifted x; the insert page keeps its place.
    if (m_iPage == kPageMasterFx && m_iMode == kModeMulti) x += G::kMultiSendShift;
    tagWynRect rect{};
    WynSetRect(&rect, x, y, x + GetWidth(), y + GetHeight());
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(m_rPage.background), -1);
}

bool CN6ContainerFxBase::OnCreate() {
    // The page's own controls first, the base's after, the listener last.
    if (m_rPage.knobCount > 0)
        MakeKnobs(this, &m_pKnobs, m_rPage.knobs, m_rPage.knobCount, kKindKnob, m_rPage.background);
    // A page has either no switches or exactly two, one for each value of switchParam.
    if (m_rPage.switches) {
        tagWynCtrlSwitchParamEx rows[2]{};
        int bitmaps[2];
        for (int i = 0; i < 2; ++i) {
            rows[i].x = rows[i].backX = m_rPage.switches[i].x;
            rows[i].y = rows[i].backY = m_rPage.switches[i].y;
            rows[i].states = 2;
            rows[i].oneFramePerState = 1;
            bitmaps[i] = m_rPage.switches[i].bitmap;
        }
        CreateSwitchesEx(&m_pSwitches, rows, bitmaps, 2, kKindSwitch, m_rPage.background);
    }
    // The base knobs have their own kind, so RowOf can tell base knob 0 from own knob 0.
    if (m_iBaseCount > 0) MakeKnobs(this, &m_pBaseKnobs, m_pBaseRows, m_iBaseCount, kKindBaseKnob, m_rPage.background);
    // Registering last means that a notification finds the controls in place. Creation fails
    // without a host or when the listener is refused.
    return m_pHost && m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerFxBase::OnDestroy() {
    // The listener goes first, so no notification reaches the page while its controls are being
    // destroyed.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyFxKnobs(&m_pBaseKnobs, m_iBaseCount);
    // The counts here must equal those used in OnCreate.
    DestroyFxKnobs(&m_pKnobs, m_rPage.knobCount);
    DestroySwitches(&m_pSwitches, 2);
}

// Answers null for an index out of range and also while the group has not been made; the next two
// getters do the same.
CN6CtrlKnob* CN6ContainerFxBase::GetBaseKnob(int i) const {
    return m_pBaseKnobs && i >= 0 && i < m_iBaseCount ? &m_pBaseKnobs[i] : nullptr;
}
CN6CtrlKnob* CN6ContainerFxBase::GetKnob(int i) const {
    return m_pKnobs && i >= 0 && i < m_rPage.knobCount ? &m_pKnobs[i] : nullptr;
}
CWynCtrlSwitch* CN6ContainerFxBase::GetSwitch(int i) const {
    return m_pSwitches && i >= 0 && i < 2 ? &m_pSwitches[i] : nullptr;
}

// ---- The model.

long CN6ContainerFxBase::GetMFxType() {
    CN6Host* model = GetModel();
    // The cached effect number picks routing id 0 or 1 for the type. Without a model the type
    // reads as 0.
    return model ? model->GetMFxRoutingParameter(kIdType[m_iMFxNum > 0 ? 1 : 0], 0, nullptr) : 0;
}

long CN6ContainerFxBase::GetIFxType() {
    CN6Host* model = GetModel();
    return model ? model->GetIFxRoutingParameter(m_iTrack, kIdType[m_iIFxNum > 0 ? 1 : 0], 0, nullptr) : 0;
}

bool CN6ContainerFxBase::IsShownEffectOn() {
    CN6Host* model = GetModel();
    // With no model the effect counts as on, so OnRefresh does not draw the greyed diagram.
    if (!model) return true;
    // Effect number 0 reads routing id 9 and number 1 reads id 10, on both the master and the
    // insert page.
    const long id = kIdOn[GetEffectNumber()];
    return (m_iPage == kPageMasterFx ? model->GetMFxRoutingParameter(id, 0, nullptr)
                                     : model->GetIFxRoutingParameter(m_iTrack, id, 0, nullptr)) != 0;
}

bool CN6ContainerFxBase::ResetMFxRoutingParameterToDefault(long id) {
    // The answer is true even without a model, and the button-down handler returns it as its own
    // result.
    if (CN6Host* model = GetModel()) model->SetMFxRoutingInitParameter(id, 0, nullptr);
    return true;
}
bool CN6ContainerFxBase::ResetIFxRoutingParameterToDefault(long track, long id) {
    if (CN6Host* model = GetModel()) model->SetIFxRoutingInitParameter(track, id, 0, nullptr);
    return true;
}
bool CN6ContainerFxBase::ResetMFxParameterToDefault(long p) {
    // Takes the effect number from the cache, so the reset hits the effect that the page shows.
    if (CN6Host* model = GetModel()) model->SetMFxInitParameter(m_iMFxNum, p, nullptr);
    return true;
}
bool CN6ContainerFxBase::ResetIFxParameterToDefault(long track, long p) {
    if (CN6Host* model = GetModel()) model->SetIFxInitParameter(track, m_iIFxNum, p, nullptr);
    return true;
}

long CN6ContainerFxBase::ReadParam(long p) {
    CN6Host* model = GetModel();
    if (!model) return 0;
    // The cached page chooses between the master and the insert side of the model; the writers
    // below split in the same way.
    return m_iPage == kPageMasterFx ? model->GetMFxParameter(m_iMFxNum, p, 0, nullptr)
                                    : model->GetIFxParameter(m_iTrack, m_iIFxNum, p, 0, nullptr);
}

void CN6ContainerFxBase::WriteParam(long p, long value) {
    CN6Host* model = GetModel();
    if (!model) return;
    if (m_iPage == kPageMasterFx)
        model->SetMFxParameter(m_iMFxNum, p, 0, value, nullptr);
    else
        model->SetIFxParameter(m_iTrack, m_iIFxNum, p, 0, value, nullptr);
}

// Hands the text to the model unchanged; typed entry uses it for the kModel kind instead of a
// converted number.
void CN6ContainerFxBase::WriteParamString(long p, const char* text) {
    CN6Host* model = GetModel();
    if (!model) return;
    if (m_iPage == kPageMasterFx)
        model->SetMFxParameterString(m_iMFxNum, p, 0, text, nullptr);
    else
        model->SetIFxParameterString(m_iTrack, m_iIFxNum, p, 0, text, nullptr);
}

long CN6ContainerFxBase::BalanceId(int8_t role) const {
    const int fx = GetEffectNumber();
    // Any role other than kBalanceSecond counts as the first balance. For effect number 1 the
    // first balance is id 4 and the second is id 5.
    return role == G::kBalanceSecond ? kIdSecond[fx] : kIdFirst[fx];
}

long CN6ContainerFxBase::ReadBalance(int8_t role) {
    CN6Host* model = GetModel();
    if (!model) return 0;
    return m_iPage == kPageMasterFx ? model->GetMFxRoutingParameter(BalanceId(role), 0, nullptr)
                                    : model->GetIFxRoutingParameter(m_iTrack, BalanceId(role), 0, nullptr);
}

void CN6ContainerFxBase::WriteBalance(int8_t role, long value) {
    CN6Host* model = GetModel();
    if (!model) return;
    if (m_iPage == kPageMasterFx)
        model->SetMFxRoutingParameter(BalanceId(role), 0, value, nullptr);
    else
        model->SetIFxRoutingParameter(m_iTrack, BalanceId(role), 0, value, nullptr);
}

long CN6ContainerFxBase::ReadRow(const G::tagKnob& row) {
    // The sign of param decides: -1 or lower is taken as a balance role, which BalanceId turns
    // into a routing id.
    return row.param >= 0 ? ReadParam(row.param) : ReadBalance(row.param);
}

// ---- Texts.

void CN6ContainerFxBase::FormatValue(G::Shown shown, long v, char* text, int size) {
    if (!text || size <= 0) return;
    const auto pick = [&](const char (*table)[8], int count) {
        // The value is clamped to the table: -3 reads entry 0, and 300 in the 217-entry table
        // reads entry 216.
        const long i = v < 0 ? 0 : (v >= count ? count - 1 : v);
        std::snprintf(text, static_cast<size_t>(size), "%.7s", table[i]);  // an entry holds at most 7
    };
    switch (shown) {
        case G::Shown::kDryWet:
            // The ends of the range become words and the rest three digits, so 45 shows as "045".
            if (v <= 0) std::snprintf(text, static_cast<size_t>(size), "DRY");
            else if (v >= 100) std::snprintf(text, static_cast<size_t>(size), "WET");
            else std::snprintf(text, static_cast<size_t>(size), "%03ld", v);
            break;
        case G::Shown::kN2: std::snprintf(text, static_cast<size_t>(size), "%02ld", v); break;
        case G::Shown::kN3: std::snprintf(text, static_cast<size_t>(size), "%03ld", v); break;
        case G::Shown::kS2:
            // The sign is a single byte, 4 for negative values and 2 otherwise, followed by the
            // magnitude: -5 gives byte 4 and "05".
            std::snprintf(text, static_cast<size_t>(size), "%c%02ld", v < 0 ? '\x04' : '\x02', v < 0 ? -v : v);
            break;
        // The stored value is two tenths below the shown one: 0 shows "0.2" and 48 shows "5.0".
        // ConvertTyped takes the 2 off again.
        case G::Shown::kRT: std::snprintf(text, static_cast<size_t>(size), "%0.1f", (v + 2) / 10.0f); break;
        case G::Shown::kHz: pick(sm_acHz, 217); break;
        // Steps of ten from 100: 0 shows "100" and 29 shows "390".
        case G::Shown::kER: std::snprintf(text, static_cast<size_t>(size), "%03ld", v * 10 + 100); break;
        case G::Shown::kEP: std::snprintf(text, static_cast<size_t>(size), "%02ld", v + 1); break;
        // Steps of one up to 10, then steps of two: 11 shows "12" and 20 shows "30".
        case G::Shown::kAT: std::snprintf(text, static_cast<size_t>(size), "%03ld", v <= 10 ? v : v * 2 - 10); break;
        case G::Shown::kFH: pick(sm_acHighFreqHz, 3); break;
        case G::Shown::kFL: pick(sm_acLowFreqHz, 3); break;
    }
}

long CN6ContainerFxBase::ConvertTyped(G::Typed typed, const char* text) {
    // Text without a number (an empty entry, letters) changes nothing.
    if (typed == G::Typed::kDryWet) {
        // Goes before the number check because words without digits, such as WET, are allowed
        // here.
        const long v = ConvertKeyInputDryWet(0, 100, 0, text);
        return v < 0 ? kNoValue : v;
    }
    // std::atol gives 0 for text without digits, which would look like a real entry, so such text
    // is stopped here.
    if (!HasNumber(text)) return kNoValue;
    switch (typed) {
        // The number mainly shows that the entry is usable; OnWynCtrlPtrValueChanged sends the
        // text itself to the model.
        case G::Typed::kModel: return std::atol(text);
        case G::Typed::kRT: {
            const long tenths = ConvertKeyInputReverbTime(text);
            // Undoes the offset in FormatValue: 50 tenths become 48, which shows as "5.0" again.
            return tenths < 0 ? kNoValue : tenths - 2;
        }
        case G::Typed::kSPD: {
            const long v = ConvertKeyInputModSpeed(text);
            return v < 0 ? kNoValue : v;
        }
        case G::Typed::kFH: return ConvertKeyInputEqFcHigh(text);
        case G::Typed::kFL: return ConvertKeyInputEqFcLow(text);
        // Undoes v * 10 + 100 and rounds to the nearest step: 394 gives 299 / 10 = 29, shown as
        // 390, and 395 gives 30, shown as 400.
        case G::Typed::kER: return (std::atol(text) - 95) / 10;
        case G::Typed::kEP: return std::atol(text) - 1;
        case G::Typed::kAT: {
            const long t = std::atol(text);
            // Undoes v * 2 - 10 above 10, with odd entries going up: 30 gives 15 + 5 = 20, shown
            // as 30, and 31 gives 16 + 5 = 21, shown as 32.
            return t > 10 ? static_cast<long>(t * 0.5 + 0.5) + 5 : t;
        }
        default: return kNoValue;
    }
}

// ---- Showing values.

void CN6ContainerFxBase::ShowKnob(CN6CtrlKnob& knob, const G::tagKnob& row, long value, bool redraw) {
    char text[24];  // room for any value's digits
    // The text is made from the value passed in, so a notification can be shown without reading
    // the model.
    FormatValue(row.shown, value, text, sizeof text);
    knob.SetIntValue(static_cast<int>(value), redraw);
    knob.SetPtrValue(text, redraw);
    // The modulation arc stays at the value: these knobs show no modulation.
    knob.SetModValue(static_cast<int>(value), redraw);
}

bool CN6ContainerFxBase::IsKnobUsed(int i) const {
    // A page without a range pair, or one whose range is not chosen yet, uses all its knobs.
    if (m_rPage.rangeKnobA < 0 || m_iRangeKnob < 0) return true;
    // Of the pair, the knob not in use is refused, so UpdateAll and OnParam leave it alone.
    return !((i == m_rPage.rangeKnobA || i == m_rPage.rangeKnobB) && i != m_iRangeKnob);
}

void CN6ContainerFxBase::UpdateRange(int type) {
    const G::tagPage& p = m_rPage;
    if (p.rangeKnobA < 0 || !m_pKnobs) return;
    // A type outside 0 to 34 is looked up as type 0, which keeps the index inside the table.
    const bool family = G::kFamilyOfType[type >= 0 && type < 35 ? type : 0] == m_eFamily;
    // A type of another family leaves the earlier choice standing, since this page's range limits
    // do not apply to it.
    if (!family) return;
    // Both limits are included; types of the family outside them use knob B.
    const bool a = type >= p.rangeTypeLo && type <= p.rangeTypeHi;
    m_iRangeKnob = a ? p.rangeKnobA : p.rangeKnobB;
    m_pKnobs[a ? p.rangeKnobB : p.rangeKnobA].Hide(false);
    m_pKnobs[m_iRangeKnob].Show(false);
}

void CN6ContainerFxBase::UpdateSwitches(long value, bool redraw) {
    if (!m_pSwitches) return;
    // The two switches act as one choice: values up to 0 light switch 0 and larger ones switch 1.
    // The other switch is cleared first.
    const int on = value <= 0 ? 0 : 1;
    m_pSwitches[1 - on].SetIntValue(0, redraw);
    m_pSwitches[on].SetIntValue(1, redraw);
}

void CN6ContainerFxBase::UpdateAll(bool redraw) {
    for (int i = 0; m_pBaseKnobs && i < m_iBaseCount; ++i)
        ShowKnob(m_pBaseKnobs[i], m_pBaseRows[i], ReadRow(m_pBaseRows[i]), redraw);
    // Depends on the choice made by UpdateRange, so OnRefresh must call that first.
    for (int i = 0; m_pKnobs && i < m_rPage.knobCount; ++i)
        if (IsKnobUsed(i)) ShowKnob(m_pKnobs[i], m_rPage.knobs[i], ReadRow(m_rPage.knobs[i]), redraw);
    if (m_pSwitches) UpdateSwitches(ReadParam(m_rPage.switchParam), redraw);
}

void CN6ContainerFxBase::OnParam(long p, long value) {
    // The search does not stop at the first match, so rows that share a parameter are all updated.
    for (int i = 0; m_pBaseKnobs && i < m_iBaseCount; ++i)
        if (m_pBaseRows[i].param == p) ShowKnob(m_pBaseKnobs[i], m_pBaseRows[i], value, true);
    for (int i = 0; m_pKnobs && i < m_rPage.knobCount; ++i)
        if (m_rPage.knobs[i].param == p && IsKnobUsed(i)) ShowKnob(m_pKnobs[i], m_rPage.knobs[i], value, true);
    if (m_pSwitches && p == m_rPage.switchParam) UpdateSwitches(value, true);
}

void CN6ContainerFxBase::OnBalance(int8_t role, long value) {
    // Searches the base rows alone, so that is where a balance row has to stand to follow
    // notifications.
    for (int i = 0; m_pBaseKnobs && i < m_iBaseCount; ++i)
        if (m_pBaseRows[i].param == role)
            ShowKnob(m_pBaseKnobs[i], m_pBaseRows[i], value, true);
}

// ---- Refresh and idle.

void CN6ContainerFxBase::DrawRoutingGraphByFxOff(CWynOffscreenContext* ctx) {
    // A negative grey id means that the page has no greyed diagram.
    if (!ctx || m_rPage.grey < 0) return;
    const long type = GetShownType();
    // The alternative type uses its own grey picture if the table has one, otherwise the common
    // one.
    CWynBmp* grey = Bitmap(type == m_rPage.altType && m_rPage.altGrey >= 0 ? m_rPage.altGrey : m_rPage.grey);
    if (grey)
        ctx->CopyBmp(m_rRect.left + G::kDiagramX, m_rRect.top + G::kDiagramY, grey->GetWidth(), grey->GetHeight(),
                     grey, 0, 0);
}

void CN6ContainerFxBase::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer) return;
    // The page's place belongs to the mode and page it was made for.
    const int32_t mode = m_iMode, page = m_iPage;
    // Overwrites all the cached numbers, so mode and page are put back below while track and
    // effect numbers stay fresh.
    CacheState();
    m_iMode = mode;
    m_iPage = page;
    // An empty part gives up the keyboard unless the program name is being typed.
    if (!model->IsClearable(m_iTrack)) {
        CN6LayerManager* manager = GetLayerManager();
        if (!manager || !manager->m_bKeepFocus) m_pLayer->ReleaseFocus(nullptr);
    }
    const long type = GetShownType();
    if (m_pBaseKnobs && !m_rPage.composite) {
        // The result is a bit mask: bit 1 stands for base knob 1 and bit 2 for base knob 2, so 3
        // shows both and 0 hides both.
        const int eq = G::EqKnobsShown(static_cast<int>(type));
        for (int i = 1; i <= 2; ++i) {
            if (eq & (i == 1 ? 1 : 2)) m_pBaseKnobs[i].Show(false);
            else m_pBaseKnobs[i].Hide(false);
        }
    }
    // The pictures are painted from the bottom up: background, crossed diagram, greyed diagram,
    // then the phase mark. Another order would let the background cover the rest.
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    if (ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(), m_pBackground,
                     0, 0);
    if (ctx && type == m_rPage.altType && m_rPage.cross >= 0)
        if (CWynBmp* cross = Bitmap(m_rPage.cross))
            ctx->CopyBmp(m_rRect.left + G::kDiagramX, m_rRect.top + G::kDiagramY, cross->GetWidth(),
                         cross->GetHeight(), cross, 0, 0);
    if (ctx && !IsShownEffectOn()) DrawRoutingGraphByFxOff(ctx);
    if (ctx && m_rPage.phaseType >= 0 && type == m_rPage.phaseType) {
        // The brush belongs to the shared offscreen context, so its colour is put back after the
        // mark is filled.
        const uint32_t saved = ctx->GetBrushColor();
        ctx->SetBrushColor(G::kPhaseMarkColour);
        ctx->FillRect(m_rRect.left + G::kPhaseMarkX, m_rRect.top + G::kPhaseMarkY, G::kPhaseMarkWidth,
                      G::kPhaseMarkHeight);
        ctx->SetBrushColor(saved);
    }
    // Must run before UpdateAll, which skips the range knob not in use.
    UpdateRange(static_cast<int>(type));
    // No redraw is asked for here because the Update calls below follow once the values are set.
    UpdateAll(false);
    for (int i = 0; m_pBaseKnobs && i < m_iBaseCount; ++i) m_pBaseKnobs[i].Update(true, false);
    for (int i = 0; m_pKnobs && i < m_rPage.knobCount; ++i) m_pKnobs[i].Update(true, false);
    for (int i = 0; m_pSwitches && i < 2; ++i) m_pSwitches[i].Update(true, false);
}

void CN6ContainerFxBase::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    for (int i = 0; m_pBaseKnobs && i < m_iBaseCount; ++i) m_pBaseKnobs[i].Idle(step);
    for (int i = 0; m_pKnobs && i < m_rPage.knobCount; ++i) m_pKnobs[i].Idle(step);
    for (int i = 0; m_pSwitches && i < 2; ++i) m_pSwitches[i].Idle(step);
}

// The bits are not looked at: whatever was recorded, one pass reads all shown values again.
void CN6ContainerFxBase::ApplyRecordedChanges(uint32_t) { UpdateAll(true); }

// ---- Notifications: only the shown effect's, applied now on the editor's
// thread, else read again from the model at the next tick.

void CN6ContainerFxBase::OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t, int32_t value, void*) {
    if (m_iPage != kPageMasterFx) return;
    // A type of the same family keeps the page: its marks, ranges and the
    // parameters the model set for the type are drawn again.
    if (id == kIdOn[m_iMFxNum] || id == kIdType[m_iMFxNum]) RequestRefresh();
    // Past this point the id is one of the shown effect's two balances; for effect number 0 these
    // are ids 2 and 3.
    if (id != kIdFirst[m_iMFxNum] && id != kIdSecond[m_iMFxNum]) return;
    if (ApplyNowOrRecord(kRecordedValues))
        OnBalance(id == kIdFirst[m_iMFxNum] ? G::kBalanceFirst : G::kBalanceSecond, value);
}

void CN6ContainerFxBase::OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t, int32_t value,
                                                            int32_t, void*) {
    // The same routing ids exist for each track, so the track must match before the id means
    // anything here.
    if (m_iPage != kPageInsertFx || track != m_iTrack) return;
    if (id == kIdOn[m_iIFxNum] || id == kIdType[m_iIFxNum]) RequestRefresh();
    if (id != kIdFirst[m_iIFxNum] && id != kIdSecond[m_iIFxNum]) return;
    if (ApplyNowOrRecord(kRecordedValues))
        OnBalance(id == kIdFirst[m_iIFxNum] ? G::kBalanceFirst : G::kBalanceSecond, value);
}

void CN6ContainerFxBase::OnN6HostMFxParameterChanged(int32_t fx, int32_t p, int32_t, int32_t value, void*) {
    // The parameter number alone is not enough, as both effects of the pair report through this
    // call.
    if (m_iPage != kPageMasterFx || fx != m_iMFxNum) return;
    if (ApplyNowOrRecord(kRecordedValues)) OnParam(p, value);
}

void CN6ContainerFxBase::OnN6HostIFxParameterChanged(int32_t track, int32_t fx, int32_t p, int32_t, int32_t value,
                                                     void*) {
    if (m_iPage != kPageInsertFx || track != m_iTrack || fx != m_iIFxNum) return;
    if (ApplyNowOrRecord(kRecordedValues)) OnParam(p, value);
}

// ---- Gestures.

const G::tagKnob* CN6ContainerFxBase::RowOf(CWynControl* c) const {
    if (!c) return nullptr;
    const int i = c->GetSubId();
    // Kind, index and address must all agree, so a control that merely shares an id with one of
    // ours gets no row.
    if (c->GetId() == kKindBaseKnob && m_pBaseKnobs && i >= 0 && i < m_iBaseCount && c == &m_pBaseKnobs[i])
        return &m_pBaseRows[i];
    if (c->GetId() == kKindKnob && m_pKnobs && i >= 0 && i < m_rPage.knobCount && c == &m_pKnobs[i])
        return &m_rPage.knobs[i];
    return nullptr;
}

void CN6ContainerFxBase::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    if (!c || !GetModel()) return;
    if (c->GetId() == kKindSwitch && m_pSwitches) {
        // The switch's own index is the value written, and changes without the pressed bit are
        // ignored. Its light follows later through UpdateSwitches.
        if (static_cast<uint32_t>(value) & CWynCtrlSwitch::kPressed) WriteParam(m_rPage.switchParam, c->GetSubId());
        return;
    }
    const G::tagKnob* row = RowOf(c);
    // A value equal to the one the knob already holds is not written again.
    if (!row || value == c->GetIntValue()) return;
    if (row->param >= 0) WriteParam(row->param, value);
    else WriteBalance(row->param, value);
}

void CN6ContainerFxBase::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    const G::tagKnob* row = RowOf(c);
    const char* text = static_cast<const char*>(value);
    if (!row || !text || !GetModel()) return;
    const long v = ConvertTyped(row->typed, text);
    if (v == kNoValue) return;
    // Balances come first because their negative param is a role and must not reach the parameter
    // writers.
    if (row->param < 0) WriteBalance(row->param, v);
    else if (row->typed == G::Typed::kModel) WriteParamString(row->param, text);
    else WriteParam(row->param, v);
}

bool CN6ContainerFxBase::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    // Without the command modifier the click is not handled here and the answer is false.
    if (!c || !(mods & kModCommand) || !GetModel()) return false;
    const bool master = m_iPage == kPageMasterFx;
    // Stays -1 for a control that is not from this page, which then ends in the false answer
    // below.
    long param = -1;
    if (c->GetId() == kKindSwitch && m_pSwitches) {
        param = m_rPage.switchParam;
    } else if (const G::tagKnob* row = RowOf(c)) {
        // A balance is reset as a routing parameter, so it returns here before the
        // effect-parameter path.
        if (row->param < 0)
            return master ? ResetMFxRoutingParameterToDefault(BalanceId(row->param))
                          : ResetIFxRoutingParameterToDefault(m_iTrack, BalanceId(row->param));
        param = row->param;
    }
    if (param < 0) return false;
    return master ? ResetMFxParameterToDefault(param) : ResetIFxParameterToDefault(m_iTrack, param);
}

bool CN6ContainerFxBase::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int, int, int) {
    const G::tagKnob* row = RowOf(c);
    if (!row) return false;
    char text[24];  // room for any value's digits
    // Editing starts from the same text form that the knob shows, made from its current value.
    FormatValue(row->shown, c->GetIntValue(), text, sizeof text);
    // The cast holds because RowOf gives a row just for controls in the two knob arrays.
    static_cast<CN6CtrlKnob*>(c)->EnterEdit(text);
    return false;
}

bool CN6ContainerFxBase::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    if (!c) return false;
    // The hand cursor appears over the page's knobs and switches; the answer is false either way.
    if (RowOf(c) || (c->GetId() == kKindSwitch && m_pSwitches))
        if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(kCursorHand);
    return false;
}
