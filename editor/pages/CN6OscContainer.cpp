/*
 * Runs the part of an oscillator page that is the same for either oscillator: it builds knobs,
 * switches and an envelope graph, fills them from the model and writes the user's changes back. A
 * derived page supplies its geometry through Page() and its oscillator through Osc(), which
 * selects the parameter ids. OnRefresh() reads everything again and redraws the page, while a
 * model notification first passes Accepts() and then updates a single control. User gestures come
 * in through the OnWynCtrl methods, are sorted by control id and sub id, and end as writes to the
 * model. A control array stays null on a page that does not create it, so the updaters test for
 * null first.
 */
#include "editor/pages/CN6OscContainer.h"

#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/N6BigKnobRow.h"
#include "editor/pages/N6ValueText.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6OscPageGeometry;

namespace {

// These tags are given to the controls at creation and compared with GetId() in the gesture
// handlers; the sub id then serves as the index within the group.
constexpr int kBakn = N6Kind("bakn");
constexpr int kBasw = N6Kind("basw");
constexpr int kBaen = N6Kind("baen");
// Tested as a bit of the switch value, so other bits may be set beside it.
constexpr int kPressed = static_cast<int>(CWynCtrlSwitch::kPressed);
constexpr long kGlobalToolTips = 17;
// Indexed by oscillator, because these two ids lie 21 apart and the usual step of 8 would give the
// wrong one.
constexpr long kOscLevel[2] = {127, 148};
constexpr long kOctave[2] = {3, 4};
// Added to an oscillator 1 id to reach the same parameter of oscillator 2, for example 68 + 8 =
// 76.
constexpr int kOsc2IdStep = 8;
// Turns a point-select switch into a graph point. Point 3, the sustain end, has no switch, so
// switch 3 stands for point 4, the release.
constexpr int kPointOfSelection[4] = {0, 1, 2, 4};
// Tool-tip x position per oscillator, used in place of the x in the envelope rows.
constexpr long kTipX[2] = {307, 596};

// The graph shows levels as value + 99 and times doubled.
constexpr int kLevelOffset = 99;

}  // namespace

// clang-format off
const tagN6CtrlInfo CN6OscContainer::sm_amBaseKnobInfo[kBaseKnobCount] = {
    {127, 0, 0, 1, 0, 1, 0}, {68, 0, 0, 0, 0, 1, 0}, {67, 0, 0, 0, 0, 1, 0},
};
// The four select switches have no program parameter, hence -1. The octave rows hold oscillator
// 1's id; the handlers take the id from kOctave instead.
const tagN6CtrlInfo CN6OscContainer::sm_amBaseSwitchInfo[kBaseSwitchCount] = {
    {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0},
    {3, 0, 0, 0, 0, 1, 0},  {3, 0, 0, 0, 0, 1, 0},  {3, 0, 0, 0, 0, 1, 0},
};
// Two rows per graph point: its time parameter, then its level parameter.
const tagN6CtrlInfo CN6OscContainer::sm_amBaseEnvelopeInfo[kEnvelopeRows] = {
    {-1, 307, 221, 0, 0, 1, 0}, {61, 307, 221, 0, 0, 1, 0},  // start
    {62, 307, 211, 0, 0, 1, 0}, {63, 307, 211, 0, 0, 1, 0},  // attack
    {64, 307, 221, 0, 0, 1, 0}, {-1, 307, 221, 0, 0, 0, 0},  // decay
    {-1, 0, 0, 0, 0, 0, 0},     {-1, 0, 0, 0, 0, 0, 0},      // sustain end
    {65, 307, 211, 0, 0, 1, 0}, {66, 307, 211, 0, 0, 1, 0},  // release
};
// Indexed like sm_amBaseEnvelopeInfo, with 2 * point for the time and 2 * point + 1 for the level,
// so the two tables must keep the same row order.
const int32_t CN6OscContainer::sm_amBaseEnvelopeGraphInfo[kEnvelopeRows][2] = {
    {-1, -1}, {0, 0}, {1, 1}, {2, 0}, {3, 1}, {-1, -1}, {-1, -1}, {-1, -1}, {7, 1}, {8, 0},
};
// clang-format on

CN6OscContainer::CN6OscContainer() : m_pBaseKnobs(nullptr), m_pBaseSwitches(nullptr), m_pBaseEnvelope(nullptr) {}

