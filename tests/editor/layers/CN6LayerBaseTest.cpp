// The layer base over the real model and the bundle's bitmaps: the control
// factories, their destroy twins, the menus and the background's mouse.
#include "editor/layers/CN6LayerBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindow.h"

namespace {

// The vertical origin is not zero so that an added layer offset shows up in a control's top. The
// horizontal one is zero, so left edges cannot reveal it.
constexpr int kLayerX = 0, kLayerY = 70;
constexpr long kAnyBitmap = 16;
constexpr long kKind = 0x54455354;  // 'TEST'

// The base calls CreateMenuItems while it makes a menu. This layer adds no items and only records
// the menu, the index and whether the calling thread held the model's lock at that moment.
class TestLayer : public CN6LayerBase {
public:
    void GetDefaultRect(tagWynRect* r) override { WynSetRect(r, kLayerX, kLayerY, kLayerX + 400, kLayerY + 300); }
    void CreateMenuItems(CWynPopupMenu* menu, long index) override {
        menuFilled = menu;
        menuIndex = index;
        filledInHold = m_pModel && m_pModel->GetGuard()->IsHeldByCurrentThread();
    }
    CWynPopupMenu* menuFilled = nullptr;
    long menuIndex = -1;
    // Starts as true, so a later false proves both that the hook ran and that it found the lock
    // free.
    bool filledInHold = true;
};

// The two rows differ in x and in y, so a control built from the wrong row ends up in a visibly
// wrong place.
const tagPaxCtrlKnobParamEx kKnobs[2] = {
    {10, 10, 0, 0, 0, 99, 0, 0, 12, 12, 10, 3.9f, -0.8f, 1.0f, 0x80000000u, 0, 0, 0, nullptr, 0, 0, 0, 0,
     nullptr, 0, 30, 3, nullptr, 0.5f, 0.1f, 1},
    {60, 20, 0, 0, 0, 99, 0, 0, 12, 12, 10, 3.9f, -0.8f, 1.0f, 0x80000000u, 0, 0, 0, nullptr, 0, 0, 0, 0,
     nullptr, 0, 30, 3, nullptr, 0.5f, 0.1f, 1},
};
const long kKnobCovers[2] = {kAnyBitmap, kAnyBitmap};
const long kKnobMeters[2] = {kAnyBitmap, kAnyBitmap};
const tagWynCtrlSwitchParamEx kSwitches[2] = {
    {10, 10, 0, 0, nullptr, nullptr, 0, 0, 2, 0, 0},
    {40, 10, 0, 0, nullptr, nullptr, 0, 0, 2, 0, 0},
};
const long kSwitchBitmaps[2] = {kAnyBitmap, kAnyBitmap};
const tagWynCtrlButtonParam kButtons[1] = {{10, 10, 0, 0, nullptr, nullptr, 0, 0, 1, 0}};
const long kButtonBitmaps[1] = {kAnyBitmap};
const tagN6CtrlGhostParam kGhosts[2] = {{10, 10, 20, 20}, {40, 10, 20, 20}};
const tagWynCtrlCharEditTextParamEx kTexts[1] = {{10, 10, 0, 0, nullptr, nullptr, 0, 0, 6, 9, 1, 4, 0, 99,
                                                  0, nullptr, 0, 0, 0, 1.0f, 0.1f, 0}};
const long kTextFonts[1] = {293};

class LayerBaseTest : public ::testing::Test {
protected:
    // The order matters: the bundle's resources are set up before the resource manager, the
    // headless window is installed before a window is created, and the layer has its model before
    // Create.
    void SetUp() override {
        spinetest::UseBundleResources();
        CWynHeadlessWindow::Install();
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        model = std::make_unique<modeltest::TestModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        // The parent handle 1 is no real window; it will do only because the headless window was
        // installed above.
        ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(1), 800, 600));
        layer.SetModel(model.get());
        tagWynRect r;
        layer.GetDefaultRect(&r);
        ASSERT_TRUE(layer.Create(r.left, r.top, r.right - r.left, r.bottom - r.top, &window));
    }
    // Runs after each test, whichever groups it built, and relies on the destroy calls ignoring a
    // null array. Controls go before their layer, the layer before its window, and the window
    // before the resource manager.
    void TearDown() override {
        layer.DestroyKnobs(&knobs, 2);
        layer.DestroySwitches(&switches, 2);
        layer.DestroyButtons(&buttons, 1);
        layer.DestroyGhosts(&ghosts, 2);
        layer.DestroyEditTexts(&texts, 1);
        layer.Destroy();
        window.DestroyWindow();
        CN6ResourceManager::DestroyInstance();
        CWynHeadlessWindow::Uninstall();
    }
    void SetFocusOnClickSetting(bool on) {
        // Parameter 16 is the key focus setting, and any nonzero value counts as on. It is written
        // only when it has to change, then read back.
        if ((model->GetGlobalParameter(16, 0, nullptr) != 0) != on) model->SetGlobalParameter(16, 0, on ? 1 : 0, nullptr);
        ASSERT_EQ(model->GetGlobalParameter(16, 0, nullptr) != 0, on);
    }

    // One factory call per group, by name, as a table.
    struct Group {
        const char* name;
        std::function<bool(LayerBaseTest&)> create;
        std::function<void*(LayerBaseTest&)> array;
        std::function<int(LayerBaseTest&)> count;
        std::function<CWynControl*(LayerBaseTest&, int)> control;
    };
    // The lambdas capture nothing and take the fixture as an argument, so the array pointers are
    // read when a lambda is called, after the factory has filled them. A new factory added here
    // joins the looping tests, but TearDown and the tests that destroy groups name each group by
    // hand and need it too.
    static std::vector<Group> Groups() {
        return {
            {"knobs", [](LayerBaseTest& t) { return t.layer.CreateKnobsEx(&t.knobs, kKnobs, kKnobCovers, kKnobMeters, 2, kKind, 0, false, 0); },
             [](LayerBaseTest& t) -> void* { return t.knobs; }, [](LayerBaseTest&) { return 2; },
             [](LayerBaseTest& t, int i) -> CWynControl* { return &t.knobs[i]; }},
            {"switches", [](LayerBaseTest& t) { return t.layer.CreateSwitchesEx(&t.switches, kSwitches, kSwitchBitmaps, 2, kKind, -1); },
             [](LayerBaseTest& t) -> void* { return t.switches; }, [](LayerBaseTest&) { return 2; },
             [](LayerBaseTest& t, int i) -> CWynControl* { return &t.switches[i]; }},
            {"buttons", [](LayerBaseTest& t) { return t.layer.CreateButtons(&t.buttons, kButtons, kButtonBitmaps, 1, kKind, -1); },
             [](LayerBaseTest& t) -> void* { return t.buttons; }, [](LayerBaseTest&) { return 1; },
             [](LayerBaseTest& t, int i) -> CWynControl* { return &t.buttons[i]; }},
            {"ghosts", [](LayerBaseTest& t) { return t.layer.CreateGhosts(&t.ghosts, kGhosts, 2, kKind); },
             [](LayerBaseTest& t) -> void* { return t.ghosts; }, [](LayerBaseTest&) { return 2; },
             [](LayerBaseTest& t, int i) -> CWynControl* { return &t.ghosts[i]; }},
            {"texts", [](LayerBaseTest& t) { return t.layer.CreateEditTextsEx(&t.texts, kTexts, kTextFonts, kTextFonts, 1, kKind, -1); },
             [](LayerBaseTest& t) -> void* { return t.texts; }, [](LayerBaseTest&) { return 1; },
             [](LayerBaseTest& t, int i) -> CWynControl* { return &t.texts[i]; }},
        };
    }

    // Members are destroyed in reverse order, so the layer and window go before the model, and the
    // model before the owner it was given.
    modeltest::TestOwner owner;
    std::unique_ptr<modeltest::TestModel> model;
    CWynWindow window;
    TestLayer layer;
    CPaxCtrlKnob* knobs = nullptr;
    CWynCtrlSwitch* switches = nullptr;
    CWynCtrlButton* buttons = nullptr;
    CN6CtrlGhost* ghosts = nullptr;
    CWynCtrlCharEditText* texts = nullptr;
};

