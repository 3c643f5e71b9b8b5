// The toolkit's own file dialog on a real X server, through the plug-in
// loaded as a host loads it: the File menu (worked by a second client)
// opens it as a dialog of the editor's window; the test clicks and types
// into it with XTest while the host idles, and reads what it lists from its
// pixels. Loading a bank, the file-type menu changing the listing, files
// the loaders refuse in a second folder, saving under a typed name and
// under the name the owner gives on a type change, the question before
// replacing declined (the keyboard back with the name typed), Cancel (the
// keyboard back with the host's window), closing the editor with the dialog
// up, the host hiding the editor (the file-type menu open or not, the
// question before replacing up), the host closing the editor under that
// question, the question's place when a window manager's frame holds the
// dialog, the marks window managers know both windows by, and names typed
// beyond ASCII.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6UpperLayerMenuTable.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/N6VstFxFile.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11UpperMenu.h"
#include "toolkit/CWynAlertView.h"
#include "toolkit/CWynFileDialogWindow.h"
#include "toolkit/CWynPopupMenuView.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using Table = CN6UpperLayerMenuTable;
using Layout = CWynFileDialogWindow::tagLayout;

constexpr uint32_t kWell = 0x111317;  // the list's ground, as the server has it

class FileDialogX11Test : public x11test::X11PluginFixture {
protected:
    // File menu's row (0 Load, 1 Save), item there; then the dialog named
    // title, shown.
    x11test::Found OpenDialog(int row, int item, const char* title) {
        const pid_t child = x11test::StartChild([&](Display* d) { return x11test::ChildPickFileMenuItem(d, row, item); },
                                                true);
        EXPECT_EQ(IdleUntilChildEnds(child), 0);
        Idle(10);
        const auto found = x11test::WaitForWindows(m_pDisplay, title, 1);
        EXPECT_EQ(found.size(), 1u) << title;
        return found.empty() ? x11test::Found{} : found[0];
    }
    // The file-type menu's entry picked by a second client.
    void PickType(const x11test::Found& dialog, const Layout& l, const std::vector<std::string>& types, int entry) {
        tagWynSystemMenu menu{0, {}};
        for (int i = 0; i < static_cast<int>(types.size()); ++i) menu.items.push_back({types[i], i, false, true, false, nullptr});
        const CWynPopupMenuView view(&menu);
        const pid_t child = x11test::StartChild(
            [&](Display* d) {
                x11test::ChildMoveTo(d, dialog.x + l.type.left + 40, dialog.y + l.type.top + 10);
                x11test::ChildClick(d);
                auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
                if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
                x11test::ChildMoveTo(d, menus[0].x + 30, menus[0].y + view.GetItemTop(entry) + 9);
                x11test::ChildClick(d);
                return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 2;
            },
            true);
        EXPECT_EQ(IdleUntilChildEnds(child), 0);
        Idle(10);
    }
    void ClickIn(const x11test::Found& dialog, const tagWynRect& r) {
        Click(dialog.x + (r.left + r.right) / 2, dialog.y + (r.top + r.bottom) / 2);
    }
    void DoubleClickRow(const x11test::Found& dialog, const Layout& l, int row) {
        x11test::DoubleClick(m_pDisplay, m_host, dialog.x + l.list.left + 60,
                             dialog.y + l.list.top + row * CWynFileDialogWindow::kRowHeight + 9);
    }
    // How many rows of the list show an item (an icon where icons go).
    int RowsShown(const x11test::Found& dialog, const Layout& l) {
        XImage* image = XGetImage(m_pDisplay, dialog.window, l.list.left, l.list.top, 24,
                                  CWynFileDialogWindow::kListRows * CWynFileDialogWindow::kRowHeight, AllPlanes, ZPixmap);
        if (!image) return -1;
        int rows = 0;
        for (int row = 0; row < CWynFileDialogWindow::kListRows; ++row) {
            bool ink = false;
            for (int y = row * CWynFileDialogWindow::kRowHeight; y < (row + 1) * CWynFileDialogWindow::kRowHeight; ++y)
                for (int x = 6; x < 20; ++x) ink = ink || (XGetPixel(image, x, y) & 0xFFFFFF) != kWell;
            rows += ink ? 1 : 0;
        }
        XDestroyImage(image);
        return rows;
    }
    // The bank file a host saves of image.
    std::string BankOf(const std::vector<uint8_t>& image) {
        std::vector<uint8_t> chunk;
        EXPECT_TRUE(CN6AllDataCodec::Compress(image.data(), image.size(), &chunk));
        std::string bytes(N6VstFxFile::kBankHeaderSize, '\0');
        N6VstFxFile::WriteHeader(reinterpret_cast<uint8_t*>(bytes.data()), false,
                                 static_cast<uint32_t>(m_host.Effect()->uniqueID),
                                 static_cast<uint32_t>(m_host.Effect()->numPrograms), static_cast<uint32_t>(chunk.size()));
        return bytes + std::string(chunk.begin(), chunk.end());
    }
    static std::string Home() { return std::getenv("HOME"); }
    // A second client presses Return in the dialog and answers the question
    // before replacing that comes with answer (given the question's window).
    void ReturnAndAnswer(const std::function<void(Display*, const x11test::Found&)>& answer) {
        const pid_t child = x11test::StartChild(
            [&](Display* d) {
                x11test::ChildKey(d, XK_Return);
                auto question = x11test::WaitForWindows(d, kQuestion, 1);
                if (question.empty() || !x11test::WaitForFocus(d, question[0].window)) return 1;
                answer(d, question[0]);
                return x11test::WaitForWindowsGone(d, kQuestion) ? 0 : 2;
            },
            true);
        EXPECT_EQ(IdleUntilChildEnds(child), 0);
        Idle(10);
    }
    // A second client presses Return in the dialog: 0 once it has gone, 1
    // when the question before replacing came instead (declined, and the
    // dialog cancelled).
    int ReturnEnds(const x11test::Found& dialog, const Layout& l) {
        const pid_t child = x11test::StartChild([&](Display* d) {
            x11test::ChildKey(d, XK_Return);
            for (int i = 0; i < 250; ++i) {
                if (x11test::WaitForWindows(d, kTitle, 1, 0).empty()) return 0;
                if (auto question = x11test::WaitForWindows(d, kQuestion, 1, 0); !question.empty()) {
                    ClickOn(d, question[0], CancelOf());
                    x11test::WaitForWindowsGone(d, kQuestion);
                    ClickOn(d, dialog, l.cancel);
                    return 1;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return 2;
        });
        return IdleUntilChildEnds(child);
    }
    // The question's Cancel button.
    static tagWynRect CancelOf() {
        const CWynAlertView view({kQuestion, "", 1, 3});
        for (const CWynAlertView::Button& b : view.GetButtons())
            if (b.number == view.GetCancelNumber()) return b.rect;
        return {};
    }
    static void ClickOn(Display* d, const x11test::Found& w, const tagWynRect& r) {
        x11test::ChildMoveTo(d, w.x + (r.left + r.right) / 2, w.y + (r.top + r.bottom) / 2, 0);
        x11test::ChildClick(d);
    }
    // A second client presses Return in the dialog named title; once the
    // question before replacing is up, it takes the host's window away, as
    // a host does when its editor closes: unmapped, or destroyed. 0 when the
    // question and the dialog then go; else the step that failed (a question
    // still up is declined, to let the test go on).
    int TakeHostAwayUnderQuestion(const char* title, bool destroy) {
        const Window host = m_parent;
        const pid_t child = x11test::StartChild([&](Display* d) {
            x11test::ChildKey(d, XK_Return);
            auto question = x11test::WaitForWindows(d, kQuestion, 1);
            if (question.empty() || !x11test::WaitForFocus(d, question[0].window)) return 1;
            if (destroy)
                XDestroyWindow(d, host);
            else
                XUnmapWindow(d, host);
            XSync(d, False);
            if (!x11test::WaitForWindowsGone(d, kQuestion, 3000)) {
                x11test::ChildKey(d, XK_Escape);
                x11test::WaitForWindowsGone(d, kQuestion);
                return 2;
            }
            return x11test::WaitForWindowsGone(d, title, 3000) ? 0 : 3;
        });
        const int status = IdleUntilChildEnds(child);
        Idle(10);
        return status;
    }
    // Editor ticks until no window named name is up; false when one still is.
    bool IdleUntilGone(const char* name) {
        for (int i = 0; i < 200; ++i) {
            if (x11test::WaitForWindows(m_pDisplay, name, 1, 0).empty()) return true;
            Idle(1);
        }
        return false;
    }
    static constexpr const char* kTitle = "Save a N6 Vx all data.";
    static constexpr const char* kQuestion = "Replace the existing file?";
    // Marked as a window manager marks the windows it manages.
    void Manage(Window w) {
        const Atom state = XInternAtom(m_pDisplay, "WM_STATE", False);
        const long normal[2] = {1, 0};
        XChangeProperty(m_pDisplay, w, state, state, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(normal),
                        2);
        XSync(m_pDisplay, False);
    }
    Window TransientFor(Window w) {
        Window owner = 0;
        return XGetTransientForHint(m_pDisplay, w, &owner) ? owner : 0;
    }
    // What window managers and task bars group, name and end a window by:
    // its class, and the process (of the host, pid) and machine it runs on.
    // "" when they are ours, else what is not.
    static std::string NotMarkedAsOurs(Display* d, Window w, pid_t pid) {
        std::string why;
        XClassHint cls{};
        if (!XGetClassHint(d, w, &cls)) {
            why += "no WM_CLASS; ";
        } else {
            if (std::string(cls.res_name) + "," + cls.res_class != "n6vx-dialog,N6Vx")
                why += std::string("WM_CLASS ") + cls.res_name + "," + cls.res_class + "; ";
            XFree(cls.res_name);
            XFree(cls.res_class);
        }
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) != Success || type != XA_CARDINAL || count != 1) {
            why += "no _NET_WM_PID; ";
        } else if (*reinterpret_cast<long*>(data) != pid) {
            why += "_NET_WM_PID " + std::to_string(*reinterpret_cast<long*>(data)) + "; ";
        }
        if (data) XFree(data);
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        XTextProperty machine{};
        if (!XGetWMClientMachine(d, w, &machine) || !machine.value) {
            why += "no WM_CLIENT_MACHINE";
        } else {
            if (reinterpret_cast<const char*>(machine.value) != std::string(host))
                why += std::string("WM_CLIENT_MACHINE ") + reinterpret_cast<const char*>(machine.value);
            XFree(machine.value);
        }
        return why;
    }
};