// A virtual call made from here stops at this class, where DestroyControls() is empty. A derived
// page that creates controls must therefore be destroyed before its own destructor has finished.
CN6OscContainer::~CN6OscContainer() {
    if (GetHost()) Destroy();
}

// The rectangle comes from the virtual Page(), so this cannot be called from a constructor. Right
// and bottom are left plus width and top plus height.
bool CN6OscContainer::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(Page().background), -1);
}

bool CN6OscContainer::OnCreate() {
    // A factory that fails throws; the base's creation then undoes it all.
    CreateControls();
    // Listening starts only once the controls exist, so a notification cannot meet a half-built
    // page.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

// The reverse of creation: the page stops listening first, so that no notification reaches
// controls that are being destroyed.
void CN6OscContainer::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyControls();
}

// For oscillator 2 the level knob gives 148 from its own table, and the level sensitivity knob
// gives 68 + 8 = 76. The knob index must be valid, as it is not checked here.
long CN6OscContainer::BaseKnobParam(int knob) const {
    if (knob == kKnobLevel) return kOscLevel[Osc()];
    return sm_amBaseKnobInfo[knob].param + kOsc2IdStep * Osc();
}

// A row without a parameter stays -1 and is not shifted to 7, so callers can test for a negative
// id. Row 4 gives 64 for oscillator 1 and 72 for oscillator 2.
long CN6OscContainer::EnvelopeParam(int row) const {
    if (row < 0 || row >= kEnvelopeRows) return -1;
    const long id = sm_amBaseEnvelopeInfo[row].param;
    return id < 0 ? -1 : id + kOsc2IdStep * Osc();
}

// Without a model the page counts as inactive.
bool CN6OscContainer::IsActive(long track) {
    CN6Host* model = GetModel();
    return model && model->IsClearable(track) != 0;
}

// The knob test turns away pages that created no base controls. ApplyNowOrRefresh() comes last
// because it may schedule a redraw, which only a change that concerns this page should cause.
bool CN6OscContainer::Accepts(int osc, int32_t track) {
    CN6Host* model = GetModel();
    if (osc != Osc() || !model || !m_pBaseKnobs || track != model->GetCurTrackNum()) return false;
    return ApplyNowOrRefresh();
}

// ---- Controls.

void CN6OscContainer::CreateBaseKnobs() {
    tagPaxCtrlKnobParamEx rows[kBaseKnobCount];
    int covers[kBaseKnobCount], meters[kBaseKnobCount];
    for (int i = 0; i < kBaseKnobCount; ++i) {
        const G::tagKnob& k = G::kBaseKnobs[i];
        rows[i] = N6BigKnobRow(k.x, k.y, k.minValue, k.maxValue, 0, k.textX, k.chars, k.drag, k.fineDrag);
        covers[i] = k.cover;
        meters[i] = k.meter;
    }
    // The order of the geometry rows becomes the knob index, so it must agree with kKnobLevel,
    // kKnobLevelVelSens and kKnobTimeVelSens.
    CreateKnobsEx(&m_pBaseKnobs, rows, covers, meters, nullptr, kBaseKnobCount, kBakn);
}

void CN6OscContainer::DestroyBaseKnobs() { DestroyKnobs(&m_pBaseKnobs, kBaseKnobCount); }

void CN6OscContainer::CreateBaseSwitches() {
    tagWynCtrlSwitchParamEx rows[kBaseSwitchCount];
    int bitmaps[kBaseSwitchCount];
    for (int i = 0; i < kBaseSwitchCount; ++i) {
        const G::tagPlace& p = G::kBaseSwitches[i];
        rows[i] = {p.x, p.y, 0, 0, nullptr, nullptr, p.x, p.y, G::kSwitchStates, 1, 0};
        bitmaps[i] = p.bitmap;
    }
    // Every oscillator page draws them on oscillator 1's picture.
    CreateSwitchesEx(&m_pBaseSwitches, rows, bitmaps, kBaseSwitchCount, kBasw, G::kOsc1Page.background);
}

void CN6OscContainer::DestroyBaseSwitches() { DestroySwitches(&m_pBaseSwitches, kBaseSwitchCount); }

