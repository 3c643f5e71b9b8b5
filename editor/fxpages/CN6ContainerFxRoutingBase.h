// The common part of the effect routing pages of the MasterFx page (page 3)
// and the InsertFx page (page 9): the two effects' type names with their
// arrows and type menu, the switches that choose which effect the type page
// shows, the effects' on/off switches and the Pan3/Pan4 knobs with their
// switches. The page shown at creation decides for the page's whole life
// whether it edits the master effect or the current track's insert effect.
#pragma once

#include <cstdint>

#include "editor/fxpages/N6FxRoutingGeometry.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerBase.h"
#include "toolkit/CWynCtrlSwitch.h"

class CN6ContainerFxRoutingBase : public CN6ContainerBase {
public:
    enum : int { kPageMasterFx = 3, kPageInsertFx = 9 };
    enum : int { kKnobCount = 2, kGhostCount = 2, kEditTextCount = 2, kMenuCount = 9 };
    enum : int { kSwitchCount = N6FxRoutingGeometry::kBaseSwitchCount };
    // Routing parameter ids.
    enum : long {
        kFx1Type = 0, kFx2Type = 1, kPan3 = 6, kPan4 = 7, kPlacement = 8, kFx1On = 9, kFx2On = 10,
        kReturn1Dest = 11, kReturn2Dest = 12, kReturn1Level = 13, kReturn2Level = 14,
    };
    enum : int { kRepeatStart = 40 };

    static const tagN6CtrlInfo sm_amKnobInfo[kKnobCount];
    static const tagN6CtrlInfo sm_amSwitchInfo[kSwitchCount];
    static const tagN6CtrlInfo sm_amGhostInfo[kGhostCount];
    static const tagN6CtrlInfo sm_amEditTextInfo[kEditTextCount];

    // The output pairs a page offers: "-", "1+2" .. "15+16".
    static const char sm_asOutputPairText[9][8];
    // A knob's creation row from its look, at a page point.
    static tagPaxCtrlKnobParamEx KnobRow(const N6FxRoutingGeometry::tagKnobLook& look, int x, int y);
    // Typed entry only from a double click on the value text: true (the
    // click is taken) anywhere else on the knob.
    static bool OutsideValueText(const N6FxRoutingGeometry::tagKnobLook& look, int x, int y);

    // What a page with a series or parallel placement shows by placement
    // (0 parallel, 1 series): its background, the control places, the wire
    // patches (shifted right in parallel), and its own series and parallel
    // switches.
    struct tagPlacementLook {
        const int* backs;
        const N6FxRoutingGeometry::tagPlace (*moves)[N6FxRoutingGeometry::kMovCount];
        const N6FxRoutingGeometry::tagPatch (*patches)[N6FxRoutingGeometry::kPatchRows];
        int parallelShift;
        int series, parallel;
    };

    CN6ContainerFxRoutingBase();
    ~CN6ContainerFxRoutingBase() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;
    void IdleControls(unsigned long ms) override;
    void CreateMenuItems(CWynPopupMenu* menu, long id) override;
    void UpdateEnableDisable(long track, bool redraw) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* control, void* value) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseLButtonDoubleClick(CWynControl* control, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* control, int x, int y, int mods) override;

    // Only the notifications of the page's own effect processor (and, on
    // the insert side, of the current track) reach the page; from another
    // thread they only ask for a refresh at the next tick.
    void OnN6HostMFxRoutingParameterChanged(int32_t id, int32_t sub, int32_t value, void* data) override;
    void OnN6HostIFxRoutingParameterChanged(int32_t track, int32_t id, int32_t sub, int32_t value, int32_t stored,
                                            void* data) override;

    // The type of effect 0 or 1 of the page's processor, and setting it
    // (which also makes that effect the one shown).
    long GetFxType(long track, long effect);
    void SetFxType(long track, long effect, long type);

    // For tests and the layer.
    int GetRecordedPage() const { return m_iPage; }
    int GetRecordedMode() const { return m_iMode; }
    CPaxCtrlKnob* GetPanKnob(int i) const;
    CN6CtrlSwitch* GetBaseSwitch(int i) const;
    CN6CtrlGhost* GetTypeGhost(int i) const;
    CWynCtrlCharEditText* GetNameField(int i) const;
    CWynPopupMenu* GetTypeMenu(int i) const { return i >= 0 && i < kMenuCount ? m_apMenus[i] : nullptr; }
    CWynCtrlSwitch* GetOwnSwitch(int i) const { return m_pOwnSwitches ? &m_pOwnSwitches[i] : nullptr; }

