/*
 * Checks how a catalogue turns a bank and a number into record counts, names, data and table
 * offsets. The fixture loads generated preset blocks and attaches user banks, whose entries carry
 * names that tell their place, so a wrong index shows up as a wrong name. The tests of static
 * lookups need no loaded data and do without the fixture. Text buffers are mostly filled with 'x'
 * before a call, so that a missing terminator or an untouched buffer cannot pass for a right
 * answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/data/CN6SoundNameTable.h"
#include "tests/model/data/CatalogueTestData.h"

using namespace n6cattest;

namespace {

// Drops the blanks that pad a name, so the tables of expected names can be written short. An
// all-blank name becomes an empty string.
std::string Trim(const char* s)
{
    std::string r(s);
    while (!r.empty() && r.back() == ' ')
        r.pop_back();
    return r;
}

// Gives each test its own catalogue with presets loaded and user banks attached. Members are
// destroyed in reverse order, so the catalogue goes before the blocks and user banks it was given.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(blocks->LoadInto(*cat));
        users->AttachTo(*cat);
    }
    std::unique_ptr<PresetBlocks> blocks = std::make_unique<PresetBlocks>();
    std::unique_ptr<UserBanks> users = std::make_unique<UserBanks>();
    std::unique_ptr<Cat> cat = std::make_unique<Cat>();
    // Longer than a name's 12 characters and its terminator, so a name that runs on is seen by
    // strlen.
    char text[32];
};

TEST(CatalogueCounts, CountsFollowTheTablesWithClamps)
{
    struct Case {
        long (*count)(long);
        long bank;
        long want;
    };
    // A negative bank counts as bank 0: -5 gives its 100 multisounds. A bank past the last one in
    // use, such as 26 or 40, gives 0 and not the count of a neighbour.
    const Case cases[] = {
        {Cat::GetNumProgsInBank, 21, 100},     {Cat::GetNumCombisInBank, 21, 50},
        {Cat::GetNumDrumKitsInBank, 22, 20},   {Cat::GetNumDrumKitsInBank, 24, 0},
        {Cat::GetNumMultiSamplesInBank, -5, 100}, {Cat::GetNumMultiSamplesInBank, 40, 0},
        {Cat::GetNumDrumSamplesInBank, 21, 412}, {Cat::GetNumProgsInBank, 22, 50},
        {Cat::GetNumCombisInBank, 26, 0},      {Cat::GetNumProgsInBank, 31, 0},
        {Cat::GetNumProgsInBank, 32, 0},       {Cat::GetNumCombisInBank, 18, 100},
        {Cat::GetNumDrumSamplesInBank, 0, 45}, {Cat::GetNumMultiSamplesInBank, 17, 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count(c.bank), c.want) << "bank " << c.bank;
}

TEST(CatalogueCounts, TablesAreConsistentWithTheBlocksAndNameTables)
{
    // Compact entries tile the 1,350 records exactly; sound banks tile the
    // name tables without overlap.
    long progs = 0, combis = 0;
    // Each bank's offset must equal the sum of the counts before it, which leaves neither gap nor
    // overlap. Drum kits have a fixed step of 4 a bank, so bank 3 starts at kit 12.
    for (int b = 0; b < Cat::kCompactBanks; ++b) {
        EXPECT_EQ(Cat::m_aiProgOffset[b], progs);
        EXPECT_EQ(Cat::m_aiCombiProgOffset[b], combis);
        EXPECT_EQ(Cat::m_aiDrumKitOffset[b], 4 * b);
        progs += Cat::m_aiProgNum[b];
        combis += Cat::m_aiCombiProgNum[b];
    }
    EXPECT_EQ(progs, 1350);
    EXPECT_EQ(combis, 1350);
    long ms = 0, ds = 0;
    // Banks without sounds are skipped, because their offset leads to no row and may hold
    // anything.
    for (int b = 0; b < Cat::kBankTableSize; ++b) {
        if (Cat::m_aiMultiSoundNum[b]) {
            EXPECT_EQ(Cat::m_aiMultiSoundOffset[b], ms) << b;
            ms += Cat::m_aiMultiSoundNum[b];
        }
        if (Cat::m_aiDrumSoundNum[b]) {
            EXPECT_EQ(Cat::m_aiDrumSampleOffset[b], ds) << b;
            ds += Cat::m_aiDrumSoundNum[b];
        }
    }
    // The sums must also reach the row counts of the name tables: a smaller one would leave names
    // out of reach, a larger one would index past the end.
    EXPECT_EQ(ms, CN6SoundNameTable::kMultiSoundRows);
    EXPECT_EQ(ds, CN6SoundNameTable::kDrumSoundRows);
    // Banks from 26 up have a place in the tables but no entries of any kind.
    for (int b = 26; b < Cat::kBankTableSize; ++b)
        EXPECT_EQ(Cat::m_aiProgNum[b] + Cat::m_aiCombiProgNum[b] + Cat::m_aiDrumKitNum[b] +
                      Cat::m_aiMultiSoundNum[b] + Cat::m_aiDrumSoundNum[b],
                  0);
}

TEST_F(CatalogueTest, NamesFollowTheIndexRuleAndClampBankAndNumber)
{
    struct Case {
        char kind;  // p program, c combination, k drum kit
        long bank, number;
        const char* want;
    };
    // A number outside the bank is clamped to its first or last entry, after the bank itself is
    // clamped. Kit 3:9 becomes 3:3, which is 4 * 3 + 3 = K15, and kit 21:20 becomes 21:14, which
    // is 84 + 14 = K98. Program 5:-1 becomes 5:0 and reads P0400, as bank 5 starts at record 400:
    // offsets come from the table, not from bank * 100.
    const Case cases[] = {
        {'p', 0, 0, "P0000"},   {'p', 0, 150, "P0099"},  {'p', 3, 7, "P0307"},
        {'p', 20, 99, "P1349"}, {'p', 21, 0, "F00"},     {'p', 21, 99, "F99"},
        {'p', -3, 5, "P0005"},  {'p', 22, 7, "U22-07"},  {'p', 25, 49, "U25-49"},
        {'p', 25, 80, "U25-49"}, {'p', 5, -1, "P0400"},
        {'c', 0, 0, "C0000"},   {'c', 18, 99, "C1149"},  {'c', 21, 49, "X49"},
        {'c', 21, 70, "X49"},   {'c', 23, 3, "U23-03"},
        {'k', 0, 2, "K02"},     {'k', 20, 3, "K83"},     {'k', 21, 14, "K98"},
        {'k', 21, 20, "K98"},   {'k', 3, 9, "K15"},      {'k', 23, 19, "UK23-19"},
    };
    for (const Case& c : cases) {
        std::memset(text, 'x', sizeof text);
        if (c.kind == 'p')
            cat->GetProgNameInBank(c.bank, c.number, text);
        else if (c.kind == 'c')
            cat->GetCombiNameInBank(c.bank, c.number, text);
        else
            cat->GetDrumKitNameInBank(c.bank, c.number, text);
        EXPECT_EQ(Trim(text), c.want) << c.kind << " " << c.bank << ":" << c.number;
        // The comparison above ignores padding, so this one holds every name to 12 characters
        // followed by the terminator.
        EXPECT_EQ(std::strlen(text), 12u);
    }
}

TEST_F(CatalogueTest, EmptyBanksAndNullBuffersStayInside)
{
    // An empty bank has no last entry to clamp to, so the name must be empty and the whole record
    // zero. The 0xAA filling proves that the call itself cleared the record.
    for (long bank : {24L, 26L, 31L, 99L}) {
        std::memset(text, 'x', sizeof text);
        cat->GetDrumKitNameInBank(bank, 0, text);
        EXPECT_STREQ(text, "") << bank;
        auto kit = std::make_unique<DRUMKIT>();
        std::memset(kit->b, 0xAA, sizeof kit->b);
        cat->GetDrumKitDataFromBrowser(kit.get(), bank, 0);
        EXPECT_EQ(std::count(kit->b, kit->b + sizeof kit->b, 0), static_cast<long>(sizeof kit->b));
    }
    std::memset(text, 'x', sizeof text);
    cat->GetProgNameInBank(28, 3, text);
    EXPECT_STREQ(text, "");
    cat->GetMultiSampleNameInBank(4, 0, text);  // bank 4 has no multisounds
    EXPECT_STREQ(text, "");
    // A null buffer must make the call return without writing; the test passes if nothing crashes.
    cat->GetProgNameInBank(0, 0, nullptr);
    cat->GetMultiSampleNameInBank(0, 0, nullptr);
    EXPECT_EQ(cat->GetDrumKitInst(24, 0), 0);
    EXPECT_EQ(cat->GetMultiSoundInst(16, 0), 0);
}

TEST_F(CatalogueTest, WithoutUserBanksUserEntriesAreEmpty)
{
    // Has the presets but no AttachTo, so banks 22 and up have no storage behind them. Reads give
    // empty entries, and a write reports false.
    auto bare = std::make_unique<Cat>();
    ASSERT_TRUE(blocks->LoadInto(*bare));
    std::memset(text, 'x', sizeof text);
    bare->GetProgNameInBank(22, 0, text);
    EXPECT_STREQ(text, "");
    auto prog = std::make_unique<PROG>();
    bare->GetProgDataFromBrowser(prog.get(), 23, 4);
    EXPECT_EQ(std::count(prog->b, prog->b + sizeof prog->b, 0), static_cast<long>(sizeof prog->b));
    EXPECT_FALSE(bare->SetProgInst(22, 0, 1));
}

TEST_F(CatalogueTest, RecordNamesShowUnprintableBytesAsBlanks)
{
    // The core behind program 4 of bank 2, found through the offset table as the catalogue finds
    // it.
    uint8_t* core = blocks->Core(Cat::m_aiProgOffset[2] + 4);
    const uint8_t raw[12] = {'A', 0x00, 'b', 0xE9, 0x7F, 0x1F, 0x20, 0x80, 'z', 0xFF, '~', 0x09};
    std::memcpy(core, raw, 12);
    core[12] = 'Q';  // a stored terminator byte that is not NUL must not leak
    // The edited block is loaded again before the name is read.
    ASSERT_TRUE(blocks->LoadInto(*cat));
    cat->GetProgNameInBank(2, 4, text);
    // Bytes 0x20 to 0x7F stay as they are, so 0x7F is kept, while those below and above turn into
    // blanks. The length of 13 takes in the terminator, which must be NUL although the record
    // holds a 'Q' there.
    EXPECT_EQ(std::string(text, 13), std::string("A b \x7F   z ~ \0", 13));

    // This is program 3 of bank 22. It is changed after AttachTo and read without attaching again,
    // so the catalogue must read the attached records in place.
    SetProgName(users->prog[3], "");
    users->prog[3].b[0] = 0xE9;
    users->prog[3].b[1] = 0;
    cat->GetProgNameInBank(22, 3, text);
    EXPECT_STREQ(text, "            ");
}

// Names from the sound tables keep their trailing blanks: 10 characters for a multisound, 12 for a
// drum sound.
TEST(CatalogueSounds, SoundNamesAreCopiedAsStored)
{
    char text[16];
    Cat::GetMultiSampleNameInBank(0, 0, text);
    EXPECT_EQ(std::string(text), "Piano     ");
    Cat::GetMultiSampleNameInBank(0, 1, text);
    EXPECT_EQ(std::string(text), "E.Piano 1 ");
    Cat::GetMultiSampleNameInBank(0, 250, text);  // clamped to the last of bank 0
    EXPECT_EQ(std::strlen(text), 10u);
    EXPECT_EQ(std::memcmp(text, CN6SoundNameTable::m_amMultiSound[99], 10), 0);
    // Number 0 of each bank that has drum sounds is the "No Assign" entry, with an empty category
    // mask.
    for (long bank = 0; bank <= Cat::kMaxBank; ++bank) {
        if (!Cat::GetNumDrumSamplesInBank(bank))
            continue;
        Cat::GetDrumSampleNameInBank(bank, 0, text);
        EXPECT_EQ(std::string(text), "No Assign   ") << bank;
        EXPECT_EQ(Cat::GetDrumSoundInst(bank, 0), 0) << bank;
    }
    // Bank 0 has 45 drum sounds, so 44 is its last and must be a real one.
    Cat::GetDrumSampleNameInBank(0, 44, text);
    EXPECT_EQ(std::strlen(text), 12u);
    EXPECT_NE(std::string(text), "No Assign   ");
    // Every sound name is printable.
    for (int r = 0; r < CN6SoundNameTable::kMultiSoundRows; ++r)
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(CN6SoundNameTable::m_amMultiSound[r][i] >= 32 && CN6SoundNameTable::m_amMultiSound[r][i] < 127);
    // The limit of 126 is stricter than the one for record names, which lets 0x7F through.
    for (int r = 0; r < CN6SoundNameTable::kDrumSoundRows; ++r)
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(CN6SoundNameTable::m_amDrumSound[r][i] >= 32 && CN6SoundNameTable::m_amDrumSound[r][i] < 127);
}

TEST(CatalogueSounds, CategoryNames)
{
    struct Case {
        uint16_t mask;
        bool combi;
        const char* want;
    };
    // No bit set gives dashes and a single bit gives that category's name. More than one bit gives
    // MULTIPLE INST, as with 0x0009, which has bits 0 and 3 set. Names are padded to 14
    // characters.
    const Case cases[] = {
        {0, true, "--------------"},      {0x0009, true, "MULTIPLE INST "},
        {0x8000, true, "DRUMS/HIT     "},  {0x1000, false, "SYNTH PAD     "},
        {0x1000, true, "SYNTH PAD     "},  {0x0100, false, "GUITAR/PLUCKED"},
        {0x0001, false, "PIANO         "}, {0xFFFF, false, "MULTIPLE INST "},
    };
    char text[16];
    for (const Case& c : cases) {
        std::memset(text, 'x', sizeof text);
        Cat::GetInstName(c.mask, c.combi, text);
        EXPECT_EQ(std::string(text), c.want) << c.mask;
    }
    Cat::GetInstName(1, true, nullptr);
}

TEST(CatalogueRecordIndices, OffsetsFromProgramRecords)
{
    // Works on a copy of the initial program, so the shared one stays unchanged.
    auto prog = std::make_unique<PROG>(CN6HostInitialize::sm_mInitTgProgParam);
    SetProgDrumKitBank(*prog, 22);
    SetProgDrumKitNumber(*prog, 5);
    // User kits are numbered after the 99 preset kits, so kit 5 of bank 22 is 99 + 5 = 104. Preset
    // kit 3:2 is 4 * 3 + 2 = 14.
    EXPECT_EQ(Cat::GetDrumKitOffset(*prog), 104);
    SetProgDrumKitBank(*prog, 3);
    SetProgDrumKitNumber(*prog, 2);
    EXPECT_EQ(Cat::GetDrumKitOffset(*prog), 14);

    SetProgOsc1MsBank(*prog, 0);
    SetProgOsc1MsNumber(*prog, 1);
    SetProgOsc2MsBank(*prog, 9);
    SetProgOsc2MsNumber(*prog, 3);
    // The second argument picks the oscillator. Bank 9's multisounds start at row 262, so its
    // number 3 is row 265.
    EXPECT_EQ(Cat::GetMultiSoundOffset(*prog, 0), 1);
    EXPECT_EQ(Cat::GetMultiSoundOffset(*prog, 1), 265);
    char text[16];
    Cat::GetWaveName(*prog, 0, text);
    EXPECT_EQ(std::string(text), "E.Piano 1 ");
    // A bank byte naming no table: empty, never a row outside the tables.
    SetProgOsc2MsBank(*prog, 200);
    Cat::GetWaveName(*prog, 1, text);
    EXPECT_STREQ(text, "");
    SetProgOsc2MsBank(*prog, 0);
    // A number read from a record is not clamped: 120 gives an empty name here, whereas the lookup
    // by bank and number takes 250 as the last entry, 99.
    SetProgOsc2MsNumber(*prog, 120);  // past bank 0's count
    Cat::GetWaveName(*prog, 1, text);
    EXPECT_STREQ(text, "");

    DRUM_KEY& key = DrumKitKey(ProgDrumKit(*prog), 36);
    SetDrumKeyDrumSoundBank(key, 21);
    SetDrumKeyDrumSoundNumber(key, 300);
    // Bank 21's drum sounds start at row 198, so number 300 is row 498.
    EXPECT_EQ(Cat::GetDrumSoundOffset(*prog, 36), 498);
    Cat::GetDrumSampleName(*prog, 36, text);
    EXPECT_EQ(std::strlen(text), 12u);
    SetDrumKeyDrumSoundNumber(key, 0);
    Cat::GetDrumSampleName(*prog, 36, text);
    EXPECT_EQ(std::string(text), "No Assign   ");
    // Past the 412 drum sounds of bank 21, so the name is empty; so is that of key 128 below, one
    // past the last MIDI key.
    SetDrumKeyDrumSoundNumber(key, 5000);
    Cat::GetDrumSampleName(*prog, 36, text);
    EXPECT_STREQ(text, "");
    Cat::GetDrumSampleName(*prog, 128, text);
    EXPECT_STREQ(text, "");

    // Editor numbering: user program 7 of bank 22 is 107, preset 7 is 7.
    EXPECT_EQ(Cat::EditorIndex(22, 7), 107);
    EXPECT_EQ(Cat::EditorIndex(0, 7), 7);
}

TEST(CatalogueData, MissingOrShortBlocksAreRefused)
{
    auto blocks = std::make_unique<PresetBlocks>();
    auto cat = std::make_unique<Cat>();
    const auto& p = blocks->prog;
    const auto& c = blocks->combi;
    const auto& d = blocks->drum;
    // Each call spoils one argument and keeps the others valid, so a refusal can come from that
    // block alone.
    EXPECT_FALSE(cat->SetPresetData(nullptr, p.size(), c.data(), c.size(), d.data(), d.size()));
    EXPECT_FALSE(cat->SetPresetData(p.data(), p.size() - 1, c.data(), c.size(), d.data(), d.size()));
    EXPECT_FALSE(cat->SetPresetData(p.data(), p.size(), c.data(), c.size() - 1, d.data(), d.size()));
    EXPECT_FALSE(cat->SetPresetData(p.data(), p.size(), c.data(), c.size(), d.data(), 0));
    EXPECT_FALSE(cat->HasPresetData());
    char text[16];
    // Without presets even a valid bank and number give an empty name.
    cat->GetProgNameInBank(0, 0, text);
    EXPECT_STREQ(text, "");

    ASSERT_TRUE(blocks->LoadInto(*cat));
    // A refused block later leaves the loaded data in place.
    EXPECT_FALSE(cat->SetPresetData(p.data(), 10, c.data(), c.size(), d.data(), d.size()));
    // The refused call passed a short program block, so reading a program name shows that the
    // loaded one was not replaced.
    cat->GetProgNameInBank(0, 1, text);
    EXPECT_EQ(std::string(text), "P0001       ");
}

}  // namespace
