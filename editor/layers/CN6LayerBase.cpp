/*
 * Builds and tears down groups of controls for the layers derived from this base, and answers
 * mouse events on their background. Each factory hands BuildGroup two lambdas: make creates a
 * row's control from its record, and settings runs once that control is on the layer. BuildGroup
 * fixes the order of steps, stores the new array through the caller's pointer, and on a refused
 * row calls DestroyGroup and throws. The caller keeps both pointer and count, and gives them back
 * to the matching Destroy method.
 */
#include "editor/layers/CN6LayerBase.h"

#include <new>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/layers/CN6LayerManager.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynPopupMenu.h"

namespace {

constexpr int kCursorArrow = 0;
constexpr int kCursorPress = 10;
constexpr long kValueFont = 293;
constexpr long kHighlightFont = 292;
constexpr long kGlobalFocusOnClick = 16;
const char kKnobEntryChars[] = "0123456789+- ";

// A negative index gives null, so a table can mark a row without a picture with -1.
CWynBmp* Bitmap(long index) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources && index >= 0 ? resources->GetBmp(index) : nullptr;
}

// A null table gives null for every row; a table that is present needs an entry for each row of
// its group.
CWynBmp* BitmapAt(const long* indices, long row) { return indices ? Bitmap(indices[row]) : nullptr; }

// Takes a control group off the layer: each created control leaves the
// layer and is destroyed, then the array goes.
template <class T>
void DestroyGroup(CWynWindowLayer* layer, T** array, long count) {
    if (!array || !*array) return;
    // The caller's pointer is cleared before the controls go, so code reached through
    // RemoveControl or Destroy that looks at it finds null, not a half-destroyed group.
    T* controls = *array;
    *array = nullptr;
    // The count is not stored with the array: it must be the one the group was built with, or
    // controls stay on the layer or the loop runs past the end.
    for (long i = 0; i < count; ++i) {
        // The control leaves the layer first, so the layer holds no pointer to it when it is
        // destroyed and its memory freed.
        layer->RemoveControl(&controls[i], true);
        controls[i].Destroy();
    }
    delete[] controls;
}

// The steps every factory shares. make(control, row) fills the row's
// record copy and creates the control; settings(control, row) applies the
// group's fixed settings.
template <class T, class Make, class Settings>
bool BuildGroup(CN6LayerBase* layer, T** array, long count, Make make, Settings settings) {
    // A pointer already set means a group still alive; building over it would lose the only handle
    // for taking those controls off the layer.
    if (!array || *array) throw CN6LayerBase::kCreationException;
    // An empty group succeeds and leaves *array null, which DestroyGroup accepts later.
    if (count < 1) return true;
    T* controls = nullptr;
    {
        // Nor does the group's array, whose controls' constructors make
        // their engines and buffers: more than one control's work.
        CWynGuard::StepOut outside;
        controls = new (std::nothrow) T[static_cast<size_t>(count)];
    }
    // The nothrow allocation reports failure as null, so it ends in the same integer exception the
    // layer manager catches.
    if (!controls) throw CN6LayerBase::kCreationException;
    *array = controls;
    // The array is already stored in *array here, because DestroyGroup reaches it through that
    // pointer when a row is refused.
    for (long i = 0; i < count; ++i) {
        // The result is carried out of the block so that the step outside ends first; cleanup,
        // AddControl and the settings then run after it.
        bool made = false;
        {
            // Making a control needs nothing of the model.
            CWynGuard::StepOut outside(CWynGuard::Work::kShort);
            made = make(controls[i], i);
        }
        // With three rows and row 1 refused, only row 0 was added, yet DestroyGroup walks rows 0
        // to 2. RemoveControl and Destroy must therefore accept a control that was never added or
        // created.
        if (!made) {
            // Nothing of a refused group stays on the layer.
            DestroyGroup(layer, array, count);
            throw CN6LayerBase::kCreationException;
        }
        layer->AddControl(&controls[i], false);
        settings(controls[i], i);
        controls[i].SetMouseCursorIdInMouseDown(kCursorPress);
        controls[i].Show(false);
        controls[i].SetListener(layer);
    }
    return true;
}

}  // namespace

