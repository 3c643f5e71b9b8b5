/*
 * Carries a page from Create to Destroy and funnels both kinds of redraw through OnRefresh
 * followed by PostRefresh: an immediate one runs on the spot and cancels any waiting request, a
 * deferred one waits for Idle.
 */
#include "editor/controls/CPaxControlContainer.h"

#include "toolkit/CWynWindowLayer.h"

CPaxControlContainer::CPaxControlContainer()
    : m_pHost(nullptr), m_pLayer(nullptr), m_pBackground(nullptr), m_rRect{0, 0, 0, 0},
      m_bRefreshPending(false) {}

bool CPaxControlContainer::Create(CWynWindowLayer* layer, CPaxHost* host, const tagWynRect* rect,
                                  CWynBmp* background) {
    m_pLayer = layer;
    m_pHost = host;
    m_pBackground = background;
    m_rRect = rect ? *rect : tagWynRect{0, 0, 0, 0};
    return OnCreate();
}

void CPaxControlContainer::Destroy() {
    // Runs while host, layer and background are still set, so a subclass can use them for its
    // teardown.
    OnDestroy();
    m_rRect = {0, 0, 0, 0};
    m_pBackground = nullptr;
    m_pHost = nullptr;
    m_pLayer = nullptr;
}

void CPaxControlContainer::Idle(unsigned long ms) {
    OnPreIdle();
    if (m_bRefreshPending) {
        // Cleared before OnRefresh, so a request made during the refresh survives to the next
        // tick.
        m_bRefreshPending = false;
        OnRefresh();
        PostRefresh();
    }
    OnIdle(ms);
}

void CPaxControlContainer::Refresh(bool immediate) {
    if (!immediate) {
        m_bRefreshPending = true;
        return;
    }
    m_bRefreshPending = false;
    OnRefresh();
    PostRefresh();
}

void CPaxControlContainer::PostRefresh() {
    if (m_pLayer) m_pLayer->CopyToWindow(false);
}
