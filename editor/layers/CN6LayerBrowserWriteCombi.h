// The write-combination browser (type 6): the slot of user bank U01 the
// current combination is written into, with the categories to store.
#pragma once

#include "editor/layers/CN6LayerBrowserCombi.h"

class CN6LayerBrowserWriteCombi : public CN6LayerBrowserCombi {
public:
    CN6LayerBrowserWriteCombi();
    bool CanUseSoloMode() const override { return false; }
    void OnSwitchCombi(CWynControl*, int) override {}
    void OnN6HostCurCombiNameChanged(char*) override { m_bInfoPending.store(true); }
};