CN6LayerBase::CN6LayerBase() : m_iOriginX(0), m_iOriginY(0), m_bRefreshSelf(false) {}

CN6LayerBase::~CN6LayerBase() = default;

bool CN6LayerBase::OnWynMouseMove(CWynMouse* mouse, int, int, int) {
    if (mouse) mouse->SetCursorById(kCursorArrow);
    // Only the track number is passed on; every other field goes out as -1.
    if (m_pLayerManager && m_pLayerManager->IsToolTipShown() && m_pModel)
        m_pLayerManager->SetParamToolTip2(m_pModel->GetCurTrackNum(), -1, -1, -1, -1, -1, -1);
    return false;
}

bool CN6LayerBase::OnWynMouseLButtonDown(CWynMouse*, int, int, int) {
    ReleaseFocus(nullptr);
    return false;
}

void CN6LayerBase::CreateMenuItems(CWynPopupMenu*, long) {}

// Without a model the answer is false, so controls built then do not take the focus on a click.
bool CN6LayerBase::IsFocusOnClickSetting() const {
    return m_pModel && m_pModel->GetGlobalParameter(kGlobalFocusOnClick, 0, nullptr) != 0;
}

bool CN6LayerBase::CreateKnobsEx(CPaxCtrlKnob** array, const tagPaxCtrlKnobParamEx* records,
                                 const long* coverIndex, const long* meterIndex, long count,
                                 long kind, long, bool highlight, long highlightIndex) {
    // Read here and captured by value, because make runs outside the guard and must not touch the
    // model.
    const bool focus = IsFocusOnClickSetting();
    tagWynRect where{};
    GetRect(&where);
    return BuildGroup(
        this, array, count,
        [&](CPaxCtrlKnob& knob, long i) {
            // Null records refuse row 0 and so throw; with a count below 1 this is never reached
            // and the call succeeds.
            if (!records) return false;
            // The table is const and may serve again, so bitmaps and position go into a copy.
            tagPaxCtrlKnobParamEx rec = records[i];
            rec.cover = BitmapAt(coverIndex, i);
            rec.meter = BitmapAt(meterIndex, i);
            rec.font = Bitmap(highlight && i == highlightIndex ? kHighlightFont : kValueFont);
            // Records hold positions relative to the layer: x 10 on a layer whose left edge is 200
            // becomes 210.
            rec.x += where.left;
            rec.y += where.top;
            return knob.CreateEx(&rec, static_cast<int>(kind), static_cast<int>(i));
        },
        [&](CPaxCtrlKnob& knob, long) {
            knob.SetFocusOnClick(focus);
            // Typed values are limited to digits, signs and spaces; a knob without an engine is
            // left as it is.
            if (knob.GetEngine()) knob.GetEngine()->SetInputFilter(kKnobEntryChars);
        });
}

// Unlike the other factories this one ignores the focus setting: its switches never take focus on
// a click, and their space key is turned off.
bool CN6LayerBase::CreateSwitchesEx(CWynCtrlSwitch** array,
                                    const tagWynCtrlSwitchParamEx* records,
                                    const long* bitmapIndex, long count, long kind,
                                    long backIndex) {
    // One background serves all rows, so it is looked up once, before the loop.
    CWynBmp* back = Bitmap(backIndex);
    return BuildGroup(
        this, array, count,
        [&](CWynCtrlSwitch& sw, long i) {
            if (!records) return false;
            tagWynCtrlSwitchParamEx rec = records[i];
            rec.bmp = BitmapAt(bitmapIndex, i);
            rec.back = back;
            return sw.CreateEx(&rec, static_cast<int>(kind), static_cast<int>(i));
        },
        [&](CWynCtrlSwitch& sw, long) {
            sw.SetFocusOnClick(false);
            sw.SetFocusColor(0);
            sw.m_bSpaceKey = false;
        });
}

