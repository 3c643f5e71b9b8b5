// The write-drum-kit browser (type 8): the current track's drum kit into a
// user slot.
#pragma once

#include "editor/layers/CN6LayerBrowserDrumKit.h"

class CN6LayerBrowserWriteDrumKit : public CN6LayerBrowserDrumKit {
public:
    CN6LayerBrowserWriteDrumKit();
    bool CanUseSoloMode() const override { return false; }
    void MaintainOkApplyButton() override { CN6BrowseLayer::MaintainOkApplyButton(); }
    void OnN6HostDrumKitNameChanged(int32_t, int32_t, const char*) override { m_bInfoPending.store(true); }
};
