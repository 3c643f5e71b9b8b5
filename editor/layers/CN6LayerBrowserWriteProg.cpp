/*
 * Reuses the write setup made by the base constructor, changing only the types.
 */
#include "editor/layers/CN6LayerBrowserWriteProg.h"

#include "editor/controls/CN6CtrlList.h"
#include "plugin/CN6Host.h"

CN6LayerBrowserWriteProg::CN6LayerBrowserWriteProg() {
    m_iBrowserType = 7;
    m_iDataType = kProg;
}

// A track that plays nothing cannot be written.
void CN6LayerBrowserWriteProg::MaintainOkApplyButton() {
    // Needs both a selected slot and a clearable current track; Apply is not touched here.
    const bool on = m_pList && m_pList->GetSelectedItemIndex() >= 0 && m_pModel &&
                    m_pModel->IsClearable(m_pModel->GetCurTrackNum());
    if (CWynControl* ok = GetControl(kButtonGroup, kOk)) on ? ok->Enable(true) : ok->Disable(true);
}
