/*
 * Shows and edits the two send levels of one track as a pair of knobs. A user's change goes from
 * the knob to the model, and the host's send notifications bring values back through SetSend,
 * which sets both the dial and its text. Notifications that cannot be applied at once are kept as
 * bits, and ApplyRecordedChanges later reads the current values from the model. OnRefresh repaints
 * the row's background and lines before the knobs.
 */
#include "editor/fxpages/CN6ContainerFxSend.h"

#include <cstdio>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6FxRoutingGeometry;

namespace {

// Both knobs share this control id, so the handlers tell them apart by sub id: 0 is send 1, the
// other is send 2.
constexpr int kKnob = N6Kind("knob");

}  // namespace

const tagN6CtrlInfo CN6ContainerFxSend::sm_amKnobInfo[kKnobCount] = {
    {kSend1, 0, 0, 0, 0, 1, 0}, {kSend2, 0, 0, 0, 0, 1, 0},
};

CN6ContainerFxSend::CN6ContainerFxSend() : m_pKnobs(nullptr) {}

// A host is present only if the row was created. Destroying here rather than in the base
// destructor matters, because virtual calls made from here still reach this class's OnDestroy.
CN6ContainerFxSend::~CN6ContainerFxSend() {
    if (GetHost()) Destroy();
}

// The index is both the track and the row position. Row 3, for example, has its top at 34 + 3 * 34
// = 136; anything outside 0 to 7 is refused before the base is touched.
bool CN6ContainerFxSend::Create(CWynWindowLayer* layer, CPaxHost* host, long index) {
    if (index < 0 || index >= G::kSendRows) return false;
    const int left = GetOffsetX(), top = GetOffsetY() + static_cast<int>(index) * GetHeight();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kSendBack), index);
}

bool CN6ContainerFxSend::OnCreate() {
    const G::tagKnobLook& look = G::kSendLook;
    const tagPaxCtrlKnobParamEx knobs[kKnobCount] = {
        CN6ContainerFxRoutingBase::KnobRow(look, G::kSendKnobs[0].x, G::kSendKnobs[0].y),
        CN6ContainerFxRoutingBase::KnobRow(look, G::kSendKnobs[1].x, G::kSendKnobs[1].y)};
    const int covers[kKnobCount] = {look.cover, look.cover};
    const int meters[kKnobCount] = {look.dial.meter, look.dial.meter};
    const int fonts[kKnobCount] = {G::kFont, G::kFont};
    // The knobs are made before the listener is added, so a notification finds them in place.
    CreateKnobsEx(&m_pKnobs, knobs, covers, meters, fonts, kKnobCount, kKnob);
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

// The listener goes first, so that no notification is delivered to knobs that are being destroyed.
void CN6ContainerFxSend::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroyKnobs(&m_pKnobs, kKnobCount);
}

void CN6ContainerFxSend::IdleControls(unsigned long ms) {
    if (m_pKnobs)
        for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Idle(static_cast<int>(ms));
}

// Dial and text are set together so they cannot disagree. The text has at least two digits: 7
// becomes "07", which fills the two characters of kSendLook.
void CN6ContainerFxSend::SetSend(int knob, long value, bool redraw) {
    if (!m_pKnobs) return;
    char text[16];
    std::snprintf(text, sizeof text, "%02ld", value);
    m_pKnobs[knob].SetIntValue(static_cast<int>(value), redraw);
    m_pKnobs[knob].SetPtrValue(text, redraw);
}

