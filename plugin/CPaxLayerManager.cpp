/*
 * Public calls do their bookkeeping here, then run the matching On hook; the default hooks do
 * nothing and OnInitialize reports success, so a derived manager overrides just those it needs.
 */
#include "plugin/CPaxLayerManager.h"

#include "toolkit/WynToolkitClock.h"

CPaxLayerManager::CPaxLayerManager()
    : m_pModel(nullptr), m_pWindow(nullptr), m_iElapsed(1), m_uLastIdleTime(0) {}

CPaxLayerManager::~CPaxLayerManager() = default;

bool CPaxLayerManager::Initialize(CPaxHost* model, CWynWindow* window) {
    // Set before the hook runs, so OnInitialize can already use both.
    m_pModel = model;
    m_pWindow = window;
    if (OnInitialize()) return true;
    m_pModel = nullptr;
    m_pWindow = nullptr;
    return false;
}

void CPaxLayerManager::Uninitialize() {
    // The hook runs first, while the model and window are still set.
    OnUninitialize();
    m_pModel = nullptr;
    m_pWindow = nullptr;
}

void CPaxLayerManager::Idle() {
    // The first call measures from clock zero, not from construction. Across a wrap, 0xFFFFFFF0 to
    // 0x10 gives 32 ms.
    uint32_t now = GetTimeMs();
    // The clock wraps; the 32-bit difference read as signed is the step.
    m_iElapsed = static_cast<int32_t>(now - m_uLastIdleTime);
    m_uLastIdleTime = now;
    OnIdle(m_iElapsed);
}

void CPaxLayerManager::Refresh() { OnRefresh(); }

void CPaxLayerManager::PostSetMode(int newMode, int oldMode) { OnPostSetMode(newMode, oldMode); }

void CPaxLayerManager::PostSetPage(int newPage, int oldPage) { OnPostSetPage(newPage, oldPage); }

bool CPaxLayerManager::OnInitialize() { return true; }
void CPaxLayerManager::OnUninitialize() {}
void CPaxLayerManager::OnIdle(long) {}
void CPaxLayerManager::OnRefresh() {}
void CPaxLayerManager::OnPostSetMode(int, int) {}
void CPaxLayerManager::OnPostSetPage(int, int) {}

// The toolkit's clock: the system's milliseconds, or a test's fake clock.
uint32_t CPaxLayerManager::GetTimeMs() { return static_cast<uint32_t>(WynToolkitTimeMs()); }
