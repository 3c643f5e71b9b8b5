// The editor's costs: the first open of an instance (pictures decoded, every
// layer made), later opens, one idle pass at rest and with everything
// redrawn, and the memory an open editor holds. Headless window; the host's
// idle calls drive the editor directly (no timer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "bench/BenchResident.h"
#include "compat/vst/VstAbi.h"
#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/CN6Vst.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/N6VstEntry.h"
#include "toolkit/CWynHeadlessWindow.h"

namespace {

intptr_t Callback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

void* Parent() { return reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001)); }

class Instance {
public:
    Instance() {
        setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
        CWynHeadlessWindow::Install();
        m_pEffect = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
        if (m_pEffect) Dispatch(vst::effOpen);
    }
    ~Instance() {
        if (m_pEffect) {
            Dispatch(vst::effEditClose);
            Dispatch(vst::effClose);
        }
        CWynHeadlessWindow::Uninstall();
    }
    bool Ready() const { return m_pEffect != nullptr; }
    intptr_t Dispatch(int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
        return m_pEffect->dispatcher(m_pEffect, op, index, value, ptr, 0.0f);
    }
    CN6VstEditor* Editor() {
        auto* object = static_cast<CN6Vst*>(static_cast<AudioEffect*>(m_pEffect->object));
        return dynamic_cast<CN6VstEditor*>(object->getEditor());
    }
    // Opens with the host's idle as the only clock; one pass makes the
    // right-hand layer.
    bool Open() {
        if (CN6VstEditor* editor = Editor()) editor->SetSuperIdle(false);
        if (Dispatch(vst::effEditOpen, 0, 0, Parent()) != 1) return false;
        Dispatch(vst::effEditIdle);
        return true;
    }
    void Close() { Dispatch(vst::effEditClose); }
    void Idle() { Dispatch(vst::effEditIdle); }

private:
    vst::AEffect* m_pEffect = nullptr;
};

using n6bench::ResidentMiB;

// A fresh instance each round: the pictures are decoded at its first open.
void BM_EditorFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto instance = std::make_unique<Instance>();
        if (!instance->Ready()) {
            state.SkipWithError("no plug-in instance");
            return;
        }
        state.ResumeTiming();
        if (!instance->Open()) {
            state.SkipWithError("the editor does not open");
            return;
        }
        state.PauseTiming();
        instance.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorFirstOpen)->Iterations(5)->Unit(benchmark::kMillisecond);

// Open (and the first pass) of an instance whose editor was open before.
void BM_EditorLaterOpen(benchmark::State& state) {
    Instance instance;
    if (!instance.Ready() || !instance.Open()) {
        state.SkipWithError("the editor does not open");
        return;
    }
    instance.Close();
    for (auto _ : state) {
        instance.Open();
        state.PauseTiming();
        instance.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditorLaterOpen)->Unit(benchmark::kMillisecond);

// One idle pass with nothing to do; "core_percent" is the share of one core the
// editor takes at 60 passes a second.
void BM_EditorIdleAtRest(benchmark::State& state) {
    Instance instance;
    if (!instance.Ready() || !instance.Open()) {
        state.SkipWithError("the editor does not open");
        return;
    }
    for (int i = 0; i < 10; ++i) instance.Idle();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) instance.Idle();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0)
        state.counters["core_percent"] = 100.0 * 60.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EditorIdleAtRest)->Unit(benchmark::kMicrosecond);

// One idle pass that redraws every layer and shows the whole window.
void BM_EditorIdleFullRedraw(benchmark::State& state) {
    Instance instance;
    if (!instance.Ready() || !instance.Open()) {
        state.SkipWithError("the editor does not open");
        return;
    }
    CN6LayerManager* manager = instance.Editor()->GetLayerManager();
    for (auto _ : state) {
        manager->Refresh();
        instance.Idle();
    }
}
BENCHMARK(BM_EditorIdleFullRedraw)->Unit(benchmark::kMillisecond);

// Resident memory of the process with one editor open, and what opening it
// added (pictures decoded, layer surfaces, window image).
void BM_EditorResidentMemory(benchmark::State& state) {
    double before = 0, open = 0;
    for (auto _ : state) {
        Instance instance;
        if (!instance.Ready()) {
            state.SkipWithError("no plug-in instance");
            return;
        }
        before = ResidentMiB();
        instance.Open();
        for (int i = 0; i < 5; ++i) instance.Idle();
        open = ResidentMiB();
    }
    state.counters["resident_MiB"] = open;
    state.counters["editor_MiB"] = open - before;
}
BENCHMARK(BM_EditorResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
