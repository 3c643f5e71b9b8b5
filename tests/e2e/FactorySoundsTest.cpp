// The factory combinations answer the player: each zone of each of the host's
// 100 programs is played on its own (its track soloed, the effects off)
// through the built instrument at the engine's own rate, and its notes are
// measured: soft against hard notes by the kind of sound, the pitch of its
// key, a full pitch bend, the octave, the note starts, and the two sides of
// a split at the split point.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tg/CN6SampleSetLayout.h"
#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6SoundNameTable.h"
#include "model/data/COMBI.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

namespace {

using Cat = CN6BankCatalogue;
using Layout = CN6SampleSetLayout;

constexpr double kRate = 31250.0;  // the engine's rate: no converter in between
constexpr int kBlock = 250;        // 8 ms
constexpr double kPi = 3.14159265358979323846;

using enum CN6SoundNameTable::Category;

// How much louder a note at velocity 127 is than one at velocity 30, by the
// kind of sound: the first row whose categories the program has decides; a
// sound whose samples never loop is struck or plucked whatever its category.
struct VelocityRange {
    const char* kind;
    uint16_t categories;
    double lowDb, highDb;
};
constexpr VelocityRange kStruck{"struck or plucked", kPiano | kKeys | kBell | kPluck | kBass | kDrum, 15.0, 25.0};
constexpr VelocityRange kVelocityRanges[] = {
    kStruck,
    {"organ", kOrgan, -1.0, 3.0},  // little or none
    {"pad, strings or choir", kPad | kStr | kVox, 2.0, 8.0},  // a few dB
    {"wind or brass", kWind | kBrass, 6.0, 14.0},
    {"synth, motion or effect", 0xFFFF, 3.0, 10.0},
};

// A step at a note's start above this many times the note's usual slope is a click.
constexpr double kMaxOnsetStep = 8.0;
constexpr double kMaxCents = 10.0;   // a key's pitch, a bend, an octave
constexpr double kMaxSplitDb = 6.0;  // the two sides of a split at the split point

double Cents(double ratio) { return 1200.0 * std::log2(ratio); }
double KeyHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

// One timbre of a combination as the preset data has it.
struct Zone {
    int timbre = 0;
    int bottom = 0, top = 127;
    int transpose = 0;
    const VelocityRange* velocity = nullptr;
    bool pitched = true;  // plays the keys' pitches (not drums, not a fixed-pitch multisound)
    std::string sound;
};

struct Combination {
    std::string name;
    std::vector<Zone> zones;
    bool split = false;
};

// What the bundle's preset data says each of the host's programs plays.
std::vector<Combination> ReadFactoryCombinations() {
    const std::string dir = n6test::BundlePath() + "/Contents/Resources/";
    const std::string prog = n6test::ReadFile(dir + "preset_prog.bin");
    const std::string combi = n6test::ReadFile(dir + "preset_combi.bin");
    const std::string drum = n6test::ReadFile(dir + "preset_drumkit.bin");
    auto cat = std::make_unique<Cat>();
    std::vector<Combination> out;
    if (!cat->SetPresetData(prog.data(), prog.size(), combi.data(), combi.size(), drum.data(), drum.size()))
        return out;
    bool looped[Layout::kMultisounds] = {};
    bool fixedPitch[Layout::kMultisounds] = {};
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        if (s.split < 0) continue;
        looped[s.sound] = looped[s.sound] || s.loop;
        fixedPitch[s.sound] = fixedPitch[s.sound] || s.fixedPitch;
    }
    auto c = std::make_unique<COMBI>();
    for (int n = 0; n < 100; ++n) {
        cat->GetCombiDataFromBrowser(c.get(), 0, n);
        Combination entry;
        char name[13];
        GetCombiName(*c, name);
        entry.name = name;
        for (int t = 0; t < CombiOfs::TrackCount; ++t) {
            const TIMBRE& tb = CombiTimbre(*c, t);
            if (TimbreOff(tb)) continue;
            const PROG& p = CombiProg(*c, t);
            Zone z;
            z.timbre = t;
            z.bottom = TimbreKeyWindowBottom(tb);
            z.top = TimbreKeyWindowTop(tb);
            z.transpose = TimbreTranspose(tb);
            const bool drums = ProgOscMode(p) >= 2;
            const int ms = std::min<int>(ProgOsc1MsNumber(p), Layout::kMultisounds - 1);
            z.pitched = !drums && !fixedPitch[ms];
            z.velocity = &kVelocityRanges[std::size(kVelocityRanges) - 1];
            for (const VelocityRange& r : kVelocityRanges)
                if (ProgInst(p) & r.categories) {
                    z.velocity = &r;
                    break;
                }
            if (!drums && !looped[ms]) z.velocity = &kStruck;
            char progName[13];
            GetProgName(p, progName);
            z.sound = progName;
            entry.split = entry.split || z.bottom > 0 || z.top < 127;
            entry.zones.push_back(z);
        }
        out.push_back(entry);
    }
    return out;
}

