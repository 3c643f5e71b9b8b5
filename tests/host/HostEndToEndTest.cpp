// The host against the stand-in synth: loading, callbacks, rendering with
// exact event placement, and the command line as a real process.
#include <cmath>
#include <map>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/OneMidiEvent.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"
#include "model/data/N6VstFxFile.h"
#include "plugin/CFsConverter.h"
#include "plugin/CN6Vst.h"
#include "tools/host/Renderer.h"
#include "tools/host/SmfReader.h"
#include "tools/host/VstHost.h"

using n6host::Renderer;
using n6host::RenderOptions;
using n6host::RenderResult;
using n6host::SmfSequence;
using n6host::VstHost;
using smftest::Track;

extern char** environ;

namespace {

std::string Fixture(const std::string& name) { return std::string(N6VX_TEST_FIXTURES) + "/" + name; }

using n6test::Quote;

// 120 bpm, then 60 bpm from tick 480 (0.5 s); division 480.
// Notes: on 60 @0, on 64 @240 (0.25 s), off 60 @480 (0.5 s), on 67 @960 (1.5 s), off 67 @1200 (2.0 s).
std::string TempoChangeSong() {
    Track conductor;
    conductor.Tempo(0, 500000).Tempo(480, 1000000).End(0);
    Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(240, {0x90, 64, 100}).Raw(240, {0x80, 60, 0}).Raw(480, {0x90, 67, 100})
        .Raw(240, {67, 0}).End(0);
    return smftest::File(1, 480, {conductor, notes});
}

// A song at the slowest tempo a file can set (0xFFFFFF us a quarter, one
// tick a quarter) that ends after `ticks` ticks, in the longest deltas.
std::string SlowSong(uint64_t ticks) {
    constexpr uint32_t kLongestDelta = 0x0FFFFFFF;
    Track track;
    track.Tempo(0, 0xFFFFFF);
    for (; ticks > kLongestDelta; ticks -= kLongestDelta) track.Raw(kLongestDelta, {0xFF, 0x01, 0x00});
    track.End(static_cast<uint32_t>(ticks));
    return smftest::File(0, 1, {track});
}

SmfSequence Parse(const std::string& bytes) {
    SmfSequence seq;
    std::string error;
    EXPECT_TRUE(n6host::SmfReader::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &seq, &error))
        << error;
    return seq;
}

}  // namespace

TEST(VstHostLoad, FindsEitherEntryAndAnswersTheVersionQuery) {
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(Fixture("fake-synth.so"), &error)) << error;
    EXPECT_EQ(host.EntryName(), "VSTPluginMain");
    EXPECT_EQ(host.Effect()->uniqueID, vst::fourCC('F', 'k', 'S', 'y'));
    ASSERT_FALSE(host.CallsWithOpcode(vst::audioMasterVersion).empty());
    host.Unload();
    EXPECT_FALSE(host.IsLoaded());

    ASSERT_TRUE(host.Load(Fixture("fake-synth-legacy.so"), &error)) << error;
    EXPECT_EQ(host.EntryName(), "main");
    host.Unload();
}

TEST(VstHostLoad, FailuresAreReportedClearly) {
    VstHost host;
    std::string error;
    host.SetHostVersion(0);  // a host too old: the plug-in declines
    EXPECT_FALSE(host.Load(Fixture("fake-synth.so"), &error));
    EXPECT_NE(error.find("declined"), std::string::npos) << error;
    EXPECT_FALSE(host.IsLoaded());

    const std::string dir = n6test::MakeTempDir("notaplugin");
    n6test::WriteFile(dir + "/junk.so", "this is not a shared object");
    EXPECT_FALSE(host.Load(dir + "/junk.so", &error));
    EXPECT_NE(error.find("junk.so"), std::string::npos) << error;
    EXPECT_FALSE(host.Load(dir + "/missing.so", &error));
    EXPECT_NE(error.find("missing.so"), std::string::npos) << error;
}

TEST(VstHostCallbacks, RecordsEditGesturesInOrderAndReportsTheProduct) {
    VstHost host;
    host.SetProductString("N6 VxAU");
    std::string error;
    ASSERT_TRUE(host.Load(Fixture("fake-synth.so"), &error)) << error;
    char product[64] = {};
    host.Effect()->dispatcher(host.Effect(), 0, 0, 0, nullptr, 0.0f);  // effOpen again is harmless
    EXPECT_EQ(VstHost::Callback(host.Effect(), vst::audioMasterGetProductString, 0, 0, product, 0.0f), 1);
    EXPECT_STREQ(product, "N6 VxAU");
    host.ClearCalls();

    n6test::OneMidiEvent cc(0xB0, 4, 127);  // parameter 4 % 3 = 1
    host.ProcessEvents(cc.List());
    const std::vector<n6host::HostCall> calls = host.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].opcode, vst::audioMasterBeginEdit);
    EXPECT_EQ(calls[1].opcode, vst::audioMasterAutomate);
    EXPECT_EQ(calls[1].index, 1);
    EXPECT_FLOAT_EQ(calls[1].opt, 1.0f);
    EXPECT_EQ(calls[2].opcode, vst::audioMasterEndEdit);
    EXPECT_EQ(calls[2].index, 1);
}

TEST(VstHostCallbacks, StringQueriesSeeWritesPastTheBuffer) {
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(Fixture("fake-synth.so"), &error)) << error;
    const n6host::StringAnswer fits = host.QueryString(vst::effGetParamName, 1, 0, vst::kMaxParamStrLen);
    EXPECT_FALSE(fits.overran);
    EXPECT_EQ(fits.text, "Reso");
    // The stand-in writes 32 bytes of effect name whatever the buffer.
    EXPECT_TRUE(host.QueryString(vst::effGetEffectName, 0, 0, 4).overran);
    EXPECT_FALSE(host.QueryString(vst::effGetEffectName, 0, 0, vst::kMaxEffectNameLen).overran);
}

class RenderBlocks : public ::testing::TestWithParam<int> {};

TEST_P(RenderBlocks, EventsLandOnTheirExactFramesWhateverTheBlockSize) {
    const int block = GetParam();
    const SmfSequence seq = Parse(TempoChangeSong());
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(Fixture("fake-synth.so"), &error)) << error;
    RenderOptions o;
    o.outPath = n6test::MakeTempDir("render") + "/out.wav";
    o.blockSize = block;
    o.tailSeconds = 0.1;
    o.allPairs = true;
    RenderResult result;
    ASSERT_TRUE(Renderer::Render(host, seq, o, &result, &error)) << error;
    host.Unload();

    // The song ends with its last event at 2.0 s (frame 88200), then exactly
    // 0.1 s of tail, which holds that event.
    const size_t total = 88200 + 4410;
    EXPECT_EQ(result.frames, total);
    n6test::RenderedWav wav;
    ASSERT_TRUE(n6test::ReadRenderedWav(o.outPath, &wav));
    // More than two channels: the extensible format, its samples IEEE float.
    EXPECT_EQ(wav.format, 0xFFFE);
    EXPECT_EQ(wav.sampleFormat, 3);
    EXPECT_EQ(wav.rate, 44100);
    ASSERT_EQ(wav.channels, 4);
    ASSERT_EQ(wav.Frames(), total);

    const std::map<size_t, float> expected = {{0, 60}, {11025, 64}, {22050, -60}, {66150, 67}, {88200, -67}};
    for (size_t f = 0; f < total; ++f) {
        const auto it = expected.find(f);
        const float want = it == expected.end() ? 0.0f : it->second;
        if (wav.At(f, 0) != want) {
            ADD_FAILURE() << "block " << block << ": frame " << f << " holds " << wav.At(f, 0) << ", expected "
                          << want;
            break;
        }
    }
    bool everyFrameProcessed = true, positionsRight = true, temposRight = true;
    for (size_t f = 0; f < total; ++f) {
        everyFrameProcessed &= wav.At(f, 1) == 1.0f;
        positionsRight &= wav.At(f, 3) == static_cast<float>(f);
        // The tempo a block sees is the one at its first frame; 60 bpm from frame 22050.
        const size_t blockStart = f - f % static_cast<size_t>(block);
        temposRight &= wav.At(f, 2) == (blockStart < 22050 ? 120.0f : 60.0f);
    }
    EXPECT_TRUE(everyFrameProcessed);
    EXPECT_TRUE(positionsRight);
    EXPECT_TRUE(temposRight);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, RenderBlocks, ::testing::Values(1, 7, 512));

TEST(HostCli, ProbePrintsThePluginsProperties) {
    // As a bundle folder, the way hosts find plug-ins.
    const std::string bundle = n6test::MakeTempDir("bundle") + "/Fake Synth.vst";
    ASSERT_EQ(0, n6test::RunCommand("mkdir -p " + Quote(bundle + "/Contents/x86_64-linux") + " && cp " +
                                    Quote(Fixture("fake-synth.so")) + " " +
                                    Quote(bundle + "/Contents/x86_64-linux/Fake Synth.so")));
    std::string out;
    ASSERT_EQ(0, n6test::RunCommand(Quote(n6test::HostPath()) + " probe " + Quote(bundle), &out)) << out;
    const char* lines[] = {
        "name: Fake Synth\n", "vendor: N6 Vx Tests\n", "product: Fake Synth\n", "vendor-version: 0x00010203\n",
        "unique-id: FkSy\n", "flags: editor replacing chunks synth\n", "inputs: 0\n", "outputs: 4\n",
        "params: 3\n", "programs: 5\n", "param 0: Cutoff\n", "param 2: Level\n", "program 4: Prog 4\n",
        "can-do receiveVstEvents: 1\n", "can-do receiveVstTimeInfo: 1\n", "can-do offline: -1\n",
        "editor-rect: 320x200\n", "output 0: Fake 1+2\n", "output 3: Fake 3+4\n",
    };
    for (const char* line : lines) EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;

    ASSERT_EQ(0, n6test::RunCommand(Quote(n6test::HostPath()) + " probe " + Quote(Fixture("fake-synth-legacy.so")),
                                    &out));
    EXPECT_NE(out.find("entry: main\n"), std::string::npos) << out;
}

