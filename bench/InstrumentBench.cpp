// The whole instrument under full load: the model with its tone generator
// playing a sustained 32-voice chord over eight timbres, every insert-effect
// processor and the master-effect processor running reverbs in both slots,
// and the sample-rate converter turning it into host audio. "realtime" is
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

// Both slots of a processor on the given types, switched on, half wet.
void SlotsOn(CN6fx& fx, int routing, int first, int second) {
    fx.SetParameter(2, 8, routing, 0);
    fx.SetParameter(2, 0, first, 0);
    fx.SetParameter(2, 1, second, 0);
    fx.SetParameter(2, 6, 129, 0);
    fx.SetParameter(2, 7, 229, 0);
    for (int slot = 0; slot < 2; ++slot) {
        fx.SetParameter(slot, 5, 1, 0);
        fx.SetParameter(slot, 3, 50, 0);
        fx.SetParameter(slot, 4, 50, 0);
    }
}

// Both slots on reverb types with long times.
void ReverbsOn(CN6fx& fx, int routing, int first, int second) {
    SlotsOn(fx, routing, first, second);
    for (int slot = 0; slot < 2; ++slot) fx.SetParameter(slot, 20, 90, 0);
}

// The full load with effect type `type` in all twenty slots, or with the
// reverbs when type is 0.
void RunFullLoad(benchmark::State& state, float rate, int type) {
    n6bench::BenchRig rig(rate, 512);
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
        if (type == 0)
            ReverbsOn(*model->GetInsertFx(t), 2, 1 + t % 6, 1 + (t + 3) % 6);
        else
            SlotsOn(*model->GetInsertFx(t), 2, type, type);
    }
    if (type == 0)
        ReverbsOn(*model->GetMasterFx(), 0, 1, 4);
    else
        SlotsOn(*model->GetMasterFx(), 0, type, type);
    for (int n = 0; n < kNotesPerTimbre; ++n) model->MidiInProc(0x90, uint8_t(48 + 5 * n), 100, 0);

    // Let type and routing changes complete and every effect fill up.
    for (int i = 0; i < 100; ++i) rig.Process();
    for (auto _ : state) rig.ProcessObserved();
    rig.ReportCounters(state);
}

void BM_InstrumentFullLoad(benchmark::State& state) { RunFullLoad(state, float(state.range(0)), 0); }
BENCHMARK(BM_InstrumentFullLoad)->ArgName("rate")->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);

// The same load at 44.1 kHz with one effect type in all twenty slots, next to
// the reverb case above (type 0 here is that case again).
void BM_InstrumentFullLoadType(benchmark::State& state) { RunFullLoad(state, 44100.0f, int(state.range(0))); }
BENCHMARK(BM_InstrumentFullLoadType)
    ->ArgName("type")
    ->Arg(0)
    ->Arg(8)
    ->Arg(10)
    ->Arg(16)
    ->Arg(24)
    ->Arg(28)
    ->Arg(30)
    ->Arg(31)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

}  // namespace
