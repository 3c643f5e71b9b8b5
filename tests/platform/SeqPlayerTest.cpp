/*
 * Plays small Standard MIDI Files, built in memory and written to a temporary folder, and checks
 * what the player sends to its listener. Smf wraps event bytes into a file, the fixture's Load
 * writes and loads it, and Recorder keeps a copy of each message. A test then starts the player
 * and advances it by samples or ticks, since messages are sent only inside those calls, or when
 * the player stops. Stopping adds one All Sound Off per channel, which is why many expected counts
 * contain 16. The later tests feed files that must fail to load and tracks with broken events.
 */
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CWynSeqPlayer.h"
#include "tests/support/TestEnv.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the bytes of each message, so a test can compare them after the call that sent them has
// returned. Each message is also expected with an offset of 0 frames.
struct Recorder : CWynSeqPlayerListener {
    std::vector<Bytes> messages;
    void OnWynSeqPlayerMidiEvent(const unsigned char* bytes, long length, long deltaFrames) override {
        EXPECT_EQ(0, deltaFrames);
        messages.emplace_back(bytes, bytes + length);
    }
};

// Writes the highest byte first, as MIDI files store their numbers: 5 becomes 0, 0, 0, 5.
void Be32(Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

// A Standard MIDI File with the given tracks (event bytes only).
std::string Smf(const std::vector<Bytes>& tracks, uint16_t division = 480) {
    // The header chunk: its tag, a length of 6 and format 1, followed by the track count and the
    // division, 14 bytes in all.
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<unsigned char>(tracks.size() >> 8));
    out.push_back(static_cast<unsigned char>(tracks.size()));
    out.push_back(static_cast<unsigned char>(division >> 8));
    out.push_back(static_cast<unsigned char>(division));
    for (const Bytes& t : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // The claimed length always matches the data here. Tests that need a wrong one patch these
        // four bytes afterwards.
        Be32(out, static_cast<uint32_t>(t.size()));
        out.insert(out.end(), t.begin(), t.end());
    }
    return std::string(out.begin(), out.end());
}

// Gives each test a player with a recorder attached and an empty folder. The recorder is declared
// before the player, so it is destroyed after it, and TearDown detaches it before either goes.
class SeqPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        m_sDir = n6test::MakeTempDir("smf");
        player.SetListener(&rec);
    }
    void TearDown() override { player.SetListener(nullptr); }

    bool Load(const std::string& bytes) {
        // The counter gives each load a file of its own, so a test can load several phrases in
        // turn.
        std::string path = m_sDir + "/phrase" + std::to_string(m_iCount++) + ".mid";
        n6test::WriteFile(path, bytes);
        return player.LoadSmfFromFile(path.c_str());
    }
    bool LoadTrack(const Bytes& track) { return Load(Smf({track})); }

    std::string m_sDir;
    int m_iCount = 0;
    Recorder rec;
    CWynSeqPlayer player;
};

const Bytes kEnd = {0x40, 0xFF, 0x2F, 0x00};  // 64 ticks after the last event

// Joins the events and adds the end of track, so even an empty list gives a track that ends
// properly, 64 ticks long.
Bytes Track(std::initializer_list<Bytes> events) {
    Bytes t;
    for (const Bytes& e : events) t.insert(t.end(), e.begin(), e.end());
    t.insert(t.end(), kEnd.begin(), kEnd.end());
    return t;
}

