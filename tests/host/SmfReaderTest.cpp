/*
 * Feeds MIDI file bytes to the reader and checks what comes out: the channel events with their
 * ticks and microseconds, the end of the song, its tempo and its time signature, or else a refusal
 * with an error text. Valid songs come mostly from the shared track builder, malformed ones are
 * spelled out byte by byte, and both go to the parser from memory through one helper. The last
 * test goes through files on disk, where the error must also name the file. Every parse gets its
 * own sequence and error string in the in-memory tests, so nothing carries over from one case to
 * the next.
 */
#include "tools/host/SmfReader.h"

#include <gtest/gtest.h>

#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

using n6host::SmfReader;
using n6host::SmfSequence;
using smftest::Track;

namespace {

// The length is passed along with the pointer, so zero bytes inside the file data do not end it
// early.
bool ParseString(const std::string& bytes, SmfSequence* seq, std::string* error) {
    return SmfReader::Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), seq, error);
}

// Takes only the bytes that the event's size counts, so a comparison fails on a wrong size as well
// as on a wrong value. As ints they compare directly with the literals in the tests.
std::vector<int> Bytes(const n6host::SmfEvent& e) {
    return std::vector<int>(e.bytes, e.bytes + e.size);
}

}  // namespace

TEST(SmfReader, FormatZeroWithRunningStatus) {
    Track t;
    t.Raw(0, {0x90, 60, 100})
        .Raw(240, {64, 90})        // running status: another note-on
        .Raw(240, {60, 0})         // note-on velocity 0, still running
        .Raw(0, {0xC1, 5})         // one data byte
        .Raw(10, {7})              // running status with one data byte
        .Raw(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7})  // sysex, skipped
        .Raw(0, {0xFF, 0x01, 0x02, 'h', 'i'})      // text meta, skipped
        .Raw(480, {0x80, 64, 0})
        .End(0);
    SmfSequence seq;
    std::string error;
    ASSERT_TRUE(ParseString(smftest::File(0, 480, {t}), &seq, &error)) << error;
    // Sysex and text give no event, which leaves six. This check must stop the test on a wrong
    // count, because the lines below index the events.
    ASSERT_EQ(seq.events.size(), 6u);
    EXPECT_EQ(Bytes(seq.events[1]), (std::vector<int>{0x90, 64, 90}));
    EXPECT_EQ(Bytes(seq.events[2]), (std::vector<int>{0x90, 60, 0}));
    EXPECT_EQ(Bytes(seq.events[3]), (std::vector<int>{0xC1, 5}));
    EXPECT_EQ(Bytes(seq.events[4]), (std::vector<int>{0xC1, 7}));
    // 240 + 240 + 0 + 10: deltas add up across events, whatever their status.
    EXPECT_EQ(seq.events[4].tick, 490u);
    EXPECT_EQ(seq.events[5].tick, 970u);
    // 120 bpm by default: 480 ticks are half a second.
    EXPECT_DOUBLE_EQ(seq.events[1].micros, 250000.0);
    // The end is that of the last event, as the end of track follows it with a delta of 0.
    EXPECT_DOUBLE_EQ(seq.endMicros, 970.0 / 480.0 * 500000.0);
}

