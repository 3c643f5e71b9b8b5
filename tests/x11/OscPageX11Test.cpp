// The Osc page through the real plug-in on a real X server: an XTest drag
// on oscillator 1's level knob lowers the program's level in the bank
// chunk the host saves, and the same note renders quieter afterwards.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6OscPageGeometry.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace O = N6OscPageGeometry;
constexpr int kBlock = 256;

class OscPageX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(48000, kBlock));
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
        Resume();
    }
    static PROG_MODE& ProgMode(std::vector<uint8_t>& image) {
        return *reinterpret_cast<PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord);
    }
    static int Level(std::vector<uint8_t> image) { return ProgVdaOscLevel(ProgModeProg(ProgMode(image)), 0); }

    // The mean square of a held note's first blocks.
    double NotePower() {
        Send(0x80, 60, 0);
        for (int i = 0; i < 200; ++i) Render();
        Send(0x90, 60, 100);
        double sum = 0;
        for (int i = 0; i < 40; ++i) sum += Render();
        Send(0x80, 60, 0);
        return sum / 40;
    }
    double Render() {
        double sum = 0;
        for (const std::vector<float>& b : RenderBlock(kBlock))
            for (float s : b) sum += double(s) * s;
        return sum / kBlock;
    }
};

TEST_F(OscPageX11Test, DraggingTheLevelKnobLowersTheLevelInTheChunkAndTheSound) {
    // Program mode on the Osc page, a playing single-oscillator program.
    std::vector<uint8_t> image = Image();
    SetMode(image, 2);
    SetPage(image, 2, 5);
    PROG_MODE& pm = ProgMode(image);
    SetTimbreOff(ProgModeTimbre(pm), false);
    SetProgOscMode(ProgModeProg(pm), 0);
    Load(image, 30);
    const int before = Level(Image());
    ASSERT_GT(before, 20) << "a program that sounds";
    const double loud = NotePower();
    ASSERT_GT(loud, 0.0);

    // Down 40 pixels on oscillator 1's dial.
    const O::tagKnob& k = O::kBaseKnobs[0];
    const int x = kN6LeftWidth + O::kOsc1Page.left + k.x + 17;
    const int y = kN6UpperHeight + O::kOsc1Page.top + k.y + 4;
    Drag(x, y, 0, 40, 20, 3, 2, 20);

    const int level = Level(Image());
    EXPECT_LT(level, before) << "the program's level in the saved chunk";
    const double quiet = NotePower();
    EXPECT_LT(quiet, loud * 0.9) << "level " << level << ": the note sounds quieter";
}

}  // namespace