TEST(HostCli, RenderAppliesChunkProgramAndPairs) {
    const std::string dir = n6test::MakeTempDir("cli");
    n6test::WriteFile(dir + "/song.mid", TempoChangeSong());
    n6test::WriteFile(dir + "/in.chunk", std::string("saved\0bank", 10));
    std::string out;
    const std::string cmd = Quote(n6test::HostPath()) + " render --plugin " + Quote(Fixture("fake-synth.so")) +
                            " --midi " + Quote(dir + "/song.mid") + " --out " + Quote(dir + "/out.wav") +
                            " --rate 48000 --block 100 --tail 0 --pairs first --program 2 --set 0=0.5 --set 1=0.25 "
                            "--chunk-in " +
                            Quote(dir + "/in.chunk") + " --chunk-out " + Quote(dir + "/out.chunk");
    ASSERT_EQ(0, n6test::RunCommand(cmd, &out)) << out;
    // The song's 2 s and not a frame more: the last note-off, at the very
    // end, would fall in a tail.
    EXPECT_NE(out.find("frames: 96000\n"), std::string::npos) << out;
    EXPECT_NE(out.find("realtime: "), std::string::npos) << out;
    n6test::RenderedWav wav;
    ASSERT_TRUE(n6test::ReadRenderedWav(dir + "/out.wav", &wav));
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.format, 3);  // a stereo file keeps the plain float tag
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.Frames(), 96000u);
    EXPECT_EQ(wav.At(0, 1), 3.0f);   // program 2
    EXPECT_EQ(wav.At(72000, 0), 67.0f);  // 1.5 s
    EXPECT_EQ(n6test::ReadFile(dir + "/out.chunk"), std::string("saved\0bank", 10));
}

