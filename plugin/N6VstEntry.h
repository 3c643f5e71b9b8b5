// The plug-in module's entry and factory.
#pragma once

#include "compat/vst/VstAbi.h"

// Makes the one plug-in object of the process: none while another one lives
// (its resource manager exists) or when initialisation fails, in which case
// nothing is left behind. In the RTAS wrapper the answer is the hand-over
// block instead of the effect record.
void* T3317CreateEffectInstance(vst::HostCallback audioMaster);

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(
    vst::HostCallback audioMaster);
