// The upper strip's menus over the real model: captions, commands and
// submenus as built, enabling by mode, the Write, Utility, Save and logo
// actions with their questions.
#include <filesystem>

#include "tests/editor/layers/UpperMenuTestSupport.h"

namespace {

using namespace uppertest;
using Table = CN6UpperLayerMenuTable;

// Checks the built system menus against literals. Commands run on by one from the first, so an
// entry put in the middle of a menu shifts those after it and shows up here. The File menu's three
// submenus start at 257, 513 and 769, so their ranges (257 to 261, 513 to 520, 769 to 774) overlap
// neither each other nor File's own 1 to 3.
TEST_F(UpperMenuTest, MenusAreBuiltWithPaddedCaptionsCommandsAndSubmenus) {
    struct Case {
        long menu;
        int items;
        // The length captions are padded to with blanks. In the Utility menu it is 23, which "Copy
        // From Combi Mode..." fills exactly; shorter captions there end in blanks.
        size_t width;  // 0: captions as they stand
        int firstCommand;
        const char* first;
    };
    const Case cases[] = {
        {Table::kFile, 3, 6, 1, "Load"},
        {Table::kLoad, 5, 17, 257, "All Data..."},
        {Table::kSave, 8, 35, 513, "All Data..."},
        {Table::kImport, 6, 18, 769, "All Data..."},
        {Table::kWrite, 3, 16, 1, "Combination"},
        {Table::kWriteSub, 8, 0, 257, "Timbre 1"},
        {Table::kUtility, 7, 23, 1, "Copy From Combi Mode..."},
        {Table::kUtilitySub, 8, 0, 257, "To Timbre 1..."},
        {Table::kLogo, 8, 22, 1, "All Sound Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        CWynPopupMenu* menu = m_layer->GetMenu(c.menu);
        ASSERT_NE(menu, nullptr);
        const tagWynSystemMenu* m = menu->MacGetSystemMenu();
        // Fatal, because the loop below indexes the items by the expected count and would run past
        // the end of a shorter menu.
        ASSERT_EQ(static_cast<int>(m->items.size()), c.items);
        EXPECT_EQ(m->items[0].caption, Blanks(c.first, c.width));
        for (int i = 0; i < c.items; ++i) {
            EXPECT_EQ(m->items[i].command, c.firstCommand + i);
            if (c.width) {
                EXPECT_EQ(m->items[i].caption.size(), c.width) << m->items[i].caption;
            }
        }
    }
    const tagWynSystemMenu* save = m_layer->GetMenu(Table::kSave)->MacGetSystemMenu();
    // A separator takes up a place and a command like an ordinary item: this one is item 5 with
    // command 513 + 5 = 518, and its caption is blanks to the full width.
    EXPECT_TRUE(save->items[5].separator);
    EXPECT_EQ(save->items[5].caption, std::string(35, ' '));
    // Compared without padding because this caption is itself 35 characters long, the width of the
    // Save menu.
    EXPECT_EQ(save->items[7].caption, "Make Current Controller Map Default");
    // Each submenu hangs under its item.
    EXPECT_EQ(m_layer->GetMenu(Table::kFile)->MacGetSystemMenu()->items[1].sub, save);
    EXPECT_EQ(m_layer->GetMenu(Table::kWrite)->MacGetSystemMenu()->items[2].sub,
              m_layer->GetMenu(Table::kWriteSub)->MacGetSystemMenu());
    EXPECT_EQ(m_layer->GetMenu(Table::kUtility)->MacGetSystemMenu()->items[2].sub,
              m_layer->GetMenu(Table::kUtilitySub)->MacGetSystemMenu());
}

// Enabled items of a menu as a string of '1' and '0' (separators '-').
std::string Enabled(CWynPopupMenu* menu) {
    std::string s;
    // The separator test comes first, so a separator reads '-' whatever its enabled flag says. A
    // Save menu with item 2 off reads "11011-11".
    for (const auto& i : menu->MacGetSystemMenu()->items) s += i.separator ? '-' : i.enabled ? '1' : '0';
    return s;
}

// Reads the enabled flags in all four modes with the parts switched on, so that a '0' in the Write
// column comes from the mode and not from a part that is off.
TEST_F(UpperMenuTest, EachModeDisablesItsItemsAndImportIsNeverOffered) {
    struct Case {
        int mode;
        const char *load, *save, *write;
    };
    // One character per item, in menu order. Mode 0 with load "11011" means that the third Load
    // entry is off and the other four can be chosen.
    const Case cases[] = {
        {0, "11011", "11011-11", "111"},
        {1, "10111", "10111-11", "011"},
        {2, "10011", "10011-11", "010"},
        {3, "10000", "10000-11", "111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        SetParts(0xFF);
        EXPECT_EQ(Enabled(m_layer->GetMenu(Table::kLoad)), c.load);
        EXPECT_EQ(Enabled(m_layer->GetMenu(Table::kSave)), c.save);
        EXPECT_EQ(Enabled(m_layer->GetMenu(Table::kWrite)), c.write);
        EXPECT_EQ(Enabled(m_layer->GetMenu(Table::kFile)), "110");
        EXPECT_EQ(Enabled(m_layer->GetMenu(Table::kImport)), "000000");
        EXPECT_EQ(Enabled(m_layer->GetMenu(Table::kLogo)).find('0'), std::string::npos);
    }
    // The File menu's Import entry cannot be chosen.
    SetMode(0);
    // A pick is a pair: the item whose submenu is entered, or -1 for the menu itself, and then the
    // entry. {-1, 2} picks Import in the File menu and {2, 0} the first entry below it. Both are
    // disabled, so neither may bring up a dialog or a question.
    S().picks = {{-1, 2}, {2, 0}};
    m_layer->PopupFileMenu();
    m_layer->PopupFileMenu();
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
    EXPECT_TRUE(S().alerts.empty());
}

TEST_F(UpperMenuTest, UtilityEnablingByModeMatchesTheSeparators) {
    // Separators are items too; what matters is which entries can be picked.
    struct Case {
        int mode;
        bool fromCombi, fromMulti, fromProg, clear, preload;
    };
    // The flags stand for items 0, 1, 2, 4 and 6 in that order. Item 6 stays on in all four modes,
    // and in mode 3 it is the only one of these left.
    const Case cases[] = {
        {0, false, true, true, true, true},
        {1, true, false, true, true, true},
        {2, false, false, false, true, true},
        {3, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        const tagWynSystemMenu* u = m_layer->GetMenu(Table::kUtility)->MacGetSystemMenu();
        EXPECT_EQ(u->items[0].enabled, c.fromCombi);
        EXPECT_EQ(u->items[1].enabled, c.fromMulti);
        EXPECT_EQ(u->items[2].enabled, c.fromProg);
        EXPECT_EQ(u->items[4].enabled, c.clear);
        EXPECT_EQ(u->items[6].enabled, c.preload);
    }
}

TEST_F(UpperMenuTest, ProgramModeWriteMenuOffersOnlySelectedProgramFollowingPartZero) {
    // Opens the Write menu twice in Program mode, with part 0 off and then on. The same entry is
    // picked both times, so the browser opening only the second time shows that a disabled entry
    // is not acted on.
    SetMode(2);
    SetParts(0);
    ASSERT_EQ(m_model->IsClearable(0), 0);
    S().picks = {{-1, 1}};
    m_layer->PopupWriteMenu();
    EXPECT_FALSE(LastMenu().items[1].enabled);
    // -1 means that no browser is shown.
    EXPECT_EQ(m_model->GetShownBrowserType(), -1);
    SetParts(0xFF);
    ASSERT_EQ(m_model->IsClearable(0), 1);
    // Forgets the first popup, so that the count of one below speaks for the second alone.
    S().menus.clear();
    S().picks = {{-1, 1}};
    m_layer->PopupWriteMenu();
    ASSERT_EQ(S().menus.size(), 1u);
    const SeenMenu& seen = LastMenu();
    EXPECT_EQ(seen.x, 70);
    EXPECT_EQ(seen.y, 61);
    EXPECT_EQ(seen.initialItem, 0);
    EXPECT_FALSE(seen.items[0].enabled);
    EXPECT_TRUE(seen.items[1].enabled);
    EXPECT_FALSE(seen.items[2].enabled);
    // "Selected Program" opens the write-program browser with the program's masks.
    EXPECT_EQ(m_model->GetShownBrowserType(), 7);
    const tagN6BrowserStatus* status = m_model->GetBrowserStatus(7);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->dataType, 1);
    EXPECT_EQ(status->browseMode, 0);
    // Compared with what the model reports for the program, not with a literal, so the check holds
    // whatever program is loaded.
    EXPECT_EQ(status->instFlags, m_model->GetProgInst(-1, 0));
}

TEST_F(UpperMenuTest, AtThePressWriteOffersWhatThePartsSwitchedOnNowAllow) {
    SetMode(0);
    SetParts(0xFF);
    SetParts(0);  // switched off after the last refresh: the press still knows
    m_layer->PopupWriteMenu();
    EXPECT_FALSE(LastMenu().items[1].enabled);
    EXPECT_FALSE(LastMenu().items[2].enabled);
    // One part on, other than the current track's, is enough for the submenu entry (item 2), while
    // item 1 depends on the current track's own part and stays off.
    m_model->SetTimbreOnOff(5, 0, 0);
    m_layer->PopupWriteMenu();
    EXPECT_FALSE(LastMenu().items[1].enabled);  // the current track is 0
    EXPECT_TRUE(LastMenu().items[2].enabled);
    // A Write submenu entry makes its track current and opens the write-program browser.
    m_layer->RefreshMenuItems();
    // Entry 5 of the submenu under item 2. Entries and tracks both count from 0, so it makes track
    // 5 current, the one captioned "Timbre 6" in mode 0.
    S().picks = {{2, 5}};
    m_layer->PopupWriteMenu();
    EXPECT_EQ(m_model->GetCurTrackNum(), 5);
    EXPECT_EQ(m_model->GetShownBrowserType(), 7);
}

TEST_F(UpperMenuTest, TimbreAndTrackCaptionsFollowTheModeAndSwitchedOffPartsCannotBeWritten) {
    SetMode(0);
    // Bit k stands for part k, so this leaves 0xBB: parts 2 and 6 off, the other six on.
    SetParts(0xFF & ~(1u << 2) & ~(1u << 6));
    // Both pointers are taken once and read again after each mode change below, so the captions
    // have to be renamed in place; menus built anew would leave these pointers behind.
    const tagWynSystemMenu* write = m_layer->GetMenu(Table::kWriteSub)->MacGetSystemMenu();
    const tagWynSystemMenu* utility = m_layer->GetMenu(Table::kUtilitySub)->MacGetSystemMenu();
    EXPECT_EQ(write->items[2].caption, "Timbre 3");
    EXPECT_EQ(utility->items[2].caption, "To Timbre 3...");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(write->items[k].enabled, k != 2 && k != 6) << k;
    SetMode(1);
    EXPECT_EQ(write->items[2].caption, "Track 3");
    EXPECT_EQ(write->items[7].caption, "Track 8");
    EXPECT_EQ(utility->items[0].caption, "To Track 1...");
    SetMode(0);
    EXPECT_EQ(write->items[7].caption, "Timbre 8");
    EXPECT_EQ(utility->items[7].caption, "To Timbre 8...");
}

TEST_F(UpperMenuTest, CopyFromProgModeAsksWithTheTimberTextAndCopiesOnYesOnly) {
    SetMode(2);
    char progName[16] = {};
    // Program mode gets a program of its own before the switch to mode 0. The copy can only be
    // seen if its name differs from the one on part 3, which the ASSERT_STRNE below makes sure of.
    m_model->LoadProgramFromGui(0, 7);
    m_model->GetTrackProgramName(0, progName);
    SetMode(0);
    char before[16] = {};
    m_model->GetTrackProgramName(3, before);
    ASSERT_STRNE(before, progName);
    // "No" copies nothing.
    S().picks = {{2, 3}, {2, 3}};
    // Answers are button numbers used up in order: 2 is "No", 1 is "Yes". The first popup is
    // therefore refused and the second accepted.
    S().answers = {2, 1};
    m_layer->PopupUtilityMenu();
    Ticks(1);
    ASSERT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(S().alerts[0].explanation, "Convert Prog Mode Data to Timber 4 ?");
    // The question's message is the menu caption with its padding: 19 characters and 4 blanks.
    EXPECT_EQ(S().alerts[0].message, Blanks("Copy From Prog Mode", 23));
    EXPECT_EQ(S().alerts[0].type, 2);
    EXPECT_EQ(S().alerts[0].icon, 2);
    char now[16] = {};
    m_model->GetTrackProgramName(3, now);
    EXPECT_STREQ(now, before);
    // "Yes" copies at the tick that hears it, not inside the menu's call.
    m_layer->PopupUtilityMenu();
    m_model->GetTrackProgramName(3, now);
    EXPECT_STREQ(now, before);
    Ticks(1);
    m_model->GetTrackProgramName(3, now);
    EXPECT_STREQ(now, progName);
    // Other modes ask for a track.
    SetMode(1);
    S().picks = {{2, 0}};
    // Refused, since only the wording matters here. No tick is needed before reading it, because
    // the question is put inside the popup call; only its answer waits for a tick.
    S().answers = {2};
    m_layer->PopupUtilityMenu();
    EXPECT_EQ(S().alerts.back().explanation, "Convert Prog Mode Data to Track 1 ?");
}

TEST_F(UpperMenuTest, PreLoadDataClosesTheLearnOverlayFirstAndAllClearAsks) {
    SetMode(0);
    // The overlay is opened first so that its closing can be seen: its type must be -1 once "Yes"
    // has been heard.
    m_model->ShowControlMapLayer(1);
    S().picks = {{-1, 6}};
    S().answers = {1};
    m_layer->PopupUtilityMenu();
    Ticks(1);
    ASSERT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(S().alerts[0].explanation, "Are you sure ?");
    EXPECT_EQ(S().alerts[0].message, "Pre Load Data");
    EXPECT_EQ(m_model->GetControlMapLayerType(), -1);
    // All Clear: the current parts off after "Yes", untouched after "No".
    m_model->ShowBrowserLayer(0, nullptr);
    S().picks = {{-1, 4}, {-1, 4}};
    // "No" first, then "Yes". The browser opened above tells the two apart: it is still type 0
    // after the first and gone (-1) after the second.
    S().answers = {2, 1};
    m_layer->PopupUtilityMenu();
    Ticks(1);
    EXPECT_EQ(S().alerts.back().message, "All Clear");
    EXPECT_EQ(m_model->GetShownBrowserType(), 0);  // "No" leaves the browser open
    m_layer->PopupUtilityMenu();
    Ticks(1);
    EXPECT_EQ(m_model->GetShownBrowserType(), -1);
}

// Picks the same entry twice. The recorded caption is the one shown before the choice acted, so it
// reads "Show" on the first popup, though the overlay is up by the time it is checked, and "Hide"
// on the second.
TEST_F(UpperMenuTest, ShowControllerAssignTwiceShowsThenHidesWithTheCaptionRenamed) {
    S().picks = {{-1, 4}, {-1, 4}};
    m_layer->PopupLogoMenu();
    EXPECT_EQ(LastMenu().x, 679);
    EXPECT_EQ(LastMenu().y, 11);
    EXPECT_EQ(LastMenu().initialItem, -1);
    EXPECT_EQ(LastMenu().items[4].caption, "Show Controller Assign");
    EXPECT_EQ(m_model->GetControlMapLayerType(), 0);
    m_layer->PopupLogoMenu();
    EXPECT_EQ(LastMenu().items[4].caption, "Hide Controller Assign");
    EXPECT_EQ(m_model->GetControlMapLayerType(), -1);
    // The other logo items reach the model.
    S().picks = {{-1, 6}, {-1, 7}};
    m_layer->PopupLogoMenu();
    m_layer->PopupLogoMenu();
    EXPECT_EQ(m_model->GetCardLayerRequest(), 1);
    EXPECT_EQ(m_model->GetAboutLayerRequest(), 1);
}

TEST_F(UpperMenuTest, MakeCurrentDefaultAsksAndWritesTheDefaultFileOnlyOnYes) {
    char folder[1024] = {};
    m_model->GetPluginSupportPath(folder, sizeof folder, true);
    const std::string bank = std::string(folder) + "/N6 Vx.fxb";
    const std::string map = std::string(folder) + "/N6 Vx.cmap";
    // Both files are removed first, so that finding one later proves that it was written by this
    // test.
    std::filesystem::remove(bank);
    std::filesystem::remove(map);
    // Item 1 of the File menu is the Save submenu; its entry 6 makes the current bank the default
    // and entry 7 the controller map. With the answers below, the bank is refused once and then
    // accepted, and the map accepted.
    S().picks = {{1, 6}, {1, 6}, {1, 7}};
    S().answers = {2, 1, 1};
    m_layer->PopupFileMenu();
    Ticks(1);
    EXPECT_FALSE(std::filesystem::exists(bank));
    ASSERT_EQ(S().alerts.size(), 1u);
    EXPECT_EQ(S().alerts[0].explanation, "Are you sure to overwrite the default all data?");
    EXPECT_EQ(S().alerts[0].message, "N6 Vx");
    m_layer->PopupFileMenu();
    EXPECT_FALSE(std::filesystem::exists(bank)) << "written at the tick that hears Yes";
    Ticks(1);
    EXPECT_TRUE(std::filesystem::exists(bank));
    m_layer->PopupFileMenu();
    Ticks(1);
    EXPECT_EQ(S().alerts.back().explanation, "Are you sure to overwrite the default controller map?");
    EXPECT_TRUE(std::filesystem::exists(map));
}

}  // namespace
