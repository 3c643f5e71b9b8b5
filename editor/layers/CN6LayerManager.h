// Stand-in for the editor's layer manager until the editor layers exist: it
// places the background layers (upper, left, right or Global, lower) from
// the background bitmaps, so that the window shows the instrument panel,
// and keeps the manager's interface (initialise on the model and window,
// idle, refresh, mode and page changes, the about and memory-card panel
// requests) so that the editor object and the model can drive it already.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "plugin/CPaxLayerManager.h"

class CWynWindowLayer;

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
    // The controller-map overlay to show at the next idle tick (-1: none).
    void SetControlMapLayerType(int type) { m_iRequestedControlMap = type; }
    int GetRequestedControlMap() const { return m_iRequestedControlMap; }
    int GetShownControlMap() const { return m_iShownControlMap; }
    // Closes the overlay at the next idle tick; closing a shown one cancels
    // learning.
    void HideControlMapLayer() { m_iRequestedControlMap = -1; }
    int GetRefreshLimitCount() const { return m_iRefreshLimits; }

    // Counters for tests of the stand-in.
    int GetIdleCount() const { return m_iIdleCount; }
    int GetModeChangeCount() const { return m_iModeChanges; }
    int GetPageChangeCount() const { return m_iPageChanges; }
    int GetLayerCount() const { return static_cast<int>(m_aLayers.size()); }

protected:
    bool OnInitialize() override;
    void OnUninitialize() override;
    void OnIdle(long elapsedMs) override;
    void OnRefresh() override;
    void OnPostSetMode(int newMode, int oldMode) override;
    void OnPostSetPage(int newPage, int oldPage) override;

private:
    // Shows the right background, or the Global one in Global mode.
    void PlaceBackgrounds();
    bool AddBackground(long bitmap, int x, int y);

    std::vector<std::unique_ptr<CWynWindowLayer>> m_aLayers;
    int m_iIdleCount;
    int m_iModeChanges;
    int m_iPageChanges;
    std::atomic<bool> m_bRebuildRequest;
    int m_iRefreshLimits = 0;
    int m_iRequestedBrowser = -1;
    int m_iRequestedControlMap = -1;
    int m_iShownControlMap = -1;
};
