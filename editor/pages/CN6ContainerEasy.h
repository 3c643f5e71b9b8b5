// The Easy page: the whole program of the current track on one page. The
// oscillator mode and multisounds (or drum kit), the two levels, a filter
// graph for both VDFs, envelope graphs for both VDF and VDA EGs, the two EG
// intensities and the program's two insert effects. In Double mode each
// graph shows one oscillator in front and the other as a shadow, and the
// link makes an edit here move both oscillators.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CN6CtrlFilterGraph.h"
#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlCharEditText.h"

class CN6ContainerEasy : public CN6ContainerBase {
public:
    enum : int { kKnobCount = 4, kSwitchCount = 31, kFieldCount = 5, kGhostCount = 2, kBarCount = 2,
                 kEnvelopeCount = 2, kMenuCount = 9 };
    enum : int {
        kSwitchSingle = 0, kSwitchDouble = 1, kSwitchDrums = 2, kSwitchBrowser1 = 3, kSwitchBrowser2 = 4,
        kSwitchKitBrowser = 5, kSwitchFx1On = 6, kSwitchFx2On = 7, kSwitchFx1Up = 8, kSwitchFx1Down = 9,
        kSwitchFx2Up = 10, kSwitchFx2Down = 11, kSwitchLink = 12, kSwitchEdit1 = 13, kSwitchEdit2 = 14,
        kSwitchVdf1 = 15, kSwitchVdf2 = 16, kSwitchVdfEg1 = 17, kSwitchVdfEg2 = 18, kSwitchVdaEg1 = 19,
        kSwitchVdaEg2 = 20, kSwitchReso1 = 21, kSwitchReso2 = 22, kSwitchVdfPoint = 23, kSwitchVdaPoint = 27,
    };
    enum : int { kGraphVdf = 0, kGraphVda = 1 };

    static const tagN6CtrlInfo sm_amKnobInfo[kKnobCount];
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amEditTextInfo[kFieldCount];
    static const tagN6CtrlInfo sm_amGhostInfo[kGhostCount];
    static const tagN6CtrlInfo sm_amValueBarInfo[kBarCount];
    static const tagN6CtrlInfo sm_amEnvelopeInfo[30];
    static const tagN6CtrlInfo sm_amFilterGraphInfo[4];
    // Effect type names, 16 characters padded, by type 0..34.
    static const char sm_acFxNameText[35][20];

    CN6ContainerEasy();
    ~CN6ContainerEasy() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;
    void UpdateEnableDisable(long track, bool redraw) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLostCapture(CWynControl* control) override;

