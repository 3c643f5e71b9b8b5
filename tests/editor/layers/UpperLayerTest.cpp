// The upper strip over the real model, the real layer manager and the
// bundle's bitmaps in a headless window: clicks, drags and keys go in as
// host events, the model's state and the strip's controls come out.
#include "editor/layers/CN6UpperLayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/ReferenceImage.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynWindow.h"

namespace {

namespace G = N6UpperLayerGeometry;

// Records the host's automation gestures; an automated value is set on
// the model, as the plug-in object does before it tells the host.
struct AutomationOwner : modeltest::TestOwner {
    std::vector<std::string> log;
    // Null until the fixture has built the model. While it is null, an automated edit is logged
    // but sets nothing.
    CN6Host* model = nullptr;
    void PaxHostOwnerBeginEdit(long i) override { log.push_back("begin " + std::to_string(i)); }
    // The value goes into the model first, so later reads of the model see the edit. Repeats of
    // the same index in a row are logged once: a drag of five moves on parameter 0 still gives
    // "begin 0", "automate 0", "end 0", and the tests need not know how many steps a drag makes.
    void PaxHostOwnerSetParameterAutomated(long i, float v, long source) override {
        if (model) model->SetParameter(i, v, source);
        if (log.empty() || log.back() != "automate " + std::to_string(i)) log.push_back("automate " + std::to_string(i));
    }
    void PaxHostOwnerEndEdit(long i) override { log.push_back("end " + std::to_string(i)); }
};

// Input takes two stages here. Pump delivers the injected events, which change the model at once;
// Tick lets the manager carry the model's state to the controls. Tests that check a control right
// after a click, without Tick, do so to pin down what changes at which stage.
class UpperLayerTest : public toolkittest::HeadlessTest {
protected:
    // The order matters: the model is built on the owner's address and only then handed back to
    // the owner, the headless host is fetched right after the window that creates it, and the
    // manager needs both model and window. The closing Tick gives the controls the model's first
    // state before a test reads them.
    void SetUp() override {
        HeadlessTest::SetUp();
        spinetest::UseBundleResources();
        CWynMouse::Initialize(false);
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        model = std::make_unique<modeltest::TestModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        owner.model = model.get();
        ASSERT_TRUE(window.CreateWindow(Parent(), kN6WindowWidth, kN6WindowHeight));
        host = CWynHeadlessWindow::Latest();
        ASSERT_NE(host, nullptr);
        manager = std::make_unique<CN6LayerManager>();
        ASSERT_TRUE(manager->Initialize(model.get(), &window));
        model->SetLayerManager(manager.get());
        ASSERT_NE(Upper(), nullptr);
        Tick();
    }
    // The manager is missing when an ASSERT in SetUp stopped early, hence the test. The model must
    // drop its pointer to the manager before the manager is destroyed, and the manager goes before
    // the window and the model it was initialized with.
    void TearDown() override {
        if (manager) {
            model->SetLayerManager(nullptr);
            manager->Uninitialize();
            manager.reset();
        }
        window.DestroyWindow();
        model.reset();
        CN6ResourceManager::DestroyInstance();
        CWynMouse::Uninitialize();
        HeadlessTest::TearDown();
    }

