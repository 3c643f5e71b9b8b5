// Oscillator 2's page: oscillator 1's page on the second oscillator. It is
// live only in double mode; in single mode it is greyed and veiled, ignores
// its notifications and redraws itself when the mode changes.
#pragma once

#include "editor/pages/CN6ContainerOsc1.h"

class CN6ContainerOsc2 : public CN6ContainerOsc1 {
public:
    int Osc() const override { return 1; }
    bool IsActive(long track) override;
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;

protected:
    const N6OscPageGeometry::tagPage& Page() const override { return N6OscPageGeometry::kOsc2Page; }
    bool Accepts(int osc, int32_t track) override;
    bool BrowserSwitchAllowed(long track) override;
};
