#include <gtest/gtest.h>

#include "plugin/CN6Host.h"

namespace {

TEST(ParamDesc, GenericStoreAndLoadByKind) {
    struct Case {
        tagN6ParamDesc row;
        uint8_t before[2];
        long value;
        long kept;
        uint8_t after[2];
        long read;
    };
    const Case cases[] = {
        // kind 1 clamps to the row
        {{kN6ParamU8, 0, 8, 0, 0, 99, 0}, {0, 0}, 120, 99, {99, 0}, 99},
        // kind 0 stores the two's-complement byte and reads it signed
        {{kN6ParamS8, 0, 8, 1, -12, 12, 0}, {7, 0}, -30, -12, {7, 244}, -12},
        // kind 5 above the maximum stores the maximum and keeps the other bits
        {{kN6ParamBits, 4, 1, 0, 0, 1, 0}, {0xEF, 0}, 5, 1, {0xFF, 0}, 1},
        {{kN6ParamBits, 5, 2, 0, 0, 3, 0}, {0x9F, 0}, 2, 2, {0xDF, 0}, 2},
        // kind 9 clamps to 0..500 whatever the row says, low byte first
        {{kN6ParamU16LE, 0, 8, 0, 0, 255, 0}, {0, 0}, 600, 500, {244, 1}, 500},
        {{kN6ParamU16LE, 0, 8, 0, 0, 255, 0}, {0, 0}, -5, 0, {0, 0}, 0},
        // kind 8 belongs to the group: the generic code leaves the byte alone
        {{kN6ParamSpecial, 0, 8, 0, 0, 7, 0}, {6, 0}, 1, 0, {6, 0}, 0},
        {{3, 0, 8, 0, 0, 7, 0}, {6, 0}, 1, 0, {6, 0}, 0},
    };
    for (const Case& c : cases) {
        uint8_t rec[2] = {c.before[0], c.before[1]};
        EXPECT_EQ(N6ParamDesc::Store(c.row, rec, c.value), c.kept) << int(c.row.kind);
        EXPECT_EQ(rec[0], c.after[0]) << int(c.row.kind);
        EXPECT_EQ(rec[1], c.after[1]) << int(c.row.kind);
        EXPECT_EQ(N6ParamDesc::Load(c.row, rec), c.read) << int(c.row.kind);
    }
}

TEST(ParamDesc, TablesHoldTheirRows) {
    // A few rows that other code leans on.
    const tagN6ParamDesc& vel = CN6Host::sm_amTrackParamDesc[9];
    EXPECT_EQ(vel.min, 1);
    EXPECT_EQ(vel.max, 127);
    EXPECT_EQ(CN6Host::sm_amProgParamDesc[16].bit, 1);
    EXPECT_EQ(CN6Host::sm_amProgParamDesc[16].def, 1);
    EXPECT_EQ(CN6Host::sm_amProgParamDesc[22].kind, kN6ParamBits);
    EXPECT_EQ(CN6Host::sm_amProgParamDesc[22].bit, 5);
    EXPECT_EQ(CN6Host::sm_amProgParamDesc[94].kind, kN6ParamSpecial);
    EXPECT_EQ(CN6Host::sm_amProgParamDesc[168].def, 1);
    for (const tagN6ParamDesc& row : CN6Host::sm_amProgParamDesc) {
        EXPECT_EQ(row.offset, 0);
        EXPECT_LE(row.min, row.def);
        EXPECT_GE(row.max, row.def);
    }
    for (int i = 0; i < CN6Host::kIFxRoutingParamCount; ++i) {
        const tagN6ParamDesc& m = CN6Host::sm_amMFxRoutingParamDesc[i];
        const tagN6ParamDesc& n = CN6Host::sm_amIFxRoutingParamDesc[i];
        EXPECT_EQ(std::tuple(m.kind, m.bit, m.width, m.offset, m.min, m.max, m.def),
                  std::tuple(n.kind, n.bit, n.width, n.offset, n.min, n.max, n.def));
    }
    EXPECT_EQ(CN6Host::sm_amMFxRoutingParamDesc[6].def, 179);
    // The delay times' defaults: low byte in the 16-bit row, high byte in the next.
    struct Delay { int type, index, value; };
    for (Delay d : {Delay{10, 0, 250}, Delay{11, 0, 180}, Delay{10, 4, 260}, Delay{11, 4, 360}, Delay{29, 4, 260}}) {
        const auto* rows = CN6Host::sm_amFxParamDesc[d.type];
        EXPECT_EQ(rows[d.index].kind, kN6ParamU16LE);
        EXPECT_EQ(rows[d.index].def + 256 * rows[d.index + 1].def, d.value) << d.type;
    }
    for (int t = 0; t < CN6Host::kFxTypeCount; ++t)
        for (int i = 0; i < CN6Host::kFxParamCount; ++i) EXPECT_EQ(CN6Host::sm_amFxParamDesc[t][i].offset, i);
}

}  // namespace
