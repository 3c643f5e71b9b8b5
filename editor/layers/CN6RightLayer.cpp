/*
 * Shows the containers of the current page, along with six page tabs, a preview switch and a
 * phrase menu. SetPage and the OnN6Host notifications merely leave numbers and flags in atomics;
 * OnPreIdle takes them and makes at most one structural change per tick. That is either a full
 * build in ChangeContainers or a partial one in ReconcileContainers. Both compare or build against
 * a plan worked out by N6PlanPages from the key that KeyFor reads out of the model. Each change
 * asks for a refresh, and OnRefresh then draws background, switches and pages in that order. Mouse
 * moves separately light parameter names, and OnIdle darkens them once the pointer has left.
 */
#include "editor/layers/CN6RightLayer.h"

#include <cstring>

#include "editor/controls/CPaxControlContainer.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6LayerRecords.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindow.h"

namespace {

using namespace n6layout;

enum : long { kBackRight = 3 };
enum : int { kModeProg = 2, kPageMain = 1, kPageMidi = 2, kPageMasterFx = 3, kPageInsertFx = 9 };
enum : int { kCursorArrow = 0, kCursorHand = 10 };
constexpr uint32_t kPress = 0x80000000u;

// Parameter-name columns of the Main page (open bounds) and the Midi page
// (closed bounds), and of the master-effect send page in Multi mode.
const int kMainColumnLo[8] = {42, 95, 148, 203, 256, 309, 362, 415};
// Each upper bound is also the next column's lower bound. With open bounds a pointer at x = 95 is
// in neither column 0 nor column 1.
const int kMainColumnHi[8] = {95, 148, 203, 256, 309, 362, 415, 468};
const int kMidiColumnLo[6] = {3, 41, 152, 260, 348, 412};
// The Midi columns have gaps between them: x = 34 still belongs to column 0, while x = 36 belongs
// to none.
const int kMidiColumnHi[6] = {34, 142, 253, 341, 402, 466};
const int kSendColumnLo[2] = {4, 51};
const int kSendColumnHi[2] = {45, 92};
// The band of the layer where pages show parameter names.
constexpr int kLightTop = 30, kLightBottom = 297;
// These limits decide when the pointer has left the pages. The lower one is measured up from the
// layer's bottom edge, not from its top.
constexpr int kLightCheckTop = 31, kLightCheckBottomMargin = 13;

void SetCursor(int id) {
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(id);
}

}  // namespace

// The order is the preview type's numbering, because the menu result goes to ChangePreview as it
// is.
const char CN6RightLayer::sm_acPreviewMenuItemText[kPhraseCount][24] = {
    "1. Intro Loop        ", "2. Arpeggio          ", "3. Bass and Chord    ",
    "4. Octave            ", "5. Slow Chord        ", "6. Drum Assign Check ",
};

// Page 4 gives tab 0 and page 9 gives tab 5. For -1, SetTab finds no match and leaves the tabs
// unlit.
int CN6RightLayer::TabOfPage(int page) { return page >= 4 && page <= 9 ? page - 4 : -1; }

// Page numbers use 0 for none, in the built, pending and message fields alike, so 0 can never be a
// page to build.
CN6RightLayer::CN6RightLayer()
    : m_pTabSwitches(nullptr), m_pSwitches(nullptr), m_pPhraseMenu(nullptr), m_iBuiltPage(0),
      m_iRebuilds(0), m_iLitColumns(0), m_iPendingPage(0), m_iMessagePage(0),
      m_bCheckPages(false), m_bPreviewChanged(false) {}

CN6RightLayer::~CN6RightLayer() = default;

void CN6RightLayer::GetDefaultRect(tagWynRect* rect) {
    CN6ResourceManager* res = CN6ResourceManager::GetInstance();
    CWynBmp* upper = res ? res->GetBmp(0) : nullptr;
    CWynBmp* left = res ? res->GetBmp(2) : nullptr;
    CWynBmp* right = res ? res->GetBmp(kBackRight) : nullptr;
    const int x = left ? left->GetWidth() : 0;
    const int y = upper ? upper->GetHeight() : 0;
    // The origin is recorded even when the caller passes no rectangle.
    m_iOriginX = x;
    m_iOriginY = y;
    if (rect) WynSetRect(rect, x, y, x + (right ? right->GetWidth() : 0), y + (right ? right->GetHeight() : 0));
}