TEST_F(FileDialogX11Test, TheLoadDialogListsWhatLoadsInEveryFolderAndEntryAndLoadsTheChosenBank) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    // Banks: two own all-data files, a bank, a damaged "bank"; More: a
    // damaged "bank" sorted first and a bank of another mode.
    const std::vector<uint8_t> before = Image();
    std::vector<uint8_t> other = before;
    SetMode(other, (Mode(before) + 1) % 3);
    const std::string banks = Home() + "/Banks";
    fs::create_directories(banks + "/More");
    const std::string own(reinterpret_cast<const char*>(before.data()), before.size());
    n6test::WriteFile(banks + "/A.n6vxall", own);
    n6test::WriteFile(banks + "/D.n6vxall", own);
    n6test::WriteFile(banks + "/B-bad.fxb", "not a bank");
    n6test::WriteFile(banks + "/C.fxb", BankOf(before));
    n6test::WriteFile(banks + "/More/A-bad.fxb", BankOf(other).substr(0, 300));
    n6test::WriteFile(banks + "/More/B.fxb", BankOf(other));

    const x11test::Found dialog = OpenDialog(0, 0, "Load a N6 Vx all data.");
    ASSERT_NE(dialog.window, 0u);
    // A dialog of the editor's window for the window manager.
    Window owner = 0;
    ASSERT_TRUE(XGetTransientForHint(m_pDisplay, dialog.window, &owner));
    EXPECT_EQ(owner, m_parent);
    const Layout l = CWynFileDialogWindow::LayoutOf(false, true);
    ClickIn(dialog, l.home);
    DoubleClickRow(dialog, l, 0);  // Banks, the only folder at home
    // The own entry first: More, A and D.
    EXPECT_EQ(RowsShown(dialog, l), 3);
    // The bank entry: More and C, not the damaged B.
    PickType(dialog, l, {"N6 Vx All Data (*.n6vxall)", "N6 Vx All Data (*.fxb)"}, 1);
    EXPECT_EQ(RowsShown(dialog, l), 2);
    // In the second folder the damaged file is left out too: B alone.
    DoubleClickRow(dialog, l, 0);
    ASSERT_EQ(RowsShown(dialog, l), 1);
    x11test::Key(m_pDisplay, m_host, XK_Down);
    x11test::Key(m_pDisplay, m_host, XK_Return, 20);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Load a N6 Vx all data."));
    EXPECT_EQ(Mode(Image()), Mode(other));
}

