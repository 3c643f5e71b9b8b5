// The strip across the top of the editor: the four mode switches, the File,
// Write and Utility menu switches, Browse, the name box (the current
// combination's name, or the current track's program name, stepped by number
// or retyped), the instrument box, the master-volume bar and the logo areas.
//
// Everything it shows is recomputed from the model at a refresh. Between
// refreshes the model's notifications change the boxes and the bar; they may
// come from the audio or the host's thread, so they only record what changed
// and the next idle tick applies it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/CN6StateQuestion.h"
#include "editor/layers/CN6UpperLayerFileTable.h"
#include "toolkit/CWynFileDialogListener.h"

class CN6CtrlGhost;
class CPaxCtrlValueBar;
class CWynCtrlCharEditText;
class CWynCtrlSwitch;
class CWynFile;
class CWynGuard;
class CWynPopupMenu;
struct tagN6CtrlGhostParam;
struct tagPaxCtrlValueBarParamEx;
struct tagWynCtrlCharEditTextParamEx;
struct tagWynCtrlSwitchParamEx;

class CN6UpperLayer : public CN6LayerBase, public CWynFileDialogListener {
public:
    // Control kinds (the ids of the control groups).
    enum : int32_t {
        kKindMode = 0x6D6F7377,    // 'mosw'
        kKindData = 0x64617377,    // 'dasw'
        kKindCommon = 0x636F7377,  // 'cosw'
        kKindGhost = 0x67686F73,   // 'ghos'
        kKindText = 0x65647465,    // 'edte'
        kKindValue = 0x76616261,   // 'vaba'
    };
    enum { kModeCount = 4, kDataCount = 3, kCommonCount = 1, kGhostCount = 3, kTextCount = 2, kValueCount = 1 };
    enum { kDataFile = 0, kDataWrite = 1, kDataUtility = 2 };
    enum { kGhostInstrument = 0, kGhostLogo1 = 1, kGhostLogo2 = 2 };
    enum { kTextName = 0, kTextInstrument = 1 };
    // The name box's highest number: combinations, programs.
    enum : int32_t { kCombiNumberMax = 1809, kProgNumberMax = 1850 };
    // The tool-tip row of the volume ("MASTER VOLUME") and the tool-tip setting.
    enum : int32_t { kVolumeTipRow = 12, kGlobalToolTipOnOff = 17 };

    // The creation records, in layer coordinates, with null bitmaps; the
    // bitmaps come from the per-row bitmap numbers at creation.
    static const tagWynCtrlSwitchParamEx sm_amModeSwitchParam[kModeCount];
    static const long sm_alModeSwitchBmp[kModeCount];
    static const tagWynCtrlSwitchParamEx sm_amDataSwitchParam[kDataCount];
    static const long sm_alDataSwitchBmp[kDataCount];
    static const tagWynCtrlSwitchParamEx sm_amCommonSwitchParam[kCommonCount];
    static const long sm_alCommonSwitchBmp[kCommonCount];
    static const tagN6CtrlGhostParam sm_amGhostParam[kGhostCount];
    static const tagWynCtrlCharEditTextParamEx sm_amEditTextParam[kTextCount];
    static const long sm_alEditTextFont[kTextCount];
    static const tagPaxCtrlValueBarParamEx sm_mValueBarParam;

    CN6UpperLayer();
    ~CN6UpperLayer() override;

    // Layer.
    void GetDefaultRect(tagWynRect* rect) override;
    bool OnCreate() override;
    bool OnDestroy() override;
    void OnPreIdle() override;
    void OnIdle(unsigned long ms) override;
    void OnRefresh() override;
    // The layer manager's hold on the Browse switch.
    void SetBrowserSwitch(long on, bool redraw);

    // Controls.
    void OnWynCtrlIntValueChanged(CWynControl* ctrl, int value) override;
    void OnWynCtrlPtrValueChanged(CWynControl* ctrl, void* text) override;
    bool OnWynCtrlMouseLButtonDown(CWynControl* ctrl, int x, int y, int mods) override;
    bool OnWynCtrlMouseMove(CWynControl* ctrl, int x, int y, int mods) override;
    void OnWynCtrlKeyLostFocus(CWynControl* ctrl) override;
    void OnWynCtrlBeginEdit(CWynControl* ctrl) override;
    void OnWynCtrlEndEdit(CWynControl* ctrl) override;

