// Table 1's full row of one track: eight value bars with their signed value
// text, under the strip of parameter names.
#pragma once

#include "editor/pages/CN6ContainerMainAllDetailBase.h"

class CN6ContainerMainAllDetail : public CN6ContainerMainAllDetailBase {
public:
    CN6ContainerMainAllDetail();
    ~CN6ContainerMainAllDetail() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host, long row);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

protected:
    void MenuPoint(int k, long* x, long* y) const override;
    void CreateControls() override;

private:
    void DrawFrame();
};
