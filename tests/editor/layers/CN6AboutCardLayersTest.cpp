// The about and memory-card overlays over the real model: their pictures
// live as long as they do, the about text lines, and what a click on a
// card, a card name or the background does.
#include "editor/controls/CN6CtrlList.h"
#include "editor/layers/CN6AboutLayer.h"
#include "editor/layers/CN6BrowseLayer.h"
#include "editor/layers/CN6CardLayer.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/CWynFile.h"
#include "plugin/CZanInstallerInfo.h"
#include "tests/editor/layers/EditorLayersFixture.h"
#include "tests/support/TestEnv.h"

namespace {

// The accessors ask the manager afresh on each call, so they give null once a layer is gone. Tests
// should call them again after a Tick rather than keep the pointer.
class AboutCardLayersTest : public layertest::EditorLayersTest {
protected:
    CN6AboutLayer* About() { return dynamic_cast<CN6AboutLayer*>(manager->GetAboutLayer()); }
    CN6CardLayer* Card() { return dynamic_cast<CN6CardLayer*>(manager->GetCardLayer()); }
    static CN6ResourceManager* Resources() { return CN6ResourceManager::GetInstance(); }
    // The request only marks the model; the layer exists after the Tick that acts on it. The
    // helper returns void because ASSERT_NE needs a void function.
    void OpenCards() {
        model->SetShowCardLayer();
        Tick();
        ASSERT_NE(Card(), nullptr);
    }
    // Halves are cut to whole pixels, and the result goes to Press as it stands, with no layer
    // position added.
    static int CentreX(const tagN6CtrlGhostParam& r) { return r.x + r.width / 2; }
    static int CentreY(const tagN6CtrlGhostParam& r) { return r.y + r.height / 2; }
    // No Tick runs between or after the two events, so a check right after Click sees what the
    // handlers did to the model, while layers come and go at the next Tick.
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
};

TEST_F(AboutCardLayersTest, AboutLayerHoldsItsPictureWhileItExistsAndShowsTheVersion) {
    // Null before the layer opens, so the later non-null check shows that opening it loaded the
    // picture.
    EXPECT_EQ(Resources()->GetAboutBmp(0), nullptr);
    model->SetShowAboutLayer();
    Tick();
    ASSERT_NE(About(), nullptr);
    ASSERT_NE(Resources()->GetAboutBmp(0), nullptr);
    char lines[CN6AboutLayer::kNumLines][CN6AboutLayer::kLineSize];
    About()->FormatLines(lines);
    char name[64] = {};
    model->GetPluginName(name, sizeof name);
    const long v = model->GetVersion();
    // The version holds one number per byte from the top, and the lowest byte is not shown:
    // 0x01020300 would read "1.2.3".
    EXPECT_EQ(std::string(lines[1]), std::string(name) + " Ver. " + std::to_string((v >> 24) & 0xFF) + "." +
                                         std::to_string((v >> 16) & 0xFF) + "." + std::to_string((v >> 8) & 0xFF));
    // The first line is the installer's, never a second copy of the version:
    // without an information file it says so.
    const std::string folder = std::string(std::getenv("XDG_DATA_DIRS")) + "/VELTOR/N6 Vx About";
    // XDG_DATA_DIRS must be set by now, because a std::string cannot be built from a null getenv
    // result. The plugin name stands in both the folder and the file name and must match the
    // second case below.
    CWynFile::MakeDirectoryRecursively(folder.c_str());
    // The second line is read as packed hexadecimal bytes like the model's version: 02, 03 and 04
    // give "2.3.4", and the last 00 is dropped.
    n6test::WriteFile(folder + "/N6 Vx About.nfo", "Studio Installer\n02030400\n");
    const struct {
        const char* plugin;
        const char* first;
    } cases[] = {{"N6 Vx Not Installed", "Unknown installer... Ver. 0.0.0"},
                 {"N6 Vx About", "Studio Installer Ver. 2.3.4"}};
    for (const auto& c : cases) {
        // The installer info lives for one case only. The same open layer then gives a different
        // first line, which shows that FormatLines reads the info when called and not when the
        // layer is made.
        CZanInstallerInfo::CreateInstance(c.plugin, 0);
        About()->FormatLines(lines);
        CZanInstallerInfo::DestroyInstance();
        EXPECT_STREQ(lines[0], c.first) << c.plugin;
    }
    // No processor flag of the three is reported here: the third line is empty.
    EXPECT_STREQ(lines[2], "");
    ExpectLayerPicture(About(), "about-layer");
    // Any click closes it, and the picture goes with it.
    Click(10, 10);
    // The click withdraws the request at once; the layer and its picture are looked for only after
    // the next Tick.
    EXPECT_EQ(model->GetAboutLayerRequest(), 0);
    Tick();
    EXPECT_EQ(About(), nullptr);
    EXPECT_EQ(Resources()->GetAboutBmp(0), nullptr);
}

TEST_F(AboutCardLayersTest, OpeningTheAboutLayerHidesTheToolTip) {
    manager->SetToolTip("MASTER VOLUME", "64");
    Tick();
    // Without this, a tip that had never appeared would let the checks below pass for nothing.
    ASSERT_TRUE(manager->IsToolTipShown());
    model->SetShowAboutLayer();
    Tick();
    EXPECT_FALSE(manager->IsToolTipShown());
    Tick();
    // The manager's own state is checked after one Tick, the visibility of the tool tip layer
    // after a second.
    EXPECT_FALSE(manager->GetToolTipLayer()->IsShow());
}

TEST_F(AboutCardLayersTest, CardLayerBuildsItsGhostsFromTheTables) {
    OpenCards();
    ASSERT_NE(Resources()->GetCardBmp(0), nullptr);
    EXPECT_EQ(Card()->GetNumGhostN6Cards(), 21);
    tagN6CtrlGhostParam row{};
    // Valid indexes run from 0 to 20 for the 21 cards. Index 20 is the last row, while 21 and -1
    // are refused with false.
    EXPECT_TRUE(Card()->GetGhostN6CardParam(20, &row));
    // The position is written out as numbers, so a changed table row fails here instead of being
    // compared with itself.
    EXPECT_EQ(row.x, 596);
    EXPECT_EQ(row.y, 252);
    EXPECT_FALSE(Card()->GetGhostN6CardParam(21, &row));
    EXPECT_FALSE(Card()->GetGhostN6CardNameParam(-1, &row));
    for (long i = 0; i < 21; ++i) {
        ASSERT_NE(Card()->GetCardGhost(i), nullptr);
        EXPECT_EQ(Card()->GetCardGhost(i)->GetSubId(), i);
        EXPECT_TRUE(Card()->GetCardGhost(i)->IsShown());
        EXPECT_TRUE(Card()->GetCardNameGhost(i)->IsShown());
    }
    // Redrawn again, the translucent picture does not pile up on itself.
    Card()->SetRefreshPending(true);
    Tick();
    ExpectLayerPicture(Card(), "card-layer");
    model->SetHideCardLayer();
    Tick();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Resources()->GetCardBmp(0), nullptr);
}

