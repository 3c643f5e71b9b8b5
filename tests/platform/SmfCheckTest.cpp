// The check a phrase passes before it replaces the one playing: a format-0
// file with a ticks-per-quarter division whose first track holds whole
// events.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/CWynSeqPlayer.h"
#include "tests/support/TestEnv.h"

namespace {

// Gives the lowest bytes of v, highest first: Be(480, 2) is 0x01 0xE0.
std::string Be(uint32_t v, int bytes) {
    std::string s;
    for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// Builds a file with one track. The tag and lengthDelta spoil the chunk header alone: a
// lengthDelta of 5 claims five bytes more than the track has.
std::string File(uint16_t format, uint16_t division, const std::string& track, const std::string& tag = "MTrk",
                 int lengthDelta = 0) {
    return "MThd" + Be(6, 4) + Be(format, 2) + Be(1, 2) + Be(division, 2) + tag +
           Be(static_cast<uint32_t>(static_cast<int>(track.size()) + lengthDelta), 4) + track;
}

// The length is given because the text contains zero bytes, where a plain C string would end. The
// delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks, and the events at 0x3E rely on the running status
// of the note-off before them.
const std::string kNotes = std::string("\x00\x90\x3C\x64\x83\x60\x80\x3C\x40\x00\x3E\x50\x60\x3E\x00\x00\xFF\x2F\x00", 19);

TEST(SmfCheck, OnlyWholeFormatZeroFilesPass) {
    struct Case {
        const char* what;
        std::string bytes;
        bool playable;
    };
    // Each failing case breaks one thing where it can. The cut track, for example, keeps 7 bytes
    // and claims 7, so its chunk is correct and only the note-off lacks its data.
    const Case cases[] = {
        {"format 0", File(0, 480, kNotes), true},
        {"running status and sysex", File(0, 96, std::string("\x00\xC0\x05\x00\x06\x00\xF0\x02\x01\xF7\x00\xFF\x2F\x00", 14)), true},
        {"format 1", File(1, 480, kNotes), false},
        {"time-code division", File(0, 0xE728, kNotes), false},
        {"division 0", File(0, 0, kNotes), false},
        {"not a track chunk", File(0, 480, kNotes, "MTrx"), false},
        {"length past the file", File(0, 480, kNotes, "MTrk", 5), false},
        {"cut inside an event", File(0, 480, kNotes.substr(0, 7)), false},
        {"meta longer than the track", File(0, 480, std::string("\x00\xFF\x03\x40" "ab", 6)), false},
        {"running status with none before", File(0, 480, std::string("\x00\x3C\x40", 3)), false},
        {"endless number", File(0, 480, std::string("\xFF\xFF\xFF\xFF\x00\x90\x3C\x40", 8)), false},
        {"header only", File(0, 480, "").substr(0, 14), false},
        {"empty", "", false},
        {"not MIDI", std::string(40, 'x'), false},
    };
    const std::string dir = n6test::MakeTempDir("smf");
    int i = 0;
    for (const Case& c : cases) {
        const std::string path = dir + "/" + std::to_string(i++) + ".mid";
        n6test::WriteFile(path, c.bytes);
        EXPECT_EQ(CWynSeqPlayer::IsPlayableSmfFile(path.c_str()), c.playable) << c.what;
    }
    // A path that is missing, a folder or null must be answered with false too.
    EXPECT_FALSE(CWynSeqPlayer::IsPlayableSmfFile((dir + "/missing.mid").c_str()));
    EXPECT_FALSE(CWynSeqPlayer::IsPlayableSmfFile(dir.c_str()));
    EXPECT_FALSE(CWynSeqPlayer::IsPlayableSmfFile(nullptr));
}

}  // namespace
