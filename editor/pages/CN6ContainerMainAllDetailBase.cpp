/*
 * Ties eight controls, one per column, to eight parameters of one track in both directions. A
 * control's report is matched to its column by ColumnOf and sent to the model under G::kParam[k].
 * On the way back, a parameter handler gives its column to ParamChanged, which shows the value at
 * once or leaves a bit for ApplyRecordedChanges. Derived pages supply the creation of controls and
 * the menu position, and can replace ColumnControl and ShowValue, through which the shared code
 * reaches the controls. Info tables, handlers and change bits all rely on the same column order.
 */
#include "editor/pages/CN6ContainerMainAllDetailBase.h"

#include <cstdio>

#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6MainTabGeometry;

namespace {
constexpr int kVbar = N6Kind("vbar");
}  // namespace

// clang-format off
const tagN6CtrlInfo CN6ContainerMainAllDetailBase::sm_amValueBarInfo[kColumnCount] = {
    {18, 0, 0, 0, 1, 1, 0}, {20, 0, 0, 0, 1, 1, 0}, {19, 0, 0, 0, 1, 1, 0}, {21, 0, 0, 0, 1, 1, 0},
    {22, 0, 0, 0, 1, 1, 0}, {23, 0, 0, 0, 1, 1, 0}, {24, 0, 0, 0, 1, 1, 0}, {25, 0, 0, 0, 1, 1, 0},
};
// Differs from the value bar table in the fourth field alone, which is 1 here. The first numbers
// run 18, 20, 19, 21, so a column cannot be turned into that number by adding 18.
const tagN6CtrlInfo CN6ContainerMainAllDetailBase::sm_amKnobInfo[kColumnCount] = {
    {18, 0, 0, 1, 1, 1, 0}, {20, 0, 0, 1, 1, 1, 0}, {19, 0, 0, 1, 1, 1, 0}, {21, 0, 0, 1, 1, 1, 0},
    {22, 0, 0, 1, 1, 1, 0}, {23, 0, 0, 1, 1, 1, 0}, {24, 0, 0, 1, 1, 1, 0}, {25, 0, 0, 1, 1, 1, 0},
};
// clang-format on

CN6ContainerMainAllDetailBase::CN6ContainerMainAllDetailBase()
    : m_pValueBars(nullptr), m_pCCListMenu(nullptr), m_pLearnMenu(nullptr) {}

// Does not call Destroy: at this point the derived part is gone, and a virtual call would miss its
// overrides. The derived row classes call it in their own destructors.
CN6ContainerMainAllDetailBase::~CN6ContainerMainAllDetailBase() = default;

// The result is the offset within one track's block of host parameters; EditGesture adds the
// track's share. The -1 for a bad column lets it pass the result of ColumnOf straight in.
long CN6ContainerMainAllDetailBase::GetValueBarParamIndex(long k) {
    return k >= 0 && k < kColumnCount ? G::kHostOffset[k] : -1;
}

int CN6ContainerMainAllDetailBase::ColumnOfParam(long param) {
    for (int k = 0; k < kColumnCount; ++k)
        if (G::kParam[k] == param) return k;
    return -1;
}

long CN6ContainerMainAllDetailBase::Track() const { return m_iStripIndex; }

