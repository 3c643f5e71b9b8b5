/*
 * Gives editor pages their shared groundwork: guarded creation, groups of controls built from row
 * tables, popup menus and the controller-learn state. Most control factories copy a row, shift it
 * by the page's corner, swap bitmap numbers for bitmaps and run through MakeGroup, which reports
 * failure by throwing; Create turns that into a false answer and tears the page down. Model
 * changes reported on other threads are gathered as bits until PreIdle applies them. Learn state
 * lives in the layer manager, so the pages under one manager share it.
 */
#include "editor/pages/CN6ContainerBase.h"

#include <new>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CN6CtrlFilterGraph.h"
#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlKnob.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "editor/controls/CN6CtrlZoneBar.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/layers/CN6LayerBase.h"
#include "editor/layers/CN6LayerManager.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSlideSwitch.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindowLayer.h"

namespace {

constexpr int kDefaultFont = 293;        // TextW6H9
constexpr long kGlobalKeyFocusOnOff = 16;
constexpr int kLeftLayerBmp = 2;
constexpr int kUpperLayerBmp = 0;

// Create catches this exception. A factory called at any other time needs a caller that catches it
// itself.
void Fail(const char* what) { throw CN6PageCreateError(what); }

}  // namespace

CN6ContainerBase::CN6ContainerBase()
    : m_iStripIndex(0), m_iLeftLayerWidth(0), m_iUpperLayerHeight(0), m_bRefreshRequested(0),
      m_bMoveToolTip(0), m_uRecorded(0) {}

CN6ContainerBase::~CN6ContainerBase() = default;

// The cast is unchecked, so the host given to Create has to be a CN6Host. A null host stays null.
CN6Host* CN6ContainerBase::GetModel() const { return static_cast<CN6Host*>(m_pHost); }

// A negative number answers null, which is how -1 in the index tables comes to mean no bitmap.
CWynBmp* CN6ContainerBase::Bitmap(int index) {
    CN6ResourceManager* resources = CN6ResourceManager::GetInstance();
    return resources && index >= 0 ? resources->GetBmp(index) : nullptr;
}

CWynWindow* CN6ContainerBase::GetWindow() const {
    return m_pLayer ? m_pLayer->GetParentWindow() : nullptr;
}

// The creating thread is noted as the editor thread, so Create has to be called there. Pending
// change bits and refresh requests are cleared before the base creation begins, so anything
// recorded while the page is being built is kept for the first PreIdle.
bool CN6ContainerBase::Create(CWynWindowLayer* layer, CPaxHost* host, const tagWynRect* rect,
                              CWynBmp* background, long stripIndex) {
    m_iStripIndex = stripIndex;
    m_mEditorThread = std::this_thread::get_id();
    m_uRecorded.store(0);
    m_bRefreshRequested.store(0);
    // Without the bitmap the size keeps its earlier value, which is 0 on a new page.
    if (CWynBmp* left = Bitmap(kLeftLayerBmp)) m_iLeftLayerWidth = left->GetWidth();
    if (CWynBmp* upper = Bitmap(kUpperLayerBmp)) m_iUpperLayerHeight = upper->GetHeight();
    bool ok = false;
    try {
        ok = CPaxControlContainer::Create(layer, host, rect, background);
    } catch (const CN6PageCreateError&) {
        ok = false;
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) AbandonCreation();
    return ok;
}

void CN6ContainerBase::AbandonCreation() {
    // The page's own teardown removes whatever groups and menus exist and
    // the listener if it was registered; nothing stays on the layer.
    if (m_pHost) m_pHost->RemoveListener(static_cast<CN6HostListener*>(this));
    // The qualified name calls the base version directly, whatever Destroy a derived page has. The
    // listener is removed before it, so the host has no registration left for a page in the middle
    // of its teardown.
    CPaxControlContainer::Destroy();
}

