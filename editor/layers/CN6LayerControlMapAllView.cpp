/*
 * Draws the controller assignments of the page on view and keeps them current while a parameter is
 * learnt. OnRefresh repaints the whole offscreen picture and copies it to the window. A controller
 * notification either records one display's new value or, when it completes a learn, clears the
 * learn state and asks for a full refresh.
 */
#include "editor/layers/CN6LayerControlMapAllView.h"

#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynOffscreenContext.h"

namespace C = N6ControlMapGeometry;

namespace {
constexpr int kModeProg = 2, kModeGlobal = 3, kPageMain = 1, kPageGlobal = 10;
}  // namespace

CN6LayerControlMapAllView::CN6LayerControlMapAllView() = default;
CN6LayerControlMapAllView::~CN6LayerControlMapAllView() = default;

void CN6LayerControlMapAllView::RefreshLearns(Group g, long learnIndex, bool redraw) {
    // The learnt parameter's index is converted to a row of this group, to be compared with i
    // below.
    const long s = GetConvertIndex(g, learnIndex);
    // Room for two characters and the terminator, enough for controllers up to 95.
    char text[3];
    for (long i = 0; i < GetNumLearns(g); ++i) {
        FormatCC(m_pModel->GetTrackParamCC(GetLearnIndex(g, i, false)), text);
        SetLearnIndex(g, i, text, i == s ? 1 : 0, false, redraw);
    }
}

void CN6LayerControlMapAllView::OnRefresh() {
    CWynOffscreenContext* ctx = GetOffscreen();
    // In Global mode the Global layer covers whatever the overlay showed.
    if (!ctx || !m_pModel || m_pModel->GetMode() == kModeGlobal) return;
    if (m_pLayerManager) m_pLayerManager->SetControlMapLayerOrderTop(false);
    ctx->ClearRect(0, 0, GetWidth(), GetHeight());
    ctx->SetBrushColor(0);
    ctx->FillRect(0, 0, GetWidth(), GetHeight());
    // Displays of the previous page or group would otherwise stay visible beside the new ones.
    HideAllLearns(false);
    const long learn = LearnIndex();
    const int page = m_pModel->GetPage();
    if (page == kPageMain) {
        const Group g = MainGroup();
        if (g == C::kMain)
            DrawMainIndex(ctx, learn, false);
        else
            DrawMainTableIndex(ctx, learn, false);
        RefreshLearns(g, learn, false);
        ShowLearns(g, false);
        UpdateLearns(g, true, false);
    } else if (page == kPageGlobal) {
        HideAllLearns(false);
    }
    // Independent of the page: in this mode the kTrackEx group is added to whatever the page has
    // shown.
    if (m_pModel->GetMode() == kModeProg) {
        RefreshLearns(C::kTrackEx, learn, false);
        ShowLearns(C::kTrackEx, false);
        UpdateLearns(C::kTrackEx, true, false);
    }
    CopyToWindow(false);
}

// May run on the audio thread: it reads only atomics and the displays
// change at the next idle step.
void CN6LayerControlMapAllView::OnN6HostSetTrackParamCC(int32_t, int32_t parameter, int32_t controller) {
    // Controller -1 passes the check, as do 0 to 95.
    if (!m_pModel || controller < -1 || controller > 95 || !IsShownParameter(parameter, nullptr)) return;
    if (!(IsLearnArmed() && parameter == LearnIndex())) {
        RecordDisplay(parameter, controller, false);
    } else if (IsLearnAssign()) {
        // Learnt: the overlay stays and shows every controller again.
        m_pModel->SetLearn(m_iCurrentTrack.load(), -1, -1, 0);
        // The layer's own learn fields are cleared before the refresh is requested, so the repaint
        // no longer finds a parameter being learnt.
        SetLearnFields(-1, 0);
        NeedRefreshSelf(true);
    } else {
        RecordDisplay(parameter, controller, true);
    }
}