TEST_F(SeqPlayer, RemainderArithmeticAtTheEngineRate) {
    // A note-on at once and its note-off one tick later, so each tick that passes shows up as one
    // message.
    ASSERT_TRUE(LoadTrack(Track({{0x00, 0x90, 60, 100}, {0x01, 0x80, 60, 0}})));
    player.SetSampleRate(31250.0f);
    player.Start();
    EXPECT_EQ(480, player.GetDivision());
    EXPECT_EQ(500000, player.GetMicrosecondsPerQuarter());

    player.AddTimeBySamples(32);
    // 32 samples at 31250 Hz last 1024 microseconds, and 1024 times the division 480 is 491520. A
    // tick passes only when this sum reaches the 500000 microseconds of a quarter note.
    EXPECT_EQ(491520, player.GetRemainder());
    EXPECT_TRUE(rec.messages.empty()) << "no tick yet";
    player.AddTimeBySamples(32);
    // The second advance brings the sum to 983040. One tick takes 500000 off and 483040 stay for
    // the next advance, so no time is lost to rounding.
    EXPECT_EQ(983040 - 500000, player.GetRemainder());
    ASSERT_EQ(1u, rec.messages.size()) << "the first tick passes at the second advance";
    EXPECT_EQ((Bytes{0x90, 60, 100}), rec.messages[0]);
    player.AddTimeBySamples(32);  // the countdown reached exactly 0 last time: due now
    ASSERT_EQ(2u, rec.messages.size());
    EXPECT_EQ((Bytes{0x80, 60, 0}), rec.messages[1]);
}

TEST_F(SeqPlayer, FirstEventIsNotWaitedFor) {
    // The bytes 0x87 0x40 give 7 * 128 + 64 = 960 ticks. Silence before the first event is
    // skipped, so a single tick is enough to hear the note.
    ASSERT_TRUE(LoadTrack(Track({{0x87, 0x40, 0x90, 64, 90}})));  // delta 960
    player.Start();
    player.AddTimeByTicks(1);
    ASSERT_EQ(1u, rec.messages.size());
    EXPECT_EQ((Bytes{0x90, 64, 90}), rec.messages[0]);
}

TEST_F(SeqPlayer, SimultaneousEventsInFileOrderAndRunningStatus) {
    // Events without a status byte reuse the last one. A program change or channel pressure
    // carries one data byte, so its message is two bytes long where a note's is three.
    ASSERT_TRUE(LoadTrack(Track({{0x00, 0x90, 60, 100},
                                 {0x00, 62, 101},        // running status note-on
                                 {0x00, 0xC3, 5},        // program change
                                 {0x00, 6},              // program change under running status
                                 {0x00, 0xD3, 40},       // channel pressure
                                 {0x00, 0xF0, 2, 1, 2},  // system exclusive: skipped
                                 {0x0A, 0xB3, 7, 99}})));
    player.Start();
    // One tick releases the five messages with delta 0 together. The control change waits for its
    // own 10 ticks.
    player.AddTimeByTicks(1);
    ASSERT_EQ(5u, rec.messages.size());
    EXPECT_EQ((Bytes{0x90, 60, 100}), rec.messages[0]);
    EXPECT_EQ((Bytes{0x90, 62, 101}), rec.messages[1]);
    EXPECT_EQ((Bytes{0xC3, 5}), rec.messages[2]);
    EXPECT_EQ((Bytes{0xC3, 6}), rec.messages[3]) << "two bytes under running status";
    EXPECT_EQ((Bytes{0xD3, 40}), rec.messages[4]);
    player.AddTimeByTicks(10);
    ASSERT_EQ(6u, rec.messages.size());
    EXPECT_EQ((Bytes{0xB3, 7, 99}), rec.messages[5]);
}

TEST_F(SeqPlayer, EndOfTrackStopsOrLoops) {
    ASSERT_TRUE(LoadTrack(Track({{0x00, 0x90, 60, 100}, {0x05, 0x80, 60, 0}})));
    player.Start();
    // The notes take 5 ticks and the end of track comes 64 later, so 100 ticks run past the end.
    player.AddTimeByTicks(100);
    ASSERT_EQ(2u + 16u, rec.messages.size()) << "two notes, then the stop's All Sound Off";
    EXPECT_FALSE(player.IsPlaying());

    rec.messages.clear();
    player.m_bLoop = true;
    player.Start();
    // Exactly two messages prove both points: a loop sends no All Sound Off, and the ticks left
    // after the end do not play the first note again within the same call.
    player.AddTimeByTicks(100);  // plays to the end and restarts; leftover ticks dropped
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_EQ(2u, rec.messages.size());
    player.AddTimeByTicks(1);
    ASSERT_EQ(3u, rec.messages.size());
    EXPECT_EQ((Bytes{0x90, 60, 100}), rec.messages[2]) << "first event again at the next tick";
}

