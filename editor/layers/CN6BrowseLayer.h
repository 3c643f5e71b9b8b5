// The preset browser: the layer on top of the editor in which combinations,
// programs, multisounds, drum sounds and drum kits are found (by card or by
// category), auditioned and chosen, and in which the write browsers choose
// the user slot the current data goes into. It swallows every click that
// none of its controls takes.
//
// This class holds the whole behaviour; the nine browser classes give their
// layout (N6BrowserGeometry.h) and a few overrides. The model owns the
// audition and the saved status of each browser type; the browser only
// picks the model call, and saves its status when it goes.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/N6BrowserGeometry.h"
#include "toolkit/CWynCtrlList.h"

class CN6CtrlList;
class CPaxCtrlScrollBar;
class CWynControl;
class CWynDragFlavor;
class CWynOffscreenContext;
struct tagN6BrowserStatus;

// The data kept with each list item and carried in drags.
struct tagN6BrowserItemData {
    int32_t dataType;
    int32_t card;
    int32_t index;
    int32_t reserved;
};

class CN6BrowseLayer : public CN6LayerBase {
public:
    enum DataType : int32_t { kCombi = 0, kProg = 1, kMultiSound = 2, kDrumSound = 3, kDrumKit = 4 };
    enum BrowseMode : int32_t { kSearch = 0, kCard = 1 };
    enum Group : int { kModeGroup, kInstGroup, kCharGroup, kCardGroup, kWriteBankGroup, kButtonGroup, kBoxGroup, kGroups };
    enum Button : int { kSolo = 0, kCancel = 1, kApply = 2, kOk = 3, kClose = 4 };
    enum CardStatus : int32_t { kCardLoads = 1, kCardHidden = 2, kCardDisabled = 4 };
    static constexpr int kIdLength = 16;
    static constexpr int kHeaderSize = 32;
    static const char sm_asCardTextShort[N6BrowserGeometry::kNumCards][4];
    static const int32_t sm_aiSearchOrder[N6BrowserGeometry::kNumCards];
    static const int32_t sm_aiCardStatus[N6BrowserGeometry::kNumCards];

    CN6BrowseLayer();
    ~CN6BrowseLayer() override;

