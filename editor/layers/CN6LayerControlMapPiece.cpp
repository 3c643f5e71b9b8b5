#include "editor/layers/CN6LayerControlMapPiece.h"

#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynOffscreenContext.h"

namespace C = N6ControlMapGeometry;

namespace {
constexpr int kModeProg = 2, kModeGlobal = 3, kPageMain = 1;

// Whether the page shows a display for the performance parameters.
bool PageShowsLearns(int mode, int page) {
    if (mode == kModeProg) return page != 1 && page != 2 && page != 3;
    return page == kPageMain;
}
}  // namespace

CN6LayerControlMapPiece::CN6LayerControlMapPiece() = default;
CN6LayerControlMapPiece::~CN6LayerControlMapPiece() = default;

void CN6LayerControlMapPiece::OnRefresh() {
    CWynOffscreenContext* ctx = GetOffscreen();
    if (!ctx || !m_pModel) return;
    ctx->ClearRect(0, 0, GetWidth(), GetHeight());
    ctx->SetBrushColor(0);
    ctx->FillRect(0, 0, GetWidth(), GetHeight());
    HideAllLearns(false);
    const long learn = LearnIndex();
    char text[3];
    if (m_pModel->GetPage() == kPageMain && IsLearnArmed() && m_pModel->GetMode() != kModeGlobal) {
        const Group g = MainGroup();
        FormatCC(m_pModel->GetTrackParamCC(GetLearnIndex(g, learn, true)), text);
        if (g == C::kMain)
            DrawMainIndex(ctx, learn, false);
        else
            DrawMainTableIndex(ctx, learn, false);
        ShowLearnIndex(g, learn, false);
        SetLearnIndex(g, learn, text, 1, true, false);
        UpdateLearnIndex(g, learn, true, false);
    }
    if (m_pModel->GetMode() == kModeProg && IsLearnArmed()) {
        FormatCC(m_pModel->GetTrackParamCC(GetLearnIndex(C::kTrackEx, learn, true)), text);
        ShowLearnIndex(C::kTrackEx, learn, false);
        SetLearnIndex(C::kTrackEx, learn, text, 1, true, false);
        UpdateLearnIndex(C::kTrackEx, learn, true, false);
    }
    CopyToWindow(false);
}

// May run on the audio thread: it reads only atomics and the displays
// change at the next idle step.
void CN6LayerControlMapPiece::OnN6HostSetTrackParamCC(int32_t, int32_t parameter, int32_t controller) {
    if (!m_pModel || controller < -1 || controller > 95) return;
    if (IsShownParameter(parameter, nullptr)) LearnOnProc(m_iCurrentTrack.load(), parameter, controller);
}

uint32_t CN6LayerControlMapPiece::ComputeShownGroups() const {
    if (!m_pModel) return 0;
    // In Program mode the strip's displays show on the sound pages only.
    const int mode = m_pModel->GetMode();
    if (mode == kModeProg && !PageShowsLearns(mode, m_pModel->GetPage())) return 0;
    return CN6ControlMapLayer::ComputeShownGroups();
}

void CN6LayerControlMapPiece::LearnOnProc(long track, long parameter, long controller) {
    if (IsLearnArmed() && parameter == LearnIndex() && IsLearnAssign()) {
        RecordDisplay(parameter, controller, false);
        // Learnt: the model stops waiting and the overlay closes at the next tick.
        m_pModel->SetLearn(track, -1, -1, 0);
        m_pModel->HideControlMapLayer();
        SetLearnFields(-1, 0);
        return;
    }
    RecordDisplay(parameter, controller, true);
}

void CN6LayerControlMapPiece::SetMode(int, int) {
    // The capture ends; the learn index stays for an all-view opened later.
    if (m_pModel) m_pModel->SetLearn(m_pModel->GetCurTrackNum(), -1, -1, 0);
}

void CN6LayerControlMapPiece::SetPage(int page) {
    // A page without the learnt parameter's display could never finish the
    // learn: it ends with the page, and the overlay, empty now, closes.
    if (!m_pModel || LearnIndex() == -1 || PageShowsLearns(m_pModel->GetMode(), page)) return;
    m_pModel->SetLearn(m_pModel->GetCurTrackNum(), -1, -1, 0);
    SetLearnFields(-1, 0);
    m_pModel->HideControlMapLayer();
}
