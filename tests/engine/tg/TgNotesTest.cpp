// Notes and voices: allocation and stealing, damper, hold, mono, exclusive
// groups, start delays, the MIDI queue's filters and stuck-note scenarios.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/tg/CN6TGTables.h"
#include "tests/engine/tg/TgFixture.h"

namespace {

using tgtest::TgTest;
using Keys = std::vector<int>;

class TgNotesTest : public TgTest {};

// The fixture allows 8 voices, so keys 60 to 67 fill them and key 68 must take the place of 60.
// The lane count stays at 8 because the new note takes over a lane instead of adding one.
TEST_F(TgNotesTest, NinthNoteStealsTheOldest) {
    for (int k = 60; k < 68; ++k) On(k);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{60, 61, 62, 63, 64, 65, 66, 67}));
    EXPECT_EQ(SoundingLanes(), 8);
    On(68);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{61, 62, 63, 64, 65, 66, 67, 68}));
    EXPECT_EQ(SoundingLanes(), 8);
}

// Mode 1 uses two voices per key, so four keys fill all 8. Key 64 needs two voices and must take
// both of key 60's; a single 60 left in the list would be a voice without its partner.
TEST_F(TgNotesTest, StealingAFirstOscillatorAlsoFreesItsPartner) {
    SetProgOscMode(Prog(0), 1);
    for (int k = 60; k < 64; ++k) On(k);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{60, 60, 61, 61, 62, 62, 63, 63}));
    On(64);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{61, 61, 62, 62, 63, 63, 64, 64}));
    int partners = 0;
    for (const CN6TG::VOICE_LIST* n = tg->GetActiveVoices(); n; n = n->next) {
        ASSERT_GE(n->partner, 0);
        ++partners;
    }
    EXPECT_EQ(partners, 8);
}

// Counts between two steps round down (20 gives 16), and those outside the range go to the nearest
// end. 65535 would turn negative if the stored 16-bit value were read as signed. Each case ends in
// silence so that its lanes do not add to the next case's count.
TEST_F(TgNotesTest, VoiceCountIsClampedToEightSixteenOrThirtyTwo) {
    const struct {
        int stored, used;
    } cases[] = {{0, 8}, {8, 8}, {16, 16}, {20, 16}, {32, 32}, {64, 32}, {65535, 32}};
    for (const auto& c : cases) {
        SetGlobalMaxVoices(global, uint16_t(c.stored));
        tg->UpdateVoiceNum();
        EXPECT_EQ(tg->GetVoiceNum(), c.used) << c.stored;
        On(60);
        Render(64);
        EXPECT_EQ(SoundingLanes(), 1) << c.stored;
        Off(60);
        EXPECT_TRUE(RendersToSilence()) << c.stored;
    }
}

TEST_F(TgNotesTest, FirstNotesSurviveTheFirstStatusTick) {
    // Unlike SetUp, this leaves out UpdateVoiceNum, so the note arrives before the new generator
    // has had its first status tick. That tick must not treat the stored count as a change and cut
    // the note.
    tg = std::make_unique<CN6TG>();
    tg->SetSampleRate(31250.0f);
    tg->SetDataPtr(&sound, &global);
    On(60);
    Render(CN6TG::kStatusPeriod + 640);
    EXPECT_EQ(tg->GetVoiceNum(), 8);
    EXPECT_EQ(SoundingLanes(), 1);
}

TEST_F(TgNotesTest, VoiceCountChangeCutsSoundingVoicesAtTheStatusTick) {
    SetGlobalMaxVoices(global, 16);
    tg->UpdateVoiceNum();
    On(60);
    Render(64);
    ASSERT_EQ(SoundingLanes(), 1);
    SetGlobalMaxVoices(global, 32);
    // Nothing calls UpdateVoiceNum after the change to 32, so only the periodic status tick can
    // notice it. The extra 64 samples carry the render past that tick.
    Render(CN6TG::kStatusPeriod + 64);
    EXPECT_EQ(tg->GetVoiceNum(), 32);
    EXPECT_EQ(SoundingLanes(), 0);
    EXPECT_EQ(tg->GetActiveVoiceCount(), 0);
}

