/*
 * Lights and handles three page tabs and owns a vector of strip containers that follows the
 * model's mode. A tab press goes through TabSwitchIntProc to the model's SetPage, and OnRefresh
 * sets the lit tab again from the model. A mode change takes two steps: SetMode stores the number
 * in an atomic, then OnPreIdle takes it and lets ChangeContainers swap the strips and ask for a
 * refresh. Places in the vector can be empty, so the loops over it test each pointer before use.
 */
#include "editor/layers/CN6LeftLayer.h"

#include "editor/controls/CPaxControlContainer.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6LayerRecords.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using namespace n6layout;

enum : long { kBackLeft = 2 };
enum : int { kModeCombi = 0, kModeMulti = 1, kModeProg = 2, kModeGlobal = 3 };
enum : int { kCursorArrow = 0, kCursorHand = 10 };
// Top bit of a switch value, set on a press. Values arrive as int, so they are cast to unsigned
// before the test.
constexpr uint32_t kPress = 0x80000000u;

}  // namespace

// Page 3 gives tab 2. Page 5 gives -1, which equals no index in SetTab and so leaves the tabs
// unlit outside Program mode.
int CN6LeftLayer::TabOfPage(int page) {
    if (page >= 1 && page <= 3) return page - 1;
    return page == 10 ? 0 : -1;
}

CN6LeftLayer::CN6LeftLayer() : m_pTabSwitches(nullptr), m_iStripMode(-1), m_iRebuilds(0), m_iPendingMode(-1) {}

CN6LeftLayer::~CN6LeftLayer() = default;

// A bitmap that cannot be had counts as size 0. With an upper bitmap 100 high and a left one of
// 200 by 300, the rectangle is 0, 100, 200, 400.
void CN6LeftLayer::GetDefaultRect(tagWynRect* rect) {
    CN6ResourceManager* res = CN6ResourceManager::GetInstance();
    CWynBmp* upper = res ? res->GetBmp(0) : nullptr;
    CWynBmp* left = res ? res->GetBmp(kBackLeft) : nullptr;
    const int y = upper ? upper->GetHeight() : 0;
    if (rect) WynSetRect(rect, 0, y, left ? left->GetWidth() : 0, y + (left ? left->GetHeight() : 0));
}

bool CN6LeftLayer::OnCreate() {
    tagWynCtrlSwitchParamEx tabs[kTabCount];
    for (int i = 0; i < kTabCount; ++i) tabs[i] = SwitchRecord(kLeftTabs[i].x, kLeftTabs[i].y, 2, true);
    if (!CreateSwitchesEx(&m_pTabSwitches, tabs, kLeftTabBitmaps, kTabCount, kTabKind, kBackLeft))
        throw kCreationException;
    return true;
}

bool CN6LeftLayer::OnDestroy() {
    DestroySwitches(&m_pTabSwitches, kTabCount);
    m_aStrips.clear();
    return true;
}

// Stores only. Several calls before the next OnPreIdle leave just the last mode, so the strips are
// built once.
void CN6LeftLayer::SetMode(int mode, int) { m_iPendingMode.store(mode); }

void CN6LeftLayer::SetPage(long page) {
    // In Program mode the tabs hold the value 2 given by SetTab, which this must not overwrite.
    if (!m_pModel || m_pModel->GetMode() == kModeProg || !m_pTabSwitches) return;
    for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].SetIntValue(i == page - 1 ? 1 : 0, true);
}

void CN6LeftLayer::SetTab(long tab, bool redraw) {
    if (!m_pTabSwitches || !m_pModel) return;
    const bool prog = m_pModel->GetMode() == kModeProg;
    // In Program mode every tab is shown lit (and disabled).
    for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].SetIntValue(prog ? 2 : (i == tab ? 1 : 0), redraw);
}

void CN6LeftLayer::SetTabByPageIndex(int page, bool redraw) { SetTab(TabOfPage(page), redraw); }

void CN6LeftLayer::UpdateEnableDisableTabSwitches(int mode, bool redraw) {
    if (!m_pTabSwitches) return;
    for (int i = 0; i < kTabCount; ++i) {
        if (mode == kModeProg)
            m_pTabSwitches[i].Disable(redraw);
        else
            m_pTabSwitches[i].Enable(redraw);
    }
}

// Can be less than the vector's size, because a strip that failed still holds its place there.
int CN6LeftLayer::GetNumStrips() const {
    int n = 0;
    for (const N6PagePtr& strip : m_aStrips) n += strip ? 1 : 0;
    return n;
}

