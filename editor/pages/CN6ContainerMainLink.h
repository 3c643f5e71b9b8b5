// The narrow column at the left of the Main tab: the switch between the two
// performance tables, all links on, all links off and the link of each
// track, with a bracket joining the linked tracks. Link and table state
// live in the model; the page shows them and sends presses to its setters.
#pragma once

#include <cstdint>

#include "editor/pages/CN6ContainerBase.h"

class CN6CtrlSwitch;

class CN6ContainerMainLink : public CN6ContainerBase {
public:
    enum : int { kSwitchTable = 0, kSwitchAllOn = 1, kSwitchAllOff = 2, kSwitchLink = 3, kSwitchCount = 11 };
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];

    CN6ContainerMainLink();
    ~CN6ContainerMainLink() override;

    bool Create(CWynWindowLayer* layer, CPaxHost* host);

    int GetOffsetX() override;
    int GetOffsetY() override;
    int GetWidth() override;
    int GetHeight() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    void OnN6HostCurPerformanceTableChanged(int32_t track, int32_t table) override;
    void OnN6HostCurPerformanceLinkChanged(int32_t track, int32_t on) override;
    void OnN6HostCurPerformanceLinkAllOnChanged(int32_t on) override;
    void OnN6HostCurPerformanceLinkAllOffChanged(int32_t on) override;

    CN6CtrlSwitch* GetSwitch(int i) const;
    // The tracks the bracket joins (bit t), and its first and last row;
    // first = last = -1 when nothing is drawn.
    static void LinkBracket(const long links[8], int* first, int* last);

protected:
    void ApplyRecordedChanges(uint32_t bits) override;

private:
    void UpdateSwitches(bool redraw);
    void DrawLinkLine();

    CN6CtrlSwitch* m_pSwitches;
};
