// Rendering: pitch, outputs, one-shot ends and loops, hostile record bytes,
// and an audio block that allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/tg/AllocationCounter.h"
#include "tests/engine/tg/TgFixture.h"

namespace {

using tgtest::TgTest;

class TgRenderTest : public TgTest {};

// The first 3200 frames are thrown away so the note's start stays out of the measurement; the next
// 31250 are one second at the engine rate.
TEST_F(TgRenderTest, SineAtA4IsFourHundredFortyHertz) {
    On(69);
    Render(3200);
    const auto left = Render(31250);
    EXPECT_GT(tgtest::Peak(left), 0.1);
    EXPECT_NEAR(tgtest::MeasureFrequency(left, 31250.0), 440.0, 0.5);
}

// Rows three and four both land on key 69 (60 + 9 and 66 + 3), hence 440 Hz. The last scales 440
// by 46000 / 44000, giving 460 Hz. The tolerance is relative, 0.15%, or 0.66 Hz at 440.
TEST_F(TgRenderTest, PitchFollowsKeysTransposeAndMasterTune) {
    const struct {
        int key, timbreTranspose, globalTranspose, tune;
        double hz;
    } cases[] = {
        {81, 0, 0, 44000, 880.0},
        {57, 0, 0, 44000, 220.0},
        {60, 9, 0, 44000, 440.0},
        {66, 0, 3, 44000, 440.0},
        {69, 0, 0, 46000, 440.0 * 46000 / 44000},
    };
    for (const auto& c : cases) {
        // No row sends a key-off, so the set-up runs again to keep one row's note and edits out of
        // the next.
        SetUp();
        SetTimbreTranspose(Timbre(0), int8_t(c.timbreTranspose));
        SetGlobalKeyTranspose(global, int8_t(c.globalTranspose));
        SetGlobalMasterTune(global, uint16_t(c.tune));
        On(c.key);
        Render(3200);
        EXPECT_NEAR(tgtest::MeasureFrequency(Render(31250), 31250.0), c.hz, c.hz * 0.0015) << c.key;
    }
}

TEST_F(TgRenderTest, SilentWithoutVoices) {
    for (const auto& o : RenderAll(4096)) EXPECT_EQ(tgtest::Peak(o), 0.0);
}

TEST_F(TgRenderTest, DrumKeyOnPairBSoundsOnlyThere) {
    SetTimbreOff(Timbre(0), true);
    SetTimbreOff(Timbre(3), false);
    PROG& p = Prog(3);
    SetProgOscMode(p, 2);
    tgtest::SetDrumKey(p, 60, tgtest::kKick, 0, false, 1);
    On(60);
    const auto out = RenderAll(3200);
    // Outputs 14 and 15 fit four outputs per timbre with pair B second: 3 * 4 + 2 = 14. The others
    // must be exactly zero, not just quiet.
    for (int c = 0; c < CN6TG::kOutputs; ++c) {
        if (c == 14 || c == 15)
            EXPECT_GT(tgtest::Peak(out[c]), 0.01) << c;
        else
            EXPECT_EQ(tgtest::Peak(out[c]), 0.0) << c;
    }
    // Two status bits per timbre put timbre 3 at bits 6 and 7; the value 2 means the upper bit is
    // set and the lower one clear.
    EXPECT_EQ(tg->GetTimbreStatus() & (3u << 6), 2u << 6);
}

TEST_F(TgRenderTest, OneShotsEndAndLoopsKeepPlayingWhileHeld) {
    const struct {
        const char* name;
        int mode;
        int sound;
        bool ends;
    } cases[] = {
        {"looped sine", 0, tgtest::kSine, false},
        {"one-shot xylophone", 0, tgtest::kXylophone, true},
        {"one-shot drum", 2, tgtest::kKick, true},
    };
    for (const auto& c : cases) {
        SetUp();
        SetProgOscMode(Prog(0), uint8_t(c.mode));
        // The sound goes into both the oscillator and drum key 60, so the same steps serve either
        // mode.
        SetProgOsc1MsNumber(Prog(0), uint8_t(c.sound));
        tgtest::SetDrumKey(Prog(0), 60, c.sound);
        On(60);
        Render(64);
        ASSERT_EQ(SoundingLanes(), 1) << c.name;
        // 20000 frames are 0.64 s at 31250 Hz. No key-off is sent, so a voice that is gone by then
        // ended with its sample.
        Render(20000 + 3 * CN6TG::kControlPeriod);
        EXPECT_EQ(SoundingLanes(), c.ends ? 0 : 1) << c.name;
        EXPECT_EQ(tg->GetActiveVoiceCount(), c.ends ? 0 : 1) << c.name << ": the key is still held";
        const auto tail = Render(256);
        // Comparing the two booleans checks both ways: an ended voice leaves pure zeros, a loop
        // must still give signal.
        EXPECT_EQ(tgtest::Peak(tail) == 0.0, c.ends) << c.name;
    }
}

TEST_F(TgRenderTest, LoopContinuesPastTheEndWithoutAGap) {
    // A high key runs the loop fast; the output must stay continuous.
    SetProgOsc1MsNumber(Prog(0), tgtest::kSine);
    // Key 120 is 51 semitones above A4: 440 * 2^(51/12) is about 8372 Hz, just under the 8400 used
    // in the limit.
    On(120);
    Render(3200);
    const auto out = Render(31250);
    double maxStep = 0;
    // The limit comes to about 1.64 times the peak, so a jump from one peak to the opposite one, 2
    // times, fails.
    for (size_t i = 1; i < out.size(); ++i) maxStep = std::max(maxStep, double(std::fabs(out[i] - out[i - 1])));
    const double peak = tgtest::Peak(out);
    ASSERT_GT(peak, 0.05);
    // A sine at about 8.4 kHz moves at most 2 sin(pi f / rate) of its peak per sample.
    EXPECT_LT(maxStep, peak * 2 * std::sin(3.14159265 * 8400 / 31250) * 1.1);
}

// Record bytes come from chunks and files: arbitrary values must neither
// crash nor produce a non-finite output.
TEST_F(TgRenderTest, HostileRecordBytesAreClamped) {
    // The fixed seed makes a failing round repeat exactly; adding or moving a draw changes every
    // value after it.
    std::mt19937 rng(1234);
    for (int round = 0; round < 24; ++round) {
        SetUp();
        PROG& p = Prog(0);
        for (size_t i = 13; i < ProgOfs::CoreSize; ++i) p.b[i] = uint8_t(rng());
        for (int k = 0; k < 128; ++k)
            for (size_t i = 0; i < DrumKitOfs::KeySize; ++i)
                p.b[ProgOfs::DrumKit + DrumKitOfs::Key(k) + i] = uint8_t(rng());
        // Drawn again after the fill: a raw byte would fall in 0 to 3 just once in 64 times.
        p.b[ProgOfs::OscMode] = uint8_t(rng() % 4);
        TIMBRE& t = Timbre(0);
        for (size_t i = 2; i < TimbreOfs::Size; ++i) t.b[i] = uint8_t(rng());
        // Channel, switch and windows are set after the random fill, or many rounds would filter
        // out the notes and check mere silence.
        SetTimbreMidiCh(t, 0);
        SetTimbreOff(t, false);
        SetTimbreKeyWindowTop(t, 127);
        SetTimbreKeyWindowBottom(t, 0);
        SetTimbreVelWindowTop(t, 127);
        SetTimbreVelWindowBottom(t, 1);
        for (size_t i = 0; i < GlobalOfs::Scales + 12 * 16; ++i) global.b[i] = uint8_t(rng());
        global.b[GlobalOfs::MaxVoices] = 0;
        global.b[GlobalOfs::MaxVoices + 1] = uint8_t(rng() % 64);
        tg->SetPitchMgPhaseCoef(0, float(rng() % 1000));
        tg->SetCutoffMgPhaseCoef(0, -5.0f);
        tg->SetVdaMgPhaseCoef(0, 1e30f);
        for (int i = 0; i < 40; ++i) {
            const int kind = int(rng() % 6);
            const int a = int(rng() % 128), b = int(rng() % 128);
            if (kind == 0) Midi(0x90, a, b);
            if (kind == 1) Midi(0x80, a, 0);
            if (kind == 2) Midi(0xB0, int(rng() % 2) ? 1 : 64, b);
            if (kind == 3) Midi(0xE0, a, b);
            if (kind == 4) Midi(0xD0, a);
            if (kind == 5) Midi(0xA0, a, b);
            const auto out = RenderAll(320);
            for (const auto& o : out)
                for (float v : o) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 64.0f) << "round " << round;
        }
    }
}