// Recorded changes are applied before a requested refresh. Without a host the bits taken here are
// dropped.
void CN6ContainerBase::PreIdle() {
    // Exchange reads and clears in one step. A bit that another thread sets while the changes are
    // being applied therefore stays for the next call instead of being wiped.
    const uint32_t recorded = m_uRecorded.exchange(0);
    if (recorded && m_pHost) ApplyRecordedChanges(recorded);
    // However many requests came in since the last call, they cost one refresh.
    if (m_bRefreshRequested.exchange(0)) Refresh(false);
}

// True tells the caller to update its controls at once; false means the change was only noted and
// the controls must be left alone. Bits add up until PreIdle: 0x1 and 0x4 become 0x5, and the same
// bit reported twice is applied once. A bit says what changed and not the new value, so
// ApplyRecordedChanges has to read that from elsewhere.
bool CN6ContainerBase::ApplyNowOrRecord(uint32_t bits) {
    if (IsEditorThread()) return true;
    m_uRecorded.fetch_or(bits);
    return false;
}

void CN6ContainerBase::SetCursorForInfo(const tagN6CtrlInfo* info) {
    // No info at all gives the arrow, the same as a control that cannot be edited.
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        mouse->SetCursorById(info && info->editable ? kCursorHand : kCursorArrow);
}

// The layer's own manager goes first and the host's is the fallback for a layer that has none or
// is of another class. Both may be missing, so callers test for null.
CN6LayerManager* CN6ContainerBase::GetLayerManager() const {
    if (auto* layer = dynamic_cast<CN6LayerBase*>(m_pLayer))
        if (CN6LayerManager* manager = layer->GetLayerManager()) return manager;
    return m_pHost ? dynamic_cast<CN6LayerManager*>(m_pHost->GetLayerManager()) : nullptr;
}

void CN6ContainerBase::SetBrowserSwitch(bool on) {
    if (CN6LayerManager* manager = GetLayerManager()) manager->SetBrowserSwitch(on ? 1 : 0);
}

void CN6ContainerBase::SetBrowserStatus() {
    // The open browser reads the model's status for its type when it redraws.
    if (CN6LayerManager* manager = GetLayerManager())
        if (CN6LayerBase* browser = manager->GetBrowserLayer()) browser->NeedRefreshSelf(true);
}

// The answer is a copy. Changing it has no effect until it goes back through SetLearnFields, and
// without a manager it holds the struct's defaults.
CN6ContainerBase::tagLearnFields CN6ContainerBase::GetLearnFields() const {
    tagLearnFields f;
    if (const CN6LayerManager* manager = GetLayerManager()) {
        f.target = manager->m_iLearnIndex.load();
        f.state = manager->m_iLearnState.load();
        f.active = manager->m_bLearnArmed.load();
        f.endOnAssignment = manager->m_bLearnAssign.load();
    }
    return f;
}

// All four fields are written, so a caller that means to change one reads the set first and alters
// that copy. Without a manager nothing is kept.
void CN6ContainerBase::SetLearnFields(const tagLearnFields& f) {
    CN6LayerManager* manager = GetLayerManager();
    if (!manager) return;
    manager->m_iLearnIndex.store(static_cast<int32_t>(f.target));
    manager->m_iLearnState.store(f.state);
    manager->m_bLearnArmed.store(f.active);
    manager->m_bLearnAssign.store(f.endOnAssignment);
}

void CN6ContainerBase::RefreshControlMapOverlay() {
    if (CN6LayerManager* manager = GetLayerManager())
        if (CN6LayerBase* overlay = manager->GetControlMapLayer()) overlay->NeedRefreshSelf(true);
}

// ---- Factories.

