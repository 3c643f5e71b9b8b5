// The sample set's layout and tables, the data file and its loader, and the
// rate-dependent and constant tables of the tone generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "engine/tg/CN6SampleSetLayout.h"
#include "engine/tg/CN6TG.h"
#include "engine/tg/CN6TGTables.h"
#include "tests/engine/tg/TgFixture.h"
#include "tests/support/Fft.h"
#include "tests/support/TestEnv.h"

namespace {

using Layout = CN6SampleSetLayout;

uint32_t Be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The generated sample set, unscrambled when it has the layout's size.
std::string UnscrambledSampleSet() {
    std::string bytes = n6test::ReadFile(tgtest::ResourceDir() + "/n6vx.dat");
    if (bytes.size() == Layout::Get().DataFileSize())
        Layout::Scramble(reinterpret_cast<uint8_t*>(bytes.data()), Layout::Get().FileSize());
    return bytes;
}

// The 16-bit sample at a position of the unscrambled file.
int SampleAt(const std::string& bytes, uint32_t pos) {
    return int16_t(uint16_t(uint8_t(bytes[pos * 2]) | (uint8_t(bytes[pos * 2 + 1]) << 8)));
}

TEST(SampleSetLayout, MultisoundsCoverTheKeyboardWithinTheSplitTable) {
    const Layout& l = Layout::Get();
    EXPECT_LE(l.SplitCount(), Layout::kMaxSplits);
    EXPECT_LT(l.FileSize(), size_t(32) << 20);
    std::set<std::string> names;
    uint32_t nextSplit = 0;
    for (int ms = 0; ms < Layout::kMultisounds; ++ms) {
        const uint8_t* r = l.MultisoundTable() + ms * Layout::kMsRecordSize;
        EXPECT_EQ(Be32(r), nextSplit) << ms;
        const int splits = int8_t(r[5]);
        ASSERT_GE(splits, 1) << ms;
        names.insert(std::string(reinterpret_cast<const char*>(r + 6), 12));
        EXPECT_EQ(r[18], 0);
        EXPECT_EQ(r[19], 0);
        int lastTop = -1;
        for (int i = 0; i < splits; ++i) {
            const uint8_t* s = l.SplitTable() + (nextSplit + i) * Layout::kSplitRecordSize;
            EXPECT_GT(int8_t(s[0]), lastTop) << ms;
            lastTop = int8_t(s[0]);
        }
        EXPECT_EQ(lastTop, 127) << "multisound " << ms << " must reach key 127";
        nextSplit += uint32_t(splits);
    }
    EXPECT_EQ(names.size(), size_t(Layout::kMultisounds)) << "names are unique";
    EXPECT_EQ(int(nextSplit), l.SplitCount());
}

// The tone generator plays a sample at most three octaves above its key
// (its pitch table ends there; a key further up sounds flat): every key a
// split of a pitched multisound serves lies within that reach, with room
// above it for the factory programs' full bend of two semitones.
TEST(SampleSetLayout, EveryKeyPlaysWithinTheGeneratorsPitchReach) {
    constexpr int kReach = 36, kBend = 2;
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        if (s.split < 0 || s.fixedPitch) continue;
        EXPECT_LE(s.topKey - s.sampleKey, kReach - kBend)
            << "multisound " << s.sound << " split " << s.split << ": keys up to " << int(s.topKey)
            << " from a sample at key " << int(s.sampleKey);
    }
}

TEST(SampleSetLayout, EverySampleIsPaddedAndBandLimited) {
    const Layout& l = Layout::Get();
    uint32_t previousEnd = 0;
    for (const Layout::Sample& s : l.Samples()) {
        EXPECT_GE(s.start, previousEnd + Layout::kPadding);
        EXPECT_LT(s.start, s.end);
        if (s.loop) {
            EXPECT_GE(s.loopStart, s.start);
            EXPECT_GE(s.end - s.loopStart, Layout::kMinLoop);
        }
        // The fundamental itself must stay below half the engine rate at the
        // top key; the generator leaves out every partial above 0.45 of it.
        if (s.frequency > 0) {
            EXPECT_LT(s.topFrequency, 0.45 * Layout::kRecordRate) << s.sound;
        }
        previousEnd = s.end;
    }
    EXPECT_LE(previousEnd + Layout::kPadding, l.TotalSamples());
}

