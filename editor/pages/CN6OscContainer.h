// The base of the oscillator pages: the controls every oscillator has (the
// level knob, the pitch EG's two velocity-sensitivity knobs, the octave
// switches, the pitch-EG graph and its four point-select switches), their
// updaters from the model and their gestures. Oscillator 1, oscillator 2
// and the drums oscillator create them; oscillator 2's extra page derives
// from here but creates none of them.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "editor/pages/N6OscPageGeometry.h"
#include "toolkit/CWynCtrlSwitch.h"

class CN6OscContainer : public CN6ContainerBase {
public:
    enum : int { kBaseKnobCount = 3, kBaseSwitchCount = 7, kEnvelopeRows = 10 };
    enum : int { kKnobLevel, kKnobLevelVelSens, kKnobTimeVelSens };
    // Rows of oscillator 1; oscillator 2's ids are 8 higher (the level 21).
    static const tagN6CtrlInfo sm_amBaseKnobInfo[kBaseKnobCount];
    static const tagN6CtrlInfo sm_amBaseSwitchInfo[kBaseSwitchCount];
    static const tagN6CtrlInfo sm_amBaseEnvelopeInfo[kEnvelopeRows];
    // Per row: the tool-tip name and the display kind (1 unsigned, 0 signed).
    static const int32_t sm_amBaseEnvelopeGraphInfo[kEnvelopeRows][2];

