// The upper strip's menus and file dialogs over the real model, with the
// popup menus and alerts scripted (which item the user picks, which button)
// and the file dialogs answered by a scripted user (which file).
#pragma once

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6UpperLayer.h"
#include "editor/layers/CN6UpperLayerMenuTable.h"
#include "plugin/CN6Host.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynMessageBox.h"

namespace uppertest {

// One popped-up menu as the user saw it.
struct SeenItem {
    std::string caption;
    bool enabled;
    bool separator;
};
struct SeenMenu {
    int x, y, initialItem;
    std::vector<SeenItem> items;
    std::vector<std::vector<SeenItem>> subs;  // per item; empty without submenu
};

// What the user does: pick item of the root (parent -1) or of the submenu
// under root item parent; nothing when the item cannot be chosen.
struct Pick {
    int parent;
    int item;
};

struct Script {
    std::deque<Pick> picks;
    std::vector<SeenMenu> menus;
    std::vector<tagWynAlert> alerts;
    std::deque<long> answers;  // buttons pressed, 1 when none is left
    n6test::FileDialogScript files;
};

inline Script& S() {
    static Script s;
    return s;
}

inline std::vector<SeenItem> SeeItems(const tagWynSystemMenu* m) {
    std::vector<SeenItem> out;
    if (m)
        for (const auto& i : m->items) out.push_back({i.caption, i.enabled, i.separator});
    return out;
}

inline uint32_t Track(tagWynSystemMenu* menu, CWynWindow*, int x, int y, int initialItem) {
    SeenMenu seen{x, y, initialItem, SeeItems(menu), {}};
    for (const auto& i : menu->items) seen.subs.push_back(SeeItems(i.sub));
    S().menus.push_back(seen);
    if (S().picks.empty()) return 0;
    const Pick p = S().picks.front();
    S().picks.pop_front();
    const tagWynSystemMenu* m = menu;
    if (p.parent >= 0) m = p.parent < static_cast<int>(menu->items.size()) ? menu->items[p.parent].sub : nullptr;
    return m && m->IsChoosable(p.item) ? m->SelectionOf(p.item) : 0;
}

inline long Alert(const tagWynAlert& a, CWynWindow*) {
    S().alerts.push_back(a);
    if (S().answers.empty()) return 1;
    const long answer = S().answers.front();
    S().answers.pop_front();
    return answer;
}

// The layer with its menu and file members open to the tests; it lives
// without a window (menus and dialogs need none).
class UpperProbe : public CN6UpperLayer {
public:
    using CN6UpperLayer::CreateUpperMenus;
    using CN6UpperLayer::DestroyUpperMenus;
    using CN6UpperLayer::PopupFileMenu;
    using CN6UpperLayer::PopupLogoMenu;
    using CN6UpperLayer::PopupUtilityMenu;
    using CN6UpperLayer::PopupWriteMenu;
    using CN6UpperLayer::RefreshMenuItems;
};

class UpperMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        S() = Script();
        m_previousTracker = CWynPopupMenu::SetTracker(Track);
        m_previousAlerts = WynSetMessageBoxProvider(Alert);
        // The dialogs' windows, without a display.
        CWynHeadlessWindow::Install();
        spinetest::UseBundleResources();
        m_model.reset(new CN6Host(&m_owner));
        m_model->SetBlockSize(32);
        m_model->Resume();
        m_layer.reset(new UpperProbe());
        m_layer->SetModel(m_model.get());
        m_layer->CreateUpperMenus();
        m_layer->RefreshMenuItems();
    }
    void TearDown() override {
        Ticks(3);  // dialogs still running end here
        m_layer->DestroyUpperMenus();
        for (CWynFileDialog* d : CWynFileDialog::GetRunning()) {
            d->Destroy();
            delete d;
        }
        m_layer.reset();
        m_model.reset();
        CWynPopupMenu::SetTracker(m_previousTracker);
        WynSetMessageBoxProvider(m_previousAlerts);
        CWynHeadlessWindow::Uninstall();
    }
    // n steps of the dialogs, each dialog that has come up answered.
    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            CWynFileDialog::MacIdleAll();
            S().files.Drive([] { CWynFileDialog::MacIdleAll(); });
        }
    }
    void SetMode(int mode) {
        m_model->SetMode(mode, false);
        m_layer->RefreshMenuItems();
    }
    // Switches the parts of the current mode on (bit k of mask) or off.
    void SetParts(unsigned mask) {
        for (int k = 0; k < 8; ++k) m_model->SetTimbreOnOff(k, (mask >> k) & 1 ? 0 : 1, 0);
        m_layer->RefreshMenuItems();
    }
    const SeenMenu& LastMenu() const { return S().menus.back(); }

    modeltest::TestOwner m_owner;
    std::unique_ptr<CN6Host> m_model;
    std::unique_ptr<UpperProbe> m_layer;
    CWynPopupMenu::Tracker m_previousTracker = nullptr;
    WynMessageBoxProvider m_previousAlerts = nullptr;
};

inline std::string Blanks(const std::string& caption, size_t width) {
    return caption + std::string(width > caption.size() ? width - caption.size() : 0, ' ');
}

}  // namespace uppertest
