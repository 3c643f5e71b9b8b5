// The clipboard as the X11 CLIPBOARD selection: what one process copies
// another pastes byte for byte (both ways), and a selection of another
// program that is foreign, oversized, incremental or silent is refused
// within the bounded wait, leaving the reader's buffer as it was.
#include <chrono>
#include <cstring>
#include <vector>

#include <poll.h>
#include <unistd.h>

// gtest before the X11 headers (their None and Bool macros).
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynClipboard.h"
#include "toolkit/CWynX11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// These ids stand for four-character tags, and TargetName turns an id into the name of the X
// selection target. The tests use them as distinct flavours, so one can be on the clipboard while
// another is not.
const unsigned int kProg = CWynClipboard::RegisterType("N6p_");
const unsigned int kCombi = CWynClipboard::RegisterType("N6c_");
const unsigned int kDrumKit = CWynClipboard::RegisterType("N6d_");

// The bytes depend on size and seed alone, so a test can tell a true copy from a buffer of the
// right length. With seed 7 they start 0, 17, 33: (0 + 7) >> 3, (131 + 7) >> 3, (262 + 7) >> 3.
// The sequence repeats after 2048 bytes.
std::vector<unsigned char> Pattern(std::size_t size, unsigned seed) {
    std::vector<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 131 + seed) >> 3);
    return bytes;
}

// Waits for the child while answering what it asks of our selection.
int PumpUntilChildEnds(pid_t pid) {
    // About 15 s in 2 ms steps.
    return x11test::TickUntilChildEnds(pid, [] { CWynX11Clipboard::Pump(); }, 7500, 2, 0);
}

// A timeout or an interrupted poll gives false. A pipe whose write ends are all closed gives true
// as well, since poll reports the hang-up, so a waiting process also wakes when its partner has
// ended.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) == 1;
}

// Reads flavour type with a buffer one byte longer than expected, as the
// model's paste does.
bool Paste(unsigned int type, std::size_t expected, std::vector<unsigned char>& out, unsigned int& stored) {
    // Both results start from marker values, 0xAB in each byte and 0xFFFFFFFF as the length, so a
    // caller can tell whether a refused paste wrote anything.
    out.assign(expected + 1, 0xAB);
    stored = 0xFFFFFFFFu;
    CWynClipboard clip;
    return clip.Open(nullptr) && clip.GetData(type, out.data(), static_cast<unsigned int>(out.size()), &stored) &&
           clip.Close();
}

class ClipboardX11Test : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. This activates the X11 clipboard for
    // the parent process; children that use the clipboard class activate it themselves.
    void SetUp() override {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "the X11 tests run under Xvfb";
        ASSERT_TRUE(CWynX11Clipboard::Activate());
    }
};

TEST_F(ClipboardX11Test, TargetsAreNamedAfterTheFlavours) {
    EXPECT_EQ(CWynX11Clipboard::TargetName(kCombi), "application/x-n6vx-N6c_");
    EXPECT_EQ(CWynX11Clipboard::TargetName(kProg), "application/x-n6vx-N6p_");
    EXPECT_EQ(CWynX11Clipboard::TargetName(kDrumKit), "application/x-n6vx-N6d_");
    // A tag shorter than four characters is padded with spaces, and each space is written as %20
    // in the target name.
    EXPECT_EQ(CWynX11Clipboard::TargetName(CWynClipboard::RegisterType("ab")), "application/x-n6vx-ab%20%20");
}

TEST_F(ClipboardX11Test, CopiedHereIsPastedInAnotherProcess) {
    const std::vector<unsigned char> prog = Pattern(1869, 7);
    CWynClipboard clip;
    ASSERT_TRUE(clip.Open(nullptr));
    ASSERT_TRUE(clip.Empty());
    ASSERT_TRUE(clip.SetData(kProg, prog.data(), static_cast<unsigned int>(prog.size())));
    ASSERT_TRUE(clip.Close());
    EXPECT_EQ(CWynClipboard::GetStore(), CWynClipboard::GetSystemStore());

    // The child compares against its own copy of prog, and its exit code names the step that
    // failed, 1 to 6.
    const pid_t child = x11test::StartChild([&](Display*) {
        if (!CWynX11Clipboard::Activate()) return 1;
        if (!CWynClipboard::IsFormatAvailable(kProg)) return 2;
        if (CWynClipboard::IsFormatAvailable(kCombi)) return 3;
        std::vector<unsigned char> got;
        unsigned int stored = 0;
        if (!Paste(kProg, prog.size(), got, stored)) return 4;
        if (stored != prog.size() || std::memcmp(got.data(), prog.data(), prog.size()) != 0) return 5;
        if (Paste(kCombi, 15158, got, stored)) return 6;  // not on the clipboard
        return 0;
    });
    // The parent owns the selection, so it has to pump while the child runs; a plain wait would
    // leave the child's requests unanswered.
    EXPECT_EQ(PumpUntilChildEnds(child), 0);
}

