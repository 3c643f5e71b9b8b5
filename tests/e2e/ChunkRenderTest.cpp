// The host chunk through the public interface: a state saved by one process
// plays back sample for sample in another, and a damaged or foreign chunk is
// refused without changing what the plug-in plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"
#include "tools/host/Renderer.h"
#include "tools/host/SmfReader.h"
#include "tools/host/VstHost.h"

namespace {

// Two notes on channel 1 for one beat at 120 bpm.
std::string TwoNoteSong() {
    smftest::Track t;
    t.Raw(0, {0x90, 60, 100}).Raw(0, {0x90, 64, 90}).Raw(480, {0x80, 60, 0}).Raw(0, {0x80, 64, 0}).End();
    return smftest::File(0, 480, {t});
}

TEST(ChunkRender, ASavedStatePlaysTheSameInANewProcess) {
    const std::string dir = n6test::MakeTempDir("chunk");
    const std::string chunk = dir + "/c.bin";
    const n6test::HostRender first = n6test::RenderSong(
        TwoNoteSong(), "--tail 0.5 --program 5 --set 0=0.7 --set 1=0.4 --set 2=0.9 --set 7=0.75 --set 10=0.3 "
                       "--chunk-out " + n6test::Quote(chunk));
    ASSERT_TRUE(first.Ok()) << first.output;
    ASSERT_GT(first.wav.Peak(), 0.001f);
    const n6test::HostRender second = n6test::RenderSong(TwoNoteSong(), "--tail 0.5 --chunk-in " + n6test::Quote(chunk));
    ASSERT_TRUE(second.Ok()) << second.output;
    EXPECT_EQ(second.wav.samples, first.wav.samples);
    // Without the chunk the same song sounds otherwise.
    const n6test::HostRender plain = n6test::RenderSong(TwoNoteSong(), "--tail 0.5");
    ASSERT_TRUE(plain.Ok()) << plain.output;
    EXPECT_NE(plain.wav.samples, first.wav.samples);
}

// Renders the song in this process with the plug-in freshly loaded, after
// offering it `chunk` when there is one; the samples of all outputs.
std::vector<float> RenderAfterChunk(const std::vector<uint8_t>* chunk, bool* accepted) {
    n6host::VstHost host;
    std::string error;
    EXPECT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    host.SetSampleRate(44100.0);
    host.SetBlockSize(256);
    if (chunk) *accepted = host.SetChunk(false, *chunk);
    const std::string song = TwoNoteSong();
    n6host::SmfSequence seq;
    EXPECT_TRUE(n6host::SmfReader::Parse(reinterpret_cast<const uint8_t*>(song.data()), song.size(), &seq, &error));
    n6host::RenderOptions options;
    options.outPath = n6test::MakeTempDir("wav") + "/out.wav";
    options.tailSeconds = 0.25;
    options.blockSize = 256;
    EXPECT_TRUE(n6host::Renderer::Render(host, seq, options, nullptr, &error)) << error;
    host.Unload();
    n6test::RenderedWav wav;
    EXPECT_TRUE(n6test::ReadRenderedWav(options.outPath, &wav));
    return wav.samples;
}

TEST(ChunkRender, ADamagedOrForeignChunkIsRefusedAndChangesNothing) {
    const std::string dir = n6test::MakeTempDir("chunk");
    const std::string path = dir + "/c.bin";
    ASSERT_TRUE(n6test::RenderSong(TwoNoteSong(), "--program 9 --set 1=0.2 --chunk-out " + n6test::Quote(path)).Ok());
    const std::string saved = n6test::ReadFile(path);
    const std::vector<uint8_t> good(saved.begin(), saved.end());
    ASSERT_GT(good.size(), 64u);

    const std::vector<float> plain = RenderAfterChunk(nullptr, nullptr);
    std::vector<std::vector<uint8_t>> bad;
    bad.emplace_back(good.begin(), good.begin() + static_cast<long>(good.size() / 2));  // truncated
    bad.push_back(good);
    bad.back()[good.size() / 3] ^= 0x10;  // one bit flipped in the stream
    bad.push_back(good);
    bad.back()[17] = 'X';  // another plug-in's identifier
    bad.push_back(std::vector<uint8_t>(good.size(), 0x42));  // not ours at all
    for (size_t i = 0; i < bad.size(); ++i) {
        bool accepted = true;
        EXPECT_EQ(RenderAfterChunk(&bad[i], &accepted), plain) << i;
        EXPECT_FALSE(accepted) << i;
    }
}

}  // namespace