// The instrument's preferences with both effect stages off while the
// object lives (the instance reads them when it is made); the folder and
// file as they were come back afterwards, so that other tests in the
// program see none of it.
class DryPreferences {
public:
    DryPreferences() {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (!config) return;
        m_folder = config;
        m_madeFolder = !std::filesystem::exists(m_folder);
        std::filesystem::create_directories(m_folder);
        m_path = m_folder + "/com.veltor.n6vx.conf";
        m_had = std::filesystem::exists(m_path);
        if (m_had) m_before = n6test::ReadFile(m_path);
        n6test::WriteFile(m_path, "InsertFxDisable=1\nMasterFxDisable=1\n");
    }
    ~DryPreferences() {
        if (m_path.empty()) return;
        std::error_code ignored;
        if (m_had)
            n6test::WriteFile(m_path, m_before);
        else
            std::filesystem::remove(m_path, ignored);
        if (m_madeFolder) std::filesystem::remove(m_folder, ignored);
    }
    bool Written() const {
        return !m_path.empty() && n6test::ReadFile(m_path).find("MasterFxDisable=1") != std::string::npos;
    }

private:
    std::string m_folder, m_path, m_before;
    bool m_had = false, m_madeFolder = false;
};

// One instance of the instrument, played note by note; what it outputs is
// kept.
class Player {
public:
    bool Load(std::string* error) {
        if (!m_host.Load(n6test::PluginPath(), error)) return false;
        m_host.SetSampleRate(kRate);
        m_host.SetBlockSize(kBlock);
        const vst::AEffect* e = m_host.Effect();
        m_out.assign(static_cast<size_t>(e->numOutputs), std::vector<float>(kBlock));
        for (int t = 0; t < CombiOfs::TrackCount; ++t)
            for (int i = 0; i < e->numParams; ++i)
                if (m_host.ParamName(i) == "TRACK" + std::to_string(t + 1) + " SOLO") m_solo[t] = i;
        vst::VstTimeInfo& ti = m_host.TimeInfo();
        ti.sampleRate = kRate;
        ti.tempo = 120.0;
        ti.timeSigNumerator = ti.timeSigDenominator = 4;
        ti.flags = vst::kVstTransportPlaying | vst::kVstPpqPosValid | vst::kVstTempoValid | vst::kVstTimeSigValid;
        m_host.MainsChanged(true);
        m_host.StartProcess();
        return true;
    }
    ~Player() {
        if (!m_host.IsLoaded()) return;
        m_host.StopProcess();
        m_host.MainsChanged(false);
        m_host.Unload();
    }

    void Select(int program) {
        m_host.SetProgram(program);
        Run(0.05);
        left.clear();
        right.clear();
    }
    void Solo(int timbre, bool on) {
        if (m_solo[timbre] >= 0) m_host.Effect()->setParameter(m_host.Effect(), m_solo[timbre], on ? 1.0f : 0.0f);
    }
    // A note held for `hold` seconds, then everything on the channel
    // silenced; its note-on frame in the kept output.
    size_t Play(int key, int velocity, int bend, double hold) {
        if (bend != 0) Send(0xE0, (bend + 8192) & 127, (bend + 8192) >> 7);
        Send(0x90, key, velocity);
        const size_t on = left.size();
        Run(hold);
        Send(0x80, key, 0);
        Send(0xB0, 120, 0);  // all sound off: the release does not reach the next note
        if (bend != 0) Send(0xE0, 0, 64);
        Run(0.024);
        return on;
    }

