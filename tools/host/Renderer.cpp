#include "tools/host/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "tools/host/FileUtil.h"
#include "tools/host/HostCommands.h"
#include "tools/host/WavWriter.h"

namespace n6host {

uint64_t Renderer::FrameAt(double micros, double sampleRate) {
    const double f = std::floor(micros * sampleRate / 1e6 + 0.5);
    if (f <= 0.0) return 0;
    // A MIDI file can last longer than any count of frames (a slow tempo
    // over billions of ticks): the count stops at the largest, which the
    // size check refuses.
    constexpr double kNoFrameCount = 18446744073709551616.0;  // 2^64
    return f < kNoFrameCount ? static_cast<uint64_t>(f) : UINT64_MAX;
}

uint64_t Renderer::TotalFrames(const SmfSequence& seq, double sampleRate, double tailSeconds) {
    // No event comes after the end of its track; one at the very end falls
    // in the tail, or past a render without one, where it changes nothing.
    const uint64_t song = FrameAt(seq.endMicros, sampleRate);
    const uint64_t tail = static_cast<uint64_t>(std::llround(tailSeconds * sampleRate));
    return song > UINT64_MAX - tail ? UINT64_MAX : song + tail;
}

namespace {

void FillTimeInfo(vst::VstTimeInfo& ti, const SmfSequence& seq, uint64_t frame, double rate, bool first) {
    const double micros = static_cast<double>(frame) * 1e6 / rate;
    ti.samplePos = static_cast<double>(frame);
    ti.sampleRate = rate;
    ti.nanoSeconds = micros * 1000.0;
    ti.ppqPos = seq.QuartersAtMicros(micros);
    ti.tempo = seq.TempoAtMicros(micros);
    ti.timeSigNumerator = seq.timeSigNumerator;
    ti.timeSigDenominator = seq.timeSigDenominator;
    ti.flags = vst::kVstTransportPlaying | vst::kVstNanosValid | vst::kVstPpqPosValid | vst::kVstTempoValid |
               vst::kVstTimeSigValid | (first ? vst::kVstTransportChanged : 0);
}

// Why a --chunk-in file cannot be a bank chunk, when its start tells: a VST
// bank or program file wraps a chunk in a header of its own, which the
// plug-in would refuse without saying what the file is.
std::string NotABankChunk(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "CcnK", 4) != 0) return "";
    const bool program = std::memcmp(bytes.data() + 8, "FPCh", 4) == 0 || std::memcmp(bytes.data() + 8, "FxCk", 4) == 0;
    return path + " is a host " + (program ? "program file (.fxp)" : "bank file (.fxb)") +
           ", not a bank chunk: --chunk-in takes an all-data file (.n6vxall, saved by the editor's File > Save > "
           "All Data) or a file written by --chunk-out";
}

// A length as "5 h 12 min", or "11 min 40 s" under an hour.
std::string Lasting(double seconds) {
    char text[64];
    if (seconds >= 3600.0) {
        std::snprintf(text, sizeof text, "%.0f h %d min", std::floor(seconds / 3600.0),
                      static_cast<int>(std::fmod(seconds, 3600.0) / 60.0));
    } else {
        std::snprintf(text, sizeof text, "%d min %d s", static_cast<int>(seconds / 60.0),
                      static_cast<int>(std::fmod(seconds, 60.0)));
    }
    return text;
}

// The frame of the sequence's last note-on, if any (the events are in time
// order).
std::optional<uint64_t> LastNoteOnFrame(const SmfSequence& seq, const std::vector<uint64_t>& frames) {
    for (size_t i = seq.events.size(); i-- > 0;)
        if (seq.events[i].IsNoteOn()) return frames[i];
    return std::nullopt;
}

}  // namespace

