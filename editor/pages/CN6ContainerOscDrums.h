// The drums oscillator's page: oscillator 1's common controls playing the
// program's drum kit, the kit's name box (drag to load another kit, double
// click to rename it) and the drum-kit browser switch. The kit's write
// switch exists but this edition never shows it.
#pragma once

#include "editor/pages/CN6OscContainer.h"
#include "toolkit/CWynCtrlCharEditText.h"

class CN6ContainerOscDrums : public CN6OscContainer {
public:
    enum : int { kSwitchBrowser, kSwitchWrite, kSwitchCount };
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amEditTextInfo[1];

    CN6ContainerOscDrums();
    ~CN6ContainerOscDrums() override;

    bool CreateControls() override;
    void DestroyControls() override;
    void IdleControls(unsigned long ms) override;

    void CreateSwitches();
    void DestroySwitches();
    void CreateEditText();
    void DestroyEditText();
    void UpdateSwitches(long track, bool update);
    void UpdateEditText(long track, bool update);
    void UpdateEditTextDrumKit(long track, bool update);

    void OnN6HostDrumKitNameChanged(int32_t track, int32_t index, const char* name) override;
    void OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) override;

    CWynCtrlSwitch* GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
    CWynCtrlCharEditText* GetNameBox() const { return m_pEditTexts; }

protected:
    const N6OscPageGeometry::tagPage& Page() const override { return N6OscPageGeometry::kDrumsPage; }
    bool LevelNeedsClearable() const override { return false; }
    void MoveControls(long track) override;
    void UpdatePageControls(long track, bool update) override;
    void EnablePageControls(bool on) override;
    void RedrawPageControls() override;
    void DisableControlsForVxEdition(bool update) override;
    void PageIntValue(CWynControl* control, long track, int value) override;
    void PagePtrValue(CWynControl* control, long track, const char* text) override;

    void SwitchIntProcDrumKitBrowser(CWynControl* control, int value);
    void SwitchIntProcDrumKitBrowserWrite(CWynControl* control, int value);
    void EditTextIntProcDrumKit(CWynControl* control, long track, int value);

private:
    CWynCtrlSwitch* m_pSwitches;
    CWynCtrlCharEditText* m_pEditTexts;
};
