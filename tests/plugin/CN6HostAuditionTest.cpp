// Audition phrases on the model: each of the six phrases of the bundle
// plays through PlayPreview on the current track's channel, in time with
// the host's tempo, and loops without a gap or a stuck note. Rendered block
// by block on a model whose engine records the MIDI it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/CWynSeqPlayer.h"
#include "plugin/CN6ResourceManager.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tools/host/SmfReader.h"

namespace {

// One MIDI message as the engine received it. The block number is its only time stamp, so timing
// is known to 32 samples, about 1 ms at 31250 Hz.
struct Heard {
    long block;
    uint8_t status, data1, data2;
};

class MidiModel : public modeltest::TestModel {
public:
    explicit MidiModel(CPaxHostOwner* owner) : modeltest::TestModel(owner) {}
    std::vector<Heard> heard;
    // Advanced by Render after each block. Messages sent between two Render calls therefore carry
    // the number of the block to come.
    long block = 0;

protected:
    void TgMidiEvent(uint8_t status, uint8_t data1, uint8_t data2, long) override {
        heard.push_back({block, status, data1, data2});
    }
};

class AuditionTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        model = std::make_unique<MidiModel>(&owner);
        ASSERT_TRUE(model->IsReady());
        model->SetSampleRate(31250.0f);
        model->SetBlockSize(32);
    }
    void Render(long blocks) {
        modeltest::Outputs out(32);
        for (long b = 0; b < blocks; ++b) {
            model->VstProcessReplacing(nullptr, out.ptr, 32);
            ++model->block;
        }
    }
    static std::string PhrasePath(long n) {
        char path[1024];
        // Phrase n is the MIDI resource 500 + n, so phrase 5 is 505. EXPECT is used because a
        // fatal ASSERT returns without a value and compiles only in functions returning void.
        EXPECT_TRUE(CN6ResourceManager::MacGetResourceFilePath("MIDI", 500 + n, path, sizeof path));
        return path;
    }

    modeltest::TestOwner owner;
    std::unique_ptr<MidiModel> model;
};

struct PhraseCase {
    long phrase;
    float tempo;
};

class EveryPhrase : public AuditionTest, public ::testing::WithParamInterface<PhraseCase> {};

