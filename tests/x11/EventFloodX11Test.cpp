// A flood of X events keeps no host's call waiting: each pump of one of our
// connections (the editor's window at effEditIdle, an alert's step, the
// clipboard's answers to other programs, a dialog's look for restacks, the
// repair of what a window uncovered) takes what the connection held when it
// began, and leaves what came meanwhile for the next one. A second client
// of the test sends one more event each time the pumped connection takes
// one of its own, and waits until the server has passed it on, so that a
// pump that reads on while events arrive never runs dry until the flood's
// cap is spent. Nothing is lost: the later pumps take every event sent, and
// the editor still takes a click afterwards.
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynClipboard.h"
#include "toolkit/CWynX11Clipboard.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynMessageBox.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"
#include <X11/Xatom.h>

namespace eventflood {

// The events sent at once, the most sent after them, and what a pump may
// take beyond the first ones (events of the connection's own, such as an
// exposure or a restack the server made meanwhile).
constexpr int kFirst = 40;
constexpr int kCap = 3000;
constexpr int kSlack = 8;

// A flood armed on every connection of the process but its own: it sends
// kFirst events, then one more each time one of them is taken, kCap in all.
class Flood {
public:
    using Send = std::function<void(Display*)>;
    using Ours = std::function<bool(const XEvent&)>;

    Flood() : m_pDisplay(XOpenDisplay(nullptr)) {}
    ~Flood() {
        Stop();
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    Display* Sender() const { return m_pDisplay; }

    static bool Armed() { return s_armed.load() != nullptr; }
    // Connection d took event e from its queue. The next one is on d's
    // socket when this returns: a pump that reads on finds it.
    static void Took(Display* d, const XEvent& e) {
        Flood* f = s_armed.load();
        if (!f || d == f->m_pDisplay || !f->m_fOurs(e)) return;
        ++f->m_iTaken;
        if (f->m_iSent >= kCap) return;
        ++f->m_iSent;
        f->m_fSend(f->m_pDisplay);
        XSync(f->m_pDisplay, False);
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 1000);
    }

    // Floods while `pump` runs: once, then until every event sent was
    // taken. Each pump is to take no more than was there when it began.
    void Run(Send send, Ours ours, const std::function<void()>& pump) {
        ASSERT_NE(m_pDisplay, nullptr);
        m_fSend = std::move(send);
        m_fOurs = std::move(ours);
        m_iSent = m_iTaken = 0;
        for (int i = 0; i < kFirst; ++i) m_fSend(m_pDisplay);
        XSync(m_pDisplay, False);
        s_armed = this;
        pump();
        const int first = m_iTaken.load();
        EXPECT_LE(first, kFirst + kSlack) << "one pump went on taking the events sent while it ran";
        int most = 0, pumps = 0;
        for (; m_iTaken < kFirst + kCap && pumps < 20 * (kCap / kFirst + 1); ++pumps) {
            const int before = m_iTaken.load();
            pump();
            most = std::max(most, m_iTaken.load() - before);
        }
        Stop();
        EXPECT_EQ(m_iSent.load(), kCap);
        EXPECT_EQ(m_iTaken.load(), kFirst + kCap) << "every event sent was taken, " << pumps << " pumps later";
        EXPECT_LE(most, kFirst + kSlack) << "a later pump went on taking the events sent while it ran";
    }
    void Stop() {
        Flood* self = this;
        s_armed.compare_exchange_strong(self, nullptr);
    }

    // Sends e to its window: to the client that made the window (mask 0),
    // else to those that chose mask on it.
    static Send Sending(const XEvent& e, long mask = 0) {
        return [e, mask](Display* d) {
            XEvent copy = e;
            XSendEvent(d, e.xany.window, False, mask, &copy);
        };
    }
    // Such an event, as it arrives.
    static Ours Sent(int type, Window window) {
        return [type, window](const XEvent& e) {
            return e.type == type && e.xany.send_event && e.xany.window == window;
        };
    }

private:
    static inline std::atomic<Flood*> s_armed{nullptr};

