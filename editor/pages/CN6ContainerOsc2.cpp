/*
 * Ties oscillator 1's inherited page to double mode: the page counts as active only while the
 * track asked about is in that mode, and the browser switch follows the same test.
 */
#include "editor/pages/CN6ContainerOsc2.h"

#include "editor/pages/N6OscModeRule.h"
#include "plugin/CN6Host.h"

bool CN6ContainerOsc2::IsActive(long track) {
    return CN6OscContainer::IsActive(track) && N6IsDoubleMode(GetModel(), track);
}

// Outside double mode the inherited test is not even run.
bool CN6ContainerOsc2::Accepts(int osc, int32_t track) {
    return N6IsDoubleMode(GetModel(), track) && CN6ContainerOsc1::Accepts(osc, track);
}

bool CN6ContainerOsc2::BrowserSwitchAllowed(long track) { return N6IsDoubleMode(GetModel(), track); }

void CN6ContainerOsc2::OnN6HostProgParamOscModeChanged(int32_t, int32_t newMode, int32_t oldMode) {
    // Any track: a change between single and double greys or revives the page.
    if (N6IsSingleDoubleSwap(newMode, oldMode)) RequestRefresh();
}