void CN6OscContainer::CreateBaseEnvelope() {
    // Starts from the graph's own defaults, so that fields not set below keep a defined value.
    tagN6CtrlEnvelopeGraphParam row = CN6CtrlEnvelopeGraph::sm_mInitParam;
    row.x = G::kGraphX;
    row.y = G::kGraphY;
    row.width = G::kGraphWidth;
    row.height = G::kGraphHeight;
    row.backX = G::kGraphX;
    row.backY = G::kGraphY;
    row.points = G::kGraphPoints;
    row.shadowPoints = G::kGraphPoints;
    row.pointSize = G::kGraphPointSize;
    row.shadowPointSize = G::kGraphPointSize;
    row.minValue = 0;
    row.maxValue = G::kGraphMax;
    row.dragResolution = 1.0f;
    // The sustain end is a fixed dot.
    row.fixedPoint = G::kSustainEndPoint;
    row.lineColor = 0xFF46C9E4;
    row.currentFill = 0xFFFFA238;
    row.currentFrame = 0xFFFFE6B8;
    row.pointFill = 0xFF12262B;
    row.pointFrame = 0xFF46C9E4;
    row.shadowLineColor = 0xFF3A4048;
    row.shadowPointFill = 0xFF202328;
    row.shadowPointFrame = 0xFF4A5058;
    CreateEnvelopes(&m_pBaseEnvelope, &row, 1, kBaen, G::kOsc1Page.background, nullptr, nullptr);
    // The updaters write points 0, 1, 2 and 4 only, so the sustain end gets its value once, here.
    // A level of kLevelOffset is the model's 0, which puts the dot on the zero line at the far end
    // of the time range.
    const tagEnvelopeValue sustainEnd{G::kSustainEndPoint, kLevelOffset, G::kGraphMax};
    m_pBaseEnvelope->SetEnvelopeValue(G::kSustainEndPoint, &sustainEnd, false);
    m_pBaseEnvelope->SetShadowEnvelopeValue(G::kSustainEndPoint, &sustainEnd, false);
    // These two must agree with the -1 rows of sm_amBaseEnvelopeInfo: the start point has no time
    // parameter and the decay point has no level parameter.
    m_pBaseEnvelope->m_iLevelOnlyPoint = 0;
    m_pBaseEnvelope->m_iTimeOnlyPoint = 2;
    m_pBaseEnvelope->m_uTimeOnlyZoneColor = G::kSustainZoneColour;
}

void CN6OscContainer::DestroyBaseEnvelope() { DestroyEnvelopes(&m_pBaseEnvelope, 1); }

// ---- Showing the model.

void CN6OscContainer::UpdateBaseKnobs(long track, int osc, bool update) {
    UpdateBaseKnobOscLevel(track, osc, update);
    UpdateBaseKnobVelSensIntensity(track, osc, update);
    UpdateBaseKnobVelSensTime(track, osc, update);
}

// The id follows the osc argument and not Osc(), so the caller must pass this page's own
// oscillator. The number sets the knob's position and the text is what it displays, so both have
// to be set together.
void CN6OscContainer::UpdateBaseKnobOscLevel(long track, int osc, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseKnobs) return;
    const long v = model->GetProgramParameter(track, kOscLevel[osc], 0, nullptr);
    N6ValueText::tagText text;
    N6ValueText::Unsigned(text, v);
    m_pBaseKnobs[kKnobLevel].SetIntValue(static_cast<int>(v), update);
    m_pBaseKnobs[kKnobLevel].SetPtrValue(text, update);
}

void CN6OscContainer::UpdateBaseKnobVelSensIntensity(long track, int osc, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseKnobs) return;
    // Must stay equal to what BaseKnobParam() gives for this knob, or the page would show one
    // parameter and edit another.
    const long v = model->GetProgramParameter(track, 68 + kOsc2IdStep * osc, 0, nullptr);
    N6ValueText::tagText text;
    N6ValueText::Signed(text, v);
    m_pBaseKnobs[kKnobLevelVelSens].SetIntValue(static_cast<int>(v), update);
    m_pBaseKnobs[kKnobLevelVelSens].SetPtrValue(text, update);
}

