// The base of the sound browsers: the narrow panel with 12 instrument
// categories; OK and Apply only for another sound than the one playing.
#pragma once

#include "editor/layers/CN6BrowseLayer.h"

class CN6LayerBrowserMultiSound : public CN6BrowseLayer {
public:
    CN6LayerBrowserMultiSound();
    const tagN6BrowserLayout& GetLayout() const override { return N6BrowserGeometry::kLayouts[m_iBrowserType]; }
    bool CanUseSoloMode() const override { return true; }
    void MaintainOkApplyButton() override;
    void Sync() override;
    // The bank and number of the sound the current track plays (-1 none).
    virtual long GetCurrentOscBank() { return -1; }
    virtual long GetCurrentOscNum() { return -1; }

protected:
    void OnSoundChanged() override;
};
