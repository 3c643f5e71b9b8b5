// The filter (cutoff) MG, beside the two VDF pages.
#pragma once

#include "editor/pages/CN6ContainerMgBase.h"

class CN6ContainerMgVdf : public CN6ContainerMgBase {
public:
    CN6ContainerMgVdf() : CN6ContainerMgBase(kVdf) {}
};