bool CN6RightLayer::OnCreate() {
    tagWynCtrlSwitchParamEx tabs[kTabCount];
    // Only the InsertFx tab is ever disabled (outside Program mode).
    for (int i = 0; i < kTabCount; ++i) tabs[i] = SwitchRecord(kRightTabs[i].x, kRightTabs[i].y, 2, i == kTabCount - 1);
    tagWynCtrlSwitchParamEx switches[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i)
        switches[i] = SwitchRecord(kRightSwitches[i].x, kRightSwitches[i].y, kRightSwitchStates[i], false);
    // The second array is not created if the first fails. The exception reports the failure, and
    // the menu is made after both arrays exist.
    if (!CreateSwitchesEx(&m_pTabSwitches, tabs, kRightTabBitmaps, kTabCount, kTabKind, kBackRight) ||
        !CreateSwitchesEx(&m_pSwitches, switches, kRightSwitchBitmaps, kSwitchCount, kSwitchKind, kBackRight))
        throw kCreationException;
    CreateMenus(&m_pPhraseMenu, 0, 0);
    return true;
}

bool CN6RightLayer::OnDestroy() {
    DestroySwitches(&m_pTabSwitches, kTabCount);
    DestroySwitches(&m_pSwitches, kSwitchCount);
    DestroyMenus(m_pPhraseMenu);
    m_pPhraseMenu = nullptr;
    m_aPages.clear();
    return true;
}

// Stores only, and a later call replaces an earlier one, so quick page changes within a tick build
// just the last page.
void CN6RightLayer::SetPage(long page) { m_iPendingPage.store(static_cast<int>(page)); }

void CN6RightLayer::SetTab(long tab, bool redraw) {
    if (!m_pTabSwitches) return;
    for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].SetIntValue(i == tab ? 1 : 0, redraw);
}

void CN6RightLayer::SetTabByPageIndex(int page, bool redraw) { SetTab(TabOfPage(page), redraw); }

long CN6RightLayer::GetMainTable() {
    return m_pModel ? m_pModel->GetCurPerformanceTable(m_pModel->GetCurTrackNum()) : 0;
}

long CN6RightLayer::GetOscMode() {
    return m_pModel ? m_pModel->GetProgramParameter(m_pModel->GetCurTrackNum(), 0, 0, nullptr) : 0;
}

// Goes by the model's current page, not by a page passed in. Any effect number other than 0 is
// read as slot 1, and pages without an effect type give 0.
long CN6RightLayer::GetFxType() {
    if (!m_pModel) return 0;
    const int page = m_pModel->GetPage();
    if (page == kPageInsertFx) {
        const long track = m_pModel->GetCurTrackNum();
        return m_pModel->GetIFxRoutingParameter(track, m_pModel->GetCurIFxNum(track) != 0 ? 1 : 0, 0, nullptr);
    }
    if (page == kPageMasterFx) return m_pModel->GetMFxRoutingParameter(m_pModel->GetCurMFxNum() != 0 ? 1 : 0, 0, nullptr);
    return 0;
}

void CN6RightLayer::UpdatePreview(bool redraw) {
    if (m_pSwitches && m_pModel) m_pSwitches[0].SetIntValue(m_pModel->GetCurPreviewOnOff() ? 1 : 0, redraw);
}

void CN6RightLayer::UpdatePreviewMidiFile(bool redraw) {
    if (!m_pSwitches || !m_pModel) return;
    const long number = m_pModel->GetCurPreviewType();
    // One value holds both the phrase and the on state: type 3 gives 6 when off and 7 when on.
    m_pSwitches[1].SetIntValue(static_cast<int>(number * 2 + (m_pModel->GetCurPreviewOnOff() ? 1 : 0)), redraw);
}

