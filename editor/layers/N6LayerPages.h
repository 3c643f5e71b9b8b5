// The pages the left and right layers own, seen from the layers: the one
// factory that makes and creates a page for a plan row or a track strip.
// It answers null for a page this build has not got and for a page whose
// creation fails (nothing of it is left then); the layers go on without it.
#pragma once

#include <memory>

#include "editor/layers/N6PagePlan.h"

class CN6Host;
class CN6LayerBase;
class CPaxControlContainer;

struct N6PageDeleter {
    void operator()(CPaxControlContainer* page) const;  // Destroy, then delete
};
using N6PagePtr = std::unique_ptr<CPaxControlContainer, N6PageDeleter>;

// A created page of the plan row on the layer.
N6PagePtr N6CreatePage(const tagN6PageSlot& slot, CN6LayerBase* layer, CN6Host* model);
// A created track strip: in modes 0 and 1 the strip of track `index`, in
// mode 2 the expansion strip (index unused).
N6PagePtr N6CreateStrip(int mode, long index, CN6LayerBase* layer, CN6Host* model);
