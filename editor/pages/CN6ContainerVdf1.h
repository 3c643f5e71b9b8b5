// The filter of oscillator 1.
#pragma once

#include "editor/pages/CN6ContainerFilterAmpBase.h"

// Inherits all its behaviour; only the kVdf1 argument is its own.
class CN6ContainerVdf1 : public CN6ContainerFilterAmpBase {
public:
    CN6ContainerVdf1() : CN6ContainerFilterAmpBase(kVdf1) {}
};
