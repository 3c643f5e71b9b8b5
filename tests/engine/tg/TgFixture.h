// A tone generator at the engine rate over a sounding buffer and a global
// record set up through the record accessors, playing the generated sample
// set of the built bundle.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/tg/CN6TG.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"
#include "tests/support/TestEnv.h"

namespace tgtest {

// Multisound and drum-sample numbers of the sample set used by the tests.
constexpr int kSine = 86;
constexpr int kXylophone = 49; // one-shot
constexpr int kOrchHit = 99;   // one-shot, the last multisound
constexpr int kHatClosed = 11; // drum sample numbers count from 1
constexpr int kHatOpen = 13;
constexpr int kKick = 1;

inline std::string ResourceDir() { return n6test::BundlePath() + "/Contents/Resources"; }

// A plain program: one oscillator, filter open, full level, instant attack,
// full sustain, a short release, no modulation.
inline void SetPlainProgram(PROG& p, int multisound) {
    // Every field not set below stays 0, which also wipes whatever an earlier test case stored in
    // the program.
    std::memset(p.b, 0, sizeof p.b);
    SetProgName(p, "Test");
    SetProgOscMode(p, 0);
    SetProgOsc1MsNumber(p, uint8_t(multisound));
    SetProgOsc2MsNumber(p, uint8_t(multisound));
    SetProgPitchBend(p, 2);
    // Both oscillators get the same settings although mode 0 plays only the first, so a test can
    // switch to a double program with SetProgOscMode alone.
    for (int osc = 0; osc < 2; ++osc) {
        SetProgVdfCutoff(p, osc, 99);
        SetProgVdfKbdTrackCenter(p, osc, 60);
        SetProgVdaOscLevel(p, osc, 99);
        SetProgVdaKbdTrackCenter(p, osc, 60);
        SetProgVdaEgAttackLevel(p, osc, 99);
        SetProgVdaEgBreakPoint(p, osc, 99);
        SetProgVdaEgSustainLevel(p, osc, 99);
        SetProgVdaEgReleaseTime(p, osc, 5);
    }
    DRUMKIT& kit = ProgDrumKit(p);
    // No drum sound number is set here. Sample numbers count from 1, so a key is empty until
    // SetDrumKey gives it one.
    for (int k = 0; k < 128; ++k) {
        DRUM_KEY& key = DrumKitKey(kit, k);
        SetDrumKeyInstKey(key, uint8_t(k));
        SetDrumKeyInstNoteOn(key, true);
        SetDrumKeyInstNoteOff(key, false);
        SetDrumKeyInstPan(key, 50);
    }
}

// Call this after SetPlainProgram, which would wipe it. The key's instrument key, note-on flag and
// pan keep the values set there.
inline void SetDrumKey(PROG& p, int key, int sample, int group = 0, bool noteOff = false, int bus = 0) {
    DRUM_KEY& k = DrumKitKey(ProgDrumKit(p), key);
    SetDrumKeyDrumSoundNumber(k, uint16_t(sample));
    SetDrumKeyDrumSampleGroup(k, uint8_t(group));
    SetDrumKeyInstNoteOff(k, noteOff);
    SetDrumKeyBusSelect(k, uint8_t(bus));
}

// The generator works on sound and global through pointers, so a test can edit the records while
// notes play. Both must outlive tg, which is therefore declared last and destroyed first.
class TgTest : public ::testing::Test {
protected:
    COMBI_EX sound{};
    tagN6GlobalParam global{};
    std::unique_ptr<CN6TG> tg;

    // Some tests call this again for each case to get a new generator and plain programs. Fields
    // of the two records that are not written here keep their values from the case before.
    void SetUp() override {
        // Must come before the constructor, which loads the sample data from this directory.
        CN6TG::SetPcmDataDirectory(ResourceDir().c_str());
        tg = std::make_unique<CN6TG>();
        ASSERT_TRUE(CN6TG::IsPcmDataLoaded()) << "no n6vx.dat in " << ResourceDir();
        tg->SetSampleRate(31250.0f);
        SetPitchBendRange(2);
        // With these bits at 0 the generator drops controllers such as the damper.
        global.b[GlobalOfs::Filter] = 0x0F;
        SetGlobalMaxVoices(global, 8);
        SetGlobalMasterTune(global, 44000);
        // All timbres share channel 0, but only timbre 0 is on, so a note sounds once.
        for (int t = 0; t < CN6TG::kTimbres; ++t) {
            TIMBRE& tb = Timbre(t);
            SetTimbreLevel(tb, 99);
            SetTimbrePan(tb, 50);
            SetTimbreKeyWindowTop(tb, 127);
            SetTimbreKeyWindowBottom(tb, 0);
            SetTimbreVelWindowTop(tb, 127);
            // Velocity 0 ends a note, so 1 to 127 covers every real note-on.
            SetTimbreVelWindowBottom(tb, 1);
            tb.b[TimbreOfs::Receive] = 0x0F;
            SetTimbreMidiCh(tb, 0);
            SetTimbreOff(tb, t != 0);
            SetPlainProgram(Prog(t), kSine);
        }
        tg->SetDataPtr(&sound, &global);
        // Takes over the voice count of 8 now; otherwise the generator would pick it up only at
        // its next status tick.
        tg->UpdateVoiceNum();
    }

