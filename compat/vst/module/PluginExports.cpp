// The plug-in module's exported entry points. VSTPluginMain itself lives with
// the plug-in object; older Linux hosts look for the same function as "main".
#include "compat/vst/VstAbi.h"

extern "C" vst::AEffect* VSTPluginMain(vst::HostCallback host);

extern "C" __attribute__((visibility("default"), used)) vst::AEffect* N6VxLegacyMain(
    vst::HostCallback host) __asm__("main");

extern "C" vst::AEffect* N6VxLegacyMain(vst::HostCallback host) {
    return VSTPluginMain(host);
}
