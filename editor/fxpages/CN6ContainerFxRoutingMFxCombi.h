// The master effect's routing page of Combination mode: the base's
// controls plus the effect blocks and the series or parallel placement
// with its diagram.
#pragma once

#include "toolkit/CWynCtrlSwitch.h"
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"


// Adds four kinds of action to the routing base: selecting an effect block, choosing the
// placement, resetting either by command click, and laying the page out for the placement. It
// keeps no state of its own; values live in the model and in the base's switches.
class CN6ContainerFxRoutingMFxCombi : public CN6ContainerFxRoutingBase {
public:
    enum : int { kOwnSwitchCount = N6FxRoutingGeometry::kCombiSwitchCount };
    // Indexed by a switch's sub-id, so the rows must follow the order of the page's switches.
    static const tagN6CtrlInfo sm_amOwnSwitchInfo[kOwnSwitchCount];

    CN6ContainerFxRoutingMFxCombi();
    ~CN6ContainerFxRoutingMFxCombi() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override { return N6FxRoutingGeometry::kCombiPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kCombiPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kCombiPage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kCombiPage.height; }

    bool OnCreate() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

protected:
    void RoutingChanged(long track, long id, long sub, long value) override;
};
