/*
 * Plays notes, chords and short pieces on a NotePlayer and reduces the kept output to single
 * figures such as levels, falls, dips, vibrato and brightness. The functions that take a const
 * player only read a stretch of frames; the others add to the output, and some clear it when they
 * are done. A caller therefore plays first, keeps the frame indices, and measures before the next
 * call that clears. Work on many sounds can be shared among threads, each with a player of its
 * own.
 */
#include "tests/e2e/PlayingMeasures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <string>
#include <thread>

#include "tests/e2e/FactorySounds.h"
#include "tests/support/TestEnv.h"

namespace n6test {

namespace {

constexpr double kAudibleDb = -60.0;
constexpr double kSilenceDb = -110.0;
constexpr double kShortWindow = 0.002;

double Db(double power) { return 10.0 * std::log10(std::max(power, 1e-30)); }

// Quarter and eighth notes at 90 beats per minute.
constexpr double kQuarter = 60.0 / 90.0;
constexpr double kEighth = kQuarter / 2.0;
// The chord passage (2+1+1+2+1+1 quarters) and the groove (16 eighths) both last these eight
// quarters, about 5.33 s.
constexpr double kBars = 8.0 * kQuarter;

struct PassageChord {
    int keys[4];
    int quarters;
};
// C, F, G, C, F, G7: bass from C3, soprano up to C6.
constexpr PassageChord kPassage[] = {
    {{48, 55, 64, 72}, 2}, {{53, 60, 69, 77}, 1}, {{55, 62, 71, 79}, 1},
    {{60, 67, 76, 84}, 2}, {{53, 65, 72, 81}, 1}, {{55, 65, 71, 79}, 1},
};
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kCrash = 49;
// Ten keys from C3 to C6 at once; a drum program's ten kit sounds.
const std::vector<int> kChord = {48, 52, 55, 60, 64, 67, 72, 76, 79, 84};
const std::vector<int> kKitChord = {35, 36, 38, 40, 42, 46, 49, 51, 41, 45};

void StopAll(NotePlayer& p, double after) {
    p.Run(after);
    p.Send(0xB0, 120, 0);
    p.Run(0.024);
}

// The chords of MusicDb.
double PassageDb(NotePlayer& p, double after) {
    const size_t on = p.left.size();
    const int* sounding = nullptr;
    for (const PassageChord& c : kPassage) {
        // The old chord's note-offs are queued with the new chord's note-ons, so both go out in
        // one block with no gap between chords.
        if (sounding)
            for (int i = 0; i < 4; ++i) p.Send(0x80, sounding[i], 0);
        for (int k : c.keys) p.Send(0x90, k, 100);
        sounding = c.keys;
        p.Run(c.quarters * kQuarter);
    }
    for (int i = 0; i < 4; ++i) p.Send(0x80, sounding[i], 0);
    // Measured before StopAll, so the last chord's release is not part of the level.
    const double db = LevelDb(p, on, 0.0, kBars);
    StopAll(p, after);
    return db;
}

// The drum kit's groove of MusicDb.
double GrooveDb(NotePlayer& p, double after) {
    const size_t on = p.left.size();
    for (int e = 0; e < 16; ++e) {
        std::vector<int> keys = {kClosedHat};
        if (e % 4 == 0) keys.push_back(kKick);
        if (e % 4 == 2) keys.push_back(kSnare);
        if (e == 0) keys.push_back(kCrash);
        for (int k : keys) p.Send(0x90, k, 100);
        p.Run(kEighth / 2.0);
        for (int k : keys) p.Send(0x80, k, 0);
        p.Run(kEighth / 2.0);
    }
    const double db = LevelDb(p, on, 0.0, kBars);
    StopAll(p, after);
    return db;
}

}  // namespace

void RunUntilQuiet(NotePlayer& p, double most, double quietDb) {
    const size_t start = p.left.size();
    while (p.left.size() < start + Frame(most)) {
        p.Run(0.05);
        // Run rounds up to whole blocks, so at kRate it adds 1750 frames, more than the 1562
        // measured here, and the subtraction cannot pass below zero.
        const size_t n = p.left.size();
        if (LevelDb(p, n - Frame(0.05), 0.0, 0.05) < quietDb) return;
    }
}

size_t PlayOut(NotePlayer& p, int key, int velocity, double hold, double most, size_t* end) {
    p.Send(0x90, key, velocity);
    const size_t on = p.left.size();
    if (hold > 0.0) p.Run(hold);
    p.Send(0x80, key, 0);
    // Below -60 dBFS no fall counts: a little below it is enough.
    RunUntilQuiet(p, most, -65.0);
    // Noted before all sound is stopped, so the stretch up to here holds the sound's own decay and
    // not the cut.
    if (end) *end = p.left.size();
    p.Send(0xB0, 120, 0);
    p.Run(0.024);
    return on;
}

double MusicDb(NotePlayer& p, bool drums, double after) { return drums ? GrooveDb(p, after) : PassageDb(p, after); }

double ChordPeakDb(NotePlayer& p, bool drums) {
    const size_t on = p.Chord(drums ? kKitChord : kChord, 127, 1.0, 0.5);
    const double peak = PeakOf(p, on, 1.5);
    p.Restart();
    p.Clear();
    return peak > 0.0 ? 20.0 * std::log10(peak) : -300.0;
}

double SplitHeardDb(NotePlayer& p) {
    const size_t lower = p.Play(59, 100, 0, 1.0);
    const size_t upper = p.Play(60, 100, 0, 1.0);
    return LevelDb(p, upper, 0.0, 1.0) - LevelDb(p, lower, 0.0, 1.0);
}

std::unique_ptr<NotePlayer> MakePlayer(int mode, const char* prefs, double rate, const std::string& plugin) {
    // Declared out here so that it lives until the instance has loaded with these preferences
    // written.
    std::unique_ptr<DryPreferences> written;
    if (prefs) {
        written = std::make_unique<DryPreferences>(prefs);
        if (!written->Written()) return nullptr;
    }
    auto p = std::make_unique<NotePlayer>(rate, plugin);
    std::string error;
    if (!p->LoadInMode(mode, &error)) p.reset();
    return p;
}

bool InParallel(int count, const std::function<std::unique_ptr<NotePlayer>()>& make,
                const std::function<void(NotePlayer&, int)>& work) {
    const unsigned threads = std::min(UsableCores(), 8u);
    std::vector<std::unique_ptr<NotePlayer>> players;
    // Players are made one after another on the calling thread, and a failure returns false before
    // any work has begun.
    for (unsigned t = 0; t < threads; ++t) {
        players.push_back(make());
        if (!players.back()) return false;
    }
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            // Each index is handed out once, to whichever thread is free. Calls of work overlap,
            // so they must keep their results apart, say by index, and a player comes back in the
            // state its last index left.
            for (int i = next++; i < count; i = next++) work(*players[t], i);
        });
    for (std::thread& t : pool) t.join();
    return true;
}

