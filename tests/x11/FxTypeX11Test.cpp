// The master effect's type page through the real plug-in on a real X
// server: a stereo delay shown on the master-effect page, its time knob
// turned with XTest, the new time read back from the bank chunk and heard
// in the render.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editor/fxpages/N6FxTypePageGeometry.h"
#include "model/data/COMBI.h"
#include "model/data/INSERT_FX.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/N6BitmapGeometry.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace G = N6FxTypePageGeometry;

class FxTypeX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(kRate, kBlock));
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
    }
    // One second from a note on track 1 (held 0.3 s), both channels of the
    // first output pair.
    std::vector<float> Render() {
        std::vector<float> sound;
        Resume();
        for (int block = 0; block < kRate / kBlock; ++block) {
            if (block == 0) Send(0x90, 60, 110);
            else if (block == kRate / kBlock * 3 / 10) Send(0x80, 60, 0);
            const std::vector<std::vector<float>>& buf = RenderBlock(kBlock);
            sound.insert(sound.end(), buf[0].begin(), buf[0].end());
            sound.insert(sound.end(), buf[1].begin(), buf[1].end());
        }
        Suspend();
        return sound;
    }
    static double Difference(const std::vector<float>& a, const std::vector<float>& b) {
        double d = 0.0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) d += std::fabs(a[i] - b[i]);
        return d;
    }

    static constexpr int kRate = 44100, kBlock = 441;
};

TEST_F(FxTypeX11Test, TurningTheMasterDelaysTimeKnobChangesTheTimeAndTheSound) {
    // Combination mode on the master-effect page: effect 1 a stereo delay
    // of 100 ms on both sides, fully wet, effect 2 off; track 1 alone on
    // channel 1, sending all of itself to the effects.
    std::vector<uint8_t> image = Image();
    SetMode(image, 0);
    SetPage(image, 0, 3);
    image[AllDataOfs::ModeBlock + ModeBlockOfs::CombiSel + CurCombiOfs::MFxNum] = 0;
    image[AllDataOfs::Global + GlobalOfs::MasterFxOnOff] = 0;
    const std::size_t combi = AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord;
    uint8_t* fx = image.data() + combi + CombiOfs::MasterFx;
    fx[FxOfs::Fx1No] = 10;
    fx[FxOfs::Fx2No] = 0;
    fx[FxOfs::Fx1Balance] = 100;
    fx[FxOfs::Switch] = 3;
    const uint8_t params[8] = {100, 0, 0, 0, 100, 0, 0, 0};
    std::copy(params, params + 8, fx + FxOfs::Fx1Param);
    for (int t = 0; t < 8; ++t) {
        uint8_t* timbre = image.data() + combi + CombiOfs::Timbre(t);
        timbre[TimbreOfs::MidiCh] = t == 0 ? 0 : (1u << 4);
        timbre[TimbreOfs::Send1] = 99;
        timbre[TimbreOfs::Send2] = 99;
        timbre[TimbreOfs::Level] = 99;
    }
    Load(image, 30);
    const auto time = [&] {
        const std::vector<uint8_t> now = Image();
        const uint8_t* f = now.data() + combi + CombiOfs::MasterFx + FxOfs::Fx1Param;
        return f[0] | (f[1] << 8);
    };
    ASSERT_EQ(time(), 100);
    const std::vector<uint8_t> before = Image();
    const std::vector<float> first = Render();
    Load(before, 30);
    const std::vector<float> again = Render();
    double peak = 0.0;
    for (float s : first) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    ASSERT_GT(peak, 0.001) << "the note sounds";
    const double noise = Difference(first, again);

    // The left time knob of the page, dragged up 40 pixels in small steps.
    const G::tagKnob& knob = G::kDelay[0];
    const int x = kN6LeftWidth + G::kOffsetX + knob.x + 17;
    const int y = kN6UpperHeight + G::kOffsetY + knob.y + 17;
    Drag(x, y, 0, -40, 40);
    EXPECT_GT(time(), 100) << "the knob set a longer time";

    Load(Image(), 30);
    const std::vector<float> later = Render();
    EXPECT_GT(Difference(first, later), 10.0 * noise + 1.0) << "the echo moved";
}

}  // namespace