// Another program copies, and we copy again before a pump hears of its
// copy: what we copied last is still the clipboard's.
TEST_F(ClipboardX11Test, AnotherProgramsCopyHeardAfterOursAgainLeavesOurs) {
    const std::vector<unsigned char> prog = Pattern(1869, 9);
    auto copy = [&prog] {
        CWynClipboard clip;
        return clip.Open(nullptr) && clip.Empty() &&
               clip.SetData(kProg, prog.data(), static_cast<unsigned int>(prog.size())) && clip.Close();
    };
    ASSERT_TRUE(copy());
    CWynX11Clipboard::Pump();
    // A second connection counts as another client to the X server, so this one process can play
    // both programs.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window w = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(other, XInternAtom(other, "CLIPBOARD", False), w, CurrentTime);
    // The server must have taken the other client's claim before we copy again. Otherwise that
    // claim could arrive after ours and the other client would end up as the owner.
    XSync(other, False);
    ASSERT_TRUE(copy());
    // This pump meets the notice that we lost the selection, sent for the first copy but read
    // after the second. Acting on it as if it were new would drop the data just copied.
    CWynX11Clipboard::Pump();
    std::vector<unsigned char> got;
    unsigned int stored = 0;
    EXPECT_TRUE(Paste(kProg, prog.size(), got, stored));
    EXPECT_EQ(stored, prog.size());
    XDestroyWindow(other, w);
    XCloseDisplay(other);
}

TEST_F(ClipboardX11Test, CopiedInAnotherProcessIsPastedHere) {
    const std::vector<unsigned char> combi = Pattern(15158, 3);
    // The child writes to ready once it holds the data; the parent writes to done once it has
    // finished reading.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = x11test::StartChild([&](Display*) {
        // Each side closes the ends it does not use, so that the end of one process shows as a
        // hang-up to the other.
        close(ready[0]);
        close(done[1]);
        CWynClipboard clip;
        if (!CWynX11Clipboard::Activate() || !clip.Empty() ||
            !clip.SetData(kCombi, combi.data(), static_cast<unsigned int>(combi.size())))
            return 1;
        // Written after SetData, so the parent does not ask before there is an owner. The loop
        // below gives up after 5000 waits of 2 ms, about 10 s, if no answer comes.
        if (write(ready[1], "r", 1) != 1) return 2;
        // Serves the selection until the parent has read it.
        for (int i = 0; i < 5000 && !WaitReadable(done[0], 2); ++i) CWynX11Clipboard::Pump();
        return 0;
    });
    close(ready[1]);
    close(done[0]);
    ASSERT_TRUE(WaitReadable(ready[0], 10000));

    EXPECT_TRUE(CWynClipboard::IsFormatAvailable(kCombi));
    EXPECT_FALSE(CWynClipboard::IsFormatAvailable(kProg));
    std::vector<unsigned char> got;
    unsigned int stored = 0;
    ASSERT_TRUE(Paste(kCombi, combi.size(), got, stored));
    EXPECT_EQ(stored, combi.size());
    EXPECT_EQ(std::memcmp(got.data(), combi.data(), combi.size()), 0);
    // The buffer has 15159 bytes, and the last one must still hold its marker.
    EXPECT_EQ(got.back(), 0xAB) << "nothing past the flavour";

    // This ends the child's serving loop, so it must come before the wait for its exit code.
    EXPECT_EQ(write(done[1], "d", 1), 1);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    close(ready[0]);
    close(done[1]);
}

TEST_F(ClipboardX11Test, AFlavourTooLargeIsNotPutAndTheClipboardStays) {
    const std::vector<unsigned char> kit = Pattern(1689, 5);
    const std::vector<unsigned char> big(CWynX11Clipboard::kMaxBytes + 1, 1);
    CWynClipboard clip;
    ASSERT_TRUE(clip.SetData(kDrumKit, kit.data(), static_cast<unsigned int>(kit.size())));
    // The refusal must leave the earlier flavour in place, which the paste below checks.
    EXPECT_FALSE(clip.SetData(kDrumKit, big.data(), static_cast<unsigned int>(big.size())));
    std::vector<unsigned char> got;
    unsigned int stored = 0;
    ASSERT_TRUE(Paste(kDrumKit, kit.size(), got, stored));
    EXPECT_EQ(stored, kit.size());
    EXPECT_EQ(std::memcmp(got.data(), kit.data(), kit.size()), 0);
}