// The pedal counts as down from value 64 on, so 63 and 64 test both sides of the threshold. A held
// key stays in the active list with its damper flag set; without the pedal it leaves the list at
// note-off, even while its release still sounds.
TEST_F(TgNotesTest, DamperHoldsReleasedKeysUntilPedalUp) {
    const struct {
        int value;
        bool down;
    } cases[] = {{63, false}, {64, true}, {127, true}, {0, false}};
    for (const auto& c : cases) {
        CC(64, c.value);
        On(60);
        Render(64);
        Off(60);
        Render(64);
        EXPECT_EQ(ActiveKeys(), c.down ? Keys{60} : Keys{}) << c.value;
        if (c.down) {
            EXPECT_EQ(tg->GetActiveVoices()->damper, 1);
            EXPECT_EQ(SoundingLanes(), 1);
        }
        CC(64, 0);
        Render(32);
        EXPECT_EQ(ActiveKeys(), Keys{}) << c.value;
        EXPECT_TRUE(RendersToSilence()) << c.value;
    }
}

// All notes off releases keys like note-offs: with the pedal down the
// notes sound on, and the pedal's release ends them; all sound off and
// reset all controllers end them at once.
TEST_F(TgNotesTest, AllNotesOffLeavesDamperHeldNotesToThePedal) {
    const struct {
        const char* name;
        bool pedal;
        int controller;  // 123-127 all notes off, 120 all sound off, 121 reset
        Keys afterController;
    } cases[] = {
        {"all notes off, pedal up", false, 123, {}},
        {"all notes off, pedal down", true, 123, {60, 64}},
        {"omni off (127 acts as all notes off), pedal down", true, 124, {60, 64}},
        {"poly on, pedal down", true, 127, {60, 64}},
        {"all sound off, pedal down", true, 120, {}},
        {"reset all controllers, pedal down", true, 121, {}},
    };
    for (const auto& c : cases) {
        // A new generator per case keeps the pedal state and voices of one case out of the next.
        SetUp();
        if (c.pedal) CC(64, 127);
        On(60);
        On(64);
        Render(64);
        CC(c.controller, 0);
        Render(64);
        EXPECT_EQ(ActiveKeys(), c.afterController) << c.name;
        for (const CN6TG::VOICE_LIST* n = tg->GetActiveVoices(); n; n = n->next)
            EXPECT_EQ(n->damper, 1) << c.name << ": key " << n->key << " is held by the pedal";
        // Lanes are counted only where keys are held, since a case that empties the list may still
        // be sounding its release.
        if (!c.afterController.empty()) {
            EXPECT_EQ(SoundingLanes(), 2) << c.name;
        }
        CC(64, 0);
        Render(32);
        EXPECT_EQ(ActiveKeys(), Keys{}) << c.name;
        EXPECT_TRUE(RendersToSilence()) << c.name;
    }
}

TEST_F(TgNotesTest, DamperIsIgnoredByATimbreThatDoesNotReceiveIt) {
    // The pedal message still arrives, but this timbre ignores it, so the note-off must end key 60
    // as if the pedal were up.
    SetTimbreDamperPedal(Timbre(0), false);
    CC(64, 127);
    On(60);
    Render(64);
    Off(60);
    Render(32);
    EXPECT_EQ(ActiveKeys(), Keys{});
}