void CN6ContainerBase::Settle(CWynControl* control, int cursor, bool focusColourOff) {
    if (m_pLayer) m_pLayer->AddControl(control, false);
    CN6Host* model = GetModel();
    // The global setting is read once, while the control is made; without a model the control does
    // not take focus on a click.
    control->SetFocusOnClick(model && model->GetGlobalParameter(kGlobalKeyFocusOnOff, 0, nullptr) != 0);
    control->SetMouseCursorIdInMouseDown(cursor);
    if (focusColourOff) control->SetFocusColor(0);
    control->Show(false);
    // The listener comes last, so the page is not called back while the control is still being set
    // up.
    control->SetListener(this);
}

// Accepts a group that was never made or is already gone, since the pointer is null then and is
// cleared again at the end. The count must be the one the group was created with, because the
// array does not carry it. T must be the exact class that was allocated, as both the indexing and
// delete[] depend on it.
template <class T>
void CN6ContainerBase::DestroyGroup(T** array, int count) {
    if (!array || !*array) return;
    T* group = *array;
    for (int i = 0; i < count; ++i) {
        // A control with a parent is still on the layer and has to leave it before its memory is
        // freed, or the layer would keep a dangling pointer.
        if (m_pLayer && group[i].GetParent()) m_pLayer->RemoveControl(&group[i], true);
        // Cleared before Destroy, so the teardown cannot call back into the page.
        group[i].SetListener(nullptr);
        group[i].Destroy();
    }
    delete[] group;
    *array = nullptr;
}

namespace {

// Creates count controls of one group; on a refusal the controls made so far
// are taken off the layer and the group freed before the throw.
template <class T, class Row, class Make, class After>
void MakeGroup(CWynWindowLayer* layer, T** array, int count, const Row* rows, Make make, After after) {
    // The slot must be there and empty. Overwriting a live group would lose the only pointer to
    // controls that the layer still holds.
    if (!array) Fail("no group");
    if (*array) Fail("control group created twice");
    // A count of zero is a failure and not an empty group, so a page without such controls must
    // not call the factory.
    if (count <= 0 || !rows) Fail("empty control group");
    T* group = nullptr;
    {
        // Nor does the group's array, whose controls' constructors make
        // their engines and buffers: more than one control's work.
        CWynGuard::StepOut outside;
        // This stands before the try block because a failed allocation leaves nothing to undo;
        // Create answers false for it.
        group = new T[count];
    }
    // Counts the finished controls, and in the catch block it is also the index of the one that
    // failed.
    int made = 0;
    try {
        for (; made < count; ++made) {
            bool ok = false;
            {
                // Making a control needs nothing of the model: a page's
                // build lets the audio thread in between its controls.
                CWynGuard::StepOut outside(CWynGuard::Work::kShort);
                ok = make(group[made], rows[made], made);
            }
            if (!ok) Fail("a control refused its row");
            // Settling reads a global parameter from the model, so it runs after the scope of the
            // StepOut above has ended.
            after(group[made]);
        }
    } catch (...) {
        // If the third of five controls refuses its row, made is 2: controls 0 and 1 are
        // destroyed, while the other three only lose their listener. The whole array is walked
        // because the failing control may already have reached the layer when the throw came from
        // settling it.
        for (int i = 0; i < count; ++i) {
            if (layer && group[i].GetParent()) layer->RemoveControl(&group[i], false);
            group[i].SetListener(nullptr);
            if (i < made) group[i].Destroy();
        }
        // The caller's slot has not been written yet, so it stays null and a later destroy call
        // skips this group.
        delete[] group;
        throw;
    }
    *array = group;
}

// A null table gives the fallback to every control of the group.
int Pick(const int* table, int i, int fallback) { return table ? table[i] : fallback; }

}  // namespace