TEST_F(SeqPlayer, StopAlwaysSendsAllSoundOff) {
    player.Stop();  // stopped and empty
    ASSERT_EQ(16u, rec.messages.size());
    // All Sound Off is controller 0x78 with value 0, sent to channels 0 to 15 in order.
    for (int ch = 0; ch < 16; ++ch) EXPECT_EQ((Bytes{static_cast<unsigned char>(0xB0 + ch), 0x78, 0x00}), rec.messages[ch]);
    EXPECT_FALSE(player.Unload()) << "nothing loaded";
}

TEST_F(SeqPlayer, FirstTrackOnlyAndTitle) {
    // Holds a text event "hi" before the name event "Phrs1". The title must come from the name
    // event (type 0x03), not from the first text found.
    Bytes first = {0x00, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0xFF, 0x03, 0x05, 'P', 'h', 'r', 's', '1',
                   0x00, 0x91, 48, 80};
    first.insert(first.end(), kEnd.begin(), kEnd.end());
    // The second track plays on another channel, so any message from it would be seen among the
    // recorded ones.
    ASSERT_TRUE(Load(Smf({first, Track({{0x00, 0x92, 50, 80}})})));
    ASSERT_NE(nullptr, player.GetTitle());
    EXPECT_STREQ("Phrs1", player.GetTitle());
    player.Start();
    player.AddTimeByTicks(1000);
    ASSERT_EQ(1u + 16u, rec.messages.size());
    EXPECT_EQ((Bytes{0x91, 48, 80}), rec.messages[0]);

    // Loading another phrase must also drop the old title.
    ASSERT_TRUE(LoadTrack(Track({{0x00, 0x90, 1, 1}})));
    EXPECT_EQ(nullptr, player.GetTitle()) << "a channel event before any name";
}

TEST_F(SeqPlayer, TempoEventsAndFixedTempo) {
    // The three tempo bytes 0x0F4240 are 1000000 microseconds per quarter note, which is 60 beats
    // per minute.
    ASSERT_TRUE(LoadTrack(Track({{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}, {0x00, 0x90, 60, 1}})));
    player.Start();
    // The tempo event is read as the track plays, so a tick must pass before the new value can be
    // seen.
    player.AddTimeByTicks(1);
    EXPECT_EQ(1000000, player.GetMicrosecondsPerQuarter()) << "tempo mode 0 follows the file";
    EXPECT_FLOAT_EQ(60.0f, player.GetTempo(0));

    player.SetTempoMode(1);
    EXPECT_EQ(500000, player.GetMicrosecondsPerQuarter()) << "fixed tempo 120";
    player.SetTempo(90.0f);
    // 60000000 / 90 is 666666.67, cut down to a whole number.
    EXPECT_EQ(666666, player.GetMicrosecondsPerQuarter());
    EXPECT_FLOAT_EQ(90.0f, player.GetTempo(-1));
    // An index outside the known modes gives 0, and setting an unknown mode, as below, keeps the
    // current one.
    EXPECT_EQ(0.0f, player.GetTempo(5));
    player.SetTempoMode(7);
    EXPECT_EQ(1, player.GetTempoMode());

    // Tempos that give no usable period are refused.
    for (float bad : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        player.SetTempo(bad);
        EXPECT_EQ(666666, player.GetMicrosecondsPerQuarter());
    }
    player.SetSampleRate(0.0f);  // ignored: would divide by zero
    player.AddTimeBySamples(32);
}