    void TearDown() override {
        tg.reset();
        CN6TG::SetPcmDataDirectory(nullptr);
    }

    void SetPitchBendRange(int r) { SetGlobalPitchBendRange(global, int8_t(r)); }
    TIMBRE& Timbre(int t) { return CombiExTimbre(sound, t); }
    PROG& Prog(int t) { return CombiExProg(sound, t); }

    // The event takes effect in the next render, so events sent without a render between them fall
    // into the same block.
    void Midi(int status, int d1, int d2 = 0) {
        tg->MidiEvents(uint8_t(status), uint8_t(d1), uint8_t(d2), 0);
    }
    // The channel is merged into the low four bits of the status byte, so it must be 0 to 15:
    // Off(60, 5) sends 0x85.
    void On(int key, int vel = 100, int ch = 0) { Midi(0x90 | ch, key, vel); }
    void Off(int key, int ch = 0) { Midi(0x80 | ch, key, 0); }
    void CC(int cc, int value, int ch = 0) { Midi(0xB0 | ch, cc, value); }

    // Renders whole 32-sample blocks; returns all 36 outputs.
    std::array<std::vector<float>, CN6TG::kOutputs> RenderAll(long samples) {
        std::array<std::vector<float>, CN6TG::kOutputs> out;
        for (auto& o : out) o.assign(size_t(samples), 0.0f);
        std::array<float*, CN6TG::kOutputs> ptrs{};
        for (long done = 0; done < samples; done += 32) {
            // The last block is shorter when the length is no multiple of 32: 100 samples run as
            // 32, 32, 32 and 4.
            const long n = std::min<long>(32, samples - done);
            for (int c = 0; c < CN6TG::kOutputs; ++c) ptrs[c] = out[c].data() + done;
            tg->ProcessReplacing(nullptr, ptrs.data(), n);
        }
        return out;
    }
    std::vector<float> Render(long samples, int output = 0) { return RenderAll(samples)[size_t(output)]; }

    // Counts lanes that still produce sound, including released voices that have already left the
    // active voice list.
    int SoundingLanes() const {
        int n = 0;
        for (int v = 0; v < CN6TG::kMaxVoices; ++v) n += tg->IsLaneActive(v) ? 1 : 0;
        return n;
    }
    // Keys of the active voice list, oldest first.
    std::vector<int> ActiveKeys() const {
        // A key played by two oscillators appears twice.
        std::vector<int> keys;
        for (const CN6TG::VOICE_LIST* n = tg->GetActiveVoices(); n; n = n->next) keys.push_back(n->key);
        return keys;
    }
    // Renders until no lane sounds (at most the given time); true when silent.
    bool RendersToSilence(long maxSamples = 5 * 31250) {
        for (long done = 0; done < maxSamples; done += 320) {
            const auto out = RenderAll(320);
            if (SoundingLanes() == 0) {
                // Once the lanes have stopped, every output must be exactly 0, so a leftover
                // offset or residue also counts as a failure.
                const auto tail = RenderAll(64);
                for (const auto& o : tail)
                    for (float v : o)
                        if (v != 0.0f) return false;
                return true;
            }
        }
        return false;
    }
};

inline double Peak(const std::vector<float>& v) {
    double p = 0;
    for (float x : v) p = std::max(p, double(std::fabs(x)));
    return p;
}

// Frequency from the rising zero crossings, interpolated between samples.
inline double MeasureFrequency(const std::vector<float>& v, double rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        if (v[i - 1] < 0 && v[i] >= 0) {
            // The denominator is positive because the signs differ. With -1 at sample 9 and 3 at
            // sample 10 the crossing lies at 9.25.
            const double t = double(i - 1) + double(-v[i - 1]) / double(v[i] - v[i - 1]);
            if (first < 0)
                first = t;
            else
                ++crossings;
            last = t;
        }
    }
    if (crossings == 0) return 0;
    // The first crossing only opens the span, so crossings counts whole periods: crossings at 10,
    // 110 and 210 at 31250 Hz give 2 * 31250 / 200 = 312.5 Hz. Fewer than two crossings return 0
    // above, which also avoids dividing by zero.
    return crossings * rate / (last - first);
}

}  // namespace tgtest
