// Track and part parameters: the track entry (host route, window pairs,
// linked offsets), the per-mode part dispatchers and mute/solo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/plugin/ModelFixture.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

// Turns host notifications into text lines, so a test can compare both their content and their
// order. Callbacks not overridden here leave no line, so an empty or short log doesn't prove that
// the host was silent.
class Recorder : public CN6HostListener {
public:
    std::vector<std::string> log;
    // Builds "name track value", for example "mute 5 1". Tests compare these strings whole, and
    // the mute count looks at the last character, so the value has to stay at the end.
    void Add(const char* what, int32_t t, int32_t v) { log.push_back(std::string(what) + " " + std::to_string(t) + " " + std::to_string(v)); }
    void OnN6HostTrackParamMuteChanged(int32_t t, int32_t v) override { Add("mute", t, v); }
    void OnN6HostTrackParamSoloChanged(int32_t t, int32_t v) override { Add("solo", t, v); }
    void OnN6HostTrackParamLevelChanged(int32_t t, int32_t v) override { Add("level", t, v); }
    void OnN6HostTrackParamKeyWindowTopChanged(int32_t t, int32_t v) override { Add("keytop", t, v); }
    void OnN6HostTrackParamKeyWindowBottomChanged(int32_t t, int32_t v) override { Add("keybottom", t, v); }
    void OnN6HostTrackParamProgramChangeChanged(int32_t t, int32_t v) override { Add("pc", t, v); }
    void OnN6HostTrackParamVdfCutoffChanged(int32_t t, int32_t v) override { Add("cutoff", t, v); }
};

// Built on TestWithParam so that plain and parameterized tests share one fixture. GetParam may be
// called only from the TEST_P tests; a TEST_F test has no parameter.
class TrackPartTest
    : public modeltest::ListenedModelTest<Recorder, TestOwner, TestModel, ::testing::TestWithParam<int>> {
protected:
    void SetUp() override {
        ListenedModelTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the code would go on to use a model that may not exist.
        if (HasFatalFailure()) return;
        // Edits apply directly: this owner does not call the model back.
        SetGlobalAutomationOnOff(*model->GetGlobalParam(), 0);
    }
    CN6Host& M() { return *model; }
    const TIMBRE& Sounding(int t) { return CombiExTimbre(*model->GetSoundingBuffer(), t); }
};

// A separate type lets the scenarios run once per mode while the tests on TrackPartTest run once.
class MuteSoloTest : public TrackPartTest {};

