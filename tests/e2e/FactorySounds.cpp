/*
 * Reads the bundle's preset files through the catalogue and turns each program into a
 * FactoryProgram whose flags tell a test what to expect of its sound. Catalogue first folds the
 * sample layout into per-multisound flags, and Describe then combines those flags with the
 * program's own parameters. The program and combination readers share that step, each building its
 * own Catalogue. DryPreferences stands apart: it swaps the preferences file for the object's
 * lifetime.
 */
#include "tests/e2e/FactorySounds.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/tg/CN6SampleSetLayout.h"
#include "engine/tg/CN6TGTables.h"
#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6SoundNameTable.h"
#include "model/data/COMBI.h"
#include "tests/support/TestEnv.h"

namespace n6test {

namespace {

using Cat = CN6BankCatalogue;
using Layout = CN6SampleSetLayout;
using enum CN6SoundNameTable::Category;

constexpr VelocityRange kStruck{"struck or plucked", kPiano | kKeys | kBell | kPluck | kBass | kDrum, 15.0, 25.0};
// Order decides for a sound with several categories: one marked both kBell and kPad takes the
// first row, 15 to 25 dB. The last row's mask has all sixteen bits, so it catches whatever the
// rows above leave.
constexpr VelocityRange kVelocityRanges[] = {
    kStruck,
    {"organ", kOrgan, -1.0, 3.0},  // little or none
    {"pad, strings or choir", kPad | kStr | kVox, 2.0, 8.0},  // a few dB
    {"wind or brass", kWind | kBrass, 6.0, 14.0},
    {"synth, motion or effect", 0xFFFF, 3.0, 10.0},
};

// The sounds struck or plucked, which die away while a key is held:
// pianos, electric pianos, clavi, harpsichord, guitars, harp, koto, sitar,
// pizzicato, mallets, bells, the plucked basses and the orchestra hit.
bool Struck(const Layout::Sample& s) {
    switch (s.family) {
        case Layout::kPiano:
        case Layout::kEPiano:
        case Layout::kPluck:
        case Layout::kMallet:
        case Layout::kBell: return true;
        // Basses are split by variant because only some of them die away; a variant not listed
        // here counts as sustaining.
        case Layout::kBass: return s.variant == 0 || s.variant == 1 || s.variant == 2 || s.variant == 4;
        case Layout::kBrass: return !s.loop;
        default: return false;
    }
}

constexpr uint16_t kSinging = kStr | kWind | kBrass | kVox | kLead | kPoly | kPad | kMotion;
constexpr uint16_t kPressing = kStr | kLead | kBrass;

// The flag arrays are indexed by multisound and gathered over its samples with OR, so a single
// looped split marks the whole multisound as looped.
struct Catalogue {
    std::unique_ptr<Cat> cat = std::make_unique<Cat>();
    bool looped[Layout::kMultisounds] = {};
    bool fixedPitch[Layout::kMultisounds] = {};
    bool struck[Layout::kMultisounds] = {};
    bool piano[Layout::kMultisounds] = {};
    bool ok = false;

    Catalogue() {
        const std::string dir = BundlePath() + "/Contents/Resources/";
        const std::string prog = ReadFile(dir + "preset_prog.bin");
        const std::string combi = ReadFile(dir + "preset_combi.bin");
        const std::string drum = ReadFile(dir + "preset_drumkit.bin");
        ok = cat->SetPresetData(prog.data(), prog.size(), combi.data(), combi.size(), drum.data(), drum.size());
        for (const Layout::Sample& s : Layout::Get().Samples()) {
            // Samples with a negative split are passed over before their sound is used as an
            // index.
            if (s.split < 0) continue;
            looped[s.sound] = looped[s.sound] || s.loop;
            fixedPitch[s.sound] = fixedPitch[s.sound] || s.fixedPitch;
            struck[s.sound] = struck[s.sound] || Struck(s);
            piano[s.sound] = piano[s.sound] || s.family == Layout::kPiano;
        }
    }

    FactoryProgram Describe(const PROG& p, int number) const {
        FactoryProgram f;
        f.number = number;
        char name[13];
        GetProgName(p, name);
        f.name = name;
        // Mode 0 is one oscillator, mode 1 is two, and 2 or more is a drum program, which is
        // counted as one oscillator.
        f.drums = ProgOscMode(p) >= 2;
        f.oscillators = f.drums ? 1 : ProgOscMode(p) + 1;
        // The clamp keeps a number beyond the last multisound from indexing past the flag arrays.
        f.multisound[0] = std::min<int>(ProgOsc1MsNumber(p), Layout::kMultisounds - 1);
        f.multisound[1] = std::min<int>(ProgOsc2MsNumber(p), Layout::kMultisounds - 1);
        f.interval = ProgOsc2Interval(p);
        for (int osc = 0; osc < 2; ++osc) f.level[osc] = ProgVdaOscLevel(p, osc);
        const INSERT_FX& fx = ProgInsertFx(p);
        f.insertFx = fx.b[FxOfs::Switch] & 1u ? FxType(fx, 0) : 0;
        // The first oscillator alone decides this and the flags below; the second one's multisound
        // matters only to AddSplitKeys.
        f.pitched = !f.drums && !fixedPitch[f.multisound[0]];
        f.categories = ProgInst(p);
        // The default matters for a program with no category bits at all: zero matches no mask,
        // not even 0xFFFF.
        f.velocity = &kVelocityRanges[std::size(kVelocityRanges) - 1];
        for (const VelocityRange& r : kVelocityRanges)
            if (ProgInst(p) & r.categories) {
                f.velocity = &r;
                break;
            }
        f.piano = !f.drums && piano[f.multisound[0]];
        f.struck = !f.drums && struck[f.multisound[0]];
        // A struck or plucked sound, or one whose samples never loop,
        // answers as struck whatever its category.
        if (!f.drums && (f.struck || !looped[f.multisound[0]])) f.velocity = &kStruck;
        for (int mg = 0; mg < 3; ++mg)
            f.ownModulation = f.ownModulation || ProgMgIntensity(p, mg) != 0 || ProgMgTempoSync(p, mg) != 0;
        f.pitchModulation = ProgMgIntensity(p, 0) != 0 || ProgMgTempoSync(p, 0) != 0;
        f.sings = f.pitched && !f.struck && looped[f.multisound[0]] && (f.categories & kSinging);
        return f;
    }
};

// The keys either side of which the splits of `multisound` meet, played
// `shift` semitones higher in it.
void AddBoundaries(int multisound, int shift, int lowest, int highest, std::vector<int>* keys) {
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        // A sample reaching key 127 has no neighbour above it, so no boundary.
        if (s.split < 0 || s.sound != multisound || s.topKey >= 127) continue;
        // With topKey 59 and a shift of 12, key 47 plays the sample's top note and key 48 the next
        // split.
        const int key = s.topKey - shift;
        // Both keys of the pair must lie in the range, hence the key + 1.
        if (key >= lowest && key + 1 <= highest) keys->push_back(key);
    }
}

}  // namespace