// Hold keeps a note after its note-off, except in drum mode when the key itself receives
// note-offs. The drum key is set up in every case but matters only in mode 2. The check reads the
// active list rather than the lanes, because a released note may still be sounding.
TEST_F(TgNotesTest, HoldKeepsVoicesUnlessADrumKeyReceivesNoteOff) {
    const struct {
        const char* name;
        int mode;
        bool hold;
        bool drumNoteOff;
        bool kept;
    } cases[] = {
        {"single, hold off", 0, false, false, false},
        {"single, hold on", 0, true, false, true},
        {"double, hold on", 1, true, false, true},
        {"drums, hold on, key ignores note-off", 2, true, false, true},
        {"drums, hold on, key receives note-off", 2, true, true, false},
        {"drums, hold off", 2, false, false, false},
    };
    for (const auto& c : cases) {
        SetUp();
        PROG& p = Prog(0);
        SetProgOscMode(p, uint8_t(c.mode));
        SetProgHold(p, c.hold);
        tgtest::SetDrumKey(p, 60, tgtest::kHatOpen, 0, c.drumNoteOff);
        On(60);
        Render(64);
        Off(60);
        Render(64);
        EXPECT_EQ(!ActiveKeys().empty(), c.kept) << c.name;
    }
}

// Key 60 stays down while 64 replaces it, so releasing 64 must bring 60 back. It returns with its
// own velocity of 100, not the 80 of the note just released, so the velocity has to be remembered
// along with the key.
TEST_F(TgNotesTest, MonoRetriggersTheLastHeldNote) {
    SetProgAssign(Prog(0), true);
    On(60, 100);
    Render(64);
    On(64, 80);
    Render(64);
    EXPECT_EQ(ActiveKeys(), Keys{64});
    Off(64);
    Render(64);
    ASSERT_EQ(ActiveKeys(), Keys{60});
    EXPECT_EQ(tg->GetActiveVoices()->velocity, 100);
    // At least one lane rather than exactly one, which leaves room for a lane that is still
    // finishing.
    EXPECT_EQ(SoundingLanes() >= 1, true);
    Off(60);
    Render(64);
    EXPECT_EQ(ActiveKeys(), Keys{});
    EXPECT_TRUE(RendersToSilence());
}

TEST_F(TgNotesTest, ReleasingAnotherChannelsKeyForgetsTheHeldNote) {
    SetProgAssign(Prog(0), true);
    On(60);
    On(64);
    Render(64);
    // Timbre 0 listens on channel 0, yet this note-off on channel 5 removes 60 from the held
    // notes. Releasing 64 then finds nothing to return to; otherwise 60 would sound again, as in
    // the test above.
    Off(60, 5);  // the held-note list is keyed by key alone
    Off(64);
    Render(64);
    EXPECT_EQ(ActiveKeys(), Keys{});
}

// Both hats are in group 1, so the closed hat on key 42 cuts the open hat on 46, while the kick in
// group 0 plays on. The late note-off for 46 must not disturb the two remaining voices.
TEST_F(TgNotesTest, ExclusiveGroupCutsItsSoundingVoices) {
    PROG& p = Prog(0);
    SetProgOscMode(p, 2);
    tgtest::SetDrumKey(p, 42, tgtest::kHatClosed, 1, true);
    tgtest::SetDrumKey(p, 46, tgtest::kHatOpen, 1, true);
    tgtest::SetDrumKey(p, 36, tgtest::kKick, 0, true);
    On(46);
    Render(64);
    On(36);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{46, 36}));
    On(42);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{36, 42}));
    Off(46);
    // The cut voice leaves the active list at once, but its lane may need a little longer to stop,
    // so the lanes are counted only after two more control periods.
    Render(2 * CN6TG::kControlPeriod + 64);
    EXPECT_EQ(SoundingLanes(), 2) << "the open hat is cut, kick and closed hat sound";
}

TEST_F(TgNotesTest, EmptyDrumKeyPlaysTheNextKeyTransposedDown) {
    PROG& p = Prog(0);
    SetProgOscMode(p, 2);
    // Keys 60 and 61 have no sample, so a note on 60 searches upward, finds 62 and plays its
    // sample two semitones lower.
    tgtest::SetDrumKey(p, 62, tgtest::kHatOpen);
    On(60);
    Render(64);
    ASSERT_EQ(SoundingLanes(), 1);
    const CN6TG::VOICE_PARAM* vp = tg->GetVoiceBlock(0);
    On(62);
    Render(64);
    // Lane 0 plays key 60 and lane 1 key 62 from the same sample. Pitch is held in steps of 1/128
    // semitone, so two semitones make a difference of 256.
    EXPECT_EQ(vp->basePitch[1] - vp->basePitch[0], 2 * 128);
    On(63);
    Render(64);
    EXPECT_EQ(ActiveKeys(), (Keys{60, 62})) << "no key record from 63 up: nothing is allocated";
    EXPECT_EQ(SoundingLanes(), 2);
}