// Mute and solo, in Combination and Multi mode alike.
TEST_P(MuteSoloTest, Scenarios) {
    M().SetMode(GetParam(), false);
    // Id 4 is mute and id 5 is solo. The edits are made through the part entry, not the track
    // entry.
    auto set = [&](long t, long id, long v) { M().SetPartParameter(t, id, 0, v, nullptr); };
    auto mask = [&] { return M().GetTimbrePlayMask(); };

    // Track 3 soloed: muting track 5 only reports it muted; unmuting it
    // joins the solo group.
    set(3, 5, 1);
    // Bit t of the mask stands for track t, so a solo on track 3 leaves 0x08 of the track bits.
    // Bit 0x100 is set in each mask this test expects.
    EXPECT_EQ(mask(), 0x100 | 0x08);
    rec.log.clear();
    set(5, 4, 1);
    ASSERT_FALSE(rec.log.empty());
    EXPECT_EQ(rec.log.back(), "mute 5 1");
    EXPECT_EQ(M().GetPartParameter(5, 5, 0, nullptr), 0);
    // The mute flag is not stored while another track is soloed; it is only reported. Both
    // performance records are checked, so a write to the one not in use would show too.
    EXPECT_EQ(M().GetCurCombiParam()->b[CurCombiOfs::Mute + 5], 0);
    EXPECT_EQ(M().GetCurMultiParam()->b[CurMultiOfs::Mute + 5], 0);
    set(5, 4, 0);
    EXPECT_EQ(M().GetPartParameter(5, 5, 0, nullptr), 1);
    // Unmuting during a solo adds the track to the group instead of ending the solo: 0x08 and 0x20
    // now sound together.
    EXPECT_EQ(mask(), 0x100 | 0x08 | 0x20);
    EXPECT_EQ(M().GetPartParameter(2, 4, 0, nullptr), 1);  // shown muted by the solos
    EXPECT_EQ(M().GetPartParameter(5, 4, 0, nullptr), 0);

    // Solo cleared on 5 while 3 stays: 5 reported muted; then 3 cleared:
    // every unmuted track reported sounding.
    rec.log.clear();
    set(5, 5, 0);
    // Two reports in this order: dropping the solo first announces the track as unmuted, then the
    // remaining solo on track 3 announces it as muted. A listener that keeps the latest value ends
    // up right.
    EXPECT_EQ(rec.log.front(), "mute 5 0");
    EXPECT_EQ(rec.log[1], "mute 5 1");
    rec.log.clear();
    set(3, 5, 0);
    int unmutedReports = 0;
    // Counts lines that begin with "mute " and end in 0. Solo lines also end in 0 when a solo is
    // cleared, so the prefix test is needed.
    for (const auto& e : rec.log)
        if (e.rfind("mute ", 0) == 0 && e.back() == '0') ++unmutedReports;
    EXPECT_EQ(unmutedReports, 1 + 8);  // track 3 itself, then every unmuted track
    EXPECT_EQ(mask(), 0x1FF);

    // Muting a soloed track when no other is soloed clears its solo.
    set(6, 5, 1);
    set(6, 4, 1);
    EXPECT_EQ(M().GetPartParameter(6, 5, 0, nullptr), 0);
    EXPECT_EQ(M().GetPartParameter(6, 4, 0, nullptr), 1);
    // With no other solo active, the mute really takes effect: bit 6 (0x40) drops out and the
    // other tracks play on.
    EXPECT_EQ(mask(), 0x1FF & ~0x40);
}

INSTANTIATE_TEST_SUITE_P(CombiAndMulti, MuteSoloTest, ::testing::Values(CN6Host::kModeCombi, CN6Host::kModeMulti));

TEST_F(TrackPartTest, IgnoredIdsPerMode) {
    struct Case {
        int mode;
        long id;
        long value;
        bool stored;
    };
    // Each row says whether an id is accepted in that mode. Ids 6 and 25 are stored in Program
    // mode but ignored in Combination and Multi mode, and id 20 is ignored in all three. The last
    // three rows are accepted edits, which guard against a dispatcher that ignores too much.
    const Case cases[] = {
        {CN6Host::kModeCombi, 6, 1, false},  {CN6Host::kModeCombi, 20, 9, false}, {CN6Host::kModeCombi, 25, 9, false},
        {CN6Host::kModeMulti, 6, 1, false},  {CN6Host::kModeMulti, 20, 9, false}, {CN6Host::kModeMulti, 25, 9, false},
        {CN6Host::kModeProg, 6, 1, true},    {CN6Host::kModeProg, 25, 9, true},   {CN6Host::kModeProg, 20, 9, false},
        {CN6Host::kModeCombi, 19, 9, true},  {CN6Host::kModeMulti, 26, 9, true},  {CN6Host::kModeCombi, 2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " id " << c.id);
        M().SetMode(c.mode, false);
        const long before = M().GetPartParameter(0, c.id, 0, nullptr);
        // A switch is asked for the state it is not in.
        const long value = c.id == 6 ? 1 - before : c.value;
        // If the value were already in place, an ignored edit would look like a stored one. For id
        // 6 the opposite state is requested, because a fixed 1 could match what is there.
        ASSERT_NE(before, value);
        M().SetPartParameter(0, c.id, 0, value, nullptr);
        EXPECT_EQ(M().GetPartParameter(0, c.id, 0, nullptr) == value, c.stored);
    }
    // Ids past a getter table read 0.
    M().SetMode(CN6Host::kModeCombi, false);
    // Id 26 is stored in Multi mode but lies past the end of the Combination getter table, so both
    // entries return 0 instead of reading beyond it.
    EXPECT_EQ(M().GetCombiPartParameter(0, 26, 0, nullptr), 0);
    EXPECT_EQ(M().GetTrackParameter(0, 26, 0, nullptr), 0);
}

