/*
 * Exercises effect routing: type, balance, pan, switch and return settings of the master effects,
 * and the type, balance and placement of a track's insert effects. Each edit is followed through
 * the stored record, the sounding buffer, the values pushed to the effect object (gathered in
 * sends) and the notes in rec. Insert balances also combine with a per-track offset, so they have
 * an org and an effective value, while master balances are stored as given after clamping. Several
 * tables run in order on one model, so a row may depend on the rows before it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/fx/CN6fx.h"
#include "tests/model/params/ParamsTestSupport.h"

using paramstest::Note;

namespace {

class RoutingParamsTest : public paramstest::ParamModelTest {
protected:
    MASTER_FX& Mfx() { return *model->GetMFxRecord(); }
    const MASTER_FX& SoundingMfx() { return CombiExMasterFx(*model->GetSoundingBuffer()); }
    // Stores the signed offset directly in the part record, which recalculates nothing. The tests
    // therefore set a balance afterwards to see the offset applied.
    void SetDryEffectOffset(long track, int offset) {
        model->GetPartRecord(model->GetEffectiveMode(), track)->b[MainOfs::DryEffectBalance] =
            static_cast<uint8_t>(offset);
    }
};

TEST_F(RoutingParamsTest, ChoosingAnEffectTypeResetsItsSlot) {
    struct Case {
        long id, type;
        uint8_t params[8];
        uint8_t balanceL, balanceR;
    };
    // Ids 0 and 1 choose the type of slot 0 and slot 1. Choosing a type overwrites the slot's
    // eight parameters and both balances with that type's starting values, so edits made under the
    // previous type are lost. Type 0 leaves them all at zero.
    const Case cases[] = {
        {0, 34, {1, 49, 130, 100, 0, 0, 35, 0}, 100, 100},
        {0, 1, {33, 0, 40, 55, 46, 0, 0, 251}, 40, 40},
        {1, 26, {250, 0, 50, 10, 33, 0, 40, 55}, 30, 40},
        {1, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        const int slot = static_cast<int>(c.id);
        // Emptied for each row so that a push or note left from an earlier row can't satisfy the
        // checks below.
        model->sends.clear();
        rec.notes.clear();
        model->SetMFxRoutingParameter(c.id, 0, c.type, nullptr);
        EXPECT_EQ(Mfx().b[FxOfs::Type(slot)], c.type);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(Mfx().b[FxOfs::Param(slot, i)], c.params[i]) << c.type << " " << i;
        EXPECT_EQ(Mfx().b[FxOfs::Balance(2 * slot)], c.balanceL) << c.type;
        EXPECT_EQ(Mfx().b[FxOfs::Balance(2 * slot + 1)], c.balanceR) << c.type;
        EXPECT_TRUE(model->Sent(model->GetMasterFx(), 2, slot, c.type));
        EXPECT_EQ(std::memcmp(Mfx().b, SoundingMfx().b, sizeof(MASTER_FX)), 0);
        ASSERT_FALSE(rec.notes.empty());
        EXPECT_EQ(rec.notes.back(), Note("MFxRouting", c.id, 0, c.type, 0, 0));
    }
    // Hall: the second balance follows the first, and only it is sent.
    model->SetMFxRoutingParameter(0, 0, 1, nullptr);
    EXPECT_TRUE(model->Sent(model->GetMasterFx(), 0, 4, 40));
    // Index 3 carries the first balance and 4 the second. A single-balance type is pushed through
    // index 4 alone, although both stored bytes hold the value.
    EXPECT_FALSE(model->SentAny(0, 3));
}

TEST_F(RoutingParamsTest, MasterBalancesPansSwitchesAndReturns) {
    model->SetMFxRoutingParameter(0, 0, 1, nullptr);   // single balance
    model->SetMFxRoutingParameter(1, 0, 27, nullptr);  // two balances
    // Gives the switch byte a known start, so the 3 expected for id 9 comes from that edit alone:
    // one "on" sets both low bits.
    Mfx().b[FxOfs::Switch] = 0;
    struct Case {
        long id, sub, value;
        size_t byte;
        uint8_t stored;
        long read;
    };
    // Row order matters, since the pan and switch rows share byte 6. The low seven bits hold the
    // pan and bit 7 the switch: pan 0 is raised to 1 and the set switch makes 129; switching off
    // leaves 1; any nonzero value brings back 129. Balances stop at 100, but the return level at
    // 99.
    const Case cases[] = {
        {2, 0, 70, 2, 70, 70},
        {3, 0, 70, 3, 70, 70},    // followed by id 2 above: byte 3 became 70 too
        {4, 0, 20, 4, 20, 20},
        {5, 0, 130, 5, 100, 100},
        {6, 0, 0, 6, 128 + 1, 1},  // pan clamped to 1, switch kept
        {6, 1, 0, 6, 1, 0},        // switch off, pan kept
        {6, 1, 5, 6, 128 + 1, 1},  // switch on
        {9, 0, 1, 8, 3, 1},
        {13, 0, 120, 27, 99, 99},
        {12, 0, 9, 26, 7, 7},
    };
    for (const Case& c : cases) {
        model->SetMFxRoutingParameter(c.id, c.sub, c.value, nullptr);
        EXPECT_EQ(Mfx().b[c.byte], c.stored) << c.id;
        EXPECT_EQ(SoundingMfx().b[c.byte], c.stored) << c.id;
        EXPECT_EQ(model->GetMFxRoutingParameter(c.id, c.sub, nullptr), c.read) << c.id;
    }
    model->SetMFxRoutingParameter(2, 0, 55, nullptr);
    EXPECT_EQ(Mfx().b[3], 55);  // single-balance effect 1
    // Byte 5 still holds the 100 left by the id 5 row, where 130 was clamped. A type with two
    // balances must not copy the first over it.
    model->SetMFxRoutingParameter(4, 0, 66, nullptr);
    EXPECT_EQ(Mfx().b[5], 100);  // type 27 keeps its second balance
    model->sends.clear();
    model->SetMFxRoutingParameter(14, 0, 50, nullptr);
    EXPECT_TRUE(model->sends.empty());  // the returns are read by the audio block
}

TEST_F(RoutingParamsTest, NoMasterEffectInProgramMode) {
    model->SetMode(CN6Host::kModeProg, false);
    // Both records are saved because an edit that ignored the mode could land in either. The edits
    // must be dropped, and reading gives 0 rather than the 5 just sent.
    const COMBI combi = *model->GetCombiRecord();
    const MULTI multi = *model->GetMultiRecord();
    model->SetMFxRoutingParameter(0, 0, 5, nullptr);
    model->SetMFxRoutingParameter(13, 0, 5, nullptr);
    EXPECT_EQ(std::memcmp(combi.b, model->GetCombiRecord()->b, sizeof(COMBI)), 0);
    EXPECT_EQ(std::memcmp(multi.b, model->GetMultiRecord()->b, sizeof(MULTI)), 0);
    EXPECT_EQ(model->GetMFxRoutingParameter(13, 0, nullptr), 0);
}

TEST_F(RoutingParamsTest, InsertBalanceIsOrgPlusTheTracksOffset) {
    model->SetIFxRoutingParameter(3, 0, 0, 27, nullptr);  // two balances
    struct Case {
        int offset;
        long org, effective;
    };
    // With two balances, id 2 changes the first one. The result is limited to 0..100, not 99: 60 -
    // 20 = 40, 90 + 20 = 110 gives 100, and 10 - 50 gives 0. The record, the sounding buffer and
    // the push all carry the effective value, while org stays readable with the third argument 0.
    for (Case c : {Case{-20, 60, 40}, Case{20, 90, 100}, Case{0, 30, 30}, Case{-50, 10, 0}}) {
        SetDryEffectOffset(3, c.offset);
        model->sends.clear();
        model->SetIFxRoutingParameter(3, 2, 0, c.org, nullptr);
        const INSERT_FX& ifx = *model->GetIFxPtr(3);
        EXPECT_EQ(ifx.b[2], c.effective);
        EXPECT_EQ(ProgInsertFx(CombiExProg(*model->GetSoundingBuffer(), 3)).b[2], c.effective);
        EXPECT_TRUE(model->Sent(model->GetInsertFx(3), 0, 3, c.effective));
        EXPECT_EQ(model->GetIFxRoutingParameter(3, 2, 0, nullptr), c.org);
        EXPECT_EQ(model->GetIFxRoutingParameter(3, 2, 1, nullptr), c.effective);
    }
    // A single-balance type copies the org value to the second balance too.
    SetDryEffectOffset(3, -20);
    // Choosing a type resets the balances, so 60 has to be set again afterwards. It then reaches
    // the second balance as org 60 and effective 60 - 20 = 40.
    model->SetIFxRoutingParameter(3, 0, 0, 4, nullptr);
    model->SetIFxRoutingParameter(3, 2, 0, 60, nullptr);
    EXPECT_EQ(model->GetIFxRoutingParameter(3, 3, 0, nullptr), 60);
    EXPECT_EQ(model->GetIFxRoutingParameter(3, 3, 1, nullptr), 40);
}

TEST_F(RoutingParamsTest, InsertTypeAndPlacement) {
    rec.notes.clear();
    model->SetIFxRoutingParameter(3, 1, 0, 26, nullptr);
    // This reference points into the live record, so the placement edit further down is visible
    // through it without fetching it again.
    const INSERT_FX& ifx = *model->GetIFxPtr(3);
    EXPECT_EQ(ifx.b[1], 26);
    EXPECT_EQ(model->GetIFxRoutingParameter(3, 4, 0, nullptr), 30);
    EXPECT_EQ(model->GetIFxRoutingParameter(3, 5, 0, nullptr), 40);
    EXPECT_TRUE(model->Sent(model->GetInsertFx(3), 2, 1, 26));
    ASSERT_FALSE(rec.notes.empty());
    // Looks at the first note only; what the same edit may report after it is left open.
    EXPECT_EQ(rec.notes.front(), Note("IFxRouting", 3, 1, 0, 26, 26));

    // Any nonzero placement counts as on: 3 sets bit 0x10 in byte 8, reads back as 1, and is
    // reported with both 1 and the raw bit value 16.
    model->SetIFxRoutingParameter(3, 8, 0, 3, nullptr);
    EXPECT_EQ(ifx.b[8] & 0x10, 0x10);
    EXPECT_EQ(ProgInsertFx(CombiExProg(*model->GetSoundingBuffer(), 3)).b[8] & 0x10, 0x10);
    EXPECT_EQ(rec.notes.back(), Note("IFxRouting", 3, 8, 0, 1, 16));
    EXPECT_EQ(model->GetIFxRoutingParameter(3, 8, 0, nullptr), 1);
    // Tracks and ids outside the tables change nothing.
    const COMBI before = *model->GetCombiRecord();
    // Track numbers run from 0 to 7, so 8 and -1 fall just outside on either side. Id 11 is tried
    // on a valid track to test the id limit separately.
    model->SetIFxRoutingParameter(8, 0, 0, 5, nullptr);
    model->SetIFxRoutingParameter(-1, 0, 0, 5, nullptr);
    model->SetIFxRoutingParameter(3, 11, 0, 5, nullptr);
    EXPECT_EQ(std::memcmp(before.b, model->GetCombiRecord()->b, sizeof(COMBI)), 0);
    EXPECT_EQ(model->GetIFxRoutingParameter(3, 11, 0, nullptr), 0);
}

// Runs one sequence for the master and the insert effect: choose a type, edit parameter 2 of slot
// 0, then change the placement. The placement must come last, because its push is what could
// overwrite the edit with an older value.
TEST_F(RoutingParamsTest, PlacementPushesTheEditedParameters) {
    struct Case {
        bool insert;
    };
    for (Case c : {Case{false}, Case{true}}) {
        CN6fx* fx = c.insert ? model->GetInsertFx(2) : model->GetMasterFx();
        if (c.insert) {
            model->SetIFxRoutingParameter(2, 0, 0, 4, nullptr);  // Room
            model->SetIFxParameter(2, 0, 2, 0, 77, nullptr);
            model->SetIFxRoutingParameter(2, 8, 0, 1, nullptr);
        } else {
            model->SetMFxRoutingParameter(0, 0, 4, nullptr);
            model->SetMFxParameter(0, 2, 0, 77, nullptr);
            model->SetMFxRoutingParameter(8, 0, 1, nullptr);
        }
        // The push after the placement change sends the edited value, not
        // what the sounding copy held before.
        EXPECT_EQ(fx->GetParameter(0, 22), 77) << c.insert;
    }
}

}  // namespace