void CN6RightLayer::CreateMenuItems(CWynPopupMenu* menu, long) {
    for (int i = 0; i < kPhraseCount; ++i) menu->InsertItem(i, i + 1, sm_acPreviewMenuItemText[i], 0);
}

// ---- Pages.

tagN6PageKey CN6RightLayer::KeyFor(int page) {
    tagN6PageKey key{};
    key.mode = m_pModel ? m_pModel->GetMode() : 0;
    key.page = page;
    key.oscMode = static_cast<int32_t>(GetOscMode());
    // Values that do not matter to the page are fixed at 0 or -1. A change in them then leaves the
    // key, and with it the plan, as it was.
    key.fxType = page == kPageMasterFx || page == kPageInsertFx ? static_cast<int32_t>(GetFxType()) : 0;
    key.perfTable = page == kPageMain ? static_cast<int32_t>(GetMainTable()) : -1;
    return key;
}

// Adds the plan's rows from the given index on, so that list and plan agree index by index.
// ReconcileContainers relies on this, which is why an empty row is not skipped.
void CN6RightLayer::AppendPages(std::vector<PageEntry>& list, const std::vector<tagN6PageSlot>& plan,
                                size_t from) {
    for (size_t i = from; i < plan.size(); ++i) {
        // A page that is not built or fails to create keeps its row empty;
        // the rest of the page is still made.
        list.push_back({plan[i], N6CreatePage(plan[i], this, m_pModel)});
    }
}

// Builds everything again even if the page is the one already shown. The effect messages need
// that, since their plan may not have changed.
void CN6RightLayer::ChangeContainers(int page) {
    std::vector<PageEntry> list;
    AppendPages(list, N6PlanPages(KeyFor(page)), 0);
    // New pages exist before the old ones go.
    m_aPages.swap(list);
    // Destroys the old pages here, before the new page number is recorded.
    list.clear();
    m_iBuiltPage = page;
    ++m_iRebuilds;
    SetRefreshPending();
}

// Brings the pages in line with a new plan while keeping the leading ones that still fit. Returns
// true if anything was replaced.
bool CN6RightLayer::ReconcileContainers() {
    if (m_iBuiltPage == 0) return false;
    const std::vector<tagN6PageSlot> plan = N6PlanPages(KeyFor(m_iBuiltPage));
    // Counts how many rows match from the start. With A, B, C, D planned and A, B, X, D present,
    // keep is 2, and both C and D are made new although D was there. Rows match by slot, so one
    // whose page could not be created counts as kept and is not tried again.
    size_t keep = 0;
    while (keep < plan.size() && keep < m_aPages.size() && plan[keep] == m_aPages[keep].slot) ++keep;
    // Both sizes are needed: a plan that is merely shorter matches in full but still has pages to
    // drop. Leaving without a refresh request also matters, because OnRefresh sets m_bCheckPages
    // on the effect pages, and check and refresh would otherwise keep starting each other.
    if (keep == plan.size() && keep == m_aPages.size()) return false;
    std::vector<PageEntry> list;
    list.reserve(plan.size());
    for (size_t i = 0; i < keep; ++i) list.push_back(std::move(m_aPages[i]));
    // While the new pages are made, the first entries of m_aPages have been moved out. Creating a
    // page must therefore not depend on that list.
    AppendPages(list, plan, keep);
    m_aPages.swap(list);
    // What is left here are the moved-out entries and the replaced pages, which are destroyed now.
    list.clear();
    ++m_iRebuilds;
    SetRefreshPending();
    return true;
}

// Rows whose page could not be created are not counted.
int CN6RightLayer::GetNumPages() const {
    int n = 0;
    for (const PageEntry& e : m_aPages) n += e.page ? 1 : 0;
    return n;
}

// ---- Idle steps.

