// The Global mode's panel: it covers the places of the left and the right
// layers.
#pragma once

#include "editor/layers/CN6RightLayer.h"

class CN6GlobalLayer : public CN6RightLayer {
public:
    CN6GlobalLayer();
    ~CN6GlobalLayer() override;

    // Below the upper layer, at the left edge.
    void GetDefaultRect(tagWynRect* rect) override;
    void OnRefresh() override;
    // The Global layer shows one page whatever the model's page.
    void SetPage(long page) override;
};
