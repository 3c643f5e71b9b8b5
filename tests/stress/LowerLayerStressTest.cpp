// The editor's lower strip while the audio thread plays: notes, bend and
// modulation are reported by the model on the rendering thread while the
// editor's thread ticks, draws and plays its own keys. The thread sanitizer
// build runs this to find races between the reports and the drawing.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LowerLayer.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindow.h"

namespace {

TEST(LowerLayerStress, ReportsFromTheAudioThreadWhileTheEditorTicks) {
    spinetest::UseBundleResources();
    CWynHeadlessWindow::Install();
    ASSERT_TRUE(CN6ResourceManager::CreateInstance());
    CWynMouse::Initialize(false);
    modeltest::TestOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    ASSERT_TRUE(model->IsReady());
    model->SetBlockSize(32);
    CWynWindow window;
    ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(1), kN6WindowWidth, kN6WindowHeight));
    auto manager = std::make_unique<CN6LayerManager>();
    ASSERT_TRUE(manager->Initialize(model.get(), &window));
    model->SetLayerManager(manager.get());
    auto* lower = dynamic_cast<CN6LowerLayer*>(manager->GetLowerLayer());
    ASSERT_NE(lower, nullptr);

    std::atomic<bool> stop{false};
    std::thread audio([&] {
        modeltest::Outputs out(32);
        for (int i = 0; !stop.load(); ++i) {
            const auto note = static_cast<uint8_t>(21 + i % 88);
            model->MidiInFromGUI(0x90, note, 100, 0);
            model->MidiInFromGUI(0xE0, 0, static_cast<uint8_t>(i % 128), 0);
            model->MidiInFromGUI(0xB0, 1, static_cast<uint8_t>(i % 128), 0);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
            model->MidiInFromGUI(0x90, note, 0, 0);
            model->VstProcessReplacing(nullptr, out.ptr, 32);
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        // The editor's own keys and wheels play too.
        lower->OnWynCtrlIntValueChanged(lower->GetKeyboard(), static_cast<int>(0x80000000u | (60 + i % 12)));
        lower->OnWynCtrlIntValueChanged(lower->GetWheel(i % 2), (i * 37) % 1271);
        lower->OnWynCtrlIntValueChanged(lower->GetKeyboard(), 60 + i % 12);
        manager->Idle();
        window.FlushUpdateRect();
    }
    stop.store(true);
    audio.join();
    manager->Idle();
    for (int w = 0; w < 2; ++w) {
        EXPECT_GE(lower->GetWheel(w)->GetIntValue(), 0);
        EXPECT_LE(lower->GetWheel(w)->GetIntValue(), 1270);
    }

    model->SetLayerManager(nullptr);
    manager->Uninitialize();
    manager.reset();
    window.DestroyWindow();
    model.reset();
    CWynMouse::Uninitialize();
    CN6ResourceManager::DestroyInstance();
    CWynHeadlessWindow::Uninstall();
}

}  // namespace
