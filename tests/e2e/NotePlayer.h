// One instance of the built instrument played note by note at the engine's
// own rate (no converter in between) unless told another host rate, through
// the public interface, with what it outputs kept for the tests to measure.
// Shared by the tests that play the factory sounds one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

namespace n6test {

class NotePlayer {
public:
    static constexpr double kRate = 31250.0;
    static constexpr int kBlock = 250;  // 8 ms at the engine's rate

    // A host running at `rate` (the measures of this file's second part
    // read the output at the engine's rate) that loads `plugin`.
    explicit NotePlayer(double rate = kRate, std::string plugin = SoundPluginPath())
        : m_rate(rate), m_plugin(std::move(plugin)) {}
    double Rate() const { return m_rate; }

    // Loads the plug-in; `programMode` puts the new instance in Program mode
    // (through a bank chunk of its own state with the mode changed), so
    // that the host's programs are the programs of the first bank.
    bool Load(bool programMode, std::string* error) { return LoadInMode(programMode ? kProgramMode : 0, error); }
    // The same in any mode: 0 Combination (as a new instance starts), 1
    // Multi, 2 Program.
    static constexpr int kProgramMode = 2;
    bool LoadInMode(int mode, std::string* error);
    ~NotePlayer();

    // Chooses host program `program` and lets it settle; the kept output
    // starts afresh.
    void Select(int program);
    void Solo(int timbre, bool on);
    // A note held for `hold` seconds, then every sound on the channel
    // stopped, so that no release reaches the next note; its note-on frame
    // in the kept output. A bend (-8192..8191) is sent before and taken
    // back after.
    size_t Play(int key, int velocity, int bend, double hold);
    // Several keys struck at once, held for `hold` seconds, then released
    // and left for `after` seconds; their note-on frame.
    size_t Chord(const std::vector<int>& keys, int velocity, double hold, double after);

    // The host's tempo from the next block on (120 beats a minute unless set).
    void SetTempo(double bpm);

    // The host stops the instance's audio and starts it again: every sound,
    // and the effects' memory with its echoes, is gone, as after a long rest
    // (which would take as long to render as a note).
    void Restart();

    void Send(int status, int d1, int d2);
    void Run(double seconds);
    void Clear();

    // Both channels summed over every output pair, as a listener hears them.
    std::vector<float> left, right;

private:
    n6host::VstHost m_host;
    double m_rate;
    std::string m_plugin;
    double m_tempo = 120.0;
    std::vector<std::vector<float>> m_out;
    std::vector<int> m_solo;
    std::vector<std::vector<uint8_t>> m_pending;
    uint64_t m_frames = 0;
};

// Puts a loaded instance in `mode` (0 Combination, 1 Multi, 2 Program)
// through a bank chunk of its own state with the mode changed.
bool SetMode(n6host::VstHost& host, uint32_t mode, std::string* error);
// The bank chunk of a new instance put in `mode`, in a file for render's
// --chunk-in; made once per mode. "" when it cannot be made, and `error`
// says why.
std::string ModeChunkFile(uint32_t mode, std::string* error);

// ---- Measures of the kept output --------------------------------------------

size_t Frame(double seconds);
// The pitch of `key` (a fraction of a semitone: detuned) in equal
// temperament, A4 at 440 Hz.
double KeyHz(double key);
// Sum of squares of both channels over frames [a, b).
double Energy(const NotePlayer& p, size_t a, size_t b);
// Mean power of both channels over [on + from, on + to), in dB of full scale.
double LevelDb(const NotePlayer& p, size_t on, double from, double to);
// The loudest 50 ms of a note within `hold` seconds of its start, in dB:
// how loud it sounds once it has come up.
double LoudestDb(const NotePlayer& p, size_t on, double hold);
// Largest absolute sample of either channel from `on` for `seconds`.
double PeakOf(const NotePlayer& p, size_t on, double seconds);
// The two channels summed, frames [a, b).
std::vector<double> Mono(const NotePlayer& p, size_t a, size_t b);
// Applies a Hann window in place.
void Hann(std::vector<double>& x);
// Power of the component at `hz` in x (Goertzel), relative.
double PowerAt(const std::vector<double>& x, double hz);
// The pitch of a note: the frequency of the strongest spectral peak within
// four semitones of `nearHz`, in a Hann-windowed stretch of the note from
// 30 ms after its start `on` (up to 0.33 s: the note must sound that long),
// searched every 20 cents, then refined to a quarter cent.
double PeakHz(const NotePlayer& p, size_t on, double nearHz);

}  // namespace n6test
