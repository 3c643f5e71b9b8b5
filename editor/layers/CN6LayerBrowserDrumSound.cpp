/*
 * Connects the shared sound browser to the current track's drum sound. Host notifications only set
 * m_bSoundChanged; the model is asked for bank and number when Sync or the buttons need them.
 */
#include "editor/layers/CN6LayerBrowserDrumSound.h"

#include "editor/controls/CN6CtrlList.h"
#include "plugin/CN6Host.h"

CN6LayerBrowserDrumSound::CN6LayerBrowserDrumSound() {
    m_iBrowserType = 4;
    m_iDataType = kDrumSound;
}

bool CN6LayerBrowserDrumSound::OnCreate() {
    if (!CN6LayerBrowserMultiSound::OnCreate()) return false;
    if (m_pList) m_pList->SetIndexDigits(3);
    return true;
}

// Drum sounds live on the preset cards only.
int32_t CN6LayerBrowserDrumSound::GetCardStatus(long card) const {
    // Card 0 returns kCardLoads, cards 1 to 21 return 0, and those from 22 up are hidden.
    if (card < 0 || card >= N6BrowserGeometry::kNumCards || card >= 22) return kCardHidden;
    return card == 0 ? kCardLoads : 0;
}

long CN6LayerBrowserDrumSound::GetCurrentOscBank() {
    return m_pModel ? m_pModel->GetDrumSoundBank(m_pModel->GetCurTrackNum()) : -1;
}

long CN6LayerBrowserDrumSound::GetCurrentOscNum() {
    return m_pModel ? m_pModel->GetDrumSoundNum(m_pModel->GetCurTrackNum()) : -1;
}

void CN6LayerBrowserDrumSound::Sync() {
    // Outside card mode nothing happens, so a search result keeps its selection.
    if (m_iBrowseMode == kCard) SetCardAndProgram(GetCurrentOscBank(), GetCurrentOscNum());
}

void CN6LayerBrowserDrumSound::OnN6HostCurDrumSampleIndexChanged(int32_t track, int32_t) {
    // Changes on other tracks are ignored.
    if (m_pModel && track == m_pModel->GetCurTrackNum()) m_bSoundChanged.store(true);
}

void CN6LayerBrowserDrumSound::OnN6HostDrumSoundNameChanged(int32_t track, int32_t, const char*) {
    if (m_pModel && track == m_pModel->GetCurTrackNum()) m_bSoundChanged.store(true);
}
