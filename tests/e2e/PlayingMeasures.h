// How the factory sounds play as a musician plays them, measured on what a
// NotePlayer renders: a short passage of chords, a drum groove, drum hits
// of any length, a note's fall as it ends, the decay of a held note, a dip
// of its level, and the pitch and brightness a controller brings.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "tests/e2e/NotePlayer.h"

namespace n6test {

// ---- Renders ----------------------------------------------------------------------

// Runs until the last 50 ms of the kept output lie below `quietDb` (dBFS),
// or `most` seconds have passed.
void RunUntilQuiet(NotePlayer& p, double most, double quietDb);

// A note held for `hold` seconds (0: its note-off comes with its note-on, in
// one block), then left to sound until it lies below -65 dBFS (at most
// `most` seconds), then every sound stopped; its note-on frame. `end` gets
// the frame where it was stopped.
size_t PlayOut(NotePlayer& p, int key, int velocity, double hold, double most, size_t* end);

// How loud a program or combination sounds in music, in dBFS: the mean
// power over two bars of four-part chords from C3 to C6 at velocity 100 in
// half and quarter notes at 90 beats per minute, each sounding until the
// next (played legato); for a drum kit (`drums`), two bars of kick, snare
// and hi-hat in eighths, each hit a sixteenth long. Every sound is
// stopped `after` seconds after the two bars.
double MusicDb(NotePlayer& p, bool drums, double after);

// The loudest sample of ten keys from C3 to C6 (a drum kit's ten sounds)
// struck together at velocity 127, held 1 s and left for 0.5 s, in dBFS;
// then the instance restarts (NotePlayer::Restart), its effects' echoes gone.
double ChordPeakDb(NotePlayer& p, bool drums);

// A split's upper side against its lower at the split point, as each is
// heard: the level of key 60 against key 59 at velocity 100 over the first
// second of each, in dB.
double SplitHeardDb(NotePlayer& p);

// A player of `plugin` in `mode` (NotePlayer::LoadInMode) reading the
// preferences `prefs` (none: the instance's defaults), its host running at
// `rate`; null when it does not load.
std::unique_ptr<NotePlayer> MakePlayer(int mode, const char* prefs = nullptr, double rate = NotePlayer::kRate,
                                       const std::string& plugin = SoundPluginPath());

// Runs `work(player, item)` over items [0, count) on a thread per core the
// process may run on (at most eight), each with a player of its own made by
// `make`; false, having run nothing, when one of them did not load. The instances read the preferences when the
// first of them is made: players with other preferences must not live
// beside them.
bool InParallel(int count, const std::function<std::unique_ptr<NotePlayer>()>& make,
                const std::function<void(NotePlayer&, int)>& work);

// ---- Measures ---------------------------------------------------------------------

// Levels of consecutive windows of `seconds` of the kept output from `from`
// to `to`, in dBFS.
std::vector<double> WindowLevels(const NotePlayer& p, size_t from, size_t to, double seconds);

// A key against its neighbour above: the upper's level against the lower's.
struct KeyStep {
    int key;
    double db;
};
// Each of `keys` and the key above it at velocity 100, held `hold` seconds:
// every key once, from the lowest, each followed, when `restart`, by a
// restart of the instance that takes the effects' echoes away before the next.
std::vector<KeyStep> KeySteps(NotePlayer& p, std::vector<int> keys, double hold, bool restart = false);

// The largest fall of a note's peak level within 4 ms from above `aboveDb`
// (-60 dBFS unless said; silence counts as -110 dBFS), and where it starts,
// in seconds from `from`: a cut, or a release shorter than the envelopes'
// tick, which falls in one straight ramp to nothing.
struct Fall {
    double db = 0.0;
    double at = 0.0;
    double fromDb = -300.0;
};
Fall WorstFall(const NotePlayer& p, size_t from, size_t to, double aboveDb = -60.0);

// How long a sound lasts from `from`: to the end of the last 2 ms window
// above -60 dBFS, in seconds; and its energy over that time, in dB.
struct Hit {
    double seconds = 0.0;
    double energyDb = -300.0;
};
Hit MeasureHit(const NotePlayer& p, size_t from, size_t to);

// The deepest dip of the level (20 ms windows) between `from` and `to`: how
// far it falls below the louder of the level before it and after it,
// whichever is lower, within 0.3 s each way. A note that decays has none;
// a tremolo that gates its note to silence has a deep one.
double DeepestDipDb(const NotePlayer& p, size_t from, size_t to);

// A periodic change of pitch: its rate and its depth (the peak deviation
// of a sine with the same mean square), from the period of the note in
// 20 ms frames every 5 ms, within a semitone of `nominalHz`.
struct Vibrato {
    double hz = 0.0;
    double cents = 0.0;
};
Vibrato MeasureVibrato(const NotePlayer& p, size_t from, size_t to, double nominalHz);

// Brightness: the mean square of the output's first difference over that
// of the output, in dB (higher partials weigh more).
double BrightnessDb(const NotePlayer& p, size_t from, size_t to);

}  // namespace n6test
