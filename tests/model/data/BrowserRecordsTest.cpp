// What the browser needs of the model's records: the masks the write
// browser stores (in the user slot and in the record written from), the
// track's own program as a record, and a saved session that keeps every
// user bank a browser can write and closes a browser the load outdates.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "plugin/CPaxLayerManager.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

class BrowserRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        model = std::make_unique<TestModel>(&owner);
        ASSERT_TRUE(model->IsReady());
    }
    std::vector<uint8_t> Image() {
        void* image = nullptr;
        const long size = model->GetAllData(&image);
        const auto* b = static_cast<const uint8_t*>(image);
        return std::vector<uint8_t>(b, b + size);
    }
    void NameProg(long bank, long n, const char* name) {
        PROG p{};
        model->GetProgDataFromBrowser(&p, 0, 0);
        std::memset(p.b, 0, 13);
        std::strncpy(reinterpret_cast<char*>(p.b), name, 12);
        ASSERT_TRUE(model->SetProgDataFromBrowser(&p, bank, n));
    }
    std::string ProgName(long bank, long n) {
        PROG p{};
        model->GetProgDataFromBrowser(&p, bank, n);
        return reinterpret_cast<const char*>(p.b);
    }
    TestOwner owner;
    std::unique_ptr<TestModel> model;
};

TEST_F(BrowserRecordsTest, ASavedSessionKeepsEveryUserBankAndTheUserDrumKits) {
    NameProg(22, 1, "FIRST BANK");
    NameProg(25, 49, "LAST BANK");
    COMBI c{};
    model->GetCombiDataFromBrowser(&c, 0, 3);
    std::strcpy(reinterpret_cast<char*>(c.b), "COMBI U03");
    ASSERT_TRUE(model->SetCombiDataFromBrowser(&c, 24, 7));
    DRUMKIT k{};
    model->GetDrumKitDataFromBrowser(&k, 0, 2);
    std::strcpy(reinterpret_cast<char*>(k.b), "KIT U02");
    ASSERT_TRUE(model->SetDrumKitDataFromBrowser(&k, 23, 19));
    const std::vector<uint8_t> saved = Image();

    TestOwner otherOwner;
    TestModel other(&otherOwner);
    ASSERT_TRUE(other.IsReady());
    ASSERT_TRUE(other.SetAllData(saved.data(), static_cast<long>(saved.size()), true, false));
    PROG p{};
    other.GetProgDataFromBrowser(&p, 25, 49);
    EXPECT_STREQ(reinterpret_cast<const char*>(p.b), "LAST BANK");
    other.GetProgDataFromBrowser(&p, 22, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(p.b), "FIRST BANK");
    other.GetCombiDataFromBrowser(&c, 24, 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(c.b), "COMBI U03");
    other.GetDrumKitDataFromBrowser(&k, 23, 19);
    EXPECT_STREQ(reinterpret_cast<const char*>(k.b), "KIT U02");
    // The image format is the same: it is as long as before and a second
    // trip gives the same user banks.
    void* again = nullptr;
    EXPECT_EQ(other.GetAllData(&again), static_cast<long>(saved.size()));
    EXPECT_EQ(std::memcmp(static_cast<uint8_t*>(again) + 32, saved.data() + 32, 3472992 - 32), 0);
}

TEST_F(BrowserRecordsTest, ALoadInAnotherModeClosesTheShownBrowser) {
    struct Manager : CPaxLayerManager {
        std::vector<long> shown;
        void ShowBrowserLayer(long type) override { shown.push_back(type); }
    } manager;
    model->SetMode(2, true);
    const std::vector<uint8_t> program = Image();
    model->SetMode(0, true);
    model->SetLayerManager(&manager);
    model->ShowBrowserLayer(0, nullptr);
    ASSERT_EQ(model->GetShownBrowserType(), 0);
    ASSERT_TRUE(model->SetAllData(program.data(), static_cast<long>(program.size()), true, false));
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    ASSERT_FALSE(manager.shown.empty());
    EXPECT_EQ(manager.shown.back(), -1);
    // A load in the same mode leaves it open.
    model->ShowBrowserLayer(1, nullptr);
    ASSERT_TRUE(model->SetAllData(program.data(), static_cast<long>(program.size()), true, false));
    EXPECT_EQ(model->GetShownBrowserType(), 1);
    model->SetLayerManager(nullptr);
}

TEST_F(BrowserRecordsTest, WriteMasksGoIntoTheUserSlotAndTheRecordWrittenFrom) {
    model->SetMode(0, true);
    model->SetCombiInst(22, 4, 0x0102);
    model->SetCombiCharacter(22, 4, 0x8001);
    EXPECT_EQ(model->GetCombiInst(22, 4), 0x0102);
    EXPECT_EQ(model->GetCombiCharacter(22, 4), 0x8001);
    EXPECT_EQ(model->GetCombiInst(-1, 0), 0x0102);
    EXPECT_EQ(model->GetCombiCharacter(-1, 0), 0x8001);
    const long track = model->GetCurTrackNum();
    model->SetProgInst(23, 9, 0x0040);
    model->SetProgCharacter(23, 9, 0x0300);
    EXPECT_EQ(model->GetProgInst(23, 9), 0x0040);
    EXPECT_EQ(model->GetProgInst(-1, track), 0x0040);
    EXPECT_EQ(model->GetProgCharacter(-1, track), 0x0300);
    model->SetDrumKitInst(22, 3, 0x0002);
    EXPECT_EQ(model->GetDrumKitInst(22, 3), 0x0002);
    // A preset bank writes nowhere, the current records included.
    const uint16_t presetMask = model->GetCombiInst(0, 4);
    model->SetCombiInst(0, 4, 0x7777);
    EXPECT_EQ(model->GetCombiInst(0, 4), presetMask);
    EXPECT_EQ(model->GetCombiInst(-1, 0), 0x0102);
}

TEST_F(BrowserRecordsTest, BankMinusOneIsTheTracksProgramInTheCurrentMode) {
    model->SetMode(0, true);
    PROG p{};
    model->GetProgDataFromBrowser(&p, -1, 5);
    EXPECT_EQ(std::memcmp(p.b, CombiProg(*model->GetCombiRecord(), 5).b, sizeof(PROG)), 0);
    // A track outside 0-7 gives an empty record, not someone else's.
    std::memset(p.b, 0x55, sizeof p.b);
    model->GetProgDataFromBrowser(&p, -1, 9);
    EXPECT_EQ(p.b[0], 0);
}

}  // namespace
