#include "engine/fx/CN6fx020Dsp.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

// Gain in dB of a steady sine through the equalizer, full wet.
double GainDb(int lowChoice, int highChoice, int lowDb, int highDb, double hz)
{
    FxRig rig(20);
    rig.Wet(100);
    rig.Set(4, lowChoice);
    rig.Set(5, highChoice);
    rig.Set(6, highDb);
    rig.Set(7, lowDb);
    const long frames = 31250;
    std::vector<float> L = Sine(hz, 0.05, frames), R = Sine(hz, 0.05, frames, 1.0);
    rig.Run(L, R);
    const long period = static_cast<long>(kRate / hz);
    const long n = (20000 / period) * period;
    return Db(Amplitude(L, frames - n, n, hz) / 0.05);
}

}  // namespace

TEST(CN6fx020Dsp, GainInTheMiddleOfEachBandMatchesTheSetting)
{
    // Low band measured at 10 Hz, high band at 15 kHz, for every corner.
    for (int choice = 0; choice < 3; ++choice) {
        for (int db : { -12, -6, 6, 12 }) {
            SCOPED_TRACE(testing::Message() << "choice " << choice << " gain " << db);
            EXPECT_NEAR(GainDb(choice, choice, db, 0, 10.0), db, 0.5);
            EXPECT_NEAR(GainDb(choice, choice, 0, db, 15000.0), db, 0.5);
            // Each band leaves the other one alone.
            EXPECT_NEAR(GainDb(choice, choice, db, 0, 15000.0), 0.0, 0.1);
            EXPECT_NEAR(GainDb(choice, choice, 0, db, 10.0), 0.0, 0.1);
        }
    }
}

TEST(CN6fx020Dsp, CornerFollowsTheFrequencyChoice)
{
    // At its corner frequency a 12 dB shelf has risen by about 2.75 dB.
    const double lowHz[3] = { 250.0, 500.0, 1000.0 };
    const double highHz[3] = { 1000.0, 2000.0, 4000.0 };
    for (int choice = 0; choice < 3; ++choice) {
        EXPECT_NEAR(GainDb(choice, choice, 12, 0, lowHz[choice]), 2.75, 0.3) << choice;
        EXPECT_NEAR(GainDb(choice, choice, -12, 0, lowHz[choice]), -2.75, 0.3) << choice;
        EXPECT_NEAR(GainDb(choice, choice, 0, 12, highHz[choice]), 2.75, 0.3) << choice;
    }
    // Low 1 kHz and high 1 kHz put both corners at the same place.
    EXPECT_NEAR(GainDb(2, 0, 12, 12, 1000.0), 5.5, 0.5);
}

TEST(CN6fx020Dsp, FlatSettingsAreUnityAcrossTheBand)
{
    for (double hz : { 20.0, 100.0, 1000.0, 5000.0, 14000.0 })
        EXPECT_NEAR(GainDb(1, 1, 0, 0, hz), 0.0, 0.05) << hz;
}

TEST(CN6fx020Dsp, SwitchedOffOutputIsTheInput)
{
    FxRig rig(20);
    rig.Wet(100);
    rig.Set(6, 12);
    rig.Set(7, -12);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L = Sine(300.0, 0.5, 2048), R = Sine(3000.0, 0.25, 2048);
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    for (size_t i = 0; i < L.size(); ++i) {
        // Only the output guard's rounding to a 2^-30 grid remains.
        ASSERT_NEAR(L[i], inL[i], 6e-8f) << i;
        ASSERT_NEAR(R[i], inR[i], 6e-8f) << i;
    }
}

TEST(CN6fx020Dsp, StoredOnlyParametersReadBack)
{
    FxRig rig(20);
    rig.Wet(100);
    std::vector<float> a = Sine(700.0, 0.4, 4096), b = a;
    rig.Run(a, b);
    FxRig other(20);
    other.Wet(100);
    const int values[4] = { 2, -12, 100, 0 };
    for (int p = 0; p < 4; ++p) {
        other.Set(p, values[p]);
        EXPECT_EQ(other.dsp->QuantizeParameter(20 + p, other.dsp->GetParameter(20 + p)), values[p]);
    }
    std::vector<float> c = Sine(700.0, 0.4, 4096), d = c;
    other.Run(c, d);
    EXPECT_EQ(a, c);
}