// Rows are written in page coordinates and controls live in layer coordinates, so the page's
// corner is added to each. On a page at (100, 50) a row at (12, 8) puts its knob at (112, 58). The
// other group factories below shift their rows the same way.
void CN6ContainerBase::CreateKnobsEx(CPaxCtrlKnob** array, const tagPaxCtrlKnobParamEx* rows,
                                     const int* coverIdx, const int* meterIdx, const int* fontIdx,
                                     int count, int kind) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CPaxCtrlKnob& k, const tagPaxCtrlKnobParamEx& row, int i) {
            // Works on a copy, since the row tables are constant. The untouched row is needed
            // again for the underlay: the page's picture starts at the page's own corner, so its
            // offset must not include the shift.
            tagPaxCtrlKnobParamEx r = row;
            r.x += ox;
            r.y += oy;
            r.cover = Bitmap(Pick(coverIdx, i, -1));
            r.meter = Bitmap(Pick(meterIdx, i, -1));
            // Without a font table the knobs get the default font, but an entry of -1 inside a
            // table means no font.
            r.font = Bitmap(Pick(fontIdx, i, kDefaultFont));
            if (!k.CreateEx(&r, kind, i)) return false;
            // Signs can be typed only where the range goes below zero: -99 to 99 takes + and -, 0
            // to 99 takes digits and the space.
            if (CWynEditTextEngine* e = k.GetEngine())
                e->SetInputFilter(r.minValue >= 0 ? "0123456789 " : "0123456789+- ");
            k.SetDisabledAlpha(1.0f);
            k.SetDisabledVeilColor(0);
            // The page's own picture shows around the dial.
            k.SetUnderlay(m_pBackground, row.x, row.y);
            return true;
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

// Unlike the plain knobs, these take their surroundings from one background bitmap shared by the
// whole group, not from the page's picture as an underlay.
void CN6ContainerBase::CreateFxKnobsEx(CN6CtrlKnob** array, const tagN6CtrlKnobParamEx* rows,
                                       const int* coverIdx, const int* meterIdx, const int* fontIdx,
                                       int count, int kind, int backgroundIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CN6CtrlKnob& k, const tagN6CtrlKnobParamEx& row, int i) {
            tagN6CtrlKnobParamEx r = row;
            r.x += ox;
            r.y += oy;
            r.back = Bitmap(backgroundIdx);
            r.cover = Bitmap(Pick(coverIdx, i, -1));
            r.meter = Bitmap(Pick(meterIdx, i, -1));
            r.font = Bitmap(Pick(fontIdx, i, kDefaultFont));
            if (!k.CreateEx(&r, kind, i)) return false;
            if (CWynEditTextEngine* e = k.GetEngine())
                e->SetInputFilter(r.minValue >= 0 ? "0123456789 " : "0123456789+- ");
            k.SetDisabledAlpha(1.0f);
            k.SetDisabledVeilColor(0);
            return true;
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

namespace {
// Serves both switch classes. The bitmap lookup is handed in as a function pointer because this
// helper stands outside the class.
template <class S>
bool MakeSwitch(S& s, const tagWynCtrlSwitchParamEx& row, int i, const int* bmpIdx, int backgroundIdx,
                int ox, int oy, int kind, CWynBmp* (*bitmap)(int)) {
    tagWynCtrlSwitchParamEx r = row;
    // Only the control's place is shifted. backX and backY stay as the row gives them, so they are
    // places in the background bitmap and not on the layer.
    r.x += ox;
    r.y += oy;
    r.bmp = bitmap(Pick(bmpIdx, i, -1));
    r.back = bitmap(backgroundIdx);
    if (!s.CreateEx(&r, kind, i)) return false;
    s.SetDisabledAlpha(1.0f);
    s.m_bSpaceKey = false;
    return true;
}
}  // namespace

// Switches pass true as Settle's last argument, which sets their focus colour to 0; knobs and bars
// keep their own.
void CN6ContainerBase::CreateSwitchesEx(CWynCtrlSwitch** array, const tagWynCtrlSwitchParamEx* rows,
                                        const int* bmpIdx, int count, int kind, int backgroundIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CWynCtrlSwitch& s, const tagWynCtrlSwitchParamEx& row, int i) {
            return MakeSwitch(s, row, i, bmpIdx, backgroundIdx, ox, oy, kind, &Bitmap);
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, true); });
}

