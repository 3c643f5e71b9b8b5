// The multisound browser of oscillator 2 (type 3).
#pragma once

#include "editor/layers/CN6LayerBrowserMultiSound.h"

// Differs from its base in where bank and number come from and in which notification flags a
// change.
class CN6LayerBrowserMultiSoundOsc2 : public CN6LayerBrowserMultiSound {
public:
    CN6LayerBrowserMultiSoundOsc2();
    long GetCurrentOscBank() override;
    long GetCurrentOscNum() override;
    void OnN6HostOsc2MultisoundNameChanged(int32_t track, int32_t, const char*) override;
};
