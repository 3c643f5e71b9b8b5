/*
 * Draws the two send names as switches that show a lit or an unlit state. The host's lighting
 * notification stores the wanted state and either sets the switch at once or records a bit, which
 * ApplyRecordedChanges turns into the same switch update later. The user cannot change the
 * switches by clicking.
 */
#include "editor/fxpages/CN6ContainerFxSendParamName.h"

#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace G = N6FxRoutingGeometry;

namespace {
constexpr int kSwit = N6Kind("swit");
}  // namespace

CN6ContainerFxSendParamName::CN6ContainerFxSendParamName() : m_pSwitches(nullptr), m_aiLit{} {}

CN6ContainerFxSendParamName::~CN6ContainerFxSendParamName() {
    if (GetHost()) Destroy();
}

bool CN6ContainerFxSendParamName::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    // The send rows pass their track index here; this strip passes -1, as it serves all rows.
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(G::kSendNameBack), -1);
}

bool CN6ContainerFxSendParamName::OnCreate() {
    tagWynCtrlSwitchParamEx rows[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i)
        rows[i] = {G::kSendNames[i].x, G::kSendNames[i].y, 0, 0, nullptr, nullptr, G::kSendNames[i].x,
                   G::kSendNames[i].y, 2, 1, 0};
    CreateSwitchesEx(&m_pSwitches, rows, G::kSendNameBitmaps, kSwitchCount, kSwit, G::kSendNameBack);
    // Listening starts only after the switches exist, and OnDestroy undoes the two steps in
    // reverse order.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerFxSendParamName::OnDestroy() {
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroySwitches(&m_pSwitches, kSwitchCount);
}

void CN6ContainerFxSendParamName::IdleControls(unsigned long ms) {
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Idle(static_cast<int>(ms));
}

void CN6ContainerFxSendParamName::OnRefresh() {
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    // The background is copied first because it would otherwise cover the names.
    if (ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(),
                     m_pBackground, 0, 0);
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
}

bool CN6ContainerFxSendParamName::OnWynCtrlMouseLButtonDown(CWynControl*, int, int, int) {
    // The names only light; clicks on them do nothing.
    return true;
}

void CN6ContainerFxSendParamName::ApplyRecordedChanges(uint32_t bits) {
    if (!m_pSwitches) return;
    // Bit i stands for name i. The stored state is read now, so a name lit and then unlit since
    // the bit was recorded ends up unlit.
    for (int i = 0; i < kSwitchCount; ++i)
        if (bits & (1u << i)) m_pSwitches[i].SetIntValue(m_aiLit[i].load() ? 1 : 0, true);
}

void CN6ContainerFxSendParamName::OnN6HostLightingParamNameChanged(int32_t index, int32_t on) {
    // The index comes from the host and selects both an array element and a bit, so it is checked
    // before either use.
    if (index < 0 || index >= kSwitchCount || !m_pSwitches) return;
    // The state must be stored before the bit is recorded; otherwise ApplyRecordedChanges could
    // see the bit and read the old state.
    m_aiLit[index].store(on);
    if (ApplyNowOrRecord(1u << index)) m_pSwitches[index].SetIntValue(on ? 1 : 0, true);
}
