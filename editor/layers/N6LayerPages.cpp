#include "editor/layers/N6LayerPages.h"

#include "editor/controls/CPaxControlContainer.h"

#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerAfterTouch.h"
#include "editor/pages/CN6ContainerController.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerMgPitch.h"
#include "editor/pages/CN6ContainerMgVda.h"
#include "editor/pages/CN6ContainerMgVdf.h"
#include "editor/pages/CN6ContainerOsc1.h"
#include "editor/pages/CN6ContainerOsc2.h"
#include "editor/pages/CN6ContainerOsc2Ex.h"
#include "editor/pages/CN6ContainerOscDrums.h"
#include "editor/pages/CN6DrumKitEditContainer.h"
#include "editor/pages/CN6OscBasicContainer.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "editor/pages/CN6ContainerVda1.h"
#include "editor/pages/CN6ContainerVda2.h"
#include "editor/pages/CN6ContainerVdf1.h"
#include "editor/pages/CN6ContainerVdf2.h"
#include "plugin/CN6Host.h"

void N6PageDeleter::operator()(CPaxControlContainer* page) const {
    if (!page) return;
    page->Destroy();
    delete page;
}

namespace {

// Creates a page made with new; a page that refuses its creation is
// destroyed and deleted here.
template <class TPage, class... TArgs>
N6PagePtr Made(TPage* page, TArgs... args) {
    N6PagePtr owned(page);
    if (!page->Create(args...)) owned.reset();
    return owned;
}

}  // namespace

N6PagePtr N6CreatePage(const tagN6PageSlot& slot, CN6LayerBase* layer, CN6Host* model) {
    // Pages this build has not got answer null and their place stays empty.
    switch (slot.kind) {
        case N6PageKind::kMgPitch: return Made(new CN6ContainerMgPitch(), layer, model);
        case N6PageKind::kVdf1: return Made(new CN6ContainerVdf1(), layer, model);
        case N6PageKind::kVdf2: return Made(new CN6ContainerVdf2(), layer, model);
        case N6PageKind::kMgVdf: return Made(new CN6ContainerMgVdf(), layer, model);
        case N6PageKind::kVda1: return Made(new CN6ContainerVda1(), layer, model);
        case N6PageKind::kVda2: return Made(new CN6ContainerVda2(), layer, model);
        case N6PageKind::kMgVda: return Made(new CN6ContainerMgVda(), layer, model);
        case N6PageKind::kOscBasic: return Made(new CN6OscBasicContainer(), layer, model);
        case N6PageKind::kOsc1: return Made(new CN6ContainerOsc1(), layer, model);
        case N6PageKind::kOsc2: return Made(new CN6ContainerOsc2(), layer, model);
        case N6PageKind::kOsc2Ex: return Made(new CN6ContainerOsc2Ex(), layer, model);
        case N6PageKind::kOscDrums: return Made(new CN6ContainerOscDrums(), layer, model);
        case N6PageKind::kDrumKitEdit: return Made(new CN6DrumKitEditContainer(), layer, model);
        case N6PageKind::kAfterTouch: return Made(new CN6ContainerAfterTouch(), layer, model);
        case N6PageKind::kController: return Made(new CN6ContainerController(), layer, model);
        default: return nullptr;
    }
}

N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model) {
    if (mode == 0 || mode == 1) return Made(new CN6ContainerTrack(), layer, model, index);
    if (mode == 2) return Made(new CN6ContainerExpansionTrack(), layer, model);
    return nullptr;
}
