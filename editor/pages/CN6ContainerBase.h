// The base of every edit page: a control container on one layer that is also
// a listener of the model. Pages build their controls from static tables
// through the factories here, send every gesture to a model setter and show
// only what the model's notifications tell them.
//
// Notifications arrive on the thread that made the change. On the editor's
// thread (the one that created the page) a page sets its controls at once;
// from any other thread (host automation, mapped controllers, MIDI input) it
// only records what changed (RecordChange, RequestRefresh) and applies it in
// its next PreIdle, so no control is touched off the editor's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <thread>

#include "editor/controls/CPaxControlContainer.h"
#include "platform/WynSystem.h"
#include "plugin/CN6HostListener.h"

class CN6Host;
class CN6LayerManager;
class CN6CtrlEnvelopeGraph;
class CN6CtrlFilterGraph;
class CN6CtrlGhost;
class CN6CtrlKnob;
class CN6CtrlSwitch;
class CN6CtrlZoneBar;
class CPaxCtrlKnob;
class CPaxCtrlValueBar;
class CWynBmp;
class CWynControl;
class CWynCtrlCharEditText;
class CWynCtrlSlideSwitch;
class CWynCtrlSwitch;
class CWynPopupMenu;
class CWynWindow;
class CWynWindowLayer;
struct tagN6CtrlEnvelopeGraphParam;
struct tagN6CtrlFilterGraphParam;
struct tagN6CtrlGhostParam;
struct tagN6CtrlKnobParamEx;
struct tagN6CtrlZoneBarParam;
struct tagPaxCtrlKnobParamEx;
struct tagPaxCtrlValueBarParamEx;
struct tagWynCtrlCharEditTextParamEx;
struct tagWynCtrlSlideSwitchParam;
struct tagWynCtrlSwitchParamEx;

// What a page knows of one control beside its creation row.
struct tagN6CtrlInfo {
    int32_t param;  // the parameter it edits; -1 when the page handles it alone
    int32_t tipX, tipY;
    uint8_t marked;
    uint8_t ccAssignable;  // a right click opens the controller menu
    uint8_t editable;      // the pointing hand over it
    uint8_t reserved;
};
static_assert(sizeof(tagN6CtrlInfo) == 16);

