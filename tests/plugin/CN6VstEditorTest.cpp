#include "plugin/CN6VstEditor.h"

#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "platform/CWynGuard.h"
#include "platform/CWynHostGate.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CN6Vst.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/BareModel.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/TestEnv.h"
#include "tests/plugin/SpineTestHost.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/WynToolkitClock.h"

namespace {

using spinetest::Script;

class N6VstEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::ResetScript();
        spinetest::UseBundleResources();
        CWynHeadlessWindow::Install();
        Now() = 5000;
        m_previousClock = WynSetToolkitClock([] { return Now(); });
    }
    void TearDown() override {
        WynSetToolkitClock(m_previousClock);
        CWynHeadlessWindow::Uninstall();
        unsetenv("N6VX_RESOURCES");
    }
    static uint64_t& Now() {
        static uint64_t now = 0;
        return now;
    }
    // Host idles far enough apart that each one runs the editor's timer.
    static void IdleOnePass(vst::AEffect* e) {
        Now() += 200;
        Dispatch(e, vst::effEditIdle);
    }
    WynClockFunction m_previousClock = nullptr;

    vst::AEffect* Create() {
        void* made = T3317CreateEffectInstance(&spinetest::Callback);
        if (Script().product == "N6 VxRTAS") return CN6Vst::EffectFromHandOverBlock(made);
        return static_cast<vst::AEffect*>(made);
    }
    static intptr_t Dispatch(vst::AEffect* e, int32_t op, int32_t index = 0, intptr_t value = 0,
                             void* ptr = nullptr) {
        return e->dispatcher(e, op, index, value, ptr, 0.0f);
    }
    static CN6VstEditor* Editor(vst::AEffect* e) {
        auto* object = static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
        return dynamic_cast<CN6VstEditor*>(object->getEditor());
    }
    static CN6Host* Model(vst::AEffect* e) {
        return static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object))->GetModel();
    }
    // Some non-zero parent window id.
    static void* Parent() { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001)); }
};

TEST_F(N6VstEditorTest, RectIsBitmapZeroWideAndThreeBitmapsHighBeforeOpen) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6ResourceManager* manager = CN6ResourceManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    int width = manager->GetBmp(0)->GetWidth();
    int height = manager->GetBmp(0)->GetHeight() + manager->GetBmp(1)->GetHeight() +
                 manager->GetBmp(2)->GetHeight();
    ASSERT_GT(width, 0);
    vst::ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(e, vst::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->right, width);
    EXPECT_EQ(rect->bottom, height);
    EXPECT_EQ(Dispatch(e, vst::effEditGetRect, 0, 0, nullptr), 0);
    Dispatch(e, vst::effClose);
}

// The first open decodes only what the first screen shows; the rest is
// decoded when first shown, at the size the check at creation found.
TEST_F(N6VstEditorTest, PicturesAreDecodedWhenFirstShown) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6ResourceManager* manager = CN6ResourceManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    // The instance and its editor rectangle exist; no picture is decoded yet.
    vst::ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(e, vst::effEditGetRect, 0, 0, &rect), 1);
    EXPECT_FALSE(manager->AreBmpsDecoded());
    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    IdleOnePass(e);
    EXPECT_TRUE(manager->AreBmpsDecoded());
    const long shown = manager->GetDecodedBmpCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, manager->GetBmpCount() / 2) << "the first screen's pictures only";
    std::printf("first screen: %ld of %d pictures decoded\n", shown, manager->GetBmpCount());
    for (long i = 0; i < manager->GetBmpCount(); ++i) {
        int32_t w = 0, h = 0;
        ASSERT_TRUE(manager->GetBmpSize(i, &w, &h));
        ASSERT_EQ(manager->GetBmp(i)->GetWidth(), w) << i;
        ASSERT_EQ(manager->GetBmp(i)->GetHeight(), h) << i;
    }
    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effClose);
}

