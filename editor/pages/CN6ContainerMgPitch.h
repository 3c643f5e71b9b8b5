// The pitch MG, beside the oscillator pages.
#pragma once

#include "editor/pages/CN6ContainerMgBase.h"

class CN6ContainerMgPitch : public CN6ContainerMgBase {
public:
    CN6ContainerMgPitch() : CN6ContainerMgBase(kPitch) {}
};
