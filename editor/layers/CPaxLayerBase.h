// The framework's base of every editor layer: a window layer tied to the
// model and to the layer manager, with the refresh and idle protocol the
// manager drives at each idle tick. Every control a layer creates reports
// to the layer's listener part.
//
// A layer never registers itself with the model and never creates or
// destroys layers: the manager does both, between idle steps.
#pragma once

#include <atomic>

#include "toolkit/CWynControlListener.h"
#include "toolkit/CWynWindowLayer.h"

template <class TModel, class TLayerManager>
class CPaxLayerBase : public CWynWindowLayer, public CWynControlListener {
public:
    CPaxLayerBase() : m_pModel(nullptr), m_pLayerManager(nullptr), m_bRefreshPending(false) {}
    ~CPaxLayerBase() override = default;

    // The window rectangle the layer occupies.
    virtual void GetDefaultRect(tagWynRect* rect) = 0;
    // Shows the redrawn layer: the whole of it is queued for the window.
    virtual void PostRefresh() { CopyToWindow(false); }
    virtual void OnPreIdle() {}
    virtual void OnIdle(unsigned long elapsedMs) { (void)elapsedMs; }
    // Redraws the whole layer into its offscreen.
    virtual void OnRefresh() {}

    void SetModel(TModel* model) { m_pModel = model; }
    void SetLayerManager(TLayerManager* manager) { m_pLayerManager = manager; }
    TModel* GetModel() const { return m_pModel; }
    TLayerManager* GetLayerManager() const { return m_pLayerManager; }

    // Asks for a full redraw at the next idle tick; safe from any thread,
    // so a notification handler may call it.
    void SetRefreshPending(bool on = true) { m_bRefreshPending.store(on); }
    bool IsRefreshPending() const { return m_bRefreshPending.load(); }

    // One idle step: pre-idle, the refresh when one is pending, idle.
    void IdleStep(unsigned long elapsedMs) {
        OnPreIdle();
        if (m_bRefreshPending.exchange(false)) {
            OnRefresh();
            PostRefresh();
        }
        OnIdle(elapsedMs);
    }

protected:
    TModel* m_pModel;
    TLayerManager* m_pLayerManager;
    std::atomic<bool> m_bRefreshPending;
};
