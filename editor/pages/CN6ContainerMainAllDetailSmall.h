// Table 0's compact row of one track: its number switch (which makes the
// track current) and eight value bars without text.
#pragma once

#include "editor/pages/CN6ContainerMainAllDetailBase.h"

class CWynCtrlSwitch;

class CN6ContainerMainAllDetailSmall : public CN6ContainerMainAllDetailBase {
public:
    CN6ContainerMainAllDetailSmall();
    ~CN6ContainerMainAllDetailSmall() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host, long row);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    // Does nothing on a change of the current track; the number switch follows through
    // UpdateSwitchTrackNum, which OnRefresh also calls.
    void OnN6HostCurTrackNumChanged(int32_t, int32_t, int32_t) override {}

    CWynCtrlSwitch* GetTrackSwitch() const { return m_pSwitch; }
    void UpdateSwitchTrackNum(long track, bool update);
    // Makes the given track current unless it already is; the control argument is not used.
    void SwitchIntProcTrackNum(CWynControl* control, long track);

protected:
    void MenuPoint(int k, long* x, long* y) const override;
    // The bars are created with no digits, so there is no text to type over and a double click
    // returns false.
    bool HasTypedEntry() const override { return false; }
    void CreateControls() override;
    void DestroyControls() override;

private:
    CWynCtrlSwitch* m_pSwitch;
    // Column of the bar that last reported a value, -1 before the first report.
    int m_iLastBar;
};
