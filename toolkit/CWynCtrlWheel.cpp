/*
 * Shows a wheel as one frame of a strip and turns vertical drags into value reports. A press opens
 * the edit, seeds the accumulator from the current value and takes the capture; each move feeds
 * the pixels since the previous one to DragAccumulate. Losing the capture closes the edit, so the
 * button release only has to let the capture go.
 */
#include "toolkit/CWynCtrlWheel.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

namespace {
constexpr int kCommand = 2;
}  // namespace

CWynCtrlWheel::CWynCtrlWheel() : m_mParam{}, m_mPress{0, 0}, m_iAccumulator(0), m_iLastValue(0) {}

CWynCtrlWheel::~CWynCtrlWheel() {
    if (IsCreated()) CWynControl::Destroy();
}

bool CWynCtrlWheel::Create(const tagWynCtrlWheelParam* p, int id, int subId) {
    // The height below is divided by frames, hence at least 1.
    if (!p || !p->bmp || p->frames < 1 || p->maxValue < p->minValue) return false;
    m_mParam = *p;
    if (!m_mParam.width) m_mParam.width = p->bmp->GetWidth();
    if (!m_mParam.height) m_mParam.height = p->bmp->GetHeight() / p->frames;
    SetMinIntValue(p->minValue, true);
    SetMaxIntValue(p->maxValue, true);
    SetCreated({p->x, p->y, p->x + m_mParam.width, p->y + m_mParam.height}, id, subId);
    return true;
}

int CWynCtrlWheel::SetIntValue(int v, bool redraw) { return StoreIntValue(v, redraw); }

int CWynCtrlWheel::GetFrame() const {
    // Counted in 64 bits because a full int range has more values than an int holds. For 0 to 127
    // and 64 frames the span is 128: value 64 shows frame 32 and 127 shows frame 63, so the result
    // stays below frames.
    const int64_t span = static_cast<int64_t>(GetMaxIntValue()) - GetMinIntValue() + 1;
    if (span <= 0) return 0;
    return static_cast<int>(static_cast<int64_t>(m_mParam.frames) * (m_iValue - GetMinIntValue()) / span);
}

void CWynCtrlWheel::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown() || !m_mParam.bmp) return;
    const int x = m_rRect.left, y = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h));
    if (!m_mParam.back) {
        const uint32_t saved = ctx->GetBrushColor();
        ctx->SetBrushColor(0xFF000000);
        ctx->FillRect(x, y, w, h);
        ctx->SetBrushColor(saved);
    } else {
        ctx->CopyBmp(x, y, w, h, m_mParam.back, m_mParam.backX, m_mParam.backY);
    }
    ctx->CopyBmp(x, y, w, h, m_mParam.bmp, 0, GetFrame() * h);
}

bool CWynCtrlWheel::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    if (m_pListener) {
        m_pListener->OnWynCtrlBeginEdit(this);
        int v = 0;
        // The default is set before the accumulator is seeded, so a drag that follows starts from
        // it.
        if ((mods & kCommand) && m_pListener->OnWynCtrlDefaultIntValueRequired(this, &v))
            SetIntValue(v, true);
    }
    m_mPress = {x, y};
    m_iAccumulator = m_iLastValue = GetIntValue();
    CaptureMouse();
    SetMouseCursorForMouseDown();
    return true;
}

bool CWynCtrlWheel::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return OnWynMouseLButtonDown(m, x, y, mods);
}

bool CWynCtrlWheel::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    if (!HasCapture()) return true;
    // Window y grows downwards, so this difference is positive when the pointer moves up.
    const int v = DragAccumulate(&m_iAccumulator, m_mPress.y - y, m_mParam.dragStep, mods);
    if (v != m_iLastValue) {
        // Compared with the last report, not with the control's value, which the owner may have
        // set differently.
        m_iLastValue = v;
        if (m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, v);
    }
    m_mPress = {x, y};
    return true;
}

bool CWynCtrlWheel::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    ReleaseMouse();
    return true;
}

void CWynCtrlWheel::OnWynMouseLostCapture(CWynMouse*) {
    if (!m_pListener) return;
    // The rest value is reported before the edit ends, so it belongs to the same edit.
    if (m_mParam.spring) m_pListener->OnWynCtrlIntValueChanged(this, m_mParam.restValue);
    m_pListener->OnWynCtrlEndEdit(this);
}