bool CN6ContainerMainAllDetailBase::OnCreate() {
    // Controls exist before the page starts listening, so a notification that arrives right after
    // AddListener finds them. OnDestroy goes the other way round.
    CreateControls();
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerMainAllDetailBase::OnDestroy() {
    // The listener goes first, so that no notification is sent to a page whose controls are being
    // destroyed.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyControls();
}

void CN6ContainerMainAllDetailBase::DestroyControls() {
    DestroyValueBars(&m_pValueBars, kColumnCount);
    // The learn menu holds the list as its submenu: it goes first.
    DestroyMenus(&m_pLearnMenu);
    DestroyMenus(&m_pCCListMenu);
}

void CN6ContainerMainAllDetailBase::CreateValueBars(bool withText) {
    tagPaxCtrlValueBarParamEx rows[kColumnCount];
    int covers[kColumnCount], meters[kColumnCount];
    for (int k = 0; k < kColumnCount; ++k) {
        // Zeroed for each column, because the branch without text leaves displayX and displayY
        // unset.
        tagPaxCtrlValueBarParamEx r{};
        if (withText) {
            r.x = G::kFullBarX + G::kFullBarPitch * k;
            r.y = G::kFullBarY;
            r.width = G::kFullBarWidth;
            r.height = G::kFullBarHeight;
            r.barX = G::kFullLitX;
            r.barY = G::kFullLitY;
            r.displayX = G::kFullTextX;
            r.displayY = G::kFullTextY;
            r.digits = G::kFullTextChars;
        } else {
            r.x = G::kSmallBarX + G::kSmallBarPitch * k;
            r.y = G::kSmallBarY;
            r.width = G::kSmallBarWidth;
            r.height = G::kSmallBarHeight;
            r.barX = G::kSmallLitX;
            r.barY = G::kSmallLitY;
            r.digits = 0;
        }
        r.isSigned = 1;
        // Values run from -50 to 50 around an origin of 0, which is also what keeps the typed
        // entry text in the double click handler down to a sign and two digits.
        r.minValue = -50;
        r.maxValue = 50;
        r.origin = 0;
        r.displayScale = 1.0f;
        r.dragResolution = 10.0f;
        r.fineDisplayRate = 1.0f;
        r.unused28 = 1;
        rows[k] = r;
        covers[k] = withText ? G::kFullCover : G::kSmallCover;
        meters[k] = withText ? G::kFullMeter : G::kSmallMeter;
    }
    CreateValueBarsEx(&m_pValueBars, rows, covers, meters, kColumnCount, kVbar);
}

void CN6ContainerMainAllDetailBase::CreateCCMenus() {
    // The list must be made first, since the learn menu takes it as an argument.
    CreateCCListMenus(&m_pCCListMenu);
    CreateCCLearnMenus(&m_pLearnMenu, m_pCCListMenu);
}

// Returns null before the bars are created and for a column outside 0 to 7; callers test the
// result instead of checking the column themselves.
CPaxCtrlValueBar* CN6ContainerMainAllDetailBase::GetValueBar(int k) const {
    return m_pValueBars && k >= 0 && k < kColumnCount ? &m_pValueBars[k] : nullptr;
}

CWynControl* CN6ContainerMainAllDetailBase::ColumnControl(int k) const { return GetValueBar(k); }

void CN6ContainerMainAllDetailBase::ShowValue(int k, long value, bool redraw) {
    if (CPaxCtrlValueBar* bar = GetValueBar(k)) bar->SetIntValue(static_cast<int>(value), redraw);
}

int CN6ContainerMainAllDetailBase::ColumnOf(const CWynControl* c) const {
    // Without this test a null control would match the first column whose ColumnControl is null,
    // for example column 0 on a page whose bars are not yet created.
    if (!c) return -1;
    for (int k = 0; k < kColumnCount; ++k)
        if (ColumnControl(k) == c) return k;
    return -1;
}

// Reads all eight values afresh from the model. A refresh passes false and draws the bars itself
// afterwards.
void CN6ContainerMainAllDetailBase::UpdateValues(bool redraw) {
    CN6Host* model = GetModel();
    if (!model) return;
    const long t = Track();
    for (int k = 0; k < kColumnCount; ++k) ShowValue(k, model->GetTrackParameter(t, G::kParam[k], 0, nullptr), redraw);
}

void CN6ContainerMainAllDetailBase::DisableControlsForVxEdition(bool update) {
    for (int k = 0; k < kColumnCount; ++k) {
        // Locked columns get their veil colour and alpha before Disable, so that a redraw asked
        // for through update already uses them.
        if (!G::kLocked[k]) continue;
        if (CPaxCtrlValueBar* bar = GetValueBar(k)) {
            bar->SetDisabledVeilColor(G::kLockedCover);
            bar->SetDisabledAlpha(G::kLockedAlpha);
            bar->Disable(update);
        }
    }
}

void CN6ContainerMainAllDetailBase::CopyBackground(int trimBottom) {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!ctx || !m_pBackground) return;
    ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight() - trimBottom,
                 m_pBackground, 0, 0);
}

// ---- Notifications: the page's own track only; other threads record.

void CN6ContainerMainAllDetailBase::ParamChanged(int k, int32_t track, int32_t value) {
    if (track != Track()) return;
    // The bit stands for the column, so column 2 records 4. When the change is recorded the value
    // itself is dropped, and ApplyRecordedChanges asks the model for it later.
    if (ApplyNowOrRecord(1u << k)) ShowValue(k, value, true);
}

void CN6ContainerMainAllDetailBase::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    if (!model) return;
    const long t = Track();
    // Several changes of one column between two calls share one bit, so the bar goes straight to
    // the model's present value.
    for (int k = 0; k < kColumnCount; ++k)
        if (bits & (1u << k)) ShowValue(k, model->GetTrackParameter(t, G::kParam[k], 0, nullptr), true);
}

