// The names over the send rows of the MasterFx page in Multi mode: each
// lights while the pointer is over a knob of its send.
#pragma once

#include "toolkit/CWynCtrlSwitch.h"
#include "editor/fxpages/N6FxRoutingGeometry.h"
#include "editor/pages/CN6ContainerBase.h"

class CN6ContainerFxSendParamName : public CN6ContainerBase {
public:
    enum : int { kSwitchCount = 2 };

    CN6ContainerFxSendParamName();
    ~CN6ContainerFxSendParamName() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override { return N6FxRoutingGeometry::kSendNamePage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kSendNamePage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kSendNamePage.width; }
    int GetHeight() override { return N6FxRoutingGeometry::kSendNamePage.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;

    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    void OnN6HostLightingParamNameChanged(int32_t index, int32_t on) override;

    CWynCtrlSwitch* GetNameSwitch(int i) const { return m_pSwitches && i >= 0 && i < kSwitchCount ? &m_pSwitches[i] : nullptr; }

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    CWynCtrlSwitch* m_pSwitches;
    // What the last notification asked each name to show, for the tick.
    std::atomic<int32_t> m_aiLit[kSwitchCount];
};
