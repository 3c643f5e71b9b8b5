// One row of the Midi tab: track t's receive channel, key and velocity
// windows (with note-in learning of a limit), the program change, control
// change, aftertouch and damper filters, detune and transpose.
//
// Notes for the windows' needles and for note-in learning arrive from the
// model's MIDI decoding on the audio thread: the row only records them and
// shows them, or starts the typed entry, at its next tick.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/pages/CN6ContainerBase.h"

class CN6CtrlGhost;
class CN6CtrlSwitch;
class CN6CtrlZoneBar;

class CN6ContainerMidi : public CN6ContainerBase {
public:
    enum : int { kSwitchCount = 4, kZoneVelocity = 0, kZoneKey = 1, kBarDetune = 0, kBarTranspose = 1 };
    // A zone bar's parts as its double click reports them.
    enum : int { kPartBar = 0, kPartLower = 1, kPartUpper = 2 };
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amGhostInfo[1];
    static const tagN6CtrlInfo sm_amEditTextInfo[1];
    static const tagN6CtrlInfo sm_amZoneBarInfo[2];
    static const tagN6CtrlInfo sm_amValueBarInfo[2];
    static const char sm_asChannelMenuItemText[16][3];

    CN6ContainerMidi();
    ~CN6ContainerMidi() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host, long row);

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
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnWynCtrlKeyLostFocus(CWynControl* control) override;

    void OnN6HostTrackParamMidiChChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamKeyWindowTopChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamKeyWindowBottomChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamVelWindowTopChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamVelWindowBottomChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamProgramChangeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamControlChangeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamAfterTouchChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamDamperPedalChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamDetuneChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamTransposeChanged(int32_t track, int32_t value) override;
    void OnN6HostKeyZoneOnReceived(int32_t track, int32_t note) override;
    void OnN6HostKeyZoneOffReceived(int32_t track, int32_t note) override;
    void OnN6HostVelocityZoneOnReceived(int32_t track, int32_t velocity) override;
    void OnN6HostVelocityZoneOffReceived(int32_t track, int32_t velocity) override;
    void OnN6HostNoteOnInKeyWindowTopChanged(int32_t track, int32_t note) override;
    void OnN6HostNoteOnInKeyWindowBottomChanged(int32_t track, int32_t note) override;
    void OnN6HostNoteOnInVelWindowTopChanged(int32_t track, int32_t velocity) override;
    void OnN6HostNoteOnInVelWindowBottomChanged(int32_t track, int32_t velocity) override;
    void OnN6HostClearPart(int32_t track) override;

    CN6CtrlSwitch* GetSwitch(int i) const;
    CN6CtrlGhost* GetChannelArea() const { return m_pGhosts; }
    CWynCtrlCharEditText* GetChannelText() const { return m_pEditTexts; }
    CN6CtrlZoneBar* GetZoneBar(int i) const;
    CPaxCtrlValueBar* GetValueBar(int i) const;
    CWynPopupMenu* GetChannelMenu() const { return m_pChannelMenu; }
    // The note-in learn this row armed: bar and limit part, -1 none.
    int GetArmedBar() const { return m_iArmedBar; }
    int GetArmedPart() const { return m_iArmedPart; }

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    long Track() const { return m_iStripIndex; }
    const tagN6CtrlInfo* InfoOf(const CWynControl* control) const;
    void SetFilter(int i, long value, bool redraw);
    void SetChannel(long value, bool redraw);
    void SetWindows(bool redraw);
    void ShowChannelMenu();
    // Note-in learning of one limit: arms or calls off the model's capture.
    void ArmCapture(int bar, int part, bool on);
    void CaptureArrived(int bar, int part, int32_t value);
    void StartCapturedEntry(int bar, int part, int32_t value);
    void SyncNeedles();

    CN6CtrlSwitch* m_pSwitches;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pEditTexts;
    CN6CtrlZoneBar* m_pZoneBars;
    CWynPopupMenu* m_pChannelMenu;
    CPaxCtrlValueBar* m_pValueBars;
    int m_iArmedBar;
    int m_iArmedPart;
    // What the audio thread recorded: the captured value (-1 none) and the
    // notes and velocities held (bit v of the two words).
    std::atomic<int32_t> m_iCaptured;
    std::atomic<uint64_t> m_uKeysHeld[2];
    std::atomic<uint64_t> m_uVelocitiesHeld[2];
};
