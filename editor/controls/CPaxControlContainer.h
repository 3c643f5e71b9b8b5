// A page: a rectangle of controls on one window layer, listening to its own
// controls. Subclasses create their controls in OnCreate and tear them down
// in OnDestroy; the owning layer drives the page with Idle once per tick.
// Refresh(false) only asks, so any number of requests between two ticks
// cost one OnRefresh and one layer copy.
#pragma once

#include "platform/WynSystem.h"
#include "toolkit/CWynControlListener.h"

class CPaxHost;
class CWynBmp;
class CWynWindowLayer;

class CPaxControlContainer : public CWynControlListener {
public:
    CPaxControlContainer();
    ~CPaxControlContainer() override = default;

    CPaxControlContainer(const CPaxControlContainer&) = delete;
    CPaxControlContainer& operator=(const CPaxControlContainer&) = delete;

    virtual void Idle(unsigned long ms);
    virtual void Refresh(bool immediate);
    virtual void PostRefresh();
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnPreIdle() {}
    virtual void OnIdle(unsigned long) {}
    virtual void OnRefresh() {}
    virtual void ShowAllControls(bool) {}
    virtual void HideAllControls(bool) {}

    // Stores the fields (kept even when OnCreate fails) and returns OnCreate.
    bool Create(CWynWindowLayer* layer, CPaxHost* host, const tagWynRect* rect, CWynBmp* background);
    void Destroy();

    CPaxHost* GetHost() const { return m_pHost; }
    CWynWindowLayer* GetLayer() const { return m_pLayer; }
    CWynBmp* GetBackground() const { return m_pBackground; }
    const tagWynRect& GetRect() const { return m_rRect; }
    bool IsRefreshPending() const { return m_bRefreshPending; }

protected:
    CPaxHost* m_pHost;
    CWynWindowLayer* m_pLayer;
    CWynBmp* m_pBackground;
    tagWynRect m_rRect;
    bool m_bRefreshPending;
};
