// The combination browser (type 0): combinations or, switched, programs;
// 16 instrument and 16 character categories and the preset cards with U01.
#pragma once

#include "editor/layers/CN6BrowseLayer.h"

class CN6LayerBrowserCombi : public CN6BrowseLayer {
public:
    CN6LayerBrowserCombi();
    const tagN6BrowserLayout& GetLayout() const override { return N6BrowserGeometry::kLayouts[m_iBrowserType]; }
    bool CanUseSoloMode() const override { return m_iDataType == kProg; }
    long GetCharacterPair(long i) const override;
    void OnSwitchCombi(CWynControl*, int) override;
    void OnSwitchProg(CWynControl*, int) override;
    void RefreshCharSwitches(bool redraw) override;
};