    // Model notifications: recorded here, applied at the next idle tick.
    void OnN6HostCurCombiNameChanged(char* name) override;
    void OnN6HostCombiNameChanged(int32_t number, const char* name) override;
    void OnN6HostCombiInstNameChanged(const char* name) override;
    void OnN6HostProgNameChanged(int32_t track, int32_t number, const char* name) override;
    void OnN6HostProgInstNameChanged(int32_t track, const char* name) override;
    void OnN6HostTrackProgramNameChanged(int32_t track, char* name) override;
    void OnN6HostMasterVolumeChanged(int32_t value) override;
    void OnN6HostGlobalParamKeyFocusOnOffChanged(int32_t on) override;

    // For owners and tests.
    CWynCtrlSwitch* GetModeSwitch(int row) const;
    CWynCtrlSwitch* GetDataSwitch(int row) const;
    CWynCtrlSwitch* GetBrowseSwitch() const;
    CN6CtrlGhost* GetGhost(int row) const;
    CWynCtrlCharEditText* GetEditText(int row) const;
    CPaxCtrlValueBar* GetVolumeBar() const { return m_apValueBar; }
    // The mode the name box shows: Global shows the mode it was entered from.
    int GetShownMode() const;

protected:
    // Builds the groups in order (modes, menus, Browse, click areas, boxes,
    // volume, menus); a group that cannot be made throws the creation
    // exception.
    bool CreateControls();
    void DestroyControls();

    // Handlers of the controls (act on the press where a switch reports).
    void OnModeSwitch(int row, long track, int value);
    void OnBrowseSwitch(int value);
    void OnNameNumber(long track, int value);
    void OnTypedName(const char* text);
    void OnInstrumentArea();
    void OnMasterVolume(int value);
    void ShowVolumeToolTip(long volume);

    // What the recorded notifications ask the next tick to show.
    enum : uint32_t { kShowName = 1, kShowInstrument = 2, kShowVolume = 4, kShowKeyFocus = 8 };
    void ApplyRecorded();
    void ShowName(bool redraw);
    void ShowInstrument(bool redraw);
    void SetFocusOnClickAll(bool on);

    CWynCtrlSwitch* m_apModeSwitch;
    CWynCtrlSwitch* m_apDataSwitch;
    CWynCtrlSwitch* m_apCommonSwitch;
    CN6CtrlGhost* m_apGhost;
    CWynCtrlCharEditText* m_apEditText;
    CPaxCtrlValueBar* m_apValueBar;

    // ==== Menus and file dialogs =============================================
    // Members of CN6UpperLayerMenus.cpp (the nine menus, their items and
    // actions) and CN6UpperLayerFiles.cpp (the load and save dialogs).
public:
    void CreateMenuItems(CWynPopupMenu* menu, long index) override;
    // The menu of a table index (CN6UpperLayerMenuTable), null when missing.
    CWynPopupMenu* GetMenu(long index);

    // The dialogs of the File and logo menus; each lives until it ends.
    void OpenLoadAllDataDialog();
    void OpenSaveAllDataDialog();
    void OpenLoad1CombiDialog();
    void OpenSave1CombiDialog();
    void OpenLoad1MultiDialog();
    void OpenSave1MultiDialog();
    void OpenLoad1ProgDialog();
    void OpenSave1ProgDialog();
    void OpenLoadCCMapDialog();
    void OpenSaveCCMapDialog();

    // File dialogs: the kind is the dialog's user data.
    void OnWynFileDialogAction(CWynFileDialog* dialog, int accepted, void* userData) override;
    void OnWynFileDialogFileTypeChanged(CWynFileDialog* dialog, int index, void* userData) override;
    bool OnWynFileDialogBrowseFilterFSRef(CWynFileDialog* dialog, const char* path, bool isFolder,
                                          void* userData) override;
    bool OnWynFileDialogSaveChosen(CWynFileDialog* dialog, const char* path, void* userData) override;

protected:
    // The nine menus: made last by CreateControls (a menu that cannot be made
    // stays missing), destroyed last by DestroyControls.
    void CreateUpperMenus();
    void DestroyUpperMenus();
    // Refresh step: the items' enabling and captions for the mode shown.
    void RefreshMenuItems();
    // A menu switch's or logo area's press: light, track the popup, act.
    void PopupFileMenu() { PopupMenuFromSwitch(kDataFile); }
    void PopupWriteMenu() { PopupMenuFromSwitch(kDataWrite); }
    void PopupUtilityMenu() { PopupMenuFromSwitch(kDataUtility); }
    void PopupLogoMenu();