// The key stream as the register makes it one byte at a time: checksums of
// the stream over zeros, at lengths around the sixteen-byte runs the
// scrambler works in and at addresses of any alignment.
TEST(SampleSetLayout, ScrambleKeepsItsKeyStreamAtAnyLengthAndAddress) {
    const struct {
        size_t size;
        uint32_t crc;
    } cases[] = {{1, 0x62d277afu},  {8, 0xa746d8bcu},  {15, 0x6ab9e9b1u},
                 {16, 0xc104ce32u}, {17, 0x7b7f4510u}, {1000003, 0x393f11c0u}};
    for (const auto& c : cases) {
        for (size_t offset : {0, 1, 3}) {
            std::vector<uint8_t> bytes(c.size + offset, 0);
            Layout::Scramble(bytes.data() + offset, c.size);
            EXPECT_EQ(uint32_t(crc32(0, bytes.data() + offset, uInt(c.size))), c.crc) << c.size << "+" << offset;
            for (size_t i = 0; i < offset; ++i) EXPECT_EQ(bytes[i], 0) << "wrote before the data";
        }
    }
}

TEST(SampleSetLayout, ScrambleIsItsOwnInverse) {
    std::vector<uint8_t> bytes(4096);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
    std::vector<uint8_t> copy = bytes;
    Layout::Scramble(copy.data(), copy.size());
    EXPECT_NE(copy, bytes);
    Layout::Scramble(copy.data(), copy.size());
    EXPECT_EQ(copy, bytes);
}

// The generated file unscrambles to the layout: the lead-in is silent, each
// looped sample carries a copy of its loop start after its end, one-shots
// are followed by silence; the loudest split of each multisound and every
// drum sample reach near full scale (the splits of a multisound are levelled
// against each other, so the others may lie lower).
TEST(SampleSetFile, MatchesTheLayout) {
    const std::string path = tgtest::ResourceDir() + "/n6vx.dat";
    std::string bytes = n6test::ReadFile(path);
    ASSERT_EQ(bytes.size(), Layout::Get().DataFileSize()) << path;
    EXPECT_EQ(Layout::Get().CheckFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), nullptr);
    Layout::Scramble(reinterpret_cast<uint8_t*>(bytes.data()), Layout::Get().FileSize());
    auto sample = [&](uint32_t pos) { return SampleAt(bytes, pos); };
    for (uint32_t i = 0; i < Layout::kPadding; ++i) EXPECT_EQ(sample(i), 0);
    int loops = 0, shots = 0;
    std::vector<int> loudest(Layout::kMultisounds, 0);
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        int peak = 0;
        for (uint32_t p = s.start; p < s.end; ++p) peak = std::max(peak, std::abs(int(sample(p))));
        if (s.split >= 0) {
            loudest[size_t(s.sound)] = std::max(loudest[size_t(s.sound)], peak);
            EXPECT_GT(peak, 1000) << "split " << s.split << " of multisound " << s.sound << " is audible";
        } else {
            EXPECT_GT(peak, 20000) << "drum sample " << s.sound << " is audible";
        }
        if (s.loop) {
            // Seamless: the step across the loop point is no larger than the
            // steps inside the loop.
            int maxStep = 0;
            for (uint32_t p = s.loopStart + 1; p < s.end; ++p)
                maxStep = std::max(maxStep, std::abs(sample(p) - sample(p - 1)));
            EXPECT_LE(std::abs(sample(s.loopStart) - sample(s.end - 1)), maxStep + maxStep / 4 + 2) << s.sound;
        }
        for (uint32_t j = 0; j < 8; ++j) {
            if (s.loop)
                EXPECT_EQ(sample(s.end + j), sample(s.loopStart + j)) << s.sound;
            else
                EXPECT_EQ(sample(s.end + j), 0) << s.sound;
        }
        (s.loop ? loops : shots)++;
    }
    EXPECT_GT(loops, 300);
    EXPECT_GE(shots, Layout::kDrumSamples);
    for (int ms = 0; ms < Layout::kMultisounds; ++ms) EXPECT_GT(loudest[size_t(ms)], 20000) << "multisound " << ms;
}

