// The common base of the Main tab's performance pages (the knob page of the
// current track, the compact rows and the full rows): the eight value bars,
// the controller menu with learning, the handlers of the eight performance
// parameters and the host's begin and end of an edit gesture, for the
// gesture's track or, when it is linked, for every linked track.
#pragma once

#include <cstdint>

#include "editor/pages/CN6ContainerBase.h"

class CPaxCtrlValueBar;

class CN6ContainerMainAllDetailBase : public CN6ContainerBase {
public:
    enum : int { kColumnCount = 8 };
    static const tagN6CtrlInfo sm_amValueBarInfo[kColumnCount];
    static const tagN6CtrlInfo sm_amKnobInfo[kColumnCount];

    CN6ContainerMainAllDetailBase();
    ~CN6ContainerMainAllDetailBase() override;

    bool OnCreate() override;
    void OnDestroy() override;

    // Column k's host parameter for track 0; -1 outside 0-7.
    static long GetValueBarParamIndex(long k);
    static long GetKnobParamIndex(long k) { return GetValueBarParamIndex(k); }
    // The column of a track parameter, -1 for none.
    static int ColumnOfParam(long param);

    // Shows the learn menu at a window point for a track parameter and acts
    // on the choice.
    virtual void DisableControlsForVxEdition(bool update);

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    void OnWynCtrlBeginEdit(CWynControl* control) override;
    void OnWynCtrlEndEdit(CWynControl* control) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseRButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLostCapture(CWynControl* control) override;

    void OnN6HostTrackParamOscBalanceChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamResonanceChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamVdfCutoffChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamVdfEgIntensityChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamAttackTimeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamDecayTimeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamReleaseTimeChanged(int32_t track, int32_t value) override;
    void OnN6HostTrackParamDryEffectBalanceChanged(int32_t track, int32_t value) override;
    void OnN6HostClearPart(int32_t track) override;

    CPaxCtrlValueBar* GetValueBar(int k) const;
    CWynPopupMenu* GetCCListMenu() const { return m_pCCListMenu; }
    CWynPopupMenu* GetLearnMenu() const { return m_pLearnMenu; }
    // The track the page shows: its row, or the current track.
    virtual long Track() const;

protected:
    // The controls of column k (bars or knobs) and how a value shows on them.
    virtual CWynControl* ColumnControl(int k) const;
    virtual void ShowValue(int k, long value, bool redraw);
    virtual const tagN6CtrlInfo* InfoOfColumn(int k) const { return &sm_amValueBarInfo[k]; }
    // The controller menu's window point for column k.
    virtual void MenuPoint(int k, long* x, long* y) const = 0;
    // Whether a double click opens typed entry.
    virtual bool HasTypedEntry() const { return true; }
    // The refresh of the page's own background and extras, before the values.
    virtual void CreateControls() = 0;
    virtual void DestroyControls();
    void CreateValueBars(bool withText);
    void CreateCCMenus();
    void UpdateValues(bool redraw);
    void ApplyRecordedChanges(uint32_t bits) override;
    // The column whose control reported, -1 for another control.
    int ColumnOf(const CWynControl* control) const;
    void CopyBackground(int trimBottom);

    CPaxCtrlValueBar* m_pValueBars;
    CWynPopupMenu* m_pCCListMenu;
    CWynPopupMenu* m_pLearnMenu;

private:
    void ParamChanged(int k, int32_t track, int32_t value);
    void EditGesture(const CWynControl* control, bool begin);
};
