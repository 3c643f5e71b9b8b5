// Modes, pages, editor selections and host parameters of the model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/fx/CN6fx.h"
#include "plugin/CN6Vst.h"
#include "plugin/N6VstEntry.h"
#include "plugin/CParameter.h"
#include "tests/plugin/ModelFixture.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

// Records the notifications these tests look at, in order.
class Recorder : public CN6HostListener {
public:
    // All kinds of notification share this one list, so a test can compare the order of, say, a
    // page and a mode entry. Nothing empties it automatically; tests clear it just before the step
    // they look at.
    std::vector<std::string> log;
    void Add(const std::string& s) { log.push_back(s); }
    // The new value is written first and the old one second: going from Combi to Multi gives "mode
    // 1 0".
    void OnPaxHostModeChanged(int n, int o) override { Add("mode " + std::to_string(n) + " " + std::to_string(o)); }
    void OnPaxHostPageChanged(int n, int o) override { Add("page " + std::to_string(n) + " " + std::to_string(o)); }
    // The second byte is left out of the entry, so the log tells notes apart but nothing else
    // about the note-off.
    void OnN6HostNoteOff(uint8_t note, uint8_t) override { Add("noteoff " + std::to_string(note)); }
    void OnN6HostMasterVolumeChanged(int32_t v) override { Add("volume " + std::to_string(v)); }
    void OnN6HostCurPerformanceLinkChanged(int32_t t, int32_t on) override {
        Add("link " + std::to_string(t) + " " + std::to_string(on));
    }
    void OnN6HostCurPerformanceLinkAllOnChanged(int32_t on) override { Add("allon " + std::to_string(on)); }
    void OnN6HostCurPerformanceLinkAllOffChanged(int32_t off) override { Add("alloff " + std::to_string(off)); }
    void OnN6HostCurIFxNumChanged(int32_t n) override { Add("ifxnum " + std::to_string(n)); }
    void OnN6HostCurTrackNumChanged(int32_t t, int32_t, int32_t) override { Add("track " + std::to_string(t)); }
    // Compares whole entries, unlike Index, which accepts a prefix.
    bool Has(const std::string& s) const {
        for (const auto& e : log)
            if (e == s) return true;
        return false;
    }
    // Position of the first entry that starts with the prefix; rfind with position 0 tries only
    // the start of the string. The result is -1 when nothing matches, and -1 compares as lower
    // than a real position, so a caller checking order must first make sure that the entry exists.
    int Index(const std::string& prefix) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

using ModesTest = modeltest::ListenedModelTest<Recorder>;

// Reads what is playing now, not the stored record. Indexes run from 0 to 8, and 8 is the audition
// timbre, which lies beyond the eight tracks.
const TIMBRE& Sounding(CN6Host& m, int t) { return CombiExTimbre(*m.GetSoundingBuffer(), t); }

}  // namespace

