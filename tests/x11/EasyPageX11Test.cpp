// The Easy page through the real plug-in on a real X server: dragging the
// filter graph's point with XTest changes oscillator 1's cutoff in the bank
// chunk, and a held note rendered before and after the drag sounds brighter
// or darker with it (its spectral centroid moves the same way).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6EasyPageGeometry.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace G = N6EasyPageGeometry;

class EasyPageX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(kRate, kBlock));
        Resume();
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
    }
    static const PROG& Program(const std::vector<uint8_t>& image) {
        return ProgModeProg(*reinterpret_cast<const PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord));
    }
    // Oscillator 1's cutoff as the program mode's program holds it.
    int Cutoff() {
        const std::vector<uint8_t> image = Image();
        return Program(image).b[ProgOfs::Osc(0, ProgOscOfs::VdfCutoff)];
    }
    // A held middle C: the spectral centroid (Hz) of its sustained part.
    double Centroid() {
        std::vector<float> mono;
        // On every channel: the program mode's part listens on the global one.
        for (int ch = 0; ch < 16; ++ch) Send(0x90 | ch, 60, 100);
        for (int i = 0; i < kRate / kBlock; ++i) {
            const std::vector<std::vector<float>>& buf = RenderBlock(kBlock);
            for (int s = 0; s < kBlock; ++s) mono.push_back(buf[0][static_cast<size_t>(s)] + buf[1][static_cast<size_t>(s)]);
        }
        for (int ch = 0; ch < 16; ++ch) Send(0x80 | ch, 60, 0);
        for (int i = 0; i < kRate / kBlock; ++i) RenderBlock(kBlock);
        // The last 2048 samples of the held second, Hann-windowed.
        const int n = 2048;
        const std::size_t start = mono.size() - n;
        double weighted = 0, total = 0;
        for (int k = 1; k < n / 2; ++k) {
            double re = 0, im = 0;
            for (int t = 0; t < n; ++t) {
                const double w = 0.5 - 0.5 * std::cos(2 * M_PI * t / (n - 1));
                const double x = mono[start + static_cast<std::size_t>(t)] * w;
                re += x * std::cos(2 * M_PI * k * t / n);
                im -= x * std::sin(2 * M_PI * k * t / n);
            }
            const double mag = std::sqrt(re * re + im * im);
            weighted += mag * k * kRate / n;
            total += mag;
        }
        return total > 0 ? weighted / total : 0;
    }
    static constexpr int kRate = 44100, kBlock = 441;
};

TEST_F(EasyPageX11Test, DraggingTheFilterPointChangesTheCutoffAndTheSound) {
    // Program mode on the Easy page.
    std::vector<uint8_t> image = Image();
    SetMode(image, 2);
    SetPage(image, 2, 4);
    // Its part plays its program.
    PROG_MODE& record = *reinterpret_cast<PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord);
    SetTimbreOff(ProgModeTimbre(record), false);
    Load(image);
    Idle(20);

    const int before = Cutoff();
    const double brightBefore = Centroid();
    ASSERT_GT(brightBefore, 0.0) << "the note sounds";
    // The point of oscillator 1: x from the cutoff (value x 2 of 198 across
    // the graph less the handle), y from a resonance of 0 (value 99).
    const int handle = 7, w = G::kFilterGraph.width - handle, h = G::kFilterGraph.height - handle;
    const int px = handle / 2 + before * 2 * w / 198, py = handle / 2 + h - 99 * h / 198;
    const int x = kN6LeftWidth + G::kLeft + G::kFilterGraph.x + px;
    const int y = kN6UpperHeight + G::kTop + G::kFilterGraph.y + py;
    const int direction = before > 50 ? -1 : 1;
    Drag(x, y, direction * 40, 0, 40);

    const int after = Cutoff();
    EXPECT_EQ(after > before ? 1 : -1, direction) << before << " -> " << after;
    EXPECT_GE(std::abs(after - before), 10) << before << " -> " << after;
    const double brightAfter = Centroid();
    RecordProperty("cutoff", std::to_string(before) + " -> " + std::to_string(after) + ", centroid " + std::to_string(brightBefore) + " -> " + std::to_string(brightAfter));
    EXPECT_EQ(brightAfter > brightBefore ? 1 : -1, direction) << brightBefore << " Hz -> " << brightAfter << " Hz";
}

}  // namespace
