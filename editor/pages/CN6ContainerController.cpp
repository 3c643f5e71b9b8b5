/*
 * Gives one knob, the pitch-bend range, a second behaviour on top of the shared Control-tab page.
 * AdjustRow reads the global rule once into m_bGlobalBend, and the later steps test that flag for
 * the veil colour, the fixed text, the badge and the lock. While the flag is down, the bend knob
 * is updated by the base class like the other knobs. The time badges do not depend on the flag but
 * on the program's own sync parameters.
 */
#include "editor/pages/CN6ContainerController.h"

#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6ControlPageGeometry;

namespace {
constexpr int kBendKnob = 0;
constexpr long kGlobalBendValid = 0;
}  // namespace

CN6ContainerController::CN6ContainerController() : m_bGlobalBend(false) {}

void CN6ContainerController::AdjustRow(int knob, tagPaxCtrlKnobParamEx* row, int* cover) {
    // The rule is read once: the page keeps these settings for its life.
    if (knob != kBendKnob) return;
    CN6Host* model = GetModel();
    m_bGlobalBend = model && model->GetGlobalParameter(kGlobalBendValid, 0, nullptr) != 0;
    if (!m_bGlobalBend) return;
    row->textX = G::kGlobalBendTextX;
    *cover = G::kGlobalBendCover;
}

void CN6ContainerController::AfterCreate() {
    if (m_bGlobalBend && m_pKnobs) m_pKnobs[kBendKnob].SetDisabledVeilColor(G::kGlobalBendVeil);
}

void CN6ContainerController::UpdateKnob(int knob, long track, bool update) {
    if (knob != kBendKnob || !m_bGlobalBend || !m_pKnobs) {
        CN6ControlTabContainer::UpdateKnob(knob, track, update);
        return;
    }
    // The program's range does not apply: a change of it leaves "GLB".
    m_pKnobs[kBendKnob].SetIntValue(0, update);
    m_pKnobs[kBendKnob].SetPtrValue("GLB", update);
}

void CN6ContainerController::UpdateBackPartsTime(long track) {
    CN6Host* model = GetModel();
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    CWynBmp* badge = Bitmap(G::kTimesBadge);
    if (!model || !ctx || !badge) return;
    for (const G::tagTimes& t : G::kTimesBadges)
        if (model->GetProgramParameter(track, t.syncParam, 0, nullptr) != 0)
            ctx->CopyBmp(m_rRect.left + t.x, m_rRect.top + t.y, badge->GetWidth(), badge->GetHeight(), badge, 0, 0);
}

// The badge is copied into the offscreen picture and the knob is disabled without a redraw of its
// own. With the flag down both are skipped, and the knob stays as the base page left it.
void CN6ContainerController::UpdatePitchBendDisable(long) {
    if (!m_bGlobalBend || !m_pKnobs) return;
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (CWynBmp* badge = Bitmap(G::kGlobalBendBadge); badge && ctx)
        ctx->CopyBmp(m_rRect.left + G::kGlobalBendBadgeX, m_rRect.top + G::kGlobalBendBadgeY, badge->GetWidth(),
                     badge->GetHeight(), badge, 0, 0);
    m_pKnobs[kBendKnob].Disable(false);
}
