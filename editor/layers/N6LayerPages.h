// The pages the left and right layers own, seen from the layers: the one
// factory that makes a page object for a plan row or a track strip (null
// for a page this build has not got), and the calls a layer makes on a
// page. Keeping them here lets the layers hold pages by a declared type.
#pragma once

#include <memory>

#include "editor/layers/N6PagePlan.h"
#include "platform/WynSystem.h"

class CN6ContainerBase;
class CN6Host;
class CN6LayerBase;

struct N6PageDeleter {
    void operator()(CN6ContainerBase* page) const;  // Destroy, then delete
};
using N6PagePtr = std::unique_ptr<CN6ContainerBase, N6PageDeleter>;

// A new page of the row's class, not yet created; null when the class is
// not in this build.
CN6ContainerBase* N6NewPage(const tagN6PageSlot& slot);
// A new track strip of the mode (0, 1: the strip of track `index`; 2: the
// expansion strip); null in other modes or when the class is not built.
CN6ContainerBase* N6NewStrip(int mode);

// Creates the page on the layer (index < 0: a single page). A page whose
// creation fails is destroyed and deleted here and null comes back.
N6PagePtr N6CreatePage(CN6ContainerBase* page, CN6LayerBase* layer, CN6Host* model, long index);
void N6IdlePage(CN6ContainerBase* page, unsigned long ms);
void N6RefreshPage(CN6ContainerBase* page);
// The page's rectangle in layer coordinates.
tagWynRect N6PageRect(const CN6ContainerBase* page);
