// The layer manager: over a window and the real model with layers of the
// test's own where it matters (a tool tip, layers that refuse), and over
// the real plug-in and editor through the harness.
#include "editor/layers/CN6LayerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LeftLayer.h"
#include "editor/layers/CN6RightLayer.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CN6VstEditor.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynWindow.h"

namespace {

// A small layer of the test's own; it counts its refreshes and can refuse
// its creation the way the factories do.
class ProbeLayer : public CN6LayerBase {
public:
    explicit ProbeLayer(bool refuse = false, int x = 500, int y = 100) : m_bRefuse(refuse), m_iX(x), m_iY(y) {}
    void GetDefaultRect(tagWynRect* r) override { WynSetRect(r, m_iX, m_iY, m_iX + 60, m_iY + 30); }
    bool OnCreate() override {
        if (m_bRefuse) throw kCreationException;
        return true;
    }
    void OnRefresh() override { ++refreshes; }
    int refreshes = 0;

private:
    bool m_bRefuse;
    int m_iX, m_iY;
};

class RefusingRightLayer : public CN6RightLayer {
public:
    bool OnCreate() override { throw kCreationException; }
};

// The manager with a tool tip, an about layer that may refuse, and a right
// layer that may refuse.
class ProbeManager : public CN6LayerManager {
public:
    bool refuseAbout = false;
    bool refuseCard = false;
    bool refuseRight = false;
    int aboutAttempts = 0;
    int cardAttempts = 0;
    ProbeLayer* ToolTip() const { return static_cast<ProbeLayer*>(m_pToolTipLayer); }

protected:
    bool CreateToolTipLayer() override { return CreateLayer(&m_pToolTipLayer, new (std::nothrow) ProbeLayer()); }
    bool CreateAboutLayer() override {
        ++aboutAttempts;
        return CreateLayer(&m_pAboutLayer, new (std::nothrow) ProbeLayer(refuseAbout, 100, 100));
    }
    bool CreateCardLayer() override {
        ++cardAttempts;
        return CreateLayer(&m_pCardLayer, new (std::nothrow) ProbeLayer(refuseCard, 0, 0));
    }
    CN6RightLayer* NewRightLayer(int kind) override {
        if (!refuseRight) return CN6LayerManager::NewRightLayer(kind);
        return static_cast<CN6RightLayer*>(CreateLayer(new (std::nothrow) RefusingRightLayer()));
    }
};

class LayerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        CWynHeadlessWindow::Install();
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        model = std::make_unique<modeltest::TestModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(1), 800, 600));
        listenersBefore = model->GetListenerCount();
        ASSERT_TRUE(manager.Initialize(model.get(), &window));
        model->SetLayerManager(&manager);
    }
    void TearDown() override {
        model->SetLayerManager(nullptr);
        manager.Uninitialize();
        EXPECT_EQ(model->GetListenerCount(), listenersBefore) << "every layer's listener went with it";
        window.DestroyWindow();
        model.reset();
        CN6ResourceManager::DestroyInstance();
        CWynHeadlessWindow::Uninstall();
    }

    modeltest::TestOwner owner;
    std::unique_ptr<modeltest::TestModel> model;
    CWynWindow window;
    ProbeManager manager;
    int listenersBefore = 0;
};

