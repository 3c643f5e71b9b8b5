// The Control tab's controller page: the pitch-bend range and the filter
// sweep by the joystick, and how far and how fast the modulation
// controller drives the three MGs. While the global pitch-bend range rules
// the bend knob shows "GLB" and is locked.
#pragma once

#include "editor/pages/CN6ControlTabContainer.h"

class CN6ContainerController : public CN6ControlTabContainer {
public:
    CN6ContainerController();

    void UpdateKnob(int knob, long track, bool update) override;
    void UpdateBackPartsTime(long track);
    void UpdatePitchBendDisable(long track);
    bool IsGlobalBend() const { return m_bGlobalBend; }

    void OnN6HostProgParamPitchBendChanged(int32_t t, int32_t) override { OnKnobParam(0, t); }
    void OnN6HostProgParamVdfSweepIntChanged(int32_t t, int32_t) override { OnKnobParam(1, t); }
    void OnN6HostProgParamControlPitchMgIntChanged(int32_t t, int32_t) override { OnKnobParam(2, t); }
    void OnN6HostProgParamControlPitchMgFreqChanged(int32_t t, int32_t) override { OnKnobParam(3, t); }
    void OnN6HostProgParamControlVdfMgIntChanged(int32_t t, int32_t) override { OnKnobParam(4, t); }
    void OnN6HostProgParamControlVdfMgFreqChanged(int32_t t, int32_t) override { OnKnobParam(5, t); }
    void OnN6HostProgParamControlVdaMgIntChanged(int32_t t, int32_t) override { OnKnobParam(6, t); }
    void OnN6HostProgParamControlVdaMgFreqChanged(int32_t t, int32_t) override { OnKnobParam(7, t); }

protected:
    const N6ControlPageGeometry::tagPage& Page() const override { return N6ControlPageGeometry::kControllerPage; }
    const N6ControlPageGeometry::tagKnob* Knobs() const override { return N6ControlPageGeometry::kControllerKnobs; }
    int Count() const override { return 8; }
    void AdjustRow(int knob, tagPaxCtrlKnobParamEx* row, int* cover) override;
    void AfterCreate() override;
    void DrawParts(long track) override { UpdateBackPartsTime(track); }
    void AfterUpdate(long track) override { UpdatePitchBendDisable(track); }

private:
    // The global rule as it stood when the page was made; fixed for its life.
    bool m_bGlobalBend;
};
