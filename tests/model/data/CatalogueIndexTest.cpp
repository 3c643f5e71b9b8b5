// The editor's numbers and names of the current selections, read through the
// model: which record each mode answers from, Global mode answering for the
// mode it was entered from, and the name getters' buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/plugin/ModelFixture.h"

namespace {

// Overrides nothing, because these tests read the model's answers back and check no notifications.
class NoListener : public CN6HostListener {};

class CatalogueIndexTest : public modeltest::ListenedModelTest<NoListener> {
protected:
    // The pointer is dereferenced unchecked, so pass only a track from 0 to 7. The reference leads
    // to the model's own record, and the getters see edits made through it at once.
    PROG& TrackProg(long track) { return *model->GetTgProgDataPtr(track); }
};

// In the running numbers, user bank 22 starts at 100: entry 7 of bank 22 is 107, while entry 7 of
// bank 0 is 7. A track outside 0 to 7 yields 0, and so does the combination number in Program and
// Multi mode.
TEST_F(CatalogueIndexTest, CombinationAndProgramNumbersFollowTheMode) {
    model->LoadCombination(0, 7);
    EXPECT_EQ(model->GetCombinationOffset(), 7);
    model->LoadCombination(22, 7);
    EXPECT_EQ(model->GetCombinationOffset(), 107);
    model->LoadProgram(3, 22, 9, false);
    EXPECT_EQ(model->GetProgramOffset(3), 109);
    model->LoadProgram(4, 0, 41, false);
    EXPECT_EQ(model->GetProgramOffset(4), 41);
    EXPECT_EQ(model->GetProgramOffset(8), 0);
    EXPECT_EQ(model->GetProgramOffset(-1), 0);

    // Global shows the numbers of the mode it was entered from.
    model->SetMode(CN6Host::kModeGlobal, false);
    EXPECT_EQ(model->GetCombinationOffset(), 107);
    EXPECT_EQ(model->GetProgramOffset(3), 109);

    // Program mode has one track, whatever the argument.
    model->SetMode(CN6Host::kModeProg, false);
    EXPECT_EQ(model->GetCombinationOffset(), 0);
    model->LoadProgram(0, 22, 12, false);
    EXPECT_EQ(model->GetProgramOffset(0), 112);
    EXPECT_EQ(model->GetProgramOffset(5), 112);
    model->SetMode(CN6Host::kModeMulti, false);
    EXPECT_EQ(model->GetCombinationOffset(), 0);
}

// Each row number is the start of the bank plus the number within it. Multisound bank 1 starts at
// 100, so number 5 is row 105; kit banks hold four, so bank 3, number 2 is 14; drum sound bank 1
// starts at 45, so number 4 is 49.
TEST_F(CatalogueIndexTest, SoundRowsAndNamesOfTheTrackProgram) {
    model->SetMode(CN6Host::kModeMulti, false);
    PROG& p = TrackProg(2);
    SetProgOsc1MsBank(p, 1);
    SetProgOsc1MsNumber(p, 5);
    SetProgOsc2MsBank(p, 0);
    SetProgOsc2MsNumber(p, 1);
    SetProgDrumKitBank(p, 3);
    SetProgDrumKitNumber(p, 2);
    // The drum sound getters answer for the track's currently selected key, so the test has to
    // edit that key of the kit and no other.
    const int key = static_cast<int>(model->GetCurDrumSampleIndex(2));
    DRUM_KEY& k = DrumKitKey(ProgDrumKit(p), key);
    SetDrumKeyDrumSoundBank(k, 1);
    SetDrumKeyDrumSoundNumber(k, 4);

    EXPECT_EQ(model->GetMultiSoundOsc1Offset(2), 105);
    EXPECT_EQ(model->GetMultiSoundOsc2Offset(2), 1);
    EXPECT_EQ(model->GetDrumKitOffset(2), 14);
    EXPECT_EQ(model->GetDrumSoundOffset(2), 49);

    char text[32], want[32];
    model->GetWaveName(2, 0, text);
    CN6BankCatalogue::GetMultiSampleNameInBank(1, 5, want);
    EXPECT_STREQ(text, want);
    // The second argument picks the oscillator: 1 is the second one, set above to bank 0, number
    // 1. The literal keeps the padding of the fixed-width name.
    model->GetWaveName(2, 1, text);
    EXPECT_STREQ(text, "E.Piano 1 ");
    model->GetDrumSampleName(2, text);
    CN6BankCatalogue::GetDrumSampleNameInBank(1, 4, want);
    EXPECT_STREQ(text, want);
    // Overwrites the kit's twelve name characters but not the terminator. Bytes 0x01 and 0xE9 must
    // come back as blanks, which with the real blank after them makes three.
    std::memcpy(p.b + ProgOfs::DrumKit, "Kit\x01\xE9 Name   ", 12);
    model->GetDrumKitName(2, text);
    EXPECT_STREQ(text, "Kit   Name  ");

    // Another track answers from its own program.
    SetProgOsc1MsBank(TrackProg(3), 0);
    SetProgOsc1MsNumber(TrackProg(3), 0);
    EXPECT_EQ(model->GetMultiSoundOsc1Offset(3), 0);
    model->GetWaveName(3, 0, text);
    EXPECT_STREQ(text, "Piano     ");

    // Outside the tracks: nothing found, an empty name; null buffers alone.
    for (long track : {-1L, 8L}) {
        EXPECT_EQ(model->GetDrumKitOffset(track), 0);
        EXPECT_EQ(model->GetMultiSoundOsc1Offset(track), 0);
        EXPECT_EQ(model->GetDrumSoundOffset(track), 0);
        // Old text in the buffer tells an emptied name from a buffer that was never touched.
        std::strcpy(text, "stale");
        model->GetWaveName(track, 0, text);
        EXPECT_STREQ(text, "");
        std::strcpy(text, "stale");
        model->GetDrumKitName(track, text);
        EXPECT_STREQ(text, "");
        std::strcpy(text, "stale");
        model->GetDrumSampleName(track, text);
        EXPECT_STREQ(text, "");
    }
    // No expectation follows, since returning normally is the whole result.
    model->GetWaveName(2, 0, nullptr);
    model->GetDrumKitName(2, nullptr);
    model->GetDrumSampleName(2, nullptr);

    // Global mode answers for Multi, where it was entered from.
    model->SetMode(CN6Host::kModeGlobal, false);
    EXPECT_EQ(model->GetMultiSoundOsc1Offset(2), 105);
    EXPECT_EQ(model->GetDrumKitOffset(2), 14);
}

TEST_F(CatalogueIndexTest, NameGettersZeroTheRestOfTheBuffer) {
    struct Case {
        bool vendor;
        long size;
        const char* want;
    };
    // The size counts the terminator: with 4 bytes only three characters fit, and with 1 byte
    // nothing but the zero.
    for (const Case& c : {Case{false, 64, "N6 Vx"}, Case{true, 64, "VELTOR"}, Case{true, 4, "VEL"},
                          Case{false, 1, ""}}) {
        char buffer[64];
        std::memset(buffer, 0x55, sizeof buffer);
        if (c.vendor)
            model->GetVendorName(buffer, c.size);
        else
            model->GetPluginName(buffer, c.size);
        EXPECT_STREQ(buffer, c.want) << c.size;
        // For size 4 this finds byte 3 zero, and the next loop finds bytes 4 to 63 still holding
        // the filler. With size 64 the next loop has nothing to check.
        for (long i = static_cast<long>(std::strlen(c.want)); i < c.size; ++i)
            EXPECT_EQ(buffer[i], 0) << c.want << " byte " << i;
        for (long i = c.size; i < 64; ++i) EXPECT_EQ(buffer[i], 0x55) << "past the size, byte " << i;
    }
}

}  // namespace

