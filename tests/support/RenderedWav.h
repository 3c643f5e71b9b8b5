// Songs rendered by n6vx-host into 32-bit float WAV files, read back for the
// tests to measure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace n6test {

// An IEEE float WAV file as written by n6vx-host: interleaved samples.
struct RenderedWav {
    int format = 0;        // the format tag: 3 (IEEE float) or 0xFFFE (extensible)
    int sampleFormat = 0;  // the format of the samples: the tag, or an extensible file's subformat tag
    uint32_t channelMask = 0;  // an extensible file's speaker positions
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    float At(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    }

    // Sum of squares of every channel between two times in seconds.
    double Energy(double from, double to) const;
    // Largest absolute sample of any channel between two times in seconds.
    float Peak(double from, double to) const;
    // Largest absolute sample of the whole file.
    float Peak() const;
    // Frequency from the rising zero crossings of channel 0 between two
    // times, each crossing placed by linear interpolation; 0 with fewer
    // than two crossings.
    double RisingFrequency(double from, double to) const;
};

// Reads a little-endian RIFF/WAVE file of 32-bit samples; false when the
// file is missing, cut short or has no format or data chunk.
bool ReadRenderedWav(const std::string& path, RenderedWav* wav);

// What one run of n6vx-host printed (stdout and stderr) and wrote.
struct HostRender {
    int status = -1;
    std::string output;
    bool read = false;  // the WAV file was there and whole
    RenderedWav wav;

    bool Ok() const { return status == 0 && read; }
};

// Where a render takes its preferences from.
struct RenderConfig {
    // false: the test program's own config folder; true: a fresh folder
    // holding only `prefs` (no file when empty).
    bool own = false;
    std::string prefs;
};

// The start of an n6vx-host command line that leaves resource lookup to the
// bundle: "env -u N6VX_RESOURCES [XDG_CONFIG_HOME=dir] [env] host".
std::string HostCommand(const std::string& configDir = "", const std::string& env = "");

// Renders a MIDI file through the built bundle into a temporary WAV file;
// `args` are further render options (--rate, --tail, --set ...).
// `env` is further environment of the host process ("NAME=value ...").
HostRender RenderMidiFile(const std::string& midiPath, const std::string& args, const RenderConfig& config = {},
                          const std::string& env = "");

// The same for song bytes, written to a temporary MIDI file first.
HostRender RenderSong(const std::string& song, const std::string& args, const RenderConfig& config = {});

// The value of the first "key: value" line of the host's output; empty when
// there is none.
std::string Field(const std::string& text, const std::string& key);

}  // namespace n6test
