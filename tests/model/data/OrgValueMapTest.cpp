// Original values and sounding values: capturing a program's values and
// applying a track's performance offsets to them.
#include "model/data/CN6HostInitialize.h"
#include "model/data/N6OrgValueMap.h"

#include "tests/model/data/RecordTestUtil.h"

using n6rectest::SameBytes;
using n6rectest::ZeroRecord;

namespace {

TEST(OrgValueMap, CaptureCopiesTheTwentyFourProgramBytesAndKeepsTheRest)
{
    auto prog = std::make_unique<PROG>(CN6HostInitialize::sm_mInitTgProgParam);
    const std::size_t progBytes[24] = {108, 149, 92, 133, 93, 134, 96, 137, 100, 141, 114, 155,
                                       102, 143, 116, 157, 106, 147, 120, 161, 61, 62, 63, 64};
    for (int i = 0; i < 24; ++i)
        prog->b[progBytes[i]] = static_cast<uint8_t>(i + 1);
    auto org = ZeroRecord<tagN6ProgOrgParam>();
    for (int i = 24; i < 40; ++i)
        org->b[i] = 0xEE;
    N6CaptureOrgValues(*org, *prog);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(org->b[i], i + 1) << "org byte " << i;
    for (int i = 24; i < 40; ++i)
        EXPECT_EQ(org->b[i], 0xEE) << "org byte " << i;

    // The default program's values are the default original values.
    N6CaptureOrgValues(*org, CN6HostInitialize::sm_mInitTgProgParam);
    EXPECT_EQ(0, std::memcmp(org->b, CN6HostInitialize::sm_mInitProgOrgParam.b, 24));
}

TEST(OrgValueMap, OffsetsClampToEachFieldsRange)
{
    auto prog = std::make_unique<PROG>(CN6HostInitialize::sm_mInitTgProgParam);
    auto org = std::make_unique<tagN6ProgOrgParam>(CN6HostInitialize::sm_mInitProgOrgParam);
    auto part = ZeroRecord<tagN6MainParam>();

    // Zero offsets give back the default program unchanged.
    N6ApplyPerformanceOffsets(*prog, *org, *part);
    EXPECT_TRUE(SameBytes(*prog, CN6HostInitialize::sm_mInitTgProgParam));

    SetOrgVdaOscLevel(*org, 0, 95);
    SetOrgVdaOscLevel(*org, 1, 95);
    SetOrgVdfCutoff(*org, 0, 10);
    SetOrgVdfCutoff(*org, 1, 90);
    SetOrgVdfResonanceByte(*org, 0, 0x05);
    SetOrgVdfResonanceByte(*org, 1, 0x80 | 98);
    SetOrgVdaEgDecayTime(*org, 1, 60);
    SetOrgIFxBalance(*org, 0, 95);
    SetOrgIFxBalance(*org, 3, 3);
    SetProgVdfResonanceSw(*prog, 0, true);  // PROG keeps its own switch bit

    SetMainOscBalance(*part, 10);
    SetMainVdfCutoff(*part, -20);
    SetMainResonance(*part, 3);
    SetMainDecayTime(*part, 50);
    SetMainDryEffectBalance(*part, -5);
    N6ApplyPerformanceOffsets(*prog, *org, *part);

    EXPECT_EQ(ProgVdaOscLevel(*prog, 0), 99);  // 95 + 10, clamped
    EXPECT_EQ(ProgVdaOscLevel(*prog, 1), 85);  // 95 - 10
    EXPECT_EQ(ProgVdfCutoff(*prog, 0), 0);     // 10 - 20, clamped
    EXPECT_EQ(ProgVdfCutoff(*prog, 1), 70);
    EXPECT_EQ(prog->b[93], 0x08);              // 5 + 3, switch of PROG (on) kept
    EXPECT_EQ(prog->b[134], 0x80 | 99);        // 98 + 3 clamped, switch off kept
    EXPECT_EQ(ProgVdaEgDecayTime(*prog, 1), 99);
    EXPECT_EQ(ProgVdfEgDecayTime(*prog, 0), 99);  // 49 + 50, clamped
    EXPECT_EQ(FxBalance(ProgInsertFx(*prog), 0), 90);
    EXPECT_EQ(FxBalance(ProgInsertFx(*prog), 3), 0);

    // Insert-effect balances reach 100, the other values stop at 99.
    SetOrgIFxBalance(*org, 1, 98);
    SetMainDryEffectBalance(*part, 50);
    N6ApplyPerformanceOffsets(*prog, *org, *part);
    EXPECT_EQ(FxBalance(ProgInsertFx(*prog), 1), 100);
}

}  // namespace
