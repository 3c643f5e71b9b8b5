// The model's MIDI input: the event ring and its notifications, the
// controller map, learn, note capture, bank select and program change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plugin/CParameter.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::Outputs;
using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

std::string S(const char* what, long a, long b) { return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b); }

class Recorder : public CN6HostListener {
public:
    std::vector<std::string> log;
    void OnN6HostNoteOn(uint8_t n, uint8_t v) override { log.push_back(S("noteon", n, v)); }
    void OnN6HostNoteOff(uint8_t n, uint8_t v) override { log.push_back(S("noteoff", n, v)); }
    void OnN6HostAllSoundOff() override { log.push_back("allsoundoff"); }
    void OnN6HostAllNoteOff() override { log.push_back("allnoteoff"); }
    void OnN6HostControlModulationWheel(uint8_t c, uint8_t v) override { log.push_back(S("modwheel", c, v)); }
    void OnN6HostPitchBend(uint8_t l, uint8_t m) override { log.push_back(S("bend", l, m)); }
    void OnN6HostKeyZoneOnReceived(int32_t t, int32_t n) override { log.push_back(S("keyon", t, n)); }
    void OnN6HostKeyZoneOffReceived(int32_t t, int32_t n) override { log.push_back(S("keyoff", t, n)); }
    void OnN6HostVelocityZoneOnReceived(int32_t t, int32_t v) override { log.push_back(S("velon", t, v)); }
    void OnN6HostVelocityZoneOffReceived(int32_t t, int32_t v) override { log.push_back(S("veloff", t, v)); }
    void OnN6HostMidiMessageReceived(int32_t t) override { ++activity[t & 7]; }
    void OnN6HostNoteOnInKeyWindowTopChanged(int32_t t, int32_t n) override { log.push_back(S("captop", t, n)); }
    void OnN6HostNoteOnInVelWindowBottomChanged(int32_t t, int32_t v) override { log.push_back(S("capvelbot", t, v)); }
    void OnN6HostSetTrackParamCC(int32_t, int32_t p, int32_t c) override { log.push_back(S("cc", p, c)); }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : log) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    int activity[8] = {};
};

struct AutomationOwner : TestOwner {
    std::vector<std::pair<long, float>> automated;
    void PaxHostOwnerSetParameterAutomated(long index, float value, long) override {
        automated.emplace_back(index, value);
    }
};

// Records what reaches the tone generator's queue.
class MidiModel : public TestModel {
public:
    using TestModel::TestModel;
    std::vector<int> tgStatus;

protected:
    void TgMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, long delta) override {
        tgStatus.push_back(status);
        TestModel::TgMidiEvent(status, data1, data2, delta);
    }
};

class MidiInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        model = std::make_unique<MidiModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        model->SetBlockSize(32);
        model->AddListener(&rec);
        tagN6GlobalParam& g = *model->GetGlobalParam();
        SetGlobalFilterProgram(g, true);
        SetGlobalFilterControl(g, true);
        SetGlobalGlobalCh(g, 0);
        for (int t = 0; t < 8; ++t) SetChannel(t, 15);  // nobody listens unless a test says so
    }
    void TearDown() override { model->RemoveAllListeners(); }

    void SetChannel(int track, int ch) { SetTimbreMidiCh(CombiExTimbre(*model->GetSoundingBuffer(), track), static_cast<uint8_t>(ch)); }
    TIMBRE& Timbre(int track) { return CombiExTimbre(*model->GetSoundingBuffer(), track); }
    void Send(int status, int d1, int d2 = 0) {
        model->MidiInProc(static_cast<uint8_t>(status), static_cast<uint8_t>(d1), static_cast<uint8_t>(d2), 0);
    }
    void Block() {
        Outputs out(32);
        model->VstProcessReplacing(nullptr, out.ptr, 32);
    }
    // While the instrument sounds, a program change on channel 0 and a note
    // after it: the change waits, and the note with it, while blocks run
    // (`block` runs one, ten at the most). The fade-out takes kLoadFade
    // samples and the load comes at the start of the block after it; the
    // voices it replaces are let go for the fade's last block.
    void ExpectTheChangeToWaitForItsFadeOut(int program, const std::function<void()>& block) {
        model->tgStatus.clear();
        model->soundOffs.clear();
        Send(0xC0, program);
        Send(0x90, 64, 100);
        ASSERT_TRUE(model->IsMidiLoadDeferred());
        EXPECT_EQ(model->tgStatus, std::vector<int>{0xC0});
        int blocks = 0, letGo = -1;
        for (; model->IsMidiLoadDeferred() && blocks < 10; ++blocks) {
            block();
            if (letGo < 0 && !model->soundOffs.empty()) letGo = blocks;
        }
        EXPECT_EQ(blocks, CN6Host::kLoadFade / 32 + 1);
        EXPECT_EQ(letGo, CN6Host::kLoadFade / 32 - 1);
    }
    void Map(int cc, int target) {
        SetGlobalCCMapTarget(*model->GetGlobalParam(), cc, static_cast<uint8_t>(target));
        SetGlobalCCMapEnabled(*model->GetGlobalParam(), cc, 1);
    }

    AutomationOwner owner;
    std::unique_ptr<MidiModel> model;
    Recorder rec;
};

