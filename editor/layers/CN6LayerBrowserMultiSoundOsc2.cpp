/*
 * Binds the multisound browser to oscillator 2 of the current track; both getters ask the model
 * each time and return -1 without one.
 */
#include "editor/layers/CN6LayerBrowserMultiSoundOsc2.h"

#include "plugin/CN6Host.h"

CN6LayerBrowserMultiSoundOsc2::CN6LayerBrowserMultiSoundOsc2() {
    m_iBrowserType = 3;
    m_iOsc = 1;
}

long CN6LayerBrowserMultiSoundOsc2::GetCurrentOscBank() {
    return m_pModel ? m_pModel->GetMultiSoundOsc2Bank(m_pModel->GetCurTrackNum()) : -1;
}

long CN6LayerBrowserMultiSoundOsc2::GetCurrentOscNum() {
    return m_pModel ? m_pModel->GetMultiSoundOsc2Num(m_pModel->GetCurTrackNum()) : -1;
}

void CN6LayerBrowserMultiSoundOsc2::OnN6HostOsc2MultisoundNameChanged(int32_t track, int32_t, const char*) {
    // Only the current track's sound is listed as playing.
    if (m_pModel && track == m_pModel->GetCurTrackNum()) m_bSoundChanged.store(true);
}