    Display* m_pDisplay;
    Send m_fSend;
    Ours m_fOurs;
    std::atomic<int> m_iSent{0}, m_iTaken{0};
};

// An entry of a connection's event queue as Xlib lays it out (Xlibint.h,
// left out here for its macros min and max).
struct QueuedEvent {
    QueuedEvent* next;
    XEvent event;
};

XEvent ClientMessageTo(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "N6VX_TEST_FLOOD", False);
    e.xclient.format = 32;
    return e;
}

}  // namespace eventflood

// Every event any connection of the process takes from its queue leaves it
// here (this program exports it, and Xlib's own calls find it first).
extern "C" __attribute__((visibility("default"))) void _XDeq(Display* d, eventflood::QueuedEvent* prev,
                                                              eventflood::QueuedEvent* taken) {
    using Fn = void (*)(Display*, eventflood::QueuedEvent*, eventflood::QueuedEvent*);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "_XDeq"));
    if (!eventflood::Flood::Armed()) return real(d, prev, taken);
    const XEvent e = taken->event;
    real(d, prev, taken);
    eventflood::Flood::Took(d, e);
}

namespace eventflood {

class EventFloodX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenPluginEditor()); }
    // The editor's own window, in the test's.
    Window EditorWindow() {
        Window root = 0, up = 0, *kids = nullptr;
        unsigned int n = 0;
        Window editor = 0;
        if (XQueryTree(m_pDisplay, m_parent, &root, &up, &kids, &n) && n == 1) editor = kids[0];
        if (kids) XFree(kids);
        return editor;
    }
    Flood m_mFlood;
};

TEST_F(EventFloodX11Test, OneEditorTickTakesWhatWasQueuedWhenItBegan) {
    const Window editor = EditorWindow();
    ASSERT_NE(editor, 0u);
    Display* sender = m_mFlood.Sender();
    ASSERT_NE(sender, nullptr);
    XEvent move{};
    move.xmotion.type = MotionNotify;
    move.xmotion.window = editor;
    move.xmotion.root = DefaultRootWindow(sender);
    move.xmotion.x = move.xmotion.x_root = 700;
    move.xmotion.y = move.xmotion.y_root = 8;
    move.xmotion.same_screen = True;
    const struct {
        const char* name;
        XEvent event;
    } kCases[] = {
        {"messages to the editor's window", ClientMessageTo(sender, editor)},
        // A burst of moves is read as one, within what the tick takes.
        {"pointer moves over it", move},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Idle(3);
        m_mFlood.Run(Flood::Sending(c.event), Flood::Sent(c.event.type, editor),
                     [this] { m_host.Dispatch(vst::effEditIdle); });
    }
    // The editor still takes a click.
    const int mode = Mode(Image());
    const tagN6UpperPlace& to = N6UpperLayerGeometry::kModeSwitch[(mode + 1) % 3];
    Click(to.x + 24, to.y + 10);
    EXPECT_EQ(Mode(Image()), (mode + 1) % 3);
}

class EventFloodToolkitX11Test : public x11test::ToolkitWindowTest {
protected:
    void SetUp() override {
        OpenWindow(100, 100, 400, 300);
        ASSERT_NE(m_mFlood.Sender(), nullptr);
        m_uWindow = CWynX11Window::GetWindowId(m_mWindow.GetHostWindow());
        ASSERT_NE(m_uWindow, 0u);
        m_mWindow.MacPumpEvents();
    }
    Flood m_mFlood;
    Window m_uWindow = 0;
};

