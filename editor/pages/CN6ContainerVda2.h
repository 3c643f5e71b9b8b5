// The amplifier of oscillator 2, shown editable on a double program.
#pragma once

#include "editor/pages/CN6ContainerFilterAmpBase.h"

class CN6ContainerVda2 : public CN6ContainerFilterAmpBase {
public:
    CN6ContainerVda2() : CN6ContainerFilterAmpBase(kVda2) {}
};