// Plays a phrase for more than two loops and compares the recorded notes with the file itself,
// read separately through SmfReader, so the expected count and timing come from the data and not
// from the player.
TEST_P(EveryPhrase, LoopsInTimeOnTheCurrentTrack) {
    const PhraseCase c = GetParam();
    n6host::SmfSequence seq;
    std::string error;
    ASSERT_TRUE(n6host::SmfReader::ReadFile(PhrasePath(c.phrase), &seq, &error)) << error;
    ASSERT_EQ(seq.format, 0);
    size_t notesPerLoop = 0;
    // A note-on with velocity 0 is a note-off in MIDI, so only those with a velocity above 0
    // count. Each comparison adds 0 or 1.
    for (const n6host::SmfEvent& e : seq.events) notesPerLoop += (e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] > 0;
    ASSERT_GT(notesPerLoop, 3u);
    ASSERT_EQ(seq.events.front().tick, 0u) << "the first note is not waited for";
    const double quarters = double(seq.endTick) / seq.division;
    EXPECT_EQ(seq.endTick % (4u * static_cast<unsigned>(seq.division)), 0u) << "ends on a bar line";

    // The current track listens on channel 6; the files use 1 and 10.
    const long track = model->GetCurTrackNum();
    // Channels are stored from 0 in the low four bits, so 5 means channel 6. As the files use
    // neither 5 nor anything near it, a message that was not re-channelled stands out.
    model->SetTrackParameter(track, 11, 0, 5, nullptr);
    ASSERT_EQ(model->GetTrackParameter(track, 11, 0, nullptr) & 15, 5);
    owner.tempo = c.tempo;
    // The model picks up the owner's tempo while rendering, so a few blocks must pass before the
    // phrase is started.
    Render(2);
    model->ChangePreview(c.phrase, false);
    model->SetCurPreviewOnOff(1);
    // Drops whatever selecting and starting the phrase sent, so that the first onset recorded is
    // the first note of the first loop.
    model->heard.clear();
    // Quarters to seconds to samples to blocks: 8 quarters at 120 last 4 s, which is 125000
    // samples or 3906.25 blocks.
    const double loopBlocks = quarters * 60.0 / c.tempo * 31250.0 / 32.0;
    // Measuring two periods needs the first note of the third loop; 2.6 loops reach it with room
    // to spare.
    Render(static_cast<long>(2.6 * loopBlocks));

    std::vector<long> onsets;
    // A multiset, since the same key may be struck again before its first note-off. Each note-off
    // then removes one entry through the iterator; erasing by key would remove them all.
    std::multiset<int> sounding;
    for (const Heard& h : model->heard) {
        ASSERT_EQ(h.status & 0x0F, 5) << "re-channelled";
        const int kind = h.status & 0xF0;
        const bool on = kind == 0x90 && h.data2 > 0;
        const bool off = kind == 0x80 || (kind == 0x90 && h.data2 == 0);
        if (on) {
            // Every loop starts with nothing left sounding.
            if (onsets.size() % notesPerLoop == 0 && !onsets.empty()) {
                EXPECT_TRUE(sounding.empty()) << "stuck note at loop " << onsets.size() / notesPerLoop;
            }
            onsets.push_back(h.block);
            sounding.insert(h.data1);
        } else if (off) {
            auto it = sounding.find(h.data1);
            if (it != sounding.end()) sounding.erase(it);
        }
    }
    ASSERT_GE(onsets.size(), 2 * notesPerLoop + 1);
    // One loop after another, each as long as the phrase at the host's
    // tempo (a tick of slack where the loop restarts, one block of timing).
    for (int loop = 1; loop <= 2; ++loop) {
        const long period = onsets[loop * notesPerLoop] - onsets[(loop - 1) * notesPerLoop];
        EXPECT_NEAR(period, loopBlocks, 3.0) << "loop " << loop;
    }
    // Inside a loop the notes keep the file's timing.
    const n6host::SmfEvent* last = nullptr;
    for (const n6host::SmfEvent& e : seq.events)
        if ((e.bytes[0] & 0xF0) == 0x90 && e.bytes[2] > 0) last = &e;
    const double lastBlocks = double(last->tick) / seq.division * 60.0 / c.tempo * 31250.0 / 32.0;
    // The file's time runs from tick 0 and the recorded one from the first note, so the two agree
    // only if a phrase starts with a note at or very near tick 0.
    EXPECT_NEAR(onsets[notesPerLoop - 1] - onsets[0], lastBlocks, 2.0);
}

// Each phrase runs at 120; one faster and one slower case show that the loop length follows the
// tempo.
INSTANTIATE_TEST_SUITE_P(Phrases, EveryPhrase,
                         ::testing::Values(PhraseCase{0, 120.0f}, PhraseCase{1, 120.0f}, PhraseCase{2, 120.0f},
                                           PhraseCase{3, 120.0f}, PhraseCase{4, 120.0f}, PhraseCase{5, 120.0f},
                                           PhraseCase{0, 180.0f}, PhraseCase{5, 90.0f}),
                         [](const ::testing::TestParamInfo<PhraseCase>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // tempo is cut to an integer to avoid a decimal point. Two tempos
                             // that differ only in the fraction would give the same name for one
                             // phrase.
                             return "Phrase" + std::to_string(i.param.phrase) + "At" +
                                    std::to_string(static_cast<int>(i.param.tempo));
                         });