TEST_F(LayerBaseTest, EveryFactoryBuildsShownControlsThatReportToTheLayer) {
    int total = 0;
    for (const Group& g : Groups()) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(g.create(*this));
        for (int i = 0; i < g.count(*this); ++i) {
            CWynControl* c = g.control(*this, i);
            EXPECT_EQ(c->GetId(), kKind);
            // The sub id is the row index within the group and starts at 0 again for each one; the
            // id is shared by the whole group.
            EXPECT_EQ(c->GetSubId(), i);
            EXPECT_TRUE(c->IsShown());
            EXPECT_EQ(c->GetParent(), &layer);
            EXPECT_EQ(c->GetListener(), static_cast<CWynControlListener*>(&layer));
            EXPECT_EQ(c->GetMouseCursorIdInMouseDown(), 10);
        }
        // Groups stay in the layer as the loop goes on, so the layer must end with the sum: 2 + 2
        // + 1 + 2 + 1 = 8 controls.
        total += g.count(*this);
    }
    EXPECT_EQ(layer.GetNumControls(), total);
}

TEST_F(LayerBaseTest, ASecondCallOnTheSameArrayThrowsZeroAndKeepsTheFirst) {
    for (const Group& g : Groups()) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(g.create(*this));
        void* first = g.array(*this);
        const int controls = layer.GetNumControls();
        try {
            // The array pointer is no longer null, and that alone must make the factory throw the
            // int 0. Returning normally reaches ADD_FAILURE, and an exception of another type
            // would pass the catch and fail the test.
            g.create(*this);
            ADD_FAILURE() << "no creation exception";
        } catch (int e) {
            EXPECT_EQ(e, 0);
        }
        // The first array must stay in place, because TearDown still destroys it through this
        // pointer.
        EXPECT_EQ(g.array(*this), first);
        EXPECT_EQ(layer.GetNumControls(), controls);
    }
}

