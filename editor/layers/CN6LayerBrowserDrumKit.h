// The drum-kit browser (type 5): two instrument categories.
#pragma once

#include "editor/layers/CN6LayerBrowserMultiSound.h"

// Accepts only instrument categories 0 and 1; the empty Sync means a sound change moves no
// selection here.
class CN6LayerBrowserDrumKit : public CN6LayerBrowserMultiSound {
public:
    CN6LayerBrowserDrumKit();
    int32_t GetCardStatus(long card) const override;
    bool IsInstrumentIndexValid(long i) const override { return i >= 0 && i < 2; }
    void Sync() override {}
};
