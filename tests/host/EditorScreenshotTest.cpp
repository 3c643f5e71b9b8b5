// n6vx-host editor with the stand-in synth, whose editor draws late (on its
// 12th idle call) or never: a picture is taken only of a drawn editor.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"

namespace {

using n6test::Quote;

std::string Fixture(const std::string& name) { return N6VX_TEST_FIXTURES "/" + name; }

TEST(EditorCommand, APictureShowsTheDrawnEditorOrIsNotWritten) {
    std::string display;
    if (!n6test::XDisplayPrefix(&display)) GTEST_SKIP() << "no X display and no xvfb-run for the editor";
    struct Case {
        const char* name;
        std::string env, args;
        int rc;
        std::string message;  // in the output
        bool picture;         // the white editor inside the host's black window
    } cases[] = {
        {"one tick after the late first drawing", "", "--ticks 1", 0, "screenshot: ", true},
        {"the default ticks", "", "", 0, "screenshot: ", true},
        {"an editor that never draws", "FAKE_SYNTH_EDITOR=blank ", "--ticks 1", 1,
         "n6vx-host: the editor drew nothing in its window in 10 seconds; no picture is written\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = n6test::MakeTempDir("editorshot");
        const std::string png = dir + "/editor.png";
        std::string out;
        const std::string command = c.env + display + Quote(n6test::HostPath()) + " editor --plugin " +
                                    Quote(Fixture("fake-synth.so")) + " " + c.args + " --screenshot " + Quote(png) +
                                    " 2>&1";
        EXPECT_EQ(n6test::RunCommand(command, &out), c.rc) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        CWynBmp shot;
        const bool written = shot.LoadPNGFromFile(png.c_str(), nullptr, 0);
        EXPECT_EQ(written, c.picture);
        if (!written) {
            std::string listing;
            n6test::RunCommand("ls -A " + Quote(dir), &listing);
            EXPECT_EQ(listing, "");
            continue;
        }
        ASSERT_EQ(shot.GetWidth(), 320);
        ASSERT_EQ(shot.GetHeight(), 200);
        EXPECT_EQ(shot.GetPixel(5, 5) & 0xFFFFFF, 0x000000u);
        EXPECT_EQ(shot.GetPixel(160, 100) & 0xFFFFFF, 0xFFFFFFu);
    }
}

// xvfb-run's cleanup takes the signal a resetting server sends it, when its
// last client leaves, for a failure of its own: a command's server keeps
// what its clients left on it instead of resetting.
TEST(EditorCommand, TheDisplaysServerDoesNotResetBetweenClients) {
    std::string display;
    if (!n6test::XDisplayPrefix(&display)) GTEST_SKIP() << "no X display and no xvfb-run for the editor";
    if (display.empty()) GTEST_SKIP() << "the display is not the tests' own";
    std::string out;
    EXPECT_EQ(n6test::RunCommand(display +
                                     "sh -c 'xprop -root -f N6VX_MARK 8s -set N6VX_MARK kept && xprop -root N6VX_MARK' 2>&1",
                                 &out),
              0)
        << out;
    EXPECT_NE(out.find("N6VX_MARK(STRING) = \"kept\""), std::string::npos) << out;
}

// Without a picture the editor stays open until its window is closed, or
// for the ticks asked for.
TEST(EditorCommand, WithoutAPictureTicksBoundTheRun) {
    std::string display;
    if (!n6test::XDisplayPrefix(&display)) GTEST_SKIP() << "no X display and no xvfb-run for the editor";
    std::string out;
    EXPECT_EQ(n6test::RunCommand(display + Quote(n6test::HostPath()) + " editor --plugin " +
                                     Quote(Fixture("fake-synth.so")) + " --ticks 3 2>&1",
                                 &out),
              0)
        << out;
    EXPECT_EQ(out, "");
}

}  // namespace