bool FactoryProgram::AnswersPressure() const { return sings && (categories & kPressing); }

std::vector<FactoryProgram> ReadFactoryPrograms() {
    const Catalogue c;
    std::vector<FactoryProgram> out;
    if (!c.ok) return out;
    auto p = std::make_unique<PROG>();
    for (int n = 0; n < 100; ++n) {
        c.cat->GetProgDataFromBrowser(p.get(), 0, n);
        out.push_back(c.Describe(*p, n));
    }
    return out;
}

std::vector<FactoryCombination> ReadFactoryCombinations() {
    const Catalogue c;
    std::vector<FactoryCombination> out;
    if (!c.ok) return out;
    auto combi = std::make_unique<COMBI>();
    for (int n = 0; n < 100; ++n) {
        c.cat->GetCombiDataFromBrowser(combi.get(), 0, n);
        FactoryCombination entry;
        entry.number = n;
        char name[13];
        GetCombiName(*combi, name);
        entry.name = name;
        for (int t = 0; t < CombiOfs::TrackCount; ++t) {
            const TIMBRE& tb = CombiTimbre(*combi, t);
            // Timbres that are off leave no zone, so a zone's index can differ from its timbre
            // number.
            if (TimbreOff(tb)) continue;
            Zone z;
            z.timbre = t;
            z.bottom = TimbreKeyWindowBottom(tb);
            z.top = TimbreKeyWindowTop(tb);
            z.transpose = TimbreTranspose(tb);
            // As the tone generator reads it: 1/128 semitone steps.
            z.detuneCents = (CN6TGTables::c50to128TBL[std::clamp<int>(TimbreDetune(tb), -50, 50) + 50] >> 1) * 100.0 / 128.0;
            z.program = c.Describe(CombiProg(*combi, t), TimbreProgNumber(tb));
            entry.split = entry.split || z.bottom > 0 || z.top < 127;
            entry.zones.push_back(z);
        }
        out.push_back(entry);
    }
    return out;
}

// An empty combination gives false, where all_of alone would give true.
bool AllZones(const FactoryCombination& c, bool FactoryProgram::*what) {
    return !c.zones.empty() &&
           std::all_of(c.zones.begin(), c.zones.end(), [&](const Zone& z) { return z.program.*what; });
}

void AddSplitKeys(const FactoryProgram& f, int transpose, int lowest, int highest, std::vector<int>* keys) {
    AddBoundaries(f.multisound[0], transpose, lowest, highest, keys);
    // The second oscillator sounds `interval` higher, so its boundaries fall that many keys lower:
    // topKey 67 with an interval of 7 and no transpose gives key 60.
    if (f.oscillators == 2) AddBoundaries(f.multisound[1], transpose + f.interval, lowest, highest, keys);
}

// Without XDG_CONFIG_HOME nothing is written and m_path stays empty, which the destructor and
// Written() both test for.
DryPreferences::DryPreferences(const char* prefs) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (!config) return;
    m_folder = config;
    // Must be asked before create_directories, or the folder would always seem to have been there.
    m_madeFolder = !std::filesystem::exists(m_folder);
    std::filesystem::create_directories(m_folder);
    m_path = m_folder + "/com.veltor.n6vx.conf";
    m_had = std::filesystem::exists(m_path);
    if (m_had) m_before = ReadFile(m_path);
    WriteFile(m_path, prefs);
}

// The file goes before the folder, since remove() takes only an empty directory. The error_code
// overloads report a failed removal without throwing from the destructor.
DryPreferences::~DryPreferences() {
    if (m_path.empty()) return;
    std::error_code ignored;
    if (m_had)
        WriteFile(m_path, m_before);
    else
        std::filesystem::remove(m_path, ignored);
    if (m_madeFolder) std::filesystem::remove(m_folder, ignored);
}

// Reads the file back from disk, so it is true only if the write succeeded and the text given
// switches the master effects off.
bool DryPreferences::Written() const {
    return !m_path.empty() && ReadFile(m_path).find("MasterFxDisable=1") != std::string::npos;
}

}  // namespace n6test
