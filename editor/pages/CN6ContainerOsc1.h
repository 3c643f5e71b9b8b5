// Oscillator 1's page: the common oscillator controls plus the multisound
// name box (drag or arrow keys to load another multisound) and the switch
// that opens the multisound browser. Oscillator 2's page is the same page
// on the other oscillator.
#pragma once

#include "editor/pages/CN6OscContainer.h"
#include "toolkit/CWynCtrlCharEditText.h"

class CN6ContainerOsc1 : public CN6OscContainer {
public:
    static const tagN6CtrlInfo sm_amSwitchInfo[1];
    static const tagN6CtrlInfo sm_amEditTextInfo[1];

    CN6ContainerOsc1();
    ~CN6ContainerOsc1() override;

    bool CreateControls() override;
    void DestroyControls() override;
    void IdleControls(unsigned long ms) override;

    void CreateSwitch();
    void DestroySwitch();
    void CreateEditText();
    void DestroyEditText();
    void UpdateSwitch(long track, bool update);
    void UpdateEditText(long track, bool update);
    void UpdateSwitchMultisoundBrowser(long, bool) {}
    void UpdateEditTextMultisound(long track, bool update);

    void OnN6HostOsc1MultisoundNameChanged(int32_t track, int32_t index, const char* name) override;
    void OnN6HostOsc2MultisoundNameChanged(int32_t track, int32_t index, const char* name) override;
    void OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) override;

    CWynCtrlSwitch* GetBrowserSwitch() const { return m_pSwitches; }
    CWynCtrlCharEditText* GetNameBox() const { return m_pEditTexts; }

protected:
    const N6OscPageGeometry::tagPage& Page() const override { return N6OscPageGeometry::kOsc1Page; }
    void UpdatePageControls(long track, bool update) override;
    void EnablePageControls(bool on) override;
    void RedrawPageControls() override;
    void PageIntValue(CWynControl* control, long track, int value) override;
    // The browser of this oscillator: 2 for oscillator 1, 3 for oscillator 2.
    int BrowserType() const { return 2 + Osc(); }
    // Whether the browser switch may light (oscillator 2 needs double mode).
    virtual bool BrowserSwitchAllowed(long) { return true; }

    void SwitchIntProcMultisoundBrowser(CWynControl* control, int value);
    void EditTextIntProcMultisound(CWynControl* control, long track, int value);

    CWynCtrlSwitch* m_pSwitches;
    CWynCtrlCharEditText* m_pEditTexts;

private:
    void OnName(int osc, int32_t track, int32_t index, const char* name);
};
