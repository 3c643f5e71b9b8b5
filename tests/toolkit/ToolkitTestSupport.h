// Fixtures for window tests: the headless backend for the test's life, a
// clock the test moves, and a layer that records what reaches it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/WynToolkitClock.h"

namespace toolkittest {

// The function-local static gives the whole test program one counter, returned by reference so
// that a test can move time with, say, FakeNow() += 50.
inline uint64_t& FakeNow() {
    static uint64_t now = 1000;
    return now;
}
inline uint64_t FakeClock() { return FakeNow(); }

// A derived fixture that overrides SetUp calls this one first, and its TearDown last, so that its
// windows live only while the backend is installed.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWynHeadlessWindow::Install();
        // The counter outlives each test, so a test that moved it would otherwise pass its time on
        // to the next.
        FakeNow() = 1000;
        m_previousClock = WynSetToolkitClock(FakeClock);
    }
    void TearDown() override {
        WynSetToolkitClock(m_previousClock);
        CWynHeadlessWindow::Uninstall();
    }
    static void* Parent() { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x5500001)); }

private:
    WynClockFunction m_previousClock = nullptr;
};

// A layer filled with one colour that logs its own mouse and drag handlers.
class LogLayer : public CWynWindowLayer {
public:
    // The log is borrowed and must outlive the layer; layers may share one, and the name then
    // tells whose entry it is.
    LogLayer(std::string name, std::vector<std::string>* log, bool takes = true)
        : m_sName(std::move(name)), m_pLog(log), m_bTakes(takes) {}

    // Create comes first because the fill needs the offscreen; if it fails, nothing is drawn or
    // shown.
    bool Make(CWynWindow* window, int x, int y, int w, int h, uint32_t colour) {
        if (!Create(x, y, w, h, window)) return false;
        GetOffscreen()->SetBrushColor(colour);
        GetOffscreen()->FillRect(0, 0, w, h);
        return Show(false);
    }
    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int) override {
        return Note("down", x, y);
    }
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int) override {
        return Note("rdown", x, y);
    }
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int) override {
        return Note("double", x, y);
    }
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int) override { return Note("up", x, y); }
    bool OnWynMouseMove(CWynMouse*, int x, int y, int) override { return Note("move", x, y); }
    bool OnWynMouseWheelMoved(CWynMouse*, int x, int y, int axis, int delta, int) override {
        return Note("wheel" + std::to_string(axis) + ":" + std::to_string(delta), x, y);
    }
    bool OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor* f, int x, int y, int,
                                      int* effect) override {
        if (effect) *effect = m_iEffect;
        m_pLastFlavor = f;
        return Note("dragenter", x, y);
    }
    bool OnWynDragReceive(CWynDrag*, CWynDragFlavor* f, int x, int y, int, int* effect) override {
        if (effect) *effect = m_iEffect;
        m_pLastFlavor = f;
        // Counted during the call, so a test need not read the list through m_pLastFlavor
        // afterwards; -1 also stands for a drop without a list.
        m_iLastDropEntries = f ? f->GetCount() : -1;
        return Note("drop", x, y);
    }
    void OnWynMouseLostCapture(CWynMouse*) override { m_pLog->push_back(m_sName + " lost"); }

    int m_iEffect = 0;
    CWynDragFlavor* m_pLastFlavor = nullptr;
    int m_iLastDropEntries = -1;

private:
    // A layer named "a" pressed at 5,7 logs "a down 5,7"; the result is what the handler returns,
    // set for the layer's whole life by takes.
    bool Note(const std::string& what, int x, int y) {
        m_pLog->push_back(m_sName + " " + what + " " + std::to_string(x) + "," +
                          std::to_string(y));
        return m_bTakes;
    }
    std::string m_sName;
    std::vector<std::string>* m_pLog;
    bool m_bTakes;
};

}  // namespace toolkittest
