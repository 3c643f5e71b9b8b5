// The write-program browser (type 7): the current track's program into a
// user slot.
#pragma once

#include "editor/layers/CN6LayerBrowserWriteCombi.h"

class CN6LayerBrowserWriteProg : public CN6LayerBrowserWriteCombi {
public:
    CN6LayerBrowserWriteProg();
    void OnSwitchProg(CWynControl* c, int v) override { CN6LayerBrowserCombi::OnSwitchProg(c, v); }
    void MaintainOkApplyButton() override;
    void OnN6HostTrackProgramNameChanged(int32_t, char*) override { m_bInfoPending.store(true); }
    void OnN6HostCurTrackNumChanged(int32_t, int32_t, int32_t) override { m_bButtonsPending.store(true); }
};
