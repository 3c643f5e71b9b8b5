// The Osc page's basic page: the program's oscillator mode (single, double,
// drums), voice assign (mono, poly) and hold.
#pragma once

#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlSwitch.h"

// Declares a page whose one array of six switches covers three settings of a track: oscillator
// mode, assign and hold. Changes in the model arrive through the OnN6HostProgParam overrides, and
// the user's clicks through the OnWynCtrl overrides. Each setting has its own updater and its own
// switch procedure; the procedures share one signature, so a table can hold one per switch.
class CN6OscBasicContainer : public CN6ContainerBase {
public:
    // Sizes both static tables, so a new switch needs a row in each, at the same index.
    enum : int { kSwitchCount = 6 };
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];

    CN6OscBasicContainer();
    ~CN6OscBasicContainer() override;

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

    void CreateSwitches();
    void DestroySwitches();
    void UpdateSwitches(long track, bool update);
    void UpdateSwitchOscMode(long track, bool update);
    void UpdateSwitchAssign(long track, bool update);
    void UpdateSwitchHold(long track, bool update);
    void SwitchIntProcOscMode(CWynControl* control, int index, long track, int value);
    void SwitchIntProcAssign(CWynControl* control, int index, long track, int value);
    void SwitchIntProcHold(CWynControl* control, int index, long track, int value);

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostProgParamOscModeChanged(int32_t track, int32_t newMode, int32_t oldMode) override;
    void OnN6HostProgParamAssignChanged(int32_t track, int32_t value) override;
    void OnN6HostProgParamHoldChanged(int32_t track, int32_t value) override;
    void OnN6HostMidiMessageReceived(int32_t) override {}

    // Null while there are no switches. The index is not checked, so the caller must keep it
    // within 0 to 5.
    CWynCtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    enum : uint32_t { kRecordedHideBrowser = 1u << 0 };
    using SwitchProc = void (CN6OscBasicContainer::*)(CWynControl*, int, long, int);
    // These are pointers to member functions, so a call needs an object as well:
    // (this->*sm_apSwitchProc[i])(...).
    static const SwitchProc sm_apSwitchProc[kSwitchCount];
    // A notification for the current track on the editor's thread.
    bool Accepts(int32_t track);

    CWynCtrlSwitch* m_pSwitches;
};