void CN6RightLayer::OnPreIdle() {
    // Preview changes touch just two switches, so they do not use up the tick's structural step.
    if (m_bPreviewChanged.exchange(false)) {
        UpdatePreview(true);
        UpdatePreviewMidiFile(true);
    }
    // One structural change a tick.
    if (IsRefreshNeededSelf()) {
        // Nothing pending has been taken yet at this point, so a page request or check waits for a
        // later tick.
        NeedRefreshSelf(false);
        SetRefreshPending();
        return;
    }
    int page = m_iPendingPage.exchange(0);
    // Data changed under the effect pages: built again when they are shown.
    const int message = m_iMessagePage.exchange(0);
    // A page request wins over a message. A message for a page that is not built is dropped, since
    // that page will be made from current data when it is opened.
    if (page == 0 && message != 0 && message == m_iBuiltPage) page = message;
    if (page != 0) {
        // The build reads the current state, which covers any check asked for so far. Clearing the
        // flag first means a notification that arrives during the build sets it again and is
        // handled on the next tick.
        m_bCheckPages.store(false);
        ChangeContainers(page);
        return;
    }
    if (m_bCheckPages.exchange(false)) ReconcileContainers();
}

void CN6RightLayer::DrawBackground(long bitmap) {
    CN6ResourceManager* res = CN6ResourceManager::GetInstance();
    CWynBmp* back = res ? res->GetBmp(bitmap) : nullptr;
    // Does nothing without the bitmap or the offscreen image.
    if (back && GetOffscreen()) GetOffscreen()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
}

void CN6RightLayer::OnRefresh() {
    if (!m_pModel) return;
    const int page = m_pModel->GetPage();
    // The background comes first because it covers the whole layer image; everything below is
    // drawn on top of it.
    DrawBackground(kBackRight);
    SetTabByPageIndex(page, false);
    UpdatePreview(false);
    UpdatePreviewMidiFile(false);
    if (m_pTabSwitches) {
        // The last tab is the InsertFx one, usable in Program mode alone. Its state is set before
        // the loop draws it.
        CWynCtrlSwitch& insertFx = m_pTabSwitches[kTabCount - 1];
        if (m_pModel->GetMode() == kModeProg)
            insertFx.Enable(false);
        else
            insertFx.Disable(false);
        for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].Update(true, false);
    }
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].Update(true, false);
    // A changed effect type swaps the type page at the next step.
    if (page == kPageMasterFx || page == kPageInsertFx) m_bCheckPages.store(true);
    for (PageEntry& e : m_aPages)
        if (e.page) e.page->Refresh(false);
    // Drawing the pages comes first, then an open browser is put back on top. A type of -1 means
    // none is shown.
    if (m_pModel->GetShownBrowserType() != -1 && m_pLayerManager) m_pLayerManager->SetBrowserLayerOrderTop(false);
}

void CN6RightLayer::OnIdle(unsigned long ms) {
    if (m_pTabSwitches)
        for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].OnIdle(static_cast<int>(ms));
    if (m_pSwitches)
        for (int i = 0; i < kSwitchCount; ++i) m_pSwitches[i].OnIdle(static_cast<int>(ms));
    // Asked on each tick because a pointer that leaves the layer need not send it another move.
    CheckMouseCursorForLightingName();
    for (PageEntry& e : m_aPages)
        if (e.page) e.page->Idle(ms);
}

// ---- Controls.

void CN6RightLayer::OnWynCtrlIntValueChanged(CWynControl* control, int value) {
    // Tab sub ids start at 0 and this layer's pages at 4, so sub id 5 is page 9. The phrase
    // switch, sub id 1, is not handled here but by its mouse press.
    if (control->GetId() == kTabKind) {
        TabSwitchIntProc(control->GetSubId() + 4, value);
    } else if (control->GetId() == kSwitchKind && control->GetSubId() == 0) {
        SwitchIntProcPreview(control, value);
    }
}

