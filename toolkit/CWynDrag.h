// The process-wide drag service, joined and left by reference count. Its
// instance is what drag listeners receive as the calling service.
#pragma once

#include <cstdint>

class CWynDrag {
public:
    // True when the service exists afterwards.
    static bool Initialize();
    // False when there was no reference to drop.
    static bool Uninitialize();
    static int GetRefCount();
    // The service while anybody uses it, else none.
    static CWynDrag* GetInstance();
    // The drag type of a name: its first four characters, the first in the
    // top byte (missing ones count as spaces).
    static uint32_t RegisterType(const char* name);
};
