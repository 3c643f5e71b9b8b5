// Browser state: which browser panel is shown, the saved state of each of
// the nine panel types, and ending every audition when the panel goes.
#include <cstring>

#include "plugin/CPaxLayerManager.h"
#include "plugin/CN6Host.h"

namespace {
// Keeps what each browser panel last showed and ties opening and closing a panel to the auditions.
// ToggleBrowserLayer picks between ShowBrowserLayer, which merges a state into m_aBrowserStatus
// and tells the layer manager, and HideBrowserLayer, which first puts the mode's sound back.
// m_iShownBrowser, -1 with no panel, is set before the other steps, since SaveBrowserStatus and
// the audition loaders read it.
bool IsBrowserType(long type) { return type >= 0 && type < CN6Host::kBrowserStates; }
}  // namespace

// Types 0 to 5 start with browse mode 1 and a mask marking that field and the group as set; the
// rest stay zero.
void CN6Host::ResetBrowserState() {
    m_iShownBrowser = -1;
    std::memset(m_aBrowserStatus, 0, sizeof(m_aBrowserStatus));
    for (int i = 0; i < 6; ++i) {
        m_aBrowserStatus[i].mask = BrowserStatusMask::BrowseMode | BrowserStatusMask::Group;
        m_aBrowserStatus[i].browseMode = 1;
    }
}

const tagN6BrowserStatus* CN6Host::GetBrowserStatus(int index) const {
    return IsBrowserType(index) ? &m_aBrowserStatus[index] : nullptr;
}

// Only fields named in the incoming mask are taken, and the saved mask collects them: 0x03 saved
// and 0x10 arriving leave 0x13.
void CN6Host::SaveBrowserStatus(long type, const tagN6BrowserStatus* status) {
    if (!IsBrowserType(type) || !status) return;
    tagN6BrowserStatus& saved = m_aBrowserStatus[type];
    const uint32_t m = status->mask;
    if (m & BrowserStatusMask::InstFlags) saved.instFlags = status->instFlags;
    if (m & BrowserStatusMask::CharacterFlags) saved.characterFlags = status->characterFlags;
    if (m & BrowserStatusMask::DataType) saved.dataType = status->dataType;
    if (m & BrowserStatusMask::BrowseMode) saved.browseMode = status->browseMode;
    if (m & BrowserStatusMask::Card) saved.card = status->card;
    if (m & BrowserStatusMask::Item) saved.item = status->item;
    if (m & BrowserStatusMask::DisplayedCard) saved.displayedCard = status->displayedCard;
    if (m & BrowserStatusMask::Group) saved.group = status->group;
    saved.mask |= m;
    if (m_iShownBrowser != -1 && type == 0) PostSetBrowserDataType(GetCurTrackNum(), status->dataType);
}

void CN6Host::ShowBrowserLayer(long type, const tagN6BrowserStatus* status) {
    m_iShownBrowser = static_cast<int>(type);
    if (IsBrowserType(type)) {
        if (!status && type >= 2 && type <= 4) {
            // A sound browser opens on the sound the current track plays.
            const long track = GetCurTrackNum();
            tagN6BrowserStatus built{};
            long b = 0, n = 0;
            if (type == 2) {
                b = GetMultiSoundOsc1Bank(track);
                n = GetMultiSoundOsc1Num(track);
            } else if (type == 3) {
                b = GetMultiSoundOsc2Bank(track);
                n = GetMultiSoundOsc2Num(track);
            } else {
                b = GetDrumSoundBank(track);
                n = GetDrumSoundNum(track);
            }
            // Bits 3 and 7 are clear, so the fields they name keep their saved values in the
            // merge.
            built.mask = 0x77;
            built.instFlags = type == 4 ? CN6BankCatalogue::GetDrumSoundInst(b, n) : CN6BankCatalogue::GetMultiSoundInst(b, n);
            built.dataType = type == 4 ? 3 : 2;
            built.card = static_cast<int32_t>(b);
            built.item = static_cast<int32_t>(n);
            built.displayedCard = static_cast<int32_t>(b);
            SaveBrowserStatus(type, &built);
        }
        // The saved state is merged into itself when no state is given, so
        // that the data-type notification still goes out.
        const tagN6BrowserStatus copy = m_aBrowserStatus[type];
        SaveBrowserStatus(type, status ? status : &copy);
    }
    WithLayerManager([&](CPaxLayerManager* manager) { manager->ShowBrowserLayer(type); });
    PostSetBrowserLayerType(GetCurTrackNum(), type);
}

// Every audition ends and the current mode's sound is put back.
void CN6Host::RestoreSoundOfMode() {
    SetLoadPreviewCombiFromBrowser(0);
    for (int kind : {kPreviewProg, kPreviewDrumKit, kPreviewMultiSound, kPreviewDrumSound}) SetPreviewRunning(kind, false);
    const long track = GetCurTrackNum();
    switch (GetEffectiveMode()) {
    case kModeCombi:
        // The combination goes back first; RestoreProgram then ends the audition timbre and turns
        // the current track on if its own timbre is on.
        RestoreCombination();
        RestoreProgram(track);
        break;
    case kModeMulti:
    case kModeProg:
        RestoreProgram(track);
        break;
    default: return;
    }
    // Comes last, so that in Combi and Multi mode the record's levels, pans and play mask land on
    // the restored buffer.
    ApplyControlledTrackParametersToTGBuffer();
}

void CN6Host::HideBrowserLayer() {
    m_iShownBrowser = -1;
    RestoreSoundOfMode();
    WithLayerManager([](CPaxLayerManager* manager) { manager->ShowBrowserLayer(-1); });
    PostSetBrowserLayerType(GetCurTrackNum(), -1);
}

// Ends the auditions but leaves the panel up: the type is noted without a call to the layer
// manager.
void CN6Host::RestoreParameters(long type) {
    m_iShownBrowser = static_cast<int>(type);
    RestoreSoundOfMode();
}

void CN6Host::ToggleBrowserLayer(long type, const tagN6BrowserStatus* status) {
    // Types past the last panel count as -1 and close the browser, as does the type already shown.
    // With 2 shown, 2 closes it and 3 opens the other panel directly.
    if (type >= kBrowserStates) type = -1;
    if (type >= 0 && type != m_iShownBrowser)
        ShowBrowserLayer(type, status);
    else
        HideBrowserLayer();
}

void CN6Host::PostSetBrowserLayerType(long track, long type) {
    PostBrowserLayerType(static_cast<int32_t>(track), static_cast<int32_t>(type));
}

void CN6Host::PostSetBrowserDataType(long track, long dataType) {
    PostBrowserDataType(static_cast<int32_t>(track), static_cast<int32_t>(dataType));
}