void CN6OscContainer::UpdateBaseKnobVelSensTime(long track, int osc, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseKnobs) return;
    // Reads 67 for oscillator 1 and 75 for oscillator 2. The value can be negative, so the text is
    // the signed form.
    const long v = model->GetProgramParameter(track, 67 + kOsc2IdStep * osc, 0, nullptr);
    N6ValueText::tagText text;
    N6ValueText::Signed(text, v);
    m_pBaseKnobs[kKnobTimeVelSens].SetIntValue(static_cast<int>(v), update);
    m_pBaseKnobs[kKnobTimeVelSens].SetPtrValue(text, update);
}

void CN6OscContainer::UpdateBaseSwitches(long track, int osc, bool update) { UpdateBaseSwitchOctave(track, osc, update); }

void CN6OscContainer::UpdateBaseSwitchOctave(long track, int osc, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseSwitches) return;
    // Switch 4 lights for octave -1, switch 5 for 0 and switch 6 for 1. Any other octave leaves
    // them all off.
    const long octave = model->GetProgramParameter(track, kOctave[osc], 0, nullptr);
    for (int i = G::kFirstOctaveSwitch; i < kBaseSwitchCount; ++i)
        m_pBaseSwitches[i].SetIntValue(octave == i - 5 ? 1 : 0, update);
}

void CN6OscContainer::UpdateBaseSwitchEnvelopeSelect(long track, int osc, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseSwitches) return;
    // The model keeps a separate selection per oscillator, counted in switches from 0 to 3 and not
    // in graph points.
    const long sel = osc == 0 ? model->GetCurPitch1EgPointSelect(track) : model->GetCurPitch2EgPointSelect(track);
    for (int s = 0; s < 4; ++s) m_pBaseSwitches[s].SetIntValue(s == sel ? 1 : 0, update);
    // Selection 3 activates point 4. A selection out of range passes -2 and so does not read
    // beyond the table.
    if (m_pBaseEnvelope) m_pBaseEnvelope->SetActivePoint(sel >= 0 && sel < 4 ? kPointOfSelection[sel] : -2, false);
}

void CN6OscContainer::UpdateBaseEnvelope(long track, int osc, bool update) {
    // Point 3 is left out because it has no parameters behind it.
    for (int point : {0, 1, 2, 4}) UpdateBaseEnvelopePoint(track, osc, point, update);
}

// Reads both halves of a point from the model and converts them to graph units. An attack level of
// -20 becomes 79 and an attack time of 50 becomes 100; BaseEnvelopePtrProc() does the opposite, so
// the two must change together.
void CN6OscContainer::UpdateBaseEnvelopePoint(long track, int osc, int point, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pBaseEnvelope) return;
    const long base = kOsc2IdStep * osc;
    const auto param = [&](long id) { return model->GetProgramParameter(track, id + base, 0, nullptr); };
    // The defaults serve points that lack a half: the decay keeps the level of the zero line, and
    // the start keeps time 0.
    tagEnvelopeValue v{point, kLevelOffset, 0};
    switch (point) {
        case 0: v.level = static_cast<int32_t>(param(61) + kLevelOffset); break;
        case 1:
            v.level = static_cast<int32_t>(param(63) + kLevelOffset);
            v.time = static_cast<int32_t>(param(62) * 2);
            break;
        case 2: v.time = static_cast<int32_t>(param(64) * 2); break;
        case 4:
            v.level = static_cast<int32_t>(param(66) + kLevelOffset);
            v.time = static_cast<int32_t>(param(65) * 2);
            break;
        // Leaves the graph untouched for the sustain end and for any number that is not a point.
        default: return;
    }
    // The shadow curve gets the same value, so both curves coincide after an update from the
    // model.
    m_pBaseEnvelope->SetEnvelopeValue(point, &v, update);
    m_pBaseEnvelope->SetShadowEnvelopeValue(point, &v, update);
}

// Asks the virtual IsActive(), so a page can set its own condition and still share this loop. The
// page's own controls follow the same result.
void CN6OscContainer::UpdateEnableDisable(long track, bool update) {
    const bool on = IsActive(track);
    const auto set = [&](CWynControl& c) { on ? c.Enable(update) : c.Disable(update); };
    if (m_pBaseKnobs)
        for (int i = 0; i < kBaseKnobCount; ++i) set(m_pBaseKnobs[i]);
    if (m_pBaseSwitches)
        for (int i = 0; i < kBaseSwitchCount; ++i) set(m_pBaseSwitches[i]);
    if (m_pBaseEnvelope) set(*m_pBaseEnvelope);
    EnablePageControls(on);
}