void CN6RightLayer::TabSwitchIntProc(int page, int value) {
    if (!(static_cast<uint32_t>(value) & kPress) || !m_pModel) return;
    const int mode = m_pModel->GetMode();
    // Repeats the rule of the disabled tab, so InsertFx stays closed outside Program mode even if
    // a value change gets here.
    if (page == kPageInsertFx && mode != kModeProg) return;
    const long track = m_pModel->GetCurTrackNum();
    if (m_pModel->GetShownBrowserType() > -1) m_pModel->HideBrowserLayer();
    // In Program mode the control map and learn display stay open across a page change.
    if (mode != kModeProg) {
        if (m_pModel->GetControlMapLayerType() == 1) m_pModel->HideControlMapLayer();
        if (m_pModel->IsLearnShown(track)) m_pModel->SetLearn(track, 0, -1, 0);
    }
    m_pModel->SetPage(page, false);
}

void CN6RightLayer::SwitchIntProcPreview(CWynControl* control, int value) {
    if (!(static_cast<uint32_t>(value) & kPress) || !m_pModel) return;
    // The switch holds 0 or 1, as set by UpdatePreview, so the exclusive or asks the model for the
    // opposite state.
    m_pModel->SetCurPreviewOnOff(control->GetIntValue() ^ 1);
}

bool CN6RightLayer::OnWynCtrlMouseLButtonDown(CWynControl* control, int x, int y, int) {
    const Rect& hot = kRightPhraseHotArea;
    // Right and bottom edges are outside the area. A press inside it opens the menu and returns
    // true; other presses return false.
    if (control->GetId() == kSwitchKind && control->GetSubId() == 1 && x >= hot.x && x < hot.x + hot.w &&
        y >= hot.y && y < hot.y + hot.h) {
        SwitchLButtonDownProcPreview(control);
        return true;
    }
    return false;
}

void CN6RightLayer::SwitchLButtonDownProcPreview(CWynControl*) {
    if (!m_pPhraseMenu || !m_pModel) return;
    const int current = static_cast<int>(m_pModel->GetCurPreviewType());
    // Clears the old marks first, so that just the current phrase is checked.
    m_pPhraseMenu->CheckAllItems(false);
    m_pPhraseMenu->CheckItem(current, true);
    tagWynRect rect{};
    GetRect(&rect);
    // The switch position is relative to the layer, so the layer's own corner is added for the
    // popup.
    const int item = m_pPhraseMenu->TrackPopup(kRightSwitches[1].x + rect.left, kRightSwitches[1].y + rect.top,
                                               GetParentWindow(), current);
    // A result outside the list, or the phrase already chosen, leaves the model alone.
    if (item >= 0 && item < kPhraseCount && item != current) m_pModel->ChangePreview(item, true);
}

bool CN6RightLayer::OnWynCtrlMouseMove(CWynControl* control, int, int, int) {
    const bool ours = control->GetId() == kTabKind || control->GetId() == kSwitchKind;
    // A disabled InsertFx tab gets the arrow.
    SetCursor(ours && control->IsEnabled() ? kCursorHand : kCursorArrow);
    return false;
}

bool CN6RightLayer::OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) {
    LightParamNames(x, y);
    return CN6LayerBase::OnWynMouseMove(mouse, x, y, mods);
}

// ---- Parameter-name lighting.

void CN6RightLayer::LightParamNames(int x, int y) {
    // Above or below the band nothing changes, so names that are lit stay lit until
    // CheckMouseCursorForLightingName clears them.
    if (!m_pModel || y < kLightTop || y >= kLightBottom) return;
    const int page = m_pModel->GetPage();
    const int* lo = nullptr;
    const int* hi = nullptr;
    int count = 0;
    bool open = false;
    if (page == kPageMain) {
        lo = kMainColumnLo, hi = kMainColumnHi, count = 8, open = true;
    } else if (page == kPageMidi) {
        lo = kMidiColumnLo, hi = kMidiColumnHi, count = 6;
    } else if (page == kPageMasterFx && m_pModel->GetMode() == 1) {
        lo = kSendColumnLo, hi = kSendColumnHi, count = 2;
    } else {
        return;
    }
    // Columns the pointer is not in are switched off in the same pass, so the one it just left
    // goes dark.
    for (int i = 0; i < count; ++i) {
        const bool on = open ? lo[i] < x && x < hi[i] : lo[i] <= x && x <= hi[i];
        m_pModel->SetShowContainerLightingParamName(i, on ? 1 : 0);
    }
    // Holds the number of columns handled, not the number lit. Being above 0 tells
    // CheckMouseCursorForLightingName that there may be something to clear.
    m_iLitColumns = count;
}