TEST_F(EventFloodToolkitX11Test, AnAlertsStepTakesWhatWasQueuedWhenItBegan) {
    constexpr long kUnanswered = -100;
    long answer = kUnanswered;
    WynMessageBoxForWindow("Failed to load a bank file.", "N6 Vx flood", &m_mWindow, 1, 0,
                           [&answer](long a) { answer = a; });
    const auto found = x11test::WaitForWindows(m_pDisplay, "N6 Vx flood", 1);
    ASSERT_EQ(found.size(), 1u);
    const Window alert = found[0].window;
    for (int i = 0; i < 5; ++i) WynAlertIdleAll();
    Display* sender = m_mFlood.Sender();
    m_mFlood.Run(Flood::Sending(ClientMessageTo(sender, alert)), Flood::Sent(ClientMessage, alert),
                 [] { WynAlertIdleAll(); });
    EXPECT_EQ(answer, kUnanswered);
    // Its close box still answers.
    x11test::AskToClose(sender, alert);
    XSync(sender, False);
    for (int i = 0; i < 50 && answer == kUnanswered; ++i) WynAlertIdleAll();
    EXPECT_EQ(answer, 2);
}

TEST_F(EventFloodToolkitX11Test, TheClipboardAnswersAsManyRequestsAPumpAsWereQueuedAndAnswersEveryOne) {
    ASSERT_TRUE(CWynX11Clipboard::Activate());
    const unsigned int type = CWynClipboard::RegisterType("N6f_");
    const unsigned char bytes[] = {1, 2, 3};
    CWynClipboard clip;
    ASSERT_TRUE(clip.Open(nullptr));
    ASSERT_TRUE(clip.Empty());
    ASSERT_TRUE(clip.SetData(type, bytes, sizeof bytes));
    ASSERT_TRUE(clip.Close());
    CWynX11Clipboard::Pump();
    Display* sender = m_mFlood.Sender();
    const Window asker = XCreateSimpleWindow(sender, DefaultRootWindow(sender), 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(sender, "CLIPBOARD", False);
    const Atom targets = XInternAtom(sender, "TARGETS", False);
    const Atom property = XInternAtom(sender, "N6VX_TEST_FLOOD", False);
    XSync(sender, False);
    m_mFlood.Run([=](Display* d) { XConvertSelection(d, selection, targets, property, asker, CurrentTime); },
                 [asker](const XEvent& e) { return e.type == SelectionRequest && e.xselectionrequest.requestor == asker; },
                 [] { CWynX11Clipboard::Pump(); });
    XSync(sender, False);
    int answered = 0;
    for (XEvent e; XPending(sender);) {
        XNextEvent(sender, &e);
        if (e.type == SelectionNotify && e.xselection.requestor == asker && e.xselection.property == property)
            ++answered;
    }
    EXPECT_EQ(answered, kFirst + kCap) << "every request was answered with the flavours";
    XDestroyWindow(sender, asker);
    XSync(sender, False);
}

TEST_F(EventFloodToolkitX11Test, ALookForRestacksAndARepairTakeWhatWasQueuedWhenTheyBegan) {
    CWynHostWindow* host = m_mWindow.GetHostWindow();
    CWynX11Window::WatchRestacks(host);
    // The watch is in force before the flood begins: the server may read the
    // sender's events before a watch that was only flushed, and hand them to
    // no one.
    XSync(CWynX11Window::GetDisplay(host), False);
    for (int i = 0; i < 3; ++i) CWynX11Window::Restacked(host);
    Display* sender = m_mFlood.Sender();
    {
        SCOPED_TRACE("restacks");
        const Window root = DefaultRootWindow(sender);
        XEvent restack{};
        restack.xconfigure.type = ConfigureNotify;
        restack.xconfigure.event = root;
        restack.xconfigure.window = root;
        m_mFlood.Run(Flood::Sending(restack, SubstructureNotifyMask), Flood::Sent(ConfigureNotify, root),
                     [host] { EXPECT_TRUE(CWynX11Window::Restacked(host)); });
    }
    {
        SCOPED_TRACE("exposures");
        XEvent expose{};
        expose.xexpose.type = Expose;
        expose.xexpose.window = m_uWindow;
        expose.xexpose.width = expose.xexpose.height = 10;
        m_mFlood.Run(Flood::Sending(expose), Flood::Sent(Expose, m_uWindow),
                     [] { CWynX11Window::RepairUncovered(false); });
    }
}

}  // namespace eventflood
