#include "editor/layers/N6LayerPages.h"

#include "editor/controls/CPaxControlContainer.h"

#include "editor/fxpages/CN6ContainerFxCompositeBase.h"
#include "editor/fxpages/CN6ContainerFxNoEffect.h"
#include "editor/fxpages/CN6ContainerFxSingleBase.h"
#include "editor/layers/CN6LayerBase.h"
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

// The effect type pages' families follow their kinds' order.
N6FxTypePageGeometry::Family FxFamily(N6PageKind kind) {
    return static_cast<N6FxTypePageGeometry::Family>(static_cast<int>(kind) - static_cast<int>(N6PageKind::kFxNoEffect));
}

}  // namespace

N6PagePtr N6CreatePage(const tagN6PageSlot& slot, CN6LayerBase* layer, CN6Host* model) {
    // Pages not built yet answer null and their place stays empty.
    using K = N6PageKind;
    switch (slot.kind) {
        case K::kFxNoEffect: return Made(new CN6ContainerFxNoEffect(), layer, model);
        case K::kFxReverb: case K::kFxEarlyRef: case K::kFxDelay: case K::kFxChorus: case K::kFxFlanger:
        case K::kFxPhaseShifter: case K::kFxTremolo: case K::kFxEqualizer: case K::kFxOverdrive:
        case K::kFxDistortion: case K::kFxExciter: case K::kFxEnsemble: case K::kFxRotarySp: case K::kFxGateComp:
            return Made(new CN6ContainerFxSingleBase(FxFamily(slot.kind)), layer, model);
        case K::kFxDelayReverb: case K::kFxDelayEarlyRef: case K::kFxDelayDelay: case K::kFxDelayChorus:
        case K::kFxDelayFlanger: case K::kFxDelayPhaser: case K::kFxDelayTremolo:
            return Made(new CN6ContainerFxCompositeBase(FxFamily(slot.kind)), layer, model);
        default: return nullptr;
    }
}

N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model) {
    if (mode == 0 || mode == 1) return Made(new CN6ContainerTrack(), layer, model, index);
    if (mode == 2) return Made(new CN6ContainerExpansionTrack(), layer, model);
    return nullptr;
}

static_assert(static_cast<int>(N6PageKind::kFxGateComp) - static_cast<int>(N6PageKind::kFxNoEffect) ==
                  N6FxTypePageGeometry::kFamGateComp,
              "the effect type pages' kinds and families run in one order");
