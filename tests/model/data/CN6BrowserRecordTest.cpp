/*
 * Tests how CN6BankCatalogue turns stored entries into whole program and combination records, and
 * how it reads and writes their category masks. Apart from the static effect rules, a test marks
 * bytes in synthetic preset blocks, calls Load() to hand the blocks and the user banks to the
 * catalogue, and compares what comes back with the marked entry. Compact presets are rebuilt by
 * rules for effect numbers, positions, resonance and drum kit. Bank 21 and the user banks from 22
 * on are copied as stored. Preset bytes have to be written before Load().
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/data/CN6SoundNameTable.h"
#include "tests/model/data/CatalogueTestData.h"

using namespace n6cattest;

namespace {

// The catalogue holds no data until Load() runs. Both sources stay reachable from the test, so a
// returned record can be compared with the very entry it should come from.
class BrowserRecordTest : public ::testing::Test {
protected:
    void Load()
    {
        // A failed ASSERT leaves only Load() itself: the user banks then stay unattached and the
        // test body carries on.
        ASSERT_TRUE(blocks->LoadInto(*cat));
        users->AttachTo(*cat);
    }
    // Program core n of preset bank b in the test blocks.
    uint8_t* Core(int bank, int n) { return blocks->Core(Cat::m_aiProgOffset[bank] + n); }

    std::unique_ptr<PresetBlocks> blocks = std::make_unique<PresetBlocks>();
    std::unique_ptr<UserBanks> users = std::make_unique<UserBanks>();
    // Declared last and so destroyed first, before the user banks whose raw pointers it was given.
    std::unique_ptr<Cat> cat = std::make_unique<Cat>();
};

bool AllZero(const uint8_t* b, std::size_t n)
{
    return std::all_of(b, b + n, [](uint8_t v) { return v == 0; });
}

// A stored type is one less than the expanded one, except that 33 expands to 0: 5 gives 6, 32
// gives 33. Positions follow their own mapping, which is not a plain offset: 0 gives 51, 1 gives
// 229, 101 gives 129.
TEST_F(BrowserRecordTest, EffectTypeAndPositionRules)
{
    struct Case {
        uint8_t in, type, position;
    };
    const Case cases[] = {
        {33, 0, 0}, {5, 6, 0}, {0, 1, 51}, {1, 2, 229}, {101, 102, 129}, {129, 130, 229}, {32, 33, 198},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cat::ExpandFxType(c.in), c.type) << int(c.in);
        // A position of 0 means the row has no position to check, as for inputs 33 and 5.
        if (c.position) {
            EXPECT_EQ(Cat::ExpandFxPosition(c.in), c.position) << int(c.in);
        }
    }
}

// Each compact bank owns four kits, so the first kit of bank 3 is 3 * 4 = 12. A program that is
// not a drum program gets that kit whatever its oscillator numbers are.
TEST_F(BrowserRecordTest, CompactProgramOfBank3GetsTheBanksFirstKit)
{
    uint8_t* core = Core(3, 4);
    core[ProgOfs::OscMode] = 1;
    core[ProgOfs::InsertFx + FxOfs::Fx1No] = 33;
    core[ProgOfs::InsertFx + FxOfs::Fx2No] = 5;
    // Through the position mapping a stored 0 would become 51. The expected 129 and 229 show that
    // a non-drum program gets fixed positions instead.
    core[ProgOfs::InsertFx + FxOfs::Pan3] = 0;
    core[ProgOfs::InsertFx + FxOfs::Pan4] = 7;
    core[93] = 0x05;
    core[134] = 0x22;
    core[ProgOfs::InsertFx + 9] = 0x77;  // a parameter byte travels unchanged
    Load();

    auto prog = std::make_unique<PROG>();
    // The filler makes a byte that the expansion forgets to write differ from the expected zeros
    // and copied values.
    std::memset(prog->b, 0xCC, sizeof prog->b);
    cat->GetProgDataFromBrowser(prog.get(), 3, 4);
    // The string ends at the first zero, so this also needs byte 12, after the twelve name
    // characters, to have been written.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(prog->b)), "P0304       ");
    EXPECT_EQ(prog->b[59], 0);
    EXPECT_EQ(prog->b[60], 6);
    EXPECT_EQ(prog->b[65], 129);
    EXPECT_EQ(prog->b[66], 229);
    EXPECT_EQ(prog->b[68], 0x77);
    EXPECT_EQ(prog->b[93], 128);
    EXPECT_EQ(prog->b[134], 128);
    // The last two bytes of the record tell which bank and which kit within it the embedded kit
    // came from.
    EXPECT_EQ(prog->b[1867], 3);
    EXPECT_EQ(prog->b[1868], 0);
    EXPECT_EQ(std::memcmp(prog->b + ProgOfs::DrumKit, blocks->Kit(12), sizeof(DRUMKIT)), 0);
    // Bytes of the core that no rule touches are copied as stored.
    for (std::size_t i = 0; i < ProgOfs::CoreSize; ++i) {
        // The skipped offsets are the ones rewritten above: two effect types, two positions and
        // the two resonance bytes.
        if (i != 59 && i != 60 && i != 65 && i != 66 && i != 93 && i != 134) {
            ASSERT_EQ(prog->b[i], core[i]) << i;
        }
    }
}

// In a compact drum program the first oscillator's sound number, byte 16, selects one of the
// bank's four kits. The number moves to byte 1868 and byte 16 is cleared.
TEST_F(BrowserRecordTest, DrumProgramTakesTheKitNamedInByte16)
{
    uint8_t* core = Core(0, 9);
    core[ProgOfs::OscMode] = 2;
    core[ProgOfs::Osc1MsNumber] = 2;
    core[ProgOfs::InsertFx + FxOfs::Pan3] = 0;
    core[ProgOfs::InsertFx + FxOfs::Pan4] = 101;
    uint8_t* big = Core(5, 1);
    big[ProgOfs::OscMode] = 2;
    big[ProgOfs::Osc1MsNumber] = 200;  // past the bank's four kits
    Load();

    auto prog = std::make_unique<PROG>();
    cat->GetProgDataFromBrowser(prog.get(), 0, 9);
    EXPECT_EQ(prog->b[16], 0);
    EXPECT_EQ(prog->b[1867], 0);
    EXPECT_EQ(prog->b[1868], 2);
    // Kept means not forced to 129 and 229: the stored 0 and 101 still go through the mapping and
    // become 51 and 129.
    EXPECT_EQ(prog->b[65], 51);   // drum programs keep their positions
    EXPECT_EQ(prog->b[66], 129);
    EXPECT_EQ(std::memcmp(prog->b + ProgOfs::DrumKit, blocks->Kit(2), sizeof(DRUMKIT)), 0);

    cat->GetProgDataFromBrowser(prog.get(), 5, 1);
    EXPECT_EQ(prog->b[1867], 5);
    // Number 200 is clamped to 3, the last kit of the bank, which makes it kit 5 * 4 + 3 = 23.
    EXPECT_EQ(prog->b[1868], 3);
    EXPECT_EQ(std::memcmp(prog->b + ProgOfs::DrumKit, blocks->Kit(23), sizeof(DRUMKIT)), 0);
}

TEST_F(BrowserRecordTest, FullAndUserProgramsAreCopiedUnchanged)
{
    uint8_t* full = blocks->FullProg(7);
    // Under the compact rules the 0x10 would turn into 128 and the 33 into 0, so an expansion
    // applied here by mistake breaks the comparison.
    full[93] = 0x10;
    full[59] = 33;
    full[1867] = 21;
    Load();
    auto prog = std::make_unique<PROG>();
    cat->GetProgDataFromBrowser(prog.get(), 21, 7);
    EXPECT_EQ(std::memcmp(prog->b, full, sizeof(PROG)), 0);
    cat->GetProgDataFromBrowser(prog.get(), 24, 3);
    // User banks start at 22 with 50 programs each: bank 24, number 3 is entry (24 - 22) * 50 + 3
    // = 103.
    EXPECT_EQ(std::memcmp(prog->b, users->prog[2 * 50 + 3].b, sizeof(PROG)), 0);
    // Out-of-range numbers are clamped to the bank's last entry.
    cat->GetProgDataFromBrowser(prog.get(), 21, 500);
    EXPECT_EQ(std::memcmp(prog->b, blocks->FullProg(99), sizeof(PROG)), 0);
    // No such bank exists. The record still holds full program 99 from the call before, so the
    // zeros prove that it was cleared and not just left alone.
    cat->GetProgDataFromBrowser(prog.get(), 30, 0);
    EXPECT_TRUE(AllZero(prog->b, sizeof prog->b));
}

// A compact combination stores only a header. The catalogue expands the effect bytes by the same
// rules as for programs, then builds a whole program for each timbre from the bank and number
// stored in it.
TEST_F(BrowserRecordTest, CompactCombinationExpandsItsHeaderAndTimbres)
{
    uint8_t* head = blocks->Header(Cat::m_aiCombiProgOffset[0] + 5);
    head[13] = 33;  // master effect 1 type
    head[14] = 5;
    head[19] = 0;   // positions
    head[20] = 1;
    head[CombiOfs::InstCategory] = 0x34;
    // Timbre 0: program 4 of bank 3 (non-drum); timbre 1: drum program 9 of
    // bank 0 with kit 2; timbre 3 off; the rest off too.
    for (int t = 0; t < 8; ++t) {
        uint8_t* tb = head + CombiOfs::Timbre(t);
        // Every timbre starts switched off (0x10) with channel 3 and its insert switch on. Timbres
        // 0 and 1 are switched on below by a channel byte without the off bit.
        tb[TimbreOfs::MidiCh] = 0x10 | 3;
        tb[TimbreOfs::IfxSwitch] = 1;
    }
    uint8_t* t0 = head + CombiOfs::Timbre(0);
    t0[0] = 3;
    t0[1] = 4;
    t0[TimbreOfs::MidiCh] = 2;
    t0[TimbreOfs::Level] = 77;
    uint8_t* t1 = head + CombiOfs::Timbre(1);
    t1[0] = 0;
    t1[1] = 9;
    t1[TimbreOfs::MidiCh] = 0;
    uint8_t* core = Core(3, 4);
    core[93] = 0x05;
    core[134] = 0x06;
    core[ProgOfs::InsertFx + FxOfs::Fx1No] = 10;
    uint8_t* drum = Core(0, 9);
    drum[ProgOfs::OscMode] = 2;
    drum[ProgOfs::Osc1MsNumber] = 2;
    Load();

    auto combi = std::make_unique<COMBI>();
    cat->GetCombiDataFromBrowser(combi.get(), 0, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(combi->b)), "C0005       ");
    EXPECT_EQ(combi->b[13], 0);
    EXPECT_EQ(combi->b[14], 6);
    EXPECT_EQ(combi->b[19], 51);
    EXPECT_EQ(combi->b[20], 229);
    EXPECT_EQ(combi->b[CombiOfs::InstCategory], 0x34);

    // The switch was 1 in all eight headers, so each zero is the work of the expansion.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(combi->b[CombiOfs::Timbre(t) + TimbreOfs::IfxSwitch], 0) << t;

    const PROG& p0 = CombiProg(*combi, 0);
    EXPECT_EQ(combi->b[CombiOfs::Timbre(0) + TimbreOfs::Level], 77);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p0.b)), "P0304       ");
    EXPECT_EQ(p0.b[59], 11);
    EXPECT_EQ(p0.b[65], 129);
    EXPECT_EQ(p0.b[66], 229);
    EXPECT_EQ(p0.b[93], 0x05);  // the programs of a combination keep resonance
    EXPECT_EQ(p0.b[134], 0x06);
    EXPECT_EQ(p0.b[1867], 3);
    EXPECT_EQ(p0.b[1868], 0);
    EXPECT_EQ(std::memcmp(p0.b + ProgOfs::DrumKit, blocks->Kit(12), sizeof(DRUMKIT)), 0);

    const PROG& p1 = CombiProg(*combi, 1);
    EXPECT_EQ(p1.b[16], 0);
    EXPECT_EQ(p1.b[1868], 2);
    EXPECT_EQ(std::memcmp(p1.b + ProgOfs::DrumKit, blocks->Kit(2), sizeof(DRUMKIT)), 0);

    const TIMBRE& off = CombiTimbre(*combi, 3);
    // A timbre that is off is replaced as a whole by the default one. Its stored channel byte 0x13
    // therefore comes back as 16: the off bit alone, channel 0.
    EXPECT_EQ(std::memcmp(off.b, CN6HostInitialize::sm_mInitCombiTimbreParam.b, sizeof(TIMBRE)), 0);
    EXPECT_EQ(off.b[TimbreOfs::MidiCh], 16);
    const PROG& p3 = CombiProg(*combi, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p3.b)), "------------");
    // The name was checked separately, so the comparison starts behind its twelve characters and
    // terminator.
    EXPECT_EQ(std::memcmp(p3.b + 13, CN6HostInitialize::sm_mInitTgProgParam.b + 13, sizeof(PROG) - 13), 0);
}

// Bank 250 falls back to bank 0, and number 255 is clamped to 99, its last program. The other
// seven timbres stay off so that only this lookup counts.
TEST_F(BrowserRecordTest, TimbreNamingABankOutsideThePresetsStaysInsideTheData)
{
    uint8_t* head = blocks->Header(Cat::m_aiCombiProgOffset[2] + 0);
    for (int t = 0; t < 8; ++t)
        head[CombiOfs::Timbre(t) + TimbreOfs::MidiCh] = 0x10;
    uint8_t* t0 = head + CombiOfs::Timbre(0);
    t0[TimbreOfs::MidiCh] = 0;
    t0[0] = 250;
    t0[1] = 255;
    Load();
    auto combi = std::make_unique<COMBI>();
    cat->GetCombiDataFromBrowser(combi.get(), 2, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CombiProg(*combi, 0).b)), "P0099       ");
}

TEST_F(BrowserRecordTest, FullAndUserCombinationsAreCopied)
{
    // Byte 500 lies past the header, inside the first nested program, which begins at byte 206. It
    // shows that the copy covers more than the header.
    blocks->FullCombi(3)[500] = 0x5A;
    Load();
    auto combi = std::make_unique<COMBI>();
    cat->GetCombiDataFromBrowser(combi.get(), 21, 3);
    EXPECT_EQ(std::memcmp(combi->b, blocks->FullCombi(3), sizeof(COMBI)), 0);
    cat->GetCombiDataFromBrowser(combi.get(), 25, 49);
    EXPECT_EQ(std::memcmp(combi->b, users->combi[3 * 50 + 49].b, sizeof(COMBI)), 0);
}

// Masks are 16-bit values at bytes 166 and 170 of a program and 194 and 198 of a combination.
// Bytes 0x34, 0x12 read as 0x1234, and a lone 0x40 in the high byte as 0x4000.
TEST_F(BrowserRecordTest, MaskGettersReadEveryFormLowByteFirst)
{
    blocks->Header(Cat::m_aiCombiProgOffset[4] + 2)[194] = 0x02;
    blocks->Header(Cat::m_aiCombiProgOffset[4] + 2)[195] = 0x01;
    blocks->Header(Cat::m_aiCombiProgOffset[4] + 2)[198] = 0x80;
    Core(6, 1)[166] = 0x34;
    Core(6, 1)[167] = 0x12;
    Core(6, 1)[171] = 0x40;
    blocks->FullProg(2)[167] = 0x80;
    blocks->FullCombi(1)[199] = 0x01;
    Load();
    // Written after Load() on purpose: the getter must see the current content of the user bank.
    // Kit banks hold 20 entries, so bank 23, number 4 is kit 24.
    SetDrumKitInst(users->kit[20 + 4], 0xBEEF);

    EXPECT_EQ(cat->GetCombiInst(4, 2), 0x0102);
    EXPECT_EQ(cat->GetCombiCharacter(4, 2), 0x0080);
    EXPECT_EQ(cat->GetProgInst(6, 1), 0x1234);
    EXPECT_EQ(cat->GetProgCharacter(6, 1), 0x4000);
    EXPECT_EQ(cat->GetProgInst(21, 2), 0x8000);
    EXPECT_EQ(cat->GetCombiCharacter(21, 1), 0x0100);
    EXPECT_EQ(cat->GetDrumKitInst(5, 1), 21);  // kit 21's mask byte in the test blocks
    EXPECT_EQ(cat->GetDrumKitInst(23, 4), 0xBEEF);
    EXPECT_EQ(cat->GetDrumKitInst(0, 99), 3);  // clamped to kit 3
    EXPECT_EQ(cat->GetMultiSoundInst(0, 0), CN6SoundNameTable::RowMask(CN6SoundNameTable::m_amMultiSound[0]));
}

// Setters return true and write straight into the attached user records. For any other bank they
// return false and change nothing.
TEST_F(BrowserRecordTest, MaskSettersWriteUserEntriesOnly)
{
    Load();
    const std::vector<uint8_t> before = blocks->prog;

    EXPECT_TRUE(cat->SetProgInst(22, 7, 0x0102));
    EXPECT_EQ(users->prog[7].b[166], 0x02);
    EXPECT_EQ(users->prog[7].b[167], 0x01);
    EXPECT_TRUE(cat->SetProgCharacter(25, 80, 0xA55A));  // number clamped to 49
    EXPECT_EQ(ProgCharacter(users->prog[3 * 50 + 49]), 0xA55A);
    EXPECT_TRUE(cat->SetCombiInst(23, 0, 0x8001));
    EXPECT_EQ(CombiInst(users->combi[50]), 0x8001);
    EXPECT_TRUE(cat->SetCombiCharacter(24, 1, 0x0003));
    EXPECT_EQ(CombiCharacter(users->combi[101]), 0x0003);
    EXPECT_TRUE(cat->SetDrumKitInst(23, 19, 0x0400));
    EXPECT_EQ(DrumKitInst(users->kit[39]), 0x0400);

    // Refused here are compact presets, the full bank 21, and numbers past the last user bank,
    // which is 25 for combinations and 23 for kits.
    EXPECT_FALSE(cat->SetProgInst(0, 7, 0xFFFF));
    EXPECT_FALSE(cat->SetProgInst(21, 7, 0xFFFF));
    EXPECT_FALSE(cat->SetCombiInst(26, 0, 0xFFFF));
    EXPECT_FALSE(cat->SetDrumKitInst(24, 0, 0xFFFF));
    EXPECT_FALSE(cat->SetDrumKitInst(5, 0, 0xFFFF));
    EXPECT_EQ(cat->GetProgInst(0, 7), 0);
    // The whole program block is compared, so a stray write anywhere in it would show.
    EXPECT_EQ(cat->ProgBlock(), before);
}

// The start-up program needs no bank or number. Without preset data it is all zeros; with it, core
// 0 is expanded like a non-drum program.
TEST_F(BrowserRecordTest, StartUpProgramIsTheFirstCoreWithTheFirstKit)
{
    auto bare = std::make_unique<Cat>();
    auto prog = std::make_unique<PROG>();
    std::memset(prog->b, 0xCC, sizeof prog->b);
    bare->GetPreLoadProgram(prog.get());
    EXPECT_TRUE(AllZero(prog->b, sizeof prog->b));

    uint8_t* core = Core(0, 0);
    core[ProgOfs::OscMode] = 2;  // positions are fixed even for a drum program
    core[ProgOfs::InsertFx + FxOfs::Fx1No] = 33;
    core[ProgOfs::InsertFx + FxOfs::Fx2No] = 20;
    core[ProgOfs::InsertFx + FxOfs::Pan3] = 0;
    core[ProgOfs::InsertFx + FxOfs::Pan4] = 0;
    core[93] = 0x07;
    core[134] = 0x08;
    Load();
    cat->GetPreLoadProgram(prog.get());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(prog->b)), "P0000       ");
    EXPECT_EQ(prog->b[59], 0);
    EXPECT_EQ(prog->b[60], 21);
    EXPECT_EQ(prog->b[65], 129);
    EXPECT_EQ(prog->b[66], 229);
    EXPECT_EQ(prog->b[93], 128);
    EXPECT_EQ(prog->b[134], 128);
    EXPECT_EQ(prog->b[1867], 0);
    EXPECT_EQ(prog->b[1868], 0);
    EXPECT_EQ(std::memcmp(prog->b + ProgOfs::DrumKit, blocks->Kit(0), sizeof(DRUMKIT)), 0);
}

}  // namespace
