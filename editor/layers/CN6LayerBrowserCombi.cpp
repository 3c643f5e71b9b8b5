/*
 * Switches one browser between combinations and programs. Each handler first restores what was
 * playing, then drops the list selection and program number, and only then changes the data type
 * and saves the status.
 */
#include "editor/layers/CN6LayerBrowserCombi.h"

#include "editor/controls/CN6CtrlList.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynCtrlSwitch.h"

CN6LayerBrowserCombi::CN6LayerBrowserCombi() {
    m_iBrowserType = 0;
    m_iDataType = kCombi;
}

// Switches 0-7 are four pairs of opposites.
long CN6LayerBrowserCombi::GetCharacterPair(long i) const { return i >= 0 && i < 8 ? (i ^ 1) : -1; }

void CN6LayerBrowserCombi::OnSwitchCombi(CWynControl*, int) {
    if (!m_pModel) return;
    // In this class solo is allowed for programs only (CanUseSoloMode), so it ends before the list
    // turns to combinations.
    if (m_pModel->GetPreviewSolo()) m_pModel->SetPreviewSolo(false, true);
    m_pModel->RestoreProgram(m_pModel->GetCurTrackNum());
    if (m_pList) m_pList->ClearItemSelected();
    SetCardIndex(m_iCardIndex, true);
    SetProgramIndex(-1);
    SetDataType(kCombi, true);
    SaveStatus();
}

void CN6LayerBrowserCombi::OnSwitchProg(CWynControl*, int) {
    if (!m_pModel) return;
    m_pModel->RestoreCombination();
    if (m_pList) m_pList->ClearItemSelected();
    SetCardIndex(m_iCardIndex, true);
    SetProgramIndex(-1);
    SetDataType(kProg, true);
    SaveStatus();
}

// The character pictures follow what is listed.
void CN6LayerBrowserCombi::RefreshCharSwitches(bool redraw) {
    if (m_iBrowseMode == kSearch) {
        CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
        // Pictures are consecutive: switch 3 shows bitmap 398 for combinations and 483 otherwise.
        const long first = m_iDataType == kCombi ? 395 : 480;
        for (int i = 0; i < GetNumControls(kCharGroup); ++i) {
            auto* sw = static_cast<CWynCtrlSwitch*>(GetControl(kCharGroup, i));
            if (sw && resources) sw->SetBitmap(resources->GetBmp(first + i));
        }
    }
    // The base refresh comes last, so it works with the new pictures.
    CN6BrowseLayer::RefreshCharSwitches(redraw);
}
