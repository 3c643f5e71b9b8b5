// The program browser (type 1).
#pragma once

#include "editor/layers/CN6LayerBrowserCombi.h"

// Reuses the combination browser but permits solo whatever data type is listed.
class CN6LayerBrowserProg : public CN6LayerBrowserCombi {
public:
    CN6LayerBrowserProg();
    bool CanUseSoloMode() const override { return true; }
};
