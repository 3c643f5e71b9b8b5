// The filter page through the real plug-in on a real X server: dragging the
// VDF 1 cutoff knob on page 6 with XTest changes the program's cutoff in
// the bank chunk, and the rendered note gets brighter (its spectral
// centroid rises) as the cutoff opens.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6FilterAmpGeometry.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace G = N6FilterAmpGeometry;

constexpr int kRate = 44100, kBlock = 256;
constexpr std::size_t kCutoffByte = AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord + ProgModeOfs::Prog +
                                    ProgOfs::Osc(0, ProgOscOfs::VdfCutoff);

class VdfPageX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(kRate, kBlock));
        Resume(false);
        // Program mode, page 6.
        std::vector<uint8_t> image = Image();
        SetMode(image, 2);
        SetPage(image, 2, 6);
        // The program's part switched on, whatever the saved state had.
        image[AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord + ProgModeOfs::Timbre + TimbreOfs::MidiCh] &=
            static_cast<uint8_t>(~(1u << TimbreOfs::OffBit));
        Load(image);
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
    }
    int Cutoff() { return Image()[kCutoffByte]; }
    // A vertical drag on the cutoff knob by XTest: pixels up open it.
    void DragCutoff(int pixelsUp) {
        const G::tagKnob& k = G::Vdf::kKnobs[0];
        const int x = kN6LeftWidth + G::Vdf::kLeft[0] + k.x + 17;
        const int y = kN6UpperHeight + G::Vdf::kTop + k.y + 17;
        const int steps = std::abs(pixelsUp) / 4;
        Drag(x, y, 0, (pixelsUp > 0 ? -4 : 4) * steps, steps, 2);
    }
    // A held note C5 on every channel (the program hears one), rendered,
    // and the spectral centroid of its middle part.
    double Centroid() {
        std::vector<float> mono;
        for (int ch = 0; ch < 16; ++ch) Send(0x90 | ch, 72, 127);
        for (int n = 0; n < kRate / kBlock; ++n) {  // one second
            const std::vector<std::vector<float>>& out = RenderBlock(kBlock);
            for (int i = 0; i < kBlock; ++i) mono.push_back(out[0][i] + out[1][i]);
        }
        for (int ch = 0; ch < 16; ++ch) Send(0x80 | ch, 72, 0);
        for (int n = 0; n < kRate / kBlock; ++n) RenderBlock(kBlock);  // the release dies away
        // Hann-windowed DFT of 2048 samples from 50 ms on, where the note is brightest.
        constexpr int kN = 2048;
        const std::size_t start = kRate / 20;
        double energy = 0, weighted = 0;
        for (int k = 1; k < kN / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kN; ++i) {
                const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kN - 1));
                const double s = mono[start + i] * w;
                re += s * std::cos(2 * M_PI * k * i / kN);
                im -= s * std::sin(2 * M_PI * k * i / kN);
            }
            const double m = re * re + im * im;
            energy += m;
            weighted += m * k * kRate / kN;
        }
        EXPECT_GT(energy, 1e-6) << "the note sounds";
        return energy > 0 ? weighted / energy : 0;
    }
};

TEST_F(VdfPageX11Test, DraggingTheCutoffKnobChangesTheProgramAndItsSound) {
    // Close the filter well down first, from wherever the program had it.
    DragCutoff(-120);
    // A second press at once on the same spot would be a double click, which
    // opens typed entry: the pointer leaves and a while passes first.
    x11test::MoveTo(m_pDisplay, 5, 5);
    Idle(200);
    const int closed = Cutoff();
    ASSERT_LE(closed, 40) << "the drag down closed the cutoff";
    const double dark = Centroid();
    DragCutoff(160);
    const int open = Cutoff();
    EXPECT_GE(open, closed + 90) << "the drag up opened it, in the chunk";
    const double bright = Centroid();
    EXPECT_GT(bright, dark * 1.2) << "centroid " << dark << " Hz then " << bright << " Hz";
}

}  // namespace