TEST_F(LayerBaseTest, DestroyTwinsEmptyTheLayerAndIgnoreANullArray) {
    for (const Group& g : Groups()) ASSERT_TRUE(g.create(*this)) << g.name;
    // The address of the pointer is passed so that the call can clear it. The null is what allows
    // both the second round of destroying and the rebuild, since a factory throws on a pointer
    // that is already set.
    layer.DestroyKnobs(&knobs, 2);
    layer.DestroySwitches(&switches, 2);
    layer.DestroyButtons(&buttons, 1);
    layer.DestroyGhosts(&ghosts, 2);
    layer.DestroyEditTexts(&texts, 1);
    EXPECT_EQ(layer.GetNumControls(), 0);
    EXPECT_EQ(knobs, nullptr);
    EXPECT_EQ(switches, nullptr);
    EXPECT_EQ(buttons, nullptr);
    EXPECT_EQ(ghosts, nullptr);
    EXPECT_EQ(texts, nullptr);
    // A second round on the cleared pointers does nothing.
    layer.DestroyKnobs(&knobs, 2);
    layer.DestroyGhosts(&ghosts, 2);
    EXPECT_EQ(layer.GetNumControls(), 0);
    // And the groups can be built again.
    for (const Group& g : Groups()) EXPECT_TRUE(g.create(*this)) << g.name;
}

TEST_F(LayerBaseTest, OnlyKnobsAreOffsetByTheLayersWindowPosition) {
    ASSERT_TRUE(layer.CreateKnobsEx(&knobs, kKnobs, kKnobCovers, kKnobMeters, 2, kKind, 0, false, 0));
    ASSERT_TRUE(layer.CreateSwitchesEx(&switches, kSwitches, kSwitchBitmaps, 2, kKind, -1));
    ASSERT_TRUE(layer.CreateGhosts(&ghosts, kGhosts, 2, kKind));
    tagWynRect r;
    knobs[1].GetRect(&r);
    // Knob row 1 is at 60, 20 and the layer at 0, 70, so the knob's rectangle starts at 60, 90.
    // The switch stays at its own 40, 10.
    EXPECT_EQ(r.left, kKnobs[1].x + kLayerX);
    EXPECT_EQ(r.top, kKnobs[1].y + kLayerY);
    switches[1].GetRect(&r);
    EXPECT_EQ(r.left, kSwitches[1].x);
    EXPECT_EQ(r.top, kSwitches[1].y);
    ghosts[1].GetRect(&r);
    EXPECT_EQ(r.top, kGhosts[1].y);
}

