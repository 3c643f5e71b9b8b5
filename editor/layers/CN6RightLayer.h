// The large panel right of the track strips: the tabs of pages 4 to 9, the
// demonstration phrase switch and its menu, and the edit pages of the
// current page, whichever layer's tab chose it. The Global layer derives
// from it and takes its place in Global mode.
//
// Which pages exist changes only in the pre-idle step, one change a tick:
// notifications (from any thread) only record that something changed, and
// the step compares the pages shown with the plan for the model's state.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6LayerPages.h"
#include "editor/layers/N6PagePlan.h"

class CWynCtrlSwitch;
class CWynPopupMenu;

class CN6RightLayer : public CN6LayerBase {
public:
    static constexpr long kTabKind = n6layout::Kind("tasw"), kSwitchKind = n6layout::Kind("swit");
    enum : int { kTabCount = 6, kSwitchCount = 2, kPhraseCount = 6 };
    // The 24-character phrase menu texts.
    static const char sm_acPreviewMenuItemText[kPhraseCount][24];
    // Page id -> tab (-1: none of this layer's).
    static int TabOfPage(int page);

    CN6RightLayer();
    ~CN6RightLayer() override;

    // Right of the left layer, below the upper one; the window position is
    // also kept in the origin.
    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnPreIdle() override;
    void OnRefresh() override;
    void OnIdle(unsigned long ms) override;
    // The page whose pages to build at the next pre-idle step.
    virtual void SetPage(long page);

    void SetTab(long tab, bool redraw);
    void SetTabByPageIndex(int page, bool redraw);
    long GetMainTable();
    long GetFxType();
    long GetOscMode();
    void UpdatePreview(bool redraw);
    void UpdatePreviewMidiFile(bool redraw);
    void CreateMenuItems(CWynPopupMenu* menu, long index) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) override;

    // Model notifications: recorded, applied at the next pre-idle step.
    void OnN6HostCurPreviewOnOffChanged(int32_t on) override;
    void OnN6HostPreviewTypeChanged(int32_t number) override;
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    void OnN6HostCurTrackNumChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    void OnN6HostCurPerformanceTableChanged(int32_t track, int32_t table) override;
    void OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t sub, int32_t value, void*) override;
    void OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t sub, int32_t value,
                                            int32_t, void*) override;
    void OnN6HostCurMFxNumChanged(int32_t n) override;
    void OnN6HostCurIFxNumChanged(int32_t n) override;
    void OnN6HostMessageReceived(int32_t page) override;

    // What the layer shows (tests and the controller-map overlays).
    int GetNumPlannedPages() const { return static_cast<int>(m_aPages.size()); }
    int GetNumPages() const;
    const tagN6PageSlot& GetPlannedPage(int i) const { return m_aPages[i].slot; }
    CPaxControlContainer* GetPage(int i) const { return m_aPages[i].page.get(); }
    int GetBuiltPage() const { return m_iBuiltPage; }
    int GetRebuildCount() const { return m_iRebuilds; }
    CWynCtrlSwitch* GetTabSwitch(int i) const;
    CWynCtrlSwitch* GetSwitch(int i) const;

protected:
    struct PageEntry {
        tagN6PageSlot slot;
        N6PagePtr page;  // null: the page is not built or its creation failed
    };

    // The plan for the model's state on page.
    tagN6PageKey KeyFor(int page);
    // Rebuilds the whole page list for page.
    void ChangeContainers(int page);
    // Keeps the pages the plan still has in front and rebuilds the rest;
    // false when the shown pages already match.
    bool ReconcileContainers();
    // Makes the pages of rows [from, end) of plan and appends them.
    void AppendPages(std::vector<PageEntry>& list, const std::vector<tagN6PageSlot>& plan, size_t from);
    // The page the phrase menu opens from, on a press inside its hot area.
    void SwitchLButtonDownProcPreview(CWynControl* control);
    void SwitchIntProcPreview(CWynControl* control, int value);
    void TabSwitchIntProc(int page, int value);
    // Tells the model which parameter column lies under (x, y).
    void LightParamNames(int x, int y);
    void CheckMouseCursorForLightingName();
    void LightColumns(int count, int on);
    // Copies the background bitmap over the whole offscreen.
    void DrawBackground(long bitmap);

    CWynCtrlSwitch* m_pTabSwitches;
    CWynCtrlSwitch* m_pSwitches;
    CWynPopupMenu* m_pPhraseMenu;
    std::vector<PageEntry> m_aPages;
    int m_iBuiltPage;
    int m_iRebuilds;
    int m_iLitColumns;
    // Requests; any thread writes them.
    std::atomic<int> m_iPendingPage;
    std::atomic<int> m_iMessagePage;
    std::atomic<bool> m_bCheckPages;
    std::atomic<bool> m_bPreviewChanged;
};
