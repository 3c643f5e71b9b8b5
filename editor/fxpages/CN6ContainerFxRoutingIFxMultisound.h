// The insert effect's routing page of a program that is not a drum
// program: the base's controls plus the effect blocks over a fixed
// diagram, the track's output pair and its insert-effect switch. An empty
// part is veiled and its controls disabled.
#pragma once

#include "editor/fxpages/CN6ContainerFxRoutingIFxBase.h"

class CN6ContainerFxRoutingIFxMultisound : public CN6ContainerFxRoutingIFxBase {
public:
    enum : int { kOwnSwitchCount = N6FxRoutingGeometry::kMsSwitchCount, kOwnGhostCount = 1 };
    static const tagN6CtrlInfo sm_amOwnSwitchInfo[kOwnSwitchCount];
    static const tagN6CtrlInfo sm_amOwnGhostInfo[kOwnGhostCount];

    CN6ContainerFxRoutingIFxMultisound();
    ~CN6ContainerFxRoutingIFxMultisound() override;

    int GetOffsetX() override { return N6FxRoutingGeometry::kMultisoundPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kMultisoundPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kMultisoundPage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kMultisoundPage.height; }

    void OnRefresh() override;
    void UpdateEnableDisable(long track, bool redraw) override;
};