TEST_F(TrackPartTest, AllowedEditsReachTheSoundingBufferAndStayInRange) {
    M().SetTrackParameter(1, 10, 0, 0, nullptr);  // VelWindowBottom 0 -> 1
    EXPECT_EQ(M().GetTrackParameter(1, 10, 0, nullptr), 1);
    M().SetPartParameter(1, 0, 0, 150, nullptr);
    // Level 150 is clamped to 99 before it is stored, so the record and the sounding buffer agree.
    EXPECT_EQ(TimbreLevel(CombiTimbre(*M().GetCombiRecord(), 1)), 99);
    EXPECT_EQ(TimbreLevel(Sounding(1)), 99);
    // Combination output buses become sends in the sounding buffer.
    M().SetTrackParameter(1, 2, 0, 1, nullptr);
    // The record's bus choice is translated on the way to the sounding buffer: bus 1 turns into
    // bus 0 plus a full send of 99. The two copies of a timbre therefore can't be compared byte
    // for byte in this mode.
    EXPECT_EQ(TimbreABOutBus(Sounding(1)), 0);
    EXPECT_EQ(TimbreSend1(Sounding(1)), 99);
    // MIDI channel keeps the off bit.
    SetTimbreOff(CombiTimbre(*M().GetCombiRecord(), 2), true);
    M().SetTrackParameter(2, 11, 0, 20, nullptr);
    // Channel 20 is limited to 15 and shares its byte with the off flag 0x10, giving 0x1F. Writing
    // the channel alone would switch the timbre back on.
    EXPECT_EQ(CombiTimbre(*M().GetCombiRecord(), 2).b[13], 0x10 | 15);

    // Receive switches toggle whatever the value, leaving bits 4-7 clear.
    CombiTimbre(*M().GetCombiRecord(), 0).b[12] = 0xF5;
    rec.log.clear();
    M().SetTrackParameter(0, 12, 0, 1, nullptr);
    // 0xF5 is 1111 0101: the toggle clears bit 0 and the store drops bits 4-7, leaving 0x04. The
    // second call sets bit 0 again, giving 0x05. The listener is told the new state, not the 1
    // that was passed.
    EXPECT_EQ(CombiTimbre(*M().GetCombiRecord(), 0).b[12], 0x04);
    M().SetTrackParameter(0, 12, 0, 1, nullptr);
    EXPECT_EQ(CombiTimbre(*M().GetCombiRecord(), 0).b[12], 0x05);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"pc 0 0", "pc 0 1"}));

    // Send1 through the track entry acts in Multi mode only.
    M().SetTrackParameter(0, 26, 0, 40, nullptr);
    // The edit is ignored here, so the send must still equal the one in the initial combination.
    // After the switch to Multi mode the same call stores 40.
    EXPECT_EQ(TimbreSend1(CombiTimbre(*M().GetCombiRecord(), 0)), CN6Host::sm_mInitCombiParam.b[42 + 15]);
    M().SetMode(CN6Host::kModeMulti, false);
    M().SetTrackParameter(0, 26, 0, 40, nullptr);
    EXPECT_EQ(M().GetTrackParameter(0, 26, 0, nullptr), 40);
    EXPECT_EQ(TimbreSend1(Sounding(0)), 40);
}