// The first argument of each ParamChanged call here is a column and must agree with G::kParam.
// Resonance is column 1 and cutoff column 2; a swap would show live changes on the wrong bar until
// the next refresh.
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamOscBalanceChanged(int32_t t, int32_t v) { ParamChanged(0, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamResonanceChanged(int32_t t, int32_t v) { ParamChanged(1, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamVdfCutoffChanged(int32_t t, int32_t v) { ParamChanged(2, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamVdfEgIntensityChanged(int32_t t, int32_t v) { ParamChanged(3, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamAttackTimeChanged(int32_t t, int32_t v) { ParamChanged(4, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamDecayTimeChanged(int32_t t, int32_t v) { ParamChanged(5, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamReleaseTimeChanged(int32_t t, int32_t v) { ParamChanged(6, t, v); }
void CN6ContainerMainAllDetailBase::OnN6HostTrackParamDryEffectBalanceChanged(int32_t t, int32_t v) {
    ParamChanged(7, t, v);
}

void CN6ContainerMainAllDetailBase::OnN6HostClearPart(int32_t track) {
    // Clearing can touch every column, so the whole page is refreshed instead of setting single
    // bars.
    if (track == Track()) RequestRefresh();
}

// ---- Gestures.

void CN6ContainerMainAllDetailBase::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    const int k = ColumnOf(c);
    if (!model || k < 0) return;
    // The control still holds its old value when it reports, so an equal value means nothing has
    // changed and the model is left alone. The new value is not stored in the control here;
    // ShowValue does that when the parameter's notification comes in.
    if (value != c->GetIntValue()) model->SetTrackParameter(Track(), G::kParam[k], 0, value, nullptr);
}

void CN6ContainerMainAllDetailBase::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    const int k = ColumnOf(c);
    // The pointer is taken as text without a check of its type, so a column's control must report
    // nothing but a C string through this call. Turning the text into a value is left to the
    // model.
    const char* text = static_cast<const char*>(value);
    if (!model || k < 0 || !text) return;
    model->SetTrackParameterString(Track(), G::kParam[k], 0, text, nullptr);
}

void CN6ContainerMainAllDetailBase::EditGesture(const CWynControl* c, bool begin) {
    CN6Host* model = GetModel();
    const long h = GetValueBarParamIndex(ColumnOf(c));
    if (!model || !m_pHost || h < 0) return;
    const long t = Track();
    const auto edit = [&](long track) {
        // Each track takes up 15 host indices: for track 3 the index is h + 45.
        const long index = h + 15 * track;
        if (begin)
            m_pHost->BeginEdit(index);
        else
            m_pHost->EndEdit(index);
    };
    // An unlinked track is edited alone. For a linked one the loop below covers all linked tracks,
    // t among them, so it needs no call of its own.
    if (!model->GetCurPerformanceLink(t)) {
        edit(t);
        return;
    }
    for (long other = 0; other < 8; ++other)
        if (model->GetCurPerformanceLink(other)) edit(other);
}

void CN6ContainerMainAllDetailBase::OnWynCtrlBeginEdit(CWynControl* c) { EditGesture(c, true); }
void CN6ContainerMainAllDetailBase::OnWynCtrlEndEdit(CWynControl* c) { EditGesture(c, false); }

bool CN6ContainerMainAllDetailBase::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    const int k = ColumnOf(c);
    if (k < 0 || !(mods & kModCommand)) return false;
    // With the command modifier held, a click resets the column's parameter instead of starting an
    // edit; a plain click returns false.
    ResetTrackParameterToDefault(Track(), G::kParam[k]);
    return true;
}

bool CN6ContainerMainAllDetailBase::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int, int, int) {
    const int k = ColumnOf(c);
    CN6Host* model = GetModel();
    if (k < 0 || !model || !HasTypedEntry()) return false;
    const long v = model->GetTrackParameter(Track(), G::kParam[k], 0, nullptr);
    char text[8];
    // The sign is written separately and the magnitude padded to two digits: -7 gives -07, 0 gives
    // +00 and 50 gives +50. That is three characters and the terminator, well within the buffer.
    std::snprintf(text, sizeof text, v < 0 ? "-%02ld" : "+%02ld", v < 0 ? -v : v);
    if (CPaxCtrlValueBar* bar = GetValueBar(k)) bar->EnterEdit(text);
    return true;
}

bool CN6ContainerMainAllDetailBase::OnWynCtrlMouseRButtonDown(CWynControl* c, int, int, int) {
    CN6Host* model = GetModel();
    const int k = ColumnOf(c);
    if (!model || k < 0 || !c->IsEnabled() || !InfoOfColumn(k)->ccAssignable || !m_pCCListMenu) return false;
    const long param = G::kParam[k];
    const long cc = model->GetTrackParamCC(param);
    // One list serves all eight columns, so the tick left by the column opened before has to be
    // cleared first.
    m_pCCListMenu->CheckAllItems(false);
    // Items are one ahead of controller numbers: controller 74 ticks item 75, and -1 ticks item 0.
    m_pCCListMenu->CheckItem(static_cast<int>(cc + 1), true);
    long x = 0, y = 0;
    MenuPoint(k, &x, &y);
    ShowCCMenu(m_pLearnMenu, x, y, param);
    return true;
}

bool CN6ContainerMainAllDetailBase::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    const int k = ColumnOf(c);
    SetCursorForInfo(k >= 0 ? InfoOfColumn(k) : nullptr);
    return false;
}

bool CN6ContainerMainAllDetailBase::OnWynCtrlMouseLostCapture(CWynControl*) {
    CN6Host* model = GetModel();
    if (!model) return false;
    model->ResetMainParamMargin(model->GetCurTrackNum());
    // The refresh reads the values back from the model after the reset, so the bars show what it
    // now holds.
    RequestRefresh();
    return false;
}