    CN6UpperLayer* Upper() { return static_cast<CN6UpperLayer*>(manager->GetUpperLayer()); }
    // The fake clock moves before Idle runs, so the manager sees time pass on each tick without
    // any real waiting. The flush then paints what Idle has marked.
    void Tick() {
        toolkittest::FakeNow() += 17;
        manager->Idle();
        window.FlushUpdateRect();
    }
    void Pump() { window.MacPumpEvents(); }
    // Press and release are pumped separately, so the press has been handled in full before the
    // release exists. There is no Tick, which leaves the controls as the click itself left them.
    void Click(int x, int y, int clicks = 1) {
        host->InjectPress(x, y, 1, 0, clicks);
        Pump();
        host->InjectRelease(x, y, 1, 0);
        Pump();
    }
    // The middle of a switch of the table.
    void ClickSwitch(const tagN6UpperPlace& p) { Click(p.x + 10, p.y + 8); }
    // Key down and key up are delivered one after the other. Typed characters leave virtualKey at
    // 0; keys such as the arrows pass both codes.
    void Key(int ch, int virtualKey = 0) {
        host->InjectKey(WynHostEventKind::kKeyDown, ch, virtualKey, 0);
        Pump();
        host->InjectKey(WynHostEventKind::kKeyUp, ch, virtualKey, 0);
        Pump();
    }
    CWynCtrlCharEditText& NameBox() { return *Upper()->GetEditText(CN6UpperLayer::kTextName); }
    // A click, then a double click on the name box: typing mode.
    void TypeIntoTheNameBox() {
        Click(200, 46, 1);
        Click(200, 46, 2);
    }
    std::string NameText() { return static_cast<const char*>(NameBox().GetPtrValue()); }
    std::string InstrumentText() {
        return static_cast<const char*>(Upper()->GetEditText(CN6UpperLayer::kTextInstrument)->GetPtrValue());
    }
    // The buffer starts zeroed, as in TrackName, so the name reads as a terminated string when the
    // getter fills only part of it.
    std::string CombiName() {
        char name[32] = {};
        model->GetCurCombiName(name);
        return name;
    }
    std::string TrackName(long track) {
        char name[32] = {};
        model->GetTrackProgramName(track, name);
        return name;
    }
    // Returns the index of the lit mode switch, or -1 when none is lit. Two lit lamps fail the
    // test without stopping it, and the higher index is returned.
    int ModeLamp() {
        int lit = -1;
        for (int i = 0; i < CN6UpperLayer::kModeCount; ++i)
            if (Upper()->GetModeSwitch(i)->GetIntValue() == 1) {
                EXPECT_EQ(lit, -1) << "two lamps";
                lit = i;
            }
        return lit;
    }
    // The strip as the window shows it.
    void ExpectStripLike(const std::string& name) {
        // Paints what is pending first, so that the image read below is up to date. The strip is
        // the top kN6UpperHeight rows of the whole window's image.
        window.Update(nullptr);
        const CWynBmp& image = window.GetImage();
        CWynBmp strip;
        ASSERT_TRUE(strip.Create(kN6WindowWidth, kN6UpperHeight));
        int seeThrough = 0;
        for (int y = 0; y < kN6UpperHeight; ++y)
            for (int x = 0; x < kN6WindowWidth; ++x) {
                strip.SetPixel(x, y, image.GetPixel(x, y));
                // The top byte of a pixel is its alpha; anything under 255 counts as a hole.
                if ((image.GetPixel(x, y) >> 24) != 255) ++seeThrough;
            }
        // Panel everywhere: no control leaves a hole in the strip.
        EXPECT_EQ(seeThrough, 0) << name;
        std::string why;
        if (!n6test::MatchesReference(strip, "tests/editor/layers/reference/" + name + ".png", &why))
            ADD_FAILURE() << why;
    }

