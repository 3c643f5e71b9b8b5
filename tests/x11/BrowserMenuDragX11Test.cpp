// The program browser's context menu and its drags through the real plug-in
// on a real X server: Copy and Paste chosen in the popup move a user slot's
// program into another slot of the saved state, and Paste is refused on a
// preset card; a program dragged from one instance's browser onto a user
// slot of a second instance's browser lands in the second instance's saved
// state only, while the same drop from another program with a forged or cut
// payload changes nothing. A drag held while the host loads a bank or
// chooses a program (or plays a program change in its MIDI), into the
// instance it began in or the one it is dropped on, writes nothing; the
// context menu up then goes by itself.
#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6BrowserGeometry.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/PROG.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11Gestures.h"
#include "editor/layers/N6BrowserDragPayload.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"
#include "toolkit/WynDragTracker.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace G = N6BrowserGeometry;
constexpr int kProgramBrowser = 1;
constexpr int kU01 = G::kFirstUserCard;
// The second editor's window sits below the first on the screen.
constexpr int kSecondTop = kN6WindowHeight + 40;

// One instance of the plug-in with its editor open in a window of the test
// whose top edge is at `top` on the screen.
struct Instance {
    n6host::VstHost host;
    Window parent = 0;
    int top = 0;
};

// The host's program call: effSetProgram, or a program change played on its
// audio thread with the block it comes in.
void ChooseProgram(n6host::VstHost& host, bool overMidi) {
    const intptr_t number = (host.Dispatch(vst::effGetProgram) + 7) % 100;
    if (!overMidi) {
        host.Dispatch(vst::effSetProgram, 0, number);
        return;
    }
    n6test::OneMidiEvent change(0xC0, static_cast<int>(number), 0);
    host.ProcessEvents(change.List());
    std::vector<std::vector<float>> block(static_cast<size_t>(host.Effect()->numOutputs), std::vector<float>(256));
    std::vector<float*> outputs;
    for (auto& b : block) outputs.push_back(b.data());
    host.Process(nullptr, outputs.data(), 256);
}

// The picture of a drag in progress: an unnamed override-redirect window of
// one list cell's size, mapped once the drag holds the pointer. Waits until
// it is there (or, with gone, until it is not): on a machine whose cores
// other work keeps busy the drag has been seen to begin more than 5 s after
// the press.
bool WaitForDragPicture(Display* d, int width, int height, bool gone, int timeoutMs = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        bool shown = false;
        Window root = 0, up = 0, *kids = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &up, &kids, &n)) {
            for (unsigned int i = 0; i < n && !shown; ++i) {
                XWindowAttributes a;
                shown = XGetWindowAttributes(d, kids[i], &a) && a.override_redirect && a.map_state == IsViewable &&
                        std::abs(a.width - width) <= 1 && a.height == height;
            }
            if (kids) XFree(kids);
        }
        if (shown != gone) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

