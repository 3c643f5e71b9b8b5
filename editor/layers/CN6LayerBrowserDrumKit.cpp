#include "editor/layers/CN6LayerBrowserDrumKit.h"


CN6LayerBrowserDrumKit::CN6LayerBrowserDrumKit() {
    m_iBrowserType = 5;
    m_iDataType = kDrumKit;
}

// Preset cards and the cards after the user cards; the user cards are
// reached by the write browser.
int32_t CN6LayerBrowserDrumKit::GetCardStatus(long card) const {
    if (card < 0 || card >= N6BrowserGeometry::kNumCards) return kCardHidden;
    if (card == 0) return kCardLoads;
    if ((card >= 22 && card <= 25) || card >= 32) return kCardHidden;
    return 0;
}
