// The controller-map overlay: a transparent layer over the edit pages that
// writes beside each performance parameter the number of the MIDI
// controller assigned to it ("--" for none), in ten groups of displays of
// which the Main page's two layouts and the Program strip are shown. The
// learn overlay and the all-view derive from it.
//
// The model's notifications (also from the audio thread while a controller
// is learnt) only record: which parameter's display changes to what, and a
// refresh; displays are set, shown and drawn at the next idle step.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/N6ControlMapGeometry.h"

class CN6CtrlCCDisplay;
class CWynOffscreenContext;
struct tagN6CtrlLearnParam;

class CN6ControlMapLayer : public CN6LayerBase {
public:
    using Group = N6ControlMapGeometry::Group;
    static constexpr int kParams = 28;

    CN6ControlMapLayer();
    ~CN6ControlMapLayer() override;

    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnPreIdle() override { PreIdle(); }
    void OnIdle(unsigned long ms) override { IdleControls(static_cast<long>(ms)); }

    // Clicks and moves fall through to the pages beneath.
    bool OnWynMouseLButtonDown(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseLButtonUp(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseRButtonDown(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseRButtonDoubleClick(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseRButtonUp(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseMButtonDown(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseMButtonDoubleClick(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseMButtonUp(CWynMouse*, int, int, int) override { return false; }
    bool OnWynMouseMove(CWynMouse*, int, int, int) override { return false; }

    void OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t, int32_t, void*) override;
    void OnN6HostIFxRoutingParameterChanged(int32_t, int32_t id, int32_t, int32_t, int32_t, void*) override;
    void OnN6HostCurMFxNumChanged(int32_t) override { NeedRefreshSelf(true); }
    void OnN6HostCurIFxNumChanged(int32_t) override { NeedRefreshSelf(true); }
    void OnN6HostCurPerformanceTableChanged(int32_t, int32_t) override;

    // The layer manager's mode and page steps.
    virtual void SetMode(int newMode, int oldMode);
    virtual void SetPage(int page);

    uint32_t GetBackColorLayer() const { return N6ControlMapGeometry::kBackColor; }
    uint32_t GetBackColorPerfLearn() const { return N6ControlMapGeometry::kPerfLearnColor; }

    // The group operations, the group named by its argument.
    long GetNumLearns(Group g) const { return N6ControlMapGeometry::kGroups[g].count; }
    bool GetLearnParam(Group g, long row, tagN6CtrlLearnParam* out) const;
    static long GetConvertIndex(Group g, long parameter);
    long GetLearnIndex(Group g, long index, bool byParameter) const;
    void SetLearnIndex(Group g, long index, const char* text, long blink, bool byParameter, bool redraw);
    void UpdateLearns(Group g, bool force, bool flush);
    void UpdateLearnIndex(Group g, long parameter, bool force, bool flush);
    void ShowLearns(Group g, bool redraw);
    void HideLearns(Group g, bool redraw);
    void ShowLearnIndex(Group g, long parameter, bool redraw);
    void HideLearnIndex(Group g, long parameter, bool redraw);
    void HideAllLearns(bool redraw);
    CN6CtrlCCDisplay* GetDisplay(Group g, long row) const;

    // The highlight column behind a parameter on the Main page's layouts.
    void DrawMainIndex(CWynOffscreenContext* ctx, long parameter, bool flush);
    void DrawMainTableIndex(CWynOffscreenContext* ctx, long parameter, bool flush);

    // "--" or the controller's two digits.
    static void FormatCC(long cc, char* out);
    int GetPageOnView() const { return m_iPageOnView; }

protected:
    bool CreateControls();
    void DestroyControls();
    bool CreateLearns(Group g);
    void DestroyLearns(Group g);
    virtual void PreIdle();
    virtual void IdleControls(long ms);
    // Ends a running learn: the layer manager's fields and the model's capture.
    void DropLearn();
    // The Main page's group the current track's table shows.
    Group MainGroup() const;
    // Records what a parameter's display shows next (any thread); applied
    // to every shown group at the next idle step.
    void RecordDisplay(long parameter, long cc, bool blink);
    void ApplyRecordedDisplays();
    // Which groups show for the model's mode, page and table (bit per
    // group): kept by the editor's thread so that the notification handlers,
    // which may run on the audio thread, read nothing else of the model.
    virtual uint32_t ComputeShownGroups() const;
    void UpdateShownGroups() { m_uShownGroups.store(ComputeShownGroups()); }
    // The shown groups that have a display for the parameter.
    bool IsShownParameter(long parameter, Group* group) const;
    bool IsLearnArmed() const;
    long LearnIndex() const;
    bool IsLearnAssign() const;
    void SetLearnFields(long index, int state);

    std::vector<CN6CtrlCCDisplay*> m_aLearns[N6ControlMapGeometry::kGroupCount];
    int32_t m_iPageOnView;
    CWynOffscreenContext* m_pBackContext;

    std::atomic<uint32_t> m_uShownGroups;
    std::atomic<int32_t> m_iCurrentTrack;

private:
    // Per parameter: bit 8 recorded, bit 7 blinking, low byte cc + 1.
    std::atomic<int32_t> m_aiRecorded[kParams];
};
