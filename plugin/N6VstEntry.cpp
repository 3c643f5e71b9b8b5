#include "plugin/N6VstEntry.h"

#include <mutex>
#include <new>

#include "platform/CWynHostGate.h"
#include "plugin/CN6Vst.h"

std::recursive_mutex& N6InstanceLifecycleLock() {
    static std::recursive_mutex lock;
    return lock;
}

void* T3317CreateEffectInstance(vst::HostCallback audioMaster) {
    CN6Vst* effect = nullptr;
    try {
        effect = new CN6Vst(audioMaster);
        // The host is asked what it is before the lifecycle lock is taken:
        // a host may answer under a mutex its other threads hold while they
        // make or close instances.
        effect->CheckHost();
        bool made = false;
        {
            CWynHostGate::Locked<std::recursive_mutex> lifecycle(N6InstanceLifecycleLock());
            made = effect->Initialize() && effect->getEditor();
        }
        if (!made) throw std::bad_alloc();
    } catch (...) {
        delete effect;
        return nullptr;
    }
    if (void* block = effect->GetHandOverBlock()) return block;
    return effect->getAeffect();
}

extern "C" vst::AEffect* VSTPluginMain(vst::HostCallback audioMaster) {
    if (!audioMaster) return nullptr;
    if (audioMaster(nullptr, vst::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    return static_cast<vst::AEffect*>(T3317CreateEffectInstance(audioMaster));
}
