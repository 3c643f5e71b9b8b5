// The amplifier MG, beside the two VDA pages.
#pragma once

#include "editor/pages/CN6ContainerMgBase.h"

class CN6ContainerMgVda : public CN6ContainerMgBase {
public:
    CN6ContainerMgVda() : CN6ContainerMgBase(kVda) {}
};