std::vector<double> WindowLevels(const NotePlayer& p, size_t from, size_t to, double seconds) {
    std::vector<double> levels;
    const size_t window = Frame(seconds);
    for (size_t a = from; a + window <= std::min(to, p.left.size()); a += window)
        levels.push_back(LevelDb(p, a, 0.0, seconds));
    return levels;
}

std::vector<KeyStep> KeySteps(NotePlayer& p, std::vector<int> keys, double hold, bool restart) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    std::map<int, double> levels;
    // Each key's upper neighbour is needed too, and the map shares common ones: keys 60 and 61
    // play 60, 61 and 62, not four notes.
    for (int key : keys) levels[key] = levels[key + 1] = 0.0;
    for (auto& [key, db] : levels) {
        const size_t on = p.Play(key, 100, 0, hold);
        db = LevelDb(p, on, 0.0, hold);
        if (restart) p.Restart();
        p.Clear();
    }
    std::vector<KeyStep> steps;
    for (int key : keys) steps.push_back({key, levels[key + 1] - levels[key]});
    return steps;
}

Fall WorstFall(const NotePlayer& p, size_t from, size_t to, double aboveDb) {
    // The envelope: the largest sample of the 80 ms before each millisecond,
    // longer than a period of the lowest note a key sounds (key 21 an octave
    // down, in a split's lower zone: 73 ms), so that a low note's own wave
    // does not count as falls. A cut still falls in full, once the window
    // has passed the last of the sound.
    constexpr size_t kHold = 80;
    const size_t ms = Frame(0.001);
    to = std::min(to, p.left.size());
    std::vector<double> peaks;
    for (size_t a = from; a + ms <= to; a += ms) peaks.push_back(PeakOf(p, a, 0.001));
    std::vector<double> envelope;
    for (size_t i = kHold; i <= peaks.size(); ++i)
        envelope.push_back(20.0 * std::log10(std::max(*std::max_element(peaks.begin() + long(i - kHold), peaks.begin() + long(i)), 1e-15)));
    Fall worst;
    // Compares points 4 ms apart. With the -110 dB floor, a cut from -20 dB to nothing counts as
    // 90 dB. The time reported is where the window of envelope[i] ends, hence i + kHold.
    for (size_t i = 0; i + 4 < envelope.size(); ++i) {
        if (envelope[i] <= aboveDb) continue;
        const double fall = envelope[i] - std::max(envelope[i + 4], kSilenceDb);
        if (fall > worst.db) worst = {fall, double(i + kHold) * 0.001, envelope[i]};
    }
    return worst;
}

Hit MeasureHit(const NotePlayer& p, size_t from, size_t to) {
    const std::vector<double> l = WindowLevels(p, from, to, kShortWindow);
    // The length runs to the end of the last window above -60 dB, whatever gaps come before: a
    // last index of 49 gives 0.1 s. The energy is a sum, so a longer hit scores higher.
    Hit h;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] > kAudibleDb) h.seconds = double(i + 1) * kShortWindow;
    h.energyDb = Db(Energy(p, from, to));
    return h;
}