bool Renderer::Render(VstHost& host, const SmfSequence& seq, const RenderOptions& options, RenderResult* result,
                      std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    vst::AEffect* effect = host.Effect();
    if (!effect) return fail("no plug-in is loaded");
    if (!(options.sampleRate >= kMinRate && options.sampleRate <= kMaxRate)) {
        return fail("the sample rate must be between " + std::to_string(std::lround(kMinRate)) + " and " +
                    std::to_string(std::lround(kMaxRate)) + " Hz");
    }
    if (options.blockSize < 1 || options.blockSize > kMaxBlock) {
        return fail("the block size must be between 1 and " + std::to_string(kMaxBlock));
    }
    const bool autoTail = options.tailSeconds < 0.0;
    if (!autoTail && !(options.tailSeconds <= 3600.0)) {
        return fail("the tail must be between 0 and 3600 seconds");
    }
    const int numOutputs = effect->numOutputs;
    const int numInputs = std::max(effect->numInputs, 0);
    if (numOutputs <= 0) return fail("the plug-in has no outputs");
    if (numOutputs > 1024 || numInputs > 1024) return fail("the plug-in declares an implausible number of pins");
    if (options.program >= 0) {
        if (const std::string why = HostCommands::CheckProgram(options.program, effect->numPrograms); !why.empty())
            return fail(why);
    }
    for (const auto& [index, value] : options.parameters) {
        if (const std::string why = HostCommands::CheckSetting(index, value, effect->numParams); !why.empty())
            return fail(why);
    }
    const int channels = options.allPairs ? numOutputs : std::min(2, numOutputs);
    // With the automatic tail, rendering stops early once the output is quiet.
    const uint64_t sequenceFrames = TotalFrames(seq, options.sampleRate, 0.0);
    const uint64_t total =
        TotalFrames(seq, options.sampleRate, autoTail ? kMaxAutoTailSeconds : options.tailSeconds);
    const float quietLevel = static_cast<float>(std::pow(10.0, kQuietDbfs / 20.0));
    const uint64_t quietFrames = static_cast<uint64_t>(std::llround(kQuietSeconds * options.sampleRate));
    uint64_t quietRun = 0;
    float peak = 0.0f;
    // Compared by division: the product of a very long file's frames and
    // their bytes would wrap past 2^64 to a size that seems to fit.
    const uint64_t maxFrames = WavWriter::kMaxDataBytes / (static_cast<uint64_t>(channels) * 4u);
    if (total > maxFrames) {
        const std::string why = "the render would exceed the 4 GiB size limit of a WAV file";
        if (sequenceFrames <= maxFrames) return fail(why);
        return fail(why + ": the MIDI file lasts " + Lasting(seq.endMicros / 1e6));
    }

    std::vector<uint8_t> chunk;
    if (!options.chunkIn.empty() && !FileUtil::ReadWhole(options.chunkIn, kMaxChunkBytes, &chunk, error)) return false;
    if (!options.chunkIn.empty() && chunk.empty()) return fail(options.chunkIn + " is empty");
    if (const std::string why = NotABankChunk(options.chunkIn, chunk); !why.empty()) return fail(why);

    // Every event as the plug-in receives it, with its frame; each block
    // hands over a contiguous run of them.
    std::vector<vst::VstMidiEvent> midi(seq.events.size());
    std::vector<uint64_t> frames(seq.events.size());
    for (size_t i = 0; i < seq.events.size(); ++i) {
        vst::VstMidiEvent& m = midi[i];
        std::memset(&m, 0, sizeof m);
        m.type = vst::kVstMidiType;
        m.byteSize = sizeof(vst::VstMidiEvent);
        std::memcpy(m.midiData, seq.events[i].bytes, 3);
        frames[i] = FrameAt(seq.events[i].micros, options.sampleRate);
    }
    size_t maxPerBlock = 0;
    for (size_t i = 0; i < frames.size();) {
        const uint64_t blockStart = frames[i] - frames[i] % static_cast<uint64_t>(options.blockSize);
        size_t j = i;
        while (j < frames.size() && frames[j] < blockStart + static_cast<uint64_t>(options.blockSize)) ++j;
        maxPerBlock = std::max(maxPerBlock, j - i);
        i = j;
    }
    // VstEvents: count, reserved, then the event pointers from byte 16.
    std::vector<uint64_t> eventsBuffer(2 + std::max<size_t>(maxPerBlock, 2), 0);
    auto* events = reinterpret_cast<vst::VstEvents*>(eventsBuffer.data());
    char* eventSlots = reinterpret_cast<char*>(eventsBuffer.data()) + offsetof(vst::VstEvents, events);

    const size_t block = static_cast<size_t>(options.blockSize);
    std::vector<std::vector<float>> outBufs(numOutputs, std::vector<float>(block));
    std::vector<std::vector<float>> inBufs(numInputs, std::vector<float>(block, 0.0f));
    std::vector<float*> outPtrs(numOutputs);
    std::vector<float*> inPtrs(std::max(numInputs, 1), nullptr);
    for (int c = 0; c < numOutputs; ++c) outPtrs[c] = outBufs[c].data();
    for (int c = 0; c < numInputs; ++c) inPtrs[c] = inBufs[c].data();
    std::vector<float> interleaved(block * channels);

    WavWriter wav;
    if (!wav.Open(options.outPath, static_cast<uint32_t>(std::lround(options.sampleRate)),
                  static_cast<uint16_t>(channels), error)) {
        return false;
    }

    host.SetSampleRate(options.sampleRate);
    host.SetBlockSize(options.blockSize);
    if (!chunk.empty() && !host.SetChunk(false, chunk)) {
        return fail("the plug-in rejected the chunk in " + options.chunkIn);
    }
    if (options.program >= 0) host.SetProgram(options.program);
    for (const auto& [index, value] : options.parameters) effect->setParameter(effect, index, value);
    host.MainsChanged(true);
    host.StartProcess();
    // An instrument sounds a note some frames after its note-on (the delay
    // it reports, and more inside it), so a note on the file's last tick has
    // not sounded yet when the file ends. The quiet stretch that ends an
    // automatic tail therefore lies wholly after the last note-on and the
    // reported delay: the note is heard, and the tail waits for it to die.
    uint64_t earliestEnd = sequenceFrames;
    if (const std::optional<uint64_t> lastOn = LastNoteOnFrame(seq, frames)) {
        const uint64_t delay = static_cast<uint64_t>(std::max(effect->initialDelay, 0));
        earliestEnd = std::max(earliestEnd, *lastOn + delay + quietFrames);
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration busy{};
    size_t next = 0;
    bool ok = true;
    for (uint64_t start = 0; start < total && ok; start += block) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(block, total - start));
        FillTimeInfo(host.TimeInfo(), seq, start, options.sampleRate, start == 0);
        size_t count = 0;
        while (next + count < frames.size() && frames[next + count] < start + n) {
            vst::VstMidiEvent* m = &midi[next + count];
            m->deltaFrames = static_cast<int32_t>(frames[next + count] - start);
            std::memcpy(eventSlots + count * sizeof(void*), &m, sizeof m);
            ++count;
        }
        for (int c = 0; c < numOutputs; ++c) std::fill_n(outBufs[c].data(), n, 0.0f);
        const Clock::time_point t0 = Clock::now();
        if (count > 0) {
            events->numEvents = static_cast<int32_t>(count);
            events->reserved = 0;
            host.ProcessEvents(events);
            next += count;
        }
        host.Process(inPtrs.data(), outPtrs.data(), static_cast<int32_t>(n));
        busy += Clock::now() - t0;
        // The automatic tail ends on the frame that completes the quiet
        // stretch, whatever the block it falls in.
        size_t kept = n;
        bool quietEnd = false;
        for (size_t f = 0; f < n && !quietEnd; ++f) {
            float loudest = 0.0f;
            for (int c = 0; c < channels; ++c) {
                const float v = outBufs[c][f];
                interleaved[f * channels + c] = v;
                loudest = std::max(loudest, std::fabs(v));
            }
            peak = std::max(peak, loudest);
            quietRun = loudest < quietLevel ? quietRun + 1 : 0;
            if (autoTail && start + f + 1 >= earliestEnd && quietRun >= quietFrames) {
                kept = f + 1;
                quietEnd = true;
            }
        }
        ok = wav.Write(interleaved.data(), kept, error);
        if (quietEnd) break;
    }
    host.StopProcess();
    host.MainsChanged(false);
    host.TimeInfo().flags &= ~(vst::kVstTransportPlaying | vst::kVstTransportChanged);
    if (!ok) return false;

    // Nothing of a failed render replaces a file: the chunk waits beside its
    // place until the WAV file has taken its name.
    std::string chunkTemp;
    if (!options.chunkOut.empty()) {
        std::vector<uint8_t> saved;
        if (!host.GetChunk(false, &saved)) return fail("the plug-in gave no chunk to save");
        if (!FileUtil::WriteTemp(options.chunkOut, saved.data(), saved.size(), &chunkTemp, error)) return false;
    }
    if (!wav.Close(error)) {
        if (!chunkTemp.empty()) FileUtil::DiscardTemp(chunkTemp);
        return false;
    }
    if (std::string why; !chunkTemp.empty() && !FileUtil::PlaceTemp(chunkTemp, options.chunkOut, &why)) {
        return fail("cannot replace " + options.chunkOut + ": " + why + " (" + options.outPath +
                    " is written; " + options.chunkOut + " is as it was)");
    }

    if (result) {
        result->frames = wav.FramesWritten();
        result->channels = channels;
        result->audioSeconds = static_cast<double>(wav.FramesWritten()) / options.sampleRate;
        result->peak = peak;
        result->processSeconds = std::chrono::duration<double>(busy).count();
    }
    return true;
}

}  // namespace n6host