TEST_F(LayerBaseTest, KeyFocusOnClickFollowsTheSettingExceptForSwitches) {
    for (bool setting : {false, true}) {
        SCOPED_TRACE(setting);
        // Set before the groups are built, since the flag is checked on freshly made controls with
        // no notification or refresh in between.
        SetFocusOnClickSetting(setting);
        for (const Group& g : Groups()) {
            ASSERT_TRUE(g.create(*this)) << g.name;
            // Switches are expected to be false in both rounds; the other groups equal the
            // setting.
            const bool expected = setting && std::string(g.name) != "switches";
            for (int i = 0; i < g.count(*this); ++i)
                EXPECT_EQ(g.control(*this, i)->IsFocusSetOnClick(), expected) << g.name;
        }
        // The groups must go before the next round, or the second create call would throw on the
        // arrays still in place.
        layer.DestroyKnobs(&knobs, 2);
        layer.DestroySwitches(&switches, 2);
        layer.DestroyButtons(&buttons, 1);
        layer.DestroyGhosts(&ghosts, 2);
        layer.DestroyEditTexts(&texts, 1);
    }
}

TEST_F(LayerBaseTest, ARefusedRowThrowsZeroAndLeavesNothingOfTheGroup) {
    // A finished group of another kind is in the layer first, to show that undoing the failed one
    // leaves it alone.
    ASSERT_TRUE(layer.CreateGhosts(&ghosts, kGhosts, 2, kKind));
    // The first row is good and the second is refused, so the factory fails with one switch
    // already made and has to take it back.
    const long missing[2] = {kAnyBitmap, -1};  // the second switch has no frame strip
    try {
        layer.CreateSwitchesEx(&switches, kSwitches, missing, 2, kKind, -1);
        ADD_FAILURE() << "no creation exception";
    } catch (int e) {
        EXPECT_EQ(e, 0);
    }
    // A null pointer also keeps the DestroySwitches call in TearDown from touching a half-built
    // array.
    EXPECT_EQ(switches, nullptr);
    EXPECT_EQ(layer.GetNumControls(), 2) << "only the ghosts stay";
}

TEST_F(LayerBaseTest, MenusAreFilledByTheLayerAndANullMenuIsIgnored) {
    CWynPopupMenu* menu = nullptr;
    ASSERT_TRUE(layer.CreateMenus(&menu, 3, 200));
    ASSERT_NE(menu, nullptr);
    // The hook gets the same menu that the caller receives, and the index 3 is passed through
    // unchanged.
    EXPECT_EQ(layer.menuFilled, menu);
    EXPECT_EQ(layer.menuIndex, 3);
    // Unlike the other destroy calls this one takes the menu itself and not the address of the
    // pointer, so it cannot clear the caller's variable.
    layer.DestroyMenus(menu);
    layer.DestroyMenus(nullptr);
    // TestLayer does not override this, so the answer comes from what it inherits.
    EXPECT_TRUE(layer.ResetGlobalParameterToDefault(0, 5));
}

// In the editor's hold the menus are made with the model's lock let go (the
// audio thread may play meanwhile), and it is held again after.
TEST_F(LayerBaseTest, MenusAreMadeOutsideTheModelsLockInTheEditorsHold) {
    CWynGuard* guard = model->GetGuard();
    CWynPopupMenu* menu = nullptr;
    {
        // The inner block bounds the hold, which ends at its closing brace, before the menu is
        // destroyed.
        CWynGuard::UiHold hold(guard);
        ASSERT_TRUE(layer.CreateMenus(&menu, 1, 200));
        // Checked inside the block, as CreateMenus must take the lock back before it returns to
        // code that counts on holding it.
        EXPECT_TRUE(guard->IsHeldByCurrentThread());
    }
    EXPECT_EQ(layer.menuFilled, menu);
    // The flag was recorded inside CreateMenuItems, so it tells the state of the lock during the
    // filling and not after it.
    EXPECT_FALSE(layer.filledInHold);
    layer.DestroyMenus(menu);
}

}  // namespace
