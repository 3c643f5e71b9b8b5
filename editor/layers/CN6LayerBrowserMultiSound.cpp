/*
 * Keeps list, info boxes and buttons in step with the sound the current track plays.
 * OnSoundChanged calls Sync, which reads bank and number through the virtual getters, and then
 * reloads a running preview.
 */
#include "editor/layers/CN6LayerBrowserMultiSound.h"

#include "editor/controls/CN6CtrlList.h"
#include "editor/controls/CPaxCtrlScrollBar.h"
#include "plugin/CN6Host.h"

CN6LayerBrowserMultiSound::CN6LayerBrowserMultiSound() { m_iDataType = kMultiSound; }

void CN6LayerBrowserMultiSound::MaintainOkApplyButton() {
    // With bank 2, number 5 playing, selecting 2/5 disables both buttons, while a valid 2/6
    // enables them.
    const bool on = IsCardIndexValid(m_iCardIndex) && IsProgramIndexValid(m_iProgramIndex) &&
                    (m_iCardIndex != GetCurrentOscBank() || m_iProgramIndex != GetCurrentOscNum());
    for (int b : {kApply, kOk})
        if (CWynControl* c = GetControl(kButtonGroup, b)) on ? c->Enable(true) : c->Disable(true);
}

void CN6LayerBrowserMultiSound::Sync() {
    const long bank = GetCurrentOscBank(), number = GetCurrentOscNum();
    if (m_iBrowseMode == kCard) {
        SetDisplayCardIndex(bank, true);
        SetCardAndProgram(bank, number);
    } else if (m_pList) {
        // A search list may not contain the playing sound; found is then negative and the
        // selection stays empty.
        const int found = FindItem(bank, number);
        m_pList->ClearItemSelected();
        if (found >= 0) {
            m_pList->SetItemSelected(found, true);
            m_pList->AutoScroll(found, 0);
            // Read after AutoScroll, so the bar shows the line the list has moved to.
            if (m_pScrollBar) m_pScrollBar->SetIntValue(m_pList->GetCurrentLine(), true);
        }
        m_pList->SetDirty(true);
        // The boxes and OK follow what is selected now, not the sound
        // chosen before the oscillator changed.
        m_iCardIndex = found >= 0 ? static_cast<int32_t>(bank) : -1;
        m_iProgramIndex = found >= 0 ? static_cast<int32_t>(number) : -1;
    }
    RefreshInfo(true);
    // Must follow the index updates above, since it compares those members with the playing sound.
    MaintainOkApplyButton();
}

void CN6LayerBrowserMultiSound::OnSoundChanged() {
    if (!m_pList || !m_pModel) return;
    Sync();
    const long track = m_pModel->GetCurTrackNum();
    if (m_iDataType == kMultiSound && m_pModel->GetPreviewSoloMultiSound())
        m_pModel->LoadPreviewMultiSound(track, GetCurrentOscBank(), GetCurrentOscNum());
    if (m_iDataType == kDrumSound && m_pModel->GetPreviewSoloDrumSound())
        m_pModel->LoadPreviewDrumSound(track, GetCurrentOscBank(), GetCurrentOscNum());
}