TEST_F(SeqPlayer, LoadFailures) {
    EXPECT_FALSE(player.LoadSmfFromFile((m_sDir + "/none.mid").c_str()));
    EXPECT_FALSE(player.LoadSmfFromFile(m_sDir.c_str())) << "a folder";
    EXPECT_FALSE(Load("MThd")) << "short header";
    // The header is complete but says 0 tracks, and nothing follows it.
    EXPECT_FALSE(Load(Smf({}))) << "no track chunk";

    // A claimed length above the limit fails; at the limit, the file is short.
    std::string big = Smf({Bytes{0x00, 0x90, 1, 1}});
    for (uint32_t length : {0x10000001u, 0x10000000u, 5u}) {
        std::string s = big;
        // The length of the track starts at byte 18, after the 14 header bytes and the 4 of the
        // track tag. The track holds 4 bytes, so a claim of 5 is already one too many.
        for (int i = 0; i < 4; ++i) s[18 + i] = static_cast<char>(length >> (24 - 8 * i));
        EXPECT_FALSE(Load(s)) << length;
        EXPECT_FALSE(player.IsLoaded());
    }
    player.Start();
    EXPECT_FALSE(player.IsPlaying()) << "nothing to play";

    // Loads a good phrase and clears the recorder, so the 16 messages counted below can only come
    // from the failed load stopping the player.
    ASSERT_TRUE(LoadTrack(Track({})));
    rec.messages.clear();
    EXPECT_FALSE(Load("garbage")) << "a failed load unloads first";
    EXPECT_EQ(16u, rec.messages.size());
}

// Hostile tracks: every read stays inside the track (the address sanitizer
// checks the bounds, the track buffer is exactly the claimed length).
TEST_F(SeqPlayer, HostileTracksStayInBounds) {
    // Loading checks the chunk and not its events, so each of these loads and the player meets the
    // damage while playing.
    std::vector<Bytes> tracks = {
        {},
        {0x00},
        {0x81},                               // delta cut off
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},       // overlong delta
        {0x00, 0x90},                         // status without data
        {0x00, 0x90, 60},                     // note-on cut off
        {0x00, 0x40, 0x40},                   // data without any status
        {0x00, 0xFF},                         // meta cut off
        {0x00, 0xFF, 0x51},                   // tempo without length
        {0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00, 0x00, 0x90, 1, 1},  // tempo 0
        {0x00, 0xFF, 0x51, 0x03, 0x07},       // tempo cut off
        {0x00, 0xFF, 0x03, 0x8F, 0xFF, 0xFF, 0x7F, 'a'},  // title longer than the track
        {0x00, 0xFF, 0x03},                   // title without length
        {0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F}, // sysex longer than the track
        {0x00, 0xF7},
        {0x00, 0xF3, 0x01, 0x00, 0x90, 1, 1},
        {0x00, 0xC0},
    };
    // A fixed seed makes the 300 random tracks, of 0 to 63 bytes, the same on every run, so a
    // failure can be repeated.
    std::mt19937 rng(1234);
    for (int i = 0; i < 300; ++i) {
        Bytes t(rng() % 64);
        for (auto& b : t) b = static_cast<unsigned char>(rng());
        tracks.push_back(t);
    }
    for (bool loop : {false, true}) {
        player.m_bLoop = loop;
        for (const Bytes& t : tracks) {
            ASSERT_TRUE(LoadTrack(t));
            // Mode 0 follows the tempo events in the file, so the broken ones really take effect.
            player.SetTempoMode(0);
            player.Start();
            for (int k = 0; k < 50; ++k) player.AddTimeBySamples(32);
            player.AddTimeByTicks(100000);
            player.Start();
            // The largest 32-bit tick count must neither overflow nor keep a looping track busy
            // for ever.
            player.AddTimeByTicks(0x7FFFFFFF);
            // Whatever the track holds, the listener may only get channel messages: 2 or 3 bytes
            // with a status from 0x80 to 0xEF.
            for (const Bytes& m : rec.messages) {
                ASSERT_GE(m.size(), 2u);
                ASSERT_LE(m.size(), 3u);
                ASSERT_GE(m[0], 0x80);
                ASSERT_LT(m[0], 0xF0);
            }
            rec.messages.clear();
        }
    }
}

}  // namespace