TEST_F(FileDialogX11Test, SavesWriteUnderTheTypedNameAndTheNameATypeChangeGives) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::string bank = Home() + "/Untitled Bank.fxb", typed = Home() + "/typed.n6vxprog";
    fs::remove(bank);
    fs::remove(typed);
    // All data: the bank entry picked, the layer names the file after it.
    x11test::Found dialog = OpenDialog(1, 0, "Save a N6 Vx all data.");
    ASSERT_NE(dialog.window, 0u);
    const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
    PickType(dialog, l, {"N6 Vx All Data (*.n6vxall)", "N6 Vx All Data (*.fxb)"}, 1);
    ClickIn(dialog, l.home);
    x11test::Key(m_pDisplay, m_host, XK_Return, 20);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Save a N6 Vx all data."));
    ASSERT_TRUE(fs::exists(bank));
    EXPECT_EQ(n6test::ReadFile(bank).substr(0, 4), "CcnK");
    // Again, the bank entry shown (the name offered is the bank's): a name
    // typed without an extension takes the entry's.
    const std::string typedBank = Home() + "/test bank 1.fxb";
    fs::remove(typedBank);
    dialog = OpenDialog(1, 0, "Save a N6 Vx all data.");
    ASSERT_NE(dialog.window, 0u);
    for (KeySym k : {XK_t, XK_e, XK_s, XK_t, XK_space, XK_b, XK_a, XK_n, XK_k, XK_space, XK_1})
        x11test::Key(m_pDisplay, m_host, k, 2);
    x11test::Key(m_pDisplay, m_host, XK_Return, 20);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Save a N6 Vx all data."));
    ASSERT_TRUE(fs::exists(typedBank));
    EXPECT_EQ(n6test::ReadFile(typedBank).substr(0, 4), "CcnK");
    // One program, under the name typed over the one offered, with the
    // extension of its kind.
    dialog = OpenDialog(1, 3, "Save a N6 Vx 1 prog.");
    ASSERT_NE(dialog.window, 0u);
    const Layout p = CWynFileDialogWindow::LayoutOf(true, false);
    ClickIn(dialog, p.home);
    for (KeySym k : {XK_t, XK_y, XK_p, XK_e, XK_d}) x11test::Key(m_pDisplay, m_host, k, 2);
    ClickIn(dialog, p.ok);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Save a N6 Vx 1 prog."));
    ASSERT_TRUE(fs::exists(typed));
    EXPECT_GT(fs::file_size(typed), 1000u);
}