bool CN6LayerBase::CreateButtons(CWynCtrlButton** array, const tagWynCtrlButtonParam* records,
                                 const long* bitmapIndex, long count, long kind,
                                 long backIndex) {
    const bool focus = IsFocusOnClickSetting();
    CWynBmp* back = Bitmap(backIndex);
    return BuildGroup(
        this, array, count,
        [&](CWynCtrlButton& button, long i) {
            if (!records) return false;
            tagWynCtrlButtonParam rec = records[i];
            rec.bmp = BitmapAt(bitmapIndex, i);
            rec.back = back;
            return button.Create(&rec, static_cast<int>(kind), static_cast<int>(i));
        },
        [&](CWynCtrlButton& button, long) {
            button.SetFocusOnClick(focus);
            button.SetFocusColor(0);
        });
}

// Ghosts have no bitmaps to fill in, so the table's record is passed directly without a copy.
bool CN6LayerBase::CreateGhosts(CN6CtrlGhost** array, const tagN6CtrlGhostParam* records,
                                long count, long kind) {
    const bool focus = IsFocusOnClickSetting();
    return BuildGroup(
        this, array, count,
        [&](CN6CtrlGhost& ghost, long i) {
            return records && ghost.Create(&records[i], static_cast<int>(kind), static_cast<int>(i));
        },
        [&](CN6CtrlGhost& ghost, long) { ghost.SetFocusOnClick(focus); });
}

// Each row takes two fonts from parallel tables; either table may be null, which leaves that font
// null.
bool CN6LayerBase::CreateEditTextsEx(CWynCtrlCharEditText** array,
                                     const tagWynCtrlCharEditTextParamEx* records,
                                     const long* fontIndex, const long* secondFontIndex,
                                     long count, long kind, long backIndex) {
    const bool focus = IsFocusOnClickSetting();
    CWynBmp* back = Bitmap(backIndex);
    return BuildGroup(
        this, array, count,
        [&](CWynCtrlCharEditText& text, long i) {
            if (!records) return false;
            tagWynCtrlCharEditTextParamEx rec = records[i];
            rec.font = BitmapAt(fontIndex, i);
            rec.font2 = BitmapAt(secondFontIndex, i);
            rec.back = back;
            return text.CreateEx(&rec, static_cast<int>(kind), static_cast<int>(i));
        },
        [&](CWynCtrlCharEditText& text, long) {
            text.SetFocusOnClick(focus);
            text.SetFocusMergin(1);
        });
}

void CN6LayerBase::DestroyKnobs(CPaxCtrlKnob** array, long count) { DestroyGroup(this, array, count); }
void CN6LayerBase::DestroySwitches(CWynCtrlSwitch** array, long count) { DestroyGroup(this, array, count); }
void CN6LayerBase::DestroyButtons(CWynCtrlButton** array, long count) { DestroyGroup(this, array, count); }
void CN6LayerBase::DestroyGhosts(CN6CtrlGhost** array, long count) { DestroyGroup(this, array, count); }
void CN6LayerBase::DestroyEditTexts(CWynCtrlCharEditText** array, long count) {
    DestroyGroup(this, array, count);
}

// Whatever *menu held before is overwritten and not freed, so an earlier menu must go through
// DestroyMenus first.
bool CN6LayerBase::CreateMenus(CWynPopupMenu** menu, long index, long menuId) {
    if (!menu) return false;
    // Made from fixed tables: nothing of the model, and the upper strip's
    // menus are many.
    CWynGuard::StepOut outside;
    *menu = new (std::nothrow) CWynPopupMenu();
    if (!*menu) return false;
    if (!(*menu)->Create(static_cast<int>(menuId))) {
        delete *menu;
        *menu = nullptr;
        return false;
    }
    // Virtual call: the derived layer fills the menu, and index tells it which of its menus this
    // is.
    CreateMenuItems(*menu, index);
    return true;
}

// The pointer comes by value, so the caller's own copy still holds the old address and has to be
// cleared there.
void CN6LayerBase::DestroyMenus(CWynPopupMenu* menu) {
    if (!menu) return;
    menu->Destroy();
    delete menu;
}

bool CN6LayerBase::ResetGlobalParameterToDefault(long, long) { return true; }
