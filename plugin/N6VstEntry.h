// The plug-in module's entry and factory.
#pragma once

#include <mutex>

#include "compat/vst/VstAbi.h"

// Makes a new, independent plug-in object on every call: none only when
// initialisation fails, in which case nothing is left behind. Instances share
// the read-only data (sample data, bitmaps) and the process-wide objects by
// reference count. In the RTAS wrapper the answer is the hand-over block
// instead of the effect record.
void* T3317CreateEffectInstance(vst::HostCallback audioMaster);

// Held while a plug-in object is made or taken apart, so that hosts creating
// and closing instances on several threads at once keep the process-wide
// reference counts and shared data consistent.
std::recursive_mutex& N6InstanceLifecycleLock();

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(
    vst::HostCallback audioMaster);
