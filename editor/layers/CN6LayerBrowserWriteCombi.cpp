/*
 * Starts in search mode with the first user card as write bank.
 */
#include "editor/layers/CN6LayerBrowserWriteCombi.h"


CN6LayerBrowserWriteCombi::CN6LayerBrowserWriteCombi() {
    m_iBrowserType = 6;
    m_iDataType = kCombi;
    m_iBrowseMode = kSearch;
    SetWriteBank(N6BrowserGeometry::kFirstUserCard, true);
    m_bWriteMode = true;
}
