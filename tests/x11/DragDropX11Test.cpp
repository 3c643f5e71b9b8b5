// Files dragged from another program: a second X client plays the drag
// source of the X11 drag and drop protocol over the toolkit's window; the
// layer under the point receives the drop as a flavour list with 'FILE'
// entries, and the source learns that the drop was copied. A source that
// offers no file list is refused without reaching the layers.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynX11Bitmap.h"
#include "toolkit/WynX11Message.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Keeps what a drop brought: every entry's type and bytes.
class DropLayer : public CWynWindowLayer {
public:
    bool OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor*, int, int, int, int* effect) override {
        ++m_iEnters;
        *effect = 2;
        return true;
    }
    bool OnWynDragTrackingInWindow(CWynDrag*, CWynDragFlavor*, int, int, int, int* effect) override {
        *effect = 2;
        return true;
    }
    bool OnWynDragReceive(CWynDrag*, CWynDragFlavor* f, int x, int y, int, int* effect) override {
        for (int i = 0; i < f->GetCount(); ++i) {
            std::string bytes(f->GetSize(i), '\0');
            f->GetData(i, bytes.data(), bytes.size());
            m_aTypes.push_back(f->GetType(i));
            m_aData.push_back(bytes);
        }
        m_iDropX = x;
        m_iDropY = y;
        *effect = 2;
        return true;
    }
    int m_iEnters = 0;
    std::vector<uint32_t> m_aTypes;
    std::vector<std::string> m_aData;
    int m_iDropX = -1, m_iDropY = -1;
};

class DragDropX11Test : public x11test::ToolkitWindowTest {
protected:
    void SetUp() override {
        CWynDrag::Initialize();
        OpenWindow(300, 200, 320, 240);
        ASSERT_TRUE(m_mLayer.Create(0, 0, 320, 240, &m_mWindow));
        m_mLayer.Show(false);
    }
    void TearDown() override {
        m_mLayer.Destroy();
        x11test::ToolkitWindowTest::TearDown();
        CWynDrag::Uninitialize();
    }
    // Pumps the toolkit window's events until the child ends.
    int PumpUntilDone(pid_t child) {
        return x11test::TickUntilChildEnds(child, [this] { m_mWindow.MacPumpEvents(); }, 1000, 5, 10);
    }

    DropLayer m_mLayer;
};

// The drag source: offers types, answers the selection request with
// payload, drops when accepted. Exit 0 when the target finished with copy;
// 10 when it refused at the first status (then it leaves).
int Source(Display* d, Window target, const std::vector<const char*>& types, const std::string& payload,
           int x, int y) {
    Atom atom[12];
    const char* names[] = {"XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave",
                           "XdndDrop", "XdndFinished", "XdndSelection", "XdndActionCopy",
                           "text/uri-list", "TARGETS", "XdndTypeList"};
    XInternAtoms(d, const_cast<char**>(names), 12, False, atom);
    // The target says it takes drops.
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, target, atom[0], 0, 1, False, XA_ATOM, &type, &format, &n, &after, &data) != Success ||
        !data || n != 1 || *reinterpret_cast<long*>(data) < 5)
        return 1;
    XFree(data);
    Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atom[7], source, CurrentTime);
    auto send = [&](Atom message, long l1, long l2, long l3, long l4) {
        WynX11SendMessage(d, target, message, source, l1, l2, l3, l4);
    };
    long offered[3] = {0, 0, 0};
    for (size_t i = 0; i < types.size() && i < 3; ++i) offered[i] = static_cast<long>(XInternAtom(d, types[i], False));
    send(atom[1], 5L << 24, offered[0], offered[1], offered[2]);
    send(atom[2], 0, (x << 16) | y, CurrentTime, static_cast<long>(atom[8]));
    bool dropped = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        if (!XPending(d)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent reply;
            std::memset(&reply, 0, sizeof reply);
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = r.requestor;
            reply.xselection.selection = r.selection;
            reply.xselection.target = r.target;
            reply.xselection.time = r.time;
            reply.xselection.property = None;
            if (r.target == atom[9]) {
                XChangeProperty(d, r.requestor, r.property, atom[9], 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(payload.data()),
                                static_cast<int>(payload.size()));
                reply.xselection.property = r.property;
            }
            XSendEvent(d, r.requestor, False, NoEventMask, &reply);
            XFlush(d);
        } else if (e.type == ClientMessage && e.xclient.message_type == atom[3]) {
            const bool accepted = e.xclient.data.l[1] & 1;
            if (accepted && !dropped) {
                if (static_cast<Atom>(e.xclient.data.l[4]) != atom[8]) return 2;
                send(atom[5], 0, CurrentTime, 0, 0);
                dropped = true;
            } else if (!accepted && !(e.xclient.data.l[1] & 2)) {
                send(atom[4], 0, 0, 0, 0);
                return 10;
            }
        } else if (e.type == ClientMessage && e.xclient.message_type == atom[6]) {
            return (e.xclient.data.l[1] & 1) && static_cast<Atom>(e.xclient.data.l[2]) == atom[8] ? 0 : 3;
        }
    }
    return 4;
}