class BrowserMenuDragX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDisplay = x11test::OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
    }
    void TearDown() override {
        for (auto& e : m_aInstances) {
            e->host.Dispatch(vst::effEditClose);
            e->host.MainsChanged(false);
            e->host.Unload();
            if (e->parent) XDestroyWindow(m_pDisplay, e->parent);
        }
        m_aInstances.clear();
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    // A new instance in Program mode, its editor open at `top`.
    Instance* Open(int top) {
        auto e = std::make_unique<Instance>();
        std::string error;
        if (!e->host.Load(n6test::PluginPath(), &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        e->host.SetSampleRate(48000);
        e->host.SetBlockSize(256);
        e->parent = x11test::OpenEditorWindow(m_pDisplay, e->host);
        if (!e->parent) {
            ADD_FAILURE() << "no editor";
            return nullptr;
        }
        XMoveWindow(m_pDisplay, e->parent, 0, top);
        XSync(m_pDisplay, False);
        e->top = top;
        Instance* made = e.get();
        m_aInstances.push_back(std::move(e));
        x11test::SettleEditor(made->host, 30);
        made->host.MainsChanged(true);
        std::vector<uint8_t> image = Image(*made);
        N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 2);
        Load(*made, image);
        return made;
    }
    std::vector<uint8_t> Image(Instance& e) {
        std::vector<uint8_t> chunk, image(AllDataOfs::Size);
        EXPECT_TRUE(e.host.GetChunk(false, &chunk));
        EXPECT_TRUE(CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.data()));
        return image;
    }
    void Load(Instance& e, const std::vector<uint8_t>& image) {
        std::vector<uint8_t> chunk;
        ASSERT_TRUE(CN6AllDataCodec::Compress(image.data(), image.size(), &chunk));
        ASSERT_TRUE(e.host.SetChunk(false, chunk));
        x11test::IdleEditor(e.host, 20);
    }
    // The program in user slot (card, index) of a saved state.
    static std::vector<uint8_t> UserProgram(const std::vector<uint8_t>& image, int card, int index) {
        const size_t at = AllDataOfs::UserProgs + static_cast<size_t>((card - kU01) * 50 + index) * sizeof(PROG);
        return std::vector<uint8_t>(image.begin() + static_cast<long>(at),
                                    image.begin() + static_cast<long>(at + sizeof(PROG)));
    }
    // Gives user slot (U01, index) of the instance a program of its own name.
    void NameUserProgram(Instance& e, int index, const char* name) {
        std::vector<uint8_t> image = Image(e);
        uint8_t* slot = image.data() + AllDataOfs::UserProgs + static_cast<size_t>(index) * sizeof(PROG);
        std::memset(slot + ProgOfs::Name, 0, ProgOfs::NameSize);
        std::memcpy(slot + ProgOfs::Name, name, std::min(std::strlen(name), ProgOfs::NameSize - 1));
        Load(e, image);
        ASSERT_EQ(UserProgram(Image(e), kU01, index), std::vector<uint8_t>(slot, slot + sizeof(PROG)));
    }

    // Screen positions of the program browser's parts in an instance's editor.
    static int X(int x) { return G::kLayouts[kProgramBrowser].defaultRect.left + x; }
    static int Y(const Instance& e, int y) { return e.top + G::kLayouts[kProgramBrowser].defaultRect.top + y; }
    static void ItemPoint(const Instance& e, int i, int* x, int* y) {
        const tagN6BrowserLayout& L = G::kLayouts[kProgramBrowser];
        const int cw = L.listWidth / L.listColumns, lh = L.listHeight / L.listLines;
        *x = X(L.listX + (i / L.listLines) * cw + cw / 2);
        *y = Y(e, L.listY + (i % L.listLines) * lh + lh / 2);
    }
    void Click(Instance& e, int x, int y) { x11test::Click(m_pDisplay, e.host, x, y); }
    // The upper strip's Browse switch opens the program browser; its Card
    // switch shows a card.
    void OpenBrowserOnCard(Instance& e, bool user) {
        const tagN6UpperPlace& browse = N6UpperLayerGeometry::kCommonSwitch[0];
        tagN6BitmapGeometry g{};
        ASSERT_TRUE(N6GetBitmapGeometry("SwitchBrowser", &g));
        Click(e, browse.x + g.width / 2, e.top + browse.y + g.frameHeight / 2);
        x11test::IdleEditor(e.host, 10);
        const tagN6BrowserCtrlRow& card = G::kLayouts[kProgramBrowser].mode[3];
        Click(e, X(card.x + 20), Y(e, card.y + 7));
        ShowCard(e, user);
    }
    // The card switch of U01, or of A01.
    void ShowCard(Instance& e, bool user) {
        const tagN6BrowserCtrlRow& cardSwitch = G::kLayouts[kProgramBrowser].cards[user ? 24 : 0];
        Click(e, X(cardSwitch.x + 20), Y(e, cardSwitch.y + 7));
        x11test::IdleEditor(e.host, 10);
    }

    // A right click on list item i; while the editor shows its popup, a
    // second hand clicks the menu's row `row` (0 Copy, 1 Paste). True when
    // that click closed the menu (the item was enabled); a menu still open
    // afterwards is closed with Escape.
    bool ChooseInContextMenu(Instance& e, int item, int row) {
        CWynPopupMenu shape;
        EXPECT_TRUE(shape.Create(0));
        shape.InsertItem(0, 1, "Copy", 0);
        shape.InsertItem(1, 2, "Paste", 0);
        const CWynPopupMenuView view(shape.MacGetSystemMenu());
        // Exit 0: the click chose; 10: the menu stayed open and Escape closed it.
        const pid_t hand = x11test::StartChild([&](Display* d) {
            const std::vector<x11test::Found> menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
            if (menus.size() != 1) return 2;
            if (!x11test::WaitForPointerGrab(d)) {
                x11test::ChildKey(d, XK_Escape);
                return 3;
            }
            const x11test::Found& m = menus[0];
            // The opening button's release is long past: this click chooses.
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
            x11test::ChildMoveTo(d, m.x + m.width / 2, m.y + view.GetItemTop(row) + view.GetItemHeight(row) / 2);
            x11test::ChildClick(d);
            if (x11test::WaitForWindowsGone(d, "N6 Vx menu", 2000)) return 0;
            x11test::ChildKey(d, XK_Escape);
            return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 10 : 4;
        });
        const int outcome = RightClickUntilHandEnds(e, item, hand);
        EXPECT_TRUE(outcome == 0 || outcome == 10) << "the second hand ended with " << outcome;
        return outcome == 0;
    }
    // A right click on list item i opens the context menu, which runs inside
    // the editor's ticks until the second hand ends; its exit status.
    int RightClickUntilHandEnds(Instance& e, int item, pid_t hand) {
        int x = 0, y = 0;
        ItemPoint(e, item, &x, &y);
        x11test::MoveTo(m_pDisplay, x, y);
        XTestFakeButtonEvent(m_pDisplay, 3, True, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 3, False, CurrentTime);
        XSync(m_pDisplay, False);
        const int outcome = x11test::TickUntilChildEnds(hand, [&] { e.host.Dispatch(vst::effEditIdle); }, 3000, 5, 100);
        x11test::IdleEditor(e.host, 10);
        return outcome;
    }

    Display* m_pDisplay = nullptr;
    std::vector<std::unique_ptr<Instance>> m_aInstances;
};

