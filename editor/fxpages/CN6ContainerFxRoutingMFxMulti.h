// The master effect's routing page of Multi mode: the base's controls plus
// the effect blocks, series or parallel placement with its diagram, and the
// two effect returns' levels and output pairs.
#pragma once

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"


// Adds two return knobs, six switches and two ghost controls to what the routing base provides,
// each group with its own static info table. The page rectangle and the switch count come from
// N6FxRoutingGeometry, so a layout change is made there. User input arrives through the control
// handlers, while routing changes arrive through RoutingChanged as track, id, sub and value.
class CN6ContainerFxRoutingMFxMulti : public CN6ContainerFxRoutingBase {
public:
    // The switch count is taken from the geometry enum, which keeps the info table as long as
    // kMultiSwitches: blocks 0 and 1, series 2, parallel 3, outputs 4 and 5.
    enum : int { kOwnKnobCount = 2, kOwnSwitchCount = N6FxRoutingGeometry::kMultiSwitchCount, kOwnGhostCount = 2 };
    static const tagN6CtrlInfo sm_amOwnKnobInfo[kOwnKnobCount];
    static const tagN6CtrlInfo sm_amOwnSwitchInfo[kOwnSwitchCount];
    static const tagN6CtrlInfo sm_amOwnGhostInfo[kOwnGhostCount];

    CN6ContainerFxRoutingMFxMulti();
    ~CN6ContainerFxRoutingMFxMulti() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    // The page starts at x 98, clear of the send rows, which cover x 0 to 95.
    int GetOffsetX() override { return N6FxRoutingGeometry::kMultiPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kMultiPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kMultiPage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kMultiPage.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    // Gives null without a knob array; i itself must be 0 or 1, since only the pointer is tested.
    CPaxCtrlKnob* GetReturnKnob(int i) const { return m_pOwnKnobs ? &m_pOwnKnobs[i] : nullptr; }
    CN6CtrlGhost* GetOwnGhost(int i) const { return m_pOwnGhosts ? &m_pOwnGhosts[i] : nullptr; }
    CWynPopupMenu* GetOutputMenu() const { return m_pOutputMenu; }

protected:
    void RoutingChanged(long track, long id, long sub, long value) override;

private:
    const tagN6CtrlInfo* OwnInfoOf(const CWynControl* control) const;
    void SetReturnLevel(int knob, long value, bool redraw);
    void ChooseReturnOutput(long track, int ghost);

    CPaxCtrlKnob* m_pOwnKnobs;
    CN6CtrlGhost* m_pOwnGhosts;
    CWynPopupMenu* m_pOutputMenu;
};