TEST_F(MidiInputTest, NotesReachTheListenersAtTheNextBlockInOrder) {
    SetChannel(0, 0);
    ASSERT_EQ(model->GetCurTrackNum(), 0);
    Send(0x90, 60, 100);
    Send(0x80, 60, 64);
    EXPECT_TRUE(rec.log.empty());  // nothing before the block
    EXPECT_EQ(model->GetMidiEventCount(), 2);
    Block();
    const std::vector<std::string> want = {"keyon 0 60", "velon 0 100", "noteon 60 100",
                                           "keyoff 0 60", "veloff 0 100", "noteoff 60 0"};
    EXPECT_EQ(rec.log, want);
    EXPECT_EQ(model->GetMidiEventCount(), 0);
    EXPECT_EQ(model->GetRememberedVelocity(0, 60), 0);
}

TEST_F(MidiInputTest, ANoteNobodyListensToReachesOnlyTheToneGenerator) {
    SetChannel(0, 0);
    Send(0x93, 60, 100);
    Block();
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(model->GetRememberedVelocity(3, 60), 0);
    ASSERT_EQ(model->tgStatus.size(), 1u);
    EXPECT_EQ(model->tgStatus[0], 0x93);
    // System messages go to the tone generator alone.
    Send(0xF8, 0, 0);
    EXPECT_EQ(model->tgStatus.back(), 0xF8);
    EXPECT_EQ(model->GetMidiEventCount(), 0);
}

TEST_F(MidiInputTest, ARepeatedKeyTurnsTheOldVelocityZoneOffBeforeTheNewOneOn) {
    SetChannel(0, 0);
    SetChannel(2, 0);
    Send(0x90, 64, 40);
    Block();
    rec.log.clear();
    Send(0x90, 64, 90);
    Send(0x90, 64, 90);
    Block();
    const std::vector<std::string> want = {
        "veloff 0 40", "veloff 2 40", "keyon 0 64", "velon 0 90", "keyon 2 64", "velon 2 90", "noteon 64 90",
        "veloff 0 90", "veloff 2 90", "keyon 0 64", "velon 0 90", "keyon 2 64", "velon 2 90", "noteon 64 90"};
    EXPECT_EQ(rec.log, want);
    EXPECT_EQ(model->GetRememberedVelocity(0, 64), 90);
}

TEST_F(MidiInputTest, TheMessageAfterAFullRingDrainsItFirst) {
    SetChannel(0, 0);
    for (int i = 0; i < CN6Host::kMidiRingSize; ++i) Send(0x90, i % 128, 1 + i % 127);
    EXPECT_EQ(rec.Count("noteon"), 0);
    EXPECT_EQ(model->GetMidiEventCount(), CN6Host::kMidiRingSize);
    Send(0x90, 5, 77);
    EXPECT_EQ(rec.Count("noteon"), CN6Host::kMidiRingSize);
    EXPECT_EQ(rec.log.back(), "noteon 127 8");  // the 1,024th (1,023 % 128, 1 + 1,023 % 127), in order
    EXPECT_EQ(model->GetMidiEventCount(), 1);
    Block();
    EXPECT_EQ(rec.log.back(), "noteon 5 77");
}