    void PopupMenuFromSwitch(int row);
    CWynPopupMenu** MenuSlot(long index);
    void EnableMenuItem(long menu, int item, bool enable);
    // The items' enabling for the state of the moment: the refresh's, and
    // for Write what the parts switched on now allow.
    void EnableMenuItemsNow(long menu);
    // Whether menu's answer (as TrackPopup gives it) names an item enabled now.
    bool IsOffered(long menu, long result);
    void SetSubMenuCaptions(bool tracks);
    // The choice, -1 for none: also none when the host replaced the state
    // while the menu was up, or the item is no longer offered once chosen.
    long TrackMenu(long menu);
    // onYes runs at the tick that hears "Yes", in the editor's hold of the
    // model, unless the host replaced the state meanwhile (CN6StateQuestion).
    void AskYesNo(const char* text, const char* caption, std::function<void()> onYes);
    void CloseBrowserIfShown();
    void DoFileMenu(long result);
    void DoWriteMenu(long result);
    void DoUtilityMenu(long result);
    void DoLogoMenu(long result);

    bool OpenFileDialog(long kind);
    void DestroyDialog(CWynFileDialog* dialog);
    void LoadFromDialog(CWynFileDialog* dialog, const CN6UpperLayerFileTable::Def& def);
    void SaveFromDialog(CWynFileDialog* dialog, const CN6UpperLayerFileTable::Def& def);
    void KeepTypedName(CWynFileDialog* dialog, const CN6UpperLayerFileTable::Def& def);
    // Loads (or only checks) a file's bytes read into memory.
    bool LoadBytesWithModel(long kind, int entry, const std::vector<uint8_t>& bytes, bool checkOnly);
    // The one-item files and the controller map (all data: MakeSave).
    bool SaveWithModel(long kind, CWynFile* file);
    // What a save writes, made from the model when the user chose to save:
    // the file's bytes, or for all data the whole-state image it is made of
    // (compressing a bank waits for the answer).
    struct ChosenSave {
        const CWynFileDialog* dialog = nullptr;
        std::string path;
        long kind = -1;
        int entry = -1;
        bool made = false;
        std::vector<uint8_t> bytes;
        std::unique_ptr<uint8_t[]> image;
        void Forget() { *this = ChosenSave{}; }
    };
    // Takes what a save of kind and entry writes from the model now.
    void MakeSave(long kind, int entry);
    // Writes what was taken into file.
    bool WriteSave(CWynFile* file);
    void GetRememberedFileName(int data, char* text, int size);
    void RememberFileName(int data, const char* path);
    std::string GetPluginNameText();
    void TellFileFailure(const char* text);
    CWynGuard* ModelGuard() const;

    CWynPopupMenu* m_pMenuLogo = nullptr;
    CWynPopupMenu* m_pMenuFile = nullptr;
    CWynPopupMenu* m_pMenuLoad = nullptr;
    CWynPopupMenu* m_pMenuSave = nullptr;
    CWynPopupMenu* m_pMenuImport = nullptr;
    CWynPopupMenu* m_pMenuWrite = nullptr;
    CWynPopupMenu* m_pMenuWriteSub = nullptr;
    CWynPopupMenu* m_pMenuUtility = nullptr;
    CWynPopupMenu* m_pMenuUtilitySub = nullptr;
    CN6StateQuestion m_mQuestion;
    ChosenSave m_mChosenSave;
    // ==== End of menus and file dialogs =====================================

    std::atomic<uint32_t> m_uRecorded;
    std::atomic<int32_t> m_iRecordedVolume;
    std::atomic<int32_t> m_iRecordedKeyFocus;
};