// The question before replacing declined, with Escape or Cancel: with no
// window manager to hand the keyboard on, it comes back to the dialog,
// whose name field still holds the name typed and takes the keys. After
// the bank entry is picked, what is typed replaces the name it offers.
TEST_F(FileDialogX11Test, AReplaceDeclinedGivesTheKeyboardBackToTheNameTyped) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::string home = Home();
    n6test::WriteFile(home + "/b.n6vxall", "an older file");
    for (const char* name : {"b2.n6vxall", "b3.n6vxall", "mine.fxb", "Untitled Bank.fxb"}) fs::remove(home + "/" + name);
    const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
    auto declineBy = [&](const char* what) {
        SCOPED_TRACE(what);
        const x11test::Found dialog = OpenDialog(1, 0, kTitle);
        EXPECT_NE(dialog.window, 0u);
        ClickIn(dialog, l.home);
        x11test::Key(m_pDisplay, m_host, XK_b, 2);
        ReturnAndAnswer([&](Display* d, const x11test::Found& question) {
            if (std::string(what) == "Escape")
                x11test::ChildKey(d, XK_Escape);
            else
                ClickOn(d, question, CancelOf());
        });
        EXPECT_TRUE(x11test::WaitForFocus(m_pDisplay, dialog.window, 2000)) << "the dialog has the keyboard";
        return dialog;
    };
    // The name typed is all selected: Right goes to its end.
    struct Case {
        const char* decline;
        KeySym added;
        const char* saved;
    } cases[] = {{"Escape", XK_2, "b2.n6vxall"}, {"Cancel", XK_3, "b3.n6vxall"}};
    for (const Case& c : cases) {
        const x11test::Found dialog = declineBy(c.decline);
        x11test::Key(m_pDisplay, m_host, XK_Right, 2);
        x11test::Key(m_pDisplay, m_host, c.added, 2);
        EXPECT_EQ(ReturnEnds(dialog, l), 0);
        EXPECT_TRUE(fs::exists(home + "/" + c.saved)) << c.saved;
    }
    const x11test::Found dialog = declineBy("Escape");
    PickType(dialog, l, {"N6 Vx All Data (*.n6vxall)", "N6 Vx All Data (*.fxb)"}, 1);
    for (KeySym k : {XK_m, XK_i, XK_n, XK_e}) x11test::Key(m_pDisplay, m_host, k, 2);
    EXPECT_EQ(ReturnEnds(dialog, l), 0);
    EXPECT_TRUE(fs::exists(home + "/mine.fxb"));
    EXPECT_FALSE(fs::exists(home + "/Untitled Bank.fxb"));
    EXPECT_EQ(n6test::ReadFile(home + "/b.n6vxall"), "an older file");
}