void CN6ContainerFxSend::OnRefresh() {
    CN6Host* model = GetModel();
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!model || !m_pKnobs) return;
    const long t = Track();
    if (ctx && m_pBackground) {
        const int w = m_pBackground->GetWidth();
        // The last row, track 7, copies only 28 pixel rows of the picture; its closing line below
        // is placed by the same height.
        const int h = t == G::kSendRows - 1 ? G::kLastRowHeight : m_pBackground->GetHeight();
        const int x = m_rRect.left, y = m_rRect.top;
        ctx->CopyBmp(x, y, w, h, m_pBackground, 0, 0);
        // The brush belongs to the shared offscreen context, so its colour is put back after the
        // lines are drawn.
        const uint32_t saved = ctx->GetBrushColor();
        // A separator between rows, and a closing line under the last.
        if (t > 0) {
            ctx->SetBrushColor(G::kRowEdge);
            ctx->FillRect(x, y, 1, 1);
            ctx->FillRect(x + w - 1, y, 1, 1);
            ctx->SetBrushColor(G::kRowLine);
            // The line leaves out the two edge pixels set above: with a width of 96 it covers x +
            // 1 to x + 94.
            ctx->FillRect(x + 1, y, w - 2, 1);
        }
        if (t == G::kSendRows - 1) {
            ctx->SetBrushColor(G::kRowEdge);
            ctx->FillRect(x, y + G::kLastRowHeight - 1, w, 1);
        }
        ctx->SetBrushColor(saved);
    }
    SetSend(0, model->GetTrackParameter(t, kSend1, 0, nullptr), true);
    SetSend(1, model->GetTrackParameter(t, kSend2, 0, nullptr), true);
    for (int i = 0; i < kKnobCount; ++i) m_pKnobs[i].Update(true, false);
}

void CN6ContainerFxSend::OnWynCtrlIntValueChanged(CWynControl* c, int value) {
    CN6Host* model = GetModel();
    if (!c || !model || c->GetId() != kKnob) return;
    // Only a real difference is sent. The knob is not set here; SetSend does that when the host
    // reports the send.
    if (value != c->GetIntValue())
        model->SetTrackParameter(Track(), c->GetSubId() == 0 ? kSend1 : kSend2, 0, value, nullptr);
}

// Typed text is passed on as it is, with no parsing or range check in this class.
void CN6ContainerFxSend::OnWynCtrlPtrValueChanged(CWynControl* c, void* value) {
    CN6Host* model = GetModel();
    if (!c || !model || !value || c->GetId() != kKnob) return;
    model->SetTrackParameterString(Track(), c->GetSubId() == 0 ? kSend1 : kSend2, 0,
                                   static_cast<const char*>(value), nullptr);
}

bool CN6ContainerFxSend::OnWynCtrlMouseLButtonDown(CWynControl* c, int, int, int mods) {
    if (!c || c->GetId() != kKnob || !(mods & kModCommand)) return false;
    // A click with the command modifier resets the send; other clicks return false above.
    return ResetTrackParameterToDefault(Track(), c->GetSubId() == 0 ? kSend1 : kSend2);
}

bool CN6ContainerFxSend::OnWynCtrlMouseLButtonDoubleClick(CWynControl* c, int x, int y, int) {
    // Typed sends only from a double click on the value text.
    if (c && c->GetId() == kKnob) return CN6ContainerFxRoutingBase::OutsideValueText(G::kSendLook, x, y);
    return false;
}

bool CN6ContainerFxSend::OnWynCtrlMouseMove(CWynControl* c, int, int, int) {
    const bool knob = c && c->GetId() == kKnob;
    // The sub id, 0 or 1, tells the model which send's name is to light.
    if (knob)
        if (CN6Host* model = GetModel()) model->SetShowContainerLightingParamName(c->GetSubId(), 1);
    SetCursorForInfo(knob ? &sm_amKnobInfo[c->GetSubId() == 0 ? 0 : 1] : nullptr);
    return false;
}

// Values are read afresh instead of being stored with the bits, so several changes to one send end
// in a single update with the latest level.
void CN6ContainerFxSend::ApplyRecordedChanges(uint32_t bits) {
    CN6Host* model = GetModel();
    if (!model) return;
    if (bits & kChangedSend1) SetSend(0, model->GetTrackParameter(Track(), kSend1, 0, nullptr), true);
    if (bits & kChangedSend2) SetSend(1, model->GetTrackParameter(Track(), kSend2, 0, nullptr), true);
}

void CN6ContainerFxSend::OnN6HostTrackParamSend1Changed(int32_t track, int32_t value) {
    // The track is compared first: rows get notifications for other tracks too, and those must not
    // record a bit here.
    if (track == Track() && ApplyNowOrRecord(kChangedSend1)) SetSend(0, value, true);
}

void CN6ContainerFxSend::OnN6HostTrackParamSend2Changed(int32_t track, int32_t value) {
    if (track == Track() && ApplyNowOrRecord(kChangedSend2)) SetSend(1, value, true);
}
