// Table 0's large page: eight knobs for the performance parameters of the
// current track, above the compact rows of all tracks.
#pragma once

#include "editor/pages/CN6ContainerMainAllDetailBase.h"

class CPaxCtrlKnob;

class CN6ContainerMainTrackDetail : public CN6ContainerMainAllDetailBase {
public:
    CN6ContainerMainTrackDetail();
    ~CN6ContainerMainTrackDetail() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void DisableControlsForVxEdition(bool update) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLostCapture(CWynControl* control) override;

    long Track() const override;
    CPaxCtrlKnob* GetKnob(int k) const;
    // The knob's text of a value: the font's sign glyph, then two digits.
    static void FormatKnobText(long value, char* out, int size);

protected:
    CWynControl* ColumnControl(int k) const override;
    void ShowValue(int k, long value, bool redraw) override;
    const tagN6CtrlInfo* InfoOfColumn(int k) const override { return &sm_amKnobInfo[k]; }
    void MenuPoint(int k, long* x, long* y) const override;
    void CreateControls() override;
    void DestroyControls() override;

private:
    CPaxCtrlKnob* m_pKnobs;
};
