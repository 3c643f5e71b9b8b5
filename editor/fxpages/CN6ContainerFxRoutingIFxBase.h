// What the insert effect's routing pages add to the routing base alike:
// their own switches (the two effect blocks and the insert-effect switch
// among them) and output click areas, read from their geometry tables; the
// output-pair menu the click areas pop up; and the switches that show a
// track parameter of the current track and follow the model's notes.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/fxpages/CN6ContainerFxRoutingBase.h"
#include "toolkit/CWynCtrlSwitch.h"

class CN6ContainerFxRoutingIFxBase : public CN6ContainerFxRoutingBase {
public:
    // Track parameters.
    enum : long { kTrackAB = 2, kTrackCD = 3, kTrackIfx = 6 };

    // An own switch that shows a track parameter. A switch whose part may
    // be empty (`onlyInUse`) leaves an empty part's value to the refresh.
    struct tagTrackSwitch {
        int sw;
        long param;
        bool onlyInUse;
    };
    // A page's own controls: its switches and their infos, its click
    // areas (click area i chooses the output of track switch i), the
    // effect blocks and the insert-effect switch among the switches, and
    // the background the switches are cut from.
    struct tagOwnControls {
        const N6FxRoutingGeometry::tagSwitch* switches;
        const tagN6CtrlInfo* switchInfo;
        int switchCount;
        const N6FxRoutingGeometry::tagArea* ghosts;
        const tagN6CtrlInfo* ghostInfo;
        int ghostCount;
        const tagTrackSwitch* trackSwitches;
        int trackSwitchCount;
        int block1, block2, ifx;
        int back;
    };

    explicit CN6ContainerFxRoutingIFxBase(const tagOwnControls& own);

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    bool OnCreate() override;
    void OnDestroy() override;
    void OnIdle(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) override;

    CN6CtrlGhost* GetOwnGhost(int i = 0) const { return m_pOwnGhosts ? &m_pOwnGhosts[i] : nullptr; }
    CWynPopupMenu* GetOutputMenu() const { return m_pOutputMenu; }

protected:
    // A press on own switch `sw` of the current track's page: the blocks
    // select their effect, the insert-effect switch turns over.
    virtual void OwnSwitchPressed(long track, int sw);
    // The own switches' values and the menus' items for the track, after
    // the base's refresh.
    void RefreshOwnSwitches(long track);

    CN6CtrlGhost* m_pOwnGhosts;
    CWynPopupMenu* m_pOutputMenu;

private:
    const tagN6CtrlInfo* OwnInfoOf(const CWynControl* control) const;
    bool IsTrackParam(long param) const;
    void TrackParamChanged(int32_t track, long param, int32_t value);

    const tagOwnControls m_mOwn;
};
