// The all-view: beside every performance parameter of the page on view,
// the controller assigned to it; the parameter being learnt blinks. It
// stays open when a learn finishes.
#pragma once

#include "editor/layers/CN6ControlMapLayer.h"

class CN6LayerControlMapAllView : public CN6ControlMapLayer {
public:
    CN6LayerControlMapAllView();
    ~CN6LayerControlMapAllView() override;

    void OnRefresh() override;
    void OnN6HostSetTrackParamCC(int32_t assigned, int32_t parameter, int32_t controller) override;

    // Every display of the group with its controller; only the learnt
    // parameter's blinks.
    void RefreshLearns(Group group, long learnIndex, bool redraw);
};