// Under a reparenting window manager the dialog lies in a frame, a border
// to its left and a title bar above: the question before replacing comes
// centred over the dialog where the frame is on the screen, after the frame
// moved too, not at the dialog's offset in its frame.
TEST_F(FileDialogX11Test, TheQuestionBeforeReplacingComesOverTheDialogWhereverItsFrameIs) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::string older = Home() + "/Untitled All.n6vxall";
    n6test::WriteFile(older, "an older file");
    const x11test::Found dialog = OpenDialog(1, 0, kTitle);
    ASSERT_NE(dialog.window, 0u);
    const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
    constexpr int kBorder = 1, kTitleBar = 20;
    const Window frame = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), dialog.x - kBorder,
                                             dialog.y - kTitleBar, dialog.width + 2 * kBorder,
                                             dialog.height + kTitleBar + kBorder, 0, 0, 0);
    XReparentWindow(m_pDisplay, dialog.window, frame, kBorder, kTitleBar);
    XMapWindow(m_pDisplay, frame);
    Manage(dialog.window);
    Idle(10);
    bool home = false;
    for (const auto& [fx, fy] : {std::pair{dialog.x - kBorder, dialog.y - kTitleBar}, std::pair{700, 560}}) {
        SCOPED_TRACE(std::to_string(fx) + "," + std::to_string(fy));
        XMoveWindow(m_pDisplay, frame, fx, fy);
        XSync(m_pDisplay, False);
        Idle(5);
        const int dx = fx + kBorder, dy = fy + kTitleBar;
        if (!home) Click(dx + (l.home.left + l.home.right) / 2, dy + (l.home.top + l.home.bottom) / 2);
        home = true;
        // OK asks the question; it is declined once its place and marks are seen.
        const pid_t host = getpid();
        const pid_t child = x11test::StartChild([&](Display* d) {
            x11test::ChildMoveTo(d, dx + (l.ok.left + l.ok.right) / 2, dy + (l.ok.top + l.ok.bottom) / 2, 0);
            x11test::ChildClick(d);
            auto question = x11test::WaitForWindows(d, kQuestion, 1);
            if (question.empty()) return 1;
            const x11test::Found& q = question[0];
            const int x = dx + (dialog.width - q.width) / 2, y = dy + (dialog.height - q.height) / 3;
            if (q.x != x || q.y != y) fprintf(stderr, "the question at %d,%d, not %d,%d\n", q.x, q.y, x, y);
            const std::string unmarked = NotMarkedAsOurs(d, q.window, host);
            if (!unmarked.empty()) fprintf(stderr, "the question's window: %s\n", unmarked.c_str());
            ClickOn(d, q, CancelOf());
            if (!x11test::WaitForWindowsGone(d, kQuestion)) return 2;
            return q.x != x || q.y != y ? 3 : unmarked.empty() ? 0 : 4;
        });
        EXPECT_EQ(IdleUntilChildEnds(child), 0);
        Idle(10);
    }
    Click(700 + kBorder + (l.cancel.left + l.cancel.right) / 2, 560 + kTitleBar + (l.cancel.top + l.cancel.bottom) / 2);
    Window up = 0, *kids = nullptr;
    unsigned int n = 1;
    for (int i = 0; i < 100 && n > 0; ++i) {
        Idle(2);
        if (XQueryTree(m_pDisplay, frame, &up, &up, &kids, &n) && kids) XFree(kids);
    }
    EXPECT_EQ(n, 0u) << "the dialog is gone";
    EXPECT_EQ(n6test::ReadFile(older), "an older file");
    XDestroyWindow(m_pDisplay, frame);
}

// The question before replacing stays up while the host's calls go on:
// the call that asks (the idle call after Return) and every idle call after
// it return at once, the editor's ticks going on; Yes then replaces the
// file, No leaves it.
TEST_F(FileDialogX11Test, TheQuestionBeforeReplacingKeepsNoHostCallWaiting) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::string older = Home() + "/Untitled All.n6vxall";
    const CWynAlertView view({kQuestion, "", 1, 3});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        n6test::WriteFile(older, "an older file");
        const x11test::Found dialog = OpenDialog(1, 0, kTitle);
        ASSERT_NE(dialog.window, 0u);
        ClickIn(dialog, CWynFileDialogWindow::LayoutOf(true, true).home);
        // A busy machine holds a call up now and then: the best of three
        // questions counts (one answered no is asked again), while a call
        // that waits for the user is slow in every one.
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const pid_t watchdog = x11test::StartAnsweringIfStillUp(kQuestion, XK_Escape, 3000);
            const KeyCode ret = XKeysymToKeycode(m_pDisplay, XK_Return);
            XTestFakeKeyEvent(m_pDisplay, ret, True, CurrentTime);
            XTestFakeKeyEvent(m_pDisplay, ret, False, CurrentTime);
            XSync(m_pDisplay, False);
            std::vector<x11test::Found> question;
            double longest = 0;
            for (int i = 0; i < 200 && question.empty(); ++i) {
                longest = std::max(longest, LongestIdleMs(1));
                question = x11test::WaitForWindows(m_pDisplay, kQuestion, 1, 0);
            }
            ASSERT_EQ(question.size(), 1u) << "the question is up after an idle call";
            longest = std::max(longest, LongestIdleMs(40));
            EXPECT_EQ(x11test::WaitForWindows(m_pDisplay, kQuestion, 1, 0).size(), 1u) << "still up, unanswered";
            EXPECT_EQ(n6test::ReadFile(older), "an older file");
            best = std::min(best, longest);
            const bool last = best < x11test::kQuestionCallMs || attempt == 2;
            // The answer, clicked by the test itself: nothing of ours waits for it.
            const tagWynRect& b = view.GetButtons()[last && yes ? 0 : 1].rect;
            Click(question[0].x + (b.left + b.right) / 2, question[0].y + (b.top + b.bottom) / 2);
            EXPECT_TRUE(IdleUntilGone(kQuestion));
            EXPECT_EQ(x11test::WaitChild(watchdog), 0) << "the test's own click answered";
            if (last) break;
            EXPECT_EQ(n6test::ReadFile(older), "an older file") << "no leaves it";
        }
        EXPECT_LT(best, x11test::kQuestionCallMs) << "a host's idle call, the one that asked among them, waited for the user";
        if (yes) {
            EXPECT_TRUE(IdleUntilGone(kTitle));
            EXPECT_GT(fs::file_size(older), 1000u) << "replaced by the instrument's data";
        } else {
            EXPECT_EQ(n6test::ReadFile(older), "an older file");
            x11test::Key(m_pDisplay, m_host, XK_Escape, 20);
            EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, kTitle));
        }
    }
}

