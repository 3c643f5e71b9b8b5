// A render through the instrument whose notes fall on channels no track
// listens on comes out silent; the host says so, with the channels the file
// plays and those the instrument hears in its mode, and still succeeds.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

// A note on each of the given channels (1..16), one after another.
std::string NotesOn(const std::vector<int>& channels) {
    smftest::Track t;
    for (int c : channels) {
        const uint8_t ch = static_cast<uint8_t>(c - 1);
        t.Raw(0, {static_cast<uint8_t>(0x90 | ch), 60, 100}).Raw(240, {static_cast<uint8_t>(0x80 | ch), 60, 0});
    }
    t.End(0);
    return smftest::File(0, 480, {t});
}

// The instrument's bank as it starts, put in `mode` (0 Combination, 1 Multi,
// 2 Program) with its Multi tracks on the given channels (0 for a track
// switched off), as a file for --chunk-in.
std::string Bank(uint32_t mode, const std::vector<int>& multiChannels) {
    const std::string dir = n6test::MakeTempDir("bank");
    const n6test::HostRender start = n6test::RenderSong(NotesOn({1}), "--tail 0 --chunk-out " + n6test::Quote(dir + "/start.chunk"));
    EXPECT_TRUE(start.Ok()) << start.output;
    const std::string bytes = n6test::ReadFile(dir + "/start.chunk");
    std::vector<uint8_t> image(AllDataOfs::Size);
    EXPECT_TRUE(CN6AllDataCodec::Decompress(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image.data()));
    uint8_t* b = image.data();
    const uint32_t mask = N6RecordBytes::U32LE(b, AllDataOfs::ModeMask);
    N6PutMasked(b, AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, mask, mode);
    for (int t = 0; t < static_cast<int>(multiChannels.size()); ++t) {
        const int c = multiChannels[static_cast<size_t>(t)];
        b[AllDataOfs::ModeBlock + ModeBlockOfs::MultiRecord + MultiOfs::Timbre(t) + TimbreOfs::MidiCh] =
            static_cast<uint8_t>(c == 0 ? 1u << TimbreOfs::OffBit : c - 1);
    }
    std::vector<uint8_t> chunk;
    EXPECT_TRUE(CN6AllDataCodec::Compress(image.data(), image.size(), &chunk));
    n6test::WriteFile(dir + "/bank.chunk", std::string(chunk.begin(), chunk.end()));
    return dir + "/bank.chunk";
}

const char* const kPointer =
    ". To play the file, see \"Playing a MIDI file on several channels\" in the README: a bank saved in Multi mode "
    "with a program on each track, given to render with --chunk-in.\n";

TEST(SilentRender, SaysWhichChannelsTheFilePlaysAndWhichTheInstrumentHears) {
    const std::string multi = Bank(1, {1, 2, 3, 0, 0, 0, 0, 0});
    const std::string program = Bank(2, {});
    struct Case {
        const char* what;
        std::string bank;  // empty: the instrument as it starts
        std::vector<int> channels;
        std::string said;  // empty: the render sounds and nothing is said
    } cases[] = {
        {"as it starts, channel 1", "", {1}, ""},
        {"as it starts, channel 2", "", {2},
         "n6vx-host: the output is silent: the MIDI file plays its notes on channel 2, and the instrument, in "
         "Combination mode, listens on channel 1, the global channel"},
        {"Program mode, channels 2 and 10", program, {2, 10},
         "n6vx-host: the output is silent: the MIDI file plays its notes on channels 2 and 10, and the instrument, "
         "in Program mode, listens on channel 1, the global channel"},
        {"Multi mode, a track's channel", multi, {3}, ""},
        {"Multi mode, channels no track has", multi, {4, 5, 16},
         "n6vx-host: the output is silent: the MIDI file plays its notes on channels 4, 5 and 16, and the "
         "instrument, in Multi mode, listens on channels 1, 2 and 3"},
    };
    for (const Case& c : cases) {
        const n6test::HostRender r =
            n6test::RenderSong(NotesOn(c.channels), "--tail 0.2" + (c.bank.empty() ? "" : " --chunk-in " + n6test::Quote(c.bank)));
        ASSERT_TRUE(r.Ok()) << c.what << "\n" << r.output;
        if (c.said.empty()) {
            EXPECT_GT(r.wav.Peak(), 0.0f) << c.what;
            EXPECT_EQ(r.output.find("silent"), std::string::npos) << c.what << "\n" << r.output;
        } else {
            EXPECT_EQ(n6test::Field(r.output, "peak"), "silent") << c.what;
            EXPECT_NE(r.output.find(c.said + kPointer), std::string::npos) << c.what << "\n" << r.output;
        }
    }
}

}  // namespace