double DeepestDipDb(const NotePlayer& p, size_t from, size_t to) {
    constexpr double kWindow = 0.02;
    constexpr size_t kReach = 15;  // windows: 0.3 s
    const std::vector<double> l = WindowLevels(p, from, to, kWindow);
    double deepest = 0.0;
    // Window j is set against the loudest of the 15 before and of the 15 after, and the lower of
    // the two counts, so a plain decay or attack is no dip: -10 before, -40 at j and -14 after
    // give 26 dB. Fewer than 31 windows give 0.
    for (size_t j = kReach; j + kReach < l.size(); ++j) {
        const double before = *std::max_element(l.begin() + long(j - kReach), l.begin() + long(j));
        const double after = *std::max_element(l.begin() + long(j + 1), l.begin() + long(j + kReach + 1));
        if (before <= kAudibleDb) continue;
        deepest = std::max(deepest, std::min(before, after) - std::max(l[j], kSilenceDb));
    }
    return deepest;
}

Vibrato MeasureVibrato(const NotePlayer& p, size_t from, size_t to, double nominalHz) {
    const std::vector<double> x = Mono(p, from, to);
    // Each 20 ms frame's pitch is the lag at which the sound best matches itself. For 440 Hz the
    // period is 71.02 frames, and the best lag is sought from 67 to 76.
    const double period = NotePlayer::kRate / nominalHz;
    // Within a semitone either way: a vibrato's reach, well short of an octave.
    const int shortest = int(std::floor(period / 1.0595)), longest = int(std::ceil(period * 1.0595));
    const size_t frame = Frame(0.02), hop = Frame(0.005);
    std::vector<double> cents;
    // The bound keeps x[i + lag] inside x for the largest lag, longest + 1. The lags one beyond
    // each end serve the parabola below.
    for (size_t a = 0; a + frame + size_t(longest) + 1 < x.size(); a += hop) {
        std::vector<double> r(size_t(longest + 2), -2.0);
        for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (size_t i = a; i < a + frame; ++i) {
                xy += x[i] * x[i + size_t(lag)];
                xx += x[i] * x[i];
                yy += x[i + size_t(lag)] * x[i + size_t(lag)];
            }
            r[size_t(lag)] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
        }
        int best = shortest;
        for (int lag = shortest; lag <= longest; ++lag)
            if (r[size_t(lag)] > r[size_t(best)]) best = lag;
        const double y0 = r[size_t(best - 1)], y1 = r[size_t(best)], y2 = r[size_t(best + 1)];
        // A parabola through the best lag and its neighbours gives the fraction, as one whole lag
        // near 71 is about 24 cents. Without a true maximum the shift stays 0.
        const double denominator = y0 - 2.0 * y1 + y2;
        const double shift = denominator < 0.0 ? std::clamp(0.5 * (y0 - y2) / denominator, -0.5, 0.5) : 0.0;
        cents.push_back(1200.0 * std::log2(period / (best + shift)));
    }
    Vibrato v;
    if (cents.size() < 8) return v;
    // A moving mean over three frames quietens the estimate's own noise.
    std::vector<double> smooth;
    for (size_t i = 1; i + 1 < cents.size(); ++i) smooth.push_back((cents[i - 1] + cents[i] + cents[i + 1]) / 3.0);
    double mean = 0.0;
    for (double c : smooth) mean += c;
    mean /= double(smooth.size());
    double square = 0.0;
    for (double c : smooth) square += (c - mean) * (c - mean);
    // Root 2 times the RMS is the peak of a sine, so a swing of 20 cents either way reads about
    // 20.
    v.cents = std::sqrt(2.0 * square / double(smooth.size()));
    // Rate: the upward crossings of the mean, with a little hysteresis.
    const double band = 0.25 * v.cents;
    std::vector<size_t> ups;
    bool low = false;
    for (size_t i = 0; i < smooth.size(); ++i) {
        if (smooth[i] < mean - band) low = true;
        if (low && smooth[i] > mean + band) {
            ups.push_back(i);
            low = false;
        }
    }
    // The crossings span one period fewer than their number: three over 80 hops of 156 frames are
    // 2 periods in 0.4 s, about 5 Hz.
    if (ups.size() >= 2)
        v.hz = double(ups.size() - 1) / (double(ups.back() - ups.front()) * double(hop) / NotePlayer::kRate);
    return v;
}

double BrightnessDb(const NotePlayer& p, size_t from, size_t to) {
    const std::vector<double> x = Mono(p, from, to);
    double e = 0.0, d = 0.0;
    // The difference between neighbouring samples grows with frequency, about 6 dB an octave at
    // low pitches, and setting it against the signal's own energy takes the loudness out. Silence
    // gives 0 dB, both sums being at Db's floor.
    for (size_t i = 1; i < x.size(); ++i) {
        e += x[i] * x[i];
        d += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return Db(d) - Db(e);
}

}  // namespace n6test
