// The insert effect's routing page of a program that is not a drum
// program: the base's controls plus the effect blocks over a fixed
// diagram, the track's output pair and its insert-effect switch. An empty
// part is veiled and its controls disabled.
#pragma once

#include "editor/controls/CN6CtrlGhost.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"


class CN6ContainerFxRoutingIFxMultisound : public CN6ContainerFxRoutingBase {
public:
    enum : int { kOwnSwitchCount = N6FxRoutingGeometry::kMsSwitchCount, kOwnGhostCount = 1 };
    enum : long { kTrackAB = 2, kTrackIfx = 6 };
    static const tagN6CtrlInfo sm_amOwnSwitchInfo[kOwnSwitchCount];
    static const tagN6CtrlInfo sm_amOwnGhostInfo[kOwnGhostCount];

    CN6ContainerFxRoutingIFxMultisound();
    ~CN6ContainerFxRoutingIFxMultisound() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override { return N6FxRoutingGeometry::kMultisoundPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kMultisoundPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kMultisoundPage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kMultisoundPage.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;
    void UpdateEnableDisable(long track, bool redraw) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) override;

    CWynCtrlSwitch* GetOwnSwitch(int i) const { return m_pOwnSwitches ? &m_pOwnSwitches[i] : nullptr; }
    CN6CtrlGhost* GetOwnGhost() const { return m_pOwnGhosts; }
    CWynPopupMenu* GetOutputMenu() const { return m_pOutputMenu; }

protected:
    void RoutingChanged(long track, long id, long sub, long value) override;

private:
    const tagN6CtrlInfo* OwnInfoOf(const CWynControl* control) const;
    void TrackSwitchChanged(int32_t track, int sw, int32_t value);

    CWynCtrlSwitch* m_pOwnSwitches;
    CN6CtrlGhost* m_pOwnGhosts;
    CWynPopupMenu* m_pOutputMenu;
};