TEST_F(BrowserMenuDragX11Test, CopyAndPasteInThePopupMoveAProgramBetweenUserSlots) {
    Instance* e = Open(0);
    ASSERT_NE(e, nullptr);
    NameUserProgram(*e, 2, "Menu Copy");
    const std::vector<uint8_t> before = Image(*e);
    ASSERT_NE(UserProgram(before, kU01, 2), UserProgram(before, kU01, 7));
    OpenBrowserOnCard(*e, true);

    EXPECT_TRUE(ChooseInContextMenu(*e, 2, 0));  // Copy
    EXPECT_EQ(Image(*e), before) << "Copy changes no data";
    EXPECT_TRUE(ChooseInContextMenu(*e, 7, 1));  // Paste
    const std::vector<uint8_t> after = Image(*e);
    EXPECT_EQ(UserProgram(after, kU01, 7), UserProgram(before, kU01, 2));
    // Nothing else of the saved state moved but the pasted slot.
    std::vector<uint8_t> expected = before;
    const std::vector<uint8_t> copied = UserProgram(before, kU01, 2);
    std::copy(copied.begin(), copied.end(), expected.begin() + static_cast<long>(AllDataOfs::UserProgs + 7 * sizeof(PROG)));
    size_t differing = 0;
    for (size_t i = 0; i < after.size(); ++i) differing += after[i] != expected[i];
    EXPECT_EQ(differing, 0u);
}

TEST_F(BrowserMenuDragX11Test, PasteIsRefusedOnAPresetCard) {
    Instance* e = Open(0);
    ASSERT_NE(e, nullptr);
    OpenBrowserOnCard(*e, true);
    EXPECT_TRUE(ChooseInContextMenu(*e, 1, 0));  // a record on the clipboard
    // Card A01: the Paste row does not answer a click.
    ShowCard(*e, false);
    const std::vector<uint8_t> before = Image(*e);
    EXPECT_FALSE(ChooseInContextMenu(*e, 3, 1));
    EXPECT_EQ(Image(*e), before);
}

