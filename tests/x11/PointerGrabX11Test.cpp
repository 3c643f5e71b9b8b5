// The mouse service made for all the application's events on a real X
// server: while a holder has the capture the pointer is grabbed, so a move
// far outside the window still reaches the holder; once the capture is let
// go, moves outside reach no one.
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/CWynMouse.h"
#include "toolkit/CWynMouseListener.h"

#include "tests/x11/X11ChildClient.h"

namespace {

class Holder : public CWynMouseListener {
public:
    bool OnWynMouseMoveGlobal(CWynMouse*, int x, int y, int) override {
        moves.emplace_back(x, y);
        return true;
    }
    std::vector<std::pair<int, int>> moves;
};

class PointerGrabX11Test : public x11test::ToolkitWindowTest {
protected:
    // The pointer moved by the display's test extension, then the window's
    // events read until `done` or `ms` milliseconds have passed.
    template <class Done>
    void MoveAndPump(int x, int y, int ms, Done done) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XSync(m_pDisplay, False);
        for (int i = 0; i < ms / 10 && !done(); ++i) {
            m_mWindow.MacPumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(PointerGrabX11Test, TheCaptureHolderHearsMovesOutsideTheWindow) {
    ASSERT_EQ(CWynMouse::GetInstance(), nullptr);
    ASSERT_TRUE(CWynMouse::Initialize(true));
    OpenWindow(40, 40, 200, 100);
    Holder holder;
    CWynMouse* mouse = CWynMouse::GetInstance();
    MoveAndPump(90, 70, 150, [] { return false; });  // over the window, settled
    mouse->SetCapture(&holder, &m_mWindow);
    const std::pair<int, int> outside{600, 420};
    MoveAndPump(outside.first, outside.second, 2000, [&] { return !holder.moves.empty() && holder.moves.back() == outside; });
    ASSERT_FALSE(holder.moves.empty()) << "no move reached the holder";
    EXPECT_EQ(holder.moves.back(), outside);

    mouse->ReleaseCapture();
    holder.moves.clear();
    MoveAndPump(610, 430, 200, [] { return false; });
    EXPECT_TRUE(holder.moves.empty());
    // The pointer is free again: another client can grab it.
    EXPECT_EQ(XGrabPointer(m_pDisplay, DefaultRootWindow(m_pDisplay), False, 0, GrabModeAsync, GrabModeAsync, None,
                           None, CurrentTime),
              GrabSuccess);
    XUngrabPointer(m_pDisplay, CurrentTime);
    XSync(m_pDisplay, False);
    m_mWindow.DestroyWindow();
    CWynMouse::Uninitialize();
}

}  // namespace
