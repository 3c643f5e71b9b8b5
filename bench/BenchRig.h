// What the benchmarks share: the instrument's model fed by the sample-rate
// converter as the plug-in object runs it, and the held sounds they play.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/data/PROG.h"
#include "model/data/TIMBRE.h"
#include "plugin/CFsConverter.h"
#include "plugin/CN6Host.h"

namespace n6bench {

// The model with a silent owner and the bundle's presets and samples,
// rendered into four host channels at `hostRate` in blocks of `hostBlock`.
// N6VX_RESOURCES points at the bundle for the rig's lifetime.
class BenchRig {
public:
    BenchRig(float hostRate, long hostBlock);
    ~BenchRig();
    BenchRig(const BenchRig&) = delete;
    BenchRig& operator=(const BenchRig&) = delete;

    // False when the bundle holds no presets or sample data: nothing else
    // may be called then.
    bool Ready() const { return m_ready; }
    CN6Host& Model() { return *m_model; }
    // One host block through the converter.
    void Process();
    // Processes, keeping the result alive for the optimiser.
    void ProcessObserved();
    // The sounding voices and the real-time factor of the blocks `state` ran.
    void ReportCounters(benchmark::State& state);

private:
    struct Owner;
    struct Listener;
    float m_rate;
    long m_block;
    std::unique_ptr<Owner> m_owner;
    std::unique_ptr<CN6Host> m_model;
    std::unique_ptr<Listener> m_listener;
    std::unique_ptr<CFsConverter> m_conv;
    std::vector<std::vector<float>> m_out;
    float* m_ptr[4] = {};
    bool m_ready = false;
};

// Seconds of audio rendered per second of work.
inline benchmark::Counter RealtimeCounter(double audioSeconds) {
    return benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

// One oscillator on `multisound` that holds its notes at full level.
void HeldProgram(PROG& p, int multisound, int cutoff);

// A timbre switched on, at full level, over every key and velocity of
// `channel`.
void PlayingTimbre(TIMBRE& t, int channel);

}  // namespace n6bench
