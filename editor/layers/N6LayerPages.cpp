#include "editor/layers/N6LayerPages.h"

#include "editor/controls/CPaxControlContainer.h"

#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerMainAllDetail.h"
#include "editor/pages/CN6ContainerMainAllDetailSmall.h"
#include "editor/pages/CN6ContainerMainLink.h"
#include "editor/pages/CN6ContainerMainParamName.h"
#include "editor/pages/CN6ContainerMainTrackDetail.h"
#include "editor/pages/CN6ContainerMidi.h"
#include "editor/pages/CN6ContainerMidiParamName.h"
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
    // The right layer's pages arrive with their own pieces of work; until
    // then a row answers null and its place stays empty.
    switch (slot.kind) {
        case N6PageKind::kMainLink: return Made(new CN6ContainerMainLink(), layer, model);
        case N6PageKind::kMainTrackDetail: return Made(new CN6ContainerMainTrackDetail(), layer, model);
        case N6PageKind::kMainAllDetailSmall:
            return Made(new CN6ContainerMainAllDetailSmall(), layer, model, static_cast<long>(slot.index));
        case N6PageKind::kMainParamName: return Made(new CN6ContainerMainParamName(), layer, model);
        case N6PageKind::kMainAllDetail:
            return Made(new CN6ContainerMainAllDetail(), layer, model, static_cast<long>(slot.index));
        case N6PageKind::kMidi: return Made(new CN6ContainerMidi(), layer, model, static_cast<long>(slot.index));
        case N6PageKind::kMidiParamName: return Made(new CN6ContainerMidiParamName(), layer, model);
        default: return nullptr;
    }
}

N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model) {
    if (mode == 0 || mode == 1) return Made(new CN6ContainerTrack(), layer, model, index);
    if (mode == 2) return Made(new CN6ContainerExpansionTrack(), layer, model);
    return nullptr;
}