TEST_F(TgNotesTest, SecondOscillatorStartsAfterItsDelay) {
    for (int delay : {0, 5, 20, 99}) {
        SetUp();
        SetProgOscMode(Prog(0), 1);
        SetProgOsc2DelayStart(Prog(0), uint8_t(delay));
        On(60);
        // The first oscillator becomes active in the call for sample 31, the last of the first
        // 32-sample block, and the second follows after its delay. For delay 99 the table gives
        // 201506 samples, so lane 1 is due at sample 201537.
        const long expected2 = 31 + long(41.25 * CN6TGTables::wDelayStartTBL[delay]);
        // The output pointers stay null because only the lane states are looked at.
        std::vector<float*> outs(CN6TG::kOutputs, nullptr);
        long started1 = -1, started2 = -1;
        // One sample per call finds the exact starting sample. The loop ends just past the
        // expected point, so a much later start leaves started2 at -1 and fails instead of running
        // on.
        for (long i = 0; i <= expected2 + 1 && started2 < 0; ++i) {
            tg->ProcessReplacing(nullptr, outs.data(), 1);
            if (started1 < 0 && tg->IsLaneActive(0)) started1 = i;
            if (started2 < 0 && tg->IsLaneActive(1)) started2 = i;
        }
        EXPECT_EQ(started1, 31) << delay;
        EXPECT_EQ(started2, expected2) << delay;
    }
}

