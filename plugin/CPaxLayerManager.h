// The framework's base of the editor's layer manager: remembers the model and
// the window it serves, measures the time between idle calls, and turns the
// framework's calls into hooks a derived manager overrides.
//
// The model reaches its editor only through this interface. It may call it
// on any thread (the audio thread loads programs on a program change), and
// always under the model's lock, so the editor can take the manager away
// safely; every request only records what is wanted and the manager applies
// it at its next idle tick.
#pragma once

#include <cstdint>

class CPaxHost;
class CWynWindow;

class CPaxLayerManager {
public:
    CPaxLayerManager();
    virtual ~CPaxLayerManager();

    CPaxLayerManager(const CPaxLayerManager&) = delete;
    CPaxLayerManager& operator=(const CPaxLayerManager&) = delete;

    // Stores both and runs OnInitialize; when that fails, clears both again.
    virtual bool Initialize(CPaxHost* model, CWynWindow* window);
    virtual void Uninitialize();
    virtual void Idle();
    virtual void Refresh();
    virtual void PostSetMode(int newMode, int oldMode);
    virtual void PostSetPage(int newPage, int oldPage);

    // Requests of the model; each only records (see the top of this file).
    // A refresh limited to the layers a load of a combination or a program
    // changes.
    virtual void RefreshLimit() {}
    // The browser type to show (0..8), -1 for none.
    virtual void ShowBrowserLayer(long type) { (void)type; }
    // The controller-map overlay to show (0 all-view, 1 learn), -1 none.
    virtual void ShowControlMapLayer(long type) { (void)type; }
    // Hides the overlay; a learn in progress ends.
    virtual void HideControlMapLayer() {}
    virtual void SetAboutLayerRequested(bool on) { (void)on; }
    virtual void SetCardLayerRequested(bool on) { (void)on; }

    CPaxHost* GetModel() const { return m_pModel; }
    CWynWindow* GetWindow() const { return m_pWindow; }
    int32_t GetElapsed() const { return m_iElapsed; }

protected:
    virtual bool OnInitialize();
    virtual void OnUninitialize();
    virtual void OnIdle(long elapsedMs);
    virtual void OnRefresh();
    virtual void OnPostSetMode(int newMode, int oldMode);
    virtual void OnPostSetPage(int newPage, int oldPage);

    // The clock Idle reads; tests replace it to check the elapsed times.
    virtual uint32_t GetTimeMs();

    CPaxHost* m_pModel;
    CWynWindow* m_pWindow;
    int32_t m_iElapsed;
    uint32_t m_uLastIdleTime;
};
