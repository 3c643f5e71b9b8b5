// A reference-counted process-wide single instance of T. The first
// CreateInstance builds it (T must offer `bool InitSingleton()`, which makes
// it usable), the DestroyInstance that brings the count back to 0 deletes it.
#pragma once

#include <mutex>
#include <new>

template <class T>
class CWynSingleton {
public:
    // The instance with one more user counted; none (and nothing counted)
    // when it could not be made.
    static T* CreateInstance() {
        std::lock_guard<std::mutex> lock(sm_mCountLock);
        if (sm_iRefCount <= 0 && !sm_pInstance) {
            T* instance = new (std::nothrow) T();
            if (!instance) return nullptr;
            if (!instance->InitSingleton()) {
                delete instance;
                return nullptr;
            }
            sm_pInstance = instance;
            sm_iRefCount = 0;
        }
        if (!sm_pInstance) return nullptr;
        ++sm_iRefCount;
        return sm_pInstance;
    }

    // One user less; extra calls once the count is 0 do nothing.
    static void DestroyInstance() {
        std::lock_guard<std::mutex> lock(sm_mCountLock);
        if (sm_iRefCount <= 0) return;
        if (--sm_iRefCount == 0) {
            T* instance = sm_pInstance;
            sm_pInstance = nullptr;
            delete instance;
        }
    }

    static int GetRefCount() {
        std::lock_guard<std::mutex> lock(sm_mCountLock);
        return sm_iRefCount;
    }

    inline static T* sm_pInstance = nullptr;
    inline static int sm_iRefCount = 0;

private:
    inline static std::mutex sm_mCountLock;
};
