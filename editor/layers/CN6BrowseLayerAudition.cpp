// The browser's audition and apply: what a selection, Apply, OK, Cancel,
// Close and Solo ask of the model. The model owns the audition itself and
// restores what sounded before.
#include "editor/controls/CN6CtrlList.h"
#include "editor/layers/CN6BrowseLayer.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynControl.h"

// Remembers the clicked slot in m_iCardIndex and m_iProgramIndex, then has the model sound it. The
// two fields are set before the write mode test, because the boxes, Solo and RefreshList read them
// in both modes. A null item leaves the earlier choice standing.
void CN6BrowseLayer::OnListItemSelected(const tagN6BrowserItemData* item) {
    if (!item || !m_pModel) return;
    m_iCardIndex = item->card;
    m_iProgramIndex = item->index;
    // A write browser picks a slot; it sounds nothing.
    if (m_bWriteMode) return;
    const long track = m_pModel->GetCurTrackNum();
    switch (item->dataType) {
    case kCombi: m_pModel->LoadPreviewCombination(item->card, item->index); break;
    case kProg: m_pModel->LoadPreviewProgram(track, item->card, item->index); break;
    case kMultiSound: m_pModel->LoadPreviewMultiSound(track, item->card, item->index); break;
    case kDrumSound: m_pModel->LoadPreviewDrumSound(track, item->card, item->index); break;
    case kDrumKit: m_pModel->LoadPreviewDrumKitFromBrowser(track, item->card, item->index); break;
    default: break;
    }
}

// Works from the row selected in the list, not from m_iCardIndex and m_iProgramIndex, so a choice
// that is not shown in the list is not applied. In write mode the current sound goes into that
// slot; otherwise the slot is loaded. With no selected row it returns quietly.
void CN6BrowseLayer::Apply() {
    if (!m_pModel || !m_pList) return;
    const tagN6BrowserItemData* item = GetItemData(m_pList->GetSelectedItemIndex());
    if (!item) return;
    const long card = item->card, index = item->index, track = m_pModel->GetCurTrackNum();
    if (m_bWriteMode) {
        switch (item->dataType) {
        case kCombi:
            m_pModel->WriteCombination(card, index);
            // The flags come from the browser's switches and follow the write of the slot itself.
            // The cast keeps the low 16 bits, so 0x00010003 would be stored as 0x0003.
            m_pModel->SetCombiInst(card, index, static_cast<uint16_t>(m_uInstFlags));
            m_pModel->SetCombiCharacter(card, index, static_cast<uint16_t>(m_uCharFlags));
            break;
        case kProg:
            m_pModel->WriteProgram(track, card, index);
            m_pModel->SetProgInst(card, index, static_cast<uint16_t>(m_uInstFlags));
            m_pModel->SetProgCharacter(card, index, static_cast<uint16_t>(m_uCharFlags));
            break;
        case kDrumKit:
            m_pModel->WriteDrumKit(track, card, index);
            // Drum kits take instrument flags but no character flags, unlike combinations and
            // programs.
            m_pModel->SetDrumKitInst(card, index, static_cast<uint16_t>(m_uInstFlags));
            break;
        default: break;
        }
        // The slot's new name.
        ReloadListItemName(m_pList->GetSelectedItemIndex());
        // Without this return a write would fall through and load the slot as well.
        return;
    }
    // Combinations are loaded with one call. The other types are loaded into the track and then
    // set as the preview too, in that order.
    switch (item->dataType) {
    case kCombi: m_pModel->LoadCombination(card, index); break;
    case kProg:
        m_pModel->LoadProgram(track, card, index, false);
        m_pModel->LoadPreviewProgram(track, card, index);
        break;
    case kMultiSound:
        m_pModel->LoadMultiSound(track, m_iOsc, card, index);
        m_pModel->LoadPreviewMultiSound(track, card, index);
        break;
    case kDrumSound:
        m_pModel->LoadDrumSound(track, card, index);
        m_pModel->LoadPreviewDrumSound(track, card, index);
        break;
    case kDrumKit:
        m_pModel->LoadDrumKit(track, card, index);
        m_pModel->LoadPreviewDrumKit(track, card, index);
        break;
    default: break;
    }
}

