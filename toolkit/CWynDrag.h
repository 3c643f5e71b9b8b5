// The process-wide drag service, joined and left by reference count. Its
// instance is what drag listeners receive as the calling service.
#pragma once

class CWynDrag {
public:
    static void Initialize();
    static void Uninitialize();  // extra calls do nothing
    static int GetRefCount();
    // The service while anybody uses it, else none.
    static CWynDrag* GetInstance();
};
