// The upper strip's File menu on a real X server, through the plug-in loaded
// like a host loads it: a second client clicks the File switch with XTest,
// goes into the Save submenu, picks "Make Current All Data Default" and
// answers the question with Return; the default bank file appears. While
// the Save submenu is open, the strip of the editor the Load submenu
// covered shows the editor again. The host hiding the editor closes the menu.
// The host loading a bank or choosing a program while a menu is up, or a
// program change in its MIDI, ends the menu without acting.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/PROG.h"
#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11UpperMenu.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

using Table = CN6UpperLayerMenuTable;

using UpperMenuX11Test = x11test::X11PluginFixture;

TEST_F(UpperMenuX11Test, AMenuOpenedByAClickRunsTheChosenItem) {
    const std::string data = std::getenv("XDG_DATA_HOME");
    const std::string bank = data + "/VELTOR/N6 Vx/N6 Vx.fxb";
    std::filesystem::remove(bank);
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const pid_t child = x11test::StartChild([&](Display* d) {
        if (const int failed = x11test::ChildPickFileMenuItem(d, 1, Table::kSaveItemAllDefault)) return failed;
        auto alert = x11test::WaitForWindows(d, "N6 Vx", 1);
        if (alert.empty() || !x11test::WaitForFocus(d, alert[0].window)) return 4;
        x11test::ChildKey(d, XK_Return);
        return x11test::WaitForWindowsGone(d, "N6 Vx") ? 0 : 5;
    }, true);
    // The host keeps idling; the menu and the question run inside its calls.
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    EXPECT_TRUE(std::filesystem::exists(bank)) << bank;
}

TEST_F(UpperMenuX11Test, WhileTheSaveSubmenuIsOpenWhatTheLoadSubmenuCoveredShowsTheEditor) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    int width = 0, height = 0;
    ASSERT_TRUE(m_host.EditorRect(&width, &height));
    const x11test::Found editor{0, 0, 0, width, height};
    const tagWynSystemMenu file = x11test::UpperMenuLike(Table::kFile);
    const CWynPopupMenuView fileView(&file);
    const pid_t child = x11test::StartChild([&](Display* d) {
        // The editor as it stands, the pointer on the File switch.
        x11test::ChildMoveTo(d, 41, 52);
        XImage* before = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap);
        if (!before) return 1;
        x11test::ChildClick(d);
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 2;
        const x11test::Found r = menus[0];
        // The submenu of a row opens level with it.
        auto submenu = [&](int row) {
            x11test::ChildMoveTo(d, r.x + 20, r.y + fileView.GetItemTop(row) + 9);
            const int top = r.y + fileView.GetItemTop(row) - CWynPopupMenuView::kBorder - CWynPopupMenuView::kPadTop;
            return x11test::WaitForSubmenu(d, r, [&](const x11test::Found& f) { return f.y == top; });
        };
        const x11test::Found load = submenu(0), save = submenu(1);
        if (!load.window || !save.window) return 3;
        const int wrong = x11test::WaitForScreen(d, load.x, load.y, load.width, load.height, [&](int x, int y) {
            if (r.Holds(x, y) || save.Holds(x, y) || !editor.Holds(x, y)) return x11test::kAnyPixel;
            return static_cast<uint32_t>(XGetPixel(before, x, y) & 0xFFFFFF);
        });
        XDestroyImage(before);
        if (wrong != 0) return 4;
        return x11test::ChildEscapeMenus(d, 2) ? 0 : 5;
    }, true);
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
}

// The host hides the editor while its File menu is open: the menu goes as
// Escape would take it, leaving the pointer free; shown again, the editor
// opens the menu as before.
TEST_F(UpperMenuX11Test, TheFileMenuClosesWhenTheHostHidesTheEditor) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const Window host = m_parent;
    pid_t child = x11test::StartChild([&](Display* d) {
        x11test::ChildMoveTo(d, 41, 52);
        x11test::ChildClick(d);
        return x11test::ChildHideHostUnderMenu(d, host);
    });
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    ShowHost(true, 20);
    EXPECT_TRUE(x11test::WaitForWindows(m_pDisplay, "N6 Vx menu", 1, 100).empty());
    child = x11test::StartChild([](Display* d) {
        x11test::ChildMoveTo(d, 41, 52);
        x11test::ChildClick(d);
        if (x11test::WaitForWindows(d, "N6 Vx menu", 1).empty() || !x11test::WaitForPointerGrab(d)) return 1;
        return x11test::ChildEscapeMenus(d, 1) ? 0 : 2;
    }, true);
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
}

