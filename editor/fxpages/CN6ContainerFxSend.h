// One row of the MasterFx page in Multi mode: the two effect sends of the
// track whose strip index the row has.
#pragma once

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/fxpages/N6FxRoutingGeometry.h"
#include "editor/pages/CN6ContainerBase.h"

// One track's row of two send knobs, listening to the host for changes to those sends. Create
// places the row by its index, which also serves as the track number in every model call. Changes
// that cannot be shown at once are marked in a bit mask and handed to ApplyRecordedChanges.
class CN6ContainerFxSend : public CN6ContainerBase {
public:
    enum : int { kKnobCount = 2 };
    // Track parameter ids used to read, write and reset the sends.
    enum : long { kSend1 = 26, kSend2 = 27 };
    static const tagN6CtrlInfo sm_amKnobInfo[kKnobCount];

    CN6ContainerFxSend();
    ~CN6ContainerFxSend() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host, long index);
    int GetOffsetX() override { return N6FxRoutingGeometry::kSendPage.left; }
    int GetOffsetY() override { return N6FxRoutingGeometry::kSendPage.top; }
    int GetWidth() override { return N6FxRoutingGeometry::kSendPage.width; }
    // Create also uses this as the distance between rows, so changing it moves every row but the
    // first.
    int GetHeight() override { return N6FxRoutingGeometry::kSendPage.height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostTrackParamSend1Changed(int32_t track, int32_t value) override;
    void OnN6HostTrackParamSend2Changed(int32_t track, int32_t value) override;

    // Null before the knobs exist or for an index other than 0 and 1.
    CPaxCtrlKnob* GetSendKnob(int i) const { return m_pKnobs && i >= 0 && i < kKnobCount ? &m_pKnobs[i] : nullptr; }

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    enum : uint32_t { kChangedSend1 = 1u << 0, kChangedSend2 = 1u << 1 };
    long Track() const { return m_iStripIndex; }
    void SetSend(int knob, long value, bool redraw);

    // Array of kKnobCount knobs, made in OnCreate and released in OnDestroy; code that may run
    // outside that span tests it for null.
    CPaxCtrlKnob* m_pKnobs;
};
