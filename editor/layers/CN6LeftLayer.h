// The track strips' panel left of the right layer; it carries the tabs of
// the Main, Midi and MasterFx pages and is hidden in Global mode.
#pragma once

#include "editor/layers/CN6LayerBase.h"

class CN6LeftLayer : public CN6LayerBase {
public:
    CN6LeftLayer();
    ~CN6LeftLayer() override;

    // Below the upper layer, at the left edge.
    void GetDefaultRect(tagWynRect* rect) override;
    void OnRefresh() override;
    virtual void SetMode(int mode, int previousMode);
    virtual void SetPage(long page);
};