    // Members are destroyed in reverse order, so the owner, declared first, outlives the model
    // that holds its address even if TearDown did not reset it.
    AutomationOwner owner;
    std::unique_ptr<modeltest::TestModel> model;
    CWynWindow window;
    CWynHeadlessWindow* host = nullptr;
    std::unique_ptr<CN6LayerManager> manager;
};

// Gathers each control with the rectangle it should have, then compares the edges one by one.
// Right and bottom are left and top plus the size: a mode switch at p ends at p.x + 48 and p.y +
// 20.
TEST_F(UpperLayerTest, ControlsSitWhereTheArtWasPaintedForThem) {
    struct Row {
        const char* what;
        CWynControl* control;
        tagWynRect want;
    };
    // Looks up the size of a bitmap by its index in the name table. An unknown name fails the test
    // and yields a zeroed geometry.
    auto size = [](int32_t bitmap) {
        tagN6BitmapGeometry g{};
        EXPECT_TRUE(N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[bitmap], &g));
        return g;
    };
    std::vector<Row> rows;
    for (int i = 0; i < CN6UpperLayer::kModeCount; ++i) {
        const tagN6UpperPlace& p = G::kModeSwitch[i];
        rows.push_back({"mode", Upper()->GetModeSwitch(i), {p.x, p.y, p.x + 48, p.y + 20}});
    }
    for (int i = 0; i < CN6UpperLayer::kDataCount; ++i) {
        const tagN6UpperPlace& p = G::kDataSwitch[i];
        rows.push_back({"menu", Upper()->GetDataSwitch(i), {p.x, p.y, p.x + 33, p.y + 15}});
    }
    rows.push_back({"browse", Upper()->GetBrowseSwitch(), {386, 33, 434, 53}});
    rows.push_back({"instrument area", Upper()->GetGhost(0), {197, 22, 299, 36}});
    rows.push_back({"logo", Upper()->GetGhost(1), {640, 27, 691, 46}});
    rows.push_back({"logo", Upper()->GetGhost(2), {695, 16, 775, 45}});
    // The box is one pixel wider than its twelve cells of 11: 152 + 132 + 1 gives a right edge of
    // 285. The instrument box follows the same pattern with fourteen cells of 6, ending at 284.
    rows.push_back({"name box", &NameBox(), {152, 38, 152 + 12 * 11 + 1, 38 + 17}});
    rows.push_back({"instrument box", Upper()->GetEditText(1), {199, 24, 199 + 14 * 6 + 1, 24 + 9}});
    rows.push_back({"volume", Upper()->GetVolumeBar(), {84, 34, 140, 45}});
    for (const Row& r : rows) {
        // A missing control must stop the test here, since the next lines call through the
        // pointer.
        ASSERT_NE(r.control, nullptr) << r.what;
        tagWynRect got;
        r.control->GetRect(&got);
        EXPECT_EQ(got.left, r.want.left) << r.what;
        EXPECT_EQ(got.top, r.want.top) << r.what;
        EXPECT_EQ(got.right, r.want.right) << r.what;
        EXPECT_EQ(got.bottom, r.want.bottom) << r.what;
        EXPECT_EQ(r.control->GetParent(), Upper()) << r.what;
    }
    // The volume bar's record matches the cover it is painted with.
    EXPECT_EQ(size(G::kVolumeBar.bitmap).width, CN6UpperLayer::sm_mValueBarParam.width);
    EXPECT_EQ(size(G::kVolumeBar.bitmap).Height(), CN6UpperLayer::sm_mValueBarParam.height);
    // The mode names cover the place Multi's name is printed on.
    for (int32_t row : {62, 63, 64}) EXPECT_LE(35 + size(row).width, G::kVolumeBar.x + 56) << row;
}

TEST_F(UpperLayerTest, ModeSwitchPressChangesTheModeAndTheNextTickRebuilds) {
    EXPECT_EQ(ModeLamp(), CN6Host::kModeCombi);
    ClickSwitch(G::kModeSwitch[CN6Host::kModeProg]);
    EXPECT_EQ(model->GetMode(), CN6Host::kModeProg);
    // The switch never lights itself: the lamp follows at the next tick.
    EXPECT_EQ(ModeLamp(), CN6Host::kModeCombi);
    Tick();
    EXPECT_EQ(ModeLamp(), CN6Host::kModeProg);
    // The box's range changes with the mode as well as its number and text, because programs and
    // combinations are numbered separately.
    EXPECT_EQ(NameBox().GetMaxIntValue(), CN6UpperLayer::kProgNumberMax);
    EXPECT_EQ(NameBox().GetIntValue(), model->GetProgramOffset(0));
    EXPECT_EQ(NameText(), TrackName(0));
    EXPECT_EQ(manager->GetCurrentRightLayerKind(), CN6LayerManager::kRightKindRight);

    ClickSwitch(G::kModeSwitch[CN6Host::kModeGlobal]);
    Tick();
    EXPECT_EQ(model->GetMode(), CN6Host::kModeGlobal);
    EXPECT_EQ(ModeLamp(), CN6Host::kModeGlobal);
    EXPECT_EQ(manager->GetCurrentRightLayerKind(), CN6LayerManager::kRightKindGlobal);

    ClickSwitch(G::kModeSwitch[CN6Host::kModeCombi]);
    Tick();
    EXPECT_EQ(ModeLamp(), CN6Host::kModeCombi);
    EXPECT_EQ(NameBox().GetMaxIntValue(), CN6UpperLayer::kCombiNumberMax);
    EXPECT_EQ(NameText(), CombiName());
}