// The context menu up on a user slot, the pointer on Paste (a program is on
// the clipboard), while the host loads a bank, sets a program chunk or
// chooses a program from a thread of its own: the menu goes by itself with
// no further input, pasting nothing, and the state is exactly what the
// host set.
TEST_F(BrowserMenuDragX11Test, TheContextMenuUpWhenTheHostReplacesTheStateGoesByItself) {
    enum HostCall { kBank, kProgramChunk, kProgram, kMidiProgram };
    const struct {
        const char* name;
        HostCall call;
    } rows[] = {
        {"a bank loaded", kBank},
        {"a program chunk set", kProgramChunk},
        {"a program chosen", kProgram},
        {"a program change over MIDI", kMidiProgram},
    };
    Instance* e = Open(0);
    ASSERT_NE(e, nullptr);
    NameUserProgram(*e, 2, "Menu Copy");
    OpenBrowserOnCard(*e, true);
    ASSERT_TRUE(ChooseInContextMenu(*e, 2, 0));  // Copy
    CWynPopupMenu shape;
    ASSERT_TRUE(shape.Create(0));
    shape.InsertItem(0, 1, "Copy", 0);
    shape.InsertItem(1, 2, "Paste", 0);
    const CWynPopupMenuView view(shape.MacGetSystemMenu());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> chunk;
        if (row.call == kBank) {
            std::vector<uint8_t> bank = Image(*e);
            std::memcpy(bank.data() + AllDataOfs::UserProgs + 7 * sizeof(PROG) + ProgOfs::Name, "Host's 07", 10);
            ASSERT_TRUE(CN6AllDataCodec::Compress(bank.data(), bank.size(), &chunk));
        } else if (row.call == kProgramChunk) {
            ASSERT_TRUE(e->host.GetChunk(true, &chunk));
        }
        // Exit 0: the menu went by itself; 1: it was still up and the click
        // on Paste chose.
        x11test::HandRelay relay;
        const pid_t hand = x11test::StartChild([&](Display* d) {
            const std::vector<x11test::Found> menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
            if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 2;
            const x11test::Found& m = menus[0];
            // The opening button's release is long past: a click chooses.
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
            x11test::ChildMoveTo(d, m.x + m.width / 2, m.y + view.GetItemTop(1) + view.GetItemHeight(1) / 2);
            relay.SayUp();
            if (!relay.AwaitGo()) return 3;
            if (x11test::WaitForWindowsGone(d, "N6 Vx menu", 1000)) return 0;
            x11test::ChildClick(d);
            x11test::WaitForWindowsGone(d, "N6 Vx menu");
            return 1;
        });
        std::vector<uint8_t> expected;
        std::thread host([&] {
            if (relay.AwaitUp()) {
                if (row.call == kProgram || row.call == kMidiProgram) {
                    ChooseProgram(e->host, row.call == kMidiProgram);
                } else {
                    EXPECT_TRUE(e->host.SetChunk(row.call == kProgramChunk, chunk));
                }
                expected = Image(*e);
            }
            relay.Go();
        });
        const int status = RightClickUntilHandEnds(*e, 7, hand);
        host.join();
        EXPECT_EQ(status, 0) << "1: the menu stayed up and pasted after the host's call";
        ASSERT_FALSE(expected.empty()) << "the menu never came up";
        EXPECT_TRUE(Image(*e) == expected) << "the state is not what the host set";
    }
}