// A control group's four-character kind, the first character in the top byte.
constexpr int N6Kind(const char (&s)[5]) {
    return static_cast<int>((static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
                            (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
                            static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

// Thrown by a factory or menu builder; Create turns it into false.
class CN6PageCreateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CN6ContainerBase : public CPaxControlContainer, public CN6HostListener {
public:
    enum : int { kModCommand = 2, kCursorArrow = 0, kCursorHand = 10 };
    enum : uint32_t { kEmptyPartVeil = 0x98000000u };
    // Items of the controller list (menu id 1) and the learn menu (id 2).
    enum : int { kCCListMenuId = 1, kCCLearnMenuId = 2, kCCNone = 255, kCCFirst = 256, kLearnCommand = 512 };

    CN6ContainerBase();
    ~CN6ContainerBase() override;

    // Stores the strip index and the neighbour layers' sizes, then creates
    // the page. A creation that fails (false or a factory's throw) leaves
    // nothing behind: no control, no menu, no listener.
    bool Create(CWynWindowLayer* layer, CPaxHost* host, const tagWynRect* rect, CWynBmp* background,
                long stripIndex);

    virtual int GetOffsetX() = 0;
    virtual int GetOffsetY() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void SetCurLearnParamIndex(long) {}
    virtual long GetCurLearnParamIndex() { return -1; }
    virtual void ShowCCAssign() {}
    virtual void HideCCAssign() {}
    // Applies what other threads recorded, then a requested full redraw
    // becomes the dirty flag of this tick.
    virtual void PreIdle();
    virtual void IdleControls(unsigned long) {}
    virtual void MoveToolTipRequired() { m_bMoveToolTip = 1; }
    virtual void StopToolTipRequired() { m_bMoveToolTip = 0; }
    virtual bool IsMoveToolTip() { return m_bMoveToolTip != 0; }
    // Runs outside the model's lock: items come from fixed tables.
    virtual void CreateMenuItems(CWynPopupMenu*, long) {}
    virtual void UpdateEnableDisable(long, bool) {}

    void OnPreIdle() override { PreIdle(); }
    void OnIdle(unsigned long ms) override { IdleControls(ms); }

    long GetStripIndex() const { return m_iStripIndex; }
    CN6Host* GetModel() const;
    bool IsRefreshRequested() const { return m_bRefreshRequested.load() != 0; }

    // Control factories: one group of count controls from rows offset by the
    // page origin, bitmaps named by index. They throw CN6PageCreateError
    // when the group exists or a control refuses its row; a failed group
    // leaves nothing behind.
    void CreateKnobsEx(CPaxCtrlKnob** array, const tagPaxCtrlKnobParamEx* rows, const int* coverIdx,
                       const int* meterIdx, const int* fontIdx, int count, int kind);
    void CreateFxKnobsEx(CN6CtrlKnob** array, const tagN6CtrlKnobParamEx* rows, const int* coverIdx,
                         const int* meterIdx, const int* fontIdx, int count, int kind, int backgroundIdx);
    void CreateSwitchesEx(CWynCtrlSwitch** array, const tagWynCtrlSwitchParamEx* rows, const int* bmpIdx,
                          int count, int kind, int backgroundIdx);
    void CreateN6SwitchesEx(CN6CtrlSwitch** array, const tagWynCtrlSwitchParamEx* rows, const int* bmpIdx,
                            int count, int kind, int backgroundIdx);
    void CreateSlideSwitches(CWynCtrlSlideSwitch** array, const tagWynCtrlSlideSwitchParam* rows,
                             const int* bmpIdx, int count, int kind, int backgroundIdx);
    void CreateValueBarsEx(CPaxCtrlValueBar** array, const tagPaxCtrlValueBarParamEx* rows, const int* coverIdx,
                           const int* meterIdx, int count, int kind);
    void CreateGhosts(CN6CtrlGhost** array, const tagN6CtrlGhostParam* rows, int count, int kind);
    void CreateEditTextsEx(CWynCtrlCharEditText** array, const tagWynCtrlCharEditTextParamEx* rows,
                           const int* fontIdx, const int* selectedFontIdx, int count, int kind, int backgroundIdx);
    void CreateEnvelopes(CN6CtrlEnvelopeGraph** array, const tagN6CtrlEnvelopeGraphParam* rows, int count,
                         int kind, int backgroundIdx, const int* selectIdx, const int* unselectIdx);
    void CreateFilterGraphs(CN6CtrlFilterGraph** array, const tagN6CtrlFilterGraphParam* rows, int count,
                            int kind, int backgroundIdx, const int* selectIdx, const int* unselectIdx);
    void CreateZoneBars(CN6CtrlZoneBar** array, const tagN6CtrlZoneBarParam* rows, const int* coverIdx,
                        const int* meterIdx, const int* fontIdx, int count, int kind);
    void DestroyKnobs(CPaxCtrlKnob** array, int count);
    void DestroyFxKnobs(CN6CtrlKnob** array, int count);
    void DestroySwitches(CWynCtrlSwitch** array, int count);
    void DestroyN6Switches(CN6CtrlSwitch** array, int count);
    void DestroySlideSwitches(CWynCtrlSlideSwitch** array, int count);
    void DestroyValueBars(CPaxCtrlValueBar** array, int count);
    void DestroyGhosts(CN6CtrlGhost** array, int count);
    void DestroyEditTexts(CWynCtrlCharEditText** array, int count);
    void DestroyEnvelopes(CN6CtrlEnvelopeGraph** array, int count);
    void DestroyFilterGraphs(CN6CtrlFilterGraph** array, int count);
    void DestroyZoneBars(CN6CtrlZoneBar** array, int count);

    // Menus; the builders throw CN6PageCreateError like the factories.
    void CreateMenus(CWynPopupMenu** menu, long id, int menuId);
    void CreateCCListMenus(CWynPopupMenu** menu);
    void CreateCCLearnMenus(CWynPopupMenu** menu, CWynPopupMenu* ccListMenu);
    static void DestroyMenus(CWynPopupMenu** menu);

    bool ResetProgramParameterToDefault(long track, long parameter);
    bool ResetTrackParameterToDefault(long track, long parameter);
    void ClearContainer(int x, int y, int width, int height);

    // Typed-entry converters; -1 for text that is no valid entry.
    static long ConvertKeyInputKey(long min, long max, const char* text);
    static long ConvertKeyInputPan(long left, long right, long centre, const char* text);
    static long ConvertKeyInputDryWet(long dry, long wet, long spare, const char* text);
    static long ConvertKeyInputReverbTime(const char* text);
    static long ConvertKeyInputEqFcLow(const char* text);
    static long ConvertKeyInputEqFcHigh(const char* text);
    static long ConvertKeyInputModSpeed(const char* text);

    // "C 4" is note 60; octave -1 is the single glyph 0x01.
    static const char sm_acKey[128][8];
    static const char sm_asControlChangeNameShort[128][32];
    static const char sm_asControlChangeName[128][32];
    static const char sm_asCtrlRButtonMenuItemTextLearn[2][32];

protected:
    // Whether the caller runs on the editor's thread (the page's creator).
    bool IsEditorThread() const { return std::this_thread::get_id() == m_mEditorThread; }
    // On the editor's thread: true (apply now). Elsewhere: records bits for
    // the next PreIdle and answers false.
    bool ApplyNowOrRecord(uint32_t bits);
    void RequestRefresh() { m_bRefreshRequested.store(1); }
    // On the editor's thread: true (apply now). Elsewhere: the whole page is
    // redrawn from the model at the next tick, and false.
    bool ApplyNowOrRefresh() {
        if (IsEditorThread()) return true;
        RequestRefresh();
        return false;
    }
    // The recorded changes, applied on the editor's thread from the model.
    virtual void ApplyRecordedChanges(uint32_t) {}

    // The pointing hand over editable controls, the arrow elsewhere.
    void SetCursorForInfo(const tagN6CtrlInfo* info);
    // The layer manager of the page's layer (none without an editor).
    CN6LayerManager* GetLayerManager() const;
    // Through the layer manager: the upper layer's Browse switch, and the
    // open browser taking over the status the model keeps for its type.
    void SetBrowserSwitch(bool on);
    void SetBrowserStatus();
    // The layer manager's learn fields: the track parameter being learnt
    // (-1 none), the learn state (0 none, 2 armed from a page), and the two
    // flags the controller-map overlay reads.
    struct tagLearnFields {
        long target = -1;
        int state = 0;
        bool active = false;
        bool endOnAssignment = false;
    };
    tagLearnFields GetLearnFields() const;
    void SetLearnFields(const tagLearnFields& fields);
    // The open controller-map overlay redraws itself at the next tick.
    void RefreshControlMapOverlay();
    // The controller menu at (x, y) for a parameter: a controller chosen from
    // the list, or learning started or cancelled; then the learn itself.
    void ShowCCMenu(CWynPopupMenu* learnMenu, long x, long y, long param);
    void SetLearnIndex(long param);
    // The window the page's layer is in (popups and message boxes).
    CWynWindow* GetWindow() const;
    static CWynBmp* Bitmap(int index);

    // The offsets of a window point: page x + origin is layer x; the left
    // layer's width and the upper layer's height lead to window coordinates.
    long m_iStripIndex;
    int32_t m_iLeftLayerWidth;
    int32_t m_iUpperLayerHeight;
    std::atomic<uint8_t> m_bRefreshRequested;
    uint8_t m_bMoveToolTip;

private:
    void Settle(CWynControl* control, int cursor, bool focusColourOff);
    template <class T>
    void DestroyGroup(T** array, int count);
    // Undoes a creation that failed half-way.
    void AbandonCreation();

    std::thread::id m_mEditorThread;
    std::atomic<uint32_t> m_uRecorded;
};