// A Utility item highlighted, and the host replaces the state meanwhile,
// from a thread of its own: it loads a bank (one in Program mode, where
// Copy From Multi Mode is off, or another of the same mode), chooses a
// program, or plays a program change on its audio thread (as a track's
// patch change or a controller's program button comes). The menu goes by
// itself, choosing nothing, and no question is asked; the state is exactly
// what the host set.
TEST_F(UpperMenuX11Test, AMenuUpWhenTheHostReplacesTheStateEndsWithoutActing) {
    enum HostCall { kBank, kProgram, kMidiProgram };
    const struct {
        const char* item;  // also the caption of its question
        int row;           // in the Utility menu
        HostCall call;
        int bankMode;  // of the bank the host loads
    } rows[] = {
        {"Copy From Multi Mode", Table::kUtilityItemFromMulti, kBank, 2},
        {"All Clear", Table::kUtilityItemAllClear, kBank, 0},
        {"Pre Load Data", Table::kUtilityItemPreLoad, kProgram, 0},
        {"All Clear", Table::kUtilityItemAllClear, kMidiProgram, 0},
    };
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    Resume();
    const tagWynSystemMenu utility = x11test::UpperMenuLike(Table::kUtility);
    const CWynPopupMenuView view(&utility);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        std::vector<uint8_t> image = Image();
        SetMode(image, 0);
        ASSERT_NO_FATAL_FAILURE(Load(image));
        // The host's bank: another mode, or another name in a user slot.
        std::vector<uint8_t> bank = image, chunk;
        SetMode(bank, row.bankMode);
        std::memcpy(bank.data() + AllDataOfs::UserProgs + ProgOfs::Name, "Host's Bank", 12);
        ASSERT_TRUE(CN6AllDataCodec::Compress(bank.data(), bank.size(), &chunk));

        // Status: 0 when the menu went by itself and no question came; 1
        // the menu chose; 2 a question came (answered Yes).
        x11test::HandRelay relay;
        const std::string caption = row.item;
        const pid_t hand = x11test::StartChild([&](Display* d) {
            const tagN6UpperPlace& sw = N6UpperLayerGeometry::kDataSwitch[2];
            x11test::ChildMoveTo(d, sw.x + 6, sw.y + 6);
            x11test::ChildClick(d);
            auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
            if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 10;
            x11test::ChildMoveTo(d, menus[0].x + 30, menus[0].y + view.GetItemTop(row.row) + 9);
            relay.SayUp();
            if (!relay.AwaitGo()) return 11;
            const bool withdrawn = x11test::WaitForWindowsGone(d, "N6 Vx menu", 1000);
            if (!withdrawn) x11test::ChildKey(d, XK_Return);
            const auto question = x11test::WaitForWindows(d, caption.c_str(), 1, 1500);
            if (!question.empty()) {
                x11test::WaitForFocus(d, question[0].window);
                x11test::ChildKey(d, XK_Return);
                x11test::WaitForWindowsGone(d, caption.c_str());
            }
            return !question.empty() ? 2 : withdrawn ? 0 : 1;
        });
        std::vector<uint8_t> expected;
        std::thread host([&] {
            if (relay.AwaitUp()) {
                const intptr_t now = m_host.Dispatch(vst::effGetProgram);
                if (row.call == kBank) {
                    EXPECT_TRUE(m_host.SetChunk(false, chunk));
                } else if (row.call == kProgram) {
                    m_host.Dispatch(vst::effSetProgram, 0, (now + 7) % 100);
                } else {
                    Send(0xC0, static_cast<int>((now + 7) % 100), 0);
                    RenderBlock(256);
                }
                expected = Image();
            }
            relay.Go();
        });
        const int status = IdleUntilChildEnds(hand);
        host.join();
        Idle(10);
        EXPECT_EQ(status, 0) << "1: the menu chose after the host's call; 2: its question came";
        ASSERT_FALSE(expected.empty()) << "the menu never came up";
        EXPECT_TRUE(Image() == expected) << "the state is not what the host set";
    }
}

}  // namespace