// Uses the model without a test, so the caller must have checked it.
void CN6RightLayer::LightColumns(int count, int on) {
    for (int i = 0; i < count; ++i) m_pModel->SetShowContainerLightingParamName(i, on);
}

void CN6RightLayer::CheckMouseCursorForLightingName() {
    CWynMouse* mouse = CWynMouse::GetInstance();
    // While a control has captured the mouse, names stay as they are even if the pointer goes
    // outside the pages.
    if (!mouse || mouse->GetCapture() || !m_pModel || m_iLitColumns == 0) return;
    tagWynPoint p{};
    // If the position cannot be read or converted, the names are left for a later tick.
    if (!mouse->GetPoint(&p) || !GlobalToLocal(&p)) return;
    if (p.x >= 0 && p.x < GetWidth() && p.y >= kLightCheckTop && p.y < GetHeight() - kLightCheckBottomMargin) return;
    // The pointer left the pages: every column goes dark, once.
    LightColumns(m_pModel->GetPage() == kPageMain ? 8 : 6, 0);
    // Stops the clearing from being repeated on each tick until LightParamNames runs again.
    m_iLitColumns = 0;
}

// ---- Notifications: recorded only.

void CN6RightLayer::OnN6HostCurPreviewOnOffChanged(int32_t) { m_bPreviewChanged.store(true); }
void CN6RightLayer::OnN6HostPreviewTypeChanged(int32_t) { m_bPreviewChanged.store(true); }
// The values behind this and the following notifications feed KeyFor and so may change the plan.
// However many arrive in a tick, they lead to one comparison, which replaces nothing if the plan
// is the same.
void CN6RightLayer::OnN6HostProgParamOscModeChanged(int32_t, int32_t, int32_t) { m_bCheckPages.store(true); }
void CN6RightLayer::OnN6HostCurTrackNumChanged(int32_t, int32_t, int32_t) { m_bCheckPages.store(true); }
void CN6RightLayer::OnN6HostCurPerformanceTableChanged(int32_t, int32_t) { m_bCheckPages.store(true); }
void CN6RightLayer::OnN6HostMFxRoutingParameterChanged(int32_t, int32_t, int32_t, void*) { m_bCheckPages.store(true); }
void CN6RightLayer::OnN6HostIFxRoutingParameterChanged(int32_t, int32_t, int32_t, int32_t, int32_t, void*) {
    m_bCheckPages.store(true);
}
void CN6RightLayer::OnN6HostCurMFxNumChanged(int32_t) { m_bCheckPages.store(true); }
void CN6RightLayer::OnN6HostCurIFxNumChanged(int32_t) { m_bCheckPages.store(true); }

void CN6RightLayer::OnN6HostMessageReceived(int32_t page) {
    // After data changed under the pages: the Osc page checks its mode
    // pages, the effect pages are built again.
    if (page == 5) m_bCheckPages.store(true);
    // A check would not be enough here: new data can leave the plan the same, and
    // ReconcileContainers would then keep the old pages.
    if (page == kPageMasterFx || page == kPageInsertFx) m_iMessagePage.store(page);
}

// The index is not checked, here or in GetSwitch; the caller must stay within the array.
CWynCtrlSwitch* CN6RightLayer::GetTabSwitch(int i) const { return m_pTabSwitches ? &m_pTabSwitches[i] : nullptr; }

CWynCtrlSwitch* CN6RightLayer::GetSwitch(int i) const { return m_pSwitches ? &m_pSwitches[i] : nullptr; }
