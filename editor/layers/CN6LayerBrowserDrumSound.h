// The drum-sound browser (type 4): numbers with three digits.
#pragma once

#include "editor/layers/CN6LayerBrowserMultiSound.h"

// Supplies the current track's drum bank and number to the inherited button and preview logic,
// which compares them with the selection, and flags changes of sample or name.
class CN6LayerBrowserDrumSound : public CN6LayerBrowserMultiSound {
public:
    CN6LayerBrowserDrumSound();
    bool OnCreate() override;
    int32_t GetCardStatus(long card) const override;
    long GetCurrentOscBank() override;
    long GetCurrentOscNum() override;
    void Sync() override;
    void OnN6HostCurDrumSampleIndexChanged(int32_t track, int32_t) override;
    void OnN6HostDrumSoundNameChanged(int32_t track, int32_t, const char*) override;
};
