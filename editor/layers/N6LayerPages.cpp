#include "editor/layers/N6LayerPages.h"

#include "editor/controls/CPaxControlContainer.h"

#if __has_include("editor/pages/CN6ContainerTrack.h")
#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "plugin/CN6Host.h"
#define N6_HAVE_TRACK_STRIP 1
#endif
#if __has_include("editor/pages/CN6ContainerExpansionTrack.h")
#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "plugin/CN6Host.h"
#define N6_HAVE_EXPANSION_STRIP 1
#endif

void N6PageDeleter::operator()(CPaxControlContainer* page) const {
    if (!page) return;
    page->Destroy();
    delete page;
}

#if defined(N6_HAVE_TRACK_STRIP) || defined(N6_HAVE_EXPANSION_STRIP)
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
#endif

N6PagePtr N6CreatePage(const tagN6PageSlot&, CN6LayerBase*, CN6Host*) {
    // The right layer's pages arrive with their own pieces of work; until
    // then every row answers null and its place stays empty.
    return nullptr;
}

N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model) {
#ifdef N6_HAVE_TRACK_STRIP
    if (mode == 0 || mode == 1) return Made(new CN6ContainerTrack(), layer, model, index);
#endif
#ifdef N6_HAVE_EXPANSION_STRIP
    if (mode == 2) return Made(new CN6ContainerExpansionTrack(), layer, model);
#endif
    (void)mode;
    (void)index;
    (void)layer;
    (void)model;
    return nullptr;
}