// Works in a fixed order: background, positions, values, enabled state, then drawing. The setters
// get false for update because the controls are drawn together further down.
void CN6OscContainer::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer) return;
    const long track = model->GetCurTrackNum();
    const int osc = Osc();
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    // Copying the background first wipes whatever the last refresh left, including the veil of an
    // inactive page.
    if (ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_pBackground, 0, 0);
    MoveControls(track);
    UpdateBaseKnobs(track, osc, false);
    UpdateBaseSwitches(track, osc, false);
    UpdateBaseEnvelope(track, osc, false);
    UpdateBaseSwitchEnvelopeSelect(track, osc, false);
    UpdatePageControls(track, false);
    UpdateEnableDisable(track, false);
    // This asks the model directly and not IsActive(), which a page may override, so losing focus
    // depends on the track alone.
    const bool clearable = model->IsClearable(track) != 0;
    if (!clearable) {
        CN6LayerManager* manager = GetLayerManager();
        // The layer manager can hold the focus through a refresh by setting m_bKeepFocus.
        if (!(manager && manager->m_bKeepFocus)) {
            const auto release = [](CWynControl& c) {
                if (c.IsFocused()) c.ReleaseFocus();
            };
            if (m_pBaseKnobs)
                for (int i = 0; i < kBaseKnobCount; ++i) release(m_pBaseKnobs[i]);
            if (m_pBaseEnvelope) release(*m_pBaseEnvelope);
        }
    }
    // Has to follow UpdateEnableDisable(), which would otherwise enable again what this step turns
    // off.
    DisableControlsForVxEdition(false);
    // Drawing begins here, once every value and state is settled.
    if (m_pBaseKnobs)
        for (int i = 0; i < kBaseKnobCount; ++i) m_pBaseKnobs[i].Update(true, false);
    if (m_pBaseSwitches)
        for (int i = 0; i < kBaseSwitchCount; ++i) m_pBaseSwitches[i].Update(true, false);
    if (m_pBaseEnvelope) m_pBaseEnvelope->Update(true, false);
    RedrawPageControls();
    // Comes last so that it covers the finished controls; anything drawn later would lie on top of
    // it.
    if (!IsActive(track)) ClearContainer(m_rRect.left, m_rRect.top, GetWidth(), GetHeight());
}

void CN6OscContainer::IdleControls(unsigned long ms) {
    const int step = static_cast<int>(ms);
    if (m_pBaseKnobs)
        for (int i = 0; i < kBaseKnobCount; ++i) m_pBaseKnobs[i].Idle(step);
    if (m_pBaseSwitches)
        for (int i = 0; i < kBaseSwitchCount; ++i) m_pBaseSwitches[i].Idle(step);
    if (m_pBaseEnvelope) m_pBaseEnvelope->Idle(step);
}

// ---- Notifications.

void CN6OscContainer::OnKnob(int osc, int32_t track, int knob) {
    // Only the knob concerned is read again, and its value comes from the model, not from the
    // notification.
    if (!Accepts(osc, track)) return;
    if (knob == kKnobLevel) UpdateBaseKnobOscLevel(track, osc, true);
    if (knob == kKnobLevelVelSens) UpdateBaseKnobVelSensIntensity(track, osc, true);
    if (knob == kKnobTimeVelSens) UpdateBaseKnobVelSensTime(track, osc, true);
}

// The clearable test comes before Accepts(), so a dead track does not even schedule a redraw.
// Without a model the call goes on to Accepts(), which refuses it.
void CN6OscContainer::OnN6HostProgParamVda1OscLevelChanged(int32_t track, int32_t, int32_t) {
    CN6Host* model = GetModel();
    if (LevelNeedsClearable() && model && !model->IsClearable(track)) return;
    OnKnob(0, track, kKnobLevel);
}
// Oscillator 2's counterpart, with the same test ahead of Accepts().
void CN6OscContainer::OnN6HostProgParamVda2OscLevelChanged(int32_t track, int32_t, int32_t) {
    CN6Host* model = GetModel();
    if (LevelNeedsClearable() && model && !model->IsClearable(track)) return;
    OnKnob(1, track, kKnobLevel);
}
void CN6OscContainer::OnN6HostProgParamOsc1PitchEgLevelVelocitySensChanged(int32_t t, int32_t) {
    OnKnob(0, t, kKnobLevelVelSens);
}
void CN6OscContainer::OnN6HostProgParamOsc2PitchEgLevelVelocitySensChanged(int32_t t, int32_t) {
    OnKnob(1, t, kKnobLevelVelSens);
}
void CN6OscContainer::OnN6HostProgParamOsc1PitchEgTimeVelocitySensChanged(int32_t t, int32_t) {
    OnKnob(0, t, kKnobTimeVelSens);
}
void CN6OscContainer::OnN6HostProgParamOsc2PitchEgTimeVelocitySensChanged(int32_t t, int32_t) {
    OnKnob(1, t, kKnobTimeVelSens);
}