    std::vector<float> left, right;

private:
    void Send(int status, int d1, int d2) {
        vst::VstMidiEvent m{};
        m.type = vst::kVstMidiType;
        m.byteSize = sizeof m;
        m.midiData[0] = static_cast<char>(status);
        m.midiData[1] = static_cast<char>(d1);
        m.midiData[2] = static_cast<char>(d2);
        m_pending.push_back(m);
    }
    void Run(double seconds) {
        const size_t blocks = static_cast<size_t>(std::ceil(seconds * kRate / kBlock));
        std::vector<float*> outs;
        for (auto& o : m_out) outs.push_back(o.data());
        for (size_t b = 0; b < blocks; ++b) {
            if (!m_pending.empty()) {
                std::vector<uint8_t> list(sizeof(vst::VstEvents) + m_pending.size() * sizeof(void*));
                auto* events = reinterpret_cast<vst::VstEvents*>(list.data());
                events->numEvents = static_cast<int32_t>(m_pending.size());
                for (size_t i = 0; i < m_pending.size(); ++i)
                    vst::EventSlots(events)[i] = reinterpret_cast<vst::VstEvent*>(&m_pending[i]);
                m_host.ProcessEvents(events);
                m_pending.clear();
            }
            vst::VstTimeInfo& ti = m_host.TimeInfo();
            ti.samplePos = static_cast<double>(m_frames);
            ti.ppqPos = static_cast<double>(m_frames) / kRate * 2.0;
            for (auto& o : m_out) std::fill(o.begin(), o.end(), 0.0f);
            m_host.Process(nullptr, outs.data(), kBlock);
            // Every output pair (the third timbre of a combination has one of its own).
            for (int i = 0; i < kBlock; ++i) {
                float l = 0.0f, r = 0.0f;
                for (size_t o = 0; o + 1 < m_out.size(); o += 2) l += m_out[o][size_t(i)], r += m_out[o + 1][size_t(i)];
                left.push_back(l);
                right.push_back(r);
            }
            m_frames += kBlock;
        }
    }

    n6host::VstHost m_host;
    std::vector<std::vector<float>> m_out;
    int m_solo[CombiOfs::TrackCount] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<vst::VstMidiEvent> m_pending;
    uint64_t m_frames = 0;
};

// ---- Measures of the kept output --------------------------------------------

size_t Frame(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Mean power of both channels over [on + from, on + to), in dB.
double LevelDb(const Player& p, size_t on, double from, double to) {
    const size_t a = on + Frame(from), b = std::min(p.left.size(), on + Frame(to));
    double e = 0.0;
    for (size_t i = a; i < b; ++i) e += double(p.left[i]) * p.left[i] + double(p.right[i]) * p.right[i];
    return 10.0 * std::log10(std::max(e / double(std::max<size_t>(b - a, 1)), 1e-30));
}

// The loudest 50 ms of a note, in dB: how loud it sounds once it has come up.
double LoudestDb(const Player& p, size_t on, double hold) {
    double best = -300.0;
    for (double t = 0.0; t + 0.05 <= hold; t += 0.025) best = std::max(best, LevelDb(p, on, t, t + 0.05));
    return best;
}

std::vector<double> Mono(const Player& p, size_t a, size_t b) {
    std::vector<double> m;
    for (size_t i = a; i < std::min(b, p.left.size()); ++i) m.push_back(double(p.left[i]) + p.right[i]);
    return m;
}

// Frequency of the strongest spectral peak within four semitones of
// `nearHz`: a Hann-windowed stretch of the note (ending before the note
// does), searched every 20 cents, then refined to a quarter cent.
double PeakHz(const Player& p, size_t on, double nearHz) {
    const double length = std::clamp(40.0 / nearHz, 0.12, 0.3);
    std::vector<double> x = Mono(p, on + Frame(0.03), on + Frame(0.03 + length));
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i) x[i] *= 0.5 - 0.5 * std::cos(2.0 * kPi * double(i) / double(n));
    auto power = [&](double cents) {  // Goertzel
        const double c = 2.0 * std::cos(2.0 * kPi * nearHz * std::pow(2.0, cents / 1200.0) / kRate);
        double s1 = 0.0, s2 = 0.0;
        for (double v : x) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return s1 * s1 + s2 * s2 - c * s1 * s2;
    };
    double bestCents = 0.0, best = -1.0;
    auto consider = [&](double cents) {
        const double m = power(cents);
        if (m > best) best = m, bestCents = cents;
    };
    for (double c = -400.0; c <= 400.0; c += 20.0) consider(c);
    for (double span = 10.0; span >= 0.25; span /= 2.0) {
        const double centre = bestCents;
        consider(centre - span);
        consider(centre + span);
    }
    return nearHz * std::pow(2.0, bestCents / 1200.0);
}

