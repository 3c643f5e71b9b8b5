// The fixture of the edit pages' tests: the real model on the bundle's
// resources, a headless window with one layer standing where the page's
// layer stands, a recorder of the model's notifications, gestures through
// the window (turn, press, type, Command-click, double click, right click
// with a scripted menu answer, hover), idle ticks and screenshots compared
// with committed pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerBase.h"
#include "editor/pages/CN6ContainerBase.h"
#include "plugin/CN6ResourceManager.h"
#include "editor/layers/CN6LayerManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/WynMessageBox.h"
#include "toolkit/WynToolkitClock.h"

namespace pagetest {

// The model's owner as the plug-in is: an automated host parameter comes
// back into the model at once; records the host edit gestures pages start.
struct Owner : modeltest::TestOwner {
    void PaxHostOwnerSetParameterAutomated(long index, float value, long source) override {
        if (model) model->SetParameter(index, value, source);
    }
    void PaxHostOwnerBeginEdit(long index) override { Note("begin " + std::to_string(index)); }
    void PaxHostOwnerEndEdit(long index) override { Note("end " + std::to_string(index)); }
    void Note(const std::string& s) {
        std::lock_guard<std::mutex> lock(m);
        gestures.push_back(s);
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(m);
        std::vector<std::string> out;
        out.swap(gestures);
        return out;
    }
    CN6Host* model = nullptr;
    std::mutex m;
    std::vector<std::string> gestures;
};

// Writes down the track notifications the model sends, as "pan 3 40".
class NotificationRecorder : public CN6HostListener {
public:
    void OnN6HostTrackParamLevelChanged(int32_t t, int32_t v) override { Note("level", t, v); }
    void OnN6HostTrackParamPanChanged(int32_t t, int32_t v) override { Note("pan", t, v); }
    void OnN6HostTrackParamABOutBusChanged(int32_t t, int32_t v) override { Note("ab", t, v); }
    void OnN6HostTrackParamCDOutBusChanged(int32_t t, int32_t v) override { Note("cd", t, v); }
    void OnN6HostTrackParamSoloChanged(int32_t t, int32_t v) override { Note("solo", t, v); }
    void OnN6HostTrackParamMuteChanged(int32_t t, int32_t v) override { Note("mute", t, v); }
    void OnN6HostTrackParamIfxSwitchChanged(int32_t t, int32_t v) override { Note("ifx", t, v); }
    void OnN6HostTrackParamOscBalanceChanged(int32_t t, int32_t v) override { Note("oscbal", t, v); }
    void OnN6HostTrackParamVdfCutoffChanged(int32_t t, int32_t v) override { Note("cutoff", t, v); }
    void OnN6HostTrackParamResonanceChanged(int32_t t, int32_t v) override { Note("reso", t, v); }
    void OnN6HostTrackParamVdfEgIntensityChanged(int32_t t, int32_t v) override { Note("egint", t, v); }
    void OnN6HostTrackParamAttackTimeChanged(int32_t t, int32_t v) override { Note("attack", t, v); }
    void OnN6HostTrackParamDecayTimeChanged(int32_t t, int32_t v) override { Note("decay", t, v); }
    void OnN6HostTrackParamReleaseTimeChanged(int32_t t, int32_t v) override { Note("release", t, v); }
    void OnN6HostTrackParamDryEffectBalanceChanged(int32_t t, int32_t v) override { Note("dryfx", t, v); }
    void OnN6HostCurTrackNumChanged(int32_t t, int32_t, int32_t) override { Note("current", t, 0); }
    void OnN6HostTrackProgramNameChanged(int32_t t, char* name) override {
        std::lock_guard<std::mutex> lock(m);
        log.push_back("name " + std::to_string(t) + " " + (name ? name : ""));
    }
    void OnN6HostSetTrackParamCC(int32_t assigned, int32_t param, int32_t cc) override {
        std::lock_guard<std::mutex> lock(m);
        log.push_back("cc " + std::to_string(assigned) + " " + std::to_string(param) + " " + std::to_string(cc));
    }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(m);
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

private:
    void Note(const char* what, int32_t t, int32_t v) {
        std::lock_guard<std::mutex> lock(m);
        log.push_back(std::string(what) + " " + std::to_string(t) + " " + std::to_string(v));
    }
    std::mutex m;
    std::vector<std::string> log;
};

// What a scripted popup answers: an item of the menu shown, or an item of
// the submenu held by one of its items; nothing when item is -1.
struct MenuAnswer {
    int item = -1;
    int subItem = -1;
};

// The menu the page last popped up, as the user saw it.
struct ShownMenu {
    int id = -1;
    std::vector<std::string> captions;
    std::vector<bool> enabled, checked;
    std::vector<bool> subChecked;  // of the submenu held by item 0, if any
    int x = 0, y = 0, initial = -2;
};

inline MenuAnswer& ScriptedAnswer() {
    static MenuAnswer answer;
    return answer;
}
inline std::vector<ShownMenu>& ShownMenus() {
    static std::vector<ShownMenu> shown;
    return shown;
}
inline uint32_t ScriptedTracker(tagWynSystemMenu* menu, CWynWindow*, int x, int y, int initial) {
    ShownMenu s;
    s.id = menu->id;
    s.x = x;
    s.y = y;
    s.initial = initial;
    for (const auto& item : menu->items) {
        s.captions.push_back(item.caption);
        s.enabled.push_back(item.enabled);
        s.checked.push_back(item.checked);
    }
    if (!menu->items.empty() && menu->items[0].sub)
        for (const auto& item : menu->items[0].sub->items) s.subChecked.push_back(item.checked);
    ShownMenus().push_back(s);
    const MenuAnswer a = ScriptedAnswer();
    ScriptedAnswer() = {};
    if (a.item < 0 || a.item >= static_cast<int>(menu->items.size())) return 0;
    if (a.subItem >= 0) {
        tagWynSystemMenu* sub = menu->items[a.item].sub;
        return sub ? sub->SelectionOf(a.subItem) : 0;
    }
    return menu->SelectionOf(a.item);
}

// The message boxes the page showed: "caption | text".
inline std::vector<std::string>& Alerts() {
    static std::vector<std::string> alerts;
    return alerts;
}
inline long RecordAlert(const tagWynAlert& alert, CWynWindow*) {
    Alerts().push_back(alert.message + " | " + alert.explanation);
    return 1;
}

inline uint64_t& Now() {
    static uint64_t now = 10000;
    return now;
}

// The layer a page lives on in the tests: a plain instrument layer with the
// left layer's place and picture, serving the model.
class PageTestLayer : public CN6LayerBase {
public:
    void GetDefaultRect(tagWynRect* rect) override {
        if (rect) *rect = {0, 0, kN6LeftWidth, kN6MiddleHeight};
    }
    bool Make(CWynWindow* window, CN6Host* model, int width, int height, int background) {
        SetModel(model);
        if (!Create(0, 0, width, height, window)) return false;
        if (CWynBmp* bmp = CN6ResourceManager::GetInstance()->GetBmp(background))
            GetOffscreen()->CopyBmp(0, 0, bmp->GetWidth(), bmp->GetHeight(), bmp, 0, 0);
        return Show(false);
    }
};

// The editor's layer manager without its layers: its learn fields and
// requests are the real ones; a refresh the model asks for marks every page
// for a full redraw at the next tick, as the layers do.
class PageTestManager : public CN6LayerManager {
public:
    std::vector<std::unique_ptr<CN6ContainerBase>>* pages = nullptr;
    int refreshes = 0;

protected:
    void OnRefresh() override {
        ++refreshes;
        if (pages)
            for (auto& page : *pages) page->Refresh(false);
    }
};

class PageHarness : public ::testing::Test {
protected:
    static constexpr int kLayerWidth = kN6LeftWidth, kLayerHeight = kN6MiddleHeight;
    // The layer the pages stand on: the left layer, or the right layer for
    // a fixture of right-layer pages.
    virtual bool OnRightLayer() const { return false; }

