#include "plugin/N6VstEntry.h"

#include <mutex>
#include <new>

#include "platform/CWynUiLock.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CN6Vst.h"

void* T3317CreateEffectInstance(vst::HostCallback audioMaster) {
    // Two host threads instantiating at once must not both pass the check
    // below before either has made its resource manager.
    static std::mutex factoryLock;
    std::lock_guard<std::mutex> factory(factoryLock);
    {
        CWynUiLock lock;
        if (CN6ResourceManager::GetInstance()) return nullptr;
    }
    CN6Vst* effect = nullptr;
    try {
        effect = new CN6Vst(audioMaster);
        if (!effect->Initialize() || !effect->getEditor()) throw std::bad_alloc();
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