// Two instances in one host: a program dragged from a user slot of the
// first one's browser onto a user slot of the second one's is a copy into
// the second instance's saved state; the first keeps its banks. A second
// drag right after the first begins as it did: the drop took the release
// of the first one's press, which ends there all the same.
TEST_F(BrowserMenuDragX11Test, AProgramDraggedIntoAnotherInstancesBrowserLandsInItsSavedState) {
    const struct {
        int from, to;
    } drags[] = {{4, 0}, {5, 1}};
    Instance* source = Open(0);
    Instance* target = Open(kSecondTop);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    NameUserProgram(*source, 4, "Dragged Over");
    NameUserProgram(*source, 5, "Dragged Next");
    OpenBrowserOnCard(*source, true);
    OpenBrowserOnCard(*target, true);
    const std::vector<uint8_t> sourceBefore = Image(*source);
    const tagN6BrowserLayout& L = G::kLayouts[kProgramBrowser];
    const int cellWidth = L.listWidth / L.listColumns, cellHeight = L.listHeight / L.listLines;
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.from);
        const std::vector<uint8_t> targetBefore = Image(*target);
        const std::vector<uint8_t> dragged = UserProgram(sourceBefore, kU01, drag.from);
        ASSERT_NE(UserProgram(targetBefore, kU01, drag.to), dragged);
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        ItemPoint(*source, drag.from, &fromX, &fromY);
        ItemPoint(*target, drag.to, &toX, &toY);
        // The drag runs inside one of the source editor's ticks; the second hand
        // carries it over to the other editor and lets go there.
        const pid_t hand = x11test::StartChild([&](Display* d) {
            if (!WaitForDragPicture(d, cellWidth, cellHeight, false)) {
                x11test::Button(d, false);
                return 2;
            }
            for (int s = 1; s <= 10; ++s)
                x11test::ChildMoveTo(d, fromX + (toX - fromX) * s / 10, fromY + 20 + (toY - fromY - 20) * s / 10, 40);
            x11test::ChildMoveTo(d, toX, toY, 200);
            x11test::Button(d, false);
            return WaitForDragPicture(d, cellWidth, cellHeight, true) ? 0 : 3;
        });
        x11test::MoveTo(m_pDisplay, fromX, fromY);
        x11test::Button(m_pDisplay, true);
        x11test::IdleEditor(source->host, 5);
        x11test::MoveTo(m_pDisplay, fromX, fromY + 20);
        // The drag runs inside one of these ticks.
        EXPECT_EQ(x11test::TickUntilChildEnds(hand, [&] { source->host.Dispatch(vst::effEditIdle); }, 3000, 5, 100), 0)
            << "2: the drag never began";
        x11test::IdleEditor(source->host, 10);
        x11test::IdleEditor(target->host, 10);

        const std::vector<uint8_t> targetAfter = Image(*target);
        EXPECT_EQ(UserProgram(targetAfter, kU01, drag.to), dragged) << "the drop copies the whole program";
        for (int card = kU01; card < kU01 + 4; ++card)
            for (int i = 0; i < 50; ++i)
                if (card != kU01 || i != drag.to) {
                    EXPECT_EQ(UserProgram(targetAfter, card, i), UserProgram(targetBefore, card, i)) << card << " " << i;
                }
        const std::vector<uint8_t> sourceAfter = Image(*source);
        for (int card = kU01; card < kU01 + 4; ++card)
            for (int i = 0; i < 50; ++i)
                EXPECT_EQ(UserProgram(sourceAfter, card, i), UserProgram(sourceBefore, card, i)) << card << " " << i;
    }
}

