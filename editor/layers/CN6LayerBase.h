// The instrument's base of every editor layer: the model's notifications
// (the part the layer manager registers with the model), the background's
// mouse handling, and the factories that build a layer's controls from
// static tables of creation records.
//
// Notifications may arrive on the audio thread: a handler only records what
// changed (atomics, SetRefreshPending, NeedRefreshSelf) and the layer draws
// it at its next idle step.
//
// A factory, or a layer that cannot build its controls, throws the creation
// exception (the integer 0); the layer manager catches it where it creates
// the layer, so it never leaves the editor.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/layers/CPaxLayerBase.h"
#include "plugin/CN6HostListener.h"

class CN6Host;
class CN6LayerManager;
class CN6CtrlGhost;
class CPaxCtrlKnob;
class CWynCtrlButton;
class CWynCtrlCharEditText;
class CWynCtrlSwitch;
class CWynPopupMenu;
struct tagN6CtrlGhostParam;
struct tagPaxCtrlKnobParamEx;
struct tagWynCtrlButtonParam;
struct tagWynCtrlCharEditTextParamEx;
struct tagWynCtrlSwitchParamEx;

class CN6LayerBase : public CPaxLayerBase<CN6Host, CN6LayerManager>, public CN6HostListener {
public:
    // The value thrown when a layer's controls cannot be built.
    static constexpr int kCreationException = 0;

    CN6LayerBase();
    ~CN6LayerBase() override;

    // Background: the arrow cursor, and the tool tip goes.
    bool OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) override;
    // Background: the layer lets go of the key focus.
    bool OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) override;

    // Runs outside the model's lock: items come from fixed tables.
    virtual void CreateMenuItems(CWynPopupMenu* menu, long index);
    virtual void NeedRefreshSelf(bool on) { m_bRefreshSelf.store(on); }
    virtual bool IsRefreshNeededSelf() { return m_bRefreshSelf.load(); }

    // Control factories: one control per row, id = kind, sub id = row, on
    // this layer, shown, reporting to this layer, with the press cursor.
    // Throw kCreationException when *array is already set or a row's
    // control cannot be created (nothing of the call is left then).
    bool CreateKnobsEx(CPaxCtrlKnob** array, const tagPaxCtrlKnobParamEx* records,
                       const long* coverIndex, const long* meterIndex, long count, long kind,
                       long unused, bool highlight, long highlightIndex);
    bool CreateSwitchesEx(CWynCtrlSwitch** array, const tagWynCtrlSwitchParamEx* records,
                          const long* bitmapIndex, long count, long kind, long backIndex);
    bool CreateButtons(CWynCtrlButton** array, const tagWynCtrlButtonParam* records,
                       const long* bitmapIndex, long count, long kind, long backIndex);
    bool CreateGhosts(CN6CtrlGhost** array, const tagN6CtrlGhostParam* records, long count,
                      long kind);
    bool CreateEditTextsEx(CWynCtrlCharEditText** array,
                           const tagWynCtrlCharEditTextParamEx* records, const long* fontIndex,
                           const long* secondFontIndex, long count, long kind, long backIndex);

    // Take the controls off the layer, destroy them, free the array and
    // clear the pointer; a null array is left alone.
    void DestroyKnobs(CPaxCtrlKnob** array, long count);
    void DestroySwitches(CWynCtrlSwitch** array, long count);
    void DestroyButtons(CWynCtrlButton** array, long count);
    void DestroyGhosts(CN6CtrlGhost** array, long count);
    void DestroyEditTexts(CWynCtrlCharEditText** array, long count);

    // Makes the menu and lets CreateMenuItems fill it; false (and a null
    // menu) when it cannot be made.
    bool CreateMenus(CWynPopupMenu** menu, long index, long menuId);
    void DestroyMenus(CWynPopupMenu* menu);

    virtual bool ResetGlobalParameterToDefault(long track, long parameter);

    int32_t m_iOriginX;
    int32_t m_iOriginY;

protected:
    // Key focus on click for factory-made controls (global parameter 16).
    bool IsFocusOnClickSetting() const;

    std::atomic<bool> m_bRefreshSelf;
};
