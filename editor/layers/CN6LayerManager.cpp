#include "editor/layers/CN6LayerManager.h"

CN6LayerManager::CN6LayerManager()
    : m_bShowAboutRequest(0), m_bShowCardRequest(0), m_iIdleCount(0), m_iModeChanges(0),
      m_iPageChanges(0) {}

CN6LayerManager::~CN6LayerManager() = default;

bool CN6LayerManager::OnInitialize() { return true; }

void CN6LayerManager::OnUninitialize() {}

void CN6LayerManager::OnIdle(long) {
    ++m_iIdleCount;
}

void CN6LayerManager::OnRefresh() {}

void CN6LayerManager::OnPostSetMode(int, int) { ++m_iModeChanges; }

void CN6LayerManager::OnPostSetPage(int, int) { ++m_iPageChanges; }
