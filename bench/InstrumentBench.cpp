// The whole instrument under full load: the model with its tone generator
// playing a sustained 32-voice chord over eight timbres, every insert-effect
// processor and the master-effect processor running reverbs (or the heaviest
// effect type) in both slots, and the sample-rate converter turning it into
// host audio. "realtime" is
// seconds of host audio per second of work; the target is 30 or more.
#include <benchmark/benchmark.h>

#include "bench/BenchRig.h"
#include "engine/fx/CN6fx.h"
#include "engine/tg/CN6TG.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"

namespace {

constexpr int kTimbres = 8;
constexpr int kNotesPerTimbre = 4;  // eight timbres on one channel: 32 voices

// Both slots of a processor on the given types, switched on; reverbs with
// long times.
void EffectsOn(CN6fx& fx, int routing, int first, int second, bool reverbs) {
    fx.SetParameter(2, 8, routing, 0);
    fx.SetParameter(2, 0, first, 0);
    fx.SetParameter(2, 1, second, 0);
    fx.SetParameter(2, 6, 129, 0);
    fx.SetParameter(2, 7, 229, 0);
    for (int slot = 0; slot < 2; ++slot) {
        fx.SetParameter(slot, 5, 1, 0);
        fx.SetParameter(slot, 3, 50, 0);
        fx.SetParameter(slot, 4, 50, 0);
        if (reverbs) fx.SetParameter(slot, 20, 90, 0);
    }
}

// type < 0: reverbs of every kind; otherwise that type in all 20 slots.
void FullLoad(benchmark::State& state, int type) {
    n6bench::BenchRig rig(float(state.range(0)), 512);
    if (!rig.Ready()) {
        state.SkipWithError("no preset or sample data in the bundle");
        return;
    }
    CN6Host* model = &rig.Model();

    // Eight timbres on channel 0, each with its insert effect on, sending to
    // both buses; both master returns on output pair 1.
    SetGlobalMaxVoices(*model->GetGlobalParam(), 32);
    model->GetTG().UpdateVoiceNum();
    COMBI_EX& s = *model->GetSoundingBuffer();
    MASTER_FX& mfx = CombiExMasterFx(s);
    for (int r = 0; r < 2; ++r) {
        SetMasterFxReturnDest(mfx, r, 1);
        SetMasterFxReturnLevel(mfx, r, 80);
    }
    for (int t = 0; t < kTimbres; ++t) {
        TIMBRE& tb = CombiExTimbre(s, t);
        n6bench::PlayingTimbre(tb, 0);
        SetTimbrePan(tb, 50);
        SetTimbreABOutBus(tb, 1);
        SetTimbreCDOutBus(tb, 0);
        SetTimbreIfxSwitch(tb, 1);
        SetTimbreSend1(tb, 99);
        SetTimbreSend2(tb, 60);
        SetTimbreSend1Bus(tb, 0);
        SetTimbreSend2Bus(tb, 1);
        n6bench::HeldProgram(CombiExProg(s, t), (t * 16) % 100, 70);
        if (type < 0)
            EffectsOn(*model->GetInsertFx(t), 2, 1 + t % 6, 1 + (t + 3) % 6, true);
        else
            EffectsOn(*model->GetInsertFx(t), 2, type, type, false);
    }
    if (type < 0)
        EffectsOn(*model->GetMasterFx(), 0, 1, 4, true);
    else
        EffectsOn(*model->GetMasterFx(), 0, type, type, false);
    for (int n = 0; n < kNotesPerTimbre; ++n) model->MidiInProc(0x90, uint8_t(48 + 5 * n), 100, 0);

    // Let type and routing changes complete and every effect fill up.
    for (int i = 0; i < 100; ++i) rig.Process();
    for (auto _ : state) rig.ProcessObserved();
    rig.ReportCounters(state);
}

void BM_InstrumentFullLoad(benchmark::State& state) { FullLoad(state, -1); }
BENCHMARK(BM_InstrumentFullLoad)->ArgName("rate")->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);

// The same with the heaviest effect types (the phasers, then the delay/phaser
// and the early reflections, by BM_OneProcessorType) in all 20 slots.
void BM_InstrumentHeaviestType(benchmark::State& state) { FullLoad(state, static_cast<int>(state.range(1))); }
BENCHMARK(BM_InstrumentHeaviestType)
    ->ArgNames({ "rate", "type" })
    ->ArgsProduct({ { 44100 }, { 16, 8, 32 } })
    ->Unit(benchmark::kMillisecond);

}  // namespace
