// The process-wide drag service, joined and left by reference count.
// Headless stand-in: it only counts its users until drag and drop exists.
#pragma once

class CWynDrag {
public:
    static void Initialize();
    static void Uninitialize();  // extra calls do nothing
    static int GetRefCount();
};
