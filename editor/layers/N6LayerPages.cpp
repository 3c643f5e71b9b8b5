#include "editor/layers/N6LayerPages.h"

#include "editor/controls/CPaxControlContainer.h"

#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerEasy.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerTrack.h"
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
    // Rows whose page is not built yet answer null and their place stays empty.
    switch (slot.kind) {
        case N6PageKind::kEasy: return Made(new CN6ContainerEasy(), layer, model);
        default: return nullptr;
    }
}

N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model) {
    if (mode == 0 || mode == 1) return Made(new CN6ContainerTrack(), layer, model, index);
    if (mode == 2) return Made(new CN6ContainerExpansionTrack(), layer, model);
    return nullptr;
}