// The fixed 0 is compared with Osc() in Accepts(), so a page of the other oscillator ignores the
// call.
void CN6OscContainer::OnN6HostProgParamOsc1OctaveChanged(int32_t track, int32_t) {
    if (Accepts(0, track)) UpdateBaseSwitchOctave(track, 0, true);
}
void CN6OscContainer::OnN6HostProgParamOsc2OctaveChanged(int32_t track, int32_t) {
    if (Accepts(1, track)) UpdateBaseSwitchOctave(track, 1, true);
}

// Time and level notifications of one point both end here, and each refreshes the whole point.
void CN6OscContainer::OnPoint(int32_t track, int osc, int point) {
    if (Accepts(osc, track)) UpdateBaseEnvelopePoint(track, osc, point, true);
}

void CN6OscContainer::OnN6HostCurPitch1EgPointSelectChanged(int32_t track, int32_t point) {
    // Any track: the selection is shown for the current one.
    if (Osc() != 0 || !m_pBaseSwitches || !ApplyNowOrRefresh()) return;
    CN6Host* model = GetModel();
    // The selection is read again for the current track; the point argument counts only when there
    // is no model.
    const long sel = model ? model->GetCurPitch1EgPointSelect(model->GetCurTrackNum()) : point;
    (void)track;
    for (int s = 0; s < 4; ++s) m_pBaseSwitches[s].SetIntValue(s == sel ? 1 : 0, true);
}

// Like the handler above, but for pages of oscillator 2 and with that oscillator's selection.
void CN6OscContainer::OnN6HostCurPitch2EgPointSelectChanged(int32_t track, int32_t point) {
    if (Osc() != 1 || !m_pBaseSwitches || !ApplyNowOrRefresh()) return;
    CN6Host* model = GetModel();
    const long sel = model ? model->GetCurPitch2EgPointSelect(model->GetCurTrackNum()) : point;
    (void)track;
    for (int s = 0; s < 4; ++s) m_pBaseSwitches[s].SetIntValue(s == sel ? 1 : 0, true);
}

// ---- Gestures.

const tagN6CtrlInfo* CN6OscContainer::InfoOf(const CWynControl* c) const {
    const int i = c->GetSubId();
    if (c->GetId() == kBakn && i >= 0 && i < kBaseKnobCount) return &sm_amBaseKnobInfo[i];
    if (c->GetId() == kBasw && i >= 0 && i < kBaseSwitchCount) return &sm_amBaseSwitchInfo[i];
    // The whole graph shares the first envelope row, whichever point is under the mouse.
    if (c->GetId() == kBaen) return &sm_amBaseEnvelopeInfo[0];
    // A page's own controls have no row here, so callers must expect null.
    return nullptr;
}

void CN6OscContainer::BaseKnobIntProc(CWynControl* c, long track, long id, int value) {
    // A value the knob already holds is not written again. The model is not tested here because
    // OnWynCtrlIntValueChanged() has done so.
    if (value != c->GetIntValue()) GetModel()->SetProgramParameter(track, id, 0, value, nullptr, true);
}

// Hands typed text to the model as it is, so turning it into a value is left to the model.
void CN6OscContainer::BaseKnobPtrProc(CWynControl*, long track, long id, const char* text) {
    GetModel()->SetProgramParameterString(track, id, 0, text, nullptr);
}

void CN6OscContainer::BaseSwitchIntProc(CWynControl*, int index, long track, long id, int value) {
    // The octave travels in the third argument, where the model reads it.
    if (value & kPressed) GetModel()->SetProgramParameter(track, id, index - 5, 0, nullptr, true);
}