// A sample that does not loop stops at its last value, so whatever still
// sounds there ends in a click: every one-shot (struck and plucked
// multisounds, drum samples) has died away, or faded, to 60 dB below its
// peak over its last millisecond.
TEST(SampleSetFile, EveryOneShotEndsInSilence) {
    const std::string bytes = UnscrambledSampleSet();
    ASSERT_EQ(bytes.size(), Layout::Get().DataFileSize());
    auto sample = [&](uint32_t pos) { return SampleAt(bytes, pos); };
    int shots = 0;
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        if (s.loop) continue;
        int peak = 0, end = 0;
        for (uint32_t p = s.start; p < s.end; ++p) peak = std::max(peak, std::abs(sample(p)));
        for (uint32_t p = s.end - 32; p < s.end; ++p) end = std::max(end, std::abs(sample(p)));
        EXPECT_LE(end, peak / 1000) << (s.split < 0 ? "drum sample " : "multisound ") << s.sound << " split "
                                     << s.split << ": its end against its peak " << peak;
        ++shots;
    }
    EXPECT_GE(shots, Layout::kDrumSamples + 10);
}

// A note starts at rest: a sample that has room before its loop (or no loop)
// rises from 0 over its first samples; a loop that starts the note at once
// starts at a rising zero crossing where the interpolator, which reads a few
// samples ahead, centres its first output (between samples 2 and 3).
TEST(SampleSetFile, EverySampleStartsAtRest) {
    const std::string bytes = UnscrambledSampleSet();
    ASSERT_EQ(bytes.size(), Layout::Get().DataFileSize());
    auto sample = [&](uint32_t pos) { return SampleAt(bytes, pos); };
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        const std::string what = "sound " + std::to_string(s.sound) + " split " + std::to_string(s.split);
        if (s.loop && s.loopStart == s.start) {
            EXPECT_LE(sample(s.start + 2), 0) << what;
            EXPECT_GT(sample(s.start + 3), 0) << what;
        } else {
            int peak = 0;
            for (uint32_t p = s.start; p < s.end; ++p) peak = std::max(peak, std::abs(sample(p)));
            EXPECT_EQ(sample(s.start), 0) << what;
            EXPECT_LE(std::abs(sample(s.start + 1)), peak / 100) << what;
        }
    }
}

// The loop of every split of the bright synth waves holds no partial that
// would pass 0.45 of the engine rate when played at the split's top key.
TEST(SampleSetFile, BrightLoopsAreBandLimitedForTheirKeyRange) {
    const std::string bytes = UnscrambledSampleSet();
    ASSERT_EQ(bytes.size(), Layout::Get().DataFileSize());
    int checked = 0;
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        if (s.sound < 64 || s.sound > 67 || !s.loop) continue;  // saw, square and pulse waves
        const size_t n = s.end - s.loopStart;
        ASSERT_EQ(n & (n - 1), 0u);
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; ++i) a[i] = SampleAt(bytes, uint32_t(s.loopStart + i));
        n6test::Fft(a);
        const double ratio = s.topFrequency / s.frequency;
        double inside = 0, outside = 0;
        for (size_t k = 1; k < n / 2; ++k) {
            const double hz = double(k) * Layout::kRecordRate / double(n) * ratio;
            (hz < 0.45 * Layout::kRecordRate ? inside : outside) += std::norm(a[k]);
        }
        EXPECT_LT(outside, inside * 1e-6) << "sound " << s.sound << " split " << s.split;
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST(ToneGeneratorTables, ConstantAnchors) {
    using T = CN6TGTables;
    EXPECT_EQ(T::wMgSpeedTBL[25], 1024);
    EXPECT_EQ(T::wMgSpeedTBL[50], 4096);
    EXPECT_EQ(T::wMgSpeedTBL[99], 16057);
    EXPECT_EQ(T::wPitchMgIntTBL[80], 5461);
    EXPECT_EQ(T::wPitchMgIntTBL[99], 8191);
    EXPECT_EQ(T::wVdfMgIntTBL[63], 4095);
    EXPECT_EQ(T::wEgAttackTBL[32], 2978);
    EXPECT_EQ(T::wEgDecayTBL[255], 40);
    EXPECT_EQ(T::wVelocityTBL[255], 16383);
    EXPECT_EQ(int(41.25 * T::wDelayStartTBL[99]), 201506);
    EXPECT_EQ(T::cMgSineTBL[256], 127);
    EXPECT_EQ(T::c50to128TBL[0], -128);
    EXPECT_EQ(T::c50to128TBL[50], 0);
    EXPECT_EQ(T::c50to128TBL[100], 127);
    EXPECT_EQ(T::c99to128TBL[1], -128);
    EXPECT_EQ(T::c99to128TBL[198], 127);
    for (int i = 1; i < 256; ++i) {
        EXPECT_LE(T::wEgAttackTBL[i], T::wEgAttackTBL[i - 1]);
        EXPECT_LE(T::wEgDecayTBL[i], T::wEgDecayTBL[i - 1]);
        EXPECT_GE(T::wVelocityTBL[i], T::wVelocityTBL[i - 1]);
    }
    // Every interpolation row sums to unity and the integer sums of the
    // renderer cannot overflow; the drums' and noises' sets share row 0.
    for (const auto* sets : {T::_TG92FIRCoefTBL, T::_TG92FIRCoefNoiseTBL}) {
        for (int s = 0; s < 16; ++s) {
            for (int r = 0; r < 5; ++r) {
                int sum = 0, mag = 0;
                for (int j = 0; j < 8; ++j) {
                    sum += sets[s][r][j];
                    mag += std::abs(sets[s][r][j]);
                }
                EXPECT_NEAR(sum, 32765, 8) << s << "/" << r;
                EXPECT_LT(int64_t(mag) * 32768, int64_t(1) << 31);
            }
            for (int j = 0; j < 7; ++j) EXPECT_EQ(sets[s][4][j + 1], sets[s][0][j]);
            for (int j = 0; j < 8; ++j) EXPECT_EQ(sets[s][0][j], T::_TG92FIRCoefTBL[s][0][j]);
        }
    }
    EXPECT_EQ(T::_TG92FIRCoefTBL[0][0][3], 24521);
    EXPECT_EQ(T::_TG92FIRCoefTBL[15][0][3], 11144);
}

