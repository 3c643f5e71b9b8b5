// A converter listener that renders known signals and logs every callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plugin/CFsConvListener.h"

namespace n6test {

class FsConvTestListener : public CFsConvListener {
public:
    struct Entry {
        enum Kind { kBlock, kEvent, kSetRate, kSetBlock, kDelay, kBegin, kEnd } kind;
        long a;  // block index / message / rate / frames
        long b;  // event time
    };

    // Signal of channel c at engine sample n (n counts every rendered sample).
    std::function<float(int c, int64_t n)> signal = [](int, int64_t) { return 0.0f; };
    // Called after each block is written, with the block's index.
    std::function<void(int64_t block)> afterBlock;

    std::vector<Entry> log;
    int64_t samples = 0;
    int64_t blocks = 0;
    int blocksThisCall = 0;
    std::vector<int> blocksPerCall;

    void OnFsConvProcessReplacing(float**, float** outputs, long frames) override
    {
        for (int c = 0; c < 4; ++c)
            for (long i = 0; i < frames; ++i) outputs[c][i] = signal(c, samples + i);
        samples += frames;
        log.push_back({Entry::kBlock, long(blocks), 0});
        ++blocks;
        ++blocksThisCall;
        if (afterBlock) afterBlock(blocks - 1);
    }
    void OnFsConvMidiEvent(unsigned long message, long time) override
    {
        log.push_back({Entry::kEvent, long(message), time});
    }
    void OnFsConvSetSampleRate(float rate) override { log.push_back({Entry::kSetRate, long(rate), 0}); }
    void OnFsConvSetBlockSize(long frames) override { log.push_back({Entry::kSetBlock, frames, 0}); }
    void OnFsConvInitialDelayChanged(long frames) override { log.push_back({Entry::kDelay, frames, 0}); }
    void OnFsConvBeginProcess() override
    {
        blocksThisCall = 0;
        log.push_back({Entry::kBegin, 0, 0});
    }
    void OnFsConvEndProcess() override
    {
        blocksPerCall.push_back(blocksThisCall);
        log.push_back({Entry::kEnd, 0, 0});
    }

    int Count(Entry::Kind kind) const
    {
        int n = 0;
        for (const Entry& e : log) n += e.kind == kind;
        return n;
    }
};

}  // namespace n6test
