// Placeholder until the plug-in object lands.
#include "compat/vst/VstAbi.h"

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(vst::HostCallback) {
    return nullptr;
}
