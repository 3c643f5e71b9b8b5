/*
 * Runs the host on a MIDI file and reads the WAV file it wrote back into samples to measure.
 * RenderSong stores its bytes in a file and hands that to RenderMidiFile, which builds on
 * HostCommand, captures what is printed and calls ReadRenderedWav. The timed measurements turn
 * seconds into frames with the file's rate, so they need a successful read first.
 */
#include "tests/support/RenderedWav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "tests/support/TestEnv.h"

namespace n6test {

namespace {

uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t Le16(const std::string& b, size_t at) { return static_cast<uint16_t>(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

}  // namespace

// Covers frames from a up to but not including b: 0.5 to 1.0 at 44100 is 22050 to 44099. An end
// past the file is cut to its length. The result is a sum, not a mean, so it grows with the time
// span and the number of channels.
double RenderedWav::Energy(double from, double to) const {
    const size_t a = static_cast<size_t>(from * rate);
    const size_t b = std::min(Frames(), static_cast<size_t>(to * rate));
    double e = 0.0;
    for (size_t f = a; f < b; ++f)
        for (int c = 0; c < channels; ++c) e += static_cast<double>(At(f, c)) * At(f, c);
    return e;
}

float RenderedWav::Peak(double from, double to) const {
    const size_t a = static_cast<size_t>(from * rate);
    const size_t b = std::min(Frames(), static_cast<size_t>(to * rate));
    float peak = 0.0f;
    for (size_t f = a; f < b; ++f)
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(At(f, c)));
    return peak;
}

float RenderedWav::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double RenderedWav::RisingFrequency(double from, double to) const {
    const size_t a = static_cast<size_t>(from * rate);
    const size_t b = std::min(Frames(), static_cast<size_t>(to * rate));
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t f = a + 1; f < b; ++f) {
        const float x0 = At(f - 1, 0), x1 = At(f, 0);
        // A sample of exactly zero ends one crossing and cannot start the next, so it is counted
        // once. It also keeps x0 - x1 below zero for the division.
        if (x0 < 0.0f && x1 >= 0.0f) {
            // From -0.25 to 0.75 the line meets zero a quarter of the way, at frame f - 1 + 0.25.
            const double t = static_cast<double>(f - 1) + x0 / (x0 - x1);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    // n crossings span n - 1 periods: three at frames 10, 110 and 210 with rate 44100 give 2 *
    // 44100 / 200 = 441.
    return (crossings - 1) * static_cast<double>(rate) / (last - first);
}

bool ReadRenderedWav(const std::string& path, RenderedWav* wav) {
    const std::string b = ReadFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint32_t len = Le32(b, pos + 4);
        // The loop condition keeps b.size() - pos - 8 from wrapping below zero, and this test
        // keeps the reads below within the file.
        if (len > b.size() - pos - 8) return false;
        if (b.compare(pos, 4, "fmt ") == 0 && len >= 8) {
            wav->format = Le16(b, pos + 8);
            wav->channels = Le16(b, pos + 10);
            wav->rate = static_cast<int>(Le32(b, pos + 12));
            wav->sampleFormat = wav->format;
            if (wav->format == 0xFFFE) {
                // cbSize 22, valid bits, channel mask, then the subformat GUID.
                if (len < 40 || Le16(b, pos + 24) < 22) return false;
                // The chunk's body starts at pos + 8, so the mask is at body offset 20 and the
                // GUID at 24. The GUID's first two bytes hold the format tag.
                wav->channelMask = Le32(b, pos + 28);
                wav->sampleFormat = Le16(b, pos + 32);
            }
            haveFormat = true;
        } else if (b.compare(pos, 4, "data") == 0) {
            // The format chunk has to come before the data, as the channel count gives the samples
            // their layout.
            if (!haveFormat || wav->channels <= 0) return false;
            wav->samples.resize(len / 4);
            for (size_t i = 0; i < wav->samples.size(); ++i) {
                const uint32_t bits = Le32(b, pos + 8 + i * 4);
                std::memcpy(&wav->samples[i], &bits, 4);
            }
            return true;
        }
        // Chunks are padded to an even length that len leaves out: a body of 5 bytes moves pos on
        // by 14.
        pos += 8 + len + (len & 1);
    }
    return false;
}

// Only the folder and the host's path are quoted. env goes in as it stands, so it can hold several
// assignments, and its values must already be fit for the shell.
std::string HostCommand(const std::string& configDir, const std::string& env) {
    std::string command = "env -u N6VX_RESOURCES ";
    if (!configDir.empty()) command += "XDG_CONFIG_HOME=" + Quote(configDir) + " ";
    if (!env.empty()) command += env + " ";
    return command + Quote(HostPath());
}

HostRender RenderMidiFile(const std::string& midiPath, const std::string& args, const RenderConfig& config,
                          const std::string& env) {
    const std::string dir = MakeTempDir("render");
    if (config.own && !config.prefs.empty()) WriteFile(dir + "/com.veltor.n6vx.conf", config.prefs);
    HostRender r;
    // The folder that may hold the preferences also receives out.wav, and being new for each run
    // it has no WAV file from an earlier one.
    r.status = RunCommand(HostCommand(config.own ? dir : "", env) + " render --plugin " + Quote(BundlePath()) +
                              " --midi " + Quote(midiPath) + " --out " + Quote(dir + "/out.wav") + " " + args +
                              " 2>&1",
                          &r.output);
    r.read = ReadRenderedWav(dir + "/out.wav", &r.wav);
    return r;
}

HostRender RenderSong(const std::string& song, const std::string& args, const RenderConfig& config) {
    const std::string path = MakeTempDir("song") + "/song.mid";
    WriteFile(path, song);
    return RenderMidiFile(path, args, config);
}

// The key must start its line and be followed by a colon and a space: "rate" finds "rate: 48000"
// but not "samplerate: 48000".
std::string Field(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    const std::string prefix = key + ": ";
    while (std::getline(lines, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
    return "";
}

}  // namespace n6test