// Letters beyond ASCII typed into the name field as a keyboard types them:
// a key of its own (a layout with an É key) and a dead key before a letter
// (the input method composes them). The files are named in UTF-8.
TEST_F(FileDialogX11Test, NamesBeyondAsciiAreTypedAsTheKeyboardTypesThem) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::string etude = Home() + "/\xC3\x89tude.n6vxall", cafe = Home() + "/caf\xC3\xA9.n6vxall";
    fs::remove(etude);
    fs::remove(cafe);
    // Spare keycodes (no keysym yet) take the keys Xvfb's layout lacks.
    int low = 0, high = 0, per = 0;
    XDisplayKeycodes(m_pDisplay, &low, &high);
    KeySym* map = XGetKeyboardMapping(m_pDisplay, static_cast<KeyCode>(low), high - low + 1, &per);
    ASSERT_NE(map, nullptr);
    std::vector<KeyCode> spare;
    for (int code = high; code >= low && spare.size() < 2; --code) {
        bool empty = true;
        for (int j = 0; j < per; ++j) empty = empty && map[(code - low) * per + j] == NoSymbol;
        if (empty) spare.push_back(static_cast<KeyCode>(code));
    }
    XFree(map);
    ASSERT_EQ(spare.size(), 2u);
    // Both levels: a capital letter alone would be read as its small one
    // without Shift.
    KeySym eacute[2] = {XK_Eacute, XK_Eacute}, dead[2] = {XK_dead_acute, XK_dead_acute};
    XChangeKeyboardMapping(m_pDisplay, spare[0], 2, eacute, 1);
    XChangeKeyboardMapping(m_pDisplay, spare[1], 2, dead, 1);
    XSync(m_pDisplay, False);
    Idle(5);
    auto press = [&](KeyCode code) {
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(2);
    };
    auto save = [&](const std::function<void()>& type, const std::string& path) {
        SCOPED_TRACE(path);
        const x11test::Found dialog = OpenDialog(1, 0, kTitle);
        ASSERT_NE(dialog.window, 0u);
        ClickIn(dialog, CWynFileDialogWindow::LayoutOf(true, true).home);
        type();
        x11test::Key(m_pDisplay, m_host, XK_Return, 20);
        EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, kTitle));
        EXPECT_TRUE(fs::exists(path));
    };
    save(
        [&] {
            press(spare[0]);
            for (KeySym k : {XK_t, XK_u, XK_d, XK_e}) x11test::Key(m_pDisplay, m_host, k, 2);
        },
        etude);
    save(
        [&] {
            for (KeySym k : {XK_c, XK_a, XK_f}) x11test::Key(m_pDisplay, m_host, k, 2);
            press(spare[1]);
            x11test::Key(m_pDisplay, m_host, XK_e, 2);
        },
        cafe);
    KeySym none[2] = {NoSymbol, NoSymbol};
    for (KeyCode code : spare) XChangeKeyboardMapping(m_pDisplay, code, 2, none, 1);
    XSync(m_pDisplay, False);
}

TEST_F(FileDialogX11Test, CancelChangesNothingAndClosingTheEditorTakesTheDialogAlong) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::vector<uint8_t> before = Image();
    x11test::Found dialog = OpenDialog(0, 3, "Load a N6 Vx 1 prog.");
    ASSERT_NE(dialog.window, 0u);
    ClickIn(dialog, CWynFileDialogWindow::LayoutOf(false, true).cancel);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Load a N6 Vx 1 prog."));
    EXPECT_TRUE(Image() == before);
    // The keyboard goes back to the host's window.
    EXPECT_TRUE(x11test::WaitForFocus(m_pDisplay, m_parent, 1000));
    // Up again; the host closes the editor: the dialog goes with it.
    dialog = OpenDialog(0, 3, "Load a N6 Vx 1 prog.");
    ASSERT_NE(dialog.window, 0u);
    m_host.Dispatch(vst::effEditClose);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Load a N6 Vx 1 prog."));
    // The editor opens again without it, and the host's idling goes on.
    ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
    Idle(20);
    EXPECT_TRUE(x11test::WaitForWindows(m_pDisplay, "Load a N6 Vx 1 prog.", 1, 100).empty());
    EXPECT_TRUE(Image() == before);
}

