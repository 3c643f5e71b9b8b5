/*
 * Runs a page of big knobs from a table, with each knob bound to one program parameter of the
 * current track. Create() reads the table and must come first, since the knob count it stores
 * bounds the later loops. User edits go from the control reports to the host model, and
 * OnKnobParam() carries host changes back to a knob through UpdateKnob(). OnRefresh() repaints the
 * whole page. AdjustRow(), AfterCreate(), DrawParts() and AfterUpdate() are the points where
 * page-specific work joins in.
 */
#include "editor/pages/CN6ControlTabContainer.h"

#include "editor/pages/N6BigKnobRow.h"
#include "editor/pages/N6ValueText.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6ControlPageGeometry;

namespace {
// Knobs are created with this id and KnobIndex() recognises them by it, so both must use the same
// constant.
constexpr int kKnob = N6Kind("knob");
}  // namespace

CN6ControlTabContainer::CN6ControlTabContainer() : m_pKnobs(nullptr), m_iKnobCount(0), m_amKnobInfo{} {}

CN6ControlTabContainer::~CN6ControlTabContainer() {
    // Virtual calls made during this destructor stop at this class's overrides, because the
    // derived part is already gone.
    if (GetHost()) Destroy();
}

bool CN6ControlTabContainer::Create(CWynWindowLayer* layer, CPaxHost* host) {
    // The count must not exceed kMaxKnobs, the size of the local arrays in CreateKnobs().
    m_iKnobCount = Count();
    // Filled before the base Create() so that the parameter numbers are ready for the edit
    // handlers once controls exist.
    for (int i = 0; i < m_iKnobCount; ++i) m_amKnobInfo[i] = {Knobs()[i].param, 0, 0, 0, 0, 1, 0};
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(Page().background), -1);
}

bool CN6ControlTabContainer::OnCreate() {
    CreateKnobs();
    // Registration comes after the knobs are built, and its result decides whether creation
    // succeeds. The cast picks the listener base of this object, the same pointer OnDestroy()
    // hands back for removal.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ControlTabContainer::OnDestroy() {
    // Unregistering first keeps notifications from arriving while the knobs are being torn down.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs();
}

void CN6ControlTabContainer::CreateKnobs() {
    tagPaxCtrlKnobParamEx rows[kMaxKnobs];
    int covers[kMaxKnobs], meters[kMaxKnobs];
    for (int i = 0; i < m_iKnobCount; ++i) {
        const G::tagKnob& k = Knobs()[i];
        rows[i] = N6BigKnobRow(k.x, k.y, k.minValue, k.maxValue, 0, k.textX, k.chars, k.drag, k.fineDrag);
        covers[i] = k.cover;
        meters[i] = k.meter;
        // Called after the table values are in place, so a page can override the row, cover or
        // meter of a single knob before it is built.
        AdjustRow(i, &rows[i], &covers[i]);
    }
    CreateKnobsEx(&m_pKnobs, rows, covers, meters, nullptr, m_iKnobCount, kKnob);
    AfterCreate();
}

void CN6ControlTabContainer::DestroyKnobs() { CN6ContainerBase::DestroyKnobs(&m_pKnobs, m_iKnobCount); }

// Sets both the number and its text, since the knob keeps them separately. The index must be below
// m_iKnobCount; callers ensure that.
void CN6ControlTabContainer::UpdateKnob(int knob, long track, bool update) {
    CN6Host* model = GetModel();
    if (!model || !m_pKnobs) return;
    const G::tagKnob& k = Knobs()[knob];
    const long v = model->GetProgramParameter(track, k.param, 0, nullptr);
    N6ValueText::tagText text;
    if (k.text == G::kTextSigned)
        N6ValueText::Signed(text, v);
    else
        N6ValueText::Unsigned(text, v, k.text == G::kText1 ? 1 : 2);
    m_pKnobs[knob].SetIntValue(static_cast<int>(v), update);
    m_pKnobs[knob].SetPtrValue(text, update);
}

void CN6ControlTabContainer::UpdateKnobs(long track, bool update) {
    for (int i = 0; i < m_iKnobCount; ++i) UpdateKnob(i, track, update);
}

