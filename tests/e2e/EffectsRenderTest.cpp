// The master effect through the built instrument: a short note played on a
// combination whose master effect is a hall reverb fed by the timbre's send
// keeps sounding after the note has died away, and the same note with the
// master effects disabled in the preferences does not.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"

namespace {

// 120 beats per minute, 480 ticks per beat: middle C, velocity 110, for half
// a second.
std::string ShortNoteSong() {
    return smftest::File(0, 480, {smftest::Track().Raw(0, {0x90, 0x3C, 0x6E}).Raw(480, {0x80, 0x3C, 0x00}).End()});
}

// Renders the song on preset combination `program` with the given
// preferences text (empty: no preferences file) into the first output pair.
n6test::RenderedWav Render(int program, const std::string& prefs) {
    const n6test::HostRender r = n6test::RenderSong(
        ShortNoteSong(), "--program " + std::to_string(program) + " --pairs first --tail 3", {true, prefs});
    EXPECT_TRUE(r.Ok()) << r.output;
    return r.wav;
}

// Preset combination 18 plays one timbre (a tuba) whose output pair is
// converted into a full send to bus 1; its master effect 1 is a hall (type
// 1) whose return 1 reaches output pair 1 at full level. The note ends at
// 0.5 s.
constexpr int kHallCombination = 18;

TEST(EffectsRender, MasterReverbLeavesATailAfterTheNoteEnds) {
    const n6test::RenderedWav wet = Render(kHallCombination, "");
    const n6test::RenderedWav dry = Render(kHallCombination, "MasterFxDisable=1\n");
    ASSERT_EQ(wet.channels, 2);
    ASSERT_EQ(dry.channels, 2);
    ASSERT_EQ(wet.samples.size(), dry.samples.size());

    // Both renders sound while the note is held.
    EXPECT_GT(wet.Energy(0.0, 0.5), 1.0);
    EXPECT_GT(dry.Energy(0.0, 0.5), 1.0);

    // Half a second after the release the dry note has died away; the hall
    // still rings (within 50 dB of the note), and it carries on ringing a
    // while longer.
    const double dryTail = dry.Energy(1.0, 1.5);
    const double wetTail = wet.Energy(1.0, 1.5);
    EXPECT_GT(wetTail, 1e-5 * wet.Energy(0.0, 0.5)) << "note " << wet.Energy(0.0, 0.5) << " tail " << wetTail;
    EXPECT_GT(wetTail, 100.0 * dryTail + 1e-6) << "dry " << dryTail << " wet " << wetTail;
    EXPECT_GT(wet.Energy(1.5, 2.0), 0.0);

    // The tail decays to exact silence, never through denormals.
    EXPECT_EQ(wet.Energy(3.25, 3.5), 0.0);
    for (float s : wet.samples) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_NE(std::fpclassify(s), FP_SUBNORMAL);
    }
}

}  // namespace