    // Mouse: nothing under the browser hears a click.
    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseLButtonUp(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseRButtonDown(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseRButtonDoubleClick(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseRButtonUp(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseMButtonDown(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseMButtonDoubleClick(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseMButtonUp(CWynMouse*, int, int, int) override { return true; }
    bool OnWynMouseMove(CWynMouse*, int, int, int) override { return true; }

    bool OnCreate() override;
    bool OnDestroy() override;
    // The model shows this type again with a new status (the memory-card
    // layer, the instrument box): the next idle step takes it over.
    void OnN6HostBrowserLayerTypeChanged(int32_t track, int32_t type) override;

    void OnWynCtrlIntValueChanged(CWynControl* control, int value) override;
    bool OnWynCtrlDragTrackingEnterControl(CWynControl*, CWynDragFlavor*, int x, int y, int mods, int* effect) override;
    bool OnWynCtrlDragTrackingInControl(CWynControl*, CWynDragFlavor*, int x, int y, int mods, int* effect) override;
    bool OnWynCtrlDragTrackingLeaveControl(CWynControl*) override;
    bool OnWynCtrlDragReceive(CWynControl*, CWynDragFlavor*, int x, int y, int mods, int* effect) override;
    bool OnWynCtrlEvent(CWynControl* control, int event, int param, void* data) override;

    void GetDefaultRect(tagWynRect* rect) override;
    void OnPreIdle() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;

    // The panel's rows.
    virtual const tagN6BrowserLayout& GetLayout() const;

    // State.
    int32_t GetBrowserType() const { return m_iBrowserType; }
    int32_t GetBrowseMode() const { return m_iBrowseMode; }
    int32_t GetDataType() const { return m_iDataType; }
    int32_t GetOscillator() const { return m_iOsc; }
    void SetOscillator(int32_t osc) { m_iOsc = osc; }
    uint32_t GetInstrumentFlags() const { return m_uInstFlags; }
    uint32_t GetCharacterFlags() const { return m_uCharFlags; }
    uint32_t GetFoundInstruments() const { return m_uFoundInst; }
    uint32_t GetFoundCharacters() const { return m_uFoundChar; }
    int32_t GetDisplayCardIndex() const { return m_iDisplayCard; }
    int32_t GetCardIndex() const { return m_iCardIndex; }
    int32_t GetWriteBank() const { return m_iCardIndex; }
    int32_t GetProgramIndex() const { return m_iProgramIndex; }
    int32_t GetGroup() const { return m_iGroup; }
    bool IsWriteMode() const { return m_bWriteMode; }
    const uint8_t* GetInstanceId() const { return m_aId; }

    void SetBrowseMode(int32_t mode, bool redraw);
    void SetDataType(int32_t type, bool redraw);
    virtual void SetDisplayCardIndex(long card, bool force);
    virtual void SetCardIndex(long card, bool force);
    virtual void SetProgramIndex(long index);
    virtual bool IsProgramIndexValid(long index);
    void SetCardAndProgram(long card, long index);
    void SetGroup(int32_t group);
    virtual void Sync() {}
    virtual int32_t GetCardStatus(long card) const;
    virtual void SetWriteBank(long bank, bool force);
    virtual bool IsInstrumentIndexValid(long i) const;
    bool GetInstrumentStatus(long i) const;
    virtual void SetInstrumentFlags(unsigned long flags, bool redraw);
    bool GetCharacterStatus(long i) const;
    virtual void SetCharacterFlags(unsigned long flags, bool redraw);
    virtual long GetCharacterPair(long) const { return -1; }
    bool IsCardIndexValid(long card) const;
    long GetCardCount(long card) const;  // items of the data type on the card
    long GetCardIndexForCardSwitch(int group, int i) const;
    long GetBmpIndexForCardSwitch(int group, int i) const;
    virtual bool CanUseSoloMode() const { return false; }

    // Status kept by the model.
    void SetStatus();
    void RestoreStatus();
    void SaveStatus();

    // Controls.
    CWynControl* GetControl(int group, int i) const;
    int GetNumControls(int group) const;
    CN6CtrlList* GetList() const { return m_pList; }
    CPaxCtrlScrollBar* GetScrollBar() const { return m_pScrollBar; }
    const tagN6BrowserItemData* GetItemData(int i) const;
    long GetSelectedItemCardIndex() const;
    long GetSelectedItemProgramIndex() const;
    virtual int GetNumListColumns() const { return GetLayout().listColumns > 0 ? GetLayout().listColumns : 1; }
    virtual int GetNumListLines() const { return GetLayout().listLines > 0 ? GetLayout().listLines : 1; }

    // Search, cards and list.
    void RefreshList();
    void ClearListItems(bool redraw);
    void InsertListItem(long position, const char* name, const tagN6BrowserItemData* data, bool redraw);
    void ReloadListItemName(long i);
    void GetItemName(int32_t dataType, long card, long index, char* name) const;
    void MaintainInstCharSwitches();
    virtual void RefreshInstSwitches(bool redraw);
    virtual void RefreshCharSwitches(bool redraw);
    void RefreshModeSwitches(bool redraw);
    void RefreshSearchSwitches(bool redraw);
    void RefreshWriteBankSwitches(bool redraw);
    void RefreshCardSwitches(int group);
    void RefreshInfo(bool redraw);
    void DrawCardInfo(bool redraw);

    // Switch handlers (on press).
    virtual void OnSwitchCombi(CWynControl*, int) {}
    virtual void OnSwitchProg(CWynControl*, int) {}
    void OnSwitchSearch(CWynControl*, int value);
    void OnSwitchCard(CWynControl*, int value);
    void OnSwitchFD(CWynControl*, int value);
    void OnSwitchWriteBank(CWynControl*, int i, int value);
    void OnSwitchInstAllClear(CWynControl*, int value);
    void OnSwitchCharAllClear(CWynControl*, int value);
    virtual void OnSwitchInstrument(CWynControl*, int i, int value);
    void OnSwitchCharacter(CWynControl*, int i, int value);
    void OnSwitchCardIndex(CWynControl*, int i, int value);

    // Audition and apply.
    void OnButtonSolo();
    void OnButtonCancel();
    void OnButtonApply();
    void OnButtonOk();
    void OnScrollBar(int value);
    virtual void OnListItemSelected(const tagN6BrowserItemData* item);
    virtual void OnListItemDetermined(const tagN6BrowserItemData*) { OnButtonOk(); }
    void Apply();
    void RestoreSound();
    void SetSoloMode(bool on);
    bool GetSoloFlag() const;
    void RefreshButtons(bool redraw);
    virtual void MaintainOkApplyButton();

    // Drag, copy and paste.
    static uint32_t GetDragType(int32_t dataType);
    static size_t GetRecordSize(int32_t dataType);
    void OnListItemTrackDrag(int index, CWynCtrlList::tagListItemDragInfo* info, const tagN6BrowserItemData* item);
    // The drop of one payload on slot target of the displayed card; the
    // action reported to the drag service.
    int OnDragReceive(const CWynDragFlavor* flavours, long target, int mods);
    void OnListEventPopupMenu(CWynCtrlList* list, int index, void* point);
    bool IsPastable(int index) const;
    // Copy (0) or Paste (1) on item index, as the context menu does.
    void DoContextCommand(int command, int index);
    // Fills a drag payload for the item: false when it cannot be dragged.
    bool BuildDragPayload(const tagN6BrowserItemData& item, std::vector<uint8_t>* payload) const;

protected:
    virtual bool CreateControls();
    virtual void DestroyControls();
    void Adopt(CWynControl* control);
    void DrawBackground();
    bool CreateContextMenu();
    void DestroyContextMenu();
    void SwitchProcCardFD(int group);
    void FillSearch();
    void FillCard(long card);
    void FillWriteBank();
    void SelectAfterFill();
    void ScrollListTo(int line, bool redraw);
    int FindItem(long card, long index) const;
    void SelectItem(int index);
    void SetListLineAndScroll(bool redraw);
    int DropActionFor(const CWynDragFlavor* flavours, int mods) const;
    void SelectDropTarget(long target);

    uint8_t m_aId[kIdLength];
    int32_t m_iBrowserType;
    int32_t m_iBrowseMode;
    int32_t m_iDataType;
    int32_t m_iOsc;
    uint32_t m_uInstFlags;
    uint32_t m_uCharFlags;
    uint32_t m_uFoundInst;
    uint32_t m_uFoundChar;
    int32_t m_iDisplayCard;
    int32_t m_iCardIndex;
    int32_t m_iProgramIndex;
    int32_t m_iGroup;
    uint32_t m_uKeyModifiers;
    bool m_bWriteMode;
    std::vector<CWynControl*> m_apGroup[kGroups];
    CN6CtrlList* m_pList;
    CPaxCtrlScrollBar* m_pScrollBar;
    CWynOffscreenContext* m_pBackground;
    CWynPopupMenu* m_pContextMenu;
    // Set by notifications (any thread); the next idle step acts on them.
    std::atomic<bool> m_bInfoPending{false};
    std::atomic<bool> m_bButtonsPending{false};
    std::atomic<bool> m_bSoundChanged{false};
    std::atomic<bool> m_bStatusPending{false};
    // The sound-change step of the sound browsers (their own Sync).
    virtual void OnSoundChanged() {}
};
