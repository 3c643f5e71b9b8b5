// The Control tab's aftertouch page: how pressure bends the pitch, drives
// the pitch and filter MGs, opens the filter and changes the amplitude.
#pragma once

#include "editor/pages/CN6ControlTabContainer.h"

class CN6ContainerAfterTouch : public CN6ControlTabContainer {
public:
    void OnN6HostProgParamAfterTouchPitchChanged(int32_t t, int32_t) override { OnKnobParam(0, t); }
    void OnN6HostProgParamAfterTouchPitchMgChanged(int32_t t, int32_t) override { OnKnobParam(1, t); }
    void OnN6HostProgParamAfterTouchVdfCutoffChanged(int32_t t, int32_t) override { OnKnobParam(2, t); }
    void OnN6HostProgParamAfterTouchVdfMgChanged(int32_t t, int32_t) override { OnKnobParam(3, t); }
    void OnN6HostProgParamAfterTouchVdaAmplitudeChanged(int32_t t, int32_t) override { OnKnobParam(4, t); }
    void OnN6HostProgParamAfterTouchVdaMgChanged(int32_t t, int32_t) override { OnKnobParam(5, t); }

protected:
    const N6ControlPageGeometry::tagPage& Page() const override { return N6ControlPageGeometry::kAfterTouchPage; }
    const N6ControlPageGeometry::tagKnob* Knobs() const override { return N6ControlPageGeometry::kAfterTouchKnobs; }
    int Count() const override { return 6; }
};
