// The strip of the eight performance parameter names over the full rows of
// the Main tab's table 1.
#pragma once

#include "editor/pages/CN6ContainerLitNames.h"

class CN6ContainerMainParamName : public CN6ContainerLitNames {
public:
    enum : int { kNameCount = 8 };
    CN6ContainerMainParamName();
};
