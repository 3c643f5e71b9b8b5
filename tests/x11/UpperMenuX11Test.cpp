// The upper strip's File menu on a real X server, through the plug-in loaded
// like a host loads it: a second client clicks the File switch with XTest,
// goes into the Save submenu, picks "Make Current All Data Default" and
// answers the question with Return; the default bank file appears.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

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

}  // namespace