// A mode other than Combination, Multi or Program leaves the list empty, so the swap removes the
// strips altogether.
void CN6LeftLayer::ChangeContainers(int mode) {
    std::vector<N6PagePtr> list;
    if (mode == kModeCombi || mode == kModeMulti) {
        // A strip that cannot be made leaves its place empty; the others
        // keep their tracks.
        for (int i = 0; i < 8; ++i) list.push_back(N6CreateStrip(mode, i, this, m_pModel));
    } else if (mode == kModeProg) {
        if (N6PagePtr strip = N6CreateStrip(mode, -1, this, m_pModel)) list.push_back(std::move(strip));
    }
    // New strips exist before the old ones go.
    m_aStrips.swap(list);
    // Destroys the old strips at this point, before the new mode is recorded and the refresh
    // requested.
    list.clear();
    m_iStripMode = mode;
    ++m_iRebuilds;
    SetRefreshPending();
}

void CN6LeftLayer::OnPreIdle() {
    if (IsRefreshNeededSelf()) {
        // A refresh takes the whole step. The pending mode is not touched before the return and
        // waits for a later tick.
        NeedRefreshSelf(false);
        SetRefreshPending();
        return;
    }
    // Reading and resetting in one operation keeps a SetMode that comes in between from being
    // lost. The empty mark is -1 because 0 is a valid mode.
    const int mode = m_iPendingMode.exchange(-1);
    if (mode >= 0) ChangeContainers(mode);
}

void CN6LeftLayer::OnRefresh() {
    if (!m_pModel || m_pModel->GetMode() == kModeGlobal) return;
    // The tab values are set without drawing here; the switches are drawn further down, once the
    // background is in place.
    SetTabByPageIndex(m_pModel->GetPage(), false);
    CN6ResourceManager* res = CN6ResourceManager::GetInstance();
    CWynBmp* back = res ? res->GetBmp(kBackLeft) : nullptr;
    // The background covers the whole layer image, so it has to be copied before the tabs and
    // strips are drawn.
    if (back && GetOffscreen()) GetOffscreen()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
    UpdateEnableDisableTabSwitches(m_pModel->GetMode(), false);
    if (m_pTabSwitches)
        for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].Update(true, false);
    for (N6PagePtr& strip : m_aStrips)
        if (strip) strip->Refresh(false);
}

void CN6LeftLayer::OnIdle(unsigned long ms) {
    if (m_pTabSwitches)
        for (int i = 0; i < kTabCount; ++i) m_pTabSwitches[i].OnIdle(static_cast<int>(ms));
    for (N6PagePtr& strip : m_aStrips)
        if (strip) strip->Idle(ms);
}

void CN6LeftLayer::OnWynCtrlIntValueChanged(CWynControl* control, int value) {
    // The sub id counts tabs from 0 and pages count from 1: sub id 2 asks for page 3.
    if (control->GetId() == kTabKind) TabSwitchIntProc(control->GetSubId() + 1, value);
}

void CN6LeftLayer::TabSwitchIntProc(int page, int value) {
    if (!(static_cast<uint32_t>(value) & kPress) || !m_pModel || m_pModel->GetMode() == kModeProg) return;
    const long track = m_pModel->GetCurTrackNum();
    // An open browser, a control map of type 1 and the track's learn display are closed before the
    // page changes.
    if (m_pModel->GetShownBrowserType() > -1) m_pModel->HideBrowserLayer();
    if (m_pModel->GetControlMapLayerType() == 1) m_pModel->HideControlMapLayer();
    if (m_pModel->IsLearnShown(track)) m_pModel->SetLearn(track, 0, -1, 0);
    m_pModel->SetPage(page, false);
}

bool CN6LeftLayer::OnWynCtrlMouseMove(CWynControl* control, int, int, int) {
    const bool hand = control->GetId() == kTabKind &&
                      (control->GetSubId() == 0 || (m_pModel && m_pModel->GetMode() != kModeProg));
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(hand ? kCursorHand : kCursorArrow);
    return false;
}

bool CN6LeftLayer::OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) {
    CN6LayerBase::OnWynMouseLButtonDown(mouse, x, y, mods);
    if (!m_pModel) return false;
    const int mode = m_pModel->GetMode();
    if (mode != kModeCombi && mode != kModeMulti) return false;
    // The vector may be empty or still hold the previous mode's strips until OnPreIdle has run, so
    // its real size is a limit too. The index is also the track number, which is why
    // ChangeContainers keeps empty places.
    for (int i = 0; i < static_cast<int>(m_aStrips.size()) && i < 8; ++i) {
        if (!m_aStrips[i]) continue;
        const tagWynRect& r = m_aStrips[i]->GetRect();
        // Right and bottom edges are outside, so a point on the border of two touching strips
        // belongs to one of them.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) m_pModel->SetCurTrackNum(i);
    }
    return false;
}

// The index is not checked; callers must pass 0 to 2.
CWynCtrlSwitch* CN6LeftLayer::GetTabSwitch(int i) const { return m_pTabSwitches ? &m_pTabSwitches[i] : nullptr; }
