// Cost of the sample-rate converter alone: the engine side is a listener
// that copies a prepared signal, so the figure is the converter's own work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/BenchRig.h"
#include "plugin/CFsConvListener.h"
#include "plugin/CFsConverter.h"

namespace {

class TableListener : public CFsConvListener {
public:
    TableListener()
        : m_table(31250)
    {
        for (size_t i = 0; i < m_table.size(); ++i)
            m_table[i] = float(0.7 * std::sin(2 * 3.14159265358979 * 440.0 * double(i) / 31250.0));
    }
    void OnFsConvProcessReplacing(float**, float** outputs, long frames) override
    {
        for (int c = 0; c < 4; ++c) std::memcpy(outputs[c], &m_table[m_pos], size_t(frames) * sizeof(float));
        m_pos = (m_pos + size_t(frames)) % (m_table.size() - 32);
    }

private:
    std::vector<float> m_table;
    size_t m_pos = 0;
};

// Arguments: host rate, output channels (2 or 4). Host blocks of 512 frames.
void BM_FsConverter(benchmark::State& state)
{
    const float rate = float(state.range(0));
    const int channels = int(state.range(1));
    const long block = 512;
    TableListener listener;
    CFsConverter conv(&listener);
    conv.SetNumProcessedChannels(channels);
    conv.setSampleRate(rate);
    conv.setBlockSize(block);
    conv.Reset();
    std::vector<std::vector<float>> out{size_t(channels), std::vector<float>(size_t(block))};
    float* ptr[4] = {};
    for (int c = 0; c < channels; ++c) ptr[c] = out[size_t(c)].data();

    for (auto _ : state) {
        conv.processReplacing(nullptr, ptr, block);
        benchmark::DoNotOptimize(out[0][0]);
        benchmark::ClobberMemory();
    }
    // Seconds of host audio per second of work.
    state.counters["realtime"] =
        n6bench::RealtimeCounter(double(state.iterations()) * double(block) / double(rate));
}

BENCHMARK(BM_FsConverter)->ArgNames({"rate", "outputs"})->ArgsProduct({{44100, 48000}, {2, 4}});

}  // namespace
