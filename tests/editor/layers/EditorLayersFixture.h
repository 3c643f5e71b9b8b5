// An editor over the real model on the headless window: the layer manager
// made and initialised as the editor object does, idle ticks run by hand,
// clicks injected through the window, audio blocks rendered by the model.
// The model records what reaches its tone generator's MIDI queue.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/ReferenceImage.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/CWynWindow.h"

namespace layertest {

using Midi = std::array<int, 3>;

class MidiRecordingModel : public CN6Host {
public:
    using CN6Host::CN6Host;
    std::vector<Midi> midi;

protected:
    void TgMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, long delta) override {
        midi.push_back({status, data1, data2});
        CN6Host::TgMidiEvent(status, data1, data2, delta);
    }
};

class EditorLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        CWynHeadlessWindow::Install();
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        CWynMouse::Initialize(false);
        model = std::make_unique<MidiRecordingModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        model->SetBlockSize(32);
        ASSERT_TRUE(window.CreateWindow(reinterpret_cast<void*>(1), kN6WindowWidth, kN6WindowHeight));
        host = CWynHeadlessWindow::Latest();
        ASSERT_NE(host, nullptr);
        manager = std::make_unique<CN6LayerManager>();
        ASSERT_TRUE(manager->Initialize(model.get(), &window));
        model->SetLayerManager(manager.get());
        Tick();
    }
    void TearDown() override {
        if (manager) {
            model->SetLayerManager(nullptr);
            manager->Uninitialize();
            manager.reset();
        }
        window.DestroyWindow();
        model.reset();
        CWynMouse::Uninitialize();
        CN6ResourceManager::DestroyInstance();
        CWynHeadlessWindow::Uninstall();
    }

    // One editor timer tick: the manager's idle step, then the queued drawing.
    void Tick() {
        manager->Idle();
        window.FlushUpdateRect();
    }
    void Block() {
        modeltest::Outputs out(32);
        model->VstProcessReplacing(nullptr, out.ptr, 32);
    }
    void Press(int x, int y) {
        host->InjectPress(x, y);
        window.MacPumpEvents();
    }
    void Move(int x, int y) {
        host->InjectMove(x, y, 1);
        window.MacPumpEvents();
    }
    void Release(int x, int y) {
        host->InjectRelease(x, y);
        window.MacPumpEvents();
    }
    std::vector<Midi> TakeMidi() {
        std::vector<Midi> taken;
        taken.swap(model->midi);
        return taken;
    }

    // A part of what the window shows, compared with a committed picture.
    void ExpectPicture(int x, int y, int w, int h, const std::string& name) {
        const CWynBmp& shown = host->GetImage();
        CWynBmp part;
        ASSERT_TRUE(part.Create(w, h));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) part.SetPixel(i, j, shown.GetPixel(x + i, y + j));
        std::string why;
        EXPECT_TRUE(n6test::MatchesReference(part, "tests/editor/layers/reference/" + name + ".png", &why))
            << why;
    }

    // What a layer drew into its own offscreen (with its alpha), compared
    // with a committed picture: the layers under it play no part.
    void ExpectLayerPicture(CWynWindowLayer* layer, const std::string& name) {
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->GetOffscreen(), nullptr);
        std::string why;
        EXPECT_TRUE(n6test::MatchesReference(*layer->GetOffscreen()->GetBitmap(),
                                             "tests/editor/layers/reference/" + name + ".png", &why))
            << why;
    }

    modeltest::TestOwner owner;
    std::unique_ptr<MidiRecordingModel> model;
    CWynWindow window;
    CWynHeadlessWindow* host = nullptr;
    std::unique_ptr<CN6LayerManager> manager;
};

}  // namespace layertest
