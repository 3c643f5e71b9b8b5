// The drum-kit edit page: one key of the current track's drum kit (the
// model's index key) with its drum sound, tune, level, decay, pan, cutoff,
// resonance, note-on and note-off reception, exclusive group and insert-
// effect bus. The key is chosen with arrow switches (held, they repeat
// faster and faster), a key box taking numbers or note names, or keyboard
// chase, where played notes choose it.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlCharEditText.h"

// Holds the controls of the page as arrays with fixed counts, made in OnCreate and released in
// OnDestroy. It is also the listener for the model's notifications, so what the host changes and
// what the user changes reach the controls by the same handlers.
class CN6DrumKitEditContainer : public CN6ContainerBase {
public:
    // These counts size the arrays and the static tables, and bound the sub ids that the gesture
    // handlers accept.
    enum : int { kKnobCount = 6, kSwitchCount = 6, kEditTextCount = 4 };
    // The order is shared with the geometry rows and sm_amSwitchInfo; moving a name here without
    // moving its rows would wire a switch to another's place or parameter.
    enum : int { kSwitchBrowser, kSwitchKeyUp, kSwitchKeyDown, kSwitchChase, kSwitchNoteOn, kSwitchNoteOff };
    // Positions in the box array, and the sub ids that the typed-text and drag handlers compare
    // with.
    enum : int { kBoxSound, kBoxKey, kBoxBus, kBoxGroup };
    static const tagN6CtrlInfo sm_amKnobInfo[kKnobCount];
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amGhostInfo[1];
    static const char sm_asIFxBusMenuItemText[2][4];

    CN6DrumKitEditContainer();
    ~CN6DrumKitEditContainer() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void UpdateEnableDisable(long track, bool update) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;

    void UpdateKnobs(long track, bool update);
    // Reads the model afresh, so callers pass no value; the notification handlers can ignore the
    // one they receive.
    void UpdateKnob(int knob, long track, bool update);
    void UpdateSwitches(long track, bool update);
    void UpdateEditTexts(long track, bool update);
    void UpdateEditTextDrumSoundName(long track, bool update);
    void UpdateEditTextIndexKey(long track, bool update);
    void UpdateEditTextDrumGroup(long track, bool update);
    void UpdateEditTextIFxBus(long track, bool update);
    void CheckSwitchIndexKeyIncDec();
    void CheckSwitchMouseDownReset();

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostCurDrumSampleIndexChanged(int32_t track, int32_t index) override;
    void OnN6HostCurDrumEditKbdChaseOnOffChanged(int32_t track, int32_t on) override;
    // The literal numbers of these six handlers are knob indexes, 0 to 5, not parameter numbers;
    // sm_amKnobInfo turns them into parameters 10 to 15.
    void OnN6HostProgParamInstTuneChanged(int32_t t, int32_t) override { OnKnobParam(0, t); }
    void OnN6HostProgParamInstLevelChanged(int32_t t, int32_t) override { OnKnobParam(1, t); }
    void OnN6HostProgParamInstDecayChanged(int32_t t, int32_t) override { OnKnobParam(2, t); }
    void OnN6HostProgParamInstPanChanged(int32_t t, int32_t) override { OnKnobParam(3, t); }
    void OnN6HostProgParamInstCutoffChanged(int32_t t, int32_t) override { OnKnobParam(4, t); }
    void OnN6HostProgParamInstResonanceChanged(int32_t t, int32_t) override { OnKnobParam(5, t); }
    void OnN6HostProgParamInstNoteOnChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamInstNoteOffChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamBusSelectChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamDrumSampleGroupChanged(int32_t track, int32_t value) override;
    void OnN6HostDrumKitNameChanged(int32_t track, int32_t index, const char* name) override;
    void OnN6HostDrumSoundNameChanged(int32_t track, int32_t index, const char* name) override;
    void OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) override;
    void OnN6HostMidiMessageReceived(int32_t) override {}

    // Null until the knobs exist. The index is not checked here, nor in the switch and box getters
    // below, so the caller keeps it within the count.
    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs ? &m_pKnobs[i] : nullptr; }
    CN6CtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    CN6CtrlGhost* GetGhost() const { return m_pGhosts; }
    CWynCtrlCharEditText* GetEditText(int i) const { return m_pEditTexts ? &m_pEditTexts[i] : nullptr; }
    CWynPopupMenu* GetBusMenu() const { return m_pMenu; }
    int32_t GetRepeatCountdown() const { return m_iCountdown; }

private:
    // True when a notification may be applied at once: the controls exist and the track is the
    // current one. Callers must touch no control when it is false.
    bool Accepts(int32_t track);
    void OnKnobParam(int knob, int32_t track);
    void StepKey(long track, long key);
    // Takes the array by reference so that sizeof in the body gives its 24 bytes, not the size of
    // a pointer.
    void KnobText(int knob, long value, char (&text)[24]) const;
    void ShowBusMenu(long track);

    CPaxCtrlKnob* m_pKnobs;
    CN6CtrlSwitch* m_pSwitches;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pEditTexts;
    CWynPopupMenu* m_pMenu;
    // The arrows' auto-repeat.
    int32_t m_iCountdown;
    // Climbs by one with each slow repeat; at 10 the fast repeats begin, and from then on it
    // counts the ticks between them.
    int32_t m_iPace;
    // Fast repeats made so far; at 20 the key moves on each tick.
    int32_t m_iSteps;
};
