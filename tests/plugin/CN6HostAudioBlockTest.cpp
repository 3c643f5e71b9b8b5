/*
 * Renders a test model in blocks of 32 samples and checks what reaches its four output channels,
 * how fades and master volume shape it, and which channels the owner is told to enable. The
 * fixture starts with closed routes; a test then sets input levels per timbre, opens the route it
 * wants to hear and calls Run. Fade gains and the master gain carry over from one Run to the next,
 * so many tests render a block or two before they look. Destination 0 leads nowhere, 1 is channels
 * 0 and 1, and 2 is channels 2 and 3.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::Outputs;
using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

constexpr long kBlock = 32;

class AudioBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        Make(false);
    }

    // A model with every timbre routed nowhere and sends and returns off, so
    // that each test routes only what it listens to.
    void Make(bool onePair) {
        // The old model holds a pointer to owner, so it has to go before owner is overwritten.
        // Assigning a new TestOwner also resets the recorded enable calls, and standalone must be
        // set before the new model is built on it.
        model.reset();
        owner = TestOwner();
        owner.standalone = onePair;
        model = std::make_unique<TestModel>(&owner);
        model->SetBlockSize(kBlock);
        COMBI_EX& s = *model->GetSoundingBuffer();
        for (int t = 0; t < CN6Host::kTimbres; ++t) {
            TIMBRE& tm = CombiExTimbre(s, t);
            SetTimbreABOutBus(tm, 0);
            SetTimbreCDOutBus(tm, 0);
            SetTimbreSend1(tm, 0);
            SetTimbreSend2(tm, 0);
            SetTimbreOff(tm, false);
            SetProgOscMode(CombiExProg(s, t), 0);
        }
        SetMasterFxReturnDest(CombiExMasterFx(s), 0, 0);
        SetMasterFxReturnDest(CombiExMasterFx(s), 1, 0);
    }

    TIMBRE& Timbre(int t) { return CombiExTimbre(*model->GetSoundingBuffer(), t); }

    // Each call renders into new buffers, while the model keeps its gains from the call before.
    Outputs Run() {
        Outputs o(kBlock);
        model->VstProcessReplacing(nullptr, o.ptr, kBlock);
        return o;
    }

    // Declared before model so that it is destroyed after it; the model points here for its whole
    // life.
    TestOwner owner;
    std::unique_ptr<TestModel> model;
};

TEST_F(AudioBlockTest, MuteFadesOutIn52SamplesAndUnmuteFadesInIn31) {
    model->signal[0][0] = model->signal[0][1] = 1.0f;
    SetTimbreABOutBus(Timbre(0), 1);

    Outputs in = Run();
    // The first sample is already one factor above the 0.001 starting point. Full gain is reached
    // at index 30, the 31st sample, so a single 32-sample block completes a fade-in.
    EXPECT_FLOAT_EQ(in.at(0, 0), 0.001f * CN6Host::kFadeInFactor);
    EXPECT_LT(in.at(0, 29), 1.0f);
    EXPECT_EQ(in.at(0, 30), 1.0f);
    EXPECT_EQ(in.at(1, 31), 1.0f);
    EXPECT_EQ(model->GetTimbreFadeGain(0), 1.0f);

    // Bit t of the mask lets timbre t play; 0x1FE clears bit 0 and leaves the other eight set.
    model->SetTimbrePlayMask(0x1FE);
    Outputs a = Run();
    Outputs b = Run();
    // The fade-out takes 52 samples and so crosses a block border: its index 51 is index 19 of the
    // second block. One Run is too short to reach zero, which is why each fade-out here gets two.
    EXPECT_GT(b.at(0, 50 - 32), 0.0f);
    EXPECT_EQ(b.at(0, 51 - 32), 0.0f);
    EXPECT_LT(a.at(0, 0), 1.0f);
    EXPECT_EQ(model->GetTimbreFadeGain(0), 0.0f);

    // The per-timbre and the all-timbres fade-out flags fade just the same.
    for (int which = 0; which < 2; ++which) {
        // Sets the mask bit again, and the Run after it restores full gain, so each pass starts
        // its fade-out from 1. Both flags are cleared at the end of a pass, or the next fade-in
        // would be held back.
        model->SetTimbrePlayMask(0x1FF);
        Run();
        if (which == 0)
            model->SetTimbreFadeOut(0, true);
        else
            model->SetAllFadeOut(true);
        Run();
        Run();
        EXPECT_EQ(model->GetTimbreFadeGain(0), 0.0f) << which;
        model->SetTimbreFadeOut(0, false);
        model->SetAllFadeOut(false);
    }
}

TEST_F(AudioBlockTest, MasterVolumeRampsLinearlyOverOneBlock) {
    model->signal[0][0] = model->signal[0][1] = 1.0f;
    SetTimbreABOutBus(Timbre(0), 1);
    Run();  // faded in

    model->SetMasterVolume(0.0f);
    Outputs down = Run();
    EXPECT_EQ(down.at(0, 31), 0.0f);
    // The gain falls by 1/32 per sample, so after 16 steps, at index 15, it is 16/32 = 0.5, and
    // the last sample of the block is exactly 0.
    EXPECT_NEAR(down.at(0, 15), 0.5f, 1e-6);
    Outputs silent = Run();
    for (int c = 0; c < 4; ++c)
        for (long i = 0; i < kBlock; ++i) EXPECT_EQ(silent.at(c, i), 0.0f);

    model->SetMasterVolume(1.0f);
    Outputs up = Run();
    for (long i = 0; i < kBlock; ++i) EXPECT_NEAR(up.at(0, i), (i + 1) / 32.0f, 1e-6) << i;
    EXPECT_EQ(model->GetLastMasterGain(), 1.0f);
}

TEST_F(AudioBlockTest, OutputPairActivityFollowsStatusEffectBusesAndReturns) {
    Run();
    EXPECT_FALSE(owner.enabled[0] || owner.enabled[1] || owner.enabled[2] || owner.enabled[3]);
    // One call per output channel per block, even though every channel is reported as off.
    EXPECT_EQ(owner.enableCalls, 4);

    // Status bit of pair A of timbre 3 with destination 2.
    SetTimbreABOutBus(Timbre(3), 2);
    // Pair A of timbre t sits at bit 2 * t, so timbre 3 gives bit 6. Only the status word is set,
    // with no signal: activity does not depend on audible samples.
    model->status = 1u << 6;
    Run();
    EXPECT_FALSE(owner.enabled[0]);
    EXPECT_TRUE(owner.enabled[2] && owner.enabled[3]);

    // Insert effect bus 1 of timbre 1 reaches destination B.
    model->status = 0;
    SetTimbreCDOutBus(Timbre(1), 1);
    model->ifxBus[1][1] = true;
    Run();
    EXPECT_TRUE(owner.enabled[0] && owner.enabled[1]);
    EXPECT_FALSE(owner.enabled[2]);

    // Master effect bus 1 marks the pair of return 2.
    model->ifxBus[1][1] = false;
    model->mfxBus[1] = true;
    SetMasterFxReturnDest(CombiExMasterFx(*model->GetSoundingBuffer()), 1, 2);
    Run();
    EXPECT_FALSE(owner.enabled[0]);
    EXPECT_TRUE(owner.enabled[2]);
}

TEST_F(AudioBlockTest, TimbreWithOffBitContributesNothingAndKeepsItsFade) {
    model->signal[0][0] = model->signal[0][1] = 1.0f;
    SetTimbreABOutBus(Timbre(0), 1);
    // The direct route and the send route are both open, the latter through return 0 to channels 2
    // and 3, so the silence checked below covers both paths.
    SetTimbreSend1(Timbre(0), 99);
    SetMasterFxReturnDest(CombiExMasterFx(*model->GetSoundingBuffer()), 0, 2);
    SetMasterFxReturnLevel(CombiExMasterFx(*model->GetSoundingBuffer()), 0, 99);
    Run();
    ASSERT_EQ(model->GetTimbreFadeGain(0), 1.0f);
    const int calls = model->ifxCalls[0];

    SetTimbreOff(Timbre(0), true);
    model->SetTimbrePlayMask(0x1FE);  // would fade it out if it ran
    Run();
    Outputs o = Run();
    for (int c = 0; c < 4; ++c)
        for (long i = 0; i < kBlock; ++i) EXPECT_EQ(o.at(c, i), 0.0f);
    // An unchanged call count shows that the insert effect is skipped too, not just fed with
    // silence. The fade gain stays at 1 although the mask would have faded the timbre out.
    EXPECT_EQ(model->ifxCalls[0], calls);
    EXPECT_EQ(model->GetTimbreFadeGain(0), 1.0f);
}

TEST_F(AudioBlockTest, DestinationTwoNeedsTwoOutputPairs) {
    for (bool onePair : {true, false}) {
        Make(onePair);
        // The value is one less than the number of output pairs: 0 for one pair, 1 for two.
        ASSERT_EQ(model->GetMasterOutputNum(), onePair ? 0 : 1);
        model->signal[0][0] = 0.5f;
        model->signal[0][1] = 0.25f;
        SetTimbreABOutBus(Timbre(0), 2);
        model->status = 1;
        Run();
        Outputs o = Run();
        EXPECT_EQ(o.at(0, 5), 0.0f);
        if (onePair) {
            EXPECT_FALSE(owner.enabled[0]);
            EXPECT_EQ(o.at(2, 5), 0.0f);  // not even written
            EXPECT_EQ(owner.enableCalls, 4);  // two channels, two blocks
        } else {
            EXPECT_TRUE(owner.enabled[2]);
            EXPECT_EQ(o.at(2, 5), 0.5f);
            EXPECT_EQ(o.at(3, 5), 0.25f);
        }
    }
}

TEST_F(AudioBlockTest, SendTwoReadsPairAUnlessDrumProgram) {
    struct Case {
        int oscMode;
        float expected;
    };
    // Modes 0 and 1 must yield pair A's 0.5 and mode 2, the drum program, pair B's 0.25. The
    // different levels reveal which pair was read.
    for (const Case& c : {Case{0, 0.5f}, Case{1, 0.5f}, Case{2, 0.25f}}) {
        Make(false);
        model->signal[0][0] = model->signal[0][1] = 0.5f;   // pair A
        model->signal[0][2] = model->signal[0][3] = 0.25f;  // pair B
        SetProgOscMode(CombiExProg(*model->GetSoundingBuffer(), 0), static_cast<uint8_t>(c.oscMode));
        SetTimbreSend2(Timbre(0), 99);
        SetTimbreSend2Bus(Timbre(0), 1);
        MASTER_FX& mfx = CombiExMasterFx(*model->GetSoundingBuffer());
        SetMasterFxReturnDest(mfx, 1, 1);
        // Send and return at 99 together pass the level unchanged: 0.5 in gives 0.5 out.
        SetMasterFxReturnLevel(mfx, 1, 99);
        Run();
        Run();
        Outputs o = Run();
        EXPECT_FLOAT_EQ(o.at(0, 10), c.expected) << c.oscMode;
        EXPECT_FLOAT_EQ(o.at(1, 10), c.expected) << c.oscMode;
        EXPECT_EQ(o.at(2, 10), 0.0f);
    }
}

TEST_F(AudioBlockTest, DrumProgramSendsBothPairsDirectly) {
    model->signal[0][0] = 0.5f;
    model->signal[0][2] = 0.25f;
    SetProgOscMode(CombiExProg(*model->GetSoundingBuffer(), 0), 2);
    SetTimbreABOutBus(Timbre(0), 1);
    SetTimbreCDOutBus(Timbre(0), 2);
    Run();
    Outputs o = Run();
    EXPECT_EQ(o.at(0, 3), 0.5f);
    EXPECT_EQ(o.at(2, 3), 0.25f);

    // The model is kept, so this also shows that a new mode takes effect in the very next block.
    SetProgOscMode(CombiExProg(*model->GetSoundingBuffer(), 0), 0);
    o = Run();
    EXPECT_EQ(o.at(2, 3), 0.0f);  // a non-drum program's pair B is never heard
}

TEST_F(AudioBlockTest, IdleOutputIsExactlyZeroAndReplacesWhatWasThere) {
    Outputs o(kBlock);
    for (auto& ch : o.data)
        for (float& v : ch) v = 0.75f;
    // The same buffers go through all three calls, so the 0.75 must be overwritten and no leftover
    // may build up.
    for (int k = 0; k < 3; ++k) model->VstProcessReplacing(nullptr, o.ptr, kBlock);
    for (int c = 0; c < 4; ++c)
        for (long i = 0; i < kBlock; ++i) EXPECT_EQ(o.at(c, i), 0.0f);
}

TEST_F(AudioBlockTest, AccumulatingBlockAddsAndScalesWhatIsThere) {
    model->SetMasterVolume(0.0f);
    Run();  // the master gain now rests at 0
    model->SetMasterVolume(1.0f);
    Outputs o(kBlock);
    for (auto& ch : o.data)
        for (float& v : ch) v = 1.0f;
    // No timbre is routed, so nothing is added to the ones already in the buffer. The master ramp
    // from 0 to 1 scales them as well, giving 1/32 at index 0 and 1 at index 31.
    model->VstProcess(nullptr, o.ptr, kBlock);
    for (long i = 0; i < kBlock; ++i) EXPECT_NEAR(o.at(0, i), (i + 1) / 32.0f, 1e-6);
}

TEST_F(AudioBlockTest, DecayProducesNoDenormals) {
    model->signal[0][0] = model->signal[0][1] = 0.01f;
    SetTimbreABOutBus(Timbre(0), 1);
    Run();
    // Timbre fade and master ramp fall together from a level of 0.01, so their product gets very
    // small. A nonzero sample must still be at least kSilence in size; anything below has to
    // become exactly 0.
    model->SetTimbrePlayMask(0);
    model->SetMasterVolume(0.0f);
    for (int k = 0; k < 8; ++k) {
        Outputs o = Run();
        for (int c = 0; c < 4; ++c) {
            for (long i = 0; i < kBlock; ++i) {
                EXPECT_NE(std::fpclassify(o.at(c, i)), FP_SUBNORMAL);
                EXPECT_TRUE(o.at(c, i) == 0.0f || std::fabs(o.at(c, i)) >= CN6Host::kSilence);
            }
        }
    }
    EXPECT_EQ(model->GetTimbreFadeGain(0), 0.0f);
}

TEST_F(AudioBlockTest, InsertEffectsRunOnlyWhenSwitchedOnAndNotDisabled) {
    SetTimbreIfxSwitch(Timbre(0), 1);
    SetTimbreIfxSwitch(Timbre(1), 0);
    Run();
    EXPECT_EQ(model->ifxOn[0], 1);
    EXPECT_EQ(model->ifxOn[1], 0);
    EXPECT_EQ(model->mfxOn, 1);

    // The global switches work the other way round from the timbre's: 1 turns the effects off, and
    // it overrides timbre 0's own switch, which is still on.
    SetGlobalInsertFxOnOff(*model->GetGlobalParam(), 1);
    SetGlobalMasterFxOnOff(*model->GetGlobalParam(), 1);
    Run();
    EXPECT_EQ(model->ifxOn[0], 0);
    EXPECT_EQ(model->mfxOn, 0);
}

TEST_F(AudioBlockTest, LongerBlocksRunInSlicesAndMissingBuffersRenderSilence) {
    model->signal[0][0] = 1.0f;
    SetTimbreABOutBus(Timbre(0), 1);
    model->SetBlockSize(96);
    Outputs o(96);
    model->VstProcessReplacing(nullptr, o.ptr, 96);
    EXPECT_EQ(o.at(0, 95), 1.0f);
    // 96 samples make three slices of 32, and the insert effect is called once for each.
    EXPECT_EQ(model->ifxCalls[0], 3);

    // With a block size of 0 the model still has to clear the caller's buffer, so the 0.5 planted
    // at index 3 must be gone.
    model->SetBlockSize(0);
    o = Outputs(32);
    o.data[0][3] = 0.5f;
    model->VstProcessReplacing(nullptr, o.ptr, 32);
    EXPECT_EQ(o.at(0, 3), 0.0f);
}

}  // namespace