TEST_F(MidiInputTest, ControllersAndPitchBendFollowTheFiltersAndTheCurrentTrack) {
    SetChannel(0, 0);
    Send(0xB0, 1, 33);
    Send(0xE0, 5, 70);
    Send(0xB0, 120, 0);
    Send(0xB0, 123, 0);
    Send(0xB0, 127, 0);
    Block();
    const std::vector<std::string> want = {"modwheel 1 33", "bend 5 70", "allsoundoff", "allnoteoff", "allnoteoff"};
    EXPECT_EQ(rec.log, want);

    rec.log.clear();
    SetGlobalFilterControl(*model->GetGlobalParam(), false);
    Send(0xB0, 1, 99);
    Block();
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(model->tgStatus.back(), 0xB0);  // the tone generator still hears it

    // The current track without its control-change switch: no wheel.
    SetGlobalFilterControl(*model->GetGlobalParam(), true);
    SetTimbreControlChange(Timbre(0), false);
    Send(0xB0, 1, 99);
    Block();
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(MidiInputTest, ActivityIsReportedPerTrackOnTheChannel) {
    SetChannel(1, 4);
    SetChannel(6, 4);
    Send(0x94, 60, 1);
    Send(0xA4, 60, 1);  // aftertouch: activity only
    EXPECT_EQ(rec.activity[1], 2);
    EXPECT_EQ(rec.activity[6], 2);
    EXPECT_EQ(rec.activity[0], 0);
}

TEST_F(MidiInputTest, MappedLevelScalesTheControllerValue) {
    SetChannel(0, 0);
    SetChannel(3, 0);
    Map(7, 0);
    // Automation on: the change travels through the host.
    SetGlobalAutomationOnOff(*model->GetGlobalParam(), 1);
    Send(0xB0, 7, 64);
    ASSERT_EQ(owner.automated.size(), 2u);
    EXPECT_EQ(owner.automated[0].first, 1);
    EXPECT_EQ(owner.automated[1].first, 1 + 15 * 3);
    EXPECT_FLOAT_EQ(owner.automated[0].second, CParameter::RegulateFromInt(50, 100, 0));
    SetGlobalAutomationOnOff(*model->GetGlobalParam(), 0);
    struct Case {
        int value, level;
    };
    for (const Case c : {Case{127, 99}, Case{64, 50}, Case{0, 0}}) {
        Send(0xB0, 7, c.value);
        EXPECT_EQ(model->GetTrackParameter(0, 0, 0, nullptr), c.level) << c.value;
        EXPECT_EQ(model->GetTrackParameter(3, 0, 0, nullptr), c.level) << c.value;
    }
    // A disabled entry, or a track without its control-change switch, does nothing.
    SetGlobalCCMapEnabled(*model->GetGlobalParam(), 7, 0);
    Send(0xB0, 7, 127);
    EXPECT_EQ(model->GetTrackParameter(0, 0, 0, nullptr), 0);
}

TEST_F(MidiInputTest, MappedPerformanceOffsetGoesThroughTheHostParameter) {
    SetChannel(0, 0);
    SetChannel(2, 0);
    Map(74, 19);  // VdfCutoff
    SetGlobalAutomationOnOff(*model->GetGlobalParam(), 1);
    Send(0xB0, 74, 0);
    ASSERT_EQ(owner.automated.size(), 2u);
    EXPECT_EQ(owner.automated[0].first, 7);        // TRACK1 VDF CUTOFF
    EXPECT_EQ(owner.automated[1].first, 15 * 2 + 7);  // TRACK3 VDF CUTOFF
    EXPECT_FLOAT_EQ(owner.automated[0].second, 0.0f);

    // Automation off: the value is applied at once.
    owner.automated.clear();
    SetGlobalAutomationOnOff(*model->GetGlobalParam(), 0);
    Send(0xB0, 74, 0);
    EXPECT_TRUE(owner.automated.empty());
    EXPECT_EQ(model->GetTrackParameter(0, 19, 0, nullptr), -50);
    EXPECT_EQ(model->GetTrackParameter(2, 19, 0, nullptr), -50);
    Send(0xB0, 74, 127);
    EXPECT_EQ(model->GetTrackParameter(0, 19, 0, nullptr), 50);
}

TEST_F(MidiInputTest, LearnBindsTheNextControllerOnAListenedChannel) {
    SetChannel(0, 0);
    // Values apply at once (no automation round trip), and the level starts
    // away from the top, so that driving it shows.
    SetGlobalAutomationOnOff(*model->GetGlobalParam(), 0);
    model->SetTrackParameter(0, 0, 0, 40, nullptr);
    ASSERT_EQ(model->GetTrackParameter(0, 0, 0, nullptr), 40);
    model->SetLearn(0, 1, 0, 1);  // learn Level
    Send(0xB5, 20, 127);          // nobody on channel 5
    EXPECT_EQ(model->GetTrackParamCC(0), -1);
    Send(0xB0, 20, 127);
    EXPECT_EQ(model->GetTrackParamCC(0), 20);
    EXPECT_EQ(model->GetTrackParameter(0, 0, 0, nullptr), 99);  // the same message drives it

    // Learning a controller above 95 only unbinds; an idle learn binds nothing.
    Send(0xB0, 100, 0);
    EXPECT_EQ(model->GetTrackParamCC(0), -1);
    model->SetLearn(0, 0, -1, 0);
    Send(0xB0, 21, 0);
    EXPECT_EQ(model->GetTrackParamCC(0), -1);
}

TEST_F(MidiInputTest, ControllerAssignmentKeepsOneControllerPerParameter) {
    model->SetTrackParamCC(1, 7);  // Pan on 7
    rec.log.clear();
    model->SetTrackParamCC(0, 7);  // Level takes 7 from Pan
    const std::vector<std::string> first = {"cc 1 -1", "cc 0 7"};
    EXPECT_EQ(rec.log, first);
    EXPECT_EQ(model->GetTrackParamCC(1), -1);
    rec.log.clear();
    model->SetTrackParamCC(0, 10);  // Level moves to 10
    const std::vector<std::string> second = {"cc 0 -1", "cc 0 10"};
    EXPECT_EQ(rec.log, second);
    EXPECT_EQ(GlobalCCMapEnabled(*model->GetGlobalParam(), 7), 0);
    EXPECT_EQ(model->GetTrackParamCC(0), 10);
    rec.log.clear();
    model->SetTrackParamCC(28, 11);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(model->GetTrackParamCC(28), -1);
}

TEST_F(MidiInputTest, ArmedNoteCaptureReportsTheNextNote) {
    SetChannel(0, 0);
    model->ReceiveNoteOnInKeyWindowTop(true);
    model->ReceiveNoteOnInVelWindowBottom(true);
    EXPECT_TRUE(model->IsKeyWindowTopReceivedNoteOn());
    Send(0x90, 72, 33);
    Block();
    ASSERT_GE(rec.log.size(), 2u);
    EXPECT_EQ(rec.log[0], "captop 0 72");
    EXPECT_EQ(rec.log[1], "capvelbot 0 33");
    model->Initialize();
    EXPECT_FALSE(model->IsKeyWindowTopReceivedNoteOn());
    EXPECT_FALSE(model->IsVelWindowBottomReceivedNoteOn());
}

TEST_F(MidiInputTest, BankSelectAndProgramChangeLoadCombinations) {
    SetChannel(0, 0);
    const tagN6CurCombiParam& cur = *model->GetCurCombiParam();
    // The user bank is kept; any other bank is the first preset bank here.
    Send(0xB0, 32, CN6BankCatalogue::kFirstUserBank);
    Send(0xC0, 5);
    Block();
    EXPECT_EQ(CurCombiBank(cur), CN6BankCatalogue::kFirstUserBank);
    EXPECT_EQ(CurCombiNumber(cur), 5);
    model->LoadCombination(0, 10);
    Send(0xC0, 6);  // no bank select: the current bank
    Block();
    EXPECT_EQ(CurCombiBank(cur), 0);
    EXPECT_EQ(CurCombiNumber(cur), 6);
    Send(0xB0, 32, 3);
    Send(0xC0, 5);
    Block();
    EXPECT_EQ(CurCombiBank(cur), 0);
    EXPECT_EQ(CurCombiNumber(cur), 5);
    // Program changes are filtered out with FilterProgram off.
    SetGlobalFilterProgram(*model->GetGlobalParam(), false);
    Send(0xC0, 9);
    Block();
    EXPECT_EQ(CurCombiNumber(cur), 5);
}

// While the instrument sounds, a combination change loads only once the
// blocks have faded the sound out, in kLoadFade samples, the voices let go
// for the last of them. What comes after it waits and follows in order. A suspend ends the wait: the change loads, what waited is
// dropped; so does a load from elsewhere, which then stays.
TEST_F(MidiInputTest, CombinationChangeWhileSoundingWaitsForTheFadeOut) {
    SetChannel(0, 0);
    const tagN6CurCombiParam& cur = *model->GetCurCombiParam();
    model->signal[0][0] = model->signal[0][1] = 0.5f;
    Block();
    ExpectTheChangeToWaitForItsFadeOut(9, [&] {
        EXPECT_EQ(CurCombiNumber(cur), 0);
        Block();
    });
    // Every voice is let go.
    EXPECT_GE(model->soundOffs.size(), size_t(CN6Host::kTimbres));
    EXPECT_EQ(CurCombiNumber(cur), 9);
    EXPECT_EQ(model->tgStatus.back(), 0x90);  // after the load's controller resets

    Block();
    Block();
    Send(0xC0, 5);
    Send(0x90, 65, 100);
    ASSERT_TRUE(model->IsMidiLoadDeferred());
    model->tgStatus.clear();
    model->Suspend();
    EXPECT_FALSE(model->IsMidiLoadDeferred());
    EXPECT_EQ(CurCombiNumber(cur), 5);
    EXPECT_EQ(std::count(model->tgStatus.begin(), model->tgStatus.end(), 0x90), 0);

    // A load from elsewhere lets the waiting change go first: the newer stays.
    Block();
    Block();
    Send(0xC0, 7);
    ASSERT_TRUE(model->IsMidiLoadDeferred());
    model->LoadCombination(0, 12);
    EXPECT_FALSE(model->IsMidiLoadDeferred());
    for (int i = 0; i < 5; ++i) Block();
    EXPECT_EQ(CurCombiNumber(cur), 12);
}

// While a track that plays through its insert effect sounds, a program
// change on it loads only once the blocks have faded the track out in a line
// over kLoadFade samples, insert effect and all; what comes after the change
// waits for it. A track without its
// insert effect loads at once. A change still waiting when the mode changes
// is dropped: the tracks it named are gone.
TEST_F(MidiInputTest, ProgramChangeThroughAnInsertEffectWaitsForTheFadeOut) {
    model->SetMode(CN6Host::kModeProg, false);
    SetChannel(0, 0);
    SetTimbreIfxSwitch(Timbre(0), 1);
    auto program = [&] { return TimbreProgNumber(ProgModeTimbre(*model->GetProgModeRecord())); };
    model->signal[0][0] = model->signal[0][1] = 0.5f;
    Outputs out(32);
    model->VstProcessReplacing(nullptr, out.ptr, 32);
    const float level = out.at(0, 31);
    ASSERT_GT(level, 0.0f);
    float last = level;
    int blocks = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectTheChangeToWaitForItsFadeOut(12, [&] {
        EXPECT_NE(program(), 12);
        model->VstProcessReplacing(nullptr, out.ptr, 32);
        for (long i = 0; i < 32 && model->IsMidiLoadDeferred(); ++i) {
            EXPECT_LE(out.at(0, i), last);
            EXPECT_LE(last - out.at(0, i), 1.01f * level / CN6Host::kLoadFade) << "block " << blocks << ", " << i;
            last = out.at(0, i);
        }
        ++blocks;
    }));
    EXPECT_EQ(last, 0.0f);
    // The track's voices and the audition's are let go.
    ASSERT_GE(model->soundOffs.size(), 2u);
    EXPECT_EQ(std::vector<int>(model->soundOffs.begin(), model->soundOffs.begin() + 2),
              (std::vector<int>{0, CombiExOfs::AuditionTimbre}));
    EXPECT_EQ(program(), 12);
    EXPECT_EQ(model->tgStatus.back(), 0x90);  // after the load's controller reset

    SetTimbreIfxSwitch(Timbre(0), 0);
    Block();
    Send(0xC0, 13);
    EXPECT_FALSE(model->IsMidiLoadDeferred());
    EXPECT_EQ(program(), 13);

    SetTimbreIfxSwitch(Timbre(0), 1);
    Block();
    Send(0xC0, 14);
    ASSERT_TRUE(model->IsMidiLoadDeferred());
    model->SetMode(CN6Host::kModeMulti, false);
    for (int i = 0; i < 6; ++i) Block();
    EXPECT_FALSE(model->IsMidiLoadDeferred());
    EXPECT_NE(TimbreProgNumber(MultiTimbre(*model->GetMultiRecord(), 0)), 14);
    EXPECT_EQ(program(), 13);
}