TEST(ToneGeneratorTables, RateTables) {
    CN6TG::SetPcmDataDirectory(tgtest::ResourceDir().c_str());
    CN6TG tg;
    tg.SetSampleRate(31250.0f);
    EXPECT_DOUBLE_EQ(tg.GetPitchTable()[140], 1.0);
    EXPECT_NEAR(tg.GetPitchTable()[152], 2.0, 1e-12);
    // Index 4416 is a 440 Hz one-pole low-pass: gain 1/sqrt(2) at 440 Hz.
    const double c = tg.GetCutoffTable()[4416];
    const double w = 2 * 3.14159265358979323846 * 440.0 / 31250.0;
    const double gain = (1 - c) / std::sqrt(1 - 2 * c * std::cos(w) + c * c);
    EXPECT_NEAR(gain, std::sqrt(0.5), 1e-4);
    tg.SetSampleRate(0.0f);
    EXPECT_EQ(tg.GetSampleRate(), 31250.0f);
    CN6TG::SetPcmDataDirectory(nullptr);
}

// Loading: the file is outside input. Anything but this version's file
// (missing, truncated, other bytes of the right size, a damaged byte, no
// regular file) is refused as a whole, with one line on standard error, and
// the generator stays silent.
class SampleLoaderTest : public tgtest::TgTest {};

TEST_F(SampleLoaderTest, AFileThatIsNotThisVersionsSampleDataIsRefused) {
    const std::string full = n6test::ReadFile(tgtest::ResourceDir() + "/n6vx.dat");
    ASSERT_EQ(full.size(), Layout::Get().DataFileSize());
    std::string noise(full.size(), '\0');
    uint32_t r = 12345;
    for (char& c : noise) c = char((r = r * 1103515245u + 12345u) >> 16);
    std::string damaged = full;
    damaged[damaged.size() / 3] = char(damaged[damaged.size() / 3] ^ 0x40);
    std::string unchecked = full;
    unchecked.replace(Layout::Get().FileSize(), Layout::kCheckSize, Layout::kCheckSize, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", full.substr(0, full.size() / 2), "size"},
        {"one byte more", full + "x", "size"},
        {"random bytes of the right size", noise, "check record"},
        {"one damaged byte", damaged, "checksum"},
        {"no check record", unchecked, "check record"},
    };
    for (const Case& c : cases) {
        tg.reset();
        const std::string dir = n6test::MakeTempDir("pcm");
        n6test::WriteFile(dir + "/n6vx.dat", c.bytes);
        CN6TG::SetPcmDataDirectory(dir.c_str());
        testing::internal::CaptureStderr();
        tg = std::make_unique<CN6TG>();
        const std::string said = testing::internal::GetCapturedStderr();
        tg->SetSampleRate(31250.0f);
        tg->SetDataPtr(&sound, &global);
        tg->UpdateVoiceNum();
        EXPECT_FALSE(CN6TG::IsPcmDataLoaded()) << c.what;
        EXPECT_EQ(CN6TG::PlayableSplits(), 0) << c.what;
        // One line naming the file and the reason.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(dir + "/n6vx.dat"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(std::string(CN6TG::PcmDataProblem()).find(c.reason), std::string::npos) << c.what;
        SetProgOsc1MsNumber(Prog(0), 0);
        On(60);
        EXPECT_EQ(tgtest::Peak(Render(2000)), 0.0) << c.what;
        Off(60);
    }
    // The real file loads again, and says nothing.
    tg.reset();
    const std::string dir = n6test::MakeTempDir("pcm");
    n6test::WriteFile(dir + "/n6vx.dat", full);
    CN6TG::SetPcmDataDirectory(dir.c_str());
    testing::internal::CaptureStderr();
    tg = std::make_unique<CN6TG>();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(CN6TG::IsPcmDataLoaded());
    EXPECT_STREQ(CN6TG::PcmDataProblem(), "");
}

