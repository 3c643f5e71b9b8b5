// The single large strip of the left layer in Program mode: track 0's name,
// level, pan, solo, mute, insert-effect switch, outputs and utilities, plus
// eight knobs for the track's performance offsets. A right click on one of
// those opens the controller menu: assign a controller, remove it, or learn
// the next one that arrives.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlSwitch.h"

// The same object takes user input through the OnWynCtrl overrides and model changes through the
// OnN6Host overrides. Changes that cannot be shown at once are kept as kChanged bits and reach the
// controls through ApplyRecordedChanges, so a new parameter needs a callback, a bit and a branch
// there.
class CN6ContainerExpansionTrack : public CN6ContainerBase {
public:
    // Ten knobs are level and pan plus the eight performance offsets. The counts size the info
    // tables below and bound the indexes of the getters, so a count, its table and the matching
    // change bits have to move together.
    enum : int { kKnobCount = 10, kSwitchCount = 6, kGhostCount = 2 };
    // Indexes for GetSwitch, running from 0 to 5. kSwitchCount has to stay one above kSwitchCD, or
    // the last switch falls outside its table.
    enum : int { kSwitchSolo, kSwitchMute, kSwitchIfx, kSwitchUtility, kSwitchAB, kSwitchCD };
    enum : int { kOutputMenuItems = 2, kUtilityMenuItems = 3 };

    static const tagN6CtrlInfo sm_amKnobInfo[kKnobCount];
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amGhostInfo[kGhostCount];
    static const tagN6CtrlInfo sm_amEditTextInfo[1];

    CN6ContainerExpansionTrack();
    ~CN6ContainerExpansionTrack() override;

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

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseRButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnWynCtrlBeginEdit(CWynControl* control) override;
    void OnWynCtrlEndEdit(CWynControl* control) override;

    // From here to the oscillator mode, seventeen callbacks carry state to show, and the change
    // bits below have a place for each: ten for knob values, seven for the rest.
    void OnN6HostTrackProgramNameChanged(int32_t track, char* name) override;
    void OnN6HostTrackParamLevelChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamPanChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamSoloChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamMuteChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamOscBalanceChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamVdfCutoffChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamResonanceChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamVdfEgIntensityChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamAttackTimeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamDecayTimeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamReleaseTimeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamDryEffectBalanceChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    void OnN6HostMidiMessageReceived(int32_t) override {}

    // The controller menu of performance parameter param (cc assigned, -1 none)
    // at window point (x, y), and arming the learning of param.

    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }
    // Null until the switches exist. The index itself is not checked, so the caller keeps it
    // between 0 and kSwitchCount - 1.
    CWynCtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    CN6CtrlGhost* GetGhost(int i) const { return m_pGhosts ? &m_pGhosts[i] : nullptr; }
    // Hands out the first element of the edit-text array; sm_amEditTextInfo has a single row to
    // match.
    CWynCtrlCharEditText* GetNameField() const { return m_pEditTexts; }
    CWynPopupMenu* GetOutputMenu() const { return m_pOutputMenu; }
    CWynPopupMenu* GetUtilityMenu() const { return m_pUtilityMenu; }
    CWynPopupMenu* GetCCListMenu() const { return m_pCCListMenu; }
    CWynPopupMenu* GetLearnMenu() const { return m_pLearnMenu; }

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    // Bits 0 to 9 belong to the knobs, so a change of knob i is 1u << i: knob 3 gives 0x8 and knob
    // 9 gives 0x200, both inside 0x3FF. An eleventh knob would take bit 10 and be read as a solo
    // change, so the named bits would have to shift first.
    enum : uint32_t {
        kChangedKnobs = 0x3FFu,  // one bit per knob
        kChangedSolo = 1u << 10, kChangedMute = 1u << 11, kChangedIfx = 1u << 12, kChangedAB = 1u << 13,
        kChangedCD = 1u << 14, kChangedName = 1u << 15, kChangedOscMode = 1u << 16,
    };
    const tagN6CtrlInfo* InfoOf(const CWynControl* control) const;
    void OnKnobParam(int knob, int32_t track, int32_t value);
    void SetKnob(int knob, long value, bool redraw);
    void SetControlsFromModel(bool redraw);
    void UpdateOscMode();
    void DisableControlsForVxEdition();
    void ShowOutputMenu(int ghost);
    void ShowUtilityMenu();
    void RunUtility(int item);

    // The first three point to arrays of the matching count, or are null while the controls do not
    // exist; the getters above pass that null on.
    CPaxCtrlKnob* m_pKnobs;
    CWynCtrlSwitch* m_pSwitches;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pEditTexts;
    CWynPopupMenu* m_pOutputMenu;
    CWynPopupMenu* m_pUtilityMenu;
    CWynPopupMenu* m_pCCListMenu;
    CWynPopupMenu* m_pLearnMenu;
};
