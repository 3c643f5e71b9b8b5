// The Global mode's panel, in place of the left and right layers: the
// global settings edited directly with its own knobs, switches, popups,
// text boxes and the Save Defaults button. It has no pages. Every control
// follows the model: a gesture calls SetGlobalParameter and the model's
// notification (recorded, applied at the next pre-idle step) sets the
// controls from the model.
#pragma once

#include <atomic>

#include "editor/layers/CN6RightLayer.h"
#include "editor/layers/CN6StateQuestion.h"
#include "platform/WynWriteRefusal.h"

class CN6CtrlGhost;
class CPaxCtrlKnob;
class CWynCtrlButton;
class CWynCtrlCharEditText;
class CWynCtrlSwitch;
class CWynPopupMenu;

class CN6GlobalLayer : public CN6RightLayer {
public:
    static constexpr long kKnobKind = n6layout::Kind("knob"), kButtonKind = n6layout::Kind("butt"),
                          kGhostKind = n6layout::Kind("ghos"), kBoxKind = n6layout::Kind("edte");
    enum : int { kKnobCount = 2, kSwitchCount = 9, kButtonCount = 1, kGhostCount = 6, kBoxCount = 19, kMenuCount = 6 };
    // Menus and their ghosts: MIDI channel, scale type, scale key, voices,
    // output gain, stereo outputs.
    enum : int { kMenuChannel, kMenuScaleType, kMenuScaleKey, kMenuVoices, kMenuGain, kMenuOutputs };

    CN6GlobalLayer();
    ~CN6GlobalLayer() override;

    // Below the upper layer, at the left edge, over the left layer's place.
    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnPreIdle() override;
    void OnRefresh() override;
    void OnIdle(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long index) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) override;

    // Global-parameter notifications: recorded only.
    void OnN6HostGlobalParamChanged(int32_t, int32_t, int32_t, void*) override { Changed(); }
    void OnN6HostGlobalParamPitchBendValidChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamPitchBendRangeChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamFilterControlChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamFilterProgramChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamFilterAfterTouchChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamGlobalChChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamMaxVoicesChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamMasterTuneChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamKeyTransposeChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamScaleTypeChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamMicroTuneChanged(int32_t, int32_t) override { Changed(); }
    void OnN6HostGlobalParamRootKeyChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamOutputGainChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamOutputNumChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamAutomationOnOffChanged(int32_t) override { Changed(); }
    // The key-focus setting reaches the controls' focus on click only here,
    // never from a refresh: switches start without it whatever the setting.
    void OnN6HostGlobalParamKeyFocusOnOffChanged(int32_t on) override {
        m_iKeyFocusChanged.store(on != 0 ? 1 : 0);
        Changed();
    }
    void OnN6HostGlobalParamToolTipOnOffChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamInsertFxOnOffChanged(int32_t) override { Changed(); }
    void OnN6HostGlobalParamMasterFxOnOffChanged(int32_t) override { Changed(); }

    CPaxCtrlKnob* GetKnob(int i) const;
    CWynCtrlSwitch* GetGlobalSwitch(int i) const;
    CWynCtrlButton* GetButton() const { return m_pButtons; }
    CN6CtrlGhost* GetGhost(int i) const;
    CWynCtrlCharEditText* GetBox(int i) const;
    // The text a box shows.
    const char* GetBoxText(int i) const;

    // The master-tune box's typed text to the parameter value (hundredths
    // of a hertz); false when it is not a number.
    static bool ParseMasterTune(const char* text, long* value);

    // What the user is told when the settings could not be saved as the
    // default (SAVE SETTING here, Pre Load Data in the upper strip): whether
    // the write was refused, for a link it does not follow (another user's,
    // in a shared sticky folder, to the file or a folder on its path) or for
    // a file at its name it does not replace (another user's there, one the
    // system lets only its owner, the folder's owner or a privileged user
    // replace in a sticky folder, an append-only one), and whether a
    // default saved before is kept or nothing was saved.
    static const char* SaveDefaultFailure(WynWriteRefusal refusal, bool defaultKept);

private:
    void Changed() { m_bModelChanged.store(true); }
    long Global(long id, long sub = 0) const;
    void SetGlobal(long id, long sub, long value);
    // Sets every control from the model (redraw: mark the changed ones).
    void UpdateAll(bool redraw);
    void UpdateKnob(int i, long value, bool redraw);
    void UpdateBox(int i, long value, const char* text, bool redraw);
    void UpdateScaleTypeEnabling(long type, bool redraw, bool always);
    void UpdateKeyFocus(bool on);
    // The popup of ghost i.
    void PopupProc(int i);
    long ParameterOf(CWynControl* control) const;

    CPaxCtrlKnob* m_pKnobs;
    CWynCtrlSwitch* m_pGlobalSwitches;
    CWynCtrlButton* m_pButtons;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pBoxes;
    CWynPopupMenu* m_apMenus[kMenuCount];
    CN6StateQuestion m_mQuestion;
    std::atomic<bool> m_bModelChanged;
    // The key-focus setting last notified, -1 while none waits.
    std::atomic<int32_t> m_iKeyFocusChanged;
};