namespace {

// A bank of -1 asks for the record being edited instead of a catalogue entry. For a combination
// the number is then ignored; for a program it is the track.
TEST_F(CatalogueIndexTest, MasksOfEntriesAndOfTheCurrentRecords) {
    const CN6BankCatalogue& cat = model->GetCatalogue();
    EXPECT_EQ(model->GetCombiInst(0, 4), cat.GetCombiInst(0, 4));
    // Number 150 is clamped to 99, the last entry of the bank.
    EXPECT_EQ(model->GetProgCharacter(0, 150), cat.GetProgCharacter(0, 99));

    SetCombiInst(*model->GetCombiRecord(), 0x0123);
    SetCombiCharacter(*model->GetCombiRecord(), 0x4560);
    EXPECT_EQ(model->GetCombiInst(-1, 0), 0x0123);
    EXPECT_EQ(model->GetCombiCharacter(-1, 5), 0x4560);

    model->SetMode(CN6Host::kModeMulti, false);
    SetProgInst(TrackProg(6), 0x0800);
    SetProgCharacter(TrackProg(7), 0x0009);
    EXPECT_EQ(model->GetProgInst(-1, 6), 0x0800);
    EXPECT_EQ(model->GetProgCharacter(-1, 7), 0x0009);
    // Track 99 is cut to 7 and so answers with the mask just written there.
    EXPECT_EQ(model->GetProgCharacter(-1, 99), 0x0009);  // the track is clamped
}

}  // namespace
