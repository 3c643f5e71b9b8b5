/*
 * Binds the multisound browser to oscillator 1 of the current track, asking the model afresh on
 * each call; without a model both getters return -1.
 */
#include "editor/layers/CN6LayerBrowserMultiSoundOsc1.h"

#include "plugin/CN6Host.h"

CN6LayerBrowserMultiSoundOsc1::CN6LayerBrowserMultiSoundOsc1() {
    m_iBrowserType = 2;
    m_iOsc = 0;
}

long CN6LayerBrowserMultiSoundOsc1::GetCurrentOscBank() {
    return m_pModel ? m_pModel->GetMultiSoundOsc1Bank(m_pModel->GetCurTrackNum()) : -1;
}

long CN6LayerBrowserMultiSoundOsc1::GetCurrentOscNum() {
    return m_pModel ? m_pModel->GetMultiSoundOsc1Num(m_pModel->GetCurTrackNum()) : -1;
}

void CN6LayerBrowserMultiSoundOsc1::OnN6HostOsc1MultisoundNameChanged(int32_t track, int32_t, const char*) {
    // A rename on another track does not concern this browser.
    if (m_pModel && track == m_pModel->GetCurTrackNum()) m_bSoundChanged.store(true);
}
