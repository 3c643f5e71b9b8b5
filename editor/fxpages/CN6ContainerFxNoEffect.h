// The page of effect type 0: the empty panel, veiled on the insert-effect
// page of an empty part.
#pragma once

#include "editor/fxpages/CN6ContainerFxBase.h"

class CN6ContainerFxNoEffect : public CN6ContainerFxBase {
public:
    CN6ContainerFxNoEffect() : CN6ContainerFxBase(N6FxTypePageGeometry::kNoEffect) {}

protected:
    void OnRefresh() override;
};