// Every bad command line or file: its message (with the reason), its exit
// code (2 a wrong command line or a value out of range, 1 a failed read,
// load, render or write), no file left behind, and the input untouched.
TEST(HostCli, BadInputFailsWithoutLeavingAFile) {
    const std::string dir = n6test::MakeTempDir("clibad");
    const std::string song = TempoChangeSong();
    n6test::WriteFile(dir + "/cut.mid", song.substr(0, song.size() - 5));
    n6test::WriteFile(dir + "/short.mid", std::string("MThd\0\0\0\6\0\0", 10));
    n6test::WriteFile(dir + "/song.mid", song);
    ASSERT_EQ(0, symlink("song.mid", (dir + "/link.mid").c_str()));
    ASSERT_EQ(0, link((dir + "/song.mid").c_str(), (dir + "/hard.mid").c_str()));
    ASSERT_EQ(0, mkdir((dir + "/folder").c_str(), 0755));
    // Links to a file not there yet: a write through either makes target.wav.
    ASSERT_EQ(0, symlink("target.wav", (dir + "/dl.chunk").c_str()));
    ASSERT_EQ(0, symlink("dl.chunk", (dir + "/dl2.chunk").c_str()));
    ASSERT_EQ(0, symlink("folder/../target.wav", (dir + "/dlup.chunk").c_str()));
    // A FIFO no one writes: reading it would wait for ever.
    ASSERT_EQ(0, mkfifo((dir + "/pipe").c_str(), 0644));
    ASSERT_EQ(0, symlink("pipe", (dir + "/pipe.chunk").c_str()));
    // A host bank file and a host program file, by their headers alone.
    n6test::WriteFile(dir + "/bank.fxb", std::string("CcnK\0\0\0\x18" "FBCh\0\0\0\1" "QVRT\0\0\0\1", 24));
    n6test::WriteFile(dir + "/one.fxp", std::string("CcnK\0\0\0\x18" "FPCh\0\0\0\1" "QVRT\0\0\0\1", 24));
    // Songs too long for a WAV file: one past any count of frames (2.2e19 at
    // 44100 Hz), and one whose frames (2^61 + 2^28) as stereo float bytes
    // (2^64 + 2^31) wrap to a size that seems to fit.
    n6test::WriteFile(dir + "/long.mid", SlowSong(30000000000000ull));
    n6test::WriteFile(dir + "/wrap.mid", SlowSong(static_cast<uint64_t>(
                                             (std::ldexp(1.0, 61) + std::ldexp(1.0, 28)) / 44100.0 * 1e6 / 0xFFFFFF)));
    const std::string host = Quote(n6test::HostPath());
    const std::string plugin = " --plugin " + Quote(Fixture("fake-synth.so"));
    const std::string render = "render" + plugin + " --midi " + Quote(dir + "/song.mid");
    const std::string toWav = render + " --out " + Quote(dir + "/a.wav");
    struct Case {
        std::string args;
        int rc;
        std::string message;
    } cases[] = {
        // Files that cannot be read, or played.
        {"render" + plugin + " --midi " + Quote(dir + "/cut.mid") + " --out " + Quote(dir + "/a.wav"), 1,
         "truncated"},
        {"render" + plugin + " --midi " + Quote(dir + "/short.mid") + " --out " + Quote(dir + "/a.wav"), 1,
         "short.mid: the MIDI file is cut short: its header needs 14 bytes, the file holds 10"},
        {"render" + plugin + " --midi " + Quote(dir) + " --out " + Quote(dir + "/a.wav"), 1,
         "cannot read " + dir + ": Is a directory"},
        {"render" + plugin + " --midi " + Quote(dir + "/none.mid") + " --out " + Quote(dir + "/a.wav"), 1,
         "cannot read " + dir + "/none.mid: No such file or directory"},
        {toWav + " --chunk-in " + Quote(dir + "/none.chunk"), 1,
         "cannot read " + dir + "/none.chunk: No such file or directory"},
        {"render --plugin " + Quote(dir + "/none.so") + " --midi " + Quote(dir + "/song.mid") + " --out " +
             Quote(dir + "/a.wav"),
         1, "none.so"},
        {"probe " + Quote(dir + "/nothing.vst"), 1, "nothing.vst"},
        // Refused before a file is written.
        {"render" + plugin + " --midi " + Quote(dir + "/long.mid") + " --out " + Quote(dir + "/a.wav"), 1,
         "n6vx-host: the render would exceed the 4 GiB size limit of a WAV file: the MIDI file lasts 13981012"},
        {"render" + plugin + " --midi " + Quote(dir + "/wrap.mid") + " --out " + Quote(dir + "/a.wav"), 1,
         "n6vx-host: the render would exceed the 4 GiB size limit of a WAV file: the MIDI file lasts "
         "14524080432 h "},
        // Outputs that cannot be written: found before rendering.
        {render + " --out " + Quote(dir + "/folder"), 1, "cannot write " + dir + "/folder: Is a directory"},
        {render + " --out " + Quote(dir + "/folder/"), 1, "cannot write " + dir + "/folder/: Is a directory"},
        {render + " --out " + Quote(dir + "/nodir/a.wav"), 1,
         "cannot write " + dir + "/nodir/a.wav: No such file or directory"},
        {toWav + " --chunk-out " + Quote(dir + "/folder"), 1, "cannot write " + dir + "/folder: Is a directory"},
        {"editor --screenshot " + Quote(dir + "/nodir/e.png"), 1,
         "cannot write " + dir + "/nodir/e.png: No such file or directory"},
        // An output that is an input, by any path, or the other output.
        {render + " --out " + Quote(dir + "/song.mid"), 2,
         "--out " + dir + "/song.mid is the same file as --midi " + dir +
             "/song.mid: rendering would overwrite the input"},
        {render + " --out " + Quote(dir + "/./song.mid"), 2, "is the same file as --midi"},
        {render + " --out " + Quote(dir + "/link.mid"), 2, "is the same file as --midi"},
        {render + " --out " + Quote(dir + "/hard.mid"), 2, "is the same file as --midi"},
        {toWav + " --chunk-out " + Quote(dir + "/song.mid"), 2, "--chunk-out " + dir + "/song.mid is the same file as --midi"},
        {render + " --out " + Quote(dir + "/cut.mid") + " --chunk-in " + Quote(dir + "/cut.mid"), 2,
         "is the same file as --chunk-in"},
        {toWav + " --chunk-out " + Quote(dir + "/a.wav"), 2, "--chunk-out " + dir + "/a.wav is the same file as --out"},
        // ... also when a link leads to a file that is not there yet.
        {render + " --out " + Quote(dir + "/target.wav") + " --chunk-out " + Quote(dir + "/dl.chunk"), 2,
         "--chunk-out " + dir + "/dl.chunk is the same file as --out " + dir + "/target.wav"},
        {render + " --out " + Quote(dir + "/dl.chunk") + " --chunk-out " + Quote(dir + "/target.wav"), 2,
         "--chunk-out " + dir + "/target.wav is the same file as --out " + dir + "/dl.chunk"},
        {render + " --out " + Quote(dir + "/dl2.chunk") + " --chunk-out " + Quote(dir + "/folder/../target.wav"), 2,
         "is the same file as --out " + dir + "/dl2.chunk"},
        {render + " --out " + Quote(dir + "/dl.chunk") + " --chunk-out " + Quote(dir + "/dlup.chunk"), 2,
         "--chunk-out " + dir + "/dlup.chunk is the same file as --out " + dir + "/dl.chunk"},
        // A host bank or program file is not a chunk; said before the plug-in sees it.
        {toWav + " --chunk-in " + Quote(dir + "/bank.fxb"), 1,
         "n6vx-host: " + dir + "/bank.fxb is a host bank file (.fxb), not a bank chunk: --chunk-in takes an all-data "
         "file (.n6vxall, saved by the editor's File > Save > All Data) or a file written by --chunk-out\n"},
        {toWav + " --chunk-in " + Quote(dir + "/one.fxp"), 1, dir + "/one.fxp is a host program file (.fxp)"},
        // Only a regular file is read.
        {"render" + plugin + " --midi " + Quote(dir + "/pipe") + " --out " + Quote(dir + "/a.wav"), 2,
         "n6vx-host: --midi " + dir + "/pipe is a FIFO, not a regular file: inputs are read only from regular files\n"},
        {toWav + " --chunk-in " + Quote(dir + "/pipe"), 2,
         "n6vx-host: --chunk-in " + dir + "/pipe is a FIFO, not a regular file: inputs are read only from regular "
         "files\n"},
        {toWav + " --chunk-in " + Quote(dir + "/pipe.chunk"), 2,
         "n6vx-host: --chunk-in " + dir + "/pipe.chunk leads to " + dir + "/pipe, which is a FIFO, not a regular file"},
        // Values out of their range.
        {toWav + " --rate 7999", 2, "--rate must be a whole number of Hz from 8000 to 768000"},
        {toWav + " --rate 768001", 2, "--rate must be a whole number of Hz from 8000 to 768000"},
        {toWav + " --block 0", 2, "--block must be a whole number from 1 to 65536"},
        {toWav + " --tail -1", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --program 9", 2, "--program: program 9 does not exist (programs are 0..4)"},
        {toWav + " --program -1", 2, "--program must be a whole number from 0 to 4\n"},
        {"params" + plugin + " --program -1", 2, "--program must be a whole number from 0 to 4\n"},
        {toWav + " --set -1=0.5", 2,
         "--set must be INDEX=VALUE: a parameter index from 0 to 2 and a value from 0 to 1\n"},
        {toWav + " --set 1=half", 2,
         "--set must be INDEX=VALUE: a parameter index from 0 to 2 and a value from 0 to 1\n"},
        {toWav + " --set 3=0.5", 2, "--set: parameter 3 does not exist (parameters are 0..2)"},
        {toWav + " --set 0=2", 2, "--set: parameter 0 cannot be set to 2 (values are 0 to 1)"},
        {"params" + plugin + " --set 999=0.5", 2, "parameter 999 does not exist"},
        {"params" + plugin + " --program 70", 2, "program 70 does not exist (programs are 0..4)"},
        // Numbers only in the form the help shows: whole decimal numbers (a
        // tail is a plain decimal: digits and at most one point), no blank,
        // sign, exponent or base.
        {toWav + " --rate 44100.5", 2, "--rate must be a whole number of Hz from 8000 to 768000"},
        {toWav + " --rate 4.41e4", 2, "--rate must be a whole number of Hz"},
        {toWav + " --rate 0x1f40", 2, "--rate must be a whole number of Hz"},
        {toWav + " --rate ' 44100'", 2, "--rate must be a whole number of Hz"},
        {toWav + " --rate +44100", 2, "--rate must be a whole number of Hz"},
        {toWav + " --block 512.0", 2, "--block must be a whole number from 1 to 65536"},
        {toWav + " --block 0x200", 2, "--block must be a whole number"},
        {toWav + " --block ' 512'", 2, "--block must be a whole number"},
        {toWav + " --program 1.0", 2, "--program must be a whole number from 0 to 4\n"},
        {toWav + " --program 1e0", 2, "--program must be a whole number from 0 to 4\n"},
        {toWav + " --program ' 1'", 2, "--program must be a whole number from 0 to 4\n"},
        {toWav + " --tail 1e1", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail 0x1", 2, "--tail must be a number of seconds"},
        {toWav + " --tail ' 1'", 2, "--tail must be a number of seconds"},
        {toWav + " --tail .", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail ''", 2, "option --tail needs a value"},
        {toWav + " --tail 1..5", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail .5.", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail -0.5", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail +.5", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail 1e3", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail nan", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail inf", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail 0x10", 2, "--tail must be a number of seconds from 0 to 3600"},
        {toWav + " --tail 3600.5", 2, "--tail must be a number of seconds from 0 to 3600"},
        {"params" + plugin + " --program 0x1", 2, "--program must be a whole number from 0 to 4\n"},
        {"editor --ticks ' 5' --screenshot " + Quote(dir + "/e.png"), 2, "--ticks takes 1 to 100000"},
        {"install " + Quote(dir) + " --version 1", 2, "--version must be eight hex digits or 1.2.3"},
        {"install " + Quote(dir) + " --version 1.2", 2, "--version must be eight hex digits or 1.2.3"},
        {"install " + Quote(dir) + " --version 1.2.3.4", 2, "--version must be eight hex digits or 1.2.3"},
        {"install " + Quote(dir) + " --version 1.2.256", 2,
         "--version must be eight hex digits or 1.2.3 with each number from 0 to 255\n"},
        {"install " + Quote(dir) + " --version 1.+2.3", 2, "--version must be eight hex digits or 1.2.3"},
        {"install " + Quote(dir) + " --version 0x010203", 2, "--version must be eight hex digits or 1.2.3"},
        {"install " + Quote(dir) + " --version 010203", 2, "--version must be eight hex digits or 1.2.3"},
        // A file named twice: ./n6vx passes --midi IN --out OUT before the
        // options it was given.
        {render + " --out " + Quote(dir + "/a.wav") + " --midi " + Quote(dir + "/cut.mid"), 2,
         "--midi is given twice: '" + dir + "/song.mid' and '" + dir + "/cut.mid'"},
        {toWav + " --out " + Quote(dir + "/b.wav"), 2,
         "--out is given twice: '" + dir + "/a.wav' and '" + dir + "/b.wav'"},
        {toWav + " --chunk-out " + Quote(dir + "/a.chunk") + " --chunk-out=" + Quote(dir + "/b.chunk"), 2,
         "--chunk-out is given twice"},
        {toWav + " --rate 44100 --rate 48000", 2, "--rate is given twice: '44100' and '48000'"},
        {"editor --screenshot " + Quote(dir + "/e.png") + " --screenshot " + Quote(dir + "/f.png"), 2,
         "--screenshot is given twice"},
        // Usage.
        {"params" + plugin + " --set 3", 2, "--set must be INDEX=VALUE"},
        {toWav + " --pairs both", 2, "--pairs must be all or first"},
        {"render --midi x.mid --out " + Quote(dir + "/a.wav") + " --bogus 1", 2, "unknown option"},
        {"install " + Quote(dir) + " --name ../../evil --version 1.0.0", 2,
         "--name '../../evil' must be one path component"},
        {"editor --bogus", 2, "n6vx-host: unknown option --bogus\nTry './n6vx host --help'."},
        // Each command reads its options alike: a value after '=' too, and
        // never a word that is an option as a value.
        {"editor --screenshot", 2, "n6vx-host: option --screenshot needs a value\n"},
        {"editor --screenshot --ticks 5", 2, "n6vx-host: option --screenshot needs a value\n"},
        {"editor --screenshot=", 2, "n6vx-host: option --screenshot needs a value\n"},
        {"editor --ticks", 2, "n6vx-host: option --ticks needs a value\n"},
        {"editor --ticks=0", 2, "--ticks takes 1 to 100000"},
        {"editor --ticks=5 --ticks=6", 2, "--ticks is given twice: '5' and '6'"},
        {"editor a.vst b.vst", 2, "editor takes one plug-in path"},
        // The plug-in as a word and as --plugin: neither is dropped unsaid.
        {"probe " + Quote(dir + "/nothing.vst") + plugin, 2,
         "n6vx-host: the plug-in is given twice: '" + dir + "/nothing.vst' and --plugin '" + Fixture("fake-synth.so") +
             "'\nTry './n6vx host --help'."},
        {"params" + plugin + " " + Quote(dir + "/nothing.vst"), 2,
         "the plug-in is given twice: '" + dir + "/nothing.vst' and --plugin"},
        {"editor --plugin=" + Quote(dir + "/nothing.vst") + " " + Quote(Fixture("fake-synth.so")), 2,
         "the plug-in is given twice: '" + Fixture("fake-synth.so") + "' and --plugin '" + dir + "/nothing.vst'"},
        {"editor -x", 2, "unknown option -x"},
        {"probe -x", 2, "unknown option -x"},
        {toWav + " --chunk-out --tail 0", 2, "option --chunk-out needs a value"},
        {toWav + " --tail", 2, "option --tail needs a value"},
        // An empty value is none, for every option of every command, after
        // '=' too; an empty name names nothing (it would stand for the
        // default plug-in, or an install's whole folder).
        {toWav + " --chunk-out ''", 2, "n6vx-host: option --chunk-out needs a value\nTry './n6vx host --help'."},
        {toWav + " --chunk-out=", 2, "n6vx-host: option --chunk-out needs a value\n"},
        {toWav + " --chunk-in ''", 2, "n6vx-host: option --chunk-in needs a value\n"},
        {toWav + " --program ''", 2, "n6vx-host: option --program needs a value\n"},
        {toWav + " --set=", 2, "n6vx-host: option --set needs a value\n"},
        {toWav + " --rate ''", 2, "n6vx-host: option --rate needs a value\n"},
        {toWav + " --block=", 2, "n6vx-host: option --block needs a value\n"},
        {toWav + " --pairs ''", 2, "n6vx-host: option --pairs needs a value\n"},
        {toWav + " --host-product ''", 2, "n6vx-host: option --host-product needs a value\n"},
        {"render --plugin '' --midi " + Quote(dir + "/song.mid") + " --out " + Quote(dir + "/a.wav"), 2,
         "n6vx-host: option --plugin needs a value\n"},
        {"render" + plugin + " --midi '' --out " + Quote(dir + "/a.wav"), 2, "n6vx-host: option --midi needs a value\n"},
        {render + " --out=", 2, "n6vx-host: option --out needs a value\n"},
        {"probe --plugin ''", 2, "n6vx-host: option --plugin needs a value\n"},
        {"probe" + plugin + " --host-product=", 2, "n6vx-host: option --host-product needs a value\n"},
        {"probe ''", 2, "n6vx-host: an empty argument names nothing\n"},
        {"params --plugin=", 2, "n6vx-host: option --plugin needs a value\n"},
        {"params" + plugin + " --set ''", 2, "n6vx-host: option --set needs a value\n"},
        {"params" + plugin + " --program=", 2, "n6vx-host: option --program needs a value\n"},
        {"params ''", 2, "n6vx-host: an empty argument names nothing\n"},
        {"editor --plugin ''", 2, "n6vx-host: option --plugin needs a value\n"},
        {"editor --ticks ''", 2, "n6vx-host: option --ticks needs a value\n"},
        {"editor ''", 2, "n6vx-host: an empty argument names nothing\n"},
        {"install " + Quote(dir) + " --name ''", 2, "n6vx-host: option --name needs a value\n"},
        {"install " + Quote(dir) + " --version=", 2, "n6vx-host: option --version needs a value\n"},
        {"install '' --name Fake --version 1.0.0", 2, "n6vx-host: an empty argument names nothing\n"},
        {"uninstall " + Quote(dir) + " --name=", 2, "n6vx-host: option --name needs a value\n"},
        {"uninstall '' --name Fake", 2, "n6vx-host: an empty argument names nothing\n"},
        {"uninstall --name Fake -- ''", 2, "n6vx-host: an empty argument names nothing\n"},
        {"render" + plugin + " --rate 48000 in.mid out.wav", 2,
         "unexpected argument 'in.mid': render takes its files as --midi IN.mid --out OUT.wav"},
        {"frobnicate", 2, "unknown command"},
    };
    for (const Case& c : cases) {
        std::string out;
        // Bounded: a read that waits (on a FIFO) fails the case rather than the run.
        EXPECT_EQ(c.rc, n6test::RunCommand("N6VX_HELP_HINT='./n6vx host --help' timeout 120 " + host + " " + c.args +
                                               " 2>&1",
                                           &out))
            << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
        EXPECT_EQ(n6test::ReadFile(dir + "/song.mid"), song) << c.args;
        std::string listing, inFolder;
        n6test::RunCommand("ls -A " + Quote(dir), &listing);
        n6test::RunCommand("ls -A " + Quote(dir + "/folder"), &inFolder);
        EXPECT_EQ(listing,
                  "bank.fxb\ncut.mid\ndl.chunk\ndl2.chunk\ndlup.chunk\nfolder\nhard.mid\nlink.mid\nlong.mid\n"
                  "one.fxp\npipe\npipe.chunk\nshort.mid\nsong.mid\nwrap.mid\n")
            << c.args;
        EXPECT_EQ(inFolder, "") << c.args;
    }
}

// A render that fails replaces no file: the WAV file is written when the
// render ends, and only once it has taken its name does the chunk take its
// own. A file size limit stands in for a full disk: the WAV file's last
// write fails (EFBIG, as ENOSPC would) after the small chunk was written.
TEST(HostCli, AFailedRenderKeepsTheOldChunkAndWav) {
    const std::string dir = n6test::MakeTempDir("full");
    n6test::WriteFile(dir + "/song.mid", TempoChangeSong());
    const std::string render = Quote(n6test::HostPath()) + " render --plugin " + Quote(Fixture("fake-synth.so")) +
                               " --midi " + Quote(dir + "/song.mid") + " --tail 0 --out " + Quote(dir + "/out.wav") +
                               " --chunk-out " + Quote(dir + "/c.chunk");
    for (const char* limit : {"100", "unlimited"}) {
        SCOPED_TRACE(limit);
        n6test::WriteFile(dir + "/out.wav", "the old WAV");
        n6test::WriteFile(dir + "/c.chunk", "the old chunk");
        // The song's 2 s of stereo float: 705 kB, held until the render ends; 100 blocks of 1 kB may be written.
        std::string out;
        const int rc = n6test::RunCommand("bash -c " + Quote("trap '' XFSZ; ulimit -f " + std::string(limit) + "; " +
                                                             render + " 2>&1"),
                                          &out);
        std::string listing;
        n6test::RunCommand("ls -A " + Quote(dir), &listing);
        EXPECT_EQ(listing, "c.chunk\nout.wav\nsong.mid\n") << out;
        if (std::string(limit) == "unlimited") {
            ASSERT_EQ(0, rc) << out;
            EXPECT_EQ(n6test::ReadFile(dir + "/c.chunk"), "fake-synth-bank");
            EXPECT_EQ(n6test::ReadFile(dir + "/out.wav").substr(0, 4), "RIFF");
            continue;
        }
        EXPECT_EQ(1, rc) << out;
        EXPECT_NE(out.find("n6vx-host: cannot write " + dir + "/out.wav: File too large\n"), std::string::npos) << out;
        EXPECT_EQ(n6test::ReadFile(dir + "/out.wav"), "the old WAV");
        EXPECT_EQ(n6test::ReadFile(dir + "/c.chunk"), "the old chunk");
    }
}

// A bank file the editor or a host saved (".fxb": the bank chunk behind a
// header of its own) given to --chunk-in is named for what it is, before
// the instrument sees it and says only that it refused it.
TEST(HostCli, AHostBankFileForChunkInIsNamedForWhatItIs) {
    const std::string dir = n6test::MakeTempDir("fxb");
    n6test::HostRender saved = n6test::RenderSong(TempoChangeSong(), "--tail 0 --chunk-out " + Quote(dir + "/bank.chunk"));
    if (saved.status != 0 && saved.output.find("declined to create an instance") != std::string::npos) {
        GTEST_SKIP() << "the instrument does not create its plug-in object yet";
    }
    ASSERT_TRUE(saved.Ok()) << saved.output;
    const std::string chunk = n6test::ReadFile(dir + "/bank.chunk");
    ASSERT_GT(chunk.size(), 32u);
    std::string fxb(N6VstFxFile::kBankHeaderSize, '\0');
    N6VstFxFile::WriteHeader(reinterpret_cast<uint8_t*>(fxb.data()), false, static_cast<uint32_t>(CN6Vst::kFxId), CN6Vst::kNumPrograms,
                             static_cast<uint32_t>(chunk.size()));
    n6test::WriteFile(dir + "/bank.fxb", fxb + chunk);

    const n6test::HostRender refused = n6test::RenderSong(TempoChangeSong(), "--tail 0 --chunk-in " + Quote(dir + "/bank.fxb"));
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_EQ(refused.output, "n6vx-host: " + dir + "/bank.fxb is a host bank file (.fxb), not a bank chunk: --chunk-in "
                              "takes an all-data file (.n6vxall, saved by the editor's File > Save > All Data) or a "
                              "file written by --chunk-out\n");
    // The chunk itself plays.
    const n6test::HostRender played = n6test::RenderSong(TempoChangeSong(), "--tail 0 --chunk-in " + Quote(dir + "/bank.chunk"));
    EXPECT_TRUE(played.Ok()) << played.output;
}

// The host takes exactly the sample rates the instrument does: it ignores
// any other and keeps its previous rate, which would play the piece at the
// wrong speed.
TEST(HostCli, TheRateRangeIsTheInstruments) {
    EXPECT_EQ(Renderer::kMinRate, static_cast<double>(CFsConverter::kMinHostRate));
    EXPECT_EQ(Renderer::kMaxRate, static_cast<double>(CFsConverter::kMaxHostRate));
}

// A tail is a plain decimal: digits with at most one point, a digit on at
// least one side of it; the render lasts exactly that long past the song.
TEST(HostCli, TailsAreTakenAsPlainDecimals) {
    const std::string dir = n6test::MakeTempDir("tails");
    n6test::WriteFile(dir + "/song.mid", TempoChangeSong());
    const struct {
        const char* tail;
        int frames;  // at 8000 Hz, after the song's 16000
    } cases[] = {{"2", 16000}, {"0.5", 4000}, {".5", 4000}, {"5.", 40000}, {"0", 0},
                 {"0.", 0},    {".0", 0},     {"00.25", 2000}, {".125", 1000}};
    for (const auto& c : cases) {
        std::string out;
        ASSERT_EQ(0, n6test::RunCommand(Quote(n6test::HostPath()) + " render --plugin " +
                                            Quote(Fixture("fake-synth.so")) + " --midi " + Quote(dir + "/song.mid") +
                                            " --out " + Quote(dir + "/out.wav") + " --rate 8000 --tail " + c.tail,
                                        &out))
            << c.tail << "\n" << out;
        EXPECT_NE(out.find("frames: " + std::to_string(16000 + c.frames) + "\n"), std::string::npos)
            << c.tail << "\n" << out;
    }
}

// A WAV file holds at most 4 GiB: a render that could pass it is refused
// before it starts, and leaves no file.
TEST(HostCli, ARenderTooLongForAWavFileIsRefusedBeforeItStarts) {
    const std::string dir = n6test::MakeTempDir("toolong");
    n6test::WriteFile(dir + "/song.mid", TempoChangeSong());
    std::string out;
    EXPECT_EQ(1, n6test::RunCommand(Quote(n6test::HostPath()) + " render --plugin " + Quote(Fixture("fake-synth.so")) +
                                        " --midi " + Quote(dir + "/song.mid") + " --out " + Quote(dir + "/out.wav") +
                                        " --tail 3600 --rate 768000 2>&1",
                                    &out));
    EXPECT_EQ(out, "n6vx-host: the render would exceed the 4 GiB size limit of a WAV file\n");
    std::string listing;
    n6test::RunCommand("ls -A " + Quote(dir), &listing);
    EXPECT_EQ(listing, "song.mid\n");
}

// render --help shows render's part of the help, the same text as --help
// gives it, and the notes on numbers and outputs.
TEST(HostCli, RenderHelpIsRendersPartOfTheHelp) {
    std::string all, render;
    ASSERT_EQ(0, n6test::RunCommand(Quote(n6test::HostPath()) + " --help", &all));
    ASSERT_EQ(0, n6test::RunCommand("env -u N6VX_USAGE " + Quote(n6test::HostPath()) + " render --help", &render));
    ASSERT_EQ(render.find("usage: n6vx-host render --midi IN.mid --out OUT.wav [options]\n"), 0u) << render;
    const std::string body = render.substr(render.find('\n') + 1);
    EXPECT_NE(all.find(body.substr(0, body.find("\n\n"))), std::string::npos) << render;
    EXPECT_NE(all.find(body.substr(body.find("\n\n") + 2)), std::string::npos) << render;
    for (const char* line : {"        --tail S ", "        --program N ", "        --set INDEX=VALUE ",
                             "Numbers are whole decimal numbers", "Exit status: "}) {
        EXPECT_NE(render.find(line), std::string::npos) << line << "\n" << render;
    }
    EXPECT_EQ(render.find("  install BUNDLE"), std::string::npos) << render;
}

// Each command's part of the help names every option it takes, and none it
// does not: an option is taken when it is refused only for want of a value.
TEST(HostCli, EachCommandsHelpNamesEveryOptionItTakes) {
    const char* options[] = {"midi",      "out",     "rate",    "block",        "tail",       "chunk-in",
                             "chunk-out", "program", "plugin",  "pairs",        "host-product", "set",
                             "screenshot", "ticks",  "name",    "version"};
    const std::string host = "env -u N6VX_USAGE " + Quote(n6test::HostPath());
    for (const char* command : {"probe", "params", "render", "editor", "install", "uninstall"}) {
        std::string help;
        ASSERT_EQ(0, n6test::RunCommand(host + " " + command + " --help", &help)) << command;
        // Its usage line and text, before the notes shared with others.
        help = help.substr(0, help.find("\n\n"));
        for (const char* option : options) {
            std::string out;
            n6test::RunCommand(host + " " + command + " --" + option + " 2>&1", &out);
            const bool taken = out.find("unknown option --" + std::string(option)) == std::string::npos;
            const bool named = help.find("--" + std::string(option) + " ") != std::string::npos ||
                               help.find("--" + std::string(option) + "\n") != std::string::npos;
            EXPECT_EQ(taken, named) << command << " --" << option << (taken ? " is taken: " : " is not taken: ")
                                    << out << "\n" << help;
        }
    }
}

// A render stopped by the user (Ctrl-C) or by the system leaves neither
// the output nor its temporary file, and ends by the signal it got.
TEST(HostCli, AnInterruptedRenderRemovesItsTemporaryFile) {
    for (int sig : {SIGINT, SIGTERM}) {
        const std::string dir = n6test::MakeTempDir("cliint");
        n6test::WriteFile(dir + "/song.mid", TempoChangeSong());
        const std::string host = n6test::HostPath(), plugin = Fixture("fake-synth.so");
        const std::string midi = dir + "/song.mid", out = dir + "/out.wav";
        // An hour at one frame per call: far longer than the test waits.
        const char* argv[] = {host.c_str(), "render",  "--plugin", plugin.c_str(), "--midi", midi.c_str(),
                              "--out",      out.c_str(), "--rate",  "8000",         "--block", "1",
                              "--tail",     "3600",      nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, host.c_str(), &files, nullptr, const_cast<char* const*>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        auto listing = [&] {
            std::string text;
            n6test::RunCommand("ls -A " + Quote(dir), &text);
            return text;
        };
        bool started = false;
        for (int i = 0; i < 20000 && !started; ++i) {
            started = listing().find(".n6vx-") != std::string::npos;
            if (!started) usleep(1000);
        }
        EXPECT_TRUE(started) << "no temporary file appeared";
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
        EXPECT_EQ(listing(), "song.mid\n") << "signal " << sig;
    }
}

TEST(HostCli, InstallCopiesTheBundleAndWritesTheInstallerInformation) {
    const std::string src = n6test::MakeTempDir("install") + "/Fake Synth.vst";
    ASSERT_EQ(0, n6test::RunCommand("mkdir -p " + Quote(src + "/Contents/x86_64-linux") + " " +
                                    Quote(src + "/Contents/Resources") + " && cp " + Quote(Fixture("fake-synth.so")) +
                                    " " + Quote(src + "/Contents/x86_64-linux/Fake Synth.so")));
    n6test::WriteFile(src + "/Contents/Resources/data.bin", "resource");
    const std::string home = getenv("HOME");
    const std::string installed = home + "/.vst/Fake Synth.vst";
    const std::string nfo = std::string(getenv("XDG_DATA_DIRS")) + "/VELTOR/Fake Synth/Fake Synth.nfo";

    std::string out;
    ASSERT_EQ(0, n6test::RunCommand(Quote(n6test::HostPath()) + " install " + Quote(src) + " 2>&1", &out)) << out;
    EXPECT_EQ(n6test::ReadFile(installed + "/Contents/Resources/data.bin"), "resource");
    EXPECT_EQ(n6test::ReadFile(nfo), "Fake Synth\n00010203\n");

    // A second install replaces the older copy whole.
    n6test::WriteFile(installed + "/Contents/Resources/stale.bin", "old");
    n6test::WriteFile(src + "/Contents/Resources/data.bin", "newer");
    ASSERT_EQ(0, n6test::RunCommand(Quote(n6test::HostPath()) + " install " + Quote(src) +
                                        " --version 1.2.3 --name 'Fake Synth' 2>&1",
                                    &out))
        << out;
    EXPECT_EQ(n6test::ReadFile(installed + "/Contents/Resources/data.bin"), "newer");
    struct stat st;
    EXPECT_NE(0, stat((installed + "/Contents/Resources/stale.bin").c_str(), &st));
    EXPECT_EQ(n6test::ReadFile(nfo), "Fake Synth\n01020300\n");

    // Names that would leave the installer folder are refused.
    EXPECT_EQ(2, n6test::RunCommand(Quote(n6test::HostPath()) + " install " + Quote(src) +
                                        " --name ../escape --version 1 2>&1",
                                    &out));
    EXPECT_NE(out.find("--name '../escape' must be one path component"), std::string::npos) << out;
    EXPECT_EQ(1, n6test::RunCommand(Quote(n6test::HostPath()) + " install " + Quote(home + "/nowhere") + " 2>&1",
                                    &out));
}

TEST(HostCli, InstallAsAnOrdinaryUserWritesTheInformationIntoTheUsersFolderAndTellsWhereHostsLook) {
    const std::string src = n6test::MakeTempDir("userinstall") + "/Fake Synth.vst";
    ASSERT_EQ(0, n6test::RunCommand("mkdir -p " + Quote(src + "/Contents/x86_64-linux") + " && cp " +
                                    Quote(Fixture("fake-synth.so")) + " " +
                                    Quote(src + "/Contents/x86_64-linux/Fake Synth.so")));
    // An all-users folder that cannot be written (a file stands in its way,
    // which stops even root).
    const std::string blocked = n6test::MakeTempDir("blocked") + "/share";
    n6test::WriteFile(blocked, "not a folder");
    const std::string userData = n6test::MakeTempDir("userdata");
    const std::string home = getenv("HOME");
    std::string out;
    ASSERT_EQ(0, n6test::RunCommand("XDG_DATA_DIRS=" + Quote(blocked) + " XDG_DATA_HOME=" + Quote(userData) +
                                        " LXVST_PATH=" + Quote("/opt/vst:" + home + "/.vst/") +
                                        " VST_PATH=/usr/lib/vst " + Quote(n6test::HostPath()) + " install " +
                                        Quote(src) + " --name 'Fake Synth' --version 1.0.0 2>&1",
                                    &out))
        << out;
    EXPECT_EQ(n6test::ReadFile(userData + "/VELTOR/Fake Synth/Fake Synth.nfo"), "Fake Synth\n01000000\n");
    EXPECT_NE(out.find("installer-info: " + userData + "/VELTOR/Fake Synth/Fake Synth.nfo"), std::string::npos)
        << out;
    // Ardour, for one, does not look in ~/.vst unless told: say how.
    EXPECT_NE(out.find("plug-in folder: " + home + "/.vst\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Ardour's Linux VST path does not include it by default: add it in Ardour's Preferences "
                       "(Plugins, VST, Linux VST Path), then let it scan again (LXVST_PATH naming it serves only until a "
                       "path is saved there)"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("most Linux"), std::string::npos) << out;
    EXPECT_NE(out.find("LXVST_PATH: /opt/vst:" + home + "/.vst/ (includes"), std::string::npos) << out;
    EXPECT_NE(out.find("VST_PATH: /usr/lib/vst (does not include"), std::string::npos) << out;
}

// A bundle path must end in the bundle's own folder name, which its copy in
// ~/.vst takes: one that ends in none would make that copy ~/.vst itself or
// the home above it, and uninstall removed them whole. Run in the bundle's
// own folder and in the home's, nothing is touched.
TEST(HostCli, InstallAndUninstallRefuseAPathThatNamesNoBundleFolder) {
    const std::string root = n6test::MakeTempDir("nobundle");
    const std::string bundle = root + "/home/Fake Synth.vst";
    ASSERT_EQ(0, n6test::RunCommand("mkdir -p " + Quote(bundle + "/Contents/x86_64-linux") + " " +
                                    Quote(root + "/home/.vst/Other.vst") + " " + Quote(root + "/data") + " && cp " +
                                    Quote(Fixture("fake-synth.so")) + " " +
                                    Quote(bundle + "/Contents/x86_64-linux/Fake Synth.so") +
                                    " && echo theirs >" + Quote(root + "/home/.vst/Other.vst/Other.so")));
    const std::string env = "HOME=" + Quote(root + "/home") + " XDG_DATA_HOME=" + Quote(root + "/home/.local/share") +
                            " XDG_DATA_DIRS=" + Quote(root + "/data") + " ";
    auto listing = [&] {
        std::string text;
        n6test::RunCommand("cd " + Quote(root) + " && find . | LC_ALL=C sort", &text);
        return text;
    };
    const std::string before = listing();
    struct Case {
        std::string in;  // the folder it runs in
        std::string args;
    } cases[] = {
        {bundle, "uninstall . --name 'Fake Synth'"},
        {bundle, "uninstall .. --name 'Fake Synth'"},
        {bundle, "uninstall ./ --name 'Fake Synth'"},
        {root + "/home/.vst", "uninstall .. --name 'Fake Synth'"},
        {root, "uninstall / --name 'Fake Synth'"},
        {root, "uninstall " + Quote(root + "/home/.vst/Other.vst/..") + " --name 'Fake Synth'"},
        {bundle, "install . --name 'Fake Synth' --version 1.0.0"},
        {bundle, "install ."},
        {root, "install " + Quote(bundle + "/.") + " --name 'Fake Synth' --version 1.0.0"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(2, n6test::RunCommand("cd " + Quote(c.in) + " && " + env + Quote(n6test::HostPath()) + " " + c.args +
                                            " 2>&1",
                                        &out))
            << c.args << " in " << c.in << "\n" << out;
        EXPECT_NE(out.find("' names no bundle folder: give the path that ends in the bundle's own name"),
                  std::string::npos)
            << c.args << "\n" << out;
        EXPECT_EQ(listing(), before) << c.args << " in " << c.in;
    }
}

// install and uninstall treat each entry install writes as what it is: a
// symbolic link in its place is replaced (install) or goes (uninstall), and
// what the link leads to stays; a linked folder is not entered by either; a
// folder holding other files stays. A bundle named through a link is copied
// as the folder it leads to.
TEST(HostCli, InstallAndUninstallNeverFollowALinkAndKeepWhatIsNotInstalls) {
    const std::string src = n6test::MakeTempDir("uninstall") + "/Fake Synth.vst";
    ASSERT_EQ(0, n6test::RunCommand("mkdir -p " + Quote(src + "/Contents/x86_64-linux") + " && cp " +
                                    Quote(Fixture("fake-synth.so")) + " " +
                                    Quote(src + "/Contents/x86_64-linux/Fake Synth.so")));
    const std::string host = Quote(n6test::HostPath());
    // In each case's own folder R: the home R/home, the all-users data
    // folder R/data, and R/outside, which links lead to.
    const std::string outside = "outside\noutside/file\noutside/folder\noutside/folder/inside\n";
    struct Case {
        const char* what;
        const char* shell;  // run in R after install
        std::string left;   // what is in R after uninstall
        const char* said;   // by install or uninstall; R/ stands for the folder
        const char* before = "true";  // run in R before install, $SRC the bundle
        const char* bundle = nullptr;  // the bundle as install and uninstall name it, in R (else $SRC)
        int installed = 0;             // install's exit status
    } cases[] = {
        {"the bundle replaced by a link",
         "rm -r 'home/.vst/Fake Synth.vst' && ln -s \"$PWD/outside/folder\" 'home/.vst/Fake Synth.vst'",
         "data\nhome\n" + outside, "removed: R/home/.vst/Fake Synth.vst\n"},
        {"a link inside the bundle", "ln -s \"$PWD/outside/folder\" 'home/.vst/Fake Synth.vst/Contents/out'",
         "data\nhome\n" + outside, "removed: R/home/.vst/Fake Synth.vst\n"},
        {"the information a link",
         "cd 'data/VELTOR/Fake Synth' && rm 'Fake Synth.nfo' && ln -s ../../../outside/file 'Fake Synth.nfo'",
         "data\nhome\n" + outside, "removed: R/data/VELTOR/Fake Synth/Fake Synth.nfo\n"},
        {"the information's folder a link",
         "mv 'data/VELTOR/Fake Synth' outside/moved && ln -s \"$PWD/outside/moved\" 'data/VELTOR/Fake Synth'",
         "data\ndata/VELTOR\ndata/VELTOR/Fake Synth\nhome\n" + outside + "outside/moved\noutside/moved/Fake Synth.nfo\n",
         "kept: R/data/VELTOR/Fake Synth (a symbolic link: uninstall does not follow it)\n"},
        {"the vendor folder a link", "mv data/VELTOR outside/vendor && ln -s \"$PWD/outside/vendor\" data/VELTOR",
         "data\ndata/VELTOR\nhome\n" + outside +
             "outside/vendor\noutside/vendor/Fake Synth\noutside/vendor/Fake Synth/Fake Synth.nfo\n",
         "kept: R/data/VELTOR (a symbolic link: uninstall does not follow it)\n"},
        {"the user's default bank beside the information", "echo bank >'data/VELTOR/Fake Synth/Fake Synth.fxb'",
         "data\ndata/VELTOR\ndata/VELTOR/Fake Synth\ndata/VELTOR/Fake Synth/Fake Synth.fxb\nhome\n" + outside,
         "kept: R/data/VELTOR/Fake Synth (other files are in it)\n"},
        {"a folder where the information goes",
         "cd 'data/VELTOR/Fake Synth' && rm 'Fake Synth.nfo' && mkdir 'Fake Synth.nfo'",
         "data\ndata/VELTOR\ndata/VELTOR/Fake Synth\ndata/VELTOR/Fake Synth/Fake Synth.nfo\nhome\n" + outside,
         "kept: R/data/VELTOR/Fake Synth/Fake Synth.nfo (a folder, which install does not write)\n"},
        // Links there before install.
        {"the bundle named by a link", "true", "data\nhome\n" + outside,
         "installed: R/home/.vst/Fake Synth.vst\n", "mkdir links && ln -s \"$SRC\" 'links/Fake Synth.vst'",
         "links/Fake Synth.vst"},
        {"the bundle named by a relative link", "true", "data\nhome\n" + outside,
         "installed: R/home/.vst/Fake Synth.vst\n",
         "mkdir links && ln -s \"$(realpath --relative-to=links \"$SRC\")\" 'links/Fake Synth.vst'",
         "links/Fake Synth.vst"},
        {"the copy's place a link to the bundle", "true", "data\nhome\n" + outside,
         "installed: R/home/.vst/Fake Synth.vst\n", "mkdir -p home/.vst && ln -s \"$SRC\" 'home/.vst/Fake Synth.vst'"},
        {"the information's place a link", "true", "data\nhome\n" + outside,
         "installer-info: R/data/VELTOR/Fake Synth/Fake Synth.nfo\n",
         "mkdir -p 'data/VELTOR/Fake Synth' && ln -s ../../../outside/file 'data/VELTOR/Fake Synth/Fake Synth.nfo'"},
        {"the vendor folder a link: the user's place takes the information", "true",
         "data\ndata/VELTOR\nhome\n" + outside + "outside/vendor\n",
         "skipped: R/data/VELTOR (a symbolic link: install does not follow it)\n",
         "mkdir outside/vendor && ln -s \"$PWD/outside/vendor\" data/VELTOR"},
        {"the information's folder a link", "true",
         "data\ndata/VELTOR\ndata/VELTOR/Fake Synth\nhome\n" + outside + "outside/moved\n",
         "skipped: R/data/VELTOR/Fake Synth (a symbolic link: install does not follow it)\n",
         "mkdir -p data/VELTOR outside/moved && ln -s \"$PWD/outside/moved\" 'data/VELTOR/Fake Synth'"},
        {"both vendor folders links: no place for the information", "true",
         "data\ndata/VELTOR\nhome\nhome/.local\nhome/.local/share\nhome/.local/share/VELTOR\n" + outside +
             "outside/vendor\n",
         "the installer information was not written: R/data/VELTOR is a symbolic link, which install does not follow; ",
         "mkdir -p outside/vendor home/.local/share && ln -s \"$PWD/outside/vendor\" data/VELTOR && "
         "ln -s \"$PWD/outside/vendor\" home/.local/share/VELTOR",
         nullptr, 1},
    };
    for (const Case& c : cases) {
        const std::string root = n6test::MakeTempDir("places");
        ASSERT_EQ(0, n6test::RunCommand("cd " + Quote(root) + " && mkdir -p home data outside/folder && " +
                                        "echo precious >outside/file && echo precious >outside/folder/inside"));
        const std::string env = "HOME=" + Quote(root + "/home") + " XDG_DATA_HOME=" + Quote(root + "/home/.local/share") +
                                " XDG_DATA_DIRS=" + Quote(root + "/data") + " ";
        ASSERT_EQ(0, n6test::RunCommand("cd " + Quote(root) + " && SRC=" + Quote(src) + " && " + c.before)) << c.what;
        const std::string bundle = c.bundle ? root + "/" + c.bundle : src;
        std::string out, installed;
        EXPECT_EQ(c.installed, n6test::RunCommand(env + host + " install " + Quote(bundle) + " 2>&1", &installed))
            << c.what << "\n" << installed;
        // The copy is a folder, whatever named the bundle or stood in its place.
        EXPECT_EQ(0, n6test::RunCommand("cd " + Quote(root + "/home/.vst") + " && test -d 'Fake Synth.vst' && "
                                        "! test -L 'Fake Synth.vst' && ! test -L 'Fake Synth.vst/Contents' && "
                                        "test -f 'Fake Synth.vst/Contents/x86_64-linux/Fake Synth.so'"))
            << c.what << "\n" << installed;
        ASSERT_EQ(0, n6test::RunCommand("cd " + Quote(root) + " && " + c.shell)) << c.what;
        ASSERT_EQ(0, n6test::RunCommand(env + host + " uninstall " + Quote(bundle) + " 2>&1", &out))
            << c.what << "\n" << out;
        out = installed + out;
        std::string said = c.said;
        said.replace(said.find("R/"), 1, root);
        EXPECT_NE(out.find(said), std::string::npos) << c.what << "\n" << out;
        std::string left;
        n6test::RunCommand("cd " + Quote(root) + " && find home data outside | LC_ALL=C sort", &left);
        EXPECT_EQ(left, c.left) << c.what << "\n" << out;
        EXPECT_EQ(n6test::ReadFile(root + "/outside/file"), "precious\n") << c.what;
        EXPECT_EQ(n6test::ReadFile(root + "/outside/folder/inside"), "precious\n") << c.what;
    }
}

// An install that cannot be made writes nothing, and one that fails on the
// way takes back the folders it made: a ~/.vst inside the bundle (the copy
// would copy itself, level after level) is refused at once; a file the user
// may not read stops the copy, and no ~/.vst is left; so does a disk that
// fills part-way through a file, said as the system says it (a file size
// limit stands in for a full disk: EFBIG, as ENOSPC would be). A read-only
// bundle installs for a user as for root, its copy the user's to remove.
TEST(HostCli, AnInstallWritesNothingItCannotFinishAndCopiesAReadOnlyBundle) {
    // Root may write anything: a user's cases run as nobody.
    std::string user;
    if (geteuid() == 0) {
        user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        ASSERT_EQ(0, chmod(n6test::TempRoot().c_str(), 0711));  // nobody's way to the cases' folders
    }
    const bool canBeAUser = n6test::RunCommand(user + "true") == 0;
    struct Case {
        const char* what;
        bool asUser;
        const char* before;  // run in R, the bundle at src/Fake Synth.vst
        const char* home;    // in R
        int rc;
        const char* said;    // R/ stands for the folder
        int fileKiB = 0;     // the largest file install may write, when limited
    } cases[] = {
        {"a read-only bundle, as a user", true, "chmod -R a-w src", "home", 0,
         "installed: R/home/.vst/Fake Synth.vst\n"},
        {"a file of the bundle the user may not read", true, "chmod 0 'src/Fake Synth.vst/Contents/Resources/data.bin'",
         "home", 1, "n6vx-host: cannot copy R/src/Fake Synth.vst into R/home/.vst: Permission denied\n"},
        {"HOME inside the bundle", false, "mkdir 'src/Fake Synth.vst/home'", "src/Fake Synth.vst/home", 1,
         "n6vx-host: cannot copy R/src/Fake Synth.vst into R/src/Fake Synth.vst/home/.vst: that folder is inside "
         "the bundle\n"},
        {"~/.vst a link into the bundle", false,
         "mkdir 'src/Fake Synth.vst/Contents/vst' && ln -s \"$PWD/src/Fake Synth.vst/Contents/vst\" home/.vst", "home",
         1, "n6vx-host: cannot copy R/src/Fake Synth.vst into R/home/.vst: that folder is inside the bundle\n"},
        {"a disk that fills part-way through a file", false,
         "head -c 300000 /dev/zero >'src/Fake Synth.vst/Contents/Resources/big.bin'", "home", 1,
         "n6vx-host: cannot copy R/src/Fake Synth.vst into R/home/.vst: File too large\n", 64},
    };
    std::string notTried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asUser && !canBeAUser) {
            notTried += std::string(notTried.empty() ? "" : ", ") + c.what;
            continue;
        }
        const std::string root = n6test::MakeTempDir("noinstall");
        const std::string bundle = root + "/src/Fake Synth.vst";
        ASSERT_EQ(0, n6test::RunCommand("cd " + Quote(root) + " && mkdir -p home " +
                                        Quote(bundle + "/Contents/x86_64-linux") + " " +
                                        Quote(bundle + "/Contents/Resources") + " && cp " +
                                        Quote(Fixture("fake-synth.so")) + " " +
                                        Quote(bundle + "/Contents/x86_64-linux/Fake Synth.so") + " && echo resource >" +
                                        Quote(bundle + "/Contents/Resources/data.bin") +
                                        " && echo 'not a folder' >blocked && " + c.before));
        const std::string as = c.asUser ? user : "";
        if (c.asUser && !user.empty()) {
            ASSERT_EQ(0, n6test::RunCommand("chown -R 65534:65534 " + Quote(root + "/home")));
        }
        auto listing = [&] {
            std::string text;
            n6test::RunCommand("cd " + Quote(root) + " && find . | LC_ALL=C sort", &text);
            return text;
        };
        const std::string before = listing();
        // The user's own data folder takes the information: the all-users one is a file.
        const std::string env = "HOME=" + Quote(root + "/" + c.home) + " XDG_DATA_HOME= XDG_DATA_DIRS=" +
                                Quote(root + "/blocked") + " ";
        const std::string host = Quote(n6test::HostPath());
        const std::string limited = c.fileKiB == 0 ? "" : "bash -c 'trap \"\" XFSZ; ulimit -f " +
                                                              std::to_string(c.fileKiB) + "; exec \"$0\" \"$@\"' ";
        std::string out;
        // Bounded: a copy into itself fails the case rather than filling the
        // disk, and a command that hangs fails it with what it said, killed
        // should it not end on the first signal.
        const std::string bound = "timeout -k 5 30 ";
        EXPECT_EQ(c.rc, n6test::RunCommand(env + bound + as + limited + host + " install " + Quote(bundle) +
                                               " --name 'Fake Synth' --version 1.0.0 2>&1",
                                           &out))
            << out;
        std::string said = c.said;
        for (size_t at; (at = said.find("R/")) != std::string::npos;) said.replace(at, 1, root);
        EXPECT_NE(out.find(said), std::string::npos) << out;
        if (c.rc == 0) {
            EXPECT_EQ(n6test::ReadFile(root + "/home/.vst/Fake Synth.vst/Contents/Resources/data.bin"), "resource\n");
            EXPECT_EQ(0, n6test::RunCommand(env + bound + as + host + " uninstall " + Quote(bundle) +
                                                " --name 'Fake Synth' 2>&1",
                                            &out))
                << out;
        }
        EXPECT_EQ(listing(), before) << out;
        // The read-only bundle is the user's to remove once it may be written.
        EXPECT_EQ(0, n6test::RunCommand("chmod -R u+w " + Quote(root)));
    }
    if (!notTried.empty()) GTEST_SKIP() << "no command runs as another user here (setpriv): not tried: " << notTried;
}

// An install as root writes the information into the all-users folder,
// beside a user's own install. The user's uninstall removes their own, says
// which files are root's and that they stay, and fails (exit 1): what is
// left is for root to remove, whose uninstall then leaves nothing.
TEST(HostCli, UninstallBesideAnotherUsersInstallSaysWhichFilesAreTheirs) {
    if (geteuid() != 0) GTEST_SKIP() << "only root makes another user's install here: not tried";
    const std::string user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    ASSERT_EQ(0, chmod(n6test::TempRoot().c_str(), 0711));  // nobody's way to the folders below
    if (n6test::RunCommand(user + "true") != 0) GTEST_SKIP() << "no command runs as another user here (setpriv)";
    const std::string root = n6test::MakeTempDir("theirs");
    const std::string bundle = root + "/src/Fake Synth.vst";
    ASSERT_EQ(0, n6test::RunCommand("cd " + Quote(root) + " && mkdir -p data roothome userhome " +
                                    Quote(bundle + "/Contents/x86_64-linux") + " && cp " +
                                    Quote(Fixture("fake-synth.so")) + " " +
                                    Quote(bundle + "/Contents/x86_64-linux/Fake Synth.so") +
                                    " && chown 65534:65534 userhome"));
    const std::string host = Quote(n6test::HostPath()), command = " " + Quote(bundle) + " --name 'Fake Synth'";
    auto env = [&](const std::string& home) {
        return "HOME=" + Quote(root + "/" + home) + " XDG_DATA_HOME= XDG_DATA_DIRS=" + Quote(root + "/data") + " ";
    };
    std::string out;
    ASSERT_EQ(0, n6test::RunCommand(env("roothome") + host + " install" + command + " --version 1.0.0 2>&1", &out))
        << out;
    ASSERT_EQ(0, n6test::RunCommand(env("userhome") + user + host + " install" + command + " --version 1.0.0 2>&1",
                                    &out))
        << out;
    const std::string errors = root + "/errors";
    EXPECT_EQ(1, n6test::RunCommand(env("userhome") + user + host + " uninstall" + command + " 2>" + Quote(errors),
                                    &out))
        << out;
    const std::string info = root + "/data/VELTOR/Fake Synth";
    EXPECT_NE(out.find("removed: " + root + "/userhome/.vst/Fake Synth.vst\n"), std::string::npos) << out;
    EXPECT_NE(out.find("kept: " + info + "/Fake Synth.nfo (another user's install: root's; uninstall as that user)\n"
                       "kept: " + info + " (other files are in it)\n"
                       "kept: " + root + "/data/VELTOR (other files are in it)\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(n6test::ReadFile(errors),
              "n6vx-host: what another user's install wrote is kept (above): uninstall as that user\n");
    std::string left;
    n6test::RunCommand("cd " + Quote(root) + " && find data userhome | LC_ALL=C sort", &left);
    EXPECT_EQ(left, "data\ndata/VELTOR\ndata/VELTOR/Fake Synth\ndata/VELTOR/Fake Synth/Fake Synth.nfo\nuserhome\n")
        << out;
    EXPECT_EQ(0, n6test::RunCommand(env("roothome") + host + " uninstall" + command + " 2>&1", &out)) << out;
    n6test::RunCommand("cd " + Quote(root) + " && find data roothome userhome | LC_ALL=C sort", &left);
    EXPECT_EQ(left, "data\nroothome\nuserhome\n") << out;
}

// When one folder is both the all-users data folder and the user's (named
// alike, or through a link), install and uninstall try it once: a VELTOR
// there that is a link is said once, and so is why nothing took the
// installer information.
TEST(HostCli, OneFolderThatIsBothDataFoldersIsTriedOnce) {
    auto times = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    for (const char* dataHome : {"data", "alias"}) {
        SCOPED_TRACE(dataHome);
        const std::string root = n6test::MakeTempDir("oneplace");
        const std::string bundle = root + "/src/Fake Synth.vst";
        ASSERT_EQ(0, n6test::RunCommand("cd " + Quote(root) + " && mkdir -p home data outside/vendor " +
                                        Quote(bundle + "/Contents/x86_64-linux") + " && cp " +
                                        Quote(Fixture("fake-synth.so")) + " " +
                                        Quote(bundle + "/Contents/x86_64-linux/Fake Synth.so") +
                                        " && ln -s data alias && ln -s \"$PWD/outside/vendor\" data/VELTOR"));
        const std::string env = "HOME=" + Quote(root + "/home") + " XDG_DATA_HOME=" + Quote(root + "/" + dataHome) +
                                " XDG_DATA_DIRS=" + Quote(root + "/data") + " ";
        const std::string host = Quote(n6test::HostPath()), errors = n6test::MakeTempDir("errors") + "/err";
        std::string out;
        EXPECT_EQ(1, n6test::RunCommand(env + host + " install " + Quote(bundle) + " 2>" + Quote(errors), &out)) << out;
        EXPECT_EQ(times(out, "skipped: "), 1) << out;
        EXPECT_NE(out.find("skipped: " + root + "/data/VELTOR (a symbolic link: install does not follow it)\n"),
                  std::string::npos)
            << out;
        EXPECT_EQ(n6test::ReadFile(errors),
                  "n6vx-host: the bundle is installed, but the installer information was not written: " + root +
                      "/data/VELTOR is a symbolic link, which install does not follow\n");
        EXPECT_EQ(0, n6test::RunCommand(env + host + " uninstall " + Quote(bundle) + " 2>&1", &out)) << out;
        EXPECT_EQ(times(out, "kept: "), 1) << out;
        EXPECT_NE(out.find("kept: " + root + "/data/VELTOR (a symbolic link: uninstall does not follow it)\n"),
                  std::string::npos)
            << out;
    }
}

TEST(HostCli, RenderThroughTheBuiltInstrument) {
    const n6test::HostRender r = n6test::RenderSong(TempoChangeSong(), "--tail 0.5");
    if (r.status != 0 && r.output.find("declined to create an instance") != std::string::npos) {
        GTEST_SKIP() << "the instrument does not create its plug-in object yet";
    }
    ASSERT_TRUE(r.Ok()) << r.output;
    const n6test::RenderedWav& wav = r.wav;
    EXPECT_EQ(wav.Frames(), 88200u + 22050u);  // the song's 2 s, then exactly the tail
    for (float s : wav.samples) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f);
}

// The automatic tail ends on the frame that completes 100 ms below -90 dBFS,
// whatever the block size: every block size gives the same file, to the bit.
TEST(HostCli, TheAutomaticTailEndsOnTheSameFrameWhateverTheBlockSize) {
    const float quiet = std::pow(10.0f, -90.0f / 20.0f);
    const size_t quietFrames = 4410;
    // Two notes of 0.25 s, then a controller; the song ends with it at 1.5 s.
    // A pad (combination 96) rings on well past it.
    Track notes;
    notes.Raw(0, {0x90, 60, 100}).Raw(240, {0x80, 60, 0}).Raw(0, {0x90, 67, 100}).Raw(240, {0x80, 67, 0})
        .Raw(960, {0xB0, 7, 100}).End(0);
    const std::string song = smftest::File(0, 480, {notes});
    std::vector<float> first;
    for (int block : {1, 333, 4096, 65536}) {
        const n6test::HostRender r = n6test::RenderSong(song, "--program 96 --block " + std::to_string(block));
        ASSERT_TRUE(r.Ok()) << r.output;
        const n6test::RenderedWav& wav = r.wav;
        const size_t frames = wav.Frames();
        // Past the song's 1.5 s, short of the 30 s limit.
        ASSERT_GT(frames, 66150u + quietFrames) << block;
        ASSERT_LT(frames, 66150u + 30u * 44100u) << block;
        auto loud = [&](size_t f) { return std::fabs(wav.At(f, 0)) >= quiet || std::fabs(wav.At(f, 1)) >= quiet; };
        EXPECT_TRUE(loud(frames - quietFrames - 1)) << block;
        for (size_t f = frames - quietFrames; f < frames; ++f) ASSERT_FALSE(loud(f)) << block << ": frame " << f;
        if (first.empty()) {
            first = wav.samples;
        } else {
            EXPECT_TRUE(wav.samples == first) << "block " << block << ": " << frames << " frames, block 1: "
                                              << first.size() / 2;
        }
    }
}

TEST(VstHostCallbacks, ProductComesFromTheEnvironmentUnlessSet) {
    setenv("N6VX_HOST_PRODUCT", "N6 VxHost", 1);
    VstHost fromEnv;
    unsetenv("N6VX_HOST_PRODUCT");
    EXPECT_EQ(fromEnv.ProductString(), "N6 VxHost");
    VstHost plain;
    EXPECT_EQ(plain.ProductString(), "n6vx-host");
    // Longer names are cut to the interface's 64 bytes, terminator included.
    plain.SetProductString(std::string(100, 'x'));
    char buf[80];
    std::memset(buf, 'z', sizeof buf);
    VstHost::Callback(nullptr, vst::audioMasterGetProductString, 0, 0, buf, 0.0f);  // no host: untouched
    EXPECT_EQ(buf[0], 'z');
    std::string error;
    ASSERT_TRUE(plain.Load(Fixture("fake-synth.so"), &error)) << error;
    VstHost::Callback(plain.Effect(), vst::audioMasterGetProductString, 0, 0, buf, 0.0f);
    EXPECT_EQ(std::strlen(buf), 63u);
    EXPECT_EQ(buf[64], 'z');
}

TEST(RenderLength, AnEmptySongRendersOnlyTheTail) {
    Track empty;
    empty.End(0);
    const SmfSequence seq = Parse(smftest::File(0, 96, {empty}));
    VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(Fixture("fake-synth.so"), &error)) << error;
    RenderOptions o;
    o.outPath = n6test::MakeTempDir("empty") + "/out.wav";
    o.sampleRate = 22050;
    o.tailSeconds = 0.5;
    RenderResult result;
    ASSERT_TRUE(Renderer::Render(host, seq, o, &result, &error)) << error;
    EXPECT_EQ(result.frames, 11025u);
    EXPECT_EQ(result.channels, 2);  // the first pair, as a stereo file, unless all are asked for
}