TEST_F(LayerManagerTest, TheRightLayerComesAtTheFirstTickAndFollowsTheMode) {
    EXPECT_NE(manager.GetLeftLayer(), nullptr);
    EXPECT_EQ(manager.GetRightLayer(), nullptr);
    manager.Idle();
    ASSERT_NE(manager.GetRightLayer(), nullptr);
    EXPECT_EQ(manager.GetCurrentRightLayerKind(), model->GetMode() == 3 ? 10 : 0);

    model->SetMode(3, false);
    EXPECT_EQ(dynamic_cast<CN6GlobalLayer*>(manager.GetRightLayer()), nullptr) << "only at the next tick";
    manager.Idle();
    EXPECT_NE(dynamic_cast<CN6GlobalLayer*>(manager.GetRightLayer()), nullptr);
    EXPECT_FALSE(manager.GetLeftLayer()->IsShow());

    // Mode and page in one tick: the new right layer is there, the left one
    // is back, and the new layer sits where the right panel belongs.
    model->SetMode(2, false);
    model->SetPage(5, false);
    manager.Idle();
    CN6RightLayer* right = manager.GetRightLayer();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(dynamic_cast<CN6GlobalLayer*>(right), nullptr);
    EXPECT_TRUE(right->IsShow());
    EXPECT_TRUE(manager.GetLeftLayer()->IsShow());
    tagWynRect r;
    right->GetRect(&r);
    EXPECT_EQ(r.left, CN6ResourceManager::GetInstance()->GetBmp(2)->GetWidth());
    EXPECT_EQ(window.GetLayerIndex(right), window.GetNumLayers() - 1) << "the newest layer is on top";
}

TEST_F(LayerManagerTest, RefreshRequestsAreAppliedAtTheNextTick) {
    manager.Idle();
    ProbeLayer* tip = manager.ToolTip();
    ASSERT_NE(tip, nullptr);
    const int before = tip->refreshes;
    manager.Refresh();  // as the model asks, maybe from another thread
    EXPECT_EQ(tip->refreshes, before);
    manager.Idle();
    EXPECT_EQ(tip->refreshes, before + 1);
    manager.Idle();
    EXPECT_EQ(tip->refreshes, before + 1) << "one refresh per request";
    manager.RefreshLimit();
    EXPECT_TRUE(manager.GetRightLayer() && !manager.GetRightLayer()->IsRefreshPending());
    manager.Idle();
    EXPECT_EQ(tip->refreshes, before + 1) << "a limited refresh leaves the tool tip";
}

TEST_F(LayerManagerTest, ALayerThatRefusesItsCreationIsDroppedAndTheOldOneKept) {
    manager.Idle();
    const int layers = window.GetNumLayers();
    const int listeners = model->GetListenerCount();

    manager.refuseAbout = true;
    model->SetShowAboutLayer();
    manager.Idle();
    EXPECT_EQ(manager.GetAboutLayer(), nullptr);
    EXPECT_EQ(window.GetNumLayers(), layers);
    EXPECT_EQ(model->GetListenerCount(), listeners);

    manager.refuseAbout = false;
    manager.Idle();  // still the refused request: not tried again
    EXPECT_EQ(manager.GetAboutLayer(), nullptr);
    model->SetHideAboutLayer();
    manager.Idle();
    model->SetShowAboutLayer();
    manager.Idle();  // a new request: made now
    ASSERT_NE(manager.GetAboutLayer(), nullptr);
    model->SetHideAboutLayer();
    manager.Idle();
    EXPECT_EQ(manager.GetAboutLayer(), nullptr);

    CN6RightLayer* old = manager.GetRightLayer();
    ASSERT_NE(old, nullptr);
    const int oldPages = old->GetNumPages();
    manager.refuseRight = true;
    model->SetMode(model->GetMode() == 3 ? 0 : 3, false);
    manager.Idle();
    EXPECT_EQ(manager.GetRightLayer(), old) << "the old layer stays when the new one fails";
    EXPECT_EQ(window.GetLayerIndex(old) >= 0, true);
    // Nothing of the refused layer stays registered; the kept layer's own
    // pages follow the new mode (each page is one listener).
    EXPECT_EQ(model->GetListenerCount(), listeners - oldPages + old->GetNumPages());
}

