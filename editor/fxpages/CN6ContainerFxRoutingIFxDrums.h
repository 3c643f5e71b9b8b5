// The insert effect's routing page of a drum program: the base's controls
// plus the effect blocks, series or parallel placement with its diagram,
// the track's two output pairs and its insert-effect switch.
#pragma once

#include "editor/controls/CN6CtrlGhost.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"


class CN6ContainerFxRoutingIFxDrums : public CN6ContainerFxRoutingBase {
public:
    enum : int { kOwnSwitchCount = N6FxRoutingGeometry::kDrumsSwitchCount, kOwnGhostCount = 2 };
    // Track parameters.
    enum : long { kTrackAB = 2, kTrackCD = 3, kTrackIfx = 6 };
    static const tagN6CtrlInfo sm_amOwnSwitchInfo[kOwnSwitchCount];
    static const tagN6CtrlInfo sm_amOwnGhostInfo[kOwnGhostCount];

    CN6ContainerFxRoutingIFxDrums();
    ~CN6ContainerFxRoutingIFxDrums() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override { return N6FxRoutingGeometry::kDrumsPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kDrumsPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kDrumsPage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kDrumsPage.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) override;

    CWynCtrlSwitch* GetOwnSwitch(int i) const { return m_pOwnSwitches ? &m_pOwnSwitches[i] : nullptr; }
    CN6CtrlGhost* GetOwnGhost(int i) const { return m_pOwnGhosts ? &m_pOwnGhosts[i] : nullptr; }
    CWynPopupMenu* GetOutputMenu() const { return m_pOutputMenu; }

protected:
    void RoutingChanged(long track, long id, long sub, long value) override;

private:
    const tagN6CtrlInfo* OwnInfoOf(const CWynControl* control) const;
    void TrackSwitchChanged(int32_t track, int sw, int32_t value, bool onlyInUse);

    CWynCtrlSwitch* m_pOwnSwitches;
    CN6CtrlGhost* m_pOwnGhosts;
    CWynPopupMenu* m_pOutputMenu;
};
