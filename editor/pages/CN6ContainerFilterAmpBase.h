// The filter (VDF) and amplifier (VDA) sections of the current track's
// program, one section per page: knobs, the EG as an editable graph with its
// four point-select switches, the keyboard-tracking centre key and the eight
// polarity slide switches. The four pages (VDF 1 and 2, VDA 1 and 2) differ
// only in their tables, so they share this class; the section number picks
// the tables and the notifications the page answers.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSlideSwitch.h"
#include "toolkit/CWynCtrlSwitch.h"

// Host notifications enter through the macro-generated overrides, which turn each one into a
// section, a section offset and a value for OnParam, OnNoteReceived or OnPointSelect. The Show
// methods carry values to the controls, and the OnWynCtrl overrides take the user's edits the
// other way. Three numberings meet here: control index, section offset (KnobParam, SlideParam and
// CentreKeyParam lead to it) and program parameter (ParamId leads to it). Mixing them up compiles
// silently, since they are all plain integers.
class CN6ContainerFilterAmpBase : public CN6ContainerBase {
public:
    // The order matters: IsVdf() compares against kVdf2, so both filter sections must stay ahead
    // of the amplifier ones. The macros paste k in front of their argument, so the names must also
    // match Vdf1, Vdf2, Vda1 and Vda2.
    enum Section : int { kVdf1, kVdf2, kVda1, kVda2 };
    // The two maxima are the filter's counts. An amplifier page has only 4 knobs and 4 switches,
    // so loops over live controls should use KnobCount() and SwitchCount() instead.
    enum : int { kMaxKnobs = 7, kMaxSwitches = 5, kSlideCount = 8, kSelectCount = 4 };
    // Both indices are meaningful on a filter page only. On an amplifier page switch 4 is past the
    // end, because SwitchCount() is 4, and knob 1 edits something else, so test IsVdf() before
    // using either.
    enum : int { kResoKnob = 1, kResoSwitch = 4 };

    explicit CN6ContainerFilterAmpBase(Section section);
    ~CN6ContainerFilterAmpBase() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;
    void IdleControls(unsigned long ms) override;
    void UpdateEnableDisable(long track, bool update) override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    // The value arrives as an untyped pointer, so the sending control has to be identified before
    // the pointer is cast. OnGraphValue takes the graph's value in the same untyped form.
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnWynCtrlKeyLostFocus(CWynControl* control) override;

    Section GetSection() const { return m_eSection; }
    // For example, kVdf2 is 1 and passes, while kVda1 is 2 and does not.
    bool IsVdf() const { return m_eSection <= kVdf2; }
    int KnobCount() const { return IsVdf() ? 7 : 4; }
    // Indices 0 to 3 are the point-select switches on either kind of page; the filter's fifth is
    // kResoSwitch, index 4.
    int SwitchCount() const { return IsVdf() ? 5 : 4; }
    // The program parameter of section offset k.
    long ParamId(int k) const;
    // The section offset each knob and slide switch edits.
    int KnobParam(int knob) const;
    // The eight slides correspond to the eight polarity offsets in the notification tables: 17 to
    // 24 for a filter and 13 to 20 for an amplifier. Keyboard tracking takes the first four and
    // velocity the last four.
    int SlideParam(int slide) const;
    // This has to agree with the notification tables, where the centre key is offset 3 for a
    // filter and 1 for an amplifier.
    int CentreKeyParam() const;
    // Whether the page is shown editable for the track: a part that is not
    // empty, and for the second section a double program.
    bool IsLive(long track);

    // Gives null while there is no knob array, so callers must test the result. The index itself
    // is not checked: it must be at least 0 and below KnobCount().
    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }
    CWynCtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    // The same contract as GetKnob, with kSlideCount as the limit on every page.
    CWynCtrlSlideSwitch* GetSlide(int i) const { return m_pSlides ? &m_pSlides[i] : nullptr; }
    CWynCtrlCharEditText* GetCentreKey() const { return m_pEditTexts; }
    CN6CtrlEnvelopeGraph* GetGraph() const { return m_pGraphs; }

    // ---- Notifications: every section's are answered here and routed by
    // section; another section's are ignored.