TEST_F(N6VstEditorTest, ReopeningMakesANewLayerManager) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6VstEditor* editor = Editor(e);
    CN6Host* model = Model(e);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetUpdateMethod(), 1);
    EXPECT_EQ(model->GetLayerManager(), nullptr);

    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    CN6LayerManager* first = editor->GetLayerManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(model->GetLayerManager(), first);
    EXPECT_EQ(first->GetModel(), model);
    EXPECT_EQ(first->GetWindow(), static_cast<CWynWindow*>(editor));
    EXPECT_TRUE(editor->IsIdleTimerInstalled());

    // Timer passes drive the manager (the first one makes the right-hand
    // layer) and flush the window.
    EXPECT_EQ(first->GetRightLayer(), nullptr);
    IdleOnePass(e);
    EXPECT_NE(first->GetRightLayer(), nullptr);
    IdleOnePass(e);
    EXPECT_EQ(editor->GetFlushCount(), 2);

    Dispatch(e, vst::effEditClose);
    EXPECT_EQ(model->GetLayerManager(), nullptr);
    EXPECT_EQ(editor->GetLayerManager(), nullptr);
    EXPECT_FALSE(editor->IsWindowCreated());
    Dispatch(e, vst::effEditIdle);  // closed: nothing to tick

    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    ASSERT_NE(editor->GetLayerManager(), nullptr);
    EXPECT_EQ(model->GetLayerManager(), editor->GetLayerManager());
    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effClose);
}

TEST_F(N6VstEditorTest, OpenTwiceAndCloseWithTheEditorOpen) {
    int dragUsers = CWynDrag::GetRefCount();
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(CWynDrag::GetRefCount(), dragUsers + 1);
    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    Dispatch(e, vst::effEditIdle);
    vst::ERect host{0, 0, 10, 10};
    Dispatch(e, 16 /* draw */, 0, 0, &host);
    // Closing the plug-in with its editor open unregisters and frees the
    // manager before the model goes (checked by the sanitizers).
    Dispatch(e, vst::effClose);
    EXPECT_EQ(CWynDrag::GetRefCount(), dragUsers);
}

TEST_F(N6VstEditorTest, RtasWrapperInstallsNoIdleTimer) {
    Script().product = "N6 VxRTAS";
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6VstEditor* editor = Editor(e);
    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    EXPECT_FALSE(editor->IsIdleTimerInstalled());
    EXPECT_FALSE(editor->GetSuperIdle());
    // Host idle calls still drive it.
    EXPECT_EQ(editor->GetLayerManager()->GetRightLayer(), nullptr);
    Dispatch(e, vst::effEditIdle);
    EXPECT_NE(editor->GetLayerManager()->GetRightLayer(), nullptr);
    Dispatch(e, vst::effClose);
}

// A manager that refuses to start: the window is not created and nothing is
// left registered with the model.
class RefusingManager : public CN6LayerManager {
protected:
    bool OnInitialize() override { return false; }
};

using BareModel = plugintest::BareModel<CPaxHost>;

class RefusingEditor : public CPaxVstEditor<BareModel, RefusingManager> {
public:
    using CPaxVstEditor<BareModel, RefusingManager>::CPaxVstEditor;
    ~RefusingEditor() override { close(); }
};

class BareEffect : public AudioEffectX {
public:
    BareEffect() : AudioEffectX(nullptr, 1, 1) {}
};


TEST(PaxVstEditor, FailingLayerManagerLeavesNoWindowAndNoManager) {
    CWynHeadlessWindow::Install();
    BareModel model;
    BareEffect effect;
    auto* editor = new RefusingEditor(&effect);
    EXPECT_TRUE(editor->Initialize(&model));
    EXPECT_EQ(effect.getEditor(), editor);
    EXPECT_FALSE(editor->open(reinterpret_cast<void*>(1)));
    EXPECT_FALSE(editor->IsWindowCreated());
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->GetLayerManager(), nullptr);
    EXPECT_EQ(model.GetLayerManager(), nullptr);
    CWynHeadlessWindow::Uninstall();
    // The effect deletes its editor.
}

}  // namespace