TEST_F(TgRenderTest, RenderingAllocatesNothing) {
    SetGlobalMaxVoices(global, 32);
    tg->UpdateVoiceNum();
    SetProgOscMode(Prog(0), 1);
    std::vector<std::vector<float>> buffers(CN6TG::kOutputs, std::vector<float>(32));
    std::vector<float*> outs;
    for (auto& b : buffers) outs.push_back(b.data());
    double energy = 0;
    tgtest::StartCountingAllocations();
    for (int block = 0; block < 400; ++block) {
        // Each burst plays 20 different keys, three apart, between 40 and 99. Bursts 0 and 1 get
        // no key-off, so 40 keys are down by block 20 against a limit of 32.
        if (block % 20 == 0) {
            for (int k = 0; k < 20; ++k) On(40 + (block / 20 + k * 3) % 60, 90);
            CC(1, block % 128);
            Midi(0xE0, 0, block % 128);
        }
        if (block % 20 == 10) {
            // The pedal goes down at blocks 10, 50, 90 and up at 30, 70, 110, ahead of the
            // key-offs. Those reach multiples of three, the keys of bursts 2, 5, 8 and so on.
            CC(64, block % 40 == 10 ? 127 : 0);
            for (int k = 0; k < 128; k += 3) Off(k);
        }
        tg->ProcessReplacing(nullptr, outs.data(), 32);
        for (float v : buffers[0]) energy += double(v) * v;
    }
    // Counting stops before the energy check, which shows that the counted blocks really rendered
    // sound.
    EXPECT_EQ(tgtest::StopCountingAllocations(), 0);
    EXPECT_GT(energy, 0.0);
}

}  // namespace
