#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/data/CN6HostInitialize.h"
#include "model/edit/CN6BusConvert.h"

namespace {

constexpr uint8_t K = 0xEE;  // "unchanged": the value copied in before the conversion

struct Case {
    uint8_t oscMode, busA, busB;
    // Sounding bytes 5, 6, 15, 16, 17, 18 after the conversion.
    uint8_t out[6];
};

// Every bus value 0..8 of pair A for a non-drum program (pair B is not
// consulted), and of both pairs of a drum program.
std::vector<Case> Table()
{
    std::vector<Case> t;
    for (uint8_t mode : {0, 1}) {
        for (uint8_t a = 0; a <= 8; ++a) {
            for (uint8_t b : {uint8_t(1), uint8_t(2), uint8_t(5)}) {
                if (a == 1)
                    t.push_back({mode, a, b, {0, b, 99, 0, 0, 1}});
                else if (a == 2)
                    t.push_back({mode, a, b, {0, b, 0, 99, 0, 1}});
                else
                    t.push_back({mode, a, b, {a, b, 0, 0, K, K}});
            }
        }
    }
    for (uint8_t a = 0; a <= 8; ++a) {
        for (uint8_t b = 0; b <= 8; ++b) {
            Case c{2, a, b, {a, b, 0, 0, K, K}};
            if (a == 1 || a == 2) {
                c.out[0] = 0;
                c.out[2] = 99;
                c.out[4] = static_cast<uint8_t>(a - 1);
            }
            if (b == 1 || b == 2) {
                c.out[1] = 0;
                c.out[3] = 99;
                c.out[5] = static_cast<uint8_t>(b - 1);
            }
            t.push_back(c);
        }
    }
    return t;
}

// The sounding timbre as the caller leaves it: a copy of the combination's
// timbre, with the send fields at a marker so that unchanged bytes show.
void CopyIn(const TIMBRE& src, TIMBRE& dst)
{
    dst = src;
    dst.b[TimbreOfs::Send1] = K;
    dst.b[TimbreOfs::Send2] = K;
    dst.b[TimbreOfs::Send1Bus] = K;
    dst.b[TimbreOfs::Send2Bus] = K;
}

void ExpectConverted(const TIMBRE& t, const Case& c, const char* what)
{
    const std::size_t ofs[6] = {5, 6, 15, 16, 17, 18};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.b[ofs[i]], c.out[i]) << what << ": mode " << int(c.oscMode) << " buses " << int(c.busA)
                                         << "/" << int(c.busB) << " byte " << ofs[i];
}

}  // namespace

TEST(BusConvert, TableForEveryBusAndProgramKind)
{
    auto combi = std::make_unique<COMBI>(CN6HostInitialize::sm_mInitCombiParam);
    auto sounding = std::make_unique<COMBI_EX>();
    for (const Case& c : Table()) {
        const int track = (c.busA + c.busB) % 8;
        TIMBRE& src = CombiTimbre(*combi, track);
        SetTimbreABOutBus(src, c.busA);
        SetTimbreCDOutBus(src, c.busB);
        SetProgOscMode(CombiProg(*combi, track), c.oscMode);
        CopyIn(src, CombiExTimbre(*sounding, track));
        const TIMBRE before = CombiExTimbre(*sounding, track);

        CN6BusConvert::BusConvertToTG(*combi, *sounding, track);
        ExpectConverted(CombiExTimbre(*sounding, track), c, "combination");
        // Bytes outside 5, 6 and 15-18 keep the copied values.
        for (std::size_t i = 0; i < sizeof(TIMBRE); ++i) {
            if (i != 5 && i != 6 && (i < 15 || i > 18)) {
                ASSERT_EQ(CombiExTimbre(*sounding, track).b[i], before.b[i]);
            }
        }
        // Repeating reads the combination again: same result.
        CN6BusConvert::BusConvertToTG(*combi, *sounding, track);
        ExpectConverted(CombiExTimbre(*sounding, track), c, "repeated");

        // The audition form reads the sounding buffer itself.
        CopyIn(src, CombiExTimbre(*sounding, track));
        SetProgOscMode(CombiExProg(*sounding, track), c.oscMode);
        CN6BusConvert::BusConvertToTGOnPreview(*sounding, track);
        ExpectConverted(CombiExTimbre(*sounding, track), c, "preview");
    }
}

TEST(BusConvert, PreviewTwiceWithoutAFreshCopyLeavesTheSendsOff)
{
    auto sounding = std::make_unique<COMBI_EX>();
    TIMBRE& t = CombiExTimbre(*sounding, 4);
    SetTimbreABOutBus(t, 1);
    SetProgOscMode(CombiExProg(*sounding, 4), 0);
    CN6BusConvert::BusConvertToTGOnPreview(*sounding, 4);
    EXPECT_EQ(TimbreSend1(t), 99);
    CN6BusConvert::BusConvertToTGOnPreview(*sounding, 4);
    EXPECT_EQ(TimbreSend1(t), 0);
    EXPECT_EQ(TimbreSend2(t), 0);
}

TEST(BusConvert, TracksOutsideTheCombinationAreIgnored)
{
    auto combi = std::make_unique<COMBI>(CN6HostInitialize::sm_mInitCombiParam);
    auto sounding = std::make_unique<COMBI_EX>();
    std::memset(sounding->b, 0x5A, sizeof sounding->b);
    CN6BusConvert::BusConvertToTG(*combi, *sounding, 8);
    CN6BusConvert::BusConvertToTG(*combi, *sounding, -1);
    CN6BusConvert::BusConvertToTGOnPreview(*sounding, 8);
    for (uint8_t v : sounding->b)
        ASSERT_EQ(v, 0x5A);
}
