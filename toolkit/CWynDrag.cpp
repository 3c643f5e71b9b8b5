/*
 * Counts the users of one process-wide drag object and hands it out only while the count is above
 * zero; a mutex guards the count.
 */
#include "toolkit/CWynDrag.h"

#include <mutex>

namespace {
std::mutex g_lock;
int g_refCount = 0;
CWynDrag g_service;
}  // namespace

bool CWynDrag::Initialize() {
    std::lock_guard<std::mutex> lock(g_lock);
    ++g_refCount;
    return true;
}

bool CWynDrag::Uninitialize() {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_refCount <= 0) return false;
    --g_refCount;
    return true;
}

int CWynDrag::GetRefCount() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_refCount;
}

CWynDrag* CWynDrag::GetInstance() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_refCount > 0 ? &g_service : nullptr;
}

uint32_t CWynDrag::RegisterType(const char* name) {
    uint32_t type = 0;
    bool ended = !name;
    for (int i = 0; i < 4; ++i) {
        // After the terminator name is not read again: "AB" gives 0x41422020, and null gives four
        // spaces.
        const unsigned char c = ended ? ' ' : static_cast<unsigned char>(name[i]);
        if (c == 0) ended = true;
        type = (type << 8) | (ended ? ' ' : c);
    }
    return type;
}
