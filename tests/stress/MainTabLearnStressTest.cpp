// The Main and Midi tabs and the controller-map overlays while the audio
// thread plays: controllers finish learns and move mapped performance
// parameters, notes light the zone needles and answer note-in learning,
// all reported on the rendering thread while the editor's thread ticks,
// switches tables, pages and overlays, arms learning again and assigns
// controllers from the menu. The thread sanitizer build runs this to find
// races between the reports and the drawing.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerManager.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindow.h"

namespace {

TEST(MainTabLearnStress, LearnsAndNotesFromTheAudioThreadWhileTheEditorTicks) {
    spinetest::UseBundleResources();
    CWynHeadlessWindow::Install();
    ASSERT_TRUE(CN6ResourceManager::CreateInstance());
    CWynMouse::Initialize(false);
    modeltest::TestOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    ASSERT_TRUE(model->IsReady());
    model->SetBlockSize(32);
    model->SetMode(0, true);
    model->SetPage(1, true);
    for (int t = 0; t < 8; ++t) model->SetTrackParameter(t, 11, t % 2, t % 2, nullptr);
    CWynWindow window;
    ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(1), kN6WindowWidth, kN6WindowHeight));
    auto manager = std::make_unique<CN6LayerManager>();
    ASSERT_TRUE(manager->Initialize(model.get(), &window));
    model->SetLayerManager(manager.get());

    std::atomic<bool> stop{false};
    std::thread audio([&] {
        modeltest::Outputs out(32);
        for (int i = 0; !stop.load(); ++i) {
            const auto note = static_cast<uint8_t>(36 + i % 48);
            model->MidiInFromGUI(static_cast<uint8_t>(0xB0 | (i % 2)), static_cast<uint8_t>(i % 96),
                                 static_cast<uint8_t>(i % 128), 0);
            model->MidiInFromGUI(static_cast<uint8_t>(0x90 | (i % 2)), note, static_cast<uint8_t>(1 + i % 127), 0);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
            model->MidiInFromGUI(static_cast<uint8_t>(0x90 | (i % 2)), note, 0, 0);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        const long param = 18 + i % 8;
        switch (i % 12) {
            case 0:
                // "Learn" as the pages arm it (gestures run outside the tick's lock).
                manager->m_bLearnAssign = true;
                manager->m_bLearnArmed = true;
                manager->m_iLearnState = 2;
                manager->m_iLearnIndex = static_cast<int32_t>(param);
                if (model->GetControlMapLayerType() == -1) model->ShowControlMapLayer(1);
                model->SetLearn(model->GetCurTrackNum(), 1, param, 1);
                break;
            case 3: model->ShowControlMapLayer(0); break;
            case 5: model->SetCurPerformanceTable(0, (i / 12) % 2); break;
            case 7: model->SetPage((i / 12) % 3 == 2 ? 2 : 1, true); break;
            case 8: model->ReceiveNoteOnInKeyWindowTop(true); break;
            case 9:
                // A controller chosen from the menu while the learn may be
                // capturing: both write the controller map.
                model->SetTrackParamCC(param, (i / 12) % 96);
                EXPECT_GE(model->GetTrackParamCC(param), -1);
                break;
            case 11: model->HideControlMapLayer(); break;
            default: break;
        }
        {
            // The editor's tick holds the model's lock, as the editor does.
            CWynGuard::Locker lock(model->GetGuard());
            manager->Idle();
        }
        window.FlushUpdateRect();
    }
    stop.store(true);
    audio.join();
    manager->Idle();
    model->ReceiveNoteOnInKeyWindowTop(false);

    model->SetLayerManager(nullptr);
    manager->Uninitialize();
    EXPECT_EQ(manager->m_iLearnIndex.load(), -1) << "a learn ends with the editor";
    manager.reset();
    window.DestroyWindow();
    model.reset();
    CWynMouse::Uninitialize();
    CN6ResourceManager::DestroyInstance();
    CWynHeadlessWindow::Uninstall();
}

// A learn captures on the audio thread while the editor assigns and reads
// controllers from the menu: both write the one controller map.
TEST(MainTabLearnStress, MenuAssignmentsWhileALearnCaptures) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    ASSERT_TRUE(model->IsReady());
    model->SetBlockSize(32);
    model->SetMode(0, true);
    for (int t = 0; t < 8; ++t) model->SetTrackParameter(t, 11, 0, 0, nullptr);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        modeltest::Outputs out(32);
        for (int i = 0; !stop.load(); ++i) {
            model->SetLearn(0, 1, 18 + i % 8, 1);
            model->MidiInFromGUI(0xB0, static_cast<uint8_t>(i % 96), static_cast<uint8_t>(i % 128), 0);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        model->SetTrackParamCC(18 + i % 8, i % 2 ? 255 : (i * 7) % 96);
        EXPECT_GE(model->GetTrackParamCC(18 + (i + 3) % 8), -1);
    }
    stop.store(true);
    audio.join();
    model->SetLearn(0, 0, -1, 0);
    // One controller per parameter, one parameter per controller.
    std::vector<long> seen;
    for (int p = 18; p < 26; ++p) {
        const long cc = model->GetTrackParamCC(p);
        if (cc < 0) continue;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), cc), 0) << "controller " << cc;
        seen.push_back(cc);
    }
}

}  // namespace
