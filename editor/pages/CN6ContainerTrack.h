// One track strip of the left layer in Combination and Multi mode: the
// track's number with its MIDI light, program name, pan, level, solo, mute,
// insert-effect switch, the two output assignments and the track utilities.
// Strip i shows and edits track i only.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlSwitch.h"

// Ties one track's controls to the host in both directions. User input arrives through the
// OnWynCtrl overrides, while the OnN6Host overrides bring host changes, each with the number of
// the track concerned. The private Set and Update methods bring single controls up to date, and
// the kChanged bits name the strip's aspects in one mask of the kind ApplyRecordedChanges() takes.
// Track() is simply the strip index, so the strip does not follow the current track.
class CPaxCtrlFlash;

class CN6ContainerTrack : public CN6ContainerBase {
public:
    // These values index the switch array and size sm_amSwitchInfo, so a new switch goes before
    // kSwitchCount and needs its table row at the same position. GetSwitch(kSwitchIfx), for
    // example, yields the address of m_pSwitches[2].
    enum : int { kSwitchSolo, kSwitchMute, kSwitchIfx, kSwitchUtility, kSwitchAB, kSwitchCD, kSwitchCount };
    enum : int { kGhostAB, kGhostCD, kGhostCount };
    // Utility menu positions.
    enum : int {
        // Positions 3, 6 and 9 have no name here but still occupy a row in the text and flag
        // tables, which hold kUtilCount = 11 entries. Inserting an item shifts the later numbers,
        // so both tables must move with them.
        kUtilLoad = 0, kUtilWrite = 1, kUtilSearch = 2, kUtilCopy = 4, kUtilPaste = 5,
        kUtilClear = 7, kUtilInitialize = 8, kUtilApply = 10, kUtilCount = 11,
    };
    enum : int { kNameCountdown = 10 };

    static const tagN6CtrlInfo sm_amKnobInfo[1];
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amGhostInfo[kGhostCount];
    static const tagN6CtrlInfo sm_amEditTextInfo[1];
    static const tagN6CtrlInfo sm_amValueBarInfo[1];
    // Each text may have at most 5 characters, because the sixth byte holds the terminating zero.
    static const char sm_asStereoOutputMenuItemText[9][6];
    // Rows follow the kUtil positions, gaps included; 22 characters fit before the terminating
    // zero.
    static const char sm_asTrackUtilityMenuItemText[kUtilCount][23];
    static const int sm_aiTrackUtilityMenuItemFlag[kUtilCount];
    static const int sm_aiFocusRowTop[8];

    CN6ContainerTrack();
    ~CN6ContainerTrack() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host, long index);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;

    // Control reports.
    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnWynCtrlKeyLostFocus(CWynControl* control) override;
    void OnWynCtrlBeginEdit(CWynControl* control) override;
    void OnWynCtrlEndEdit(CWynControl* control) override;

    // Notifications.
    void OnN6HostTrackProgramNameChanged(int32_t track, char* name) override;
    void OnN6HostTrackParamLevelChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamPanChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamABOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamCDOutBusChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamSoloChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamMuteChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamIfxSwitchChanged(int32_t track, int32_t value) override;
    // The new mode comes before the old one. Both are int32_t, so the compiler accepts them
    // swapped without a word.
    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    void OnN6HostMidiMessageReceived(int32_t track) override;
    void OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) override;
    void OnN6HostBrowserDataTypeChanged(int32_t track, int32_t type) override;

    // For tests and the layer: the controls of the strip.
    CPaxCtrlKnob* GetPanKnob() const { return m_pKnobs; }
    // Gives null while the array does not exist. The caller keeps i between 0 and kSwitchCount -
    // 1.
    CWynCtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    CN6CtrlGhost* GetGhost(int i) const { return m_pGhosts ? &m_pGhosts[i] : nullptr; }
    CWynCtrlCharEditText* GetNameField() const { return m_pEditTexts; }
    CPaxCtrlValueBar* GetLevelBar() const { return m_pValueBars; }
    CPaxCtrlFlash* GetMidiIndicator() const { return m_pMidiIndicator; }
    CWynPopupMenu* GetOutputMenu() const { return m_pOutputMenu; }
    CWynPopupMenu* GetUtilityMenu() const { return m_pUtilityMenu; }
    int GetNameCountdown() const { return m_iNameCountdown; }

protected:
    // Builds the light's record for track; false when it cannot be made.
    virtual bool CreateMidiIndicator(long track);
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    enum : uint32_t {
        // One bit per aspect lets several changes share a mask: pan and mute together give 1 + 8 =
        // 9. A further aspect must take an unused bit, the next being 1u << 10.
        kChangedPan = 1u << 0, kChangedLevel = 1u << 1, kChangedSolo = 1u << 2, kChangedMute = 1u << 3,
        kChangedIfx = 1u << 4, kChangedAB = 1u << 5, kChangedCD = 1u << 6, kChangedName = 1u << 7,
        kChangedMidi = 1u << 8, kChangedOscMode = 1u << 9,
    };
    const tagN6CtrlInfo* InfoOf(const CWynControl* control) const;
    long Track() const { return m_iStripIndex; }
    void UpdatePositionMulti(long oscMode);
    void UpdateFocusTrack(int mode, long current);
    void UpdateMidiIndicator(long track, bool redraw);
    void SetPan(long value, bool redraw);
    void SetSwitch(int index, long value, bool redraw);
    void SetLevel(long value, bool redraw);
    void SetName(bool redraw);
    void FlashMidiIndicator();
    void ShowOutputMenu(int ghost);
    void ShowUtilityMenu();
    void EnableUtilityItems();
    void RunUtility(int item);
    void RefreshAfterUtility();

    // A null pointer here means the controls are not built, which GetSwitch() and GetGhost() rely
    // on before they index.
    CPaxCtrlKnob* m_pKnobs;
    CWynCtrlSwitch* m_pSwitches;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pEditTexts;
    CPaxCtrlValueBar* m_pValueBars;
    CPaxCtrlFlash* m_pMidiIndicator;
    CWynPopupMenu* m_pOutputMenu;
    CWynPopupMenu* m_pUtilityMenu;
    uint8_t m_bNameClicked;
    int32_t m_iNameCountdown;
};
