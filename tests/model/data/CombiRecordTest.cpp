// Timbre, master-effect, combination, Multi, Program-mode and sounding-buffer
// records: accessors and nested views reach the documented bytes.
#include "model/data/COMBI.h"
#include "model/data/COMBI_EX.h"
#include "model/data/MULTI.h"
#include "model/data/PROG_MODE.h"

#include "tests/model/data/RecordTestUtil.h"

using n6rectest::CheckFieldCases;
using n6rectest::FieldCase;
using n6rectest::ZeroRecord;

namespace {

// Covers the 19 bytes of a timbre, 0 to 18. This length sets the step between timbres in the
// larger records below, so a field added here would move everything behind it there.
TEST(TimbreRecord, FieldsLandOnTheirBytes)
{
    using TC = FieldCase<TIMBRE>;
    // A row names a setter, its getter, the value to read back, the offset and the bytes expected
    // there. Signed fields are stored in two's complement: -24 becomes 256 - 24 = 0xE8 and -50
    // becomes 0xCE. Byte 12 holds four receive switches, one bit each from 0x01 to 0x08. Byte 13
    // is shared by the channel and the off bit.
    CheckFieldCases<TIMBRE>({
        TC{"ProgBank", [](TIMBRE& t) { SetTimbreProgBank(t, 22); }, [](const TIMBRE& t) { return TimbreProgBank(t); }, 22, 0, {22}},
        TC{"ProgNumber", [](TIMBRE& t) { SetTimbreProgNumber(t, 49); }, [](const TIMBRE& t) { return TimbreProgNumber(t); }, 49, 1, {49}},
        TC{"Level", [](TIMBRE& t) { SetTimbreLevel(t, 99); }, [](const TIMBRE& t) { return TimbreLevel(t); }, 99, 2, {99}},
        TC{"Transpose", [](TIMBRE& t) { SetTimbreTranspose(t, -24); }, [](const TIMBRE& t) { return TimbreTranspose(t); }, -24, 3, {0xE8}},
        TC{"Detune", [](TIMBRE& t) { SetTimbreDetune(t, -50); }, [](const TIMBRE& t) { return TimbreDetune(t); }, -50, 4, {0xCE}},
        TC{"ABOutBus", [](TIMBRE& t) { SetTimbreABOutBus(t, 8); }, [](const TIMBRE& t) { return TimbreABOutBus(t); }, 8, 5, {8}},
        TC{"CDOutBus", [](TIMBRE& t) { SetTimbreCDOutBus(t, 3); }, [](const TIMBRE& t) { return TimbreCDOutBus(t); }, 3, 6, {3}},
        TC{"Pan", [](TIMBRE& t) { SetTimbrePan(t, 101); }, [](const TIMBRE& t) { return TimbrePan(t); }, 101, 7, {101}},
        TC{"KeyWindowTop", [](TIMBRE& t) { SetTimbreKeyWindowTop(t, 127); }, [](const TIMBRE& t) { return TimbreKeyWindowTop(t); }, 127, 8, {127}},
        TC{"KeyWindowBottom", [](TIMBRE& t) { SetTimbreKeyWindowBottom(t, 12); }, [](const TIMBRE& t) { return TimbreKeyWindowBottom(t); }, 12, 9, {12}},
        TC{"VelWindowTop", [](TIMBRE& t) { SetTimbreVelWindowTop(t, 126); }, [](const TIMBRE& t) { return TimbreVelWindowTop(t); }, 126, 10, {126}},
        TC{"VelWindowBottom", [](TIMBRE& t) { SetTimbreVelWindowBottom(t, 1); }, [](const TIMBRE& t) { return TimbreVelWindowBottom(t); }, 1, 11, {1}},
        TC{"ProgramChange", [](TIMBRE& t) { SetTimbreProgramChange(t, true); }, [](const TIMBRE& t) { return TimbreProgramChange(t); }, 1, 12, {0x01}},
        TC{"DamperPedal", [](TIMBRE& t) { SetTimbreDamperPedal(t, true); }, [](const TIMBRE& t) { return TimbreDamperPedal(t); }, 1, 12, {0x02}},
        TC{"AfterTouch", [](TIMBRE& t) { SetTimbreAfterTouch(t, true); }, [](const TIMBRE& t) { return TimbreAfterTouch(t); }, 1, 12, {0x04}},
        TC{"ControlChange", [](TIMBRE& t) { SetTimbreControlChange(t, true); }, [](const TIMBRE& t) { return TimbreControlChange(t); }, 1, 12, {0x08}},
        TC{"MidiCh", [](TIMBRE& t) { SetTimbreMidiCh(t, 15); }, [](const TIMBRE& t) { return TimbreMidiCh(t); }, 15, 13, {0x0F}},
        TC{"Off", [](TIMBRE& t) { SetTimbreOff(t, true); }, [](const TIMBRE& t) { return TimbreOff(t); }, 1, 13, {0x10}},
        TC{"IfxSwitch", [](TIMBRE& t) { SetTimbreIfxSwitch(t, 1); }, [](const TIMBRE& t) { return TimbreIfxSwitch(t); }, 1, 14, {1}},
        TC{"Send1", [](TIMBRE& t) { SetTimbreSend1(t, 99); }, [](const TIMBRE& t) { return TimbreSend1(t); }, 99, 15, {99}},
        TC{"Send2", [](TIMBRE& t) { SetTimbreSend2(t, 98); }, [](const TIMBRE& t) { return TimbreSend2(t); }, 98, 16, {98}},
        TC{"Send1Bus", [](TIMBRE& t) { SetTimbreSend1Bus(t, 1); }, [](const TIMBRE& t) { return TimbreSend1Bus(t); }, 1, 17, {1}},
        TC{"Send2Bus", [](TIMBRE& t) { SetTimbreSend2Bus(t, 1); }, [](const TIMBRE& t) { return TimbreSend2Bus(t); }, 1, 18, {1}},
    });
}

// Channel and off bit share byte 13, the channel in the low four bits and the off flag at 0x10.
// Each setter must change its own bits and leave the rest, or choosing a channel would switch a
// timbre back on.
TEST(TimbreRecord, ChannelKeepsTheOffBitAndTheOffBitKeepsTheChannel)
{
    auto t = ZeroRecord<TIMBRE>();
    SetTimbreOff(*t, true);
    SetTimbreMidiCh(*t, 9);
    // 0x10 for off combined with channel 9 gives 0x19.
    EXPECT_EQ(t->b[13], 0x19);
    SetTimbreMidiCh(*t, 0);
    // Channel 0 is the telling case: it clears the low bits, and the off bit has to survive alone.
    EXPECT_EQ(t->b[13], 0x10);
    SetTimbreMidiCh(*t, 5);
    SetTimbreOff(*t, false);
    EXPECT_EQ(t->b[13], 0x05);

    // Receive switches are independent bits of one byte.
    t->b[12] = 0x0F;
    SetTimbreAfterTouch(*t, false);
    // Clearing the 0x04 switch in 0x0F leaves 0x0B, with the three neighbours untouched.
    EXPECT_EQ(t->b[12], 0x0B);
}

// The text gives the distance from the centre at 50: 30 is 50 - 30 = 20 to the left, 70 is 20 to
// the right. 101 is not cut to 100 but continues to R51.
TEST(TimbreRecord, PanText)
{
    struct {
        uint8_t pan;
        const char* text;
    } const rows[] = {{50, "CNT"}, {30, "L20"}, {70, "R20"}, {0, "L50"}, {100, "R50"}, {101, "R51"}};
    for (const auto& r : rows) {
        // The starting text differs from every expected one, so a call that writes nothing fails.
        char text[8] = "x";
        TimbrePanText(r.pan, text, sizeof text);
        EXPECT_STREQ(text, r.text) << int(r.pan);
    }
    TimbrePanText(50, nullptr, 8);  // no buffer: nothing happens
}

// The master effects are reached with the same effect accessors as the insert effects, and only
// the return fields have accessors of their own. Destinations for both returns come first, at 25
// and 26, then the levels at 27 and 28, so the two values of one return are not neighbours.
TEST(MasterFxRecord, ReturnsFollowTheInsertFxLayout)
{
    using MC = FieldCase<MASTER_FX>;
    // The value 260 is 1 * 256 + 4 and is stored low byte first as 4, 1. A value above 255 is
    // needed here to show that both bytes are written and in which order.
    CheckFieldCases<MASTER_FX>({
        MC{"fx1 type", [](MASTER_FX& f) { SetFxType(f, 0, 29); }, [](const MASTER_FX& f) { return FxType(f, 0); }, 29, 0, {29}},
        MC{"fx2 balance", [](MASTER_FX& f) { SetFxBalance(f, 2, 60); }, [](const MASTER_FX& f) { return FxBalance(f, 2); }, 60, 4, {60}},
        MC{"fx2 16-bit parameter 4", [](MASTER_FX& f) { SetFxParam16(f, 1, 4, 260); }, [](const MASTER_FX& f) { return FxParam16(f, 1, 4); }, 260, 21, {4, 1}},
        MC{"Return1Dest", [](MASTER_FX& f) { SetMasterFxReturnDest(f, 0, 7); }, [](const MASTER_FX& f) { return MasterFxReturnDest(f, 0); }, 7, 25, {7}},
        MC{"Return2Dest", [](MASTER_FX& f) { SetMasterFxReturnDest(f, 1, 2); }, [](const MASTER_FX& f) { return MasterFxReturnDest(f, 1); }, 2, 26, {2}},
        MC{"Return1Level", [](MASTER_FX& f) { SetMasterFxReturnLevel(f, 0, 99); }, [](const MASTER_FX& f) { return MasterFxReturnLevel(f, 0); }, 99, 27, {99}},
        MC{"Return2Level", [](MASTER_FX& f) { SetMasterFxReturnLevel(f, 1, 98); }, [](const MASTER_FX& f) { return MasterFxReturnLevel(f, 1); }, 98, 28, {98}},
    });
}

// The parts of a combination lie back to back: name at 0, master effects at 13, eight timbres from
// 42, masks at 194 and 198, eight programs from 206. The rows touch the first and last elements of
// the arrays, so a wrong element size or start shows up as a shifted byte.
TEST(CombiRecord, HeaderFieldsAndNestedRecords)
{
    using CC = FieldCase<COMBI>;
    // The name is padded with blanks to twelve characters and ends with a zero at byte 12, which
    // is what its getter reads. Timbre 3 starts at 42 + 3 * 19 = 99, so its level is byte 101. The
    // last byte of timbre 7 is 42 + 7 * 19 + 18 = 193, right before the masks. Program 7 ends at
    // 206 + 8 * 1869 - 1 = 15157.
    CheckFieldCases<COMBI>({
        CC{"name", [](COMBI& c) { SetCombiName(c, "Strings"); }, [](const COMBI& c) { return c.b[12]; }, 0, 0,
           {'S', 't', 'r', 'i', 'n', 'g', 's', ' ', ' ', ' ', ' ', ' ', 0}},
        CC{"master fx return 2 level", [](COMBI& c) { SetMasterFxReturnLevel(CombiMasterFx(c), 1, 99); },
           [](const COMBI& c) { return MasterFxReturnLevel(CombiMasterFx(c), 1); }, 99, 41, {99}},
        CC{"timbre 0 bank", [](COMBI& c) { SetTimbreProgBank(CombiTimbre(c, 0), 22); }, [](const COMBI& c) { return TimbreProgBank(CombiTimbre(c, 0)); }, 22, 42, {22}},
        CC{"timbre 3 level", [](COMBI& c) { SetTimbreLevel(CombiTimbre(c, 3), 80); }, [](const COMBI& c) { return TimbreLevel(CombiTimbre(c, 3)); }, 80, 42 + 57 + 2, {80}},
        CC{"timbre 7 send bus 2", [](COMBI& c) { SetTimbreSend2Bus(CombiTimbre(c, 7), 1); }, [](const COMBI& c) { return TimbreSend2Bus(CombiTimbre(c, 7)); }, 1, 193, {1}},
        CC{"inst mask", [](COMBI& c) { SetCombiInst(c, 0x0102); }, [](const COMBI& c) { return CombiInst(c); }, 0x0102, 194, {0x02, 0x01}},
        CC{"character mask", [](COMBI& c) { SetCombiCharacter(c, 0x4003); }, [](const COMBI& c) { return CombiCharacter(c); }, 0x4003, 198, {0x03, 0x40}},
        CC{"program 0 name byte", [](COMBI& c) { CombiProg(c, 0).b[0] = 'P'; }, [](const COMBI& c) { return CombiProg(c, 0).b[0]; }, 'P', 206, {'P'}},
        CC{"program 7 osc mode", [](COMBI& c) { SetProgOscMode(CombiProg(c, 7), 2); }, [](const COMBI& c) { return ProgOscMode(CombiProg(c, 7)); }, 2, 206 + 1869 * 7 + 13, {2}},
        CC{"program 7 last byte", [](COMBI& c) { SetProgDrumKitNumber(CombiProg(c, 7), 5); }, [](const COMBI& c) { return ProgDrumKitNumber(CombiProg(c, 7)); }, 5, 15157, {5}},
    });
}

// A Multi has neither a name nor masks, so its master effects start at byte 0, the tracks at 29
// and the programs at 29 + 8 * 19 = 181. The same nested records as in a combination thus sit at
// other offsets, and code must go through the accessors of the right record.
TEST(MultiRecord, TracksAndProgramsAtTheirOffsets)
{
    using MC = FieldCase<MULTI>;
    // Track 7 starts 7 * 19 = 133 bytes after track 0, and its channel is byte 13 of it. The kit
    // number is the last byte of a program, so for program 7 it falls on 181 + 8 * 1869 - 1 =
    // 15132.
    CheckFieldCases<MULTI>({
        MC{"master fx type", [](MULTI& m) { SetFxType(MultiMasterFx(m), 1, 34); }, [](const MULTI& m) { return FxType(MultiMasterFx(m), 1); }, 34, 1, {34}},
        MC{"master fx return 1 dest", [](MULTI& m) { SetMasterFxReturnDest(MultiMasterFx(m), 0, 1); }, [](const MULTI& m) { return MasterFxReturnDest(MultiMasterFx(m), 0); }, 1, 25, {1}},
        MC{"track 0 bank", [](MULTI& m) { SetTimbreProgBank(MultiTimbre(m, 0), 22); }, [](const MULTI& m) { return TimbreProgBank(MultiTimbre(m, 0)); }, 22, 29, {22}},
        MC{"track 7 channel", [](MULTI& m) { SetTimbreMidiCh(MultiTimbre(m, 7), 7); }, [](const MULTI& m) { return TimbreMidiCh(MultiTimbre(m, 7)); }, 7, 29 + 133 + 13, {7}},
        MC{"program 0 osc mode", [](MULTI& m) { SetProgOscMode(MultiProg(m, 0), 1); }, [](const MULTI& m) { return ProgOscMode(MultiProg(m, 0)); }, 1, 181 + 13, {1}},
        MC{"program 7 kit number", [](MULTI& m) { SetProgDrumKitNumber(MultiProg(m, 7), 3); }, [](const MULTI& m) { return ProgDrumKitNumber(MultiProg(m, 7)); }, 3, 15132, {3}},
    });
}

// Program mode keeps a single timbre with its program directly behind it. The program starts at
// byte 19, which puts the oscillator mode at 19 + 13 = 32 and the kit number at 19 + 1868 = 1887.
TEST(ProgModeRecord, TimbreThenProgram)
{
    using PC = FieldCase<PROG_MODE>;
    CheckFieldCases<PROG_MODE>({
        PC{"program number", [](PROG_MODE& r) { SetTimbreProgNumber(ProgModeTimbre(r), 42); }, [](const PROG_MODE& r) { return TimbreProgNumber(ProgModeTimbre(r)); }, 42, 1, {42}},
        PC{"insert switch", [](PROG_MODE& r) { SetTimbreIfxSwitch(ProgModeTimbre(r), 1); }, [](const PROG_MODE& r) { return TimbreIfxSwitch(ProgModeTimbre(r)); }, 1, 14, {1}},
        PC{"osc mode", [](PROG_MODE& r) { SetProgOscMode(ProgModeProg(r), 2); }, [](const PROG_MODE& r) { return ProgOscMode(ProgModeProg(r)); }, 2, 32, {2}},
        PC{"kit number", [](PROG_MODE& r) { SetProgDrumKitNumber(ProgModeProg(r), 9); }, [](const PROG_MODE& r) { return ProgDrumKitNumber(ProgModeProg(r)); }, 9, 1887, {9}},
    });
}

// The sounding buffer follows the combination layout with a ninth timbre and a ninth program,
// index 8, for auditioning. The extra timbre pushes everything behind the timbres back by 19
// bytes, so the programs start at 225 instead of 206. A combination therefore cannot be copied
// into it in one piece.
TEST(SoundingBuffer, NineTimbresNineProgramsAndTheCombinationTail)
{
    using XC = FieldCase<COMBI_EX>;
    // Up to timbre 7 the offsets equal those of a combination. The audition timbre starts at 42 +
    // 8 * 19 = 194, where a combination has its masks, so its level is byte 196. The audition
    // program starts at 225 + 8 * 1869 = 15177 and ends at 17045.
    CheckFieldCases<COMBI_EX>({
        XC{"master fx return 1 dest", [](COMBI_EX& c) { SetMasterFxReturnDest(CombiExMasterFx(c), 0, 4); },
           [](const COMBI_EX& c) { return MasterFxReturnDest(CombiExMasterFx(c), 0); }, 4, 38, {4}},
        XC{"master fx return 2 level", [](COMBI_EX& c) { SetMasterFxReturnLevel(CombiExMasterFx(c), 1, 50); },
           [](const COMBI_EX& c) { return MasterFxReturnLevel(CombiExMasterFx(c), 1); }, 50, 41, {50}},
        XC{"timbre 7 off bit", [](COMBI_EX& c) { SetTimbreOff(CombiExTimbre(c, 7), true); }, [](const COMBI_EX& c) { return TimbreOff(CombiExTimbre(c, 7)); }, 1, 42 + 133 + 13, {0x10}},
        XC{"audition timbre level", [](COMBI_EX& c) { SetTimbreLevel(CombiExTimbre(c, 8), 99); }, [](const COMBI_EX& c) { return TimbreLevel(CombiExTimbre(c, 8)); }, 99, 196, {99}},
        XC{"program 0 osc mode", [](COMBI_EX& c) { SetProgOscMode(CombiExProg(c, 0), 2); }, [](const COMBI_EX& c) { return ProgOscMode(CombiExProg(c, 0)); }, 2, 238, {2}},
        XC{"audition program name", [](COMBI_EX& c) { CombiExProg(c, 8).b[0] = 'A'; }, [](const COMBI_EX& c) { return CombiExProg(c, 8).b[0]; }, 'A', 225 + 8 * 1869, {'A'}},
        XC{"audition program last byte", [](COMBI_EX& c) { SetProgDrumKitNumber(CombiExProg(c, 8), 1); }, [](const COMBI_EX& c) { return ProgDrumKitNumber(CombiExProg(c, 8)); }, 1, 17045, {1}},
    });
    // The tail mirrors a combination's bytes 194-205.
    EXPECT_EQ(CombiExOfs::InstCategory - CombiExOfs::Tail, CombiOfs::InstCategory - CombiOfs::Tail);
    // Distances from the start of the tail are compared because the absolute offsets differ by one
    // timbre. While they agree, the tail can be moved between the two records as one block.
    EXPECT_EQ(CombiExOfs::Character - CombiExOfs::Tail, CombiOfs::Character - CombiOfs::Tail);
}

}  // namespace
