// The instrument's voice load alone: one timbre holding a chord of 8, 16 or
// 32 notes (one voice each), every effect bypassed, rendered through the
// model and the sample-rate converter at 48 kHz. "realtime" is seconds of
// host audio per second of work on one core; the target is 60 or more at 32
// voices.
#include <benchmark/benchmark.h>

#include "bench/BenchRig.h"
#include "engine/tg/CN6TG.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"

namespace {

void BM_VoicesThroughConverter(benchmark::State& state) {
    const int voices = int(state.range(0));
    n6bench::BenchRig rig(48000.0f, 512);
    if (!rig.Ready()) {
        state.SkipWithError("no preset or sample data in the bundle");
        return;
    }
    CN6Host* model = &rig.Model();

    tagN6GlobalParam& g = *model->GetGlobalParam();
    SetGlobalMaxVoices(g, 32);
    SetGlobalInsertFxOnOff(g, 1);  // bypassed
    SetGlobalMasterFxOnOff(g, 1);
    model->GetTG().UpdateVoiceNum();
    COMBI_EX& s = *model->GetSoundingBuffer();
    for (int t = 0; t < CN6Host::kTimbres; ++t) SetTimbreOff(CombiExTimbre(s, t), t != 0);
    TIMBRE& tb = CombiExTimbre(s, 0);
    n6bench::PlayingTimbre(tb, 0);
    SetTimbreABOutBus(tb, 1);
    SetTimbreSend1(tb, 0);
    SetTimbreSend2(tb, 0);
    n6bench::HeldProgram(CombiExProg(s, 0), 16, 80);  // strings: a long looped sample
    for (int n = 0; n < voices; ++n) model->MidiInProc(0x90, uint8_t(36 + 2 * n), 100, 0);

    for (int i = 0; i < 20; ++i) rig.Process();
    for (auto _ : state) rig.ProcessObserved();
    rig.ReportCounters(state);
}
BENCHMARK(BM_VoicesThroughConverter)->ArgName("voices")->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