void CN6ControlTabContainer::UpdateEnableDisable(long track, bool update) {
    // Without a model the knobs end up disabled, just as for a track that IsClearable() rejects.
    const bool on = GetModel() && GetModel()->IsClearable(track) != 0;
    if (m_pKnobs)
        for (int i = 0; i < m_iKnobCount; ++i) on ? m_pKnobs[i].Enable(update) : m_pKnobs[i].Disable(update);
}

// Paints from back to front: background, page parts, then knobs. Values and enable states are set
// with update off, so each knob is drawn by the single Update() pass after AfterUpdate() has had
// its say.
void CN6ControlTabContainer::OnRefresh() {
    CN6Host* model = GetModel();
    if (!model || !m_pLayer || !m_pKnobs) return;
    const long track = model->GetCurTrackNum();
    CWynOffscreenContext* ctx = m_pLayer->GetOffscreen();
    if (ctx && m_pBackground) ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_pBackground, 0, 0);
    DrawParts(track);
    UpdateKnobs(track, false);
    UpdateEnableDisable(track, false);
    AfterUpdate(track);
    for (int i = 0; i < m_iKnobCount; ++i) m_pKnobs[i].Update(true, false);
    // Has to stay last, as it works on the full container area that the steps above have just
    // painted.
    if (!model->IsClearable(track)) ClearContainer(m_rRect.left, m_rRect.top, GetWidth(), GetHeight());
}

void CN6ControlTabContainer::IdleControls(unsigned long ms) {
    if (m_pKnobs)
        for (int i = 0; i < m_iKnobCount; ++i) m_pKnobs[i].Idle(static_cast<int>(ms));
}

void CN6ControlTabContainer::OnKnobParam(int knob, int32_t track) {
    CN6Host* model = GetModel();
    // Changes to other tracks are dropped: with track 3 current, a report for track 5 leaves the
    // page alone.
    if (!model || !m_pKnobs || track != model->GetCurTrackNum()) return;
    if (ApplyNowOrRefresh()) UpdateKnob(knob, track, true);
}

// Maps a control to its table row, or to -1 for null, another kind of control or a sub-id out of
// range. With 8 knobs, sub-id 7 is accepted and 8 gives -1.
int CN6ControlTabContainer::KnobIndex(const CWynControl* c) const {
    if (!c || c->GetId() != kKnob || c->GetSubId() < 0 || c->GetSubId() >= m_iKnobCount) return -1;
    return c->GetSubId();
}

void CN6ControlTabContainer::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    const int i = KnobIndex(c);
    // The comparison works because the control still holds its old value at this point. Going from
    // 64 to 65 writes the parameter, while a report of 64 again writes nothing.
    if (!model || i < 0 || value == c->GetIntValue()) return;
    model->SetProgramParameter(model->GetCurTrackNum(), m_amKnobInfo[i].param, 0, value, nullptr, true);
}

// Handles text entry: the string goes to the model unparsed, so value must point to
// zero-terminated characters.
void CN6ControlTabContainer::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const int i = KnobIndex(c);
    if (!model || i < 0 || !value) return;
    model->SetProgramParameterString(model->GetCurTrackNum(), m_amKnobInfo[i].param, 0,
                                     static_cast<const char*>(value), nullptr);
}

bool CN6ControlTabContainer::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    CN6Host* model = GetModel();
    const int i = KnobIndex(c);
    // Only a click with the command modifier resets the parameter; a plain click returns false
    // here.
    if (!model || i < 0 || !(mods & kModCommand)) return false;
    return ResetProgramParameterToDefault(model->GetCurTrackNum(), m_amKnobInfo[i].param);
}

bool CN6ControlTabContainer::OnWynCtrlMouseLButtonDoubleClick(CWynControl*, int, int, int) {
    // A knob opens its own entry on the text it shows, all of it selected.
    return false;
}

bool CN6ControlTabContainer::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    const int i = KnobIndex(c);
    // Off the knobs the index is -1, and null is passed instead of reading before the start of the
    // array.
    SetCursorForInfo(i < 0 ? nullptr : &m_amKnobInfo[i]);
    return false;
}
