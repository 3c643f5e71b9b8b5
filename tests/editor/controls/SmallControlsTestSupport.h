// Records of the light, the controller-number display and the instrument
// switch as their owners fill them in, a listener that also hears releases,
// moves and drags, and idle ticks timed on the toolkit's clock.
#pragma once

#include <cstdint>
#include <string>

#include "editor/controls/CN6CtrlCCDisplay.h"
#include "editor/controls/CPaxCtrlFlash.h"
#include "tests/editor/controls/ControlsTestSupport.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/WynToolkitClock.h"

namespace smallcontrolstest {

// A control group's four-character code, the first character in the top byte.
constexpr int Code(const char (&s)[5]) {
    return static_cast<int>((static_cast<uint32_t>(s[0]) << 24) | (static_cast<uint32_t>(s[1]) << 16) |
                            (static_cast<uint32_t>(s[2]) << 8) | static_cast<uint32_t>(s[3]));
}

// A track's MIDI light: 5 frames of 20 ms, sized by its strip.
inline tagPaxCtrlFlashParam FlashRecord(int x, int y, CWynBmp* frames, CWynBmp* back) {
    static const int32_t kTable[5] = {0, 1, 2, 3, 4};
    return {x, y, 0, 0, frames, x, y, back, 5, 5, 20, kTable};
}

// A controller-map box: 16 x 12, two characters, text at (2, 2).
inline tagN6CtrlLearnParam LearnRecord(int x, int y, CWynBmp* font, CWynBmp* back) {
    return {x, y, 16, 12, font, back, x, y, 0, 0, 2, 2, 2, 0xFFAACCEE, 0xFF1A1A1A, 0x50FFFFFF};
}

// Two states, one frame each, then the disabled frame (the browser's cards).
inline tagWynCtrlSwitchParamEx CardSwitchRecord(int x, int y, CWynBmp* strip, CWynBmp* back) {
    return {x, y, 0, 0, strip, back, x, y, 2, 1, 1};
}

class Listener : public controltest::Recorder {
public:
    bool OnWynCtrlMouseLButtonUp(CWynControl*, int x, int y, int) override {
        Note("up " + Point(x, y));
        return m_bTakeUp;
    }
    bool OnWynCtrlMouseMove(CWynControl*, int x, int y, int) override {
        Note("move " + Point(x, y));
        return false;
    }
    bool OnWynCtrlDragTrackingEnterControl(CWynControl*, CWynDragFlavor*, int x, int y, int,
                                           int* effect) override {
        return Drag("enter", x, y, effect);
    }
    bool OnWynCtrlDragTrackingInControl(CWynControl*, CWynDragFlavor*, int x, int y, int,
                                        int* effect) override {
        return Drag("within", x, y, effect);
    }
    bool OnWynCtrlDragTrackingLeaveControl(CWynControl*) override {
        Note("leave");
        return m_bTakeDrag;
    }
    bool OnWynCtrlDragReceive(CWynControl*, CWynDragFlavor*, int x, int y, int,
                              int* effect) override {
        return Drag("drop", x, y, effect);
    }

    bool m_bTakeUp = false;
    bool m_bTakeDrag = true;
    int m_iEffect = 2;

private:
    static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    bool Drag(const char* what, int x, int y, int* effect) {
        Note(std::string(what) + " " + Point(x, y));
        if (m_bTakeDrag && effect) *effect = m_iEffect;
        return m_bTakeDrag;
    }
};

// A pointer move with no button held at window point (x, y), handed to the
// window as the editor hands it the system's mouse-moved events.
inline void Hover(CWynWindow& window, CWynHeadlessWindow* host, int x, int y) {
    int ox = 0, oy = 0;
    host->GetScreenOrigin(&ox, &oy);
    window.OnWynMouseMoveGlobal(CWynMouse::GetInstance(), ox + x, oy + y, 0);
}

// The owner's idle step: each tick moves the fake clock and gives the
// control the time since the previous tick as the toolkit clock measures it.
class Ticker {
public:
    Ticker() : m_uLast(WynToolkitTimeMs()) {}
    void Tick(CWynControl& c, int ms) {
        toolkittest::FakeNow() += static_cast<uint64_t>(ms);
        const uint64_t now = WynToolkitTimeMs();
        c.Idle(static_cast<int>(now - m_uLast));
        m_uLast = now;
    }

private:
    uint64_t m_uLast;
};

}  // namespace smallcontrolstest
