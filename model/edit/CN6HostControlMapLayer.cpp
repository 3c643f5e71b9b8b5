// The controller-map overlay the editor shows (kept here so that a reopened
// editor shows it again), parameter-name lighting across pages, and the
// editor's periodic update hook.
#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"

void CN6Host::ShowControlMapLayer(long type) {
    m_iControlMapLayer = static_cast<int32_t>(type);
    if (auto* manager = dynamic_cast<CN6LayerManager*>(GetLayerManager()))
        manager->SetControlMapLayerType(static_cast<int>(type));
}

void CN6Host::HideControlMapLayer() {
    m_iControlMapLayer = -1;
    if (auto* manager = dynamic_cast<CN6LayerManager*>(GetLayerManager())) manager->HideControlMapLayer();
}

void CN6Host::SetShowContainerLightingParamName(long index, long on) {
    PostLightingParamName(static_cast<int32_t>(index), static_cast<int32_t>(on));
}

long CN6Host::UpdateGUI() { return CPaxHost::UpdateGUI(); }
