/*
 * Shows a strip of names as two-state switches that the host lights and darkens; the user cannot
 * operate them. A lighting notification first updates the bit mask m_uLit, then either sets the
 * switch at once or leaves a recorded change, from which ApplyRecordedChanges later sets the whole
 * strip. The strip's table supplies the count, positions and bitmaps, so creation, drawing and
 * destruction all loop over the same count.
 */
#include "editor/pages/CN6ContainerLitNames.h"

#include <vector>

#include "plugin/CN6Host.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"

namespace {
constexpr int kSwit = N6Kind("swit");
constexpr uint32_t kChangedLit = 1u << 0;
}  // namespace

CN6ContainerLitNames::CN6ContainerLitNames(const tagStrip& strip) : m_mStrip(strip), m_pSwitches(nullptr), m_uLit(0) {}

// Destroying here, while the object is still of this class, lets the virtual OnDestroy reach this
// override; in the base destructor it no longer would.
CN6ContainerLitNames::~CN6ContainerLitNames() {
    if (GetHost()) Destroy();
}

bool CN6ContainerLitNames::Create(CWynWindowLayer* layer, CPaxHost* host) {
    const int left = GetOffsetX(), top = GetOffsetY();
    const tagWynRect rect{left, top, left + GetWidth(), top + GetHeight()};
    return CN6ContainerBase::Create(layer, host, &rect, Bitmap(m_mStrip.background), -1);
}

bool CN6ContainerLitNames::OnCreate() {
    std::vector<tagWynCtrlSwitchParamEx> rows;
    std::vector<int> bmp;
    for (int i = 0; i < m_mStrip.count; ++i) {
        const int x = m_mStrip.places[i][0], y = m_mStrip.places[i][1];
        rows.push_back({x, y, 0, 0, nullptr, nullptr, x, y, 2, 1, 0});
        bmp.push_back(m_mStrip.places[i][2]);
    }
    CreateSwitchesEx(&m_pSwitches, rows.data(), bmp.data(), m_mStrip.count, kSwit, m_mStrip.background);
    // Registering comes last, so the switches exist before notifications can arrive.
    return m_pHost->AddListener(static_cast<CN6HostListener*>(this));
}

void CN6ContainerLitNames::OnDestroy() {
    // Unregister before the switches are freed, the reverse of OnCreate.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    DestroySwitches(&m_pSwitches, m_mStrip.count);
}

CWynCtrlSwitch* CN6ContainerLitNames::GetSwitch(int i) const {
    return m_pSwitches && i >= 0 && i < m_mStrip.count ? &m_pSwitches[i] : nullptr;
}

void CN6ContainerLitNames::OnRefresh() {
    if (!m_pLayer || !m_pSwitches) return;
    if (CWynOffscreenContext* ctx = m_pLayer->GetOffscreen(); ctx && m_pBackground)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, m_pBackground->GetWidth(), m_pBackground->GetHeight(),
                     m_pBackground, 0, 0);
    for (int i = 0; i < m_mStrip.count; ++i) m_pSwitches[i].Update(true, false);
}

void CN6ContainerLitNames::IdleControls(unsigned long ms) {
    if (!m_pSwitches) return;
    for (int i = 0; i < m_mStrip.count; ++i) m_pSwitches[i].Idle(static_cast<int>(ms));
}

bool CN6ContainerLitNames::OnWynCtrlMouseLButtonDown(CWynControl*, int, int, int) {
    return true;  // names are not buttons
}

// Only the missing array is tolerated; callers must keep the index in range.
void CN6ContainerLitNames::Light(int index, bool on) {
    if (m_pSwitches) m_pSwitches[index].SetIntValue(on ? 1 : 0, true);
}

void CN6ContainerLitNames::OnN6HostLightingParamNameChanged(int32_t index, int32_t on) {
    if (index < 0 || index >= m_mStrip.count) return;
    // The mask is updated before the choice below, so a replay sees the new state. Index 3 sets or
    // clears the value 8 and leaves the other bits alone. One 32-bit word limits a strip to 32
    // names.
    if (on)
        m_uLit.fetch_or(1u << index);
    else
        m_uLit.fetch_and(~(1u << index));
    if (ApplyNowOrRecord(kChangedLit)) Light(index, on != 0);
}

void CN6ContainerLitNames::ApplyRecordedChanges(uint32_t bits) {
    if (!(bits & kChangedLit)) return;
    // Read once so that the loop works from one state; a mask of 5 lights names 0 and 2 and
    // darkens the rest.
    const uint32_t lit = m_uLit.load();
    for (int i = 0; i < m_mStrip.count; ++i) Light(i, (lit >> i) & 1u);
}
