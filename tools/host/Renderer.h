// Plays a MIDI sequence through a loaded plug-in, block by block, and writes
// what it outputs to a 32-bit float WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/host/SmfReader.h"
#include "tools/host/VstHost.h"

namespace n6host {

struct RenderOptions {
    std::string outPath;
    double sampleRate = 44100.0;
    int32_t blockSize = 512;
    // Seconds rendered after the sequence; below 0 (the default): until the
    // output has stayed below kQuietDbfs for kQuietSeconds, all of them after
    // the last note-on and the plug-in's reported delay, at most
    // kMaxAutoTailSeconds, decided frame by frame.
    double tailSeconds = -1.0;
    std::string chunkIn;   // bank chunk applied before rendering
    std::string chunkOut;  // bank chunk saved after rendering
    int32_t program = -1;  // program chosen before rendering; -1 keeps the plug-in's
    bool allPairs = false;  // every output, or only the first pair (stereo)
    // Host parameter values (index, 0..1) set before rendering, in order.
    std::vector<std::pair<int32_t, float>> parameters;
};

struct RenderResult {
    uint64_t frames = 0;
    int channels = 0;
    double audioSeconds = 0.0;
    double processSeconds = 0.0;  // wall time spent in the plug-in's calls
    float peak = 0.0f;            // largest magnitude written
    double Realtime() const { return processSeconds > 0 ? audioSeconds / processSeconds : 0.0; }
};

class Renderer {
public:
    static constexpr size_t kMaxChunkBytes = 512u << 20;
    static constexpr int32_t kMaxBlock = 65536;
    // The sample rates the instrument takes; it ignores others and keeps its
    // previous rate, which would play the piece at the wrong speed.
    static constexpr double kMinRate = 8000.0;
    static constexpr double kMaxRate = 768000.0;
    static constexpr double kQuietDbfs = -90.0;
    static constexpr double kQuietSeconds = 0.1;
    static constexpr double kMaxAutoTailSeconds = 30.0;

    // The sample frame at which an event at `micros` sounds; UINT64_MAX for
    // one past any count of frames.
    static uint64_t FrameAt(double micros, double sampleRate);
    // Frames rendered in all: the sequence to the end of its longest track,
    // then the tail; UINT64_MAX when that is past any count.
    static uint64_t TotalFrames(const SmfSequence& seq, double sampleRate, double tailSeconds);

    static bool Render(VstHost& host, const SmfSequence& seq, const RenderOptions& options, RenderResult* result,
                       std::string* error);
};

}  // namespace n6host
