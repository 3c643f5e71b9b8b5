/*
 * Opens the plug-in's preferences domain; destruction synchronizes before it closes.
 */
#include "platform/CN6Preferences.h"

CN6Preferences::CN6Preferences() = default;

CN6Preferences::~CN6Preferences() {
    Synchronize();
    Close();
}

bool CN6Preferences::InitSingleton() { return Open(kDomain); }
