// The framework's base of the editor's layer manager: remembers the model and
// the window it serves, measures the time between idle calls, and turns the
// framework's calls into hooks a derived manager overrides.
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
