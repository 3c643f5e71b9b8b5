// The amplifier of oscillator 1.
#pragma once

#include "editor/pages/CN6ContainerFilterAmpBase.h"

// Adds nothing to the shared base except the choice of kVda1.
class CN6ContainerVda1 : public CN6ContainerFilterAmpBase {
public:
    CN6ContainerVda1() : CN6ContainerFilterAmpBase(kVda1) {}
};