// A click where the note starts: its voice starts a few milliseconds after
// the note-on; the largest step of its first half millisecond over the RMS
// step of the ten milliseconds that follow (a bright attack rises there too).
double OnsetStep(const Player& p, size_t on) {
    const std::vector<double> m = Mono(p, on, on + Frame(0.03));
    size_t start = 0;
    while (start < m.size() && std::fabs(m[start]) < 1e-6) ++start;
    if (start + Frame(0.011) >= m.size()) return 0.0;
    double step = 0.0, usual = 0.0;
    for (size_t i = start; i < start + Frame(0.0005); ++i)
        step = std::max(step, std::fabs(m[i] - (i ? m[i - 1] : 0.0)));
    const size_t a = start + Frame(0.001), b = start + Frame(0.011);
    for (size_t i = a; i < b; ++i) usual += (m[i] - m[i - 1]) * (m[i] - m[i - 1]);
    usual = std::sqrt(usual / double(b - a));
    return usual > 0.0 ? step / usual : 0.0;
}

// ---- The checks ---------------------------------------------------------------

constexpr double kHold = 0.4;
constexpr double kSplitHold = 1.2;  // a pad on one side swells in over half a second
constexpr double kShortHold = 0.35;

struct ZoneResult {
    int key = 60;
    double loudestDb = 0.0;
};

class FactorySounds : public ::testing::TestWithParam<int> {};

// A quarter of the combinations in each case, so that the shards of the test
// program share them.
TEST_P(FactorySounds, ZonesAnswerVelocityBendAndKeys) {
    const std::vector<Combination> all = ReadFactoryCombinations();
    ASSERT_EQ(all.size(), 100u);
    const DryPreferences dry;
    ASSERT_TRUE(dry.Written());
    Player player;
    std::string error;
    ASSERT_TRUE(player.Load(&error)) << error;

    const int quarter = GetParam();
    for (int n = quarter * 25; n < quarter * 25 + 25; ++n) {
        const Combination& c = all[static_cast<size_t>(n)];
        const std::string what = std::to_string(n) + " " + c.name;
        player.Select(n);
        std::vector<ZoneResult> results;
        // A combination named after a pitched sound: each of its keyboard
        // zones follows the keys.
        const bool pitchedCombination = !c.zones.empty() && c.zones[0].pitched;
        for (const Zone& z : c.zones) {
            for (const Zone& other : c.zones) player.Solo(other.timbre, c.zones.size() > 1 && other.timbre == z.timbre);
            const std::string zone = what + ", timbre " + std::to_string(z.timbre + 1) + " (" + z.sound + ")";
            // The key at the split point (or middle C) and the octave on the
            // zone's side of it.
            const bool below = z.top < 127;
            ZoneResult r;
            r.key = below ? z.top : std::max(z.bottom, 60);
            const double hold = c.split ? kSplitHold : kHold;
            const size_t loud = player.Play(r.key, 127, 0, hold);
            const size_t soft = player.Play(r.key, 30, 0, kHold);
            r.loudestDb = LoudestDb(player, loud, hold);
            results.push_back(r);

            const double velocityDb = LevelDb(player, loud, 0.005, kHold) - LevelDb(player, soft, 0.005, kHold);
            EXPECT_GE(velocityDb, z.velocity->lowDb) << zone << " is " << z.velocity->kind;
            EXPECT_LE(velocityDb, z.velocity->highDb) << zone << " is " << z.velocity->kind;
            double step = std::max(OnsetStep(player, loud), OnsetStep(player, soft));
            if (z.pitched || (pitchedCombination && c.split)) {
                const size_t octave = player.Play(below ? r.key - 12 : r.key + 12, 127, 0, kShortHold);
                const size_t bent = player.Play(r.key, 127, 8191, kShortHold);
                step = std::max({step, OnsetStep(player, octave), OnsetStep(player, bent)});
                const double nominal = KeyHz(r.key + z.transpose);
                const double f = PeakHz(player, loud, nominal);
                EXPECT_NEAR(Cents(f / nominal), 0.0, kMaxCents) << zone << ": the pitch of key " << r.key;
                EXPECT_NEAR(Cents(PeakHz(player, bent, f * std::pow(2.0, 200.0 / 1200.0)) / f), 200.0, kMaxCents)
                    << zone << ": a full bend up";
                const double fo = PeakHz(player, octave, nominal * (below ? 0.5 : 2.0));
                EXPECT_NEAR(std::fabs(Cents(fo / f)), 1200.0, kMaxCents) << zone << ": the octave from key " << r.key;
            }
            EXPECT_LE(step, kMaxOnsetStep) << zone << " clicks as a note starts";
        }
        for (const Zone& z : c.zones) player.Solo(z.timbre, false);
        if (c.split && results.size() == 2) {
            EXPECT_NEAR(results[0].loudestDb, results[1].loudestDb, kMaxSplitDb)
                << what << ": the zones at keys " << results[0].key << " and " << results[1].key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, FactorySounds, ::testing::Range(0, 4));

}  // namespace
