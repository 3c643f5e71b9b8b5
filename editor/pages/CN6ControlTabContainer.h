// What the Control tab's two pages share: one row of big knobs, each on one
// program parameter of the current track, built from a geometry table;
// turning, typing, Command-click reset and the hand cursor; notifications
// set the knob of their parameter.
#pragma once

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "editor/pages/N6ControlPageGeometry.h"

class CN6ControlTabContainer : public CN6ContainerBase {
public:
    CN6ControlTabContainer();
    ~CN6ControlTabContainer() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);
    int GetOffsetX() override { return Page().left; }
    int GetOffsetY() override { return Page().top; }
    int GetWidth() override { return Page().width; }
    int GetHeight() override { return Page().height; }

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void UpdateEnableDisable(long track, bool update) override;

    void CreateKnobs();
    void DestroyKnobs();
    void UpdateKnobs(long track, bool update);
    virtual void UpdateKnob(int knob, long track, bool update);

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    void OnN6HostMidiMessageReceived(int32_t) override {}

    int KnobCount() const { return m_iKnobCount; }
    CPaxCtrlKnob* GetKnob(int i) const { return m_pKnobs && i >= 0 && i < m_iKnobCount ? &m_pKnobs[i] : nullptr; }
    const tagN6CtrlInfo& KnobInfo(int i) const { return m_amKnobInfo[i]; }

protected:
    enum : int { kMaxKnobs = 8 };
    virtual const N6ControlPageGeometry::tagPage& Page() const = 0;
    virtual const N6ControlPageGeometry::tagKnob* Knobs() const = 0;
    virtual int Count() const = 0;
    // Adjusts a copy of knob i's creation row before the knobs are made.
    virtual void AdjustRow(int, tagPaxCtrlKnobParamEx*, int*) {}
    virtual void AfterCreate() {}
    // Drawing on the background before the knobs, and after their update.
    virtual void DrawParts(long) {}
    virtual void AfterUpdate(long) {}
    // A notification of parameter knob for the track.
    void OnKnobParam(int knob, int32_t track);

    CPaxCtrlKnob* m_pKnobs;
    int m_iKnobCount;
    tagN6CtrlInfo m_amKnobInfo[kMaxKnobs];

private:
    int KnobIndex(const CWynControl* control) const;
};