// Takes a switch index from 0 to 3, not a graph point, and relies on the caller having checked the
// model.
void CN6OscContainer::SetEgPointSelect(long track, long point) {
    CN6Host* model = GetModel();
    if (Osc() == 0)
        model->SetCurPitch1EgPointSelect(track, point);
    else
        model->SetCurPitch2EgPointSelect(track, point);
}

// Acts on the press and ignores the release. The index must be 0 to 3, since it reads
// kPointOfSelection directly; the caller ensures this by sending only switches below the octave
// group.
void CN6OscContainer::SwitchIntProcEnvelopeSelect(int index, long track, int value) {
    if (!(value & kPressed)) return;
    if (m_pBaseEnvelope) m_pBaseEnvelope->SetActivePoint(kPointOfSelection[index], true);
    SetEgPointSelect(track, index);
}

// Writes a dragged point back to the model in its own units, shows the tool tip and selects the
// point.
void CN6OscContainer::BaseEnvelopePtrProc(long track, const tagEnvelopeValue& value) {
    CN6Host* model = GetModel();
    const int point = value.index;
    if (point < 0 || point >= G::kGraphPoints) return;
    // Point 2 uses rows 4 and 5, which gives time id 64 and level id -1 for oscillator 1.
    const long timeId = EnvelopeParam(2 * point), levelId = EnvelopeParam(2 * point + 1);
    // A point without a time (start) or a level (decay) sends only the other.
    if (timeId >= 0) model->SetProgramParameter(track, timeId, 0, value.time >> 1, nullptr, true);
    // Takes off the graph's offset, so 79 is stored as -20. The shift above halves the time, and
    // an odd 101 becomes 50.
    if (levelId >= 0) model->SetProgramParameter(track, levelId, 0, value.level - kLevelOffset, nullptr, true);
    // Ends here for the sustain end, which has neither parameter and cannot be selected.
    if (timeId < 0 && levelId < 0) return;
    // Called after the writes, so that the model already holds the new values when the tool tip is
    // set up.
    BaseEnvelopeMoveProc(track, point);
    // Attack, decay and release times select 1, 2, 3; the start level 0.
    const long base = kOsc2IdStep * Osc();
    // Stays -1 if no id matches. Time ids are tested first, so the attack point, with ids 62 and
    // 63, selects 1 through its time.
    long select = -1;
    if (timeId == 62 + base) select = 1;
    else if (timeId == 64 + base) select = 2;
    else if (timeId == 65 + base) select = 3;
    else if (levelId == 61 + base) select = 0;
    if (select >= 0) SetEgPointSelect(track, select);
}

void CN6OscContainer::BaseEnvelopeMoveProc(long track, int point) {
    CN6Host* model = GetModel();
    CN6LayerManager* manager = GetLayerManager();
    // The user's tool-tip setting ends the call here when it is 0.
    if (!model || !manager || model->GetGlobalParameter(kGlobalToolTips, 0, nullptr) == 0) return;
    const int time = 2 * point, level = time + 1;
    const long timeId = EnvelopeParam(time), levelId = EnvelopeParam(level);
    if (timeId < 0 && levelId < 0) return;
    // The time row places the tip for both halves, which works because both rows of a point hold
    // the same tipY.
    const tagN6CtrlInfo& row = sm_amBaseEnvelopeInfo[time];
    manager->SetToolTipPosition(kTipX[Osc()], row.tipY);
    // Column 1, the display kind, is passed for both rows before column 0, the name, so the order
    // here is not that of the table.
    manager->SetParamToolTip2(track, timeId, levelId, sm_amBaseEnvelopeGraphInfo[time][1],
                              sm_amBaseEnvelopeGraphInfo[level][1], sm_amBaseEnvelopeGraphInfo[time][0],
                              sm_amBaseEnvelopeGraphInfo[level][0]);
}

// A half with id -1 is skipped, so resetting the start point changes only its level.
void CN6OscContainer::BaseEnvelopeLButtonDownProcInitParam(long track, long timeId, long levelId) {
    if (timeId >= 0) ResetProgramParameterToDefault(track, timeId);
    if (levelId >= 0) ResetProgramParameterToDefault(track, levelId);
}

