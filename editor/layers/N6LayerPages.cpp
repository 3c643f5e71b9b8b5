#include "editor/layers/N6LayerPages.h"

#if __has_include("editor/pages/CN6ContainerBase.h")
#define N6_HAVE_PAGES 1
#include "editor/pages/CN6ContainerBase.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerTrack.h"
#else
#define N6_HAVE_PAGES 0
#endif

void N6PageDeleter::operator()(CN6ContainerBase* page) const {
#if N6_HAVE_PAGES
    if (!page) return;
    page->Destroy();
    delete page;
#else
    (void)page;
#endif
}

CN6ContainerBase* N6NewPage(const tagN6PageSlot&) {
    // The right layer's pages arrive with their own pieces of work; until
    // then every row answers null and its place stays empty.
    return nullptr;
}

CN6ContainerBase* N6NewStrip(int mode) {
#if N6_HAVE_PAGES
    if (mode == 0 || mode == 1) return new CN6ContainerTrack();
    if (mode == 2) return new CN6ContainerExpansionTrack();
#else
    (void)mode;
#endif
    return nullptr;
}

N6PagePtr N6CreatePage(CN6ContainerBase* page, CN6LayerBase* layer, CN6Host* model, long index) {
    N6PagePtr owned(page);
#if N6_HAVE_PAGES
    if (!page) return owned;
    const bool ok = index < 0 ? page->Create(layer, model) : page->Create(layer, model, index);
    if (!ok) owned.reset();
#else
    (void)layer;
    (void)model;
    (void)index;
#endif
    return owned;
}

void N6IdlePage(CN6ContainerBase* page, unsigned long ms) {
#if N6_HAVE_PAGES
    if (page) page->Idle(ms);
#else
    (void)page;
    (void)ms;
#endif
}

void N6RefreshPage(CN6ContainerBase* page) {
#if N6_HAVE_PAGES
    if (page) page->Refresh(false);
#else
    (void)page;
#endif
}

tagWynRect N6PageRect(const CN6ContainerBase* page) {
#if N6_HAVE_PAGES
    if (page) return page->GetRect();
#else
    (void)page;
#endif
    return tagWynRect{0, 0, 0, 0};
}
