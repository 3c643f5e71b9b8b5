// The real model with its real effect processors: switching the master
// effects off while they ring must not leave the second return replaying the
// last block the effect rendered; with the effects off, the block's
// shortcuts give the reference samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/fx/CN6fx.h"
#include "engine/fx/CN6fxDsp.h"
#include "engine/tg/CN6TG.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

namespace {

TEST(ModelFxBypass, DisablingTheMasterEffectsLetsBothReturnsFallSilent) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    if (!CN6TG::IsPcmDataLoaded()) GTEST_SKIP() << "no sample data";
    model.SetBlockSize(32);

    // Timbre 0, with a short release, feeds both buses; both master slots run
    // halls in parallel and both returns reach output pair 1.
    COMBI_EX& s = *model.GetSoundingBuffer();
    TIMBRE& tb = CombiExTimbre(s, 0);
    for (int osc = 0; osc < 2; ++osc) SetProgVdaEgReleaseTime(CombiExProg(s, 0), osc, 0);
    SetTimbreSend1(tb, 99);
    SetTimbreSend1Bus(tb, 0);
    SetTimbreSend2(tb, 99);
    SetTimbreSend2Bus(tb, 1);
    MASTER_FX& mfx = CombiExMasterFx(s);
    for (int r = 0; r < 2; ++r) {
        SetMasterFxReturnDest(mfx, r, 1);
        SetMasterFxReturnLevel(mfx, r, 99);
    }
    CN6fx& fx = *model.GetMasterFx();
    fx.SetParameter(2, 8, 0, 0);
    fx.SetParameter(2, 0, 1, 0);
    fx.SetParameter(2, 1, 1, 0);
    fx.SetParameter(2, 6, 129, 0);
    fx.SetParameter(2, 7, 229, 0);
    for (int slot = 0; slot < 2; ++slot) {
        fx.SetParameter(slot, 5, 1, 0);
        fx.SetParameter(slot, 3, 100, 0);
    }

    modeltest::Outputs out(32);
    const int ch = TimbreMidiCh(tb) & 0x0F;
    model.MidiInProc(static_cast<uint8_t>(0x90 | ch), 60, 110, 0);
    float peak = 0.0f;
    for (int b = 0; b < 200; ++b) {
        model.VstProcessReplacing(nullptr, out.ptr, 32);
        for (int i = 0; i < 32; ++i) peak = std::max(peak, std::fabs(out.at(0, i)));
    }
    ASSERT_GT(peak, 0.001f);  // the note and its reverb are heard

    SetGlobalMasterFxOnOff(*model.GetGlobalParam(), 1);
    model.MidiInProc(static_cast<uint8_t>(0x80 | ch), 60, 0, 0);
    // Two seconds: the note's release is long over, and only what the
    // returns carry could still sound.
    for (int b = 0; b < 2000; ++b) model.VstProcessReplacing(nullptr, out.ptr, 32);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 32; ++i) EXPECT_EQ(out.at(c, i), 0.0f) << "channel " << c << " sample " << i;
}

}  // namespace

namespace {

// Renders `blocks` engine blocks of the real model with every effect off,
// both returns on output pair 1 and a chord on timbre 0, the sends and the
// master volume moving on the way; the four output channels in a row.
std::vector<float> RenderEffectsOff(bool reference, int blocks)
{
    CN6fxDsp::UseReferenceRoutines(reference);
    modeltest::TestOwner owner;
    CN6Host model(&owner);
    model.SetBlockSize(32);
    tagN6GlobalParam& g = *model.GetGlobalParam();
    SetGlobalInsertFxOnOff(g, 1);
    SetGlobalMasterFxOnOff(g, 1);
    COMBI_EX& s = *model.GetSoundingBuffer();
    TIMBRE& tb = CombiExTimbre(s, 0);
    MASTER_FX& mfx = CombiExMasterFx(s);
    for (int r = 0; r < 2; ++r) {
        SetMasterFxReturnDest(mfx, r, 1);
        SetMasterFxReturnLevel(mfx, r, 70);
    }
    SetTimbreSend1(tb, 0);
    SetTimbreSend2(tb, 0);
    const int ch = TimbreMidiCh(tb) & 0x0F;
    for (int n = 0; n < 4; ++n) model.MidiInProc(static_cast<uint8_t>(0x90 | ch), uint8_t(52 + 5 * n), 100, 0);
    modeltest::Outputs out(32);
    std::vector<float> all;
    for (int b = 0; b < blocks; ++b) {
        if (b == blocks / 3) SetTimbreSend1(tb, 80);  // the returns carry sound
        if (b == blocks / 2) model.SetMasterVolume(40);
        if (b == 2 * blocks / 3) SetTimbreSend1(tb, 0);
        if (b % 7 == 3)
            model.VstProcess(nullptr, out.ptr, 32);  // adding to what the host left
        else
            model.VstProcessReplacing(nullptr, out.ptr, 32);
        for (int c = 0; c < 4; ++c) all.insert(all.end(), out.data[c].begin(), out.data[c].end());
    }
    CN6fxDsp::UseReferenceRoutines(false);
    return all;
}

TEST(ModelFxBypass, EffectsOffTheBlockGivesTheReferenceSamples) {
    // The block leaves out what it knows adds nothing (returns of a master
    // block known silent, the volume pass over channels nothing reached):
    // the output is the reference's, bit for bit, replacing and adding.
    spinetest::UseBundleResources();
    if (!CN6TG::IsPcmDataLoaded()) GTEST_SKIP() << "no sample data";
    const std::vector<float> fast = RenderEffectsOff(false, 600);
    const std::vector<float> slow = RenderEffectsOff(true, 600);
    ASSERT_EQ(fast.size(), slow.size());
    float peak = 0.0f;
    for (size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(std::memcmp(&fast[i], &slow[i], sizeof(float)), 0) << "sample " << i;
        peak = std::max(peak, std::fabs(fast[i]));
    }
    EXPECT_GT(peak, 0.01f);
}

}  // namespace
