// The strip of the six names over the Midi tab's rows: channel, key zone,
// velocity zone, filter, detune, transpose.
#pragma once

#include "editor/pages/CN6ContainerLitNames.h"

class CN6ContainerMidiParamName : public CN6ContainerLitNames {
public:
    enum : int { kNameCount = 6 };
    CN6ContainerMidiParamName();
};