void CN6ContainerBase::CreateN6SwitchesEx(CN6CtrlSwitch** array, const tagWynCtrlSwitchParamEx* rows,
                                          const int* bmpIdx, int count, int kind, int backgroundIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CN6CtrlSwitch& s, const tagWynCtrlSwitchParamEx& row, int i) {
            return MakeSwitch(s, row, i, bmpIdx, backgroundIdx, ox, oy, kind, &Bitmap);
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, true); });
}

void CN6ContainerBase::CreateSlideSwitches(CWynCtrlSlideSwitch** array, const tagWynCtrlSlideSwitchParam* rows,
                                           const int* bmpIdx, int count, int kind, int backgroundIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CWynCtrlSlideSwitch& s, const tagWynCtrlSlideSwitchParam& row, int i) {
            tagWynCtrlSlideSwitchParam r = row;
            r.x += ox;
            r.y += oy;
            r.bmp = Bitmap(Pick(bmpIdx, i, -1));
            r.back = Bitmap(backgroundIdx);
            if (!s.Create(&r, kind, i)) return false;
            s.SetDisabledAlpha(1.0f);
            return true;
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, true); });
}

// The cover table fills the bar's background picture and the meter table its lit part. The font is
// fixed, so there is no font table to pass.
void CN6ContainerBase::CreateValueBarsEx(CPaxCtrlValueBar** array, const tagPaxCtrlValueBarParamEx* rows,
                                         const int* coverIdx, const int* meterIdx, int count, int kind) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CPaxCtrlValueBar& b, const tagPaxCtrlValueBarParamEx& row, int i) {
            tagPaxCtrlValueBarParamEx r = row;
            r.x += ox;
            r.y += oy;
            r.back = Bitmap(Pick(coverIdx, i, -1));
            r.bar = Bitmap(Pick(meterIdx, i, -1));
            r.font = Bitmap(kDefaultFont);
            if (!b.CreateEx(&r, kind, i)) return false;
            if (CWynEditTextEngine* e = b.GetEngine())
                e->SetInputFilter(r.minValue >= 0 ? "0123456789" : "0123456789-+");
            b.SetFocusMergin(2);
            b.SetDisabledAlpha(1.0f);
            b.SetDisabledVeilColor(0);
            return true;
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

void CN6ContainerBase::CreateZoneBars(CN6CtrlZoneBar** array, const tagN6CtrlZoneBarParam* rows, const int* coverIdx,
                                      const int* meterIdx, const int* fontIdx, int count, int kind) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CN6CtrlZoneBar& z, const tagN6CtrlZoneBarParam& row, int i) {
            tagN6CtrlZoneBarParam r = row;
            r.x += ox;
            r.y += oy;
            r.cover = Bitmap(Pick(coverIdx, i, -1));
            r.meter = Bitmap(Pick(meterIdx, i, -1));
            r.font = Bitmap(Pick(fontIdx, i, kDefaultFont));
            return z.Create(&r, kind, i);
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

// Ghosts take no bitmaps: a row is just a click area, with the art beneath it drawn elsewhere.
void CN6ContainerBase::CreateGhosts(CN6CtrlGhost** array, const tagN6CtrlGhostParam* rows, int count, int kind) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CN6CtrlGhost& g, const tagN6CtrlGhostParam& row, int i) {
            tagN6CtrlGhostParam r = row;
            r.x += ox;
            r.y += oy;
            return g.Create(&r, kind, i);
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, true); });
}