// Another program owns the selection and answers every request of ours in
// its own way.
struct Foreign {
    // The size counts items of format bits, not bytes: 468 items of 32 bits are 1872 bytes, the
    // fewest such items that hold a record of 1869.
    const char* what;
    const char* type;  // the answer's type; null: our own target
    int format;
    std::size_t size;
    bool silent;  // never answers
};

// Plays the other program in plain Xlib. Returns 1 if it did not get the selection, 2 if it could
// not report ready, and 0 once serving ends.
int ServeForeign(Display* d, const Foreign& f, int readyFd, int doneFd) {
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom targets = XInternAtom(d, "TARGETS", False);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    // Asking for the owner waits for the server's answer, so the claim is in force before the
    // parent is told.
    if (XGetSelectionOwner(d, clipboard) != w) return 1;
    if (write(readyFd, "r", 1) != 1) return 2;
    const std::vector<unsigned char> bytes(f.size * (f.format / 8), 0x5A);
    for (int i = 0; i < 5000 && !WaitReadable(doneFd, 2); ++i) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            // A silent owner still takes requests off the queue but sends no reply, which leaves
            // the reader to its own time limit.
            if (e.type != SelectionRequest || f.silent) continue;
            const XSelectionRequestEvent& r = e.xselectionrequest;
            if (r.target == targets) {
                // The list offers plain text and none of our flavours, so IsFormatAvailable must
                // say no. Xlib takes 32-bit items as an array of long, even where long is 64 bits
                // wide.
                const long atoms[2] = {static_cast<long>(targets), static_cast<long>(XA_STRING)};
                XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(atoms), 2);
            } else {
                // Echoing the requested target makes the type look right, so those cases must be
                // refused for their size or format.
                const Atom type = f.type ? XInternAtom(d, f.type, False) : r.target;
                std::vector<long> longs(f.format == 32 ? f.size : 0, 0x5A);
                const unsigned char* data =
                    f.format == 32 ? reinterpret_cast<const unsigned char*>(longs.data()) : bytes.data();
                XChangeProperty(d, r.requestor, r.property, type, f.format, PropModeReplace, data,
                                static_cast<int>(f.size));
            }
            // The property is written first, because this event tells the requestor that it can be
            // read. Naming the property, rather than None, reports success.
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = r.requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.property = r.property;
            reply.time = r.time;
            XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XFlush(d);
        }
    }
    return 0;
}

TEST_F(ClipboardX11Test, ForeignOversizedOrSilentSelectionsAreRefused) {
    const Foreign cases[] = {
        {"text of the record's size", "UTF8_STRING", 8, 1869, false},
        {"our target, one byte over the cap", nullptr, 8, CWynX11Clipboard::kMaxBytes + 1, false},
        {"our target, far over the cap", nullptr, 8, 1 << 20, false},
        {"an incremental transfer", "INCR", 32, 1, false},
        {"our target in 32-bit items", nullptr, 32, 468, false},
        {"an owner that never answers", nullptr, 8, 1869, true},
    };
    for (const Foreign& f : cases) {
        int ready[2], done[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(done), 0);
        // Each case has its own owner process and pipes. The parent waits for its exit before the
        // next case, and the server drops the selection when its connection closes.
        const pid_t child = x11test::StartChild([&](Display* d) {
            close(ready[0]);
            close(done[1]);
            return ServeForeign(d, f, ready[1], done[0]);
        });
        close(ready[1]);
        close(done[0]);
        ASSERT_TRUE(WaitReadable(ready[0], 10000)) << f.what;

        EXPECT_FALSE(CWynClipboard::IsFormatAvailable(kProg)) << f.what;
        std::vector<unsigned char> got;
        unsigned int stored = 0;
        // The steady clock keeps a change of the system time out of the measured wait.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Paste(kProg, 1869, got, stored)) << f.what;
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_LT(waited, std::chrono::milliseconds(1100)) << f.what << ": the wait is bounded";
        EXPECT_EQ(stored, 0xFFFFFFFFu) << f.what;
        EXPECT_EQ(got, std::vector<unsigned char>(1870, 0xAB)) << f.what << ": the buffer is untouched";

        EXPECT_EQ(write(done[1], "d", 1), 1);
        EXPECT_EQ(x11test::WaitChild(child), 0) << f.what;
        close(ready[0]);
        close(done[1]);
    }
}

}  // namespace