// Another program (another host with another instance) drags program
// payloads over X11 drag and drop onto a user slot of the browser: a whole
// one is copied into the saved state; forged or cut ones change nothing and
// are refused.
TEST_F(BrowserMenuDragX11Test, PayloadsFromAnotherProgramAreCopiedWholeOrRefused) {
    Instance* target = Open(0);
    ASSERT_NE(target, nullptr);
    OpenBrowserOnCard(*target, true);
    const std::vector<uint8_t> before = Image(*target);
    std::vector<uint8_t> record = UserProgram(before, kU01, 9);
    std::memset(record.data() + ProgOfs::Name, 0, ProgOfs::NameSize);
    std::memcpy(record.data() + ProgOfs::Name, "From Afar", 9);
    const uint8_t id[16] = {0x5e, 0x11, 0x0a, 0x7f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<uint8_t> whole = N6BrowserDragPayload::Encode(id, 1, kU01, 4, record.data());
    ASSERT_FALSE(whole.empty());
    auto edited = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> out = whole;
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<long>(at));
        return out;
    };
    std::vector<uint8_t> cut = whole;
    cut.pop_back();
    std::vector<uint8_t> unterminated = whole;
    std::memset(unterminated.data() + N6BrowserDragPayload::kHeaderSize + ProgOfs::Name, 'A', ProgOfs::NameSize);
    const struct {
        const char* name;
        std::vector<uint8_t> payload;
        bool taken;
    } cases[] = {
        {"one byte short", cut, false},
        {"card 99", edited(20, {0, 0, 0, 99}), false},
        {"index past the card", edited(24, {0, 0, 1, 0}), false},
        {"says it is a combination", edited(16, {0, 0, 0, 0}), false},
        {"name without its end", unterminated, false},
        {"whole", whole, true},
    };
    const tagN6BrowserLayout& L = G::kLayouts[kProgramBrowser];
    const int cellWidth = L.listWidth / L.listColumns, cellHeight = L.listHeight / L.listLines;
    const uint32_t programType = CWynDrag::RegisterType("N6P ");
    int toX = 0, toY = 0;
    ItemPoint(*target, 0, &toX, &toY);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The other program: our toolkit's drag, which offers itself over X11
        // drag and drop to windows it does not own. Exit 1 when the drop was taken.
        const pid_t source = x11test::StartChild([&](Display*) {
            CWynDrag::Initialize();
            int result = 90;
            {
                CWynDragFlavor list;
                if (list.Create(cellWidth, cellHeight) && list.AddData(programType, c.payload.data(), c.payload.size()))
                    result = WynTrackDragInProcess(&list, 0, 0) != 0 ? 1 : 0;
            }
            CWynDrag::Uninitialize();
            return result;
        });
        // The drag begins with the button held away from the editor.
        x11test::MoveTo(m_pDisplay, kN6WindowWidth + 200, 300);
        x11test::Button(m_pDisplay, true);
        ASSERT_TRUE(x11test::WaitForPointerGrab(m_pDisplay)) << "the other program's drag did not begin";
        for (int s = 1; s <= 8; ++s) {
            x11test::MoveTo(m_pDisplay, kN6WindowWidth + 200 + (toX - kN6WindowWidth - 200) * s / 8, 300 + (toY - 300) * s / 8);
            x11test::IdleEditor(target->host, 4);
        }
        // The target's answer to the last position comes before the release.
        x11test::MoveTo(m_pDisplay, toX, toY);
        x11test::IdleEditor(target->host, 30);
        x11test::Button(m_pDisplay, false);
        const int status =
            x11test::TickUntilChildEnds(source, [&] { target->host.Dispatch(vst::effEditIdle); }, 2000, 5, 100);
        x11test::IdleEditor(target->host, 10);
        EXPECT_EQ(status, c.taken ? 1 : 0);
        const std::vector<uint8_t> after = Image(*target);
        if (c.taken) {
            EXPECT_EQ(UserProgram(after, kU01, 0), record);
        } else {
            EXPECT_EQ(after, before);
        }
    }
}

