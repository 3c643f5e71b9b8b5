// The pages of the delay combinations (types 26-33): the delay's row and
// the common dry/wet plus the second effect's knobs from the family's
// table. Families differ only in their tables, so one class serves them all.
#pragma once

#include "editor/fxpages/CN6ContainerFxBase.h"

class CN6ContainerFxCompositeBase : public CN6ContainerFxBase {
public:
    explicit CN6ContainerFxCompositeBase(N6FxTypePageGeometry::Family family) : CN6ContainerFxBase(family) {}
};