void CN6BrowseLayer::OnButtonApply() { Apply(); }

// Closes the browser even when Apply found nothing to do, since Apply reports no result.
void CN6BrowseLayer::OnButtonOk() {
    Apply();
    if (m_pModel) m_pModel->HideBrowserLayer();
}

// Goes by the browser's data type rather than by a selected item, so it also works when no row is
// selected. The combination call takes no track; the others restore the current one.
void CN6BrowseLayer::RestoreSound() {
    if (!m_pModel) return;
    const long track = m_pModel->GetCurTrackNum();
    switch (m_iDataType) {
    case kCombi: m_pModel->RestoreCombination(); break;
    case kProg: m_pModel->RestoreProgram(track); break;
    case kMultiSound: m_pModel->RestoreMultiSound(track); break;
    case kDrumSound: m_pModel->RestoreDrumSound(track); break;
    case kDrumKit: m_pModel->RestoreDrumKit(track); break;
    default: break;
    }
}

void CN6BrowseLayer::OnButtonCancel() {
    if (!m_pModel) return;
    RestoreSound();
    m_pModel->HideBrowserLayer();
}

// Solo state lives in the model, one flag for each data type here. Combinations have none and read
// as false.
bool CN6BrowseLayer::GetSoloFlag() const {
    if (!m_pModel) return false;
    switch (m_iDataType) {
    case kProg: return m_pModel->GetPreviewSolo() != 0;
    case kMultiSound: return m_pModel->GetPreviewSoloMultiSound() != 0;
    case kDrumSound: return m_pModel->GetPreviewSoloDrumSound() != 0;
    case kDrumKit: return m_pModel->GetPreviewSoloDrumKit() != 0;
    default: return false;
    }
}

void CN6BrowseLayer::OnButtonSolo() {
    if (m_pModel && CanUseSoloMode()) SetSoloMode(!GetSoloFlag());
}

// Returns before touching the model when the Solo button does not exist, so solo cannot be
// switched without a control to show it.
void CN6BrowseLayer::SetSoloMode(bool on) {
    CWynControl* button = GetControl(kButtonGroup, kSolo);
    if (!m_pModel || !button || !CanUseSoloMode()) return;
    switch (m_iDataType) {
    case kProg: m_pModel->SetPreviewSolo(on, true); break;
    case kMultiSound:
        // For multisounds the chosen one is loaded as the preview again after the flag changes,
        // provided a row is selected.
        m_pModel->SetPreviewSoloMultiSound(on);
        if (m_pList && m_pList->GetSelectedItemIndex() >= 0)
            m_pModel->LoadPreviewMultiSound(m_pModel->GetCurTrackNum(), m_iCardIndex, m_iProgramIndex);
        break;
    case kDrumSound: m_pModel->SetPreviewSoloDrumSound(on); break;
    case kDrumKit: m_pModel->SetPreviewSoloDrumKit(on); break;
    default: return;
    }
    // The button shows what the model now reports, not the requested value, so the two agree even
    // if the request was not taken.
    button->SetIntValue(GetSoloFlag() ? 1 : 0, true);
}

void CN6BrowseLayer::RefreshButtons(bool redraw) {
    if (CWynControl* solo = GetControl(kButtonGroup, kSolo)) {
        if (!CanUseSoloMode()) {
            solo->SetIntValue(0, redraw);
            solo->Disable(redraw);
        } else {
            solo->SetIntValue(GetSoloFlag() ? 1 : 0, redraw);
            // Solo follows m_iProgramIndex while OK and Apply follow the selected row. With the
            // chosen program on a card that is not displayed, Solo stays enabled and the other two
            // are disabled.
            m_iProgramIndex >= 0 ? solo->Enable(redraw) : solo->Disable(redraw);
        }
    }
    MaintainOkApplyButton();
}

// Uses the same condition as Apply, a selected row, so the buttons are enabled just when there is
// something to act on.
void CN6BrowseLayer::MaintainOkApplyButton() {
    const bool on = m_pList && m_pList->GetSelectedItemIndex() >= 0;
    for (int b : {kApply, kOk})
        if (CWynControl* c = GetControl(kButtonGroup, b)) on ? c->Enable(true) : c->Disable(true);
}