    CN6OscContainer();
    ~CN6OscContainer() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override { return Page().left; }
    int GetOffsetY() override { return Page().top; }
    int GetWidth() override { return Page().width; }
    int GetHeight() override { return Page().height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void UpdateEnableDisable(long track, bool update) override;

    virtual bool CreateControls() { return true; }
    virtual void DestroyControls() {}
    void CreateBaseKnobs();
    void DestroyBaseKnobs();
    void CreateBaseSwitches();
    void DestroyBaseSwitches();
    void CreateBaseEnvelope();
    void DestroyBaseEnvelope();
    void UpdateBaseKnobs(long track, int osc, bool update);
    void UpdateBaseSwitches(long track, int osc, bool update);
    void UpdateBaseEnvelope(long track, int osc, bool update);
    void UpdateBaseKnobOscLevel(long track, int osc, bool update);
    void UpdateBaseKnobVelSensIntensity(long track, int osc, bool update);
    void UpdateBaseKnobVelSensTime(long track, int osc, bool update);
    void UpdateBaseSwitchEnvelopeSelect(long track, int osc, bool update);
    void UpdateBaseSwitchOctave(long track, int osc, bool update);
    void UpdateBaseEnvelopePoint(long track, int osc, int point, bool update);

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    // Oscillator 1's notifications reach pages of oscillator 0, oscillator
    // 2's those of oscillator 1.
    void OnN6HostProgParamVda1OscLevelChanged(int32_t track, int32_t value, int32_t sounding) override;
    void OnN6HostProgParamVda2OscLevelChanged(int32_t track, int32_t value, int32_t sounding) override;
    void OnN6HostProgParamOsc1OctaveChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOsc2OctaveChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOsc1PitchEgLevelVelocitySensChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOsc2PitchEgLevelVelocitySensChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOsc1PitchEgTimeVelocitySensChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOsc2PitchEgTimeVelocitySensChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOsc1PitchEgStartLevelChanged(int32_t t, int32_t) override { OnPoint(t, 0, 0); }
    void OnN6HostProgParamOsc1PitchEgAttackTimeChanged(int32_t t, int32_t) override { OnPoint(t, 0, 1); }
    void OnN6HostProgParamOsc1PitchEgAttackLevelChanged(int32_t t, int32_t) override { OnPoint(t, 0, 1); }
    void OnN6HostProgParamOsc1PitchEgDecayTimeChanged(int32_t t, int32_t) override { OnPoint(t, 0, 2); }
    void OnN6HostProgParamOsc1PitchEgReleaseTimeChanged(int32_t t, int32_t) override { OnPoint(t, 0, 4); }
    void OnN6HostProgParamOsc1PitchEgReleaseLevelChanged(int32_t t, int32_t) override { OnPoint(t, 0, 4); }
    void OnN6HostProgParamOsc2PitchEgStartLevelChanged(int32_t t, int32_t) override { OnPoint(t, 1, 0); }
    void OnN6HostProgParamOsc2PitchEgAttackTimeChanged(int32_t t, int32_t) override { OnPoint(t, 1, 1); }
    void OnN6HostProgParamOsc2PitchEgAttackLevelChanged(int32_t t, int32_t) override { OnPoint(t, 1, 1); }
    void OnN6HostProgParamOsc2PitchEgDecayTimeChanged(int32_t t, int32_t) override { OnPoint(t, 1, 2); }
    void OnN6HostProgParamOsc2PitchEgReleaseTimeChanged(int32_t t, int32_t) override { OnPoint(t, 1, 4); }
    void OnN6HostProgParamOsc2PitchEgReleaseLevelChanged(int32_t t, int32_t) override { OnPoint(t, 1, 4); }
    void OnN6HostCurPitch1EgPointSelectChanged(int32_t track, int32_t point) override;
    void OnN6HostCurPitch2EgPointSelectChanged(int32_t track, int32_t point) override;
    void OnN6HostMidiMessageReceived(int32_t) override {}

    CPaxCtrlKnob* GetBaseKnob(int i) const { return m_pBaseKnobs ? &m_pBaseKnobs[i] : nullptr; }
    CWynCtrlSwitch* GetBaseSwitch(int i) const { return m_pBaseSwitches ? &m_pBaseSwitches[i] : nullptr; }
    CN6CtrlEnvelopeGraph* GetEnvelope() const { return m_pBaseEnvelope; }
    // The program parameter of a base control row for this page's oscillator.
    long BaseKnobParam(int knob) const;
    long EnvelopeParam(int row) const;

    // The oscillator whose parameters the page edits: 0 or 1.
    virtual int Osc() const { return 0; }
    // Whether the page is live for the track (else greyed and veiled).
    virtual bool IsActive(long track);

protected:
    virtual const N6OscPageGeometry::tagPage& Page() const = 0;
    // A notification of this page's oscillator for the current track, on the
    // editor's thread; elsewhere the page is redrawn at the next tick.
    virtual bool Accepts(int osc, int32_t track);
    // The level is shown only on a live part (not so on the drums page).
    virtual bool LevelNeedsClearable() const { return true; }
    // Page-specific steps of the refresh.
    virtual void MoveControls(long) {}
    virtual void UpdatePageControls(long, bool) {}
    virtual void EnablePageControls(bool) {}
    virtual void RedrawPageControls() {}
    virtual void DisableControlsForVxEdition(bool) {}
    // Page-specific gestures; true when handled.
    virtual void PageIntValue(CWynControl*, long, int) {}
    virtual void PagePtrValue(CWynControl*, long, const char*) {}

    void BaseKnobIntProc(CWynControl* control, long track, long id, int value);
    void BaseKnobPtrProc(CWynControl* control, long track, long id, const char* text);
    void BaseSwitchIntProc(CWynControl* control, int index, long track, long id, int value);
    void SwitchIntProcEnvelopeSelect(int index, long track, int value);
    void BaseEnvelopePtrProc(long track, const tagEnvelopeValue& value);
    void BaseEnvelopeMoveProc(long track, int point);
    void BaseEnvelopeLButtonDownProcInitParam(long track, long timeId, long levelId);
    void SetEgPointSelect(long track, long point);
    const tagN6CtrlInfo* InfoOf(const CWynControl* control) const;

    CPaxCtrlKnob* m_pBaseKnobs;
    CWynCtrlSwitch* m_pBaseSwitches;
    CN6CtrlEnvelopeGraph* m_pBaseEnvelope;

private:
    void OnPoint(int32_t track, int osc, int point);
    void OnKnob(int osc, int32_t track, int knob);
};
