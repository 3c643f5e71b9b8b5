// One modulation generator of the current track's program: wave form, the
// oscillator (or VDF, or VDA) it modulates, key sync, tempo sync with its
// base note, and the frequency, delay and intensity knobs. Under tempo sync
// the frequency knob gives way to the times knob, which reads 16 down to 01.
// The pitch, VDF and VDA pages differ only in their parameters and
// decorations, so they share this class.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"

// Holds the controls of a generator page and routes the model's notifications to them. The
// generator given at construction selects the parameter block and the decorations, and the same
// control indices serve all three kinds of page. Gestures go out through the control callbacks,
// and changes come in through the handlers stamped out by N6_MG, which meet in OnParam.
class CN6ContainerMgBase : public CN6ContainerBase {
public:
    enum Generator : int { kPitch, kVdf, kVda };
    enum : int { kKnobCount = 4, kSwitchCount = 10 };
    // Indices into m_pKnobs and the knob table, also reported as sub ids. Frequency and times are
    // two knobs for one parameter.
    enum : int { kKnobFrequency, kKnobTimes, kKnobDelay, kKnobIntensity };
    // The six wave switches fill 2 to 7, which is why tempo sync is given 8 explicitly.
    enum : int { kSwitchSelect1, kSwitchSelect2, kSwitchWave0, kSwitchTempoSync = 8, kSwitchKeySync = 9 };
    enum : int { kBaseNoteCount = 10 };

    explicit CN6ContainerMgBase(Generator generator);
    ~CN6ContainerMgBase() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;
    void UpdateEnableDisable(long track, bool update) override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    Generator GetGenerator() const { return m_eGenerator; }
    // Adds offset k to the first parameter of this page's generator, giving the number the model
    // knows.
    long ParamId(int k) const;

    // Null before creation; the index itself is not checked, so it must lie below kKnobCount.
    // GetSwitch follows the same rule with kSwitchCount.
    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }
    CWynCtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    CN6CtrlGhost* GetGhost() const { return m_pGhosts; }
    CWynCtrlCharEditText* GetBaseNoteText() const { return m_pEditTexts; }
    CWynPopupMenu* GetMenu() const { return m_pMenu; }

    static const char sm_asBaseNoteMenuItem[kBaseNoteCount][8];
    static const char sm_asBaseNoteText[kBaseNoteCount][8];

// Writes the eight change handlers of one generator. The literals must match the offsets kWave to
// kIntensity in the source file, and the new value is ignored because ShowParam reads it from the
// model.
#define N6_MG(G, Name)                                                                                        \
    void OnN6HostProgParam##Name##WaveFormChanged(int32_t t, int32_t) override { OnParam(G, 1, t); }        \
    void OnN6HostProgParam##Name##OscSelectChanged(int32_t t, int32_t) override { OnParam(G, 2, t); }       \
    void OnN6HostProgParam##Name##KeySyncChanged(int32_t t, int32_t) override { OnParam(G, 3, t); }         \
    void OnN6HostProgParam##Name##TempoSyncChanged(int32_t t, int32_t) override { OnParam(G, 4, t); }       \
    void OnN6HostProgParam##Name##BaseNoteChanged(int32_t t, int32_t) override { OnParam(G, 5, t); }        \
    void OnN6HostProgParam##Name##FrequencyChanged(int32_t t, int32_t) override { OnParam(G, 6, t); }       \
    void OnN6HostProgParam##Name##DelayChanged(int32_t t, int32_t) override { OnParam(G, 7, t); }           \
    void OnN6HostProgParam##Name##IntensityChanged(int32_t t, int32_t) override { OnParam(G, 8, t); }
    // Each page overrides the handlers of all three generators; OnParam discards those of the
    // other two.
    N6_MG(kPitch, PitchMg)
    N6_MG(kVdf, CutoffMg)
    N6_MG(kVda, VdaMg)
#undef N6_MG
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    void OnParam(Generator g, int k, int32_t track);
    const tagN6CtrlInfo* InfoOf(const CWynControl* control);
    // Not const, as it needs the model from the base class; it returns 0 without one.
    long Param(long track, int k);
    void ShowParam(int k, bool update);
    void ShowBaseNotePopup();
    void DrawAt(int bitmap, int x, int y);

    // Fixed for the life of the page, since the parameter numbers and artwork depend on it.
    const Generator m_eGenerator;
    // The control arrays are null outside the span from OnCreate to OnDestroy, and the drawing
    // code tests for that.
    CPaxCtrlKnob* m_pKnobs;
    CWynCtrlSwitch* m_pSwitches;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pEditTexts;
    CWynPopupMenu* m_pMenu;
    // Scratch storage for the answer of InfoOf, rewritten at each successful lookup, so its
    // address must not be kept as the description of one control.
    tagN6CtrlInfo m_mInfo;
    // Set in Create and read by GetOffsetX; a later change of mode does not move an existing page.
    bool m_bDrums;  // the pitch page stands right of the drum pages
};
