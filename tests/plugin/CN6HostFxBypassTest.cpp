// The real model with its real effect processors: switching the master
// effects off while they ring must not leave the second return replaying the
// last block the effect rendered.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/CN6fx.h"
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
