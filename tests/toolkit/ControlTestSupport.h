// Fixtures for control tests: a headless window with one layer over it,
// a listener that writes what it hears as words, and a reference-picture
// check for snapshots of controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ReferenceImage.h"
#include "tests/support/TestEnv.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynWindow.h"

namespace controltest {

using Log = std::vector<std::string>;

// Values with bit 31 (a press, a note on) read "*v". Appended: g++ 12 warns
// falsely at -O3 where a literal goes before a temporary string.
inline std::string Value(int v) {
    std::string text = v < 0 ? "*" : "";
    text += std::to_string(v & 0x7FFFFFFF);
    return text;
}

class Recorder : public CWynControlListener {
public:
    void OnWynCtrlIntValueChanged(CWynControl*, int v) override { Note("int " + Value(v)); }
    void OnWynCtrlPtrValueChanged(CWynControl*, void* p) override {
        Note(std::string("text ") + static_cast<const char*>(p));
    }
    bool OnWynCtrlDefaultIntValueRequired(CWynControl*, int* v) override {
        if (m_iDefault < 0) return false;
        *v = m_iDefault;
        return true;
    }
    void OnWynCtrlBeginEdit(CWynControl*) override { Note("begin"); }
    void OnWynCtrlEndEdit(CWynControl*) override { Note("end"); }
    bool OnWynCtrlMouseLButtonDown(CWynControl*, int, int, int) override {
        return m_bTakeDown;
    }
    bool OnWynCtrlMouseRButtonDown(CWynControl*, int x, int y, int) override {
        Note("rdown " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    bool OnWynCtrlKeyDown(CWynControl*, int key, int, int) override {
        if (m_bTakeKeys) Note("listener key " + std::to_string(key));
        return m_bTakeKeys;
    }
    void OnWynCtrlKeySetFocus(CWynControl*) override { Note("focus"); }
    void OnWynCtrlKeyLostFocus(CWynControl*) override { Note("lost focus"); }
    bool OnWynCtrlEvent(CWynControl*, int kind, int arg, void*) override {
        Note("event " + std::to_string(kind) + " " + std::to_string(arg));
        return false;
    }
    void Note(const std::string& s) { log.push_back(s); }

    Log log;
    bool m_bTakeDown = false;
    bool m_bTakeKeys = false;
    int m_iDefault = -1;
};

class ControlTest : public toolkittest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        CWynMouse::Initialize(false);
        ASSERT_TRUE(m_window.CreateWindow(Parent(), 320, 200));
        m_host = CWynHeadlessWindow::Latest();
        ASSERT_NE(m_host, nullptr);
        ASSERT_TRUE(m_layer.Create(0, 0, 320, 200, &m_window));
        m_layer.Show(false);
    }
    void TearDown() override {
        m_layer.RemoveAllControls();
        m_window.RemoveLayer(&m_layer, false);
        m_window.DestroyWindow();
        CWynMouse::Uninitialize();
        HeadlessTest::TearDown();
    }
    // Adds and shows a created control with the recorder as its listener.
    void Place(CWynControl& c) {
        m_layer.AddControl(&c, false);
        c.m_pListener = &m_rec;
        c.Show(true);
    }
    void Press(int x, int y, int mods = 0, int clicks = 1) {
        m_host->InjectPress(x, y, 1, mods, clicks);
        m_window.MacPumpEvents();
    }
    void RightPress(int x, int y) {
        m_host->InjectPress(x, y, 2);
        m_window.MacPumpEvents();
    }
    void RightRelease(int x, int y) {
        m_host->InjectRelease(x, y, 2);
        m_window.MacPumpEvents();
    }
    void Release(int x, int y, int mods = 0) {
        m_host->InjectRelease(x, y, 1, mods);
        m_window.MacPumpEvents();
    }
    void Drag(int x, int y, int mods = 0) {
        m_host->InjectMove(x, y, 1, mods);
        m_window.MacPumpEvents();
    }
    void Key(int ch, int virtualKey = 0, int mods = 0) {
        m_host->InjectKey(WynHostEventKind::kKeyDown, ch, virtualKey, mods);
        m_window.MacPumpEvents();
    }

    CWynWindow m_window;
    CWynHeadlessWindow* m_host = nullptr;
    CWynWindowLayer m_layer;
    Recorder m_rec;
};

// Loads a generated bitmap of the bundle.
inline bool LoadResource(CWynBmp& bmp, const char* name) {
    const std::string path = n6test::BundlePath() + "/Contents/Resources/" + name + ".png";
    return bmp.LoadPNGFromFile(path.c_str(), nullptr, 0);
}

// Compares image with tests/toolkit/reference/<name>.png; a difference
// fails and writes <name>.new.png beside it.
inline void ExpectLikeReference(const CWynBmp& image, const std::string& name,
                                const std::string& folder = "tests/toolkit/reference/") {
    std::string why;
    if (!n6test::MatchesReference(image, folder + name + ".png", &why)) ADD_FAILURE() << why;
}

// Controls shown on one of the instrument's panels, the composited window
// compared with a committed picture in the folder the test names.
class PanelSnapshotTest : public ControlTest {
protected:
    explicit PanelSnapshotTest(std::string folder) : m_folder(std::move(folder)) {}
    // The layer shows the panel's area from (0, 0); controls take it as back.
    void Panel(const char* name) {
        ASSERT_TRUE(LoadResource(m_panel, name)) << name;
        m_layer.GetOffscreen()->CopyBmp(0, 0, 320, 200, &m_panel, 0, 0);
    }
    CWynBmp* Bmp(const char* name) {
        m_bitmaps.emplace_back(std::make_unique<CWynBmp>());
        EXPECT_TRUE(LoadResource(*m_bitmaps.back(), name)) << name;
        return m_bitmaps.back().get();
    }
    void Show(CWynControl& c) {
        m_layer.AddControl(&c, false);
        c.Show(true);
    }
    // Draws every control and composites the window.
    void Snapshot(const std::string& name) {
        for (int i = 0; i < m_layer.GetNumControls(); ++i)
            m_layer.GetControlByIndex(i)->Update(true, false);
        m_window.Update(nullptr);
        ExpectLikeReference(m_window.GetImage(), name, m_folder);
    }
    CWynBmp m_panel;
    std::vector<std::unique_ptr<CWynBmp>> m_bitmaps;

private:
    std::string m_folder;
};

}  // namespace controltest