#define N6_FA_VDF(S)                                                                              \
    void OnN6HostProgParam##S##CutoffChanged(int32_t t, int32_t v, int32_t) override {            \
        OnParam(k##S, 0, t, v, true);                                                             \
    }                                                                                             \
    void OnN6HostProgParam##S##ResonanceSwChanged(int32_t t, int32_t v) override { OnParam(k##S, 1, t, v, false); } \
    void OnN6HostProgParam##S##ResonanceChanged(int32_t t, int32_t v, int32_t) override {         \
        OnParam(k##S, 2, t, v, true);                                                             \
    }                                                                                             \
    void OnN6HostProgParam##S##KbdTrackCenterChanged(int32_t t, int32_t v) override { OnParam(k##S, 3, t, v, false); } \
    void OnN6HostProgParam##S##CutoffKbdTrackChanged(int32_t t, int32_t v) override { OnParam(k##S, 4, t, v, false); } \
    void OnN6HostProgParam##S##EgIntensityChanged(int32_t t, int32_t v, int32_t) override {       \
        OnParam(k##S, 5, t, v, true);                                                             \
    }                                                                                             \
    void OnN6HostProgParam##S##EgTimeKbdTrackChanged(int32_t t, int32_t v) override { OnParam(k##S, 6, t, v, false); } \
    void OnN6HostProgParam##S##EgTimeVelSensChanged(int32_t t, int32_t v) override { OnParam(k##S, 7, t, v, false); } \
    void OnN6HostProgParam##S##EgIntensityVelSensChanged(int32_t t, int32_t v) override { OnParam(k##S, 8, t, v, false); } \
    void OnN6HostProgParam##S##EgAttackTimeChanged(int32_t t, int32_t v, int32_t) override {      \
        OnParam(k##S, 9, t, v, true);                                                             \
    }                                                                                             \
    void OnN6HostProgParam##S##EgAttackLevelChanged(int32_t t, int32_t v) override { OnParam(k##S, 10, t, v, false); } \
    void OnN6HostProgParam##S##EgDecayTimeChanged(int32_t t, int32_t v, int32_t) override {       \
        OnParam(k##S, 11, t, v, true);                                                            \
    }                                                                                             \
    void OnN6HostProgParam##S##EgBreakPointChanged(int32_t t, int32_t v) override { OnParam(k##S, 12, t, v, false); } \
    void OnN6HostProgParam##S##EgSlopeTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, 13, t, v, false); } \
    void OnN6HostProgParam##S##EgSustainLevelChanged(int32_t t, int32_t v) override { OnParam(k##S, 14, t, v, false); } \
    void OnN6HostProgParam##S##EgReleaseTimeChanged(int32_t t, int32_t v, int32_t) override {     \
        OnParam(k##S, 15, t, v, true);                                                            \
    }                                                                                             \
    void OnN6HostProgParam##S##EgReleaseLevelChanged(int32_t t, int32_t v) override { OnParam(k##S, 16, t, v, false); } \
    N6_FA_POLARITIES(S, 17, 21)                                                                   \
    void OnN6HostNoteOnIn##S##KbdTrackCenterChanged(int32_t t, int32_t key) override { OnNoteReceived(k##S, t, key); } \
    void OnN6HostCur##S##EgPointSelectChanged(int32_t t, int32_t p) override { OnPointSelect(k##S, t, p); }
// The arguments are the first offsets of two runs of four, each in the order attack, decay, slope,
// release. With (S, 17, 21) the velocity slope polarity becomes 21 + 2 = 23. Standing below
// N6_FA_VDF, which already names it, does no harm, because a macro body is expanded only where it
// is used.
#define N6_FA_POLARITIES(S, kbd, vel)                                                             \
    void OnN6HostProgParam##S##EgKbdTrackPolarityAttackTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, kbd, t, v, false); } \
    void OnN6HostProgParam##S##EgKbdTrackPolarityDecayTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, kbd + 1, t, v, false); } \
    void OnN6HostProgParam##S##EgKbdTrackPolaritySlopeTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, kbd + 2, t, v, false); } \
    void OnN6HostProgParam##S##EgKbdTrackPolarityReleaseTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, kbd + 3, t, v, false); } \
    void OnN6HostProgParam##S##EgVelSensPolarityAttackTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, vel, t, v, false); } \
    void OnN6HostProgParam##S##EgVelSensPolarityDecayTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, vel + 1, t, v, false); } \
    void OnN6HostProgParam##S##EgVelSensPolaritySlopeTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, vel + 2, t, v, false); } \
    void OnN6HostProgParam##S##EgVelSensPolarityReleaseTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, vel + 3, t, v, false); }