protected:
    // Records the model's mode and page, then creates the page.
    bool Create(CWynWindowLayer* layer, CPaxHost* host, const tagWynRect* rect, CWynBmp* background);

    bool IsMaster() const { return m_iPage == kPageMasterFx; }
    long CurrentTrack() const;
    long GetRouting(long track, long id, long sub);
    void SetRouting(long track, long id, long sub, long value);
    void ResetRouting(long track, long id, long sub);

    // A routing change of the page's processor on the editor's thread: the
    // subclasses extend it with their own controls.
    virtual void RoutingChanged(long track, long id, long sub, long value);

    void UpdateKnobs(long track, bool redraw);
    void UpdateSwitches(long track, bool redraw);
    void UpdateEditTexts(long track, bool redraw);
    void UpdateBarkPartsEffectType(long track);
    void UpdateSwitchSelectedFxNo(long track, bool redraw);
    // The block switch state of an effect: selected and on 1, selected and
    // off 2, not selected and on 0, not selected and off 3.
    int BlockState(long track, long effect, long on);
    long SelectedFx(long track);
    void SelectFx(long track, long effect);

    // Moves the placement-following base controls (pan knobs and switches,
    // on/off switches) and the page's two blocks; the knobs read their
    // picture from the page's background at their new place.
    void MoveControls(const N6FxRoutingGeometry::tagPlace* places, CWynControl* block1, CWynControl* block2);
    // The page's background for its placement, copied to the layer.
    void ShowBackground(int bitmap);
    // The wire patches of the pan switches' case, shifted right by dx.
    void DrawPatches(const N6FxRoutingGeometry::tagPatch (*cases)[N6FxRoutingGeometry::kPatchRows], int dx,
                     long track);
    void SetPan(int knob, long value, bool redraw);
    // Pops up a 9-item output-pair menu at a click area; answers the
    // choice, -1 for none or the current one.
    int PopupOutputMenu(CWynPopupMenu* menu, const N6FxRoutingGeometry::tagArea& area, int current);
    void DisableOutputItems(CWynPopupMenu* menu);
    static void FillOutputMenu(CWynPopupMenu* menu);
    bool IsPressedArrow(int i) const;

    // The page's own switches from its geometry table, cut from `back`: an
    // insert page's in the insert look and from their own places. The two
    // effect blocks among them follow the effects' state; the base idles
    // and destroys them.
    void CreateOwnSwitches(const N6FxRoutingGeometry::tagSwitch* table, int count, bool insert, int back,
                           int block1, int block2);
    // The blocks' states for the track, then every own switch drawn: the
    // last step of a page's refresh.
    void UpdateOwnSwitches(long track);
    // A press on the series (placement 1) or the parallel (0) switch.
    void ChoosePlacement(long track, long placement);

    // Such a page's refresh up to its own values: the placement's picture
    // and places, the base's controls, the placement switches. Answers the
    // placement.
    int RefreshPlacement(long track, const tagPlacementLook& look);

    CPaxCtrlKnob* m_pKnobs;
    CN6CtrlSwitch* m_pSwitches;
    CN6CtrlGhost* m_pGhosts;
    CWynCtrlCharEditText* m_pEditTexts;
    CWynPopupMenu* m_apMenus[kMenuCount];
    CWynCtrlSwitch* m_pOwnSwitches;
    int m_iOwnSwitchCount;
    int m_aiOwnBlock[2];
    int32_t m_iMode;
    int32_t m_iPage;
    int32_t m_iR1, m_iR2, m_iR3, m_iR4;

private:
    const tagN6CtrlInfo* InfoOf(const CWynControl* control) const;
    void ShowTypeMenu(long track, int effect);
    void PressArrow(long track, int effect, int direction);
    void CheckSwitchFxTypeIncDec();
    void CheckSwitchMouseDownReset();
    void TypedPan(long track, int knob, const char* text);
    void ShowRoutingChange(long id, long sub, long value);
};