TEST_F(UpperLayerTest, SteppingTheNameBoxLoadsByNumber) {
    // A known starting number makes the result of the drag exact: 10 plus 4 pixels times one half
    // is 12.
    model->LoadCombination(0, 10);
    Tick();
    ASSERT_EQ(NameBox().GetIntValue(), 10);
    // A drag of 4 pixels upward at half a step per pixel: two on.
    const int x = 200, y = 46;
    host->InjectPress(x, y, 1, 0, 1);
    Pump();
    host->InjectMove(x, y - 4, 1, 0);
    Pump();
    host->InjectRelease(x, y - 4, 1, 0);
    Pump();
    EXPECT_EQ(model->GetCombinationOffset(), 12);
    // Stepping by drag sets the flag, which the end of this test shows being cleared when the box
    // loses the focus.
    EXPECT_TRUE(manager->m_bKeepFocus);
    Tick();
    EXPECT_EQ(NameBox().GetIntValue(), 12);
    EXPECT_EQ(NameText(), CombiName());

    // Program mode loads the track's program; the arrow keys step by one
    // while the box holds the focus.
    ClickSwitch(G::kModeSwitch[CN6Host::kModeProg]);
    // The last-but-one argument is 0 for a part that is on.
    model->SetTimbreOnOff(0, 0, 0);  // a part that plays: its program can be stepped
    Tick();
    const long before = model->GetProgramOffset(0);
    ASSERT_TRUE(NameBox().IsEnabled()) << model->IsClearable(0);
    // With global parameter 16 at 0 a click would not give the box the focus, and the key below
    // would not reach it.
    ASSERT_NE(model->GetGlobalParameter(16, 0, nullptr), 0);
    Click(x, y);
    ASSERT_TRUE(NameBox().IsFocused());
    Key(30, 38);
    EXPECT_EQ(model->GetProgramOffset(0), before + 1);
    Tick();
    EXPECT_EQ(NameBox().GetIntValue(), before + 1);
    EXPECT_EQ(NameText(), TrackName(0));
    // Letting go of the box clears the keep-focus flag.
    manager->m_bKeepFocus = true;
    Click(300, 10);  // the background
    EXPECT_FALSE(manager->m_bKeepFocus);
}

// The same typing ends in two places: in Combi it renames the combination, in Multi the program of
// the current track. Each is read back from the model first, and after a tick from the box.
TEST_F(UpperLayerTest, TypingANameStoresItForTheModeShown) {
    struct Case {
        int mode;
        const char* typed;
    };
    for (const Case& c : {Case{CN6Host::kModeCombi, "Night Combi"}, Case{CN6Host::kModeMulti, "Track Lead"}}) {
        model->SetMode(c.mode, false);
        model->SetTimbreOnOff(model->GetCurTrackNum(), 0, 0);
        Tick();
        TypeIntoTheNameBox();
        ASSERT_TRUE(NameBox().IsInEdit()) << c.mode;
        for (const char* p = c.typed; *p; ++p) Key(*p);
        Key(13, 13);
        const std::string stored = c.mode == CN6Host::kModeCombi ? CombiName() : TrackName(model->GetCurTrackNum());
        // Compares only as many characters as were typed, so whatever the stored name holds after
        // them does not matter.
        EXPECT_EQ(stored.substr(0, std::strlen(c.typed)), c.typed) << c.mode;
        Tick();
        EXPECT_EQ(NameText(), stored);
    }
}

