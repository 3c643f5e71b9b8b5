// The multisound browser of oscillator 1 (type 2).
#pragma once

#include "editor/layers/CN6LayerBrowserMultiSound.h"

// Overrides only the source of bank and number and the change notification; selection, buttons and
// preview are inherited.
class CN6LayerBrowserMultiSoundOsc1 : public CN6LayerBrowserMultiSound {
public:
    CN6LayerBrowserMultiSoundOsc1();
    long GetCurrentOscBank() override;
    long GetCurrentOscNum() override;
    void OnN6HostOsc1MultisoundNameChanged(int32_t track, int32_t, const char*) override;
};
