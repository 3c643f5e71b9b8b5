// The filter of oscillator 2, shown editable on a double program.
#pragma once

#include "editor/pages/CN6ContainerFilterAmpBase.h"

class CN6ContainerVdf2 : public CN6ContainerFilterAmpBase {
public:
    CN6ContainerVdf2() : CN6ContainerFilterAmpBase(kVdf2) {}
};
