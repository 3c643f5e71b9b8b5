/*
 * Shows and edits three parameters of oscillator 2 through one array of knobs. A knob's index
 * picks its geometry row, its parameter id and its sub id, so all three must keep the same order.
 * An edit runs from a control callback through KnobIndex to a base helper, with the current track
 * and the parameter id. A change in the model comes back through OnKnob, which reads the value
 * again and sets the knob's number and text together.
 */
#include "editor/pages/CN6ContainerOsc2Ex.h"

#include "editor/pages/N6BigKnobRow.h"
#include "editor/pages/N6OscModeRule.h"
#include "editor/pages/N6ValueText.h"
#include "plugin/CN6Host.h"

namespace G = N6OscPageGeometry;

namespace {
constexpr int kKnob = N6Kind("knob");
}  // namespace

// Indexed by knob: 0 edits parameter 5, 1 edits 6 and 2 edits 7. The order must match
// G::kOsc2ExKnobs.
const tagN6CtrlInfo CN6ContainerOsc2Ex::sm_amKnobInfo[kKnobCount] = {
    {5, 0, 0, 0, 0, 1, 0}, {6, 0, 0, 0, 0, 1, 0}, {7, 0, 0, 0, 0, 1, 0}};

CN6ContainerOsc2Ex::CN6ContainerOsc2Ex() : m_pKnobs(nullptr) {}

CN6ContainerOsc2Ex::~CN6ContainerOsc2Ex() {
    // Done here because virtual calls made from a base destructor would no longer reach this
    // class's overrides.
    if (GetHost()) Destroy();
}

bool CN6ContainerOsc2Ex::IsActive(long track) {
    return CN6OscContainer::IsActive(track) && N6IsDoubleMode(GetModel(), track);
}

bool CN6ContainerOsc2Ex::CreateControls() {
    CreateKnobs();
    return true;
}

void CN6ContainerOsc2Ex::DestroyControls() { DestroyKnobs(); }

void CN6ContainerOsc2Ex::CreateKnobs() {
    tagPaxCtrlKnobParamEx rows[kKnobCount];
    int covers[kKnobCount], meters[kKnobCount];
    for (int i = 0; i < kKnobCount; ++i) {
        const G::tagKnob& k = G::kOsc2ExKnobs[i];
        rows[i] = N6BigKnobRow(k.x, k.y, k.minValue, k.maxValue, 0, k.textX, k.chars, k.drag, k.fineDrag);
        covers[i] = k.cover;
        meters[i] = k.meter;
    }
    CreateKnobsEx(&m_pKnobs, rows, covers, meters, nullptr, kKnobCount, kKnob);
}

void CN6ContainerOsc2Ex::DestroyKnobs() { CN6ContainerBase::DestroyKnobs(&m_pKnobs, kKnobCount); }

void CN6ContainerOsc2Ex::UpdateKnob(int knob, long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs) return;
    const long v = model->GetProgramParameter(track, sm_amKnobInfo[knob].param, 0, nullptr);
    N6ValueText::tagText text;
    // The knob's lower bound picks the format, not the value, so a knob that can go negative also
    // shows its positive values through Signed.
    if (G::kOsc2ExKnobs[knob].minValue < 0)
        N6ValueText::Signed(text, v);
    else
        N6ValueText::Unsigned(text, v);
    m_pKnobs[knob].SetIntValue(static_cast<int>(v), update);
    m_pKnobs[knob].SetPtrValue(text, update);
}

void CN6ContainerOsc2Ex::UpdateKnobs(long track, bool update) {
    for (int i = 0; i < kKnobCount; ++i) UpdateKnob(i, track, update);
}

void CN6ContainerOsc2Ex::UpdateEnableDisable(long track, bool update) {
    const bool on = IsActive(track);
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) on ? m_pKnobs[i].Enable(update) : m_pKnobs[i].Disable(update);
}

void CN6ContainerOsc2Ex::RedrawPageControls() {
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
}

void CN6ContainerOsc2Ex::IdleControls(unsigned long ms) {
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Idle(static_cast<int>(ms));
}

void CN6ContainerOsc2Ex::OnKnob(int knob, int32_t track) {
    CN6Host* model = GetModel();
    // These tests come before ApplyNowOrRefresh, so a change on another track or in single mode
    // does not even request a refresh.
    if (!model || !m_pKnobs || track != model->GetCurTrackNum() || !N6IsDoubleMode(model, track)) return;
    if (ApplyNowOrRefresh()) UpdateKnob(knob, track, true);
}

void CN6ContainerOsc2Ex::OnN6HostProgParamOscModeChanged(int32_t, int32_t newMode, int32_t oldMode) {
    if (N6IsSingleDoubleSwap(newMode, oldMode)) RequestRefresh();
}

int CN6ContainerOsc2Ex::KnobIndex(const CWynControl* c) const {
    // Gives -1 for a null control, another kind or a sub id outside 0 to 2. The callers index
    // sm_amKnobInfo with the result, so they must test for -1 first.
    if (!c || c->GetId() != kKnob || c->GetSubId() < 0 || c->GetSubId() >= kKnobCount) return -1;
    return c->GetSubId();
}

void CN6ContainerOsc2Ex::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    const int i = KnobIndex(c);
    if (!model || i < 0) return;
    BaseKnobIntProc(c, model->GetCurTrackNum(), sm_amKnobInfo[i].param, value);
}

void CN6ContainerOsc2Ex::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const int i = KnobIndex(c);
    if (!model || i < 0 || !value) return;
    BaseKnobPtrProc(c, model->GetCurTrackNum(), sm_amKnobInfo[i].param, static_cast<const char*>(value));
}

bool CN6ContainerOsc2Ex::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    CN6Host* model = GetModel();
    const int i = KnobIndex(c);
    // Only a press with the command modifier resets the parameter; a plain press changes nothing
    // here.
    if (!model || i < 0 || !(mods & kModCommand)) return false;
    return ResetProgramParameterToDefault(model->GetCurTrackNum(), sm_amKnobInfo[i].param);
}

bool CN6ContainerOsc2Ex::OnWynCtrlMouseLButtonDoubleClick(CWynControl*, int, int, int) {
    // A knob opens its own entry on the text it shows, all of it selected.
    return false;
}

bool CN6ContainerOsc2Ex::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    const int i = KnobIndex(c);
    // A control that is not one of the three knobs passes null instead of a table row.
    SetCursorForInfo(i < 0 ? nullptr : &sm_amKnobInfo[i]);
    return false;
}
