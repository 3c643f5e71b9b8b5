#include "toolkit/WynMessageBox.h"

#include "platform/CWynGuard.h"
#include "toolkit/WynX11Alert.h"

namespace {
WynMessageBoxProvider g_provider = nullptr;
}  // namespace

long WynMessageBoxForWindow(const char* text, const char* caption, CWynWindow* window, long type,
                            long icon) {
    if (!text || !caption) return -1;
    const tagWynAlert alert{caption, text, type, icon};
    WynMessageBoxProvider provider = g_provider ? g_provider : WynX11RunAlert;
    // The user takes their time: the model's lock is let go meanwhile.
    CWynGuard::Released modal;
    return provider(alert, window);
}

long WynMessageBox(const char* text, const char* caption, long type, long icon) {
    return WynMessageBoxForWindow(text, caption, nullptr, type, icon);
}

WynMessageBoxProvider WynSetMessageBoxProvider(WynMessageBoxProvider provider) {
    WynMessageBoxProvider previous = g_provider;
    g_provider = provider;
    return previous;
}
