/*
 * Repeats the write setup, since its base is the plain drum-kit browser.
 */
#include "editor/layers/CN6LayerBrowserWriteDrumKit.h"


CN6LayerBrowserWriteDrumKit::CN6LayerBrowserWriteDrumKit() {
    m_iBrowserType = 8;
    m_iDataType = kDrumKit;
    m_iBrowseMode = kSearch;
    SetWriteBank(N6BrowserGeometry::kFirstUserCard, true);
    m_bWriteMode = true;
}
