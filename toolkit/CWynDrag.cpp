#include "toolkit/CWynDrag.h"

#include <mutex>

namespace {
std::mutex g_lock;
int g_refCount = 0;
CWynDrag g_service;
}  // namespace

void CWynDrag::Initialize() {
    std::lock_guard<std::mutex> lock(g_lock);
    ++g_refCount;
}

void CWynDrag::Uninitialize() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_refCount > 0) --g_refCount;
}

int CWynDrag::GetRefCount() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_refCount;
}

CWynDrag* CWynDrag::GetInstance() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_refCount > 0 ? &g_service : nullptr;
}
