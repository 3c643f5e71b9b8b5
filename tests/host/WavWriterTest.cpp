/*
 * Checks the bytes a WAV writer puts on disk, first its header alone and then whole files. The
 * header tests compare the static builder with byte tables written out by hand; the file tests
 * then use that builder for their expected headers and compare the sample data byte for byte. A
 * file goes through Open, some Write calls and Close, and its name exists in the folder only after
 * Close. Each file test works in a temporary directory of its own.
 */
#include "tools/host/WavWriter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/TestEnv.h"

using n6host::WavWriter;

// One or two channels are plain IEEE float; readers expect more than two
// in the extensible format, whose subformat GUID says the samples are IEEE
// float.
TEST(WavWriter, HeaderBytesDescribeIeeeFloat) {
    // The byte rate is rate * channels * 4, so 44100 * 2 * 4 = 352800, stored low byte first as 20
    // 62 05 00. The fact chunk holds frames, not samples: 3 for the first case, though its data
    // chunk holds 3 * 2 * 4 = 24 bytes.
    const struct {
        uint32_t rate;
        uint16_t channels;
        uint64_t frames;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {44100, 2, 3, {
            'R', 'I', 'F', 'F', 74, 0, 0, 0,        // 58 - 8 + 24 data bytes
            'W', 'A', 'V', 'E',
            'f', 'm', 't', ' ', 18, 0, 0, 0,
            3, 0,                                   // IEEE float
            2, 0,                                   // channels
            0x44, 0xAC, 0, 0,                       // 44100
            0x20, 0x62, 0x05, 0,                    // 352800 bytes a second
            8, 0,                                   // bytes a frame
            32, 0,                                  // bits a sample
            0, 0,                                   // no extension
            'f', 'a', 'c', 't', 4, 0, 0, 0, 3, 0, 0, 0,
            'd', 'a', 't', 'a', 24, 0, 0, 0,
        }},
        {48000, 4, 2, {
            'R', 'I', 'F', 'F', 104, 0, 0, 0,       // 80 - 8 + 32 data bytes
            'W', 'A', 'V', 'E',
            'f', 'm', 't', ' ', 40, 0, 0, 0,
            0xFE, 0xFF,                             // WAVE_FORMAT_EXTENSIBLE
            4, 0,                                   // channels
            0x80, 0xBB, 0, 0,                       // 48000
            0x00, 0xB8, 0x0B, 0,                    // 768000 bytes a second
            16, 0,                                  // bytes a frame
            32, 0,                                  // bits a sample
            22, 0,                                  // the extension's size
            32, 0,                                  // valid bits
            0, 0, 0, 0,                             // no speaker positions
            0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71,
            'f', 'a', 'c', 't', 4, 0, 0, 0, 2, 0, 0, 0,
            'd', 'a', 't', 'a', 32, 0, 0, 0,
        }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels");
        EXPECT_EQ(WavWriter::Header(c.rate, c.channels, c.frames), c.bytes);
        // Ties the size function to the table as well: 58 bytes for two channels, 80 for four.
        EXPECT_EQ(c.bytes.size(), WavWriter::HeaderBytes(c.channels));
    }
}

TEST(WavWriter, WritesLittleEndianFloatsAndPatchesSizes) {
    const std::string path = n6test::MakeTempDir("wav") + "/out.wav";
    WavWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(path, 48000, 1, &error)) << error;
    // The count passed to Write is in frames. With one channel a frame is a single float, so the
    // two calls add 2 + 1 = 3 frames.
    const float a[] = {1.0f, -0.5f};
    const float b[] = {0.25f};
    ASSERT_TRUE(w.Write(a, 2, &error));
    ASSERT_TRUE(w.Write(b, 1, &error));
    EXPECT_EQ(access(path.c_str(), F_OK), -1) << "the file appears only when complete";
    ASSERT_TRUE(w.Close(&error)) << error;
    const std::string bytes = n6test::ReadFile(path);
    // Open is not told the length, so the finished header must carry the total of both writes, 3
    // frames.
    const std::vector<uint8_t> header = WavWriter::Header(48000, 1, 3);
    ASSERT_EQ(bytes.size(), header.size() + 12);
    EXPECT_EQ(0, std::memcmp(bytes.data(), header.data(), header.size()));
    // The floats' IEEE bit patterns, low byte first: 1.0 is 3F800000, -0.5 is BF000000 and 0.25 is
    // 3E800000.
    const uint8_t samples[] = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xBF, 0x00, 0x00, 0x80, 0x3E};
    EXPECT_EQ(0, std::memcmp(bytes.data() + header.size(), samples, sizeof samples));
}

TEST(WavWriter, AbandonedFileLeavesNothingBehind) {
    const std::string dir = n6test::MakeTempDir("wav");
    {
        // The inner scope destroys the writer without a Close, which must remove whatever Open
        // created.
        WavWriter w;
        std::string error;
        ASSERT_TRUE(w.Open(dir + "/x.wav", 44100, 2, &error));
    }
    std::string listing;
    // The -A option lists dot files too, so a leftover under a hidden temporary name would also
    // show.
    n6test::RunCommand("ls -A '" + dir + "'", &listing);
    EXPECT_EQ(listing, "");
    WavWriter w;
    std::string error;
    // Open must fail when the folder does not exist, and its message must name the file.
    EXPECT_FALSE(w.Open(dir + "/no/such/folder/x.wav", 44100, 2, &error));
    EXPECT_NE(error.find("x.wav"), std::string::npos);
}

TEST(WavWriter, SamplesBeyondOneBufferArriveWholeAndInOrder) {
    const std::string path = n6test::MakeTempDir("wav") + "/long.wav";
    WavWriter w;
    std::string error;
    ASSERT_TRUE(w.Open(path, 44100, 2, &error)) << error;
    // Blocks of an odd size, so buffer boundaries fall inside a block.
    const size_t frames = 3 * WavWriter::kBufferBytes / 8 + 777;
    // A stereo frame takes 8 bytes, so the data fills three buffers and runs 777 frames (6216
    // bytes) into a fourth. The vector holds two floats a frame.
    std::vector<float> all(frames * 2);
    // The ramp repeats only after 65521 floats, so a block that is lost, doubled or out of place
    // changes the bytes compared below.
    for (size_t i = 0; i < all.size(); ++i) all[i] = float(i % 65521) / 65521.0f - 0.5f;
    // The position counts frames, hence the factor of 2 on the pointer; the last block is cut to
    // the frames that remain.
    for (size_t at = 0; at < frames; at += 1000)
        ASSERT_TRUE(w.Write(all.data() + at * 2, std::min<size_t>(1000, frames - at), &error)) << error;
    ASSERT_TRUE(w.Close(&error)) << error;
    const std::string bytes = n6test::ReadFile(path);
    ASSERT_EQ(bytes.size(), WavWriter::kHeaderBytes + all.size() * 4);
    EXPECT_EQ(0, std::memcmp(bytes.data(), WavWriter::Header(44100, 2, frames).data(), WavWriter::kHeaderBytes));
    EXPECT_EQ(0, std::memcmp(bytes.data() + WavWriter::kHeaderBytes, all.data(), all.size() * 4))
        << "little-endian host: the file's samples are the floats' own bytes";
}