TEST(SmfReader, FormatOneMergesTracksAndFollowsTempoChanges) {
    Track conductor;
    conductor.Raw(0, {0xFF, 0x58, 0x04, 3, 2, 24, 8})  // 3/4
        .Tempo(0, 500000)          // 120 bpm
        .Tempo(480, 1000000)       // 60 bpm from beat 2
        .End(960);
    Track a;
    a.Raw(240, {0x90, 60, 100}).Raw(720, {0x80, 60, 0}).End();        // ticks 240 and 960
    Track b;
    b.Raw(240, {0x91, 48, 100}).Raw(1200, {0x81, 48, 0}).End(100);    // ticks 240 and 1440
    SmfSequence seq;
    std::string error;
    ASSERT_TRUE(ParseString(smftest::File(1, 480, {conductor, a, b}), &seq, &error)) << error;
    EXPECT_EQ(seq.trackCount, 3);
    // Only the four note messages become events; the tempo and time signature metas are kept apart
    // from them.
    ASSERT_EQ(seq.events.size(), 4u);
    // Same tick: the earlier track first.
    EXPECT_EQ(seq.events[0].bytes[0], 0x90);
    EXPECT_EQ(seq.events[1].bytes[0], 0x91);
    EXPECT_DOUBLE_EQ(seq.events[0].micros, 250000.0);
    // Tick 960: 480 ticks at 120 bpm, then 480 at 60 bpm.
    EXPECT_EQ(seq.events[2].tick, 960u);
    EXPECT_DOUBLE_EQ(seq.events[2].micros, 500000.0 + 1000000.0);
    // Tick 1440 lies 960 ticks after the tempo change, so 500000 + 2000000 = 2500000 microseconds.
    EXPECT_DOUBLE_EQ(seq.events[3].micros, 500000.0 + 960.0 / 480.0 * 1000000.0);
    // The latest end of the three tracks counts: the conductor ends at 1440, a at 960 and b at
    // 1440 + 100.
    EXPECT_EQ(seq.endTick, 1540u);
    EXPECT_EQ(seq.timeSigNumerator, 3);
    // The file holds the denominator as a power of two: the 2 in the meta event means 4.
    EXPECT_EQ(seq.timeSigDenominator, 4);
    // The tempo change at tick 480 falls at 500000 microseconds, so this query lies before it and
    // the next one after it.
    EXPECT_DOUBLE_EQ(seq.TempoAtMicros(100000.0), 120.0);
    EXPECT_DOUBLE_EQ(seq.TempoAtMicros(600000.0), 60.0);
    // One quarter in the first 500000 microseconds at 120 bpm, then one more in the 1000000 that
    // follow at 60 bpm.
    EXPECT_DOUBLE_EQ(seq.QuartersAtMicros(1500000.0), 2.0);
}

TEST(SmfReader, UnknownChunksAndTimeCodeDivision) {
    Track t;
    t.Raw(0, {0x90, 60, 1}).Raw(100, {0x80, 60, 0}).End();
    std::string file = smftest::File(0, 0, {});
    // 25 frames per second, 40 ticks per frame: 1000 ticks a second.
    file = "MThd";
    smftest::Put32(file, 6);
    smftest::Put16(file, 0);
    smftest::Put16(file, 1);
    // The cast keeps -25 to one byte, 0xE7, giving 0xE728; the set top bit is what marks a time
    // code division.
    smftest::Put16(file, static_cast<uint16_t>((static_cast<uint8_t>(-25) << 8) | 40));
    file += "XYZW";
    // An odd length with no padding byte after it: the reader must step over exactly three bytes
    // to land on the track's header.
    smftest::Put32(file, 3);
    file += "abc";
    file += "MTrk";
    smftest::Put32(file, static_cast<uint32_t>(t.Body().size()));
    file += t.Body();
    SmfSequence seq;
    std::string error;
    ASSERT_TRUE(ParseString(file, &seq, &error)) << error;
    ASSERT_EQ(seq.events.size(), 2u);
    // Tick 100 at 1000 ticks a second is 100 milliseconds; no tempo enters into it.
    EXPECT_DOUBLE_EQ(seq.events[1].micros, 100000.0);
}

TEST(SmfReader, MissingEndOfTrackEndsAtChunkEnd) {
    Track t;
    t.Raw(0, {0x90, 60, 1}).Raw(96, {0x80, 60, 0});
    SmfSequence seq;
    std::string error;
    ASSERT_TRUE(ParseString(smftest::File(0, 96, {t}), &seq, &error)) << error;
    // With no end event, the song ends at the tick reached by the last delta.
    EXPECT_EQ(seq.endTick, 96u);
}