TEST_F(DragDropX11Test, AFileDroppedFromAnotherClientArrivesAsAFileEntry) {
    const Window target = CWynX11Window::GetWindowId(m_mWindow.GetHostWindow());
    ASSERT_NE(target, 0u);
    const pid_t child = x11test::StartChild([&](Display* d) {
        return Source(d, target, {"text/plain", "text/uri-list"},
                      "# dropped\r\nfile:///tmp/My%20Bank.fxb\r\nfile://localhost/tmp/b.n6vxprog\r\n",
                      300 + 60, 200 + 70);
    });
    EXPECT_EQ(PumpUntilDone(child), 0);
    EXPECT_EQ(m_mLayer.m_iEnters, 1);
    ASSERT_EQ(m_mLayer.m_aTypes.size(), 2u);
    EXPECT_EQ(m_mLayer.m_aTypes[0], static_cast<uint32_t>(CWynDragFlavor::kTypeFile));
    EXPECT_EQ(m_mLayer.m_aData[0], "/tmp/My Bank.fxb");
    EXPECT_EQ(m_mLayer.m_aData[1], "/tmp/b.n6vxprog");
    EXPECT_EQ(m_mLayer.m_iDropX, 60);
    EXPECT_EQ(m_mLayer.m_iDropY, 70);
}

TEST_F(DragDropX11Test, DragsWithoutFilesAreRefused) {
    const Window target = CWynX11Window::GetWindowId(m_mWindow.GetHostWindow());
    // Only text: refused at once, without asking for the data.
    pid_t child = x11test::StartChild([&](Display* d) {
        return Source(d, target, {"text/plain", "UTF8_STRING"}, "hello", 360, 270);
    });
    EXPECT_EQ(PumpUntilDone(child), 10);
    // A uri-list of nothing local: refused once the list is read.
    child = x11test::StartChild([&](Display* d) {
        return Source(d, target, {"text/uri-list"}, "http://example.com/x\r\nfile:///tmp/%00\r\n", 360, 270);
    });
    EXPECT_EQ(PumpUntilDone(child), 10);
    EXPECT_EQ(m_mLayer.m_iEnters, 0);
    EXPECT_TRUE(m_mLayer.m_aTypes.empty());
}

TEST_F(DragDropX11Test, ADragStartedByTheToolkitDropsOnAToolkitWindowUnderThePointer) {
    CWynDragFlavor list;
    ASSERT_TRUE(list.Create(16, 16));
    list.AddData(CWynDrag::RegisterType("N6P "), "program", 7);
    const pid_t child = x11test::StartChild([](Display* d) {
        // The drag grabs the pointer; then the pointer goes over the window.
        if (!x11test::WaitForPointerGrab(d)) return 1;
        x11test::ChildMoveTo(d, 300 + 100, 200 + 90, 100);
        x11test::ChildClick(d);
        return 0;
    }, true);
    EXPECT_EQ(list.TrackDrag(0, 0), CWynDragFlavor::kEffectCopy);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    EXPECT_EQ(m_mLayer.m_iEnters, 1);
    ASSERT_EQ(m_mLayer.m_aTypes.size(), 1u);
    EXPECT_EQ(m_mLayer.m_aTypes[0], CWynDrag::RegisterType("N6P "));
    EXPECT_EQ(m_mLayer.m_aData[0], "program");
    EXPECT_EQ(m_mLayer.m_iDropX, 100);
    EXPECT_EQ(m_mLayer.m_iDropY, 90);
}

