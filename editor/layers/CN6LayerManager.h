// Stand-in for the editor's layer manager until the editor layers exist: it
// creates no layers and shows nothing, but keeps the manager's interface
// (initialise on the model and window, idle, refresh, mode and page
// changes, the about and memory-card panel requests) so that the editor
// object and the model can drive it already.
#pragma once

#include <cstdint>

#include "plugin/CPaxLayerManager.h"

class CN6LayerManager : public CPaxLayerManager {
public:
    // The page shown in Global mode.
    static constexpr int kGlobalPage = 10;

    CN6LayerManager();
    ~CN6LayerManager() override;

    // Panel requests the model sets to 1 (show) or 0 (hide); the real
    // manager opens or closes the panel at its next idle tick.
    uint8_t m_bShowAboutRequest;
    uint8_t m_bShowCardRequest;

    // A refresh limited to what a typed load changes; the stand-in counts it.
    void RefreshLimit() { ++m_iRefreshLimits; }
    // The browser panel to show at the next idle tick (-1: none).
    void ShowBrowserLayer(int type) { m_iRequestedBrowser = type; }
    int GetRequestedBrowser() const { return m_iRequestedBrowser; }
    int GetRefreshLimitCount() const { return m_iRefreshLimits; }

    // Counters for tests of the stand-in.
    int GetIdleCount() const { return m_iIdleCount; }
    int GetModeChangeCount() const { return m_iModeChanges; }
    int GetPageChangeCount() const { return m_iPageChanges; }

protected:
    bool OnInitialize() override;
    void OnUninitialize() override;
    void OnIdle(long elapsedMs) override;
    void OnRefresh() override;
    void OnPostSetMode(int newMode, int oldMode) override;
    void OnPostSetPage(int newPage, int oldPage) override;

private:
    int m_iIdleCount;
    int m_iModeChanges;
    int m_iPageChanges;
    int m_iRefreshLimits = 0;
    int m_iRequestedBrowser = -1;
};