// A note-on and its note-off in one block: the voice starts, released, and
// sounds its release; a second oscillator whose own delay outlasts the note
// stays silent as for any short note.
TEST_F(TgNotesTest, ANoteReleasedInItsOwnBlockStartsReleased) {
    struct Case {
        const char* name;
        std::function<void()> play;
        int lanes;  // sounding after the block that starts them
    };
    // Each case is a function so that its events and program edits run after the SetUp in the
    // loop, which would otherwise wipe them.
    const std::vector<Case> cases = {
        {"one note", [&] { On(60); Off(60); }, 1},
        {"two notes, each on and off", [&] { On(60); Off(60); On(67); Off(67); }, 2},
        {"a drum hit", [&] {
             SetProgOscMode(Prog(0), 2);
             tgtest::SetDrumKey(Prog(0), 60, tgtest::kKick);
             On(60);
             Off(60);
         }, 1},
        {"second oscillator delayed", [&] {
             SetProgOscMode(Prog(0), 1);
             // This delay is far longer than the 64 samples rendered. The key is up long before
             // the second oscillator is due, so its start must be dropped: one lane sounds and no
             // start stays pending.
             SetProgOsc2DelayStart(Prog(0), 99);
             On(60);
             Off(60);
         }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        c.play();
        const auto out = RenderAll(64);
        EXPECT_EQ(SoundingLanes(), c.lanes) << c.name;
        EXPECT_GT(tgtest::Peak(out[0]), 0.0) << c.name;
        // The voices are already released, so the active list is empty although their lanes sound.
        EXPECT_EQ(tg->GetActiveVoiceCount(), 0) << c.name;
        EXPECT_EQ(tg->GetPendingStartCount(), 0) << c.name;
        const CN6TG::VOICE_PARAM* vp = tg->GetVoiceBlock(0);
        // Stage 4 is the envelope's release.
        for (int l = 0; l < c.lanes; ++l) EXPECT_EQ(vp->vdaEg.stage[l], 4) << c.name << " lane " << l;
        EXPECT_TRUE(RendersToSilence()) << c.name;
    }
}

// Control changes are filtered, but reset all controllers (121) and all notes off (123) must get
// through, or a filtered generator could not be silenced. The render after each event makes sure
// it is handled before the filter bits change again.
TEST_F(TgNotesTest, QueueFiltersByTheGlobalReceiveBits) {
    global.b[GlobalOfs::Filter] = 0;  // no control change, no aftertouch
    CC(64, 127);
    Render(32);
    EXPECT_EQ(tg->GetDamper(0), 0) << "controller 64 is filtered";
    global.b[GlobalOfs::Filter] = 0x0F;
    // The pedal has to be down before the filter closes again; otherwise the 0 expected after the
    // reset would prove nothing.
    CC(64, 127);
    Render(32);
    EXPECT_EQ(tg->GetDamper(0), 127);
    global.b[GlobalOfs::Filter] = 0;
    CC(121, 0);  // reset all controllers passes the filter
    Render(32);
    EXPECT_EQ(tg->GetDamper(0), 0);
    On(60);
    Render(64);
    CC(123, 0);  // all notes off passes the filter
    Render(32);
    EXPECT_EQ(ActiveKeys(), Keys{});
}

TEST_F(TgNotesTest, AFullQueueIsDrainedBeforeTheNextEvent) {
    // Sends 2200 events without rendering, more than the queue holds. A lost note-off would leave
    // one of the keys 60 to 67 in the list, and a lost last event would leave 72 out.
    for (int i = 0; i < 1100; ++i) {
        On(60 + (i % 8), 100);
        Off(60 + (i % 8));
    }
    On(72);
    Render(64);
    EXPECT_EQ(ActiveKeys(), Keys{72});
}

// No scenario may leave a voice sounding once the release has run.
TEST_F(TgNotesTest, NoStuckNotes) {
    struct Case {
        const char* name;
        std::function<void()> play;
    };
    const std::vector<Case> cases = {
        {"note-on then note-off in one block", [&] { On(60); Off(60); }},
        {"note-off then note-on in one block, later note-off",
         [&] { On(60); Render(64); Off(60); On(60); Render(64); Off(60); }},
        {"repeated note-ons of one key", [&] { On(60); On(60); Render(64); On(60); Render(64); Off(60); }},
        {"velocity 0 ends a note", [&] { On(60); Render(64); On(60, 0); }},
        {"damper, then all sound off", [&] { CC(64, 127); On(60); Render(64); Off(60); Render(64); CC(120, 0); }},
        {"damper, all notes off, then pedal up",
         [&] { CC(64, 127); On(60); Render(64); Off(60); Render(64); CC(123, 0); Render(64); CC(64, 0); }},
        {"damper held through all notes off with keys down, then pedal up",
         [&] { CC(64, 127); On(60); On(64); Render(64); CC(123, 0); Render(64); CC(64, 0); }},
        {"suspend mid-note", [&] { On(60); On(64); Render(64); tg->Suspend(); }},
        {"resume mid-note", [&] { On(60); Render(64); tg->Resume(); }},
        {"stolen double voices released", [&] {
             SetProgOscMode(Prog(0), 1);
             // Six keys need 12 voices where only 8 exist, so the first two keys are stolen. Their
             // note-offs then refer to voices that now belong to other keys.
             for (int k = 60; k < 66; ++k) On(k);
             Render(64);
             for (int k = 60; k < 66; ++k) Off(k);
         }},
        {"mono with overlapping keys", [&] {
             SetProgAssign(Prog(0), true);
             // Key 60 is released while 64 sounds, so it must be dropped from the held notes;
             // otherwise releasing 64 would start it again with no note-off left to end it.
             On(60); Render(64); On(64); Render(64); Off(60); Render(64); Off(64);
         }},
        {"timbre sound off", [&] { On(60); Render(64); tg->TimbreSoundOff(0); }},
        {"timbre moved to another channel mid-note", [&] { On(60); Render(64); SetTimbreMidiCh(Timbre(0), 3); Off(60); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.play();
        Render(64);
        EXPECT_EQ(tg->GetActiveVoiceCount(), 0) << c.name;
        EXPECT_TRUE(RendersToSilence()) << c.name;
        EXPECT_EQ(tg->GetPendingStartCount(), 0) << c.name;
    }
}

}  // namespace