void CN6ContainerBase::CreateEditTextsEx(CWynCtrlCharEditText** array, const tagWynCtrlCharEditTextParamEx* rows,
                                         const int* fontIdx, const int* selectedFontIdx, int count, int kind,
                                         int backgroundIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CWynCtrlCharEditText& t, const tagWynCtrlCharEditTextParamEx& row, int i) {
            tagWynCtrlCharEditTextParamEx r = row;
            r.x += ox;
            r.y += oy;
            // The fallback is -1 here and not the default font, so a text group without a font
            // table gets no font at all.
            r.font = Bitmap(Pick(fontIdx, i, -1));
            r.font2 = Bitmap(Pick(selectedFontIdx, i, -1));
            r.back = Bitmap(backgroundIdx);
            if (!t.CreateEx(&r, kind, i)) return false;
            t.SetFocusMergin(1);
            return true;
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

namespace {
template <class G, class Row>
bool MakeGraph(G& g, const Row& row, int i, int kind, int ox, int oy, int backgroundIdx, const int* selectIdx,
               const int* unselectIdx, CWynBmp* (*bitmap)(int)) {
    Row r = row;
    r.x += ox;
    r.y += oy;
    r.back = bitmap(backgroundIdx);
    // Both tables are needed to replace the labels. With one of them missing, the label bitmaps
    // stay as the row set them.
    if (selectIdx && unselectIdx) {
        r.ownLabel.bmp = bitmap(selectIdx[i]);
        r.shadowLabel.bmp = bitmap(unselectIdx[i]);
    }
    return g.Create(&r, kind, i);
}
}  // namespace

void CN6ContainerBase::CreateEnvelopes(CN6CtrlEnvelopeGraph** array, const tagN6CtrlEnvelopeGraphParam* rows,
                                       int count, int kind, int backgroundIdx, const int* selectIdx,
                                       const int* unselectIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CN6CtrlEnvelopeGraph& g, const tagN6CtrlEnvelopeGraphParam& row, int i) {
            if (!MakeGraph(g, row, i, kind, ox, oy, backgroundIdx, selectIdx, unselectIdx, &Bitmap)) return false;
            g.SetDisabledAlpha(1.0f);
            return true;
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

void CN6ContainerBase::CreateFilterGraphs(CN6CtrlFilterGraph** array, const tagN6CtrlFilterGraphParam* rows,
                                          int count, int kind, int backgroundIdx, const int* selectIdx,
                                          const int* unselectIdx) {
    const int ox = m_rRect.left, oy = m_rRect.top;
    MakeGroup(
        m_pLayer, array, count, rows,
        [&](CN6CtrlFilterGraph& g, const tagN6CtrlFilterGraphParam& row, int i) {
            return MakeGraph(g, row, i, kind, ox, oy, backgroundIdx, selectIdx, unselectIdx, &Bitmap);
        },
        [&](CWynControl& c) { Settle(&c, kCursorHand, false); });
}

// DestroyGroup is a template whose body is in this source file, so these typed wrappers are what
// pages elsewhere can call.
void CN6ContainerBase::DestroyKnobs(CPaxCtrlKnob** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyFxKnobs(CN6CtrlKnob** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroySwitches(CWynCtrlSwitch** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyN6Switches(CN6CtrlSwitch** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroySlideSwitches(CWynCtrlSlideSwitch** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyValueBars(CPaxCtrlValueBar** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyZoneBars(CN6CtrlZoneBar** array, int count) { DestroyGroup(array, count); }

void CN6ContainerBase::DestroyGhosts(CN6CtrlGhost** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyEditTexts(CWynCtrlCharEditText** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyEnvelopes(CN6CtrlEnvelopeGraph** array, int count) { DestroyGroup(array, count); }
void CN6ContainerBase::DestroyFilterGraphs(CN6CtrlFilterGraph** array, int count) { DestroyGroup(array, count); }

// ---- Menus.

void CN6ContainerBase::CreateMenus(CWynPopupMenu** menu, long id, int menuId) {
    // The same rule as for control groups: the slot must exist and be empty, and a broken rule
    // throws.
    if (!menu) Fail("no menu");
    if (*menu) Fail("menu created twice");
    // A page's menus are made from fixed tables: nothing of the model, and
    // a menu of many items takes its time.
    CWynGuard::StepOut outside;
    CWynPopupMenu* m = new CWynPopupMenu();
    if (!m->Create(menuId)) {
        // The menu has not reached the caller's slot yet, so it has to be freed here before the
        // throw.
        delete m;
        Fail("the menu could not be made");
    }
    *menu = m;
    // The slot already holds the menu at this point. If filling it throws, DestroyMenus can still
    // find and free it.
    CreateMenuItems(m, id);
}

void CN6ContainerBase::CreateCCListMenus(CWynPopupMenu** menu) {
    if (!menu) Fail("no menu");
    if (*menu) Fail("menu created twice");
    CWynGuard::StepOut outside;
    CWynPopupMenu* m = new CWynPopupMenu();
    if (!m->Create(kCCListMenuId)) {
        delete m;
        Fail("the controller list could not be made");
    }
    *menu = m;
    m->InsertItem(0, kCCNone, "None", 0);
    // Position 0 is taken by None, so controllers 0 to 95 fill positions 1 to 96: controller 7
    // stands at position 8 with command kCCFirst + 7. ShowCCMenu turns the command back into the
    // number, so the two must change together.
    for (int cc = 0; cc < 96; ++cc) m->InsertItem(cc + 1, kCCFirst + cc, sm_asControlChangeNameShort[cc], 0);
}

void CN6ContainerBase::CreateCCLearnMenus(CWynPopupMenu** menu, CWynPopupMenu* ccListMenu) {
    if (!menu) Fail("no menu");
    if (*menu) Fail("menu created twice");
    CWynGuard::StepOut outside;
    CWynPopupMenu* m = new CWynPopupMenu();
    if (!m->Create(kCCLearnMenuId)) {
        delete m;
        Fail("the learn menu could not be made");
    }
    *menu = m;
    m->InsertItem(0, 0, sm_asCtrlRButtonMenuItemTextLearn[0], 0);
    // ShowCCMenu renames this item by its position, 1, so the order of the two items matters.
    m->InsertItem(1, kLearnCommand, sm_asCtrlRButtonMenuItemTextLearn[1], 0);
    // Hangs the controller list under the first item, so the list menu has to be made before this
    // one.
    m->SetSubMenu(0, ccListMenu);
}

void CN6ContainerBase::DestroyMenus(CWynPopupMenu** menu) {
    // Accepts a menu that was never made, and a second call finds the cleared slot and does
    // nothing.
    if (!menu || !*menu) return;
    (*menu)->Destroy();
    delete *menu;
    *menu = nullptr;
}

// ---- Resets and the veil.

bool CN6ContainerBase::ResetProgramParameterToDefault(long track, long parameter) {
    if (CN6Host* model = GetModel()) model->SetProgInitializeParameter(track, parameter, nullptr);
    // The answer is true whether or not there was a model to pass the reset to.
    return true;
}

bool CN6ContainerBase::ResetTrackParameterToDefault(long track, long parameter) {
    if (CN6Host* model = GetModel()) model->SetTrackInitializeParameter(track, parameter, nullptr);
    return true;
}

void CN6ContainerBase::ClearContainer(int x, int y, int width, int height) {
    // The place goes to the layer's drawing context as it is, without the page's corner added, so
    // callers give layer coordinates.
    CWynOffscreenContext* ctx = m_pLayer ? m_pLayer->GetOffscreen() : nullptr;
    if (!ctx) return;
    // The context belongs to the layer and serves other drawing too, so its brush colour is put
    // back afterwards.
    const uint32_t saved = ctx->GetBrushColor();
    ctx->SetBrushColor(kEmptyPartVeil);
    ctx->FillRect(x, y, width, height);
    ctx->SetBrushColor(saved);
}

// ---- The controller menu of a knob or bar, and learning.

void CN6ContainerBase::ShowCCMenu(CWynPopupMenu* learnMenu, long x, long y, long param) {
    CN6Host* model = GetModel();
    if (!model || !learnMenu) return;
    tagLearnFields learn = GetLearnFields();
    // Cancelling is offered only while a control map layer is up and this very parameter is the
    // one being learned.
    const bool cancel = model->GetControlMapLayerType() != -1 && learn.target == param;
    // The menu object is used again for each popup, so the text is set every time, including back
    // to the normal wording after a cancel.
    learnMenu->RenameItem(1, cancel ? "Cancel Learn Controller" : sm_asCtrlRButtonMenuItemTextLearn[1]);
    const int answer = learnMenu->TrackPopup(static_cast<int>(x), static_cast<int>(y), GetWindow(), -1);
    if (answer < 0) return;
    // The answer packs two numbers: the menu's id in the upper 16 bits and the item in the lower
    // 16. An answer of 0x00020005 would be item 5 of menu 2.
    const int menuId = answer >> 16, item = answer & 0xFFFF;
    // An answer from neither menu keeps -1, which fails both the range test and the learn test
    // below, so nothing happens.
    int command = -1;
    if (menuId == kCCListMenuId) command = kCCNone + item;
    if (menuId == kCCLearnMenuId) command = kLearnCommand + item;
    if (command >= kCCNone && command < kCCFirst + 96) {
        // A choice from the list never finishes a running learn.
        if (learn.active) {
            // Cleared before the model call, so that the assignment made there is not taken as the
            // end of the learn. It is set again afterwards.
            learn.endOnAssignment = false;
            SetLearnFields(learn);
        }
        // Controller numbers run from 0 to 95 here, so 255 is free to stand for no controller.
        model->SetTrackParamCC(param, command == kCCNone ? 255 : command - kCCFirst);
        // Read afresh, because the model call in between may have changed the fields and writing
        // back the older copy would undo that.
        learn = GetLearnFields();
        learn.endOnAssignment = true;
        SetLearnFields(learn);
        return;
    }
    // The learn menu's commands are 512 + item; its learn item is 513.
    if ((command & ~0xFF) != kLearnCommand) return;
    if (cancel) {
        // The shared fields are reset before the model is told and the overlay redrawn, so a
        // redraw finds no target.
        learn.state = 0;
        learn.target = -1;
        SetLearnFields(learn);
        model->SetLearn(model->GetCurTrackNum(), -1, -1, 0);
        // An overlay of type 0 stays open and only redraws without the learn mark. Another type,
        // such as the 1 that SetLearnIndex opens for learning, is closed along with the learn.
        if (model->GetControlMapLayerType() == 0)
            RefreshControlMapOverlay();
        else
            model->HideControlMapLayer();
        return;
    }
    SetLearnIndex(param);
}

void CN6ContainerBase::SetLearnIndex(long param) {
    CN6Host* model = GetModel();
    // Negative numbers are refused because a target of -1 means that nothing is being learned.
    if (!model || param < 0) return;
    const long type = model->GetControlMapLayerType();
    // For a control map layer of any other type the shared fields are left alone, yet the model is
    // still told below.
    if (type >= -1 && type <= 1) {
        tagLearnFields learn;
        learn.endOnAssignment = true;
        learn.active = true;
        learn.state = 2;
        learn.target = param;
        SetLearnFields(learn);
        // With no overlay up, one is opened as type 1; an open one keeps its type and only redraws
        // to show the new target.
        if (type == -1)
            model->ShowControlMapLayer(1);
        else
            RefreshControlMapOverlay();
    }
    // Comes after the fields are stored, so whatever the model reports in answer already finds the
    // new target. The cancel branch of ShowCCMenu undoes this with -1, -1 and 0.
    model->SetLearn(model->GetCurTrackNum(), 1, param, 1);
}