TEST_F(TrackPartTest, WindowPairsStayOrdered) {
    struct Case {
        long id, bottomBefore, topBefore, value;
        std::vector<std::string> log;
        long top, bottom;
    };
    // Id 7 is the top of the key window and id 8 the bottom. Top 20 under bottom 40 pulls the
    // bottom down to 20; bottom 100 over top 90 pushes the top up to 100. The edge that has to
    // follow is reported first. Top 50 over bottom 10 crosses nothing, so there is one report.
    const Case cases[] = {
        {7, 40, 90, 20, {"keybottom 0 20", "keytop 0 20"}, 20, 20},
        {8, 10, 90, 100, {"keytop 0 100", "keybottom 0 100"}, 100, 100},
        {7, 10, 90, 50, {"keytop 0 50"}, 50, 10},
    };
    for (const Case& c : cases) {
        M().SetPartParameter(0, 8, 0, c.bottomBefore, nullptr);
        M().SetPartParameter(0, 7, 0, c.topBefore, nullptr);
        // Drops the reports caused by setting up the window, so the log holds those of the edit
        // under test.
        rec.log.clear();
        M().SetTrackParameter(0, c.id, 0, c.value, nullptr);
        EXPECT_EQ(rec.log, c.log);
        EXPECT_EQ(M().GetTrackParameter(0, 7, 0, nullptr), c.top);
        EXPECT_EQ(M().GetTrackParameter(0, 8, 0, nullptr), c.bottom);
    }
}

TEST_F(TrackPartTest, LinkedOffsetsFollowWithUnclampedMargins) {
    // Every track starts linked; only tracks 0 and 1 here.
    M().SetCurPerformanceLinkAllOn(0);
    M().SetTrackParameter(0, 19, 0, 40, nullptr);
    M().SetTrackParameter(1, 19, 0, 45, nullptr);
    M().SetCurPerformanceLink(0, 1);
    M().SetCurPerformanceLink(1, 1);
    M().SetTrackParameter(0, 19, 0, 50, nullptr);
    EXPECT_EQ(M().GetTrackParameter(1, 19, 0, nullptr), 50);
    // Track 0 moved by +10, so track 1 should reach 45 + 10 = 55. The stored offset stops at 50,
    // and the margin remembers the 55.
    EXPECT_EQ(M().GetMainParamMargin(1), 55);
    M().SetTrackParameter(0, 19, 0, 40, nullptr);
    // The -10 is taken from the margin, 55 - 10 = 45, so the original distance of 5 returns.
    // Starting from the clamped 50 would give 40 and lose it.
    EXPECT_EQ(M().GetTrackParameter(1, 19, 0, nullptr), 45);
    EXPECT_EQ(M().GetTrackParameter(2, 19, 0, nullptr), 0);  // not linked

    // Another track edited in between: the margins are read again.
    M().SetTrackParameter(3, 0, 0, 10, nullptr);
    // Track 1 goes from 45 to -50, a change of -95, which track 0 has to follow from its own 40.
    M().SetTrackParameter(1, 19, 0, -50, nullptr);
    EXPECT_EQ(M().GetTrackParameter(0, 19, 0, nullptr), -50);  // 40 - 95, clamped
    EXPECT_EQ(M().GetMainParamMargin(0), -55);
}

TEST_F(TrackPartTest, OffsetsSoundAsOrgPlusOffset) {
    PROG& prog = CombiProg(*M().GetCombiRecord(), 2);
    // Org values sit in a record of their own. Writing one here changes nothing in the program
    // until an offset edit combines the two.
    tagN6ProgOrgParam* org = M().GetOrgRecord(CN6Host::kModeCombi, 2);
    org->b[2] = 60;  // VDF 1 cutoff as the program gave it
    M().SetTrackParameter(2, 19, 0, -20, nullptr);
    EXPECT_EQ(prog.b[92], 40);
    EXPECT_EQ(CombiExProg(*M().GetSoundingBuffer(), 2).b[92], 40);
    M().SetTrackParameter(2, 19, 0, 50, nullptr);
    // Calculated from org each time: 60 + 50 = 110 gives 99. Adding to the previous result would
    // give 40 + 50 = 90.
    EXPECT_EQ(prog.b[92], 99);
    // The listener receives the offset, 50, not the cutoff that results from it.
    EXPECT_EQ(rec.log.back(), "cutoff 2 50");
}