// The amplifier has no cutoff, resonance or EG intensity, so its offsets are not the filter's. EG
// attack time is 6 here against 9 there, and that shift of 3 holds through release time, 12
// against 15. There is no release level, so the polarities shift by 4 and start at 13. The last
// argument of OnParam is true exactly for the notifications that carry a third integer, which is
// itself dropped.
#define N6_FA_VDA(S)                                                                              \
    void OnN6HostProgParam##S##KbdTrackCenterChanged(int32_t t, int32_t v) override { OnParam(k##S, 1, t, v, false); } \
    void OnN6HostProgParam##S##AmpKbdTrackIntChanged(int32_t t, int32_t v) override { OnParam(k##S, 2, t, v, false); } \
    void OnN6HostProgParam##S##AmpVelocitySensChanged(int32_t t, int32_t v) override { OnParam(k##S, 3, t, v, false); } \
    void OnN6HostProgParam##S##EgTimeKbdTrackChanged(int32_t t, int32_t v) override { OnParam(k##S, 4, t, v, false); } \
    void OnN6HostProgParam##S##EgTimeVelocitySensChanged(int32_t t, int32_t v) override { OnParam(k##S, 5, t, v, false); } \
    void OnN6HostProgParam##S##EgAttackTimeChanged(int32_t t, int32_t v, int32_t) override {      \
        OnParam(k##S, 6, t, v, true);                                                             \
    }                                                                                             \
    void OnN6HostProgParam##S##EgAttackLevelChanged(int32_t t, int32_t v) override { OnParam(k##S, 7, t, v, false); } \
    void OnN6HostProgParam##S##EgDecayTimeChanged(int32_t t, int32_t v, int32_t) override {       \
        OnParam(k##S, 8, t, v, true);                                                             \
    }                                                                                             \
    void OnN6HostProgParam##S##EgBreakPointChanged(int32_t t, int32_t v) override { OnParam(k##S, 9, t, v, false); } \
    void OnN6HostProgParam##S##EgSlopeTimeChanged(int32_t t, int32_t v) override { OnParam(k##S, 10, t, v, false); } \
    void OnN6HostProgParam##S##EgSustainLevelChanged(int32_t t, int32_t v) override { OnParam(k##S, 11, t, v, false); } \
    void OnN6HostProgParam##S##EgReleaseTimeChanged(int32_t t, int32_t v, int32_t) override {     \
        OnParam(k##S, 12, t, v, true);                                                            \
    }                                                                                             \
    N6_FA_POLARITIES(S, 13, 17)                                                                   \
    void OnN6HostNoteOnIn##S##KbdTrackCenterChanged(int32_t t, int32_t key) override { OnNoteReceived(k##S, t, key); } \
    void OnN6HostCur##S##EgPointSelectChanged(int32_t t, int32_t p) override { OnPointSelect(k##S, t, p); }
    // Every page object gets the overrides of all four sections, since overrides are fixed per
    // class while the section is chosen per object. Passing the section along is what lets the
    // receiver tell them apart. For example, a Vdf1 cutoff of 64 on track 2 arrives as
    // OnParam(kVdf1, 0, 2, 64, true).
    N6_FA_VDF(Vdf1)
    N6_FA_VDF(Vdf2)
    N6_FA_VDA(Vda1)
    N6_FA_VDA(Vda2)
#undef N6_FA_VDF
#undef N6_FA_VDA
#undef N6_FA_POLARITIES
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    // Emptying a part changes what IsLive answers for that track, so the page's editable state
    // depends on this as well as on the oscillator mode.
    void OnN6HostClearPart(int32_t track) override;

protected:
    // The bits say which kinds of change are waiting, not their values, so the values must be
    // fetched from where they are kept.
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    // The offsets given to OnParam end at 24, the filter's last polarity, which leaves bits 0 to
    // 24 for a mask with one bit per offset. An offset of 25 would collide with kChangedNote in
    // such a mask.
    enum : uint32_t { kChangedNote = 1u << 25, kChangedSelect = 1u << 26, kChangedAll = 1u << 27 };
    // k is a section offset and means different things per section: 3 is the centre key for a
    // filter but velocity sensitivity for an amplifier. Compare the section before interpreting k.
    void OnParam(Section s, int k, int32_t track, int32_t value, bool threeArg);
    void OnNoteReceived(Section s, int32_t track, int32_t key);
    void OnPointSelect(Section s, int32_t track, int32_t point);
    // The answer lives in the single member m_mInfo, so a later call can overwrite it. Copy what
    // is needed before asking about another control.
    const tagN6CtrlInfo* InfoOf(const CWynControl* control);
    // Shows parameter k of the current track from the model.
    void ShowParam(int k, bool update);
    // Counts by knob, whereas ShowParam counts by section offset. Resonance, for instance, is knob
    // 1 but offset 2.
    void ShowKnob(int knob, long value, bool update);
    void ShowCentreKey(long key, bool update);
    void ShowPoint(int point, bool update);
    void ShowSelection(long selection, bool update);
    void ShowAll(bool update);
    void DisableControlsForVxEdition();
    // The graph's point of select switch / selection i (1, 2, 3, 5), and back.
    static int PointOfSelection(int i) { return i < 3 ? i + 1 : 5; }
    // The inverse pairs are 1 to 0, 2 to 1, 3 to 2 and 5 to 3. Point 4 has no select switch, so it
    // has no selection of its own.
    static int SelectionOfPoint(int point);
    // The selection is held per track and counted 0 to 3; it goes through PointOfSelection before
    // it can name a point of the graph.
    long GetSelection(long track);
    void SetSelection(long track, long i);
    void ReceiveNotes(bool on);
    void ShowPointToolTip(long track, int selection);
    void ResetPoint(long track, int selection);
    void OnGraphValue(const void* value);

    // Constant for the object's life, so the counts and offsets derived from it cannot change
    // while controls exist.
    const Section m_eSection;
    // These bare array pointers carry no length, so creating, looping over and destroying the
    // controls must all use the same count.
    CPaxCtrlKnob* m_pKnobs;
    CWynCtrlSwitch* m_pSwitches;
    CWynCtrlSlideSwitch* m_pSlides;
    CWynCtrlCharEditText* m_pEditTexts;
    CN6CtrlEnvelopeGraph* m_pGraphs;
    tagN6CtrlInfo m_mInfo;  // the row InfoOf answers
    // Atomic, so one thread can store the key while another reads it without a lock. It is a
    // single slot: a newer key replaces one not yet read.
    std::atomic<int32_t> m_iReceivedKey;
};