TEST(SmfReader, EveryTruncationOfAValidFileIsAnErrorNotACrash) {
    Track conductor;
    conductor.Tempo(0, 400000).End();
    Track notes;
    // A delta of 0x4000 takes three bytes, so some cuts fall inside a variable-length number,
    // others inside running status data or the sysex.
    notes.Raw(0, {0x90, 60, 100}).Raw(0x4000, {60, 0}).Raw(0, {0xF0, 0x02, 0x01, 0xF7}).End(1);
    const std::string file = smftest::File(1, 96, {conductor, notes});
    // Goes through each shorter length from the empty file up, including the one that ends exactly
    // after the first track and so lacks the second whole.
    for (size_t cut = 0; cut < file.size(); ++cut) {
        SmfSequence seq;
        std::string error;
        EXPECT_FALSE(ParseString(file.substr(0, cut), &seq, &error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty()) << "cut at " << cut;
    }
}

TEST(SmfReader, MalformedFilesGiveClearErrors) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* expect;  // part of the error text
    };
    // The track length always matches the body, so an error in these cases comes from the format,
    // the division or the events, not from a chunk cut short.
    auto withTrack = [](int format, uint16_t division, const std::string& body) {
        std::string f = "MThd";
        smftest::Put32(f, 6);
        smftest::Put16(f, static_cast<uint16_t>(format));
        smftest::Put16(f, 1);
        smftest::Put16(f, division);
        f += "MTrk";
        smftest::Put32(f, static_cast<uint32_t>(body.size()));
        return f + body;
    };
    // Strings holding zero bytes are given with their length, or they would end at the first zero.
    // In the last case the length 0xFFFFFFF0 added to the track's start at byte 22 would wrap in
    // 32 bits to 6, so a bounds check on such a sum would let it pass.
    const Case cases[] = {
        {"not midi", "RIFF0000WAVEfmt ", "not a Standard MIDI File"},
        {"header cut short", std::string("MThd\0\0\0\6\0\0", 10), "cut short: its header needs 14 bytes, the file holds 10"},
        {"format 2", withTrack(2, 96, std::string("\x00\xFF\x2F\x00", 4)), "format 2"},
        {"division 0", withTrack(0, 0, std::string("\x00\xFF\x2F\x00", 4)), "division"},
        // Tracks are numbered as a user counts them, from 1.
        {"five-byte delta", withTrack(0, 96, std::string("\x81\x81\x81\x81\x01\x90\x3C\x40", 8)),
         "track 1: invalid variable-length"},
        {"data without status", withTrack(0, 96, std::string("\x00\x3C\x40", 3)), "without a status"},
        {"status inside data", withTrack(0, 96, std::string("\x00\x90\x3C\x90", 4)), "where a data byte"},
        {"meta past end", withTrack(0, 96, std::string("\x00\xFF\x01\x7F\x61", 5)), "past the end"},
        {"sysex past end", withTrack(0, 96, std::string("\x00\xF0\x7F\x01", 4)), "past the end"},
        {"system status", withTrack(0, 96, std::string("\x00\xF8", 2)), "unexpected status"},
        // A meta event or system exclusive message ends running status.
        {"running status after meta",
         withTrack(0, 96, std::string("\x00\x90\x3C\x40\x00\xFF\x01\x00\x00\x3C\x00", 11)), "without a status"},
        {"running status after sysex",
         withTrack(0, 96, std::string("\x00\x90\x3C\x40\x00\xF0\x01\xF7\x00\x3C\x00", 11)), "without a status"},
        {"huge track length", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\xFF\xFF\xFF\xF0\0", 23),
         "track 1 is truncated"},
    };
    for (const Case& c : cases) {
        SmfSequence seq;
        std::string error;
        EXPECT_FALSE(ParseString(c.bytes, &seq, &error)) << c.what;
        // Matching the text shows that the file was refused for the fault meant, not for some
        // other one met earlier.
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SmfReader, ReadFileNamesTheFileInItsErrors) {
    const std::string dir = n6test::MakeTempDir("smf");
    SmfSequence seq;
    std::string error;
    EXPECT_FALSE(SmfReader::ReadFile(dir + "/missing.mid", &seq, &error));
    EXPECT_NE(error.find("missing.mid"), std::string::npos);
    // This file opens but does not parse. The parser sees only bytes, so the name has to be added
    // to its error on the way out.
    n6test::WriteFile(dir + "/short.mid", "MThd\0\0");
    EXPECT_FALSE(SmfReader::ReadFile(dir + "/short.mid", &seq, &error));
    EXPECT_NE(error.find("short.mid"), std::string::npos);
}
