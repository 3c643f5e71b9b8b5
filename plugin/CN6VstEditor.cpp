/*
 * Gives the instrument's editor its natural size from the bitmap resources, keeps drag support
 * initialised for as long as the editor object lives, and brackets pointer input for the layer
 * manager. Opening first settles the idle setting from the model's owner, then passes to the
 * framework. On destruction the layers go before the base class tears down its own part.
 */
#include "plugin/CN6VstEditor.h"

#include "plugin/CN6ResourceManager.h"
#include "plugin/CPaxHostOwner.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynMouse.h"

CN6VstEditor::CN6VstEditor(AudioEffect* e) : CPaxVstEditor<CN6Host, CN6LayerManager>(e) {
    CWynDrag::Initialize();
    SetUpdateMethod(1);
}

CN6VstEditor::~CN6VstEditor() {
    // Close here, while this class's OnDestroy can still run.
    close();
    CWynDrag::Uninitialize();
}

void CN6VstEditor::GetDefaultWindowSize(long* width, long* height) {
    long w = 0, h = 0;
    // From the sizes noted at creation: a picture is decoded only when the
    // editor first shows it.
    if (CN6ResourceManager* manager = CN6ResourceManager::GetInstance()) {
        // Bitmap 0 alone sets the width, while the three heights add up: heights of 40, 300 and 60
        // give 400. A bitmap whose size is not available adds nothing, and with no resource
        // manager both results are 0.
        int32_t bw = 0, bh = 0;
        if (manager->GetBmpSize(0, &bw, nullptr)) w = bw;
        for (long i = 0; i < 3; ++i)
            if (manager->GetBmpSize(i, nullptr, &bh)) h += bh;
    }
    if (width) *width = w;
    if (height) *height = h;
}

bool CN6VstEditor::OnCreate() {
    return CPaxVstEditor<CN6Host, CN6LayerManager>::OnCreate();
}

void CN6VstEditor::OnDestroy() {
    RemoveAllLayers(false);
    CPaxVstEditor<CN6Host, CN6LayerManager>::OnDestroy();
}

bool CN6VstEditor::open(void* systemWindow) {
    CPaxHostOwner* owner = m_pModel ? m_pModel->GetOwner() : nullptr;
    // Decided before the window opens; without a model or an owner the setting stays as it was.
    if (owner && owner->IsHostRTASWrapper()) SetSuperIdle(false);
    return CWynVstEditor::open(systemWindow);
}

void CN6VstEditor::MacDispatchEvent(WynHostEvent event) {
    const bool pointer = event.kind == WynHostEventKind::kMouseDown || event.kind == WynHostEventKind::kMouseUp ||
                         event.kind == WynHostEventKind::kMouseMove || event.kind == WynHostEventKind::kMouseWheel;
    if (!pointer || !m_pLayerManager) {
        CPaxVstEditor<CN6Host, CN6LayerManager>::MacDispatchEvent(event);
        return;
    }
    m_pLayerManager->BeginPointerEvent();
    CPaxVstEditor<CN6Host, CN6LayerManager>::MacDispatchEvent(event);
    // A handler may have closed the editor (and its manager with it).
    if (!m_pLayerManager) return;
    const CWynMouse* mouse = CWynMouse::GetInstance();
    // The capture is read after dispatch, so it reflects what the handlers did with this event;
    // with no mouse object, null is passed.
    m_pLayerManager->EndPointerEvent(mouse ? mouse->GetCapture() : nullptr);
}