TEST_F(AuditionTest, TheHostTempoReachesThePhraseAndReturns) {
    owner.tempo = 130.0f;
    Render(1);
    EXPECT_EQ(model->GetPhraseTempo(), 130.0f);
    EXPECT_EQ(model->GetPreviewPlayer()->GetTempo(1), 130.0f);
    owner.tempo = 120.0f;
    Render(1);
    EXPECT_EQ(model->GetPreviewPlayer()->GetTempo(1), 120.0f);
    // Nonsense from the host changes nothing.
    for (float bad : {0.0f, -60.0f, std::nanf(""), 1e30f}) {
        // The last good tempo, 120, has to survive each of these. NaN is false in every ordered
        // comparison, so a check that only rejects values below or above a limit would let it
        // through.
        owner.tempo = bad;
        Render(1);
        EXPECT_EQ(model->GetPhraseTempo(), 120.0f) << bad;
        EXPECT_EQ(model->GetTempo(), 120.0f) << bad;
    }
}

TEST_F(AuditionTest, AMissingPhraseKeepsTheOldOneYetSilencesAndPosts) {
    // Records the posted preview types. ChangePreview posts only when its second argument is true,
    // so the call for phrase 2 leaves no entry and the one for 9 leaves exactly one.
    struct Listener : CN6HostListener {
        std::vector<int32_t> types;
        void OnN6HostPreviewTypeChanged(int32_t n) override { types.push_back(n); }
    } listener;
    model->AddListener(&listener);
    model->ChangePreview(2, false);
    const std::string title = model->GetPreviewPlayer()->GetTitle();
    EXPECT_EQ(title, "Bass&Chord");
    model->heard.clear();
    model->ChangePreview(9, true);
    EXPECT_EQ(std::string(model->GetPreviewPlayer()->GetTitle()), title);
    // The type number moves on to 9 although the player still holds phrase 2, so the two can
    // differ after a failed change.
    EXPECT_EQ(model->GetCurPreviewType(), 9);
    size_t offs = 0;
    for (const Heard& h : model->heard) offs += (h.status & 0xF0) == 0x90 && h.data2 == 0;
    // One velocity-0 note-on for each of the 128 keys, sent even though no new phrase was loaded.
    EXPECT_EQ(offs, 128u);
    ASSERT_EQ(listener.types.size(), 1u);
    EXPECT_EQ(listener.types[0], 9);
    // The listener is local to this test while the model lives until the fixture is torn down, so
    // it must be taken off the list first.
    model->RemoveListener(&listener);
}

TEST_F(AuditionTest, SwitchingOffSilencesEverything) {
    model->ChangePreview(0, false);
    model->SetCurPreviewOnOff(1);
    // 200 blocks are 6400 samples, about 0.2 s, so the phrase is cut off while it is running.
    Render(200);
    model->heard.clear();
    model->SetCurPreviewOnOff(0);
    const long ch = model->GetTrackParameter(model->GetCurTrackNum(), 11, 0, nullptr) & 15;
    size_t soundOff = 0, noteOffs = 0, wheel = 0;
    for (const Heard& h : model->heard) {
        // Controller 120 is All Sound Off. It is counted on any channel, 16 in total, while the
        // note-offs and the modulation wheel reset (controller 1 to 0) are counted only on the
        // current track's channel.
        soundOff += (h.status & 0xF0) == 0xB0 && h.data1 == 120;
        noteOffs += h.status == (0x90 | ch) && h.data2 == 0;
        wheel += h.status == (0xB0 | ch) && h.data1 == 1 && h.data2 == 0;
    }
    EXPECT_EQ(soundOff, 16u);
    EXPECT_EQ(noteOffs, 128u);
    EXPECT_EQ(wheel, 1u);
    EXPECT_FALSE(model->GetPreviewPlayer()->IsPlaying());
    // Rendering on must add no message at all, which shows that the sequence has stopped and is
    // not merely muted.
    const size_t after = model->heard.size();
    Render(200);
    EXPECT_EQ(model->heard.size(), after);
}

}  // namespace
