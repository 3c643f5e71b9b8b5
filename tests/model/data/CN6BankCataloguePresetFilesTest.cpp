// The preset data files the resource generator puts into the bundle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6PresetDataCheck.h"
#include "tests/support/TestEnv.h"

namespace {

using Cat = CN6BankCatalogue;

struct Files {
    std::string prog, combi, drum;
};

Files ReadBundleFiles()
{
    const std::string dir = n6test::BundlePath() + "/Contents/Resources/";
    return {n6test::ReadFile(dir + "preset_prog.bin"), n6test::ReadFile(dir + "preset_combi.bin"),
            n6test::ReadFile(dir + "preset_drumkit.bin")};
}

bool Load(Cat& cat, const Files& f)
{
    return cat.SetPresetData(f.prog.data(), f.prog.size(), f.combi.data(), f.combi.size(), f.drum.data(),
                             f.drum.size());
}

}  // namespace

TEST(PresetDataFiles, HaveTheExactSizes)
{
    const Files f = ReadBundleFiles();
    EXPECT_EQ(f.combi.size(), 1036000u);
    EXPECT_EQ(f.prog.size(), 427200u);
    EXPECT_EQ(f.drum.size(), 167211u);
    EXPECT_EQ(Cat::kCombiBlockSize, 1036000u);
    EXPECT_EQ(Cat::kProgBlockSize, 427200u);
    EXPECT_EQ(Cat::kDrumKitBlockSize, 167211u);
}

TEST(PresetDataFiles, EveryEntryPassesTheRangeCheck)
{
    auto cat = std::make_unique<Cat>();
    ASSERT_TRUE(Load(*cat, ReadBundleFiles()));
    std::string why;
    EXPECT_TRUE(CN6PresetDataCheck::CheckPresetData(*cat, &why)) << why;

    // Names are printable and not blank in every bank.
    char text[16];
    for (long bank = 0; bank <= Cat::kFullBank; ++bank) {
        for (long n = 0; n < Cat::GetNumProgsInBank(bank); ++n) {
            cat->GetProgNameInBank(bank, n, text);
            ASSERT_NE(std::string(text), "            ") << bank << ":" << n;
        }
        for (long n = 0; n < Cat::GetNumCombisInBank(bank); ++n) {
            cat->GetCombiNameInBank(bank, n, text);
            ASSERT_NE(std::string(text), "            ") << bank << ":" << n;
        }
    }
}

TEST(PresetDataFiles, BankZeroSpreadsOverTheMultisounds)
{
    auto cat = std::make_unique<Cat>();
    ASSERT_TRUE(Load(*cat, ReadBundleFiles()));
    auto prog = std::make_unique<PROG>();
    bool used[100] = {};
    int drums = 0;
    for (long n = 0; n < 100; ++n) {
        cat->GetProgDataFromBrowser(prog.get(), 0, n);
        if (ProgOscMode(*prog) == 2)
            ++drums;
        else
            used[ProgOsc1MsNumber(*prog)] = true;
    }
    int distinct = 0;
    for (bool u : used)
        distinct += u;
    EXPECT_GE(distinct, 90);
    EXPECT_GE(drums, 1);
}

TEST(PresetDataFiles, ShortFilesAreRefused)
{
    const Files good = ReadBundleFiles();
    const std::string dir = n6test::MakeTempDir("short");
    // A file cut by one byte, as a damaged installation would hold it.
    for (int which = 0; which < 3; ++which) {
        Files f = good;
        std::string& cut = which == 0 ? f.prog : which == 1 ? f.combi : f.drum;
        n6test::WriteFile(dir + "/cut.bin", cut.substr(0, cut.size() - 1));
        cut = n6test::ReadFile(dir + "/cut.bin");
        auto cat = std::make_unique<Cat>();
        EXPECT_FALSE(Load(*cat, f)) << which;
        EXPECT_FALSE(cat->HasPresetData());
    }
    Files empty;
    auto cat = std::make_unique<Cat>();
    EXPECT_FALSE(Load(*cat, empty));
}

TEST(PresetDataFiles, CheckRejectsOutOfRangeEntries)
{
    const Files good = ReadBundleFiles();
    struct Fault {
        int block;  // 0 prog, 1 combi, 2 drum
        std::size_t offset;
        uint8_t value;
    };
    const std::size_t core7 = 178 * 7;
    const std::size_t head3 = 206 * 3;
    const Fault faults[] = {
        {0, core7 + 16, 120},            // multisound number past 99
        {0, core7 + 13, 3},              // no such oscillator mode
        {0, core7 + 2, 0x07},            // unprintable name byte
        {0, core7 + 59, 34},             // a compact type byte past 33
        {0, core7 + 92, 100},            // cutoff past 99
        {1, head3 + 42 + 1, 200},        // timbre 0 names no program
        {1, head3 + 42 + 2, 100},        // timbre level past 99
        {2, 1689 * 5 + 13 + 13 * 40 + 2, 45},  // drum sound 45 does not exist
        {2, 1689 * 5 + 13 + 13 * 40 + 7, 121}, // tune past 120
    };
    for (const Fault& fault : faults) {
        Files f = good;
        std::string& b = fault.block == 0 ? f.prog : fault.block == 1 ? f.combi : f.drum;
        b[fault.offset] = static_cast<char>(fault.value);
        auto cat = std::make_unique<Cat>();
        ASSERT_TRUE(Load(*cat, f));
        std::string why;
        EXPECT_FALSE(CN6PresetDataCheck::CheckPresetData(*cat, &why))
            << "block " << fault.block << " offset " << fault.offset;
    }
}

// A combination's timbre keeps its program core's resonance byte where the
// program banks switch resonance off, so a bad byte there shows only in the
// combinations that play the core; the check still finds it (it checks each
// such program once, however many combinations play it).
TEST(PresetDataFiles, CheckFindsAFaultOnlyTheCombinationsThatPlayACoreShow)
{
    const Files good = ReadBundleFiles();
    auto cat = std::make_unique<Cat>();
    ASSERT_TRUE(Load(*cat, good));
    long source = -1;
    for (long n = 0; source < 0 && n < Cat::GetNumCombisInBank(0); ++n)
        for (int t = 0; source < 0 && t < 8; ++t)
            source = cat->CombiTimbreProgSource(0, n, t);
    ASSERT_GE(source, 0);
    Files f = good;
    f.prog[static_cast<std::size_t>(source) * ProgOfs::CoreSize + ProgOfs::Osc(0, ProgOscOfs::VdfResonance)] =
        static_cast<char>(100);
    cat = std::make_unique<Cat>();
    ASSERT_TRUE(Load(*cat, f));
    std::string why;
    EXPECT_FALSE(CN6PresetDataCheck::CheckPresetData(*cat, &why));
    EXPECT_NE(why.find("combination"), std::string::npos) << why;
    EXPECT_NE(why.find("resonance"), std::string::npos) << why;
}