TEST_F(TrackPartTest, DryEffectBalanceOffsetsTheInsertBalancesInProgramMode) {
    M().SetMode(CN6Host::kModeProg, false);
    M().SetIFxRoutingParameter(0, 2, 0, 60, nullptr);
    M().SetTrackParameter(0, 25, 0, -20, nullptr);
    EXPECT_EQ(M().GetTrackParameter(0, 25, 0, nullptr), -20);
    EXPECT_EQ(FxBalance(ProgInsertFx(ProgModeProg(*M().GetProgModeRecord())), 0), 40);
    EXPECT_EQ(FxBalance(ProgInsertFx(CombiExProg(*M().GetSoundingBuffer(), 0)), 0), 40);
    // Org keeps 60 while the record and the sounding buffer hold 40. That is why returning the
    // offset to 0 below restores the balance exactly.
    EXPECT_EQ(M().GetOrgRecord(CN6Host::kModeProg, 0)->b[20], 60);
    M().SetTrackParameter(0, 25, 0, 0, nullptr);
    EXPECT_EQ(FxBalance(ProgInsertFx(ProgModeProg(*M().GetProgModeRecord())), 0), 60);
}

TEST_F(TrackPartTest, AuditionOnTheCurrentTrackProtectsItsSound) {
    M().SetCurTrackNum(4);
    M().SetPreviewRunning(1, true);  // a program audition plays on track 4
    const uint16_t maskBefore = M().GetTimbrePlayMask();
    M().SetPartParameter(4, 0, 0, 11, nullptr);
    EXPECT_NE(M().GetPartParameter(4, 0, 0, nullptr), 11);
    M().SetPartParameter(4, 4, 0, 1, nullptr);
    // Unlike the level, the mute is accepted and can be read back, but the play mask stays as it
    // was, so the audition is not cut off.
    EXPECT_EQ(M().GetPartParameter(4, 4, 0, nullptr), 1);
    EXPECT_EQ(M().GetTimbrePlayMask(), maskBefore);
    M().SetPartParameter(2, 0, 0, 12, nullptr);
    EXPECT_EQ(M().GetPartParameter(2, 0, 0, nullptr), 12);
    EXPECT_EQ(TimbreLevel(Sounding(2)), 12);  // audition not in solo
    M().SetPreviewSolo(true, true);  // the audition solo is switched on and kept
    M().SetPartParameter(2, 0, 0, 13, nullptr);
    EXPECT_EQ(M().GetPartParameter(2, 0, 0, nullptr), 13);
    // With the audition in solo, an edit on another track is stored (13) but not passed on, so the
    // sounding buffer still holds 12 from before.
    EXPECT_EQ(TimbreLevel(Sounding(2)), 12);
}

TEST_F(TrackPartTest, TrackParameterFromText) {
    const struct {
        const char* text;
        long value;
    } cases[] = {{"42abc", 42}, {"  7", 7}, {"x12", 0}, {"-3", 0}, {"", 0}};
    for (const auto& c : cases) {
        // Starts from 77 so that a result of 0 proves a write. Text such as "x12" sets the level
        // to 0 instead of being ignored, and "-3" also ends at 0, the lower limit.
        M().SetTrackParameter(0, 0, 0, 77, nullptr);
        M().SetTrackParameterString(0, 0, 0, c.text, nullptr);
        EXPECT_EQ(M().GetTrackParameter(0, 0, 0, nullptr), c.value) << c.text;
    }
}

}  // namespace