// The drag's picture passes over the window: what it uncovers shows again
// while the drag goes on (the window's own ticks wait for the drag), not only
// once it is dropped.
TEST_F(DragDropX11Test, WhatTheDragsPictureUncoversIsDrawnAgainWhileItMoves) {
    constexpr uint32_t kColour = 0xFF3C8A5A;
    Paint(kColour);
    XSync(m_pDisplay, False);
    const uint32_t shown = WynX11PixelOver(kColour);
    CWynDragFlavor list;
    ASSERT_TRUE(list.Create(48, 48));
    list.AddData(CWynDrag::RegisterType("N6P "), "program", 7);
    const x11test::Found window{0, 300, 200, 320, 240};
    const pid_t child = x11test::StartChild([&](Display* d) {
        if (!x11test::WaitForPointerGrab(d)) return 1;
        for (int step = 0; step <= 10; ++step) x11test::ChildMoveTo(d, 320 + 20 * step, 220 + 10 * step, 15);
        // The picture lies at the pointer now; everything else of the window
        // shows its colour again, though the hand rests.
        const int px = 320 + 200, py = 220 + 100;
        const int wrong = x11test::WaitForScreen(d, window.x, window.y, window.width, window.height, [&](int x, int y) {
            return x > px - 60 && x < px + 60 && y > py - 60 && y < py + 60 ? x11test::kAnyPixel : shown;
        }, 1500);
        x11test::ChildClick(d);
        return wrong == 0 ? 0 : 2;
    }, true);
    list.TrackDrag(0, 0);
    EXPECT_EQ(x11test::WaitChild(child), 0);
}

TEST_F(DragDropX11Test, ADragReachesAnEditorOfAnotherProcessAsItsOwnEntries) {
    // The other process: a toolkit window of its own at (700, 100) that
    // takes the drop, then the pointer moved there and released.
    const pid_t child = x11test::StartChild([](Display* d) {
        CWynDrag::Initialize();
        Window parent = XCreateSimpleWindow(d, DefaultRootWindow(d), 700, 100, 200, 150, 0, 0, 0);
        XMapWindow(d, parent);
        XSync(d, False);
        CWynWindow window;
        DropLayer layer;
        if (!window.CreateWindow(reinterpret_cast<void*>(parent), 200, 150) ||
            !layer.Create(0, 0, 200, 150, &window))
            return 1;
        layer.Show(false);
        if (!x11test::WaitForPointerGrab(d)) return 2;
        XTestFakeMotionEvent(d, DefaultScreen(d), 750, 160, CurrentTime);
        XFlush(d);
        auto pump = [&](int ms) {
            for (int i = 0; i < ms / 5; ++i) {
                window.MacPumpEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        pump(300);
        XTestFakeMotionEvent(d, DefaultScreen(d), 760, 170, CurrentTime);
        XFlush(d);
        pump(200);
        x11test::ChildClick(d);
        for (int i = 0; i < 400 && layer.m_aTypes.empty(); ++i) pump(5);
        pump(100);
        const bool ok = layer.m_aTypes.size() == 2 && layer.m_aData[0] == "program" &&
                        layer.m_aData[1] == "alt" && layer.m_iDropX == 60 && layer.m_iDropY == 70;
        layer.Destroy();
        window.DestroyWindow();
        XDestroyWindow(d, parent);
        return ok ? 0 : 3;
    }, true);
    CWynDragFlavor list;
    ASSERT_TRUE(list.Create(16, 16));
    list.AddData(CWynDrag::RegisterType("N6P "), "program", 7, 0);
    list.AddData(CWynDrag::RegisterType("N6p "), "alt", 3, 0);
    EXPECT_EQ(list.TrackDrag(0, 0), CWynDragFlavor::kEffectCopy);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    // Nothing reached the window of this process.
    EXPECT_TRUE(m_mLayer.m_aTypes.empty());
}

}  // namespace
