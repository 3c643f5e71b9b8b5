// n6vx-host editor with the real plug-in on the test's X server: a picture
// after a few ticks is the drawn panel, and the command's window ends the
// command when it is closed, by the window manager's message or by killing
// its client, saving what it last showed.
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/PictureChecks.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"

#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11Gestures.h"

extern char** environ;

namespace {

using n6test::Quote;

// The picture of the panel at rest, a second after the editor opened.
const std::string& RestingPanel() {
    static const std::string png = [] {
        const std::string path = n6test::MakeTempDir("panel") + "/rest.png";
        n6test::RunCommand(Quote(n6test::HostPath()) + " editor " + Quote(n6test::BundlePath()) +
                           " --ticks 60 --screenshot " + Quote(path));
        return path;
    }();
    return png;
}

// Why the picture in png is not the panel at rest; empty when it is. A few
// pixels may differ (something lit for a moment), not the picture.
std::string DiffersFromThePanel(const std::string& png) {
    CWynBmp shot, rest;
    if (!shot.LoadPNGFromFile(png.c_str(), nullptr, 0)) return "no picture in " + png;
    if (!rest.LoadPNGFromFile(RestingPanel().c_str(), nullptr, 0)) return "no picture of the panel at rest";
    if (shot.GetWidth() != rest.GetWidth() || shot.GetHeight() != rest.GetHeight()) return "another size";
    std::string why;
    if (n6test::IsPlainGround(shot, {0, 0, shot.GetWidth(), shot.GetHeight()}, &why)) return "one colour all over";
    int differ = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) differ += shot.GetPixel(x, y) != rest.GetPixel(x, y);
    if (differ * 100 > shot.GetWidth() * shot.GetHeight()) return std::to_string(differ) + " pixels differ";
    return "";
}

TEST(X11EditorCommand, AFewTicksShowTheDrawnPanel) {
    for (const char* ticks : {"1", "5", "10"}) {
        SCOPED_TRACE(ticks);
        const std::string png = n6test::MakeTempDir("shortshot") + "/editor.png";
        std::string out;
        ASSERT_EQ(n6test::RunCommand(Quote(n6test::HostPath()) + " editor " + Quote(n6test::BundlePath()) +
                                         " --ticks " + ticks + " --screenshot " + Quote(png) + " 2>&1",
                                     &out),
                  0)
            << out;
        EXPECT_EQ(DiffersFromThePanel(png), "");
    }
}

// The command running in the background, its output in a file.
pid_t StartEditor(const std::vector<std::string>& args, const std::string& log) {
    const std::string host = n6test::HostPath();
    std::vector<const char*> argv{host.c_str(), "editor"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, host.c_str(), &files, nullptr, const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// The command's window once it shows the drawn editor (a window named "N6
// Vx" that was not there before); 0 when none does within 30 s.
Window WaitForDrawnWindow(Display* d, const std::set<Window>& before) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        for (const x11test::Found& f : x11test::WaitForWindows(d, "N6 Vx", 1, 0)) {
            if (before.count(f.window)) continue;
            if (x11test::ScreenMismatches(d, f.x, f.y, f.width, f.height,
                                          [&](int, int) { return 0x000000u; }) > 0)
                return f.window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

bool AnnouncesDeleteWindow(Display* d, Window w) {
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(d, w, &protocols, &count)) {
        for (int i = 0; i < count; ++i) found |= protocols[i] == XInternAtom(d, "WM_DELETE_WINDOW", False);
        XFree(protocols);
    }
    return found;
}

// Closed by the window manager's message, or by killing the window's
// client (as a window manager does to a window without that message, and
// xkill); with and without a picture to save. Without one the editor stays
// open well past a picture's half second, until it is closed.
TEST(X11EditorCommand, ClosingTheWindowEndsTheCommand) {
    Display* d = x11test::OpenTestDisplay();
    ASSERT_NE(d, nullptr) << "the X11 tests run under Xvfb";
    ASSERT_EQ(DiffersFromThePanel(RestingPanel()), "");
    struct Case {
        const char* name;
        bool kill;
        bool picture;
    } cases[] = {
        {"the window manager's message, with a picture", false, true},
        {"its client killed, with a picture", true, true},
        {"the window manager's message, without a picture", false, false},
        {"its client killed, without a picture", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = n6test::MakeTempDir("closed");
        const std::string png = dir + "/editor.png";
        std::vector<std::string> args{n6test::BundlePath()};
        if (c.picture) args.insert(args.end(), {"--ticks", "100000", "--screenshot", png});
        std::set<Window> before;
        for (const x11test::Found& f : x11test::WaitForWindows(d, "N6 Vx", 1, 0)) before.insert(f.window);
        const pid_t pid = StartEditor(args, dir + "/log");
        ASSERT_GT(pid, 0);
        const Window w = WaitForDrawnWindow(d, before);
        if (!w) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            ADD_FAILURE() << "no editor window: " << n6test::ReadFile(dir + "/log");
            continue;
        }
        EXPECT_TRUE(AnnouncesDeleteWindow(d, w));
        if (!c.picture) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "the editor ended by itself";
        }
        if (c.kill)
            XKillClient(d, w);
        else
            x11test::AskToClose(d, w);
        XSync(d, False);
        EXPECT_EQ(x11test::WaitChild(pid, 30000), 0) << n6test::ReadFile(dir + "/log");
        if (c.picture) {
            EXPECT_EQ(DiffersFromThePanel(png), "");
        } else {
            std::string listing;
            n6test::RunCommand("ls -A " + Quote(dir), &listing);
            EXPECT_EQ(listing, "log\n");
        }
    }
    XCloseDisplay(d);
}

}  // namespace
