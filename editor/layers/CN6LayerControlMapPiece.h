// The learn overlay: opened by "Learn" on a parameter while no overlay is
// shown, it shows that parameter's display blinking with the highlight
// column behind it, and closes itself once the parameter has received a
// controller by learning.
#pragma once

#include "editor/layers/CN6ControlMapLayer.h"

class CN6LayerControlMapPiece : public CN6ControlMapLayer {
public:
    CN6LayerControlMapPiece();
    ~CN6LayerControlMapPiece() override;

    void OnRefresh() override;
    void OnN6HostSetTrackParamCC(int32_t assigned, int32_t parameter, int32_t controller) override;
    // A table switch neither drops the learn nor refreshes this overlay.
    void OnN6HostCurPerformanceTableChanged(int32_t, int32_t) override {}
    void SetMode(int newMode, int oldMode) override;
    void SetPage(int page) override;

    void LearnOnProc(long track, long parameter, long controller);

protected:
    uint32_t ComputeShownGroups() const override;
};
