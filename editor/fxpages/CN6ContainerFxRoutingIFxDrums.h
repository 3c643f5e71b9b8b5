// The insert effect's routing page of a drum program: the base's controls
// plus the effect blocks, series or parallel placement with its diagram,
// the track's two output pairs and its insert-effect switch.
#pragma once

#include "editor/fxpages/CN6ContainerFxRoutingIFxBase.h"

class CN6ContainerFxRoutingIFxDrums : public CN6ContainerFxRoutingIFxBase {
public:
    enum : int { kOwnSwitchCount = N6FxRoutingGeometry::kDrumsSwitchCount, kOwnGhostCount = 2 };
    static const tagN6CtrlInfo sm_amOwnSwitchInfo[kOwnSwitchCount];
    static const tagN6CtrlInfo sm_amOwnGhostInfo[kOwnGhostCount];

    CN6ContainerFxRoutingIFxDrums();
    ~CN6ContainerFxRoutingIFxDrums() override;

    int GetOffsetX() override { return N6FxRoutingGeometry::kDrumsPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kDrumsPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kDrumsPage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kDrumsPage.height; }

    void OnRefresh() override;

protected:
    void OwnSwitchPressed(long track, int sw) override;
    void RoutingChanged(long track, long id, long sub, long value) override;
};