// Mode transitions: what each one leaves in the sounding buffer and the
// installed operations.
TEST_F(ModesTest, CombinationMultiProgramAndBackRebuildTheSoundingBuffer) {
    CN6Host& m = *model;
    // Give the records something to tell apart.
    SetTimbreLevel(MultiTimbre(*m.GetMultiRecord(), 3), 42);
    // Level 42 in the Multi record against 17 here lets timbre 3 of the sounding buffer show which
    // record it was built from.
    SetTimbreLevel(CombiTimbre(*m.GetCombiRecord(), 3), 17);
    // Channel 9 differs on purpose from the global channel 5 set next, so the Program step can
    // prove that 9 was replaced.
    SetTimbreMidiCh(ProgModeTimbre(*m.GetProgModeRecord()), 9);
    SetGlobalGlobalCh(*m.GetGlobalParam(), 5);
    // Written straight into the sounding buffer and into no record, so 33 can survive the switch
    // to Multi only if the rebuild leaves timbre 8 alone.
    SetTimbreProgNumber(CombiExTimbre(*m.GetSoundingBuffer(), 8), 33);

    // The checks capture nothing, which lets the lambdas convert to plain function pointers; they
    // see the model only through their argument.
    struct Step {
        int mode;
        void (*check)(CN6Host&);
    };
    // The order matters, as each step starts from the state the previous one left. The first check
    // expects Combi as the old mode, so the model has to begin there, and the last step returns to
    // it.
    const Step steps[] = {
        {CN6Host::kModeMulti,
         [](CN6Host& h) {
             const COMBI_EX& s = *h.GetSoundingBuffer();
             // A Multi supplies neither the 13 name bytes nor the 12 tail bytes at 213 to 224, so
             // both areas must be zero instead of keeping what the combination had there.
             for (int i = 0; i < 13; ++i) EXPECT_EQ(s.b[i], 0) << "name byte " << i;
             for (int i = 213; i < 225; ++i) EXPECT_EQ(s.b[i], 0) << "tail byte " << i;
             EXPECT_EQ(TimbreLevel(Sounding(h, 3)), 42);
             EXPECT_EQ(TimbreProgNumber(Sounding(h, 8)), 33);  // audition timbre kept
             // The installed member function pointer identifies the operation row in use for the
             // mode.
             EXPECT_EQ(h.GetModeOperation().SetPartParameter, &CN6Host::SetMultiPartParameter);
             EXPECT_EQ(h.GetOldMode(), CN6Host::kModeCombi);
         }},
        {CN6Host::kModeProg,
         [](CN6Host& h) {
             // Program mode plays timbre 0 alone. The other eight are switched off, yet they still
             // take the global channel.
             for (int t = 1; t < 9; ++t) {
                 EXPECT_TRUE(TimbreOff(Sounding(h, t))) << t;
                 EXPECT_EQ(TimbreMidiCh(Sounding(h, t)), 5) << t;
             }
             EXPECT_EQ(TimbreMidiCh(Sounding(h, 0)), 5);
             // The stored record changes too, not just its copy in the sounding buffer: the 9 set
             // above is now 5.
             EXPECT_EQ(TimbreMidiCh(ProgModeTimbre(*h.GetProgModeRecord())), 5);
             EXPECT_EQ(TimbreSend1(Sounding(h, 8)), 0);
             EXPECT_EQ(TimbreSend2(Sounding(h, 8)), 0);
             const MASTER_FX& mfx = CombiExMasterFx(*h.GetSoundingBuffer());
             EXPECT_EQ(mfx.b[25], 0);
             EXPECT_EQ(mfx.b[26], 0);
             EXPECT_EQ(mfx.b[27], 99);
             EXPECT_EQ(h.GetModeOperation().GetPartParameter, &CN6Host::GetProgPartParameter);
         }},
        {CN6Host::kModeCombi,
         [](CN6Host& h) {
             EXPECT_EQ(TimbreLevel(Sounding(h, 3)), 17);
             // Name and tail were zeroed by the Multi step, so a match proves they were copied
             // again. The tail sits at 213 in the sounding buffer but at 194 in the combination
             // record.
             EXPECT_EQ(0, std::memcmp(h.GetSoundingBuffer()->b, h.GetCombiRecord()->b, 13));
             EXPECT_EQ(0, std::memcmp(h.GetSoundingBuffer()->b + 213, h.GetCombiRecord()->b + 194, 12));
             EXPECT_EQ(h.GetModeOperation().SetPartParameter, &CN6Host::SetCombiPartParameter);
             // 0x1FF has bits 0 to 8 set, one for each of the nine timbres.
             EXPECT_EQ(h.GetTimbrePlayMask(), 0x1FF);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mode);
        // Without this the count would add up over the steps, to 18 and 27, instead of showing
        // nine sound-offs for each change.
        model->soundOffs.clear();
        m.SetMode(step.mode, false);
        EXPECT_EQ(model->soundOffs.size(), 9u);
        step.check(m);
    }
}

TEST_F(ModesTest, PageNotificationPrecedesModeNotificationAndGlobalKeepsTheRow) {
    CN6Host& m = *model;
    // Page 7 belongs to Combi mode, and the end of the test checks that it is still remembered
    // after two further modes.
    m.SetPage(7, false);
    m.SetMode(CN6Host::kModeMulti, false);
    int page = rec.Index("page ");
    int mode = rec.Index("mode 1 0");
    // Both positions must be real before they are compared, since a missing page entry would give
    // -1 and pass the order check.
    ASSERT_GE(page, 0);
    ASSERT_GE(mode, 0);
    EXPECT_LT(page, mode);
    EXPECT_TRUE(rec.Has("noteoff 127"));

    // Each mode has its own page, so this sets the Multi page and leaves Combi at 7.
    m.SetPage(6, false);
    rec.log.clear();
    model->soundOffs.clear();
    m.SetMode(CN6Host::kModeGlobal, false);
    EXPECT_TRUE(rec.Has("page 10 6"));
    // Entering Global silences nothing, unlike the nine sound-offs of the other mode changes,
    // because the sounding buffer stays in use.
    EXPECT_TRUE(model->soundOffs.empty());
    EXPECT_EQ(m.GetOldMode(), CN6Host::kModeMulti);
    // Global installs no operations of its own; the Multi row stays and keeps serving part edits.
    EXPECT_EQ(m.GetModeOperation().SetPartParameter, &CN6Host::SetMultiPartParameter);
    EXPECT_EQ(m.GetPage(), 6);  // the Multi page, not 10
    m.SetPage(3, false);        // Global stores no page
    EXPECT_EQ(m.GetPageInMultiMode(), 6);
    EXPECT_FALSE(rec.Has("noteoff 0"));

    m.SetMode(CN6Host::kModeMulti, false);
    // The old mode now reads Global, although the operations and the page in use during Global
    // were those of Multi.
    EXPECT_EQ(m.GetOldMode(), CN6Host::kModeGlobal);
    EXPECT_EQ(m.GetPage(), 6);
    EXPECT_EQ(m.GetPageInCombiMode(), 7);
    // The two values lie just outside the mode range, one at each end.
    EXPECT_FALSE(m.IsModeValid(4));
    EXPECT_FALSE(m.IsModeValid(-1));
}

TEST_F(ModesTest, ProgramModePushesOnlyTheFirstInsertEffect) {
    CN6Host& m = *model;
    MULTI& multi = *m.GetMultiRecord();
    // Every effect gets a different type (5, 7, 9 and 3), so the requested type reveals which
    // record was pushed last.
    SetFxType(ProgInsertFx(MultiProg(multi, 0)), 0, 5);
    SetFxType(ProgInsertFx(MultiProg(multi, 1)), 0, 7);
    SetFxType(MultiMasterFx(multi), 0, 9);
    SetFxType(ProgInsertFx(ProgModeProg(*m.GetProgModeRecord())), 0, 3);
    m.SetMode(CN6Host::kModeMulti, false);
    // Fixes the starting point: Multi pushes both inserts and the master effect, which the Program
    // step is then compared with.
    EXPECT_EQ(m.GetInsertFx(0)->GetRequestedFxType(0), 5);
    EXPECT_EQ(m.GetInsertFx(1)->GetRequestedFxType(0), 7);
    EXPECT_EQ(m.GetMasterFx()->GetRequestedFxType(0), 9);
    m.SetMode(CN6Host::kModeProg, false);
    EXPECT_EQ(m.GetInsertFx(0)->GetRequestedFxType(0), 3);
    EXPECT_EQ(m.GetInsertFx(1)->GetRequestedFxType(0), 7);  // not pushed
    EXPECT_EQ(m.GetMasterFx()->GetRequestedFxType(0), 9);   // not pushed
}

TEST_F(ModesTest, GlobalModeAnswersForTheModeBeforeIt) {
    CN6Host& m = *model;
    m.SetMode(CN6Host::kModeMulti, false);
    m.SetParameter(14, 1.0f, 0);  // track 1 send 1, Multi only
    // From here on the calls run in Global mode, and each must reach the Multi data.
    m.SetMode(CN6Host::kModeGlobal, false);
    EXPECT_EQ(m.GetParameter(14), 1.0f);
    // Id 26 is the same send 1 seen through the part interface: the host value 1.0 on 100 steps is
    // stored as 99.
    EXPECT_EQ(m.GetTrackParameter(0, 26, 0, nullptr), 99);
    m.SetParameter(14, 0.0f, 0);
    // Read from the record itself, to show that a host edit made in Global mode is really stored
    // there.
    EXPECT_EQ(TimbreSend1(MultiTimbre(*m.GetMultiRecord(), 0)), 0);
    m.SetCurPerformanceLink(3, 1);
    // The link goes into the parameter block of Multi, the mode that was active before Global.
    EXPECT_EQ(m.GetCurMultiParam()->b[CurMultiOfs::PerformanceLink + 3], 1);
}

// Selections.

TEST_F(ModesTest, PerformanceLinkSequences) {
    CN6Host& m = *model;
    // All on, then one link cleared: the switch drops with its notification
    // and the remembered links are forgotten.
    m.SetCurPerformanceLinkAllOn(1);
    rec.log.clear();
    m.SetCurPerformanceLink(2, 0);
    // Comparing the whole log fixes the order, the switch before the link, and also rules out
    // extra entries.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"allon 0", "link 2 0"}));
    // Dropping the switch leaves the other seven links on; only track 2 is cleared.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(m.GetCurPerformanceLink(t), t == 2 ? 0 : 1);
    m.SetCurPerformanceLinkAllOn(0);
    // Clearing all-on would normally bring back the remembered links. They were forgotten when
    // link 2 was edited, so every link ends at 0, which also gives the next part a clean start.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(m.GetCurPerformanceLink(t), 0);

    // Individual links survive all-on, all-off, all-off cleared.
    const int links[8] = {1, 0, 1, 0, 0, 0, 0, 0};
    for (int t = 0; t < 8; ++t) m.SetCurPerformanceLink(t, links[t]);
    // The pattern is remembered here and must outlast the all-off that follows while all-on is
    // still set. Saving again at that point would store eight ones in place of the pattern.
    m.SetCurPerformanceLinkAllOn(1);
    m.SetCurPerformanceLinkAllOff(1);
    m.SetCurPerformanceLinkAllOff(0);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(m.GetCurPerformanceLink(t), links[t]) << t;
    // The test never clears all-on itself, so the all-off calls must have dropped it.
    EXPECT_EQ(m.GetCurPerformanceLinkAllOn(), 0);
    EXPECT_EQ(m.GetCurPerformanceLinkAllOff(), 0);

    // Program mode stores nothing but still notifies.
    m.SetMode(CN6Host::kModeProg, false);
    rec.log.clear();
    m.SetCurPerformanceLink(1, 1);
    EXPECT_TRUE(rec.Has("link 1 1"));
    EXPECT_EQ(m.GetCurPerformanceLink(1), 0);
}

TEST_F(ModesTest, BitFieldSelectorsKeepTheOtherBitsAndBadTracksChangeNothing) {
    CN6Host& m = *model;
    // Three selectors of track 4 are set to different values, so that a setter which disturbs its
    // neighbours shows up below.
    m.SetCurEasyEditVdfCutoffResonanceNum(4, 1);
    m.SetCurPitch1EgPointSelect(4, 2);
    m.SetCurPitch2EgPointSelect(4, 5);
    // The 5 is limited to 3. Cutting it to its two low bits would have given 1 instead.
    EXPECT_EQ(m.GetCurPitch2EgPointSelect(4), 3);
    m.SetCurPitch2EgPointSelect(4, 1);
    EXPECT_EQ(m.GetCurPitch2EgPointSelect(4), 1);
    EXPECT_EQ(m.GetCurPitch1EgPointSelect(4), 2);
    EXPECT_EQ(m.GetCurEasyEditVdfCutoffResonanceNum(4), 1);
    // All three selectors share this byte. The values held are 1, 2 and 1, each with a single bit
    // set, and 0x61 (0x40 + 0x20 + 0x01) has exactly three bits set.
    EXPECT_EQ(m.GetCurCombiParam()->b[CurCombiOfs::EasyEditVdf + 4], 0x61);

    // A copy of the whole block, so a write that lands anywhere in it is noticed, not only one in
    // the selectors.
    const tagN6CurCombiParam before = *m.GetCurCombiParam();
    rec.log.clear();
    // Tracks run from 0 to 7: -1 and 8 are the nearest values outside, and 1000 is far beyond.
    for (long bad : {-1L, 8L, 1000L}) {
        m.SetCurPerformanceLink(bad, 1);
        m.SetCurVda2EgPointSelect(bad, 2);
        m.SetCurIFxNum(bad, 1);
        m.SetCurDrumEditKbdChaseOnOff(bad, 1);
        m.SetCurEasyEditLink(bad, 1);
    }
    EXPECT_EQ(0, std::memcmp(&before, m.GetCurCombiParam(), sizeof(before)));
    // A refused track must also stay silent: the range check has to come before the notification
    // as well as before the write.
    EXPECT_TRUE(rec.log.empty());

    m.SetMode(CN6Host::kModeMulti, false);
    rec.log.clear();
    m.SetCurIFxNum(3, 1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ifxnum 1"}));
    EXPECT_EQ(m.GetCurIFxNum(3), 1);
}

TEST_F(ModesTest, CurrentTrackChangeSendsNoteOffsOnlyAcrossChannels) {
    CN6Host& m = *model;
    m.SetMode(CN6Host::kModeMulti, false);
    // Part parameter 11 is the channel. Tracks 0 and 1 share channel 0, while track 2 gets channel
    // 4.
    m.SetTrackParameter(0, 11, 0, 0, nullptr);
    m.SetTrackParameter(1, 11, 0, 0, nullptr);
    m.SetTrackParameter(2, 11, 0, 4, nullptr);
    rec.log.clear();
    m.SetCurTrackNum(1);
    EXPECT_EQ(m.GetCurTrackNum(), 1);
    EXPECT_TRUE(rec.Has("track 1"));
    // Moving between tracks 0 and 1 stays on channel 0, so held notes can go on.
    EXPECT_FALSE(rec.Has("noteoff 60"));

    rec.log.clear();
    m.SetCurTrackNum(2);
    EXPECT_TRUE(rec.Has("noteoff 60"));
    // The note-offs come before the track notification, so a listener hears of them before it
    // learns of the new track.
    EXPECT_LT(rec.Index("noteoff"), rec.Index("track 2"));

    rec.log.clear();
    // Selecting the current track again and selecting track 8, which does not exist, both leave
    // the log empty.
    m.SetCurTrackNum(2);
    m.SetCurTrackNum(8);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(m.GetCurTrackNum(), 2);
}

TEST_F(ModesTest, CombinationNameIsStoredWithNulsAndShownWithBlanks) {
    CN6Host& m = *model;
    m.SetCurCombiNameString("Brass");
    // Five letters and eight NULs fill all 13 bytes, so remains of a longer earlier name would be
    // found.
    const uint8_t expect[13] = {'B', 'r', 'a', 's', 's', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(m.GetCombiRecord()->b, expect, 13));
    char text[13];
    m.GetCurCombiName(text);
    // Seven blanks pad the name to 12 characters, and the terminator takes the thirteenth byte of
    // the buffer.
    EXPECT_STREQ(text, "Brass       ");
    // Null is accepted by the setter and the getter; getting past these two calls is the whole
    // check.
    m.SetCurCombiNameString(nullptr);
    m.GetCurCombiName(nullptr);
}

// Host parameters.

TEST_F(ModesTest, EveryHostParameterHasItsNameAndRoundTripsExactly) {
    CN6Host& m = *model;
    m.SetMode(CN6Host::kModeMulti, false);
    // Slot names in index order. Index 0 is the master volume, then each track takes 15 indexes,
    // so the index is 15 * track + slot + 1.
    static const char* kSlot[15] = {"LEVEL",      "PAN",         "MUTE",        "SOLO",          "IFX SWITCH",
                                    "OSC BALANCE", "VDF CUTOFF", "RESONANCE",   "VDF EG INT",    "ATTACK TIME",
                                    "DECAY TIME", "RELEASE TIME", "DRY/WET BALANCE", "SEND1",    "SEND2"};
    // Number of steps per slot: 100 covers 0 to 99, 101 covers either 0 to 100 or -50 to 50, and 2
    // is a switch.
    static const int kSteps[15] = {100, 101, 2, 2, 2, 101, 101, 101, 101, 101, 101, 101, 101, 100, 100};
    // Slots the Multi part setter applies (mute and solo are checked alone).
    static const bool kMulti[15] = {true, true, false, false, false, true, true, false,
                                    true, true, true, true, false, true, true};
    char name[32];
    m.GetParameterName(0, name, sizeof(name));
    EXPECT_STREQ(name, "MASTER VOLUME");
    for (int i = 1; i < 121; ++i) {
        // Undoes the index formula: for 31, 30 / 15 gives track 2 and 30 % 15 gives slot 0, hence
        // "TRACK3 LEVEL".
        const int t = (i - 1) / 15, k = (i - 1) % 15;
        m.GetParameterName(i, name, sizeof(name));
        EXPECT_EQ(std::string(name), "TRACK" + std::to_string(t + 1) + " " + kSlot[k]) << i;
        // Filled beforehand, so an empty string afterwards shows that the call did write a
        // terminator.
        char label[8] = "x";
        m.GetParameterLabel(i, label, sizeof(label));
        EXPECT_STREQ(label, "");
        if (!kMulti[k]) continue;
        // Both ends, their neighbours and the middle, where rounding slips are likeliest: 0, 1,
        // 50, 99 and 100 for a slot of 101 steps.
        for (int step : {0, 1, kSteps[k] / 2, kSteps[k] - 2, kSteps[k] - 1}) {
            const float f = CParameter::RegulateFromInt(step, kSteps[k], 0);
            m.SetParameter(i, f, 0);
            // Exact float equality is intended. The host value must become the same integer step
            // and turn back into the identical float, or a host would see its parameter drift.
            EXPECT_EQ(m.GetParameter(i), f) << "index " << i << " step " << step;
        }
    }
    for (int v : {0, 1, 50, 98, 99}) {
        const float f = CParameter::RegulateFromInt(v, 100, 0);
        m.SetParameter(0, f, 0);
        EXPECT_EQ(m.GetParameter(0), f);
    }
    // Switches round-trip through 0 and 1.
    for (int i : {3, 4}) {
        m.SetParameter(i, 1.0f, 0);
        EXPECT_EQ(m.GetParameter(i), 1.0f);
        m.SetParameter(i, 0.0f, 0);
        EXPECT_EQ(m.GetParameter(i), 0.0f);
    }
}

TEST_F(ModesTest, HostParameterApplicabilityPerMode) {
    CN6Host& m = *model;
    struct Case {
        long index;
        int mode;
        bool applies;
    };
    // By the index formula, 8 is the resonance of track 1, 14 its send 1 and 16 the level of track
    // 2. Program mode has one part, which is why 16 does not apply there.
    const Case cases[] = {
        {8, CN6Host::kModeCombi, false},  {8, CN6Host::kModeMulti, false}, {8, CN6Host::kModeProg, false},
        {14, CN6Host::kModeCombi, false}, {14, CN6Host::kModeMulti, true}, {14, CN6Host::kModeProg, false},
        {16, CN6Host::kModeCombi, true},  {16, CN6Host::kModeMulti, true}, {16, CN6Host::kModeProg, false},
        {1, CN6Host::kModeProg, true},    {5, CN6Host::kModeProg, true},   {5, CN6Host::kModeMulti, false},
        {13, CN6Host::kModeProg, true},   {13, CN6Host::kModeCombi, false}, {3, CN6Host::kModeProg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " mode " << c.mode);
        m.SetMode(c.mode, false);
        // The starting value is needed because a parameter that does not apply must keep reading
        // the same, whatever that value is.
        const float initial = m.GetParameter(c.index);
        m.SetParameter(c.index, 0.0f, 0);
        const float low = m.GetParameter(c.index);
        m.SetParameter(c.index, 1.0f, 0);
        const float high = m.GetParameter(c.index);
        if (c.applies) {
            EXPECT_EQ(low, 0.0f);
            EXPECT_EQ(high, 1.0f);
        } else {
            EXPECT_EQ(low, initial);
            EXPECT_EQ(high, initial);
        }
    }
    m.SetMode(CN6Host::kModeCombi, false);
    // Send 1 does not apply to Combi and reads 0, even though the Multi case above left it at 1.0
    // in its own record.
    EXPECT_EQ(m.GetParameter(14), 0.0f);
    // Valid indexes end at 120. Writes to 121 and -1 are ignored, and reading 121 gives 0.
    m.SetParameter(121, 1.0f, 0);
    m.SetParameter(-1, 1.0f, 0);
    EXPECT_EQ(m.GetParameter(121), 0.0f);
    // One master volume plus 8 tracks of 15 slots makes 121.
    EXPECT_EQ(m.GetNumParameters(0), 121);
    EXPECT_EQ(m.GetNumParameters(1), 0);
}

TEST_F(ModesTest, DisplayTextsAndNameTruncation) {
    CN6Host& m = *model;
    char text[32];
    struct Case {
        long index;
        long trackValue;  // through the part setter of track 0
        long id;
        const char* text;
    };
    // Pan is stored as 0 to 100 with the centre at 50, so 25 reads as L25 and 100 as R50. Offsets
    // such as -7 keep their sign.
    const Case cases[] = {
        {2, 25, 1, "L25"}, {2, 50, 1, "CNT"}, {2, 100, 1, "R50"}, {7, -7, 19, "-7"},
        {1, 80, 0, "80"},  {3, 1, 4, "ON"},   {3, 0, 4, "OFF"},   {10, 50, 22, "50"},
    };
    for (const Case& c : cases) {
        m.SetCombiPartParameter(0, c.id, 0, c.trackValue, nullptr);
        m.GetParameterDisplay(c.index, text, sizeof(text));
        EXPECT_STREQ(text, c.text) << c.index;
    }
    m.ConvertParamValueToString(2, 0.5f, text, sizeof(text));
    EXPECT_STREQ(text, "CNT");
    m.ConvertParamValueToString(0, 1.0f, text, sizeof(text));
    EXPECT_STREQ(text, "99");
    // A switch has only two steps, so 0.6 still falls short of step 1 and reads OFF: the fraction
    // is dropped, not rounded.
    m.ConvertParamValueToString(3, 0.6f, text, sizeof(text));
    EXPECT_STREQ(text, "OFF");

    // The longest slot name makes 22 characters, which fit into 24 bytes with the terminator.
    m.GetParameterName(13, text, 24);
    EXPECT_STREQ(text, "TRACK1 DRY/WET BALANCE");
    // The size counts the terminator: 8 bytes hold the seven characters of "TRACK1 ", blank
    // included.
    m.GetParameterName(13, text, 8);
    EXPECT_STREQ(text, "TRACK1 ");
    // The fill makes an untouched buffer visible. Size 0 must not write even a terminator, and
    // neither must index 121.
    std::memset(text, 'z', sizeof(text));
    m.GetParameterName(13, text, 0);
    EXPECT_EQ(text[0], 'z');
    m.GetParameterName(121, text, 24);
    EXPECT_EQ(text[0], 'z');
}

TEST_F(ModesTest, MasterVolumeFromTheHost) {
    CN6Host& m = *model;
    const struct {
        float value;
        int volume;
    } cases[] = {{0.5f, 49}, {1.5f, 99}, {-1.0f, 0}, {1.0f, 99}};
    for (const auto& c : cases) {
        rec.log.clear();
        m.SetParameter(0, c.value, 0);
        EXPECT_EQ(m.GetMasterVolume(), c.volume);
        // Exactly one notification per host change, carrying the limited volume and not the raw
        // value.
        EXPECT_EQ(rec.log, (std::vector<std::string>{"volume " + std::to_string(c.volume)}));
    }
}

TEST_F(ModesTest, ProgramListFollowsTheModeAndSkipsLoadingTheSameNumber) {
    CN6Host& m = *model;
    char name[32];
    EXPECT_FALSE(m.GetProgramNameIndexed(0, 0, nullptr, 24));
    ASSERT_TRUE(m.GetProgramNameIndexed(0, 3, name, 24));
    char expect[16];
    m.GetCombiNameInBank(0, 3, expect);
    // The host gets the stored names without their padding blanks.
    auto trimmed = [](const char* text) {
        std::string s = text;
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    EXPECT_EQ(std::string(name), trimmed(expect));

    model->soundOffs.clear();
    m.SetProgram(m.GetProgram(), 0);
    // Loading silences the timbres, so the absence of sound-offs shows that choosing the current
    // number loads nothing.
    EXPECT_TRUE(model->soundOffs.empty());
    m.SetProgram(5, 0);
    EXPECT_EQ(m.GetProgram(), 5);
    EXPECT_FALSE(model->soundOffs.empty());

    m.SetMode(CN6Host::kModeMulti, false);
    m.SetProgram(7, 0);
    // In Multi mode the program number goes to the timbre of track 0 instead of choosing a
    // combination.
    EXPECT_EQ(TimbreProgNumber(MultiTimbre(*m.GetMultiRecord(), 0)), 7);
    m.SetMode(CN6Host::kModeGlobal, false);
    // Still answered from the Multi, so the name is that of program 7 chosen just before.
    m.GetProgramName(name, 24);
    m.GetProgNameInBank(0, 7, expect);
    EXPECT_EQ(std::string(name), trimmed(expect));
    m.GetProgramName(name, 5);
    EXPECT_EQ(std::string(name), std::string(expect, 3));
}

// Automation through the plug-in object and a recording host.
TEST(ModesAutomation, EditorEditsAreReportedAndHostEditsAreNot) {
    spinetest::UseBundleResources();
    // The script is shared between tests, so it must be emptied before the new instance can report
    // into it.
    spinetest::ResetScript();
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&spinetest::Callback));
    ASSERT_NE(e, nullptr);
    e->dispatcher(e, vst::effOpen, 0, 0, nullptr, 0.0f);
    // The object pointer goes back to AudioEffect first and only then down to CN6Vst; a direct
    // cast from an untyped pointer would skip any base address adjustment.
    CN6Vst* vstObject = static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
    CN6Host& m = *vstObject->GetModel();
    // Held by reference, so later reports appear in it without fetching it again.
    auto& s = spinetest::Script();

    SetGlobalAutomationOnOff(*m.GetGlobalParam(), 1);
    m.SetTrackParameter(2, 0, 0, 64, nullptr);  // Level of track 3 from the editor
    // The size is asserted because the next lines read element 0.
    ASSERT_EQ(s.automatedIndex.size(), 1u);
    EXPECT_EQ(s.automatedIndex[0], 15 * 2 + 1);
    EXPECT_EQ(s.automatedValue[0], CParameter::RegulateFromInt(64, 100, 0));
    EXPECT_EQ(m.GetTrackParameter(2, 0, 0, nullptr), 64);
    m.SetMasterVolume(30L);
    ASSERT_EQ(s.automatedIndex.size(), 2u);
    EXPECT_EQ(s.automatedIndex[1], 0);
    EXPECT_EQ(m.GetMasterVolume(), 30);

    // From the host: applied, not reported back.
    e->setParameter(e, 31, CParameter::RegulateFromInt(20, 100, 0));
    EXPECT_EQ(m.GetTrackParameter(2, 0, 0, nullptr), 20);
    // Still two entries: reporting this edit would send the host its own change back.
    EXPECT_EQ(s.automatedIndex.size(), 2u);

    // A linked offset edit reports the linked track first, then the edited one.
    // Every track starts linked; the all-on switch off brings back no links.
    m.SetCurPerformanceLinkAllOn(0);
    // Both offsets are set while the links are off, otherwise the first edit would drag the other
    // track along.
    m.SetTrackParameter(0, 19, 0, 0, nullptr);
    m.SetTrackParameter(1, 19, 0, 5, nullptr);
    m.SetCurPerformanceLink(0, 1);
    m.SetCurPerformanceLink(1, 1);
    s.automatedIndex.clear();
    s.automatedValue.clear();
    m.SetTrackParameter(0, 19, 0, 10, nullptr);
    // Id 19 is slot 6, the cutoff, so the indexes are 22 for track 2 and 7 for track 1.
    ASSERT_EQ(s.automatedIndex, (std::vector<int32_t>{15 * 1 + 1 + 6, 1 + 6}));
    EXPECT_EQ(s.automatedValue[0], CParameter::RegulateFromInt(15, 101, -50));
    EXPECT_EQ(s.automatedValue[1], CParameter::RegulateFromInt(10, 101, -50));
    // The linked track moves by the same difference and does not copy the value: track 1 went from
    // 0 to 10, so track 2 goes from 5 to 15.
    EXPECT_EQ(m.GetTrackParameter(1, 19, 0, nullptr), 15);
    // Leaves a known list of two entries, so a further report would make the last size check fail.
    s.automatedIndex.assign(2, 0);

    // Switch off: applied, not reported.
    SetGlobalAutomationOnOff(*m.GetGlobalParam(), 0);
    m.SetTrackParameter(2, 0, 0, 70, nullptr);
    EXPECT_EQ(m.GetTrackParameter(2, 0, 0, nullptr), 70);
    EXPECT_EQ(s.automatedIndex.size(), 2u);

    // Closing has to come last, because the model reference and the plug-in pointer belong to this
    // instance.
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}
