// Oscillator 2's interval, detune and delay start: three knobs, live only
// in double mode like oscillator 2's page.
#pragma once

#include "editor/pages/CN6OscContainer.h"

// Owns the three knobs between CreateKnobs and DestroyKnobs. Outside that span the pointer may be
// null, so the update, redraw and idle methods test it before use.
class CN6ContainerOsc2Ex : public CN6OscContainer {
public:
    enum : int { kKnobCount = 3 };
    static const tagN6CtrlInfo sm_amKnobInfo[kKnobCount];

    CN6ContainerOsc2Ex();
    ~CN6ContainerOsc2Ex() override;

    int Osc() const override { return 1; }
    bool IsActive(long track) override;
    bool CreateControls() override;
    void DestroyControls() override;
    void IdleControls(unsigned long ms) override;
    void UpdateEnableDisable(long track, bool update) override;

    void CreateKnobs();
    void DestroyKnobs();
    void UpdateKnobs(long track, bool update);
    // The fixed indices 0, 1 and 2 here and in the notifications below must follow the row order
    // of sm_amKnobInfo.
    void UpdateKnobInterval(long track, bool update) { UpdateKnob(0, track, update); }
    void UpdateKnobDetune(long track, bool update) { UpdateKnob(1, track, update); }
    void UpdateKnobDelayStart(long track, bool update) { UpdateKnob(2, track, update); }

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    // The notified value is dropped, because OnKnob has UpdateKnob read the current one from the
    // model.
    void OnN6HostProgParamOsc2IntervalChanged(int32_t track, int32_t) override { OnKnob(0, track); }
    void OnN6HostProgParamOsc2DetuneChanged(int32_t track, int32_t) override { OnKnob(1, track); }
    void OnN6HostProgParamOsc2DelayStartChanged(int32_t track, int32_t) override { OnKnob(2, track); }
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;

    // Null until the knobs are made. The index is not checked, so the caller must keep it within 0
    // to 2.
    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }

protected:
    const N6OscPageGeometry::tagPage& Page() const override { return N6OscPageGeometry::kOsc2ExPage; }
    void RedrawPageControls() override;
    void UpdatePageControls(long track, bool update) override { UpdateKnobs(track, update); }

private:
    void UpdateKnob(int knob, long track, bool update);
    // Takes a change notified by the model, while UpdateKnob does the showing for it and for full
    // updates.
    void OnKnob(int knob, int32_t track);
    // Turns a control into its knob index, or -1 if it is not one of these knobs.
    int KnobIndex(const CWynControl* control) const;

    CPaxCtrlKnob* m_pKnobs;
};
