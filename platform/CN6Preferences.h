// The plug-in's preferences store: one per process through
// CWynSingleton<CN6Preferences>, bound to the plug-in's domain.
#pragma once

#include "platform/CWynPreferences.h"
#include "platform/CWynSingleton.h"

class CN6Preferences : public CWynPreferences, public CWynSingleton<CN6Preferences> {
public:
    static constexpr const char* kDomain = "com.veltor.n6vx";

    CN6Preferences();
    ~CN6Preferences() override;

    // Opens the plug-in's domain (called by CreateInstance).
    bool InitSingleton();
};
