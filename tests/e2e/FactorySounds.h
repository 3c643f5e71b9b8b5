// What the bundle's preset data says the factory sounds are, for the tests
// that play them: each program of the first bank and each of the host's 100
// combinations, with the kind of sound that decides how it should answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace n6test {

// How much louder a note at velocity 127 is than one at velocity 30, by the
// kind of sound: the first row whose categories a program has decides; a
// struck or plucked sound, or one whose samples never loop, answers as
// struck whatever its category.
struct VelocityRange {
    const char* kind;
    uint16_t categories;
    double lowDb, highDb;
};

struct FactoryProgram {
    int number = 0;
    std::string name;
    bool drums = false;
    bool pitched = true;  // plays the keys' pitches (not drums, not a fixed-pitch multisound)
    uint16_t categories = 0;  // the sound's categories (CN6SoundNameTable::Category bits)
    int multisound[2] = {0, 0};
    int oscillators = 1;
    int interval = 0;  // the second oscillator's, in semitones
    int level[2] = {0, 0};  // the oscillators' levels (0..99)
    int insertFx = 0;  // the type of its first insert effect; 0 when it has none or it is off
    const VelocityRange* velocity = nullptr;
    bool piano = false;   // plays a piano's samples
    bool struck = false;  // struck or plucked: dies away while held
    bool ownModulation = false;  // an MG moves its pitch, filter or level by design
    bool pitchModulation = false;  // its pitch MG moves by design (a slow vibrato)
    // Sustains at one pitch: the wheel brings in a vibrato (strings, winds,
    // brass, voices, leads, synths, pads).
    bool sings = false;
    // Aftertouch brings in vibrato or brightness (strings, leads, brass).
    bool AnswersPressure() const;
};

// One timbre of a combination.
struct Zone {
    int timbre = 0;
    int bottom = 0, top = 127;
    int transpose = 0;
    double detuneCents = 0.0;  // the timbre's detune
    FactoryProgram program;
};

struct FactoryCombination {
    int number = 0;
    std::string name;
    std::vector<Zone> zones;
    bool split = false;
};

// The first bank's 100 programs; empty when the preset data cannot be read.
std::vector<FactoryProgram> ReadFactoryPrograms();
// The host's 100 programs in Combination mode.
std::vector<FactoryCombination> ReadFactoryCombinations();

// The keys a drum program is measured on: kick, snare, closed hat, crash.
inline constexpr int kKitKeys[4] = {36, 38, 42, 49};

// Whether every zone of a combination is `what` (a member of FactoryProgram).
bool AllZones(const FactoryCombination& c, bool FactoryProgram::*what);

// Where the splits of a program's samples meet, as the keys that play them
// when the program sounds `transpose` semitones above the key: each key
// whose neighbour above plays the next split, from `lowest` on, the
// neighbour no higher than `highest`. Added to `keys`.
void AddSplitKeys(const FactoryProgram& f, int transpose, int lowest, int highest, std::vector<int>* keys);

// Both effect stages off.
inline constexpr const char* kEffectsOffPrefs = "InsertFxDisable=1\nMasterFxDisable=1\n";
// Only the voices sound, and programs are changed per track (the global
// channel is not the one the tracks listen on).
inline constexpr const char* kVoicesOnlyPrefs = "InsertFxDisable=1\nMasterFxDisable=1\nFilterProgram=1\nGlobalCh=1\n";

// The instrument's preferences (both effect stages off, at least) while the
// object lives (an instance reads them when it is made); the folder and
// file as they were come back afterwards, so that other tests in the
// program see none of it.
class DryPreferences {
public:
    explicit DryPreferences(const char* prefs = kEffectsOffPrefs);
    ~DryPreferences();
    DryPreferences(const DryPreferences&) = delete;
    DryPreferences& operator=(const DryPreferences&) = delete;
    bool Written() const;

private:
    std::string m_folder, m_path, m_before;
    bool m_had = false, m_madeFolder = false;
};

}  // namespace n6test