    // Notifications: the current track only; from another thread they only
    // record what changed for the next PreIdle.
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    void OnN6HostProgParamVdf1EgIntensityChanged(int32_t t, int32_t v, int32_t e) override;
    void OnN6HostProgParamVdf2EgIntensityChanged(int32_t t, int32_t v, int32_t e) override;
    void OnN6HostProgParamVda1OscLevelChanged(int32_t t, int32_t v, int32_t e) override;
    void OnN6HostProgParamVda2OscLevelChanged(int32_t t, int32_t v, int32_t e) override;
    void OnN6HostProgParamVdf1ResonanceSwChanged(int32_t t, int32_t v) override;
    void OnN6HostProgParamVdf2ResonanceSwChanged(int32_t t, int32_t v) override;
    void OnN6HostProgParamVdf1CutoffChanged(int32_t t, int32_t, int32_t) override { Filter(t, 0); }
    void OnN6HostProgParamVdf2CutoffChanged(int32_t t, int32_t, int32_t) override { Filter(t, 1); }
    void OnN6HostProgParamVdf1ResonanceChanged(int32_t t, int32_t, int32_t) override { Filter(t, 0); }
    void OnN6HostProgParamVdf2ResonanceChanged(int32_t t, int32_t, int32_t) override { Filter(t, 1); }
    void OnN6HostProgParamVdf1EgAttackTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 0, true); }
    void OnN6HostProgParamVdf1EgAttackLevelChanged(int32_t t, int32_t) override { Eg(t, 0, false); }
    void OnN6HostProgParamVdf1EgDecayTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 0, true); }
    void OnN6HostProgParamVdf1EgBreakPointChanged(int32_t t, int32_t) override { Eg(t, 0, false); }
    void OnN6HostProgParamVdf1EgSlopeTimeChanged(int32_t t, int32_t) override { Eg(t, 0, false); }
    void OnN6HostProgParamVdf1EgSustainLevelChanged(int32_t t, int32_t) override { Eg(t, 0, false); }
    void OnN6HostProgParamVdf1EgReleaseTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 0, true); }
    void OnN6HostProgParamVdf1EgReleaseLevelChanged(int32_t t, int32_t) override { Eg(t, 0, false); }
    void OnN6HostProgParamVdf2EgAttackTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 1, true); }
    void OnN6HostProgParamVdf2EgAttackLevelChanged(int32_t t, int32_t) override { Eg(t, 1, false); }
    void OnN6HostProgParamVdf2EgDecayTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 1, true); }
    void OnN6HostProgParamVdf2EgBreakPointChanged(int32_t t, int32_t) override { Eg(t, 1, false); }
    void OnN6HostProgParamVdf2EgSlopeTimeChanged(int32_t t, int32_t) override { Eg(t, 1, false); }
    void OnN6HostProgParamVdf2EgSustainLevelChanged(int32_t t, int32_t) override { Eg(t, 1, false); }
    void OnN6HostProgParamVdf2EgReleaseTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 1, true); }
    void OnN6HostProgParamVdf2EgReleaseLevelChanged(int32_t t, int32_t) override { Eg(t, 1, false); }
    void OnN6HostProgParamVda1EgAttackTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 2, true); }
    void OnN6HostProgParamVda1EgAttackLevelChanged(int32_t t, int32_t) override { Eg(t, 2, false); }
    void OnN6HostProgParamVda1EgDecayTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 2, true); }
    void OnN6HostProgParamVda1EgBreakPointChanged(int32_t t, int32_t) override { Eg(t, 2, false); }
    void OnN6HostProgParamVda1EgSlopeTimeChanged(int32_t t, int32_t) override { Eg(t, 2, false); }
    void OnN6HostProgParamVda1EgSustainLevelChanged(int32_t t, int32_t) override { Eg(t, 2, false); }
    void OnN6HostProgParamVda1EgReleaseTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 2, true); }
    void OnN6HostProgParamVda2EgAttackTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 3, true); }
    void OnN6HostProgParamVda2EgAttackLevelChanged(int32_t t, int32_t) override { Eg(t, 3, false); }
    void OnN6HostProgParamVda2EgDecayTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 3, true); }
    void OnN6HostProgParamVda2EgBreakPointChanged(int32_t t, int32_t) override { Eg(t, 3, false); }
    void OnN6HostProgParamVda2EgSlopeTimeChanged(int32_t t, int32_t) override { Eg(t, 3, false); }
    void OnN6HostProgParamVda2EgSustainLevelChanged(int32_t t, int32_t) override { Eg(t, 3, false); }
    void OnN6HostProgParamVda2EgReleaseTimeChanged(int32_t t, int32_t, int32_t) override { Eg(t, 3, true); }
    void OnN6HostOsc1MultisoundNameChanged(int32_t track, int32_t number, const char* name) override;
    void OnN6HostOsc2MultisoundNameChanged(int32_t track, int32_t number, const char* name) override;
    void OnN6HostDrumKitNameChanged(int32_t track, int32_t number, const char* name) override;
    void OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) override;
    void OnN6HostCurEasyEditLinkChanged(int32_t track, int32_t link) override;
    void OnN6HostCurEasyEditVdfCutoffResonanceNumChanged(int32_t track, int32_t n) override;
    void OnN6HostCurEasyEditVdfEgNumChanged(int32_t track, int32_t n) override;
    void OnN6HostCurEasyEditVdaEgNumChanged(int32_t track, int32_t n) override;
    void OnN6HostCurVdf1EgPointSelectChanged(int32_t track, int32_t) override { PointSelect(track, 0, 0); }
    void OnN6HostCurVdf2EgPointSelectChanged(int32_t track, int32_t) override { PointSelect(track, 0, 1); }
    void OnN6HostCurVda1EgPointSelectChanged(int32_t track, int32_t) override { PointSelect(track, 1, 0); }
    void OnN6HostCurVda2EgPointSelectChanged(int32_t track, int32_t) override { PointSelect(track, 1, 1); }
    void OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t sub, int32_t value, int32_t eff,
                                            void* data) override;

    // The insert-effect arrows' repeat while held, and its reset on release.
    void CheckSwitchFxTypeIncDec();
    void CheckSwitchMouseDownReset();
    // The type-menu item placed under the pointer for effect type t.
    static int GetFxTypeCurItem(long type);
    // The type a menu answer chooses, -1 for none.
    static long FxTypeOfMenuAnswer(int answer);

    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }
    CN6CtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    CWynCtrlCharEditText* GetField(int i) const { return m_pEditTexts ? &m_pEditTexts[i] : nullptr; }
    CN6CtrlGhost* GetGhost(int i) const { return m_pGhosts ? &m_pGhosts[i] : nullptr; }
    CPaxCtrlValueBar* GetBar(int i) const { return m_pValueBars ? &m_pValueBars[i] : nullptr; }
    CN6CtrlEnvelopeGraph* GetEnvelope(int i) const { return m_pEnvelopes ? &m_pEnvelopes[i] : nullptr; }
    CN6CtrlFilterGraph* GetFilterGraph() const { return m_pFilterGraph; }
    CWynPopupMenu* GetMenu(int i) const { return m_apMenus[i]; }
    int32_t GetRepeatCounter(int i) const { return m_aiRepeat[i]; }

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    // What a notification changed, one control (or one oscillator's points
    // of a graph) a bit, so that it redraws only that: the first bit of each
    // group, shifted by the index within it.
    enum : uint32_t {
        kChangedKnob = 1u << 0,            // 4 knobs
        kChangedBar = 1u << 4,             // 2 level bars
        kChangedVdfPoints = 1u << 6,       // by oscillator
        kChangedVdaPoints = 1u << 8,       // by oscillator
        kChangedFilterPoint = 1u << 10,    // by oscillator
        kChangedField = 1u << 12,          // 5 name fields
        kChangedFxOn = 1u << 17,           // 2 on/off switches
        kChangedPointSwitches = 1u << 19,  // by graph
        kChangedBrowser = 1u << 21,
        kChangedHideBrowser = 1u << 22,
    };
    static constexpr uint32_t kChangedPoints[kEnvelopeCount] = {kChangedVdfPoints, kChangedVdaPoints};

    long Track();
    long OscMode(long track);
    // The oscillator an EG graph shows in front.
    long EgFront(int graph, long track);
    bool ToolTipsOn();
    // Whether a notification of oscillator osc (0, 1) that carries an
    // effective value is shown: the current track, a part that plays, and
    // oscillator 2 only in Double mode.
    bool ShowsEffective(int32_t track, int osc);
    void Filter(int32_t track, int osc);
    void Eg(int32_t track, int eg, bool effective);
    void PointSelect(int32_t track, int graph, int osc);
    void Changed(int32_t track, uint32_t bits);

    // The refresh sets every control through the groups' updates; a
    // notification updates its one control.
    void UpdateKnobs(bool redraw);
    void UpdateKnob(int knob, bool redraw);
    void UpdateKnobDryWet(int knob, bool redraw);
    void UpdateSwitches(bool redraw);
    void UpdatePointSwitches(int graph, bool redraw);
    void UpdateFxSwitch(int effect, bool redraw);
    void UpdateBrowserSwitches(bool redraw);
    void UpdateEditTexts(bool redraw);
    void UpdateEditText(int field, bool redraw);
    void UpdateValueBars(bool redraw);
    void UpdateValueBar(int bar, bool redraw);
    void UpdateEnvelopes(bool redraw);
    void UpdateEnvelopePoints(int graph, int osc, bool redraw);
    void UpdateFilterGraph(bool redraw);
    void UpdateFilterPoint(int osc, bool redraw);
    void UpdateModeRules(long mode, bool redraw);
    void DrawLink(long mode);
    void DrawDisabledCover(long mode);
    bool IsCovered(const CWynControl& control) const;
    // Every control but the ghosts, which draw nothing.
    template <class F>
    void ForEachDrawnControl(F&& f);
    void DisableControlsForVxEdition(bool redraw);
    void CopyPart(int bitmap, int x, int y);

    void OnSwitchPress(int index, long track);
    void OnEnvelopeDrag(int graph, long track, const tagEnvelopeValue& v);
    void OnFilterDrag(long track, const CN6CtrlFilterGraph::tagFilterValue& v);
    bool ResetEnvelopePoint(int graph, long track, int x, int y);
    bool ResetFilterPoint(long track, int x, int y);
    void ShowEgToolTip(int graph, long track, int osc, int point);
    void ShowFilterToolTip(long track, int osc);
    void ShowLevelToolTip(int bar, long track);
    void ShowFxMenu(long track, int effect);
    void CheckFxMenuItem(long type);
    void StepFxType(long track, int effect, int direction);
    void SetDryWetText(int knob, long value, bool redraw);

    CPaxCtrlKnob* m_pKnobs;
    CN6CtrlSwitch* m_pSwitches;
    CWynCtrlCharEditText* m_pEditTexts;
    CN6CtrlGhost* m_pGhosts;
    CPaxCtrlValueBar* m_pValueBars;
    CN6CtrlEnvelopeGraph* m_pEnvelopes;
    CN6CtrlFilterGraph* m_pFilterGraph;
    CWynPopupMenu* m_apMenus[kMenuCount];
    int32_t m_aiRepeat[4];  // A, B, C, D
    bool m_bShowingActivePoint;
    // The oscillator mode whose covers the last refresh drew (Double, none
    // before the first), and whether it veiled the page.
    long m_iCoveredMode;
    bool m_bVeiled;
};