TEST_F(FileDialogX11Test, KeysTypedAtOnceOnAJustOpenedDialogApplyEachOnWhatTheOneBeforeLeft) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    // The dialog starts at home unless an earlier one was confirmed in a
    // folder still there: an earlier test's folder goes.
    fs::remove_all(Home() + "/Banks");
    // Folders shown first: the second holds three folders, the first one.
    fs::create_directories(Home() + "/00 One/a");
    for (const char* sub : {"a", "b", "c"}) fs::create_directories(Home() + "/00 Two/" + sub);
    const x11test::Found dialog = OpenDialog(0, 3, "Load a N6 Vx 1 prog.");
    ASSERT_NE(dialog.window, 0u);
    const Layout l = CWynFileDialogWindow::LayoutOf(false, true);
    // Down, Down, Return, 12 ms apart: all read in one of the host's ticks.
    for (KeySym k : {XK_Down, XK_Down, XK_Return}) {
        const KeyCode code = XKeysymToKeycode(m_pDisplay, k);
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XSync(m_pDisplay, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
    }
    Idle(20);
    EXPECT_EQ(RowsShown(dialog, l), 3) << "the second folder is open";
    x11test::Key(m_pDisplay, m_host, XK_Escape, 20);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "Load a N6 Vx 1 prog."));
}

TEST_F(FileDialogX11Test, TheDialogBelongsToTheHostsOwnWindowAndHidesAndComesBackWithIt) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::vector<uint8_t> before = Image();
    // A window manager's part: the host's window in a frame of its own,
    // marked as the client it manages.
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(m_pDisplay, m_parent, &a));
    const Window root = DefaultRootWindow(m_pDisplay);
    const Window frame = XCreateSimpleWindow(m_pDisplay, root, 0, 0, a.width, a.height, 0, 0, 0);
    XMapWindow(m_pDisplay, frame);
    XReparentWindow(m_pDisplay, m_parent, frame, 0, 0);
    Manage(m_parent);
    Idle(5);
    const char* title = "Load a N6 Vx 1 prog.";
    x11test::Found dialog = OpenDialog(0, 3, title);
    ASSERT_NE(dialog.window, 0u);
    EXPECT_EQ(TransientFor(dialog.window), m_parent) << "the host's window, not the frame";
    EXPECT_EQ(NotMarkedAsOurs(m_pDisplay, dialog.window, getpid()), "");
    // The host hides its window (as a close box may): the dialog goes too,
    // and comes back with it.
    ShowHost(false);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, title, 1000));
    ShowHost(true);
    ASSERT_EQ(x11test::WaitForWindows(m_pDisplay, title, 1, 1000).size(), 1u);
    EXPECT_EQ(TransientFor(dialog.window), m_parent);
    // Hidden again, the editor moves into another window of the host: the
    // dialog comes back as that window's.
    ShowHost(false);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, title, 1000));
    Window up = 0, *kids = nullptr;
    unsigned int n = 0;
    ASSERT_TRUE(XQueryTree(m_pDisplay, m_parent, &up, &up, &kids, &n));
    ASSERT_EQ(n, 1u);
    const Window editor = kids[0];
    XFree(kids);
    const Window other = XCreateSimpleWindow(m_pDisplay, root, 0, 0, a.width, a.height, 0, 0, 0);
    Manage(other);
    XReparentWindow(m_pDisplay, editor, other, 0, 0);
    XMapWindow(m_pDisplay, other);
    XSync(m_pDisplay, False);
    Idle(10);
    ASSERT_EQ(x11test::WaitForWindows(m_pDisplay, title, 1, 1000).size(), 1u);
    EXPECT_EQ(TransientFor(dialog.window), other);
    // It has the keyboard again: Escape cancels it, and nothing changed.
    x11test::Key(m_pDisplay, m_host, XK_Escape, 20);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, title));
    EXPECT_TRUE(Image() == before);
    m_host.Dispatch(vst::effEditClose);
    XDestroyWindow(m_pDisplay, other);
    XDestroyWindow(m_pDisplay, frame);
    m_parent = 0;
}