TEST_F(SampleLoaderTest, AFifoOrAFolderIsRefusedWithoutWaiting) {
    for (const char* kind : {"fifo", "folder"}) {
        tg.reset();
        const std::string dir = n6test::MakeTempDir("pcm");
        const std::string path = dir + "/n6vx.dat";
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        CN6TG::SetPcmDataDirectory(dir.c_str());
        testing::internal::CaptureStderr();
        tg = std::make_unique<CN6TG>();  // would block forever on the FIFO if opened plainly
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(CN6TG::IsPcmDataLoaded()) << kind;
        EXPECT_NE(said.find("not a regular file"), std::string::npos) << kind << ": " << said;
    }
}

TEST_F(SampleLoaderTest, MissingFileStaysSilent) {
    tg.reset();
    const std::string dir = n6test::MakeTempDir("nopcm");
    CN6TG::SetPcmDataDirectory(dir.c_str());
    tg = std::make_unique<CN6TG>();
    tg->SetSampleRate(31250.0f);
    tg->SetDataPtr(&sound, &global);
    EXPECT_FALSE(CN6TG::IsPcmDataLoaded());
    On(60);
    On(61);
    const auto out = RenderAll(3200);
    for (const auto& o : out) EXPECT_EQ(tgtest::Peak(o), 0.0);
    EXPECT_EQ(SoundingLanes(), 0);
}

// The data outlives its instances: a host's scan makes and closes them one
// after another. It is read again only for another or a changed file.
TEST_F(SampleLoaderTest, DataIsSharedAndKeptForLaterInstancesWhileItsFileIsUnchanged) {
    ASSERT_TRUE(CN6TG::IsPcmDataLoaded());
    // A file changed a moment ago is read again at every load (its times may
    // not show a second change yet): wait until the bundle's has settled.
    struct stat st {};
    ASSERT_EQ(stat((tgtest::ResourceDir() + "/n6vx.dat").c_str(), &st), 0);
    while (std::time(nullptr) < st.st_ctime + 4) usleep(100000);
    tg.reset();
    tg = std::make_unique<CN6TG>();
    const int loads = CN6TG::PcmDataLoads();

    auto second = std::make_unique<CN6TG>();
    EXPECT_FALSE(second->LoadPcmData()) << "already loaded by the first";
    tg.reset();
    second.reset();
    EXPECT_TRUE(CN6TG::IsPcmDataLoaded()) << "kept after the last instance";
    testing::internal::CaptureStderr();
    tg = std::make_unique<CN6TG>();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(CN6TG::IsPcmDataLoaded());
    EXPECT_EQ(CN6TG::PcmDataLoads(), loads) << "a later instance reads nothing again";

    // Another folder holding a damaged copy: read, refused and named.
    std::string damaged = n6test::ReadFile(tgtest::ResourceDir() + "/n6vx.dat");
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 1);
    const std::string dir = n6test::MakeTempDir("pcm");
    n6test::WriteFile(dir + "/n6vx.dat", damaged);
    tg.reset();
    CN6TG::SetPcmDataDirectory(dir.c_str());
    testing::internal::CaptureStderr();
    tg = std::make_unique<CN6TG>();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(dir + "/n6vx.dat"), std::string::npos) << said;
    EXPECT_FALSE(CN6TG::IsPcmDataLoaded());
    EXPECT_EQ(CN6TG::PcmDataLoads(), loads + 1);

    // The bundle's file again: read anew, since the kept data went.
    tg.reset();
    CN6TG::SetPcmDataDirectory(tgtest::ResourceDir().c_str());
    tg = std::make_unique<CN6TG>();
    EXPECT_TRUE(CN6TG::IsPcmDataLoaded());
    EXPECT_EQ(CN6TG::PcmDataLoads(), loads + 2);
}

}  // namespace