    void SetUp() override {
        (void)n6test::TempRoot();
        setenv("N6VX_RESOURCES", (n6test::BundlePath() + "/Contents/Resources").c_str(), 1);
        CWynHeadlessWindow::Install();
        m_previousClock = WynSetToolkitClock([] { return Now(); });
        CWynMouse::Initialize(false);
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        model = std::make_unique<modeltest::TestModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        owner.model = model.get();
        const int width = OnRightLayer() ? kN6RightWidth : kLayerWidth, height = kLayerHeight;
        const int background = OnRightLayer() ? 3 : 2;
        ASSERT_TRUE(m_window.CreateWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(0x5500001)), width,
                                          height));
        m_host = CWynHeadlessWindow::Latest();
        ASSERT_TRUE(m_layer.Make(&m_window, model.get(), width, height, background));
        m_previousTracker = CWynPopupMenu::SetTracker(&ScriptedTracker);
        m_previousAlerts = WynSetMessageBoxProvider(&RecordAlert);
        ShownMenus().clear();
        Alerts().clear();
        ScriptedAnswer() = {};
        m_manager.pages = &m_pages;
        model->SetLayerManager(&m_manager);
        model->AddListener(&notes);
        m_iBaselineListeners = model->GetListenerCount();
    }

    void TearDown() override {
        for (auto& page : m_pages)
            if (page->GetHost()) page->Destroy();
        m_pages.clear();
        model->RemoveListener(&notes);
        m_layer.RemoveAllControls();
        m_window.RemoveLayer(&m_layer, false);
        m_window.DestroyWindow();
        owner.model = nullptr;
        model->SetLayerManager(nullptr);
        model.reset();
        CWynPopupMenu::SetTracker(m_previousTracker);
        WynSetMessageBoxProvider(m_previousAlerts);
        CN6ResourceManager::DestroyInstance();
        CWynMouse::Uninitialize();
        WynSetToolkitClock(m_previousClock);
        CWynHeadlessWindow::Uninstall();
        unsetenv("N6VX_RESOURCES");
    }

    // Keeps a created page for the ticks and tears it down at the end; the
    // layer's way: new pages are drawn whole at the next tick.
    template <class Page>
    Page* Adopt(std::unique_ptr<Page> page) {
        Page* p = page.get();
        p->Refresh(false);
        m_pages.push_back(std::move(page));
        return p;
    }
    void Drop(CN6ContainerBase* page) {
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->get() == page) {
                (*it)->Destroy();
                m_pages.erase(it);
                return;
            }
    }

    // The layer the pages stand on (size and background bitmap) and where
    // their reference pictures lie; the left layer's by default.
    virtual std::string ReferenceFolder() const { return "tests/editor/pages/reference/"; }

    // ---- Gestures, in window coordinates (the layer sits at 0, 0).
    void Press(int x, int y, int mods = 0, int clicks = 1) {
        m_host->InjectPress(x, y, 1, mods, clicks);
        m_window.MacPumpEvents();
    }
    void Release(int x, int y, int mods = 0) {
        m_host->InjectRelease(x, y, 1, mods);
        m_window.MacPumpEvents();
    }
    void Click(int x, int y, int mods = 0) {
        Press(x, y, mods);
        Release(x, y, mods);
    }
    void CommandClick(int x, int y) { Click(x, y, CN6ContainerBase::kModCommand); }
    void DoubleClick(int x, int y) {
        Click(x, y);
        Press(x, y, 0, 2);
        Release(x, y);
    }
    void MoveHeld(int x, int y, int mods = 0) {
        m_host->InjectMove(x, y, 1, mods);
        m_window.MacPumpEvents();
    }
    // A pointer move with no button held, as the editor hands the system's
    // mouse-moved events to its window.
    void Hover(int x, int y) {
        int ox = 0, oy = 0;
        m_host->GetScreenOrigin(&ox, &oy);
        m_window.OnWynMouseMoveGlobal(CWynMouse::GetInstance(), ox + x, oy + y, 0);
    }
    // A vertical drag on a control: pixels up turn it up.
    void Turn(const CWynControl* c, int x, int y, int pixelsUp) {
        const int px = c->GetXPos() + x, py = c->GetYPos() + y;
        Press(px, py);
        const int steps = std::abs(pixelsUp);
        for (int i = 1; i <= steps; ++i) MoveHeld(px, py - (pixelsUp > 0 ? i : -i));
        Release(px, py - pixelsUp);
    }
    // Characters typed into whatever holds the key focus, then Return.
    void Type(const std::string& text, bool enter = true) {
        for (char c : text) {
            m_host->InjectKey(WynHostEventKind::kKeyDown, static_cast<unsigned char>(c), 0, 0);
            m_window.MacPumpEvents();
        }
        if (enter) {
            m_host->InjectKey(WynHostEventKind::kKeyDown, 13, 76, 0);
            m_window.MacPumpEvents();
        }
    }
    // A right click answered by the script.
    void RightClick(int x, int y, MenuAnswer answer = {}) {
        ScriptedAnswer() = answer;
        m_host->InjectPress(x, y, 2);
        m_window.MacPumpEvents();
        m_host->InjectRelease(x, y, 2);
        m_window.MacPumpEvents();
    }
    // A left click on a control that pops a menu, answered by the script.
    void ClickMenu(int x, int y, MenuAnswer answer) {
        ScriptedAnswer() = answer;
        Click(x, y);
    }
    // The cursor the pages asked the mouse for.
    int Cursor() const { return CWynMouse::GetInstance() ? CWynMouse::GetInstance()->GetCursorIndex() : -1; }

    // One editor tick for every page: the layer's order.
    void Tick(int n = 1, int ms = 16) {
        for (int k = 0; k < n; ++k) {
            Now() += static_cast<uint64_t>(ms);
            for (auto& page : m_pages) page->Idle(static_cast<unsigned long>(ms));
        }
        m_window.MacPumpEvents();
    }

    // Runs fn on another thread (the host's or the audio thread) and waits.
    template <class Fn>
    static void OnOtherThread(Fn fn) {
        std::thread t(fn);
        t.join();
    }

    // The window as drawn after the pages' ticks, against
    // tests/editor/pages/reference/<name>.png (a change writes <name>.new.png).
    void Screenshot(const std::string& name) {
        m_window.Update(nullptr);
        std::string why;
        if (!n6test::MatchesReference(m_window.GetImage(), ReferenceFolder() + name + ".png", &why))
            ADD_FAILURE() << why;
    }

    Owner owner;
    std::unique_ptr<modeltest::TestModel> model;
    NotificationRecorder notes;
    CWynWindow m_window;
    CWynHeadlessWindow* m_host = nullptr;
    PageTestLayer m_layer;
    int32_t m_iBaselineListeners = 0;
    std::vector<std::unique_ptr<CN6ContainerBase>> m_pages;
    PageTestManager m_manager;

private:
    WynClockFunction m_previousClock = nullptr;
    CWynPopupMenu::Tracker m_previousTracker = nullptr;
    WynMessageBoxProvider m_previousAlerts = nullptr;
};

}  // namespace pagetest