TEST_F(MidiInputTest, ProgramChangeOffTheGlobalChannelLoadsTheTracksPrograms) {
    SetChannel(1, 2);
    SetChannel(4, 2);
    // Both switched on: combination 0 uses only its first timbre.
    model->SetTimbreOnOff(1, 0, 0);
    model->SetTimbreOnOff(4, 0, 0);
    SetTimbreProgramChange(Timbre(4), false);
    model->soundOffs.clear();
    Send(0xC2, 17);
    Block();
    EXPECT_EQ(TimbreProgNumber(CombiTimbre(*model->GetCombiRecord(), 1)), 17);
    EXPECT_NE(TimbreProgNumber(CombiTimbre(*model->GetCombiRecord(), 4)), 17);
    // Only the loaded track and the audition timbre are silenced.
    EXPECT_EQ(model->soundOffs.front(), 1);
    for (int t : model->soundOffs) EXPECT_TRUE(t == 1 || t == 8) << t;
}

// The unused timbres of a combination or multi keep a channel: a program
// change loads only the tracks on it that are switched on, in the mode's
// record (an audition switches them off in the sounding buffer alone), and
// leaves the others off with their programs. A track switched off while
// the change waits for its fade-out stays off too.
TEST_F(MidiInputTest, AProgramChangeLoadsOnlyTheTracksSwitchedOnAndLeavesTheOthersOff) {
    for (const int mode : {CN6Host::kModeCombi, CN6Host::kModeMulti}) {
        SCOPED_TRACE(mode == CN6Host::kModeCombi ? "Combination mode" : "Multi mode");
        model->SetMode(mode, false);
        auto record = [&](int t) -> const TIMBRE& {
            return mode == CN6Host::kModeCombi ? CombiTimbre(*model->GetCombiRecord(), t)
                                               : MultiTimbre(*model->GetMultiRecord(), t);
        };
        for (int t = 0; t < 8; ++t) SetChannel(t, 15);
        for (int t = 1; t <= 4; ++t) {
            SetChannel(t, 2);
            SetTimbreProgramChange(Timbre(t), true);
            SetTimbreIfxSwitch(Timbre(t), 0);
            model->SetTimbreOnOff(t, t == 2 || t == 4 ? 1 : 0, 0);
        }
        model->SetTimbreOnOff(3, 1, 1);  // as an audition does
        const int kept2 = TimbreProgNumber(record(2)), kept4 = TimbreProgNumber(record(4));
        ASSERT_NE(kept2, 17);
        ASSERT_NE(kept4, 17);
        Block();
        Send(0xC2, 17);
        Block();
        EXPECT_FALSE(model->IsMidiLoadDeferred());
        for (const int t : {1, 3}) {
            EXPECT_EQ(TimbreProgNumber(record(t)), 17) << t;
            EXPECT_EQ(model->GetTimbreOnOff(t), 0) << t;
            EXPECT_FALSE(TimbreOff(Timbre(t))) << t;
        }
        EXPECT_EQ(TimbreProgNumber(record(2)), kept2);
        EXPECT_EQ(TimbreProgNumber(record(4)), kept4);
        for (const int t : {2, 4}) {
            EXPECT_EQ(model->GetTimbreOnOff(t), 1) << t;
            EXPECT_TRUE(TimbreOff(Timbre(t))) << t;
        }

        // A change that waits for the fade-out of a track playing through
        // its insert effect; track 3 is cleared, and so switched off, meanwhile.
        SetTimbreIfxSwitch(Timbre(1), 1);
        model->signal[1][0] = model->signal[1][1] = 0.5f;
        Block();
        Send(0xC2, 18);
        ASSERT_TRUE(model->IsMidiLoadDeferred());
        model->ClearPart(3, false);
        for (int i = 0; i < 10 && model->IsMidiLoadDeferred(); ++i) Block();
        EXPECT_FALSE(model->IsMidiLoadDeferred());
        model->signal[1][0] = model->signal[1][1] = 0.0f;
        EXPECT_EQ(TimbreProgNumber(record(1)), 18);
        EXPECT_NE(TimbreProgNumber(record(3)), 18);
        EXPECT_EQ(model->GetTimbreOnOff(3), 1);
        EXPECT_TRUE(TimbreOff(Timbre(3)));
        for (const int t : {2, 4}) EXPECT_EQ(model->GetTimbreOnOff(t), 1) << t;
    }
}

TEST_F(MidiInputTest, ProgramModeAddressesTrackZeroOnly) {
    model->SetMode(CN6Host::kModeProg, false);
    for (int t = 0; t < 8; ++t) SetChannel(t, 0);
    model->soundOffs.clear();
    Send(0xC0, 12);
    Block();
    EXPECT_EQ(model->soundOffs.front(), 0);
    for (int t : model->soundOffs) EXPECT_TRUE(t == 0 || t == 8) << t;
    EXPECT_EQ(TimbreProgNumber(ProgModeTimbre(*model->GetProgModeRecord())), 12);
}

}  // namespace
