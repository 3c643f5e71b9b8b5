// The demo piece through the built plug-in as it runs, and again with every
// effect on its scalar routine, one processor at a time, and the converter on
// the forms it had before frames in lanes (N6VX_REFERENCE_DSP=1): the same
// samples on both output pairs, bit for bit (tolerance: none). A host block
// of 333 frames at 48 kHz leaves the converter partial groups of frames.
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(DemoRender, FasterFormsGiveTheReferenceSamples) {
    const std::string demo = n6test::SourcePath() + "/examples/demo.mid";
    {
        const std::string args = "--rate 48000 --block 333 --pairs all --tail 1";
        const n6test::HostRender fast = n6test::RenderMidiFile(demo, args);
        const n6test::HostRender slow = n6test::RenderMidiFile(demo, args, {}, "N6VX_REFERENCE_DSP=1");
        ASSERT_TRUE(fast.Ok()) << fast.output;
        ASSERT_TRUE(slow.Ok()) << slow.output;
        ASSERT_EQ(fast.wav.samples.size(), slow.wav.samples.size());
        ASSERT_GT(fast.wav.Frames(), size_t(fast.wav.rate));
        float peak = 0.0f;
        for (size_t i = 0; i < fast.wav.samples.size(); ++i) {
            ASSERT_EQ(std::memcmp(&fast.wav.samples[i], &slow.wav.samples[i], sizeof(float)), 0)
                << "sample " << i << ": " << fast.wav.samples[i] << " vs " << slow.wav.samples[i];
            peak = std::max(peak, std::fabs(fast.wav.samples[i]));
        }
        EXPECT_GT(peak, 0.05f);  // the piece sounds
    }
}

}  // namespace
