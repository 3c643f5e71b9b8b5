// The pages of the single effects (types 1-25 and 34): the dry/wet and the
// two EQ gains of every single effect plus the family's own knobs and
// waveform switches, all from the family's table. Families differ only in
// their tables, so one class serves them all.
#pragma once

#include "editor/fxpages/CN6ContainerFxBase.h"

class CN6ContainerFxSingleBase : public CN6ContainerFxBase {
public:
    explicit CN6ContainerFxSingleBase(N6FxTypePageGeometry::Family family) : CN6ContainerFxBase(family) {}
};
