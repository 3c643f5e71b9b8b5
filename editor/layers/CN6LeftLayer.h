// The panel left of the right layer: the tabs of the Main, Midi and
// MasterFx pages and the track strips (eight in Combination and Multi
// mode, the one expansion strip in Program mode). Hidden in Global mode.
// The strips are rebuilt in the pre-idle step after a mode change.
#pragma once

#include <atomic>
#include <vector>

#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6LayerPages.h"

class CWynCtrlSwitch;

class CN6LeftLayer : public CN6LayerBase {
public:
    static constexpr long kTabKind = n6layout::Kind("tbsw");
    enum : int { kTabCount = 3 };
    // Page id -> tab (-1: none of this layer's; the Global page shows tab 0).
    static int TabOfPage(int page);

    CN6LeftLayer();
    ~CN6LeftLayer() override;

    // Below the upper layer, at the left edge.
    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnPreIdle() override;
    void OnRefresh() override;
    void OnIdle(unsigned long ms) override;
    virtual void SetMode(int mode, int previousMode);
    virtual void SetPage(long page);
    void SetTab(long tab, bool redraw);
    void SetTabByPageIndex(int page, bool redraw);
    void UpdateEnableDisableTabSwitches(int mode, bool redraw);

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    // A press on a strip's background makes its track current.
    bool OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) override;

    int GetNumStrips() const;
    CPaxControlContainer* GetStrip(int i) const { return m_aStrips[i].get(); }
    int GetStripMode() const { return m_iStripMode; }
    int GetRebuildCount() const { return m_iRebuilds; }
    CWynCtrlSwitch* GetTabSwitch(int i) const;

protected:
    void ChangeContainers(int mode);
    void TabSwitchIntProc(int page, int value);

    CWynCtrlSwitch* m_pTabSwitches;
    std::vector<N6PagePtr> m_aStrips;
    int m_iStripMode;
    int m_iRebuilds;
    std::atomic<int> m_iPendingMode;
};