void CN6OscContainer::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!model || !c) return;
    const long track = model->GetCurTrackNum();
    // The sub id is checked against the array size before it indexes a table, since a page's own
    // controls may use other numbers.
    const int i = c->GetSubId();
    if (c->GetId() == kBakn && i >= 0 && i < kBaseKnobCount) {
        BaseKnobIntProc(c, track, BaseKnobParam(i), value);
    } else if (c->GetId() == kBasw && i >= 0 && i < kBaseSwitchCount) {
        // Switches below the octave group choose an envelope point; the rest set the octave of
        // this page's oscillator.
        if (i < G::kFirstOctaveSwitch)
            SwitchIntProcEnvelopeSelect(i, track, value);
        else
            BaseSwitchIntProc(c, i, track, kOctave[Osc()], value);
    } else {
        // Whatever is not a base control goes to the derived page.
        PageIntValue(c, track, value);
    }
}

void CN6OscContainer::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    if (!model || !c || !value) return;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    // The control's kind decides what the pointer means: text for a knob, a tagEnvelopeValue for
    // the graph. The id must therefore be checked before any cast.
    if (c->GetId() == kBakn && i >= 0 && i < kBaseKnobCount)
        BaseKnobPtrProc(c, track, BaseKnobParam(i), static_cast<const char*>(value));
    else if (c->GetId() == kBaen)
        BaseEnvelopePtrProc(track, *static_cast<const tagEnvelopeValue*>(value));
    else
        PagePtrValue(c, track, static_cast<const char*>(value));
}

bool CN6OscContainer::OnWynCtrlMouseLButtonDown(CWynControl* c, int x, int y, int mods) {
    CN6Host* model = GetModel();
    // Only a click with the command modifier resets a parameter; any other returns false and is
    // left unhandled here.
    if (!model || !c || !(mods & kModCommand)) return false;
    const long track = model->GetCurTrackNum();
    const int i = c->GetSubId();
    if (c->GetId() == kBakn && i >= 0 && i < kBaseKnobCount) return ResetProgramParameterToDefault(track, BaseKnobParam(i));
    if (c->GetId() == kBasw && i >= 0 && i < kBaseSwitchCount) {
        // A select switch has no parameter to reset, but the click still counts as handled.
        if (i >= G::kFirstOctaveSwitch) ResetProgramParameterToDefault(track, kOctave[Osc()]);
        return true;
    }
    if (c->GetId() == kBaen && m_pBaseEnvelope) {
        const tagWynPoint at{x, y};
        // The click position decides which point is reset. A click beside the points resets
        // nothing, and the sustain end passes two ids of -1, which are both skipped.
        const int point = m_pBaseEnvelope->GetPointNumberFromPosition(&at);
        if (point >= 0 && point < G::kGraphPoints)
            BaseEnvelopeLButtonDownProcInitParam(track, EnvelopeParam(2 * point), EnvelopeParam(2 * point + 1));
        return true;
    }
    // A page's own controls are not handled here, so a derived page has to override this to reset
    // them.
    return false;
}

bool CN6OscContainer::OnWynCtrlMouseLButtonDoubleClick(CWynControl*, int, int, int) {
    // A knob opens its own entry on the text it shows, all of it selected.
    return false;
}

bool CN6OscContainer::OnWynCtrlMouseMove(CWynControl* c, int x, int y, int) {
    CN6Host* model = GetModel();
    if (!c || !model) return false;
    if (c->GetId() != kBaen || !m_pBaseEnvelope) {
        // A control without a row of its own borrows the first knob's row for the cursor.
        SetCursorForInfo(InfoOf(c) ? InfoOf(c) : &sm_amBaseKnobInfo[0]);
        return false;
    }
    const tagWynPoint at{x, y};
    const int point = m_pBaseEnvelope->GetPointNumberFromPosition(&at);
    // The sustain end is treated like empty space, because it cannot be dragged and has nothing to
    // show in a tool tip.
    if (point >= 0 && point < G::kGraphPoints && point != G::kSustainEndPoint) {
        BaseEnvelopeMoveProc(model->GetCurTrackNum(), point);
        SetCursorForInfo(&sm_amBaseEnvelopeInfo[0]);
        return false;
    }
    SetCursorForInfo(nullptr);
    CN6LayerManager* manager = GetLayerManager();
    // Moving off a point removes the tip, but only if one is showing.
    if (manager && manager->IsToolTipShown()) manager->SetToolTip(nullptr, nullptr);
    return false;
}