// The host hides the editor while the dialog's file-type menu is open: the
// menu goes as Escape would take it, leaving the pointer free, and the
// dialog hides with the editor and comes back with it.
TEST_F(FileDialogX11Test, TheTypeMenuClosesWhenTheHostHidesTheEditorAndTheDialogFollows) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const x11test::Found dialog = OpenDialog(1, 0, kTitle);
    ASSERT_NE(dialog.window, 0u);
    const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
    const Window host = m_parent;
    const pid_t child = x11test::StartChild([&](Display* d) {
        x11test::ChildMoveTo(d, dialog.x + l.type.left + 40, dialog.y + l.type.top + 10);
        x11test::ChildClick(d);
        return x11test::ChildHideHostUnderMenu(d, host);
    });
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    Idle(10);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, kTitle, 1000));
    ShowHost(true);
    ASSERT_EQ(x11test::WaitForWindows(m_pDisplay, kTitle, 1, 1000).size(), 1u);
    EXPECT_TRUE(x11test::WaitForWindows(m_pDisplay, "N6 Vx menu", 1, 100).empty());
    // The same dialog, with the keyboard: Escape cancels it.
    EXPECT_TRUE(x11test::WaitForFocus(m_pDisplay, dialog.window, 2000));
    x11test::Key(m_pDisplay, m_host, XK_Escape, 20);
    EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, kTitle));
}

// The host hides the editor while the question before replacing is up: the
// question goes unanswered with the dialog, and nothing is written. Shown
// again, the dialog comes back and asks again, and yes replaces the file.
TEST_F(FileDialogX11Test, TheQuestionBeforeReplacingHidesWithTheEditorAndComesBackWithIt) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const std::string older = Home() + "/Untitled All.n6vxall";
    n6test::WriteFile(older, "an older file");
    const x11test::Found dialog = OpenDialog(1, 0, kTitle);
    ASSERT_NE(dialog.window, 0u);
    ClickIn(dialog, CWynFileDialogWindow::LayoutOf(true, true).home);
    EXPECT_EQ(TakeHostAwayUnderQuestion(kTitle, false), 0);
    // Hidden, the editor ticks on and asks nothing: no window is made.
    const Window root = DefaultRootWindow(m_pDisplay);
    XSelectInput(m_pDisplay, root, SubstructureNotifyMask);
    XSync(m_pDisplay, False);
    Idle(30);
    XSync(m_pDisplay, False);
    int made = 0;
    for (XEvent e; XPending(m_pDisplay);) {
        XNextEvent(m_pDisplay, &e);
        made += e.type == CreateNotify ? 1 : 0;
    }
    XSelectInput(m_pDisplay, root, NoEventMask);
    EXPECT_EQ(made, 0) << "windows made while the host hides the editor";
    EXPECT_EQ(n6test::ReadFile(older), "an older file");
    XMapWindow(m_pDisplay, m_parent);
    XSync(m_pDisplay, False);
    const pid_t child = x11test::StartChild([&](Display* d) {
        if (x11test::WaitForWindows(d, kTitle, 1).empty()) return 1;
        auto question = x11test::WaitForWindows(d, kQuestion, 1);
        if (question.empty() || !x11test::WaitForFocus(d, question[0].window)) return 2;
        x11test::ChildKey(d, XK_Return);
        return x11test::WaitForWindowsGone(d, kQuestion) && x11test::WaitForWindowsGone(d, kTitle) ? 0 : 3;
    });
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    EXPECT_NE(n6test::ReadFile(older), "an older file");
}

// The host closes the editor while the question before replacing is up
// (its window unmapped or destroyed, then effEditClose): no window of ours
// stays on the screen, nothing is written, and the editor opened again
// takes clicks.
TEST_F(FileDialogX11Test, ClosingTheEditorUnderTheQuestionBeforeReplacingLeavesNothingUpAndWritesNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const char* title = "Save a N6 Vx 1 prog.";
    const std::string older = Home() + "/Untitled Prog.n6vxprog";
    n6test::WriteFile(older, "an older file");
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "unmapped");
        const x11test::Found dialog = OpenDialog(1, 3, title);
        ASSERT_NE(dialog.window, 0u);
        ClickIn(dialog, CWynFileDialogWindow::LayoutOf(true, false).home);
        EXPECT_EQ(TakeHostAwayUnderQuestion(title, destroy), 0);
        m_host.Dispatch(vst::effEditClose);
        if (!destroy) XDestroyWindow(m_pDisplay, m_parent);
        m_parent = 0;
        XSync(m_pDisplay, False);
        EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, kQuestion, 1000));
        EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, title, 1000));
        EXPECT_EQ(n6test::ReadFile(older), "an older file");
        ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
        const int mode = (Mode(Image()) + 1) % 3;
        const tagN6UpperPlace& to = N6UpperLayerGeometry::kModeSwitch[mode];
        Click(to.x + 24, to.y + 10, 0, 40);
        EXPECT_EQ(Mode(Image()), mode) << "the editor opened again takes a click";
    }
}

}  // namespace