// The instrument's names hold printable ASCII: a letter beyond it, typed
// as a keyboard or an input method delivers it, is refused, and what is
// typed around it is kept.
TEST_F(UpperLayerTest, ANameBoxRefusesLettersTheNamesCannotHold) {
    model->SetMode(CN6Host::kModeCombi, false);
    Tick();
    TypeIntoTheNameBox();
    ASSERT_TRUE(NameBox().IsInEdit());
    Key('X');
    // The first two texts hold nothing but a refused letter; the third mixes "ab" with one. With X
    // before and Y after, the name has to begin "XabY", which shows that the refusal drops letters
    // and not the whole text.
    for (const char* text : {"\xC3\xA9", "\xE2\x82\xAC", "ab\xC3\xA9"}) {
        host->InjectText(text);
        Pump();
    }
    Key('Y');
    Key(13, 13);
    EXPECT_EQ(CombiName().substr(0, 4), "XabY");
    // Plain char may be signed, and a byte such as 0xC3 would then be negative and pass the
    // comparison, hence the cast.
    for (const char c : CombiName()) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(UpperLayerTest, VolumeDragIsOneAutomationGestureOfParameterZero) {
    if (model->GetGlobalParameter(15, 0, nullptr) != 1) model->SetGlobalParameter(15, 0, 1, nullptr);
    // Setting parameter 15 or building the model may have logged something; the checks below need
    // the gesture's "begin" to be the first entry.
    owner.log.clear();
    const int y = G::kVolumeBar.y + 5;
    host->InjectPress(G::kVolumeBar.x + 3 + 10, y, 1, 0, 1);
    Pump();
    host->InjectMove(G::kVolumeBar.x + 3 + 30, y, 1, 0);
    Pump();
    host->InjectRelease(G::kVolumeBar.x + 3 + 30, y, 1, 0);
    Pump();
    ASSERT_GE(owner.log.size(), 3u);
    EXPECT_EQ(owner.log.front(), "begin 0");
    EXPECT_EQ(owner.log[1], "automate 0");
    EXPECT_EQ(owner.log.back(), "end 0");
    // The owner has written the automated value back to the model, so this is the volume the drag
    // chose. Both ends of the range are excluded because the drag ends inside the bar.
    const int volume = model->GetMasterVolume();
    EXPECT_GT(volume, 0);
    EXPECT_LT(volume, 99);
    Tick();
    EXPECT_EQ(Upper()->GetVolumeBar()->GetIntValue(), volume);
}

// A shown browser type of -1 means that no browser is open; 0 is the one opened from Combi and 1
// the one opened from Multi.
TEST_F(UpperLayerTest, ModeSwitchClosesTheBrowserAndResetsBrowse) {
    CWynCtrlSwitch* browse = Upper()->GetBrowseSwitch();
    ClickSwitch(G::kCommonSwitch[0]);
    EXPECT_EQ(model->GetShownBrowserType(), 0);
    Tick();
    EXPECT_EQ(browse->GetIntValue(), 1);

    ClickSwitch(G::kModeSwitch[CN6Host::kModeMulti]);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    EXPECT_EQ(model->GetMode(), CN6Host::kModeMulti);
    // Unlike the mode lamps, the Browse switch is reset by the press itself, before a tick. The
    // check after the tick makes sure the refresh does not light it again.
    EXPECT_EQ(browse->GetIntValue(), 0);
    Tick();
    EXPECT_EQ(browse->GetIntValue(), 0);
    EXPECT_EQ(manager->GetRequestedBrowserType(), -1);

    // Multi and Program browse programs.
    ClickSwitch(G::kCommonSwitch[0]);
    EXPECT_EQ(model->GetShownBrowserType(), 1);
    ClickSwitch(G::kCommonSwitch[0]);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
}

TEST_F(UpperLayerTest, GlobalModeDisablesWriteAndBrowseAndShowsThePreviousMode) {
    ClickSwitch(G::kModeSwitch[CN6Host::kModeMulti]);
    Tick();
    // Name and number are noted while Multi is shown; Global has none of its own and must go on
    // showing these.
    const std::string multiName = NameText();
    const int multiNumber = NameBox().GetIntValue();
    ClickSwitch(G::kModeSwitch[CN6Host::kModeGlobal]);
    Tick();
    EXPECT_FALSE(Upper()->GetDataSwitch(CN6UpperLayer::kDataWrite)->IsEnabled());
    EXPECT_FALSE(Upper()->GetBrowseSwitch()->IsEnabled());
    EXPECT_TRUE(Upper()->GetDataSwitch(CN6UpperLayer::kDataFile)->IsEnabled());
    EXPECT_FALSE(Upper()->GetGhost(CN6UpperLayer::kGhostInstrument)->IsEnabled());
    EXPECT_EQ(NameText(), multiName);
    EXPECT_EQ(NameBox().GetIntValue(), multiNumber);
    // The switch is disabled in Global, so the click must leave the browser closed.
    ClickSwitch(G::kCommonSwitch[0]);
    EXPECT_EQ(model->GetShownBrowserType(), -1);

    // Leaving Global leaves the Browse switch alone, and enables it again.
    Upper()->GetBrowseSwitch()->SetIntValue(1, false);
    ClickSwitch(G::kModeSwitch[CN6Host::kModeProg]);
    EXPECT_EQ(Upper()->GetBrowseSwitch()->GetIntValue(), 1);
    Tick();
    EXPECT_TRUE(Upper()->GetDataSwitch(CN6UpperLayer::kDataWrite)->IsEnabled());
    EXPECT_TRUE(Upper()->GetBrowseSwitch()->IsEnabled());
    EXPECT_EQ(Upper()->GetBrowseSwitch()->GetIntValue(), 0);
}

TEST_F(UpperLayerTest, ModelChangesFromOtherThreadsShowAtTheNextTick) {
    const std::string before = NameText();
    // The thread is joined before anything is read, so the test does not race. The load comes
    // after the rename, so the name expected below is asked of the model and not written out here.
    std::thread other([&] {
        model->SetCurCombiNameString("From Host");
        model->SetParameter(0, 0.25f, 0);
        model->LoadCombination(0, 33);
    });
    other.join();
    EXPECT_EQ(NameText(), before);  // nothing drawn off the editor's thread
    Tick();
    EXPECT_EQ(NameText(), CombiName());
    EXPECT_EQ(NameBox().GetIntValue(), 33);
    EXPECT_EQ(Upper()->GetVolumeBar()->GetIntValue(), model->GetMasterVolume());
    char inst[32] = {};
    model->GetCombiInstName(inst);
    EXPECT_EQ(InstrumentText(), std::string(inst));

    // The key-focus setting reaches every control that takes focus on click.
    model->SetGlobalParameter(16, 0, 0, nullptr);
    Tick();
    EXPECT_FALSE(NameBox().IsFocusSetOnClick());
    EXPECT_FALSE(Upper()->GetVolumeBar()->IsFocusSetOnClick());
}

// The key-focus setting is all or nothing over the fourteen controls, the
// display-only instrument box included.
TEST_F(UpperLayerTest, TheKeyFocusSettingReachesAllFourteenControls) {
    // On, off and on again, so that both directions of the change are seen whatever the setting
    // was at the start.
    for (long on : {1L, 0L, 1L}) {
        model->SetGlobalParameter(16, 0, on, nullptr);
        Tick();
        std::vector<CWynControl*> all;
        for (int i = 0; i < 4; ++i) all.push_back(Upper()->GetModeSwitch(i));
        for (int i = 0; i < 3; ++i) all.push_back(Upper()->GetDataSwitch(i));
        all.push_back(Upper()->GetBrowseSwitch());
        for (int i = 0; i < 3; ++i) all.push_back(Upper()->GetGhost(i));
        for (int i = 0; i < 2; ++i) all.push_back(Upper()->GetEditText(i));
        all.push_back(Upper()->GetVolumeBar());
        // 4 modes, 3 data switches, Browse, 3 ghosts, 2 text boxes and the volume bar make 14.
        ASSERT_EQ(all.size(), 14u);
        for (size_t i = 0; i < all.size(); ++i) {
            ASSERT_NE(all[i], nullptr) << i;
            EXPECT_EQ(all[i]->IsFocusSetOnClick(), on != 0) << "control " << i << ", setting " << on;
        }
    }
}

TEST_F(UpperLayerTest, InstrumentAreaOpensTheBrowserWithTheShownCategories) {
    // Writes the category bits straight into the current combination's record. The browser opened
    // by the click must start with the same bits as its filter, and with data type 0, as Combi
    // browses combinations.
    SetCombiInst(*model->GetCombiRecord(), 0x0010);
    Click(G::kGhost[0].x + 40, G::kGhost[0].y + 5);
    EXPECT_EQ(model->GetShownBrowserType(), 0);
    const tagN6BrowserStatus* s = model->GetBrowserStatus(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->instFlags, 0x0010u);
    EXPECT_EQ(s->dataType, 0);
    EXPECT_EQ(s->browseMode, 0);
}

TEST_F(UpperLayerTest, StripLooksLikeItsReferenceInEachMode) {
    // A fixed combination makes the painted name and number repeatable. The three pictures are
    // taken in sequence, so the Global one is reached from Program mode and depends on that order.
    model->LoadCombination(0, 7);
    Tick();
    ExpectStripLike("upper-combination");
    ClickSwitch(G::kModeSwitch[CN6Host::kModeProg]);
    Tick();
    ExpectStripLike("upper-program");
    ClickSwitch(G::kModeSwitch[CN6Host::kModeGlobal]);
    Tick();
    ExpectStripLike("upper-global");
}

}  // namespace