TEST_F(AboutCardLayersTest, CardTypeOneHidesTheCardPicturesButNotTheNames) {
    OpenCards();
    // The type changes while the cards are open, so the existing ghosts have to follow it at the
    // next Tick, without a new layer being opened.
    model->SetMemoryCardType(1);
    Tick();
    for (long i = 0; i < 21; ++i) {
        EXPECT_FALSE(Card()->GetCardGhost(i)->IsShown());
        EXPECT_TRUE(Card()->GetCardNameGhost(i)->IsShown());
    }
    ExpectLayerPicture(Card(), "card-layer-disks");
    // A click on a hidden card is a click on the background: the overlay
    // closes without a browser.
    Click(CentreX(kN6CardGhostRows[3]), CentreY(kN6CardGhostRows[3]));
    // -1 means that no browser is shown.
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    EXPECT_EQ(model->GetCardLayerRequest(), 0);
    model->SetMemoryCardType(0);
}

TEST_F(AboutCardLayersTest, ACardClickOpensTheBrowserAtThatCard) {
    // The row is both the ghost to click and the card number expected in the browser status. The
    // type follows the mode: Combination gives 0, Program and Multi give 1.
    struct Case {
        const char* name;
        int mode;
        const tagN6CtrlGhostParam* rows;
        int row;
        long type;
    };
    const Case cases[] = {
        {"card in Combination mode", 0, kN6CardGhostRows, 4, 0},
        {"card name in Program mode", 2, kN6CardNameGhostRows, 11, 1},
        {"card in Multi mode", 1, kN6CardGhostRows, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->SetMode(c.mode, false);
        // The previous case left its browser open. It is closed first, so each case shows a
        // browser being opened and not one being turned.
        model->HideBrowserLayer();
        Tick();
        OpenCards();
        Click(CentreX(c.rows[c.row]), CentreY(c.rows[c.row]));
        EXPECT_EQ(model->GetShownBrowserType(), c.type);
        // The model's state and the manager's request are separate records, and both must name the
        // same browser before any Tick has run.
        EXPECT_EQ(manager->GetRequestedBrowserType(), c.type);
        const tagN6BrowserStatus* status = model->GetBrowserStatus(static_cast<int>(c.type));
        ASSERT_NE(status, nullptr);
        // Browse mode 1 lists by card; the click must choose it along with the card and group 0.
        EXPECT_EQ(status->browseMode, 1);
        EXPECT_EQ(status->dataType, c.type);
        EXPECT_EQ(status->card, c.row);
        EXPECT_EQ(status->group, 0);
        EXPECT_EQ(model->GetCardLayerRequest(), 0);
        Tick();
        EXPECT_EQ(Card(), nullptr);
    }
}

// A card clicked while the browser of the mode is open turns that browser
// (the same layer, not a new one) to the card, in card mode, whatever it
// showed before.
TEST_F(AboutCardLayersTest, ACardClickTurnsTheOpenBrowserToThatCard) {
    struct Case {
        const char* name;
        int mode;
        long type;
        const tagN6CtrlGhostParam* rows;
        int row;
        int browseModeBefore;
    };
    const Case cases[] = {
        {"card in Combination mode, browser searching", 0, 0, kN6CardGhostRows, 7, 0},
        {"card name in Program mode, browser on a card", 2, 1, kN6CardNameGhostRows, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->SetMode(c.mode, false);
        model->ShowBrowserLayer(c.type, nullptr);
        Tick();
        auto* browser = dynamic_cast<CN6BrowseLayer*>(manager->GetBrowserLayer());
        ASSERT_NE(browser, nullptr);
        browser->SetBrowseMode(c.browseModeBefore, true);
        // Card 2 differs from the clicked rows 7 and 12, so the old state cannot satisfy the card
        // check further down.
        browser->SetDisplayCardIndex(2, true);
        Tick();
        OpenCards();
        // The browser is hidden but not destroyed, which is why the pointer taken earlier can
        // still be used and compared.
        EXPECT_FALSE(browser->IsShow()) << "hidden under the cards";
        Click(CentreX(c.rows[c.row]), CentreY(c.rows[c.row]));
        Tick();
        EXPECT_EQ(Card(), nullptr);
        // This has to be a fatal check, since the lines below go through the old pointer and need
        // it to be the live layer.
        ASSERT_EQ(manager->GetBrowserLayer(), browser) << "turned, not replaced";
        EXPECT_TRUE(browser->IsShow());
        EXPECT_EQ(model->GetShownBrowserType(), c.type);
        EXPECT_EQ(browser->GetBrowseMode(), 1);
        EXPECT_EQ(browser->GetDataType(), c.type);
        EXPECT_EQ(browser->GetDisplayCardIndex(), c.row);
        EXPECT_EQ(browser->GetGroup(), 0);
        // The card number serves as the bank number: type 0 counts combinations and type 1 counts
        // programs, so the list length shows that the list was refilled.
        const long items = c.type == 0 ? CN6Host::GetNumCombisInBank(c.row) : CN6Host::GetNumProgsInBank(c.row);
        EXPECT_EQ(browser->GetList()->GetNumItems(), items) << "the list shows the card";
        // Closed here so that the next case gets a browser made for its own type.
        model->HideBrowserLayer();
        Tick();
    }
}

TEST_F(AboutCardLayersTest, ACardClickInGlobalModeFirstRestoresThePreviousMode) {
    // Mode 2 is set first so that there is a mode to go back to from Global, which is 3. The card
    // click must return to 2 and so open the program browser, type 1.
    model->SetMode(2, false);
    model->SetMode(3, false);
    Tick();
    OpenCards();
    Click(CentreX(kN6CardGhostRows[7]), CentreY(kN6CardGhostRows[7]));
    EXPECT_EQ(model->GetMode(), 2);
    EXPECT_EQ(model->GetShownBrowserType(), 1);
    EXPECT_EQ(model->GetBrowserStatus(1)->card, 7);
}

TEST_F(AboutCardLayersTest, ABackgroundClickOnlyClosesTheCards) {
    OpenCards();
    // The point has to miss the ghosts of all cards and names. A table row moved over it would
    // turn this into a card click and open a browser.
    Click(700, 380);
    EXPECT_EQ(model->GetCardLayerRequest(), 0);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    // Under the overlay the lower strip keeps its keys.
    Tick();
    // Emptied so that the count below covers this one click alone.
    model->midi.clear();
    // The point lies 60 pixels below the top of the lower strip. Press and release together must
    // give two MIDI messages.
    Click(kN6KeyboardX + 6, kN6UpperHeight + kN6MiddleHeight + 60);
    EXPECT_EQ(model->midi.size(), 2u);
}

}  // namespace
