// The controller-map overlay the editor shows (kept here so that a reopened
// editor shows it again), the about and card panel requests,
// parameter-name lighting across pages, and the editor's periodic update
// hook. The open editor hears of each through its layer manager.
#include "plugin/CN6Host.h"
#include "plugin/CPaxLayerManager.h"

void CN6Host::ShowControlMapLayer(long type) {
    m_iControlMapLayer = static_cast<int32_t>(type);
    WithLayerManager([&](CPaxLayerManager* manager) { manager->ShowControlMapLayer(type); });
}

void CN6Host::HideControlMapLayer() {
    m_iControlMapLayer = -1;
    WithLayerManager([](CPaxLayerManager* manager) { manager->HideControlMapLayer(); });
}

void CN6Host::SetAboutRequest(uint8_t on) {
    m_bAboutRequest = on;
    WithLayerManager([&](CPaxLayerManager* manager) { manager->SetAboutLayerRequested(on != 0); });
}

void CN6Host::SetCardRequest(uint8_t on) {
    m_bCardRequest = on;
    WithLayerManager([&](CPaxLayerManager* manager) { manager->SetCardLayerRequested(on != 0); });
}

void CN6Host::SetShowContainerLightingParamName(long index, long on) {
    PostLightingParamName(static_cast<int32_t>(index), static_cast<int32_t>(on));
}

long CN6Host::UpdateGUI() { return CPaxHost::UpdateGUI(); }