namespace {

TEST_F(N6VstEditorTest, OpensOnTheHeadlessWindowWithThePanelShown) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    vst::ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(e, vst::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    CWynHeadlessWindow* host = CWynHeadlessWindow::Latest();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetImage().GetWidth(), rect->right - rect->left);
    EXPECT_EQ(host->GetImage().GetHeight(), rect->bottom - rect->top);
    IdleOnePass(e);
    CN6LayerManager* manager = Editor(e)->GetLayerManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_GE(Editor(e)->GetNumLayers(), 2);
    if (!manager->GetUpperLayer() || !manager->GetLowerLayer()) {
        Dispatch(e, vst::effEditClose);
        Dispatch(e, vst::effClose);
        GTEST_SKIP() << "the whole panel needs the upper and lower layers";
    }
    // Every pixel of the window is opaque panel: the backgrounds tile it.
    const CWynBmp& image = host->GetImage();
    int transparent = 0;
    for (int y = 0; y < image.GetHeight(); y += 7)
        for (int x = 0; x < image.GetWidth(); x += 7)
            if ((image.GetPixel(x, y) >> 24) != 255) ++transparent;
    EXPECT_EQ(transparent, 0);
    const std::string png = n6test::MakeTempDir("editor") + "/editor.png";
    EXPECT_TRUE(host->SavePNG(png.c_str()));
    // The committed reference picture; a change writes the new one beside it.
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(image, "tests/plugin/reference/editor-headless.png", &why)) << why;
    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effClose);
}

}  // namespace

namespace {

// What a host that locks its own mutex in its callbacks would meet: a lock
// of ours that a host's thread may wait for (the model's, the UI lock taken
// by every call into the editor) held by the thread that calls it.
CWynGuard* g_modelGuard = nullptr;
int g_callsInsideTheLock = 0;
int g_callsInsideOurLocks = 0;
intptr_t LockWatchingCallback(vst::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                              float opt) {
    if (opcode != vst::audioMasterVersion && g_modelGuard && g_modelGuard->IsHeldByCurrentThread())
        ++g_callsInsideTheLock;
    if (opcode != vst::audioMasterVersion && CWynHostGate::HeldByCallingThread() > 0) ++g_callsInsideOurLocks;
    return spinetest::Callback(e, opcode, index, value, ptr, opt);
}

// A drag of the master volume tells the host (begin, values, end) from the
// editor's thread, each call after the editor let go of the model's lock
// and the UI lock, and before the idle call that made it returns.
TEST_F(N6VstEditorTest, TheEditorCallsTheHostOnlyOutsideOurLocks) {
    namespace G = N6UpperLayerGeometry;
    g_callsInsideTheLock = 0;
    g_callsInsideOurLocks = 0;
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&LockWatchingCallback));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g_callsInsideOurLocks, 0) << "making the instance";
    g_modelGuard = Model(e)->GetGuard();
    ASSERT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, Parent()), 1);
    IdleOnePass(e);
    IdleOnePass(e);
    CWynHeadlessWindow* window = CWynHeadlessWindow::Latest();
    const int x = G::kVolumeBar.x + 8, y = G::kVolumeBar.y + 5;
    window->InjectPress(x, y);
    IdleOnePass(e);
    EXPECT_EQ(Script().beginEdits, std::vector<int32_t>{0});
    for (int dx = 4; dx <= 24; dx += 4) {
        window->InjectMove(x + dx, y, 1);
        IdleOnePass(e);
    }
    window->InjectRelease(x + 24, y);
    IdleOnePass(e);
    EXPECT_EQ(Script().endEdits, std::vector<int32_t>{0});
    EXPECT_FALSE(Script().automatedIndex.empty());
    EXPECT_EQ(g_callsInsideTheLock, 0);
    EXPECT_EQ(g_callsInsideOurLocks, 0);
    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effClose);
    g_modelGuard = nullptr;
}

// The tempo an edit follows: what the host told at the last audio block;
// asking for it never calls the host, inside the editor's hold or not.
TEST_F(N6VstEditorTest, EditsFollowTheTempoTheHostToldAtTheLastBlock) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    auto* plugin = static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
    Dispatch(e, vst::effMainsChanged, 0, 1);
    std::vector<float> buf(4 * 64);
    float* outs[4] = {buf.data(), buf.data() + 64, buf.data() + 128, buf.data() + 192};
    Script().timeInfo.tempo = 90.0;
    e->processReplacing(e, nullptr, outs, 64);
    Script().timeInfo.tempo = 150.0;
    Script().lastTimeFilter = 0;
    {
        CWynGuard::UiHold hold(Model(e)->GetGuard());
        EXPECT_FLOAT_EQ(plugin->GetTempo(), 90.0f);
    }
    EXPECT_FLOAT_EQ(plugin->GetTempo(), 90.0f);
    EXPECT_EQ(Script().lastTimeFilter, 0) << "no call to the host";
    e->processReplacing(e, nullptr, outs, 64);
    EXPECT_FLOAT_EQ(plugin->GetTempo(), 150.0f);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}

}  // namespace