// An about or card overlay that cannot be made is tried once per request,
// not at every tick (each failure is a line on standard error).
TEST_F(LayerManagerTest, AFailedOverlayIsTriedOncePerRequest) {
    manager.Idle();
    struct Case {
        const char* name;
        bool ProbeManager::*refuse;
        int ProbeManager::*attempts;
        void (CN6Host::*show)();
        void (CN6Host::*hide)();
        CN6LayerBase* (CN6LayerManager::*layer)() const;
    };
    const Case cases[] = {
        {"about", &ProbeManager::refuseAbout, &ProbeManager::aboutAttempts, &CN6Host::SetShowAboutLayer,
         &CN6Host::SetHideAboutLayer, &CN6LayerManager::GetAboutLayer},
        {"card", &ProbeManager::refuseCard, &ProbeManager::cardAttempts, &CN6Host::SetShowCardLayer,
         &CN6Host::SetHideCardLayer, &CN6LayerManager::GetCardLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.*c.refuse = true;
        (model.get()->*c.show)();
        for (int i = 0; i < 5; ++i) manager.Idle();
        EXPECT_EQ(manager.*c.attempts, 1);
        EXPECT_EQ((manager.*c.layer)(), nullptr);
        // Withdrawn and asked for again: one more try, which may succeed.
        manager.*c.refuse = false;
        (model.get()->*c.hide)();
        manager.Idle();
        (model.get()->*c.show)();
        manager.Idle();
        manager.Idle();
        EXPECT_EQ(manager.*c.attempts, 2);
        EXPECT_NE((manager.*c.layer)(), nullptr);
        (model.get()->*c.hide)();
        manager.Idle();
        EXPECT_EQ((manager.*c.layer)(), nullptr);
    }
}

TEST_F(LayerManagerTest, ToolTipTextsAndTheirCache) {
    manager.Idle();
    ProbeLayer* tip = manager.ToolTip();
    ASSERT_NE(tip, nullptr);
    const long track = model->GetCurTrackNum();
    const long cutoff = model->GetProgramParameter(track, 78, 0, nullptr);
    const long reso = model->GetProgramParameter(track, 79, 0, nullptr);
    char expect[64];

    // Two parameters, the second a resonance that is off.
    manager.SetParamToolTip(track, 78, 79, 9, 0, false, false, -1);
    ASSERT_TRUE(manager.IsToolTipShown());
    ASSERT_EQ(manager.GetToolTipLineCount(), 2);
    std::snprintf(expect, sizeof(expect), "CUTOFF     %02ld", cutoff);
    EXPECT_STREQ(manager.GetToolTipLine(0), expect);
    EXPECT_STREQ(manager.GetToolTipLine(1), "RESONANCE OFF");
    EXPECT_EQ(manager.GetToolTipColumns(), static_cast<int>(std::strlen(expect)));
    // With the resonance on (the cache does not know the resonance state,
    // so the tip goes first).
    manager.SetToolTip(nullptr, nullptr);
    manager.SetParamToolTip(track, 78, 79, 9, 0, false, false, 1);
    std::snprintf(expect, sizeof(expect), "RESONANCE %02ld", reso);
    EXPECT_STREQ(manager.GetToolTipLine(1), expect);

    // The same request again while shown does not redraw the tip.
    manager.Idle();
    const int refreshes = tip->refreshes;
    manager.SetParamToolTip(track, 78, 79, 9, 0, false, false, 1);
    manager.Idle();
    EXPECT_EQ(tip->refreshes, refreshes);

    // One signed line, one plain line.
    manager.SetParamToolTip2(track, -1, 78, -1, 0, -1, 9);
    std::snprintf(expect, sizeof(expect), "CUTOFF    +%02ld", cutoff);
    EXPECT_STREQ(manager.GetToolTipLine(0), expect);
    EXPECT_EQ(manager.GetToolTipLineCount(), 1);
    manager.SetParamToolTipNormal(12, 7);
    EXPECT_STREQ(manager.GetToolTipLine(0), "MASTER VOLUME");
    EXPECT_STREQ(manager.GetToolTipLine(1), "07");

    // Placement happens at the tick: on top and moved; hidden at the bottom.
    manager.SetToolTipPosition(123, 45);
    manager.Idle();
    EXPECT_EQ(window.GetLayerIndex(tip), window.GetNumLayers() - 1);
    EXPECT_TRUE(tip->IsShow());
    tagWynRect r;
    tip->GetRect(&r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 45);
    manager.SetParamToolTip2(track, -1, -1, -1, -1, -1, -1);
    EXPECT_FALSE(manager.IsToolTipShown());
    manager.Idle();
    EXPECT_EQ(window.GetLayerIndex(tip), 0);
    EXPECT_FALSE(tip->IsShow());
}

// The capture ends at once (only the model's record changes); the overlay
// goes at the tick.
TEST_F(LayerManagerTest, HidingTheControllerMapEndsALearnAtOnceAndTheOverlayAtTheTick) {
    model->SetLearn(0, 1, 7, 1);
    manager.m_iLearnIndex = 7;
    model->ShowControlMapLayer(1);
    manager.Idle();
    EXPECT_EQ(manager.GetCurrentControlMapType(), 1);
    model->HideControlMapLayer();
    EXPECT_EQ(model->IsLearnShown(0), 0);
    EXPECT_EQ(model->GetLearnState(), 0);
    EXPECT_EQ(model->GetLearnTarget(), -1);
    EXPECT_EQ(manager.GetCurrentControlMapType(), 1) << "the overlay stays until the tick";
    manager.Idle();
    EXPECT_EQ(manager.GetCurrentControlMapType(), -1);
    // Without a learn the record is left as it is.
    model->SetLearn(0, -1, -1, 0);
    manager.m_iLearnIndex = -1;
    model->HideControlMapLayer();
    EXPECT_EQ(model->GetLearnState(), -1);
}

TEST_F(LayerManagerTest, BrowserRequestsBeforeATickMakeOnlyTheLast) {
    model->ShowBrowserLayer(4, nullptr);
    model->ShowBrowserLayer(5, nullptr);
    manager.Idle();
    EXPECT_EQ(manager.GetCurrentBrowserType(), 5);
    model->HideBrowserLayer();
    manager.Idle();
    EXPECT_EQ(manager.GetCurrentBrowserType(), -1);
}

TEST(LayerManagerNoToolTip, ToolTipCallsDoNothingWithoutTheLayer) {
    CN6LayerManager manager;
    manager.SetToolTip("A", "B");
    manager.SetParamToolTipNormal(12, 3);
    EXPECT_FALSE(manager.IsToolTipShown());
    EXPECT_EQ(manager.GetToolTipLineCount(), 0);
}

// Through the real plug-in and editor.

TEST(LayerManagerEditor, OpeningInGlobalModeMakesTheGlobalLayerAtTheFirstTick) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(3));
    CN6LayerManager* manager = h.Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetRightLayer(), nullptr);
    h.Tick();
    EXPECT_NE(dynamic_cast<CN6GlobalLayer*>(manager->GetRightLayer()), nullptr);
    ASSERT_NE(manager->GetLeftLayer(), nullptr);
    EXPECT_FALSE(manager->GetLeftLayer()->IsShow());

    h.Model()->SetMode(2, false);
    h.Tick();
    EXPECT_EQ(dynamic_cast<CN6GlobalLayer*>(manager->GetRightLayer()), nullptr);
    EXPECT_NE(manager->GetRightLayer(), nullptr);
    EXPECT_TRUE(manager->GetLeftLayer()->IsShow());
    EXPECT_EQ(h.Notifications().With("mode").back(), "mode 2 3");
}

TEST(LayerManagerEditor, TheModelsRequestsAfterCloseAreHarmless) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(2);
    h.Close();
    EXPECT_EQ(h.Model()->GetLayerManager(), nullptr);
    CN6Host* model = h.Model();
    model->SetMode(2, false);
    model->SetPage(5, false);
    model->ShowBrowserLayer(1, nullptr);
    model->HideBrowserLayer();
    model->ShowControlMapLayer(0);
    model->HideControlMapLayer();
    model->SetShowAboutLayer();
    model->SetRefreshFlag(true);
    model->LoadProgramFromGui(0, 3);
    h.ProcessBlock();
    // And the editor opens again on what the model says now.
    ASSERT_TRUE(h.Open());
    h.Tick();
    EXPECT_EQ(h.Model()->GetMode(), 2);
    EXPECT_NE(h.Manager()->GetRightLayer(), nullptr);
}

}  // namespace