// A program dragged from user slot U01 00 towards slot 03, held while the
// host replaces the state from a thread of its own (a bank with other
// programs in both slots, or another program chosen), then let go on slot
// 03: the drop writes nothing, and the state is exactly what the host set.
// Between two instances the same holds when the host loads a bank into the
// one dragged from, or into the one dropped on (the hand aimed at the slot
// as that one showed it before); the other one keeps its state. A drag
// whose own instance the host replaced lets go by itself, the hand still.
// The rows run one after another in the same two editors.
TEST_F(BrowserMenuDragX11Test, ADragHeldWhileTheHostReplacesTheStateWritesNothing) {
    enum HostCall { kBank, kProgram, kMidiProgram };
    const struct {
        const char* name;
        HostCall call;
        bool dropOnSecond;  // else on the instance dragged from
        bool loadSecond;    // the host's call goes to the second instance
    } rows[] = {
        {"a bank loaded", kBank, false, false},
        {"a program chosen", kProgram, false, false},
        {"a program change over MIDI", kMidiProgram, false, false},
        {"a bank loaded into the instance dragged from", kBank, true, false},
        {"a bank loaded into the instance dropped on", kBank, true, true},
        // After a drag that took its release to the drop: the next one
        // begins as the first did.
        {"a program chosen after a drop", kProgram, false, false},
    };
    Instance* first = Open(0);
    Instance* second = Open(kSecondTop);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    NameUserProgram(*first, 0, "Dragged A");
    NameUserProgram(*second, 3, "Aimed At B");
    OpenBrowserOnCard(*first, true);
    OpenBrowserOnCard(*second, true);
    const tagN6BrowserLayout& L = G::kLayouts[kProgramBrowser];
    const int cellWidth = L.listWidth / L.listColumns, cellHeight = L.listHeight / L.listLines;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Instance& loaded = row.loadSecond ? *second : *first;
        Instance& other = row.loadSecond ? *first : *second;
        // The host's bank: other programs in both slots.
        std::vector<uint8_t> bank = Image(loaded), chunk;
        for (const auto& [index, name] : {std::pair{0, "Host's 00"}, std::pair{3, "Host's 03"}}) {
            uint8_t* slot = bank.data() + AllDataOfs::UserProgs + static_cast<size_t>(index) * sizeof(PROG);
            std::memset(slot + ProgOfs::Name, 0, ProgOfs::NameSize);
            std::memcpy(slot + ProgOfs::Name, name, std::strlen(name));
        }
        ASSERT_TRUE(CN6AllDataCodec::Compress(bank.data(), bank.size(), &chunk));
        const std::vector<uint8_t> otherBefore = Image(other);

        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        ItemPoint(*first, 0, &fromX, &fromY);
        ItemPoint(row.dropOnSecond ? *second : *first, 3, &toX, &toY);
        x11test::HandRelay relay;
        const pid_t hand = x11test::StartChild([&](Display* d) {
            if (!WaitForDragPicture(d, cellWidth, cellHeight, false)) {
                x11test::Button(d, false);
                return 2;
            }
            relay.SayUp();
            const bool told = relay.AwaitGo();
            // A drag whose own instance the host replaced lets go by itself
            // while the hand holds still; else the hand carries it on.
            const bool letGo = told && WaitForDragPicture(d, cellWidth, cellHeight, true, 1000);
            for (int s = 1; s <= 6; ++s)
                x11test::ChildMoveTo(d, fromX + (toX - fromX) * s / 6, fromY + 20 + (toY - fromY - 20) * s / 6, 40);
            x11test::ChildMoveTo(d, toX, toY, 200);
            x11test::Button(d, false);
            if (!told) return 3;
            if (letGo == row.loadSecond) return 5;
            return WaitForDragPicture(d, cellWidth, cellHeight, true) ? 0 : 4;
        });
        x11test::MoveTo(m_pDisplay, fromX, fromY);
        x11test::Button(m_pDisplay, true);
        x11test::IdleEditor(first->host, 5);
        x11test::MoveTo(m_pDisplay, fromX, fromY + 20);
        std::vector<uint8_t> expected;
        std::thread host([&] {
            if (relay.AwaitUp()) {
                if (row.call == kBank)
                    EXPECT_TRUE(loaded.host.SetChunk(false, chunk));
                else
                    ChooseProgram(loaded.host, row.call == kMidiProgram);
                expected = Image(loaded);
            }
            relay.Go();
        });
        // The drag runs inside one of these ticks.
        EXPECT_EQ(x11test::TickUntilChildEnds(hand, [&] { first->host.Dispatch(vst::effEditIdle); }, 3000, 5, 100), 0);
        host.join();
        x11test::IdleEditor(first->host, 10);
        x11test::IdleEditor(second->host, 10);
        ASSERT_FALSE(expected.empty()) << "the drag never came up";
        EXPECT_TRUE(Image(loaded) == expected) << "the state is not what the host set";
        EXPECT_TRUE(Image(other) == otherBefore) << "the other instance changed";
    }
}

}  // namespace
