/*
 * Checks how effect parameters are packed into bytes, clamped and read back. The first test works
 * on a bare byte block, with the effect type and parameter index choosing the format; the others
 * go through the master and insert records and also follow the value to the processor and the
 * listeners. Sends and notes pile up in the fixture, so a test reads the last note or clears both
 * lists first.
 */
#include <gtest/gtest.h>

#include "tests/model/params/ParamsTestSupport.h"

using paramstest::Note;

namespace {

class FxParamsTest : public paramstest::ParamModelTest {};

TEST_F(FxParamsTest, StoreAndDecodeByTheTypeRows) {
    struct Case {
        long type, index, value;
        uint8_t before[2];
        long result;
        uint8_t after[2];
        long read;
    };
    // The setter returns the stored value, the getter the parameter: switching on a byte of 6
    // returns 7 but reads 1. A parameter the type lacks overwrites its byte with 0, whereas an
    // unknown type or index leaves the 3.
    const Case cases[] = {
        {10, 0, 300, {0, 0}, 300, {44, 1}, 300},     // 16-bit, low byte first
        {10, 0, 700, {0, 0}, 500, {244, 1}, 500},    // 16-bit clamps to 500
        {12, 2, 1, {6, 0}, 7, {7, 0}, 1},            // switch: bit 0, the rest kept
        {12, 2, 5, {6, 0}, 7, {7, 0}, 1},
        {12, 2, 0, {7, 0}, 6, {6, 0}, 0},
        {1, 6, -5, {0, 0}, -5, {251, 0}, -5},        // signed
        {1, 6, -40, {0, 0}, -12, {244, 0}, -12},
        {1, 0, 120, {0, 0}, 97, {97, 0}, 97},        // unsigned
        {1, 1, 9, {3, 0}, 0, {0, 0}, 0},             // a parameter the type lacks
        {35, 0, 9, {3, 0}, 0, {3, 0}, 0},            // no such type
        {1, 8, 9, {3, 0}, 0, {3, 0}, 0},             // no such index
    };
    for (const Case& c : cases) {
        uint8_t block[10] = {};
        // Index 8 has no place of its own, so byte 0 is watched instead to show that nothing was
        // written there.
        const long at = c.index < 8 ? c.index : 0;
        block[at] = c.before[0];
        block[at + 1] = c.before[1];
        EXPECT_EQ(model->SetFxParameter(c.type, block, c.index, 0, c.value, nullptr), c.result) << c.type;
        EXPECT_EQ(block[at], c.after[0]) << c.type << "/" << c.index;
        EXPECT_EQ(block[at + 1], c.after[1]) << c.type << "/" << c.index;
        EXPECT_EQ(model->GetFxParameter(c.type, block, c.index, 0, nullptr), c.read) << c.type;
    }
    EXPECT_EQ(model->SetFxParameter(1, nullptr, 0, 0, 5, nullptr), 0);
    EXPECT_EQ(model->GetFxParameter(1, nullptr, 0, 0, nullptr), 0);
}

TEST_F(FxParamsTest, MasterEffectSwitchReachesProcessorAndListeners) {
    MASTER_FX& mfx = *model->GetMFxRecord();
    mfx.b[FxOfs::Fx1No] = 12;
    mfx.b[FxOfs::Param(0, 2)] = 6;
    model->SetMFxParameter(0, 2, 0, 1, nullptr);
    EXPECT_EQ(mfx.b[FxOfs::Param(0, 2)], 7);
    // The processor gets the whole byte, 7, under number 20 plus the index, while listeners are
    // told only the switch value, 1.
    EXPECT_TRUE(model->Sent(model->GetMasterFx(), 0, 22, 7));
    EXPECT_EQ(rec.notes.back(), Note("MFx", 0, 2, 0, 1, 0));
    EXPECT_EQ(model->GetMFxParameter(0, 2, 0, nullptr), 1);
}

TEST_F(FxParamsTest, InsertEffectOfATrack) {
    INSERT_FX& ifx = *model->GetIFxPtr(3);
    ifx.b[FxOfs::Fx2No] = 10;
    model->SetIFxParameter(3, 1, 0, 0, 300, nullptr);
    EXPECT_EQ(ifx.b[FxOfs::Param(1, 0)], 44);
    EXPECT_EQ(ifx.b[FxOfs::Param(1, 1)], 1);
    // The 300 is stored as 44 + 1 * 256 but sent as one number.
    EXPECT_TRUE(model->Sent(model->GetInsertFx(3), 1, 20, 300));
    EXPECT_EQ(rec.notes.back(), Note("IFx", 3, 1, 0, 0, 300));
    EXPECT_EQ(model->GetIFxParameter(3, 1, 0, 0, nullptr), 300);
}

TEST_F(FxParamsTest, NothingWhereThereIsNoSuchEffect) {
    struct Case {
        bool progMode;
        long fx, index;
    };
    for (Case c : {Case{true, 0, 0}, Case{false, 2, 0}, Case{false, -1, 0}, Case{false, 0, 9}}) {
        if (c.progMode) model->SetMode(CN6Host::kModeProg, false);
        const COMBI before = *model->GetCombiRecord();
        model->sends.clear();
        rec.notes.clear();
        model->SetMFxParameter(c.fx, c.index, 0, 50, nullptr);
        EXPECT_TRUE(model->sends.empty());
        // Listeners still get one note, with value 0 instead of the 50 asked for.
        ASSERT_EQ(rec.notes.size(), 1u);
        EXPECT_EQ(rec.notes.back(), Note("MFx", c.fx, c.index, 0, 0, 0));
        EXPECT_EQ(std::memcmp(before.b, model->GetCombiRecord()->b, sizeof(COMBI)), 0);
        EXPECT_EQ(model->GetMFxParameter(c.fx, c.index, 0, nullptr), 0);
    }
}

}  // namespace
