/*
 * Turns reports from a strip's controls into parameter writes, program loads and browser openings
 * on the host model. The methods are static and keep no state, so the caller passes in the track,
 * the value shown and the menus on each call. A null model or menu ends a gesture without effect.
 */
#include "editor/pages/CN6StripGestures.h"

#include "editor/pages/CN6ContainerBase.h"
#include "model/edit/tagN6BrowserStatus.h"
#include "plugin/CN6Host.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynPopupMenu.h"

void CN6StripGestures::ToggleOnPress(CN6Host* model, long track, long param, int reported, int shown) {
    // The XOR turns 0 into 1 and 1 into 0, so shown must be one of those two.
    if (model && (reported & kPressed)) model->SetTrackParameter(track, param, 0, shown ^ 1, nullptr);
}

void CN6StripGestures::StepProgram(CN6Host* model, long track, int number, int shown) {
    // A step that lands on the program already shown stops here, so it isn't loaded again.
    if (!model || number == shown) return;
    model->SetRefreshFlag(true);
    model->LoadProgramFromGui(track, number);
}

void CN6StripGestures::TypePan(CN6Host* model, long track, const char* text) {
    constexpr long kParamPan = 1;
    const long pan = CN6ContainerBase::ConvertKeyInputPan(0, 100, 50, text);
    // A negative result marks text that gave no pan; 0 is a valid position and is stored.
    if (model && pan >= 0) model->SetTrackParameter(track, kParamPan, 0, pan, nullptr);
}

int CN6StripGestures::ChooseOutput(CN6Host* model, long track, long param, CWynPopupMenu* menu, CWynWindow* window,
                                   int x, int y) {
    if (!model || !menu) return -1;
    const long current = model->GetTrackParameter(track, param, 0, nullptr);
    menu->CheckAllItems(false);
    menu->CheckItem(static_cast<int>(current), true);
    const int choice = menu->TrackPopup(x, y, window, static_cast<int>(current));
    // Picking the ticked bus also answers -1, so callers can't read -1 as a dismissed menu.
    if (choice < 0 || choice == current) return -1;
    // The bus goes in both value slots: the sub slot names it, the model
    // stores the value slot.
    model->SetTrackParameter(track, param, choice, choice, nullptr);
    return choice;
}

int CN6StripGestures::ChooseUtility(CWynCtrlSwitch* pullDown, CWynPopupMenu* menu, CWynWindow* window, int x, int y,
                                    int items) {
    if (!pullDown || !menu) return -1;
    pullDown->SetIntValue(1, true);
    pullDown->Update(true, true);
    // The menu is popped up by itself, so the answer is the item's position.
    const int choice = menu->TrackPopup(x, y, window, -1);
    // Runs before the choice is checked, so the pull-down goes dark after a dismissal too.
    pullDown->SetIntValue(0, true);
    // With 5 items, positions 0 to 4 pass and 5 becomes -1.
    return choice >= 0 && choice < items ? choice : -1;
}

void CN6StripGestures::ShowBrowser(CN6Host* model, long type, bool withStatus, long statusTrack) {
    if (!model) return;
    tagN6BrowserStatus status{};
    status.mask = 15;
    status.browseMode = 0;
    status.instFlags = static_cast<uint32_t>(model->GetProgInst(-1, statusTrack));
    status.characterFlags = static_cast<uint32_t>(model->GetProgCharacter(-1, statusTrack));
    status.dataType = 1;
    // The status is a local, so its address holds only until this method returns.
    model->ShowBrowserLayer(type, withStatus ? &status : nullptr);
}
