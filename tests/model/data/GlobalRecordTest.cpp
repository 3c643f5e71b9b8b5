// Global, editor, part, original-value and mode-selection records, and the
// data header: accessors reach the documented bytes in the documented order.
#include "model/data/tagN6CurParam.h"
#include "model/data/tagN6DataHeader.h"
#include "model/data/tagN6GlobalParam.h"
#include "model/data/tagN6MainParam.h"
#include "model/data/tagN6ProgOrgParam.h"
#include "model/data/tagN6ProgParam.h"

#include "tests/model/data/RecordTestUtil.h"

using n6rectest::CheckFieldCases;
using n6rectest::FieldCase;
using n6rectest::ZeroRecord;

namespace {

using G = tagN6GlobalParam;

TEST(GlobalRecord, FieldsLandOnTheirBytes)
{
    using GC = FieldCase<G>;
    // Each case gives a name, a setter, a getter, the value expected back, the byte offset and the
    // bytes expected there. The four flags in byte 1 expect only their own bit, so every case
    // needs a cleared record. Tuning sits at 15 + 12 * row + key: row 4, D is 15 + 48 + 2 = 65,
    // and -99 is stored as 0x9D. Controller targets sit at 207 + 2 * controller and switches one
    // byte later, so the switch of controller 7 is at 222. The last target is at 461, its switch
    // at 462, and the effect switches follow.
    CheckFieldCases<G>({
        GC{"PitchBendRange", [](G& g) { SetGlobalPitchBendRange(g, -12); }, [](const G& g) { return GlobalPitchBendRange(g); }, -12, 0, {0xF4}},
        GC{"FilterAfterTouch", [](G& g) { SetGlobalFilterAfterTouch(g, true); }, [](const G& g) { return GlobalFilterAfterTouch(g); }, 1, 1, {0x01}},
        GC{"FilterProgram", [](G& g) { SetGlobalFilterProgram(g, true); }, [](const G& g) { return GlobalFilterProgram(g); }, 1, 1, {0x02}},
        GC{"FilterControl", [](G& g) { SetGlobalFilterControl(g, true); }, [](const G& g) { return GlobalFilterControl(g); }, 1, 1, {0x04}},
        GC{"PitchBendValid", [](G& g) { SetGlobalPitchBendValid(g, true); }, [](const G& g) { return GlobalPitchBendValid(g); }, 1, 1, {0x08}},
        GC{"GlobalCh", [](G& g) { SetGlobalGlobalCh(g, 15); }, [](const G& g) { return GlobalGlobalCh(g); }, 15, 2, {15}},
        GC{"MaxVoices high byte first", [](G& g) { SetGlobalMaxVoices(g, 0x0120); }, [](const G& g) { return GlobalMaxVoices(g); }, 0x0120, 3, {0x01, 0x20}},
        GC{"MasterTune high byte first", [](G& g) { SetGlobalMasterTune(g, 44000); }, [](const G& g) { return GlobalMasterTune(g); }, 44000, 5, {0xAB, 0xE0}},
        GC{"KeyTranspose", [](G& g) { SetGlobalKeyTranspose(g, -24); }, [](const G& g) { return GlobalKeyTranspose(g); }, -24, 7, {0xE8}},
        GC{"ScaleType", [](G& g) { SetGlobalScaleType(g, 15); }, [](const G& g) { return GlobalScaleType(g); }, 15, 8, {15}},
        GC{"RootKey", [](G& g) { SetGlobalRootKey(g, 11); }, [](const G& g) { return GlobalRootKey(g); }, 11, 9, {11}},
        GC{"OutputGain", [](G& g) { SetGlobalOutputGain(g, 4); }, [](const G& g) { return GlobalOutputGain(g); }, 4, 10, {4}},
        GC{"OutputNum", [](G& g) { SetGlobalOutputNum(g, 1); }, [](const G& g) { return GlobalOutputNum(g); }, 1, 11, {1}},
        GC{"AutomationOnOff", [](G& g) { SetGlobalAutomationOnOff(g, 1); }, [](const G& g) { return GlobalAutomationOnOff(g); }, 1, 12, {1}},
        GC{"KeyFocusOnOff", [](G& g) { SetGlobalKeyFocusOnOff(g, 1); }, [](const G& g) { return GlobalKeyFocusOnOff(g); }, 1, 13, {1}},
        GC{"ToolTipOnOff", [](G& g) { SetGlobalToolTipOnOff(g, 1); }, [](const G& g) { return GlobalToolTipOnOff(g); }, 1, 14, {1}},
        GC{"MicroTune row 0 C", [](G& g) { SetGlobalMicroTune(g, 0, 0, 1); }, [](const G& g) { return GlobalMicroTune(g, 0, 0); }, 1, 15, {1}},
        GC{"MicroTune row 4 D", [](G& g) { SetGlobalMicroTune(g, 4, 2, -99); }, [](const G& g) { return GlobalMicroTune(g, 4, 2); }, -99, 65, {0x9D}},
        GC{"MicroTune row 15 B", [](G& g) { SetGlobalMicroTune(g, 15, 11, 99); }, [](const G& g) { return GlobalMicroTune(g, 15, 11); }, 99, 206, {99}},
        GC{"CC map target of controller 0", [](G& g) { SetGlobalCCMapTarget(g, 0, 27); }, [](const G& g) { return GlobalCCMapTarget(g, 0); }, 27, 207, {27}},
        GC{"CC map switch of controller 7", [](G& g) { SetGlobalCCMapEnabled(g, 7, 1); }, [](const G& g) { return GlobalCCMapEnabled(g, 7); }, 1, 222, {1}},
        GC{"CC map target of controller 127", [](G& g) { SetGlobalCCMapTarget(g, 127, 0xFF); }, [](const G& g) { return GlobalCCMapTarget(g, 127); }, 0xFF, 461, {0xFF}},
        GC{"InsertFxOnOff", [](G& g) { SetGlobalInsertFxOnOff(g, 1); }, [](const G& g) { return GlobalInsertFxOnOff(g); }, 1, 463, {1}},
        GC{"MasterFxOnOff", [](G& g) { SetGlobalMasterFxOnOff(g, 1); }, [](const G& g) { return GlobalMasterFxOnOff(g); }, 1, 464, {1}},
    });
}

TEST(GlobalRecord, VoiceMenuAndImageWordOrder)
{
    // The menu has three entries, 8, 16 and 32. An index below the range gives the first and one
    // above it the last, so -3 yields 8 and 99 yields 32.
    struct {
        long index;
        uint16_t count;
    } const menu[] = {{-3, 8}, {0, 8}, {1, 16}, {2, 32}, {5, 32}, {99, 32}};
    for (const auto& m : menu)
        EXPECT_EQ(GlobalMaxVoicesFromIndex(m.index), m.count) << m.index;
    // The way back covers more counts than the menu offers: each doubling from 8 adds one, up to 5
    // for 256. The two functions are therefore inverses only up to 32 voices; 256 gives index 5,
    // which gives 32 again.
    struct {
        uint16_t count;
        long index;
    } const back[] = {{8, 0}, {16, 1}, {32, 2}, {64, 3}, {128, 4}, {256, 5}};
    for (const auto& b : back)
        EXPECT_EQ(GlobalMaxVoicesToIndex(b.count), b.index) << b.count;

    // The all-data image keeps the two words low byte first; swapping twice
    // gives back the model's order and touches nothing else.
    auto g = ZeroRecord<G>();
    SetGlobalMaxVoices(*g, 32);
    SetGlobalMasterTune(*g, 44000);
    // Bytes 2 and 7 are the neighbours of the two words in bytes 3 to 6. Non-zero markers there
    // show a swap that reaches too far on either side.
    g->b[2] = 0x11;
    g->b[7] = 0x22;
    SwapGlobalWordOrder(*g);
    // 32 voices go from 00 20 to 20 00 and the tune from AB E0 to E0 AB. Each word is turned round
    // in its own place; the two do not change places with each other.
    const uint8_t image[] = {0x00, 0x00, 0x11, 0x20, 0x00, 0xE0, 0xAB, 0x22};
    EXPECT_EQ(0, std::memcmp(g->b, image, sizeof image));
    // Swapping is its own inverse, so the same call serves for both directions. An odd number of
    // calls leaves the record in image order, where the accessors would read wrong values.
    SwapGlobalWordOrder(*g);
    EXPECT_EQ(GlobalMaxVoices(*g), 32);
    EXPECT_EQ(GlobalMasterTune(*g), 44000);
}

TEST(PartRecord, OffsetsOfTrackIds18To25)
{
    using M = tagN6MainParam;
    using MC = FieldCase<M>;
    // Eight signed bytes in a row. Negative values are stored in two's complement, so -50 is 0xCE
    // and -7 is 0xF9, and the getters must extend the sign to give them back.
    CheckFieldCases<M>({
        MC{"OscBalance", [](M& m) { SetMainOscBalance(m, -50); }, [](const M& m) { return MainOscBalance(m); }, -50, 0, {0xCE}},
        MC{"VdfCutoff", [](M& m) { SetMainVdfCutoff(m, 50); }, [](const M& m) { return MainVdfCutoff(m); }, 50, 1, {50}},
        MC{"Resonance", [](M& m) { SetMainResonance(m, -1); }, [](const M& m) { return MainResonance(m); }, -1, 2, {0xFF}},
        MC{"VdfEgIntensity", [](M& m) { SetMainVdfEgIntensity(m, 3); }, [](const M& m) { return MainVdfEgIntensity(m); }, 3, 3, {3}},
        MC{"AttackTime", [](M& m) { SetMainAttackTime(m, 4); }, [](const M& m) { return MainAttackTime(m); }, 4, 4, {4}},
        MC{"DecayTime", [](M& m) { SetMainDecayTime(m, 5); }, [](const M& m) { return MainDecayTime(m); }, 5, 5, {5}},
        MC{"ReleaseTime", [](M& m) { SetMainReleaseTime(m, 6); }, [](const M& m) { return MainReleaseTime(m); }, 6, 6, {6}},
        MC{"DryEffectBalance", [](M& m) { SetMainDryEffectBalance(m, -7); }, [](const M& m) { return MainDryEffectBalance(m); }, -7, 7, {0xF9}},
    });
    // The track ids run in the same order as the bytes, so an id's offset is the id less 18: 18 is
    // byte 0 and 25 is byte 7. Moving a field in the record would break this mapping.
    EXPECT_EQ(MainOfs::TrackId(18), MainOfs::OscBalance);
    EXPECT_EQ(MainOfs::TrackId(25), MainOfs::DryEffectBalance);
}

TEST(OriginalValueRecord, TwinFieldsOfBothOscillators)
{
    using O = tagN6ProgOrgParam;
    using OC = FieldCase<O>;
    // The two oscillators' values lie side by side, so a field's offset is that of its pair plus
    // the oscillator index: the cutoffs are at 2 and 3, the amplifier decay times at 14 and 15.
    // The resonance setter takes the raw byte while the getter gives only the value, so 0x85 is
    // stored whole and read as 5. The four effect balances start at 20, two for each effect, which
    // puts index 3 at 23.
    CheckFieldCases<O>({
        OC{"Vda1OscLevel", [](O& o) { SetOrgVdaOscLevel(o, 0, 99); }, [](const O& o) { return OrgVdaOscLevel(o, 0); }, 99, 0, {99}},
        OC{"Vda2OscLevel", [](O& o) { SetOrgVdaOscLevel(o, 1, 98); }, [](const O& o) { return OrgVdaOscLevel(o, 1); }, 98, 1, {98}},
        OC{"Vdf2Cutoff", [](O& o) { SetOrgVdfCutoff(o, 1, 50); }, [](const O& o) { return OrgVdfCutoff(o, 1); }, 50, 3, {50}},
        OC{"Vdf1Resonance", [](O& o) { SetOrgVdfResonanceByte(o, 0, 0x85); }, [](const O& o) { return OrgVdfResonance(o, 0); }, 5, 4, {0x85}},
        OC{"Vdf2EgIntensity", [](O& o) { SetOrgVdfEgIntensity(o, 1, 7); }, [](const O& o) { return OrgVdfEgIntensity(o, 1); }, 7, 7, {7}},
        OC{"Vdf1EgAttackTime", [](O& o) { SetOrgVdfEgAttackTime(o, 0, 8); }, [](const O& o) { return OrgVdfEgAttackTime(o, 0); }, 8, 8, {8}},
        OC{"Vda2EgAttackTime", [](O& o) { SetOrgVdaEgAttackTime(o, 1, 11); }, [](const O& o) { return OrgVdaEgAttackTime(o, 1); }, 11, 11, {11}},
        OC{"Vdf1EgDecayTime", [](O& o) { SetOrgVdfEgDecayTime(o, 0, 12); }, [](const O& o) { return OrgVdfEgDecayTime(o, 0); }, 12, 12, {12}},
        OC{"Vda2EgDecayTime", [](O& o) { SetOrgVdaEgDecayTime(o, 1, 15); }, [](const O& o) { return OrgVdaEgDecayTime(o, 1); }, 15, 15, {15}},
        OC{"Vdf2EgReleaseTime", [](O& o) { SetOrgVdfEgReleaseTime(o, 1, 17); }, [](const O& o) { return OrgVdfEgReleaseTime(o, 1); }, 17, 17, {17}},
        OC{"Vda1EgReleaseTime", [](O& o) { SetOrgVdaEgReleaseTime(o, 0, 18); }, [](const O& o) { return OrgVdaEgReleaseTime(o, 0); }, 18, 18, {18}},
        OC{"fx1 balance", [](O& o) { SetOrgIFxBalance(o, 0, 100); }, [](const O& o) { return OrgIFxBalance(o, 0); }, 100, 20, {100}},
        OC{"fx2 second balance", [](O& o) { SetOrgIFxBalance(o, 3, 30); }, [](const O& o) { return OrgIFxBalance(o, 3); }, 30, 23, {30}},
    });
}

TEST(EditorRecord, MgSwitchesAndOscillatorBlocks)
{
    using E = tagN6ProgParam;
    using EC = FieldCase<E>;
    // The three MG switches use the same bit, 0x08, in different bytes. The polarity setter takes
    // oscillator, envelope kind, envelope point and value; its byte is 1132 + 52 * oscillator +
    // kind, so oscillator 1 with kind 1 is at 1185. Each point owns one bit in the low half and
    // one in the high half of that byte. Value 0 at point 0 sets just the low bit, 0x01, and value
    // 2 at point 3 sets both, 0x08 and 0x80. There is no getter for this field, so these cases
    // compare the raw byte.
    CheckFieldCases<E>({
        EC{"pitch MG switch", [](E& e) { SetProgParamMgSw(e, 0, true); }, [](const E& e) { return ProgParamMgSw(e, 0); }, 1, 6, {0x08}},
        EC{"VDF MG switch", [](E& e) { SetProgParamMgSw(e, 1, true); }, [](const E& e) { return ProgParamMgSw(e, 1); }, 1, 10, {0x08}},
        EC{"VDA MG switch", [](E& e) { SetProgParamMgSw(e, 2, true); }, [](const E& e) { return ProgParamMgSw(e, 2); }, 1, 15, {0x08}},
        EC{"VDF 2 EG vel polarity attack 0", [](E& e) { SetProgParamEgPolarity(e, 1, 1, 0, 0); }, [](const E& e) { return e.b[1185]; }, 0x01, 1185, {0x01}},
        EC{"VDA 1 EG kbd polarity release 2", [](E& e) { SetProgParamEgPolarity(e, 0, 2, 3, 2); }, [](const E& e) { return e.b[1134]; }, 0x88, 1134, {0x88}},
    });
    // The editor bytes the filter and amplifier parameters write.
    struct {
        int osc;
        std::size_t field;
        std::size_t ofs;
    } const places[] = {
        {0, ProgParamOscOfs::VdfKbdTrackCenter, 1102},   {1, ProgParamOscOfs::VdfKbdTrackCenter, 1154},
        {0, ProgParamOscOfs::VdfEgIntensityVelSens, 1107}, {0, ProgParamOscOfs::VdfEgReleaseLevel, 1115},
        {1, ProgParamOscOfs::VdfEgReleaseLevel, 1167},   {0, ProgParamOscOfs::VdaKbdTrackCenter, 1117},
        {1, ProgParamOscOfs::VdaEgSustainLevel, 1179},   {0, ProgParamOscOfs::VdfEgKbdTrackPolarity, 1132},
        {1, ProgParamOscOfs::VdaEgVelSensPolarity, 1187},
    };
    // The offset is 1092 + 52 * oscillator + field. The filter's keyboard tracking centre is field
    // 10, which gives 1102 and 1154, and the amplifier's velocity polarity of the second
    // oscillator is 1144 + 43 = 1187.
    for (const auto& p : places)
        EXPECT_EQ(ProgParamOfs::Osc(p.osc, p.field), p.ofs);

    // A value outside 0..2 leaves the editor byte as it was.
    auto e = ZeroRecord<E>();
    // Byte 1133 is the one that oscillator 0 and kind 1 select. In 0x5A, bit 2 is clear and bit 6
    // is set, the two bits of point 2, so setting both or clearing both would show.
    e->b[1133] = 0x5A;
    // The last argument, 3, is the first value above the range.
    SetProgParamEgPolarity(*e, 0, 1, 2, 3);
    EXPECT_EQ(e->b[1133], 0x5A);
}

TEST(ModeSelection, CombinationAndMultiShareOneLayoutTwoBytesApart)
{
    using C = tagN6CurCombiParam;
    using M = tagN6CurMultiParam;
    using CC = FieldCase<C>;
    using MC = FieldCase<M>;
    // Fields kept for each track are runs of eight bytes, so the offset is the start of the run
    // plus the track. Drum keys start at 4, which puts track 7 at 11; mutes start at 29 and solos
    // at 37, so mute of track 7 and solo of track 0 are neighbours. Testing the first or last
    // track of a run shows an overlap with the next one. The play mask is one byte for all eight
    // tracks.
    CheckFieldCases<C>({
        CC{"bank", [](C& c) { SetCurCombiBank(c, 22); }, [](const C& c) { return CurCombiBank(c); }, 22, 0, {22}},
        CC{"number", [](C& c) { SetCurCombiNumber(c, 49); }, [](const C& c) { return CurCombiNumber(c); }, 49, 1, {49}},
        CC{"track", [](C& c) { SetCurTrackNum(c, 7); }, [](const C& c) { return CurTrackNum(c); }, 7, 2, {7}},
        CC{"old page", [](C& c) { SetCurOldPage(c, 4); }, [](const C& c) { return CurOldPage(c); }, 4, 3, {4}},
        CC{"drum key of track 7", [](C& c) { SetCurDrumSampleIndex(c, 7, 127); }, [](const C& c) { return CurDrumSampleIndex(c, 7); }, 127, 11, {127}},
        CC{"kbd chase of track 0", [](C& c) { SetCurKbdChase(c, 0, 1); }, [](const C& c) { return CurKbdChase(c, 0); }, 1, 12, {1}},
        CC{"master fx shown", [](C& c) { SetCurMFxNum(c, 1); }, [](const C& c) { return CurMFxNum(c); }, 1, 20, {1}},
        CC{"insert fx shown track 1", [](C& c) { SetCurIFxNum(c, 1, 1); }, [](const C& c) { return CurIFxNum(c, 1); }, 1, 22, {1}},
        CC{"mute track 7", [](C& c) { SetCurMute(c, 7, 1); }, [](const C& c) { return CurMute(c, 7); }, 1, 36, {1}},
        CC{"solo track 0", [](C& c) { SetCurSolo(c, 0, 1); }, [](const C& c) { return CurSolo(c, 0); }, 1, 37, {1}},
        CC{"play mask", [](C& c) { SetCurPlayMask(c, 0xA5); }, [](const C& c) { return CurPlayMask(c); }, 0xA5, 45, {0xA5}},
        CC{"performance link track 2", [](C& c) { SetCurPerformanceLink(c, 2, 1); }, [](const C& c) { return CurPerformanceLink(c, 2); }, 1, 48, {1}},
        CC{"performance table", [](C& c) { SetCurPerformanceTable(c, 1); }, [](const C& c) { return CurPerformanceTable(c); }, 1, 54, {1}},
        CC{"easy-edit link track 7", [](C& c) { SetCurEasyEditLink(c, 7, 1); }, [](const C& c) { return CurEasyEditLink(c, 7); }, 1, 62, {1}},
        CC{"easy VDF track 0", [](C& c) { SetCurEasyEditVdf(c, 0, 0xF1); }, [](const C& c) { return CurEasyEditVdf(c, 0); }, 0xF1, 63, {0xF1}},
        CC{"easy VDF EG track 7", [](C& c) { SetCurEasyEditVdfEg(c, 7, 0x31); }, [](const C& c) { return CurEasyEditVdfEg(c, 7); }, 0x31, 78, {0x31}},
        CC{"easy VDA EG track 0", [](C& c) { SetCurEasyEditVdaEg(c, 0, 0xC0); }, [](const C& c) { return CurEasyEditVdaEg(c, 0); }, 0xC0, 79, {0xC0}},
        CC{"link all on", [](C& c) { SetCurPerformanceLinkAllOn(c, 1); }, [](const C& c) { return CurPerformanceLinkAllOn(c); }, 1, 87, {1}},
        CC{"link all off", [](C& c) { SetCurPerformanceLinkAllOff(c, 1); }, [](const C& c) { return CurPerformanceLinkAllOff(c); }, 1, 88, {1}},
    });
    // The same accessor names work on the multi record, which has no bank and number, so each
    // offset is two less: the track moves from 2 to 0, the last mute from 36 to 34, the play mask
    // from 45 to 43 and the last link flag from 88 to 86. Inserting a field into the shared part
    // has to move both records together.
    CheckFieldCases<M>({
        MC{"track", [](M& m) { SetCurTrackNum(m, 5); }, [](const M& m) { return CurTrackNum(m); }, 5, 0, {5}},
        MC{"old page", [](M& m) { SetCurOldPage(m, 4); }, [](const M& m) { return CurOldPage(m); }, 4, 1, {4}},
        MC{"mute track 7", [](M& m) { SetCurMute(m, 7, 1); }, [](const M& m) { return CurMute(m, 7); }, 1, 34, {1}},
        MC{"play mask", [](M& m) { SetCurPlayMask(m, 0xFF); }, [](const M& m) { return CurPlayMask(m); }, 0xFF, 43, {0xFF}},
        MC{"link all off", [](M& m) { SetCurPerformanceLinkAllOff(m, 1); }, [](const M& m) { return CurPerformanceLinkAllOff(m); }, 1, 86, {1}},
    });
}

TEST(ModeSelection, ProgramModeAndPackedEasyEditBytes)
{
    using P = tagN6CurProgModeParam;
    using PC = FieldCase<P>;
    // Program mode has a single part, so the accessors take no track and each field is one byte,
    // here in bytes 0 to 10 of the 19.
    CheckFieldCases<P>({
        PC{"old page", [](P& p) { SetCurProgModeOldPage(p, 4); }, [](const P& p) { return CurProgModeOldPage(p); }, 4, 0, {4}},
        PC{"drum key", [](P& p) { SetCurProgModeDrumSampleIndex(p, 60); }, [](const P& p) { return CurProgModeDrumSampleIndex(p); }, 60, 1, {60}},
        PC{"kbd chase", [](P& p) { SetCurProgModeKbdChase(p, 1); }, [](const P& p) { return CurProgModeKbdChase(p); }, 1, 2, {1}},
        PC{"insert fx shown", [](P& p) { SetCurProgModeIFxNum(p, 1); }, [](const P& p) { return CurProgModeIFxNum(p); }, 1, 3, {1}},
        PC{"mute", [](P& p) { SetCurProgModeMute(p, 1); }, [](const P& p) { return CurProgModeMute(p); }, 1, 4, {1}},
        PC{"solo", [](P& p) { SetCurProgModeSolo(p, 1); }, [](const P& p) { return CurProgModeSolo(p); }, 1, 5, {1}},
        PC{"play mask", [](P& p) { SetCurProgModePlayMask(p, 0xFF); }, [](const P& p) { return CurProgModePlayMask(p); }, 0xFF, 6, {0xFF}},
        PC{"easy-edit link", [](P& p) { SetCurProgModeEasyEditLink(p, 1); }, [](const P& p) { return CurProgModeEasyEditLink(p); }, 1, 7, {1}},
        PC{"easy VDF", [](P& p) { SetCurProgModeEasyEditVdf(p, 1); }, [](const P& p) { return CurProgModeEasyEditVdf(p); }, 1, 8, {1}},
        PC{"easy VDF EG", [](P& p) { SetCurProgModeEasyEditVdfEg(p, 2); }, [](const P& p) { return CurProgModeEasyEditVdfEg(p); }, 2, 9, {2}},
        PC{"easy VDA EG", [](P& p) { SetCurProgModeEasyEditVdaEg(p, 3); }, [](const P& p) { return CurProgModeEasyEditVdaEg(p); }, 3, 10, {3}},
    });

    // One byte holds the oscillator in the low bits and an envelope point of two bits for the
    // filter and for the amplifier, in bits 4 to 5 and 6 to 7. Oscillator 1 gives 0x01, point 3
    // adds 0x30 and point 2 adds 0x80, together 0xB1.
    uint8_t packed = 0;
    // Each call returns a new byte and leaves its argument alone, so the result must be assigned
    // back.
    packed = WithEasyEditOsc(packed, 1);
    packed = WithEasyEditEgPoint(packed, 0, 3);
    packed = WithEasyEditEgPoint(packed, 1, 2);
    EXPECT_EQ(packed, 0xB1);
    EXPECT_EQ(EasyEditOsc(packed), 1);
    EXPECT_EQ(EasyEditEgPoint(packed, 0), 3);
    EXPECT_EQ(EasyEditEgPoint(packed, 1), 2);
    // Point 0 has to clear the old bits, not just add new ones: 0xFF loses only bits 4 and 5 and
    // becomes 0xCF.
    EXPECT_EQ(WithEasyEditEgPoint(0xFF, 0, 0), 0xCF);
}

TEST(DataHeader, WrittenBigEndianAndCheckedOnMagicSizeAndIdentifier)
{
    const tagN6DataHeader h = MakeDataHeader(kN6AllDataKind);
    // Written out by hand so that the layout is pinned down without the functions under test:
    // magic in 0 to 3, size in 4 to 7, a version in 8 to 11, the plug-in identifier in 16 to 19
    // and the second version in 20 to 23. The size 0x00358374 is 3507060, high byte first on any
    // machine. Saved files depend on these positions, so a change here means that older files no
    // longer load.
    const uint8_t want[32] = {'n', '6', 'a', ' ', 0x00, 0x35, 0x83, 0x74, 0x01, 0x00, 0x04, 0x00, 0, 0, 0, 0,
                              'Q', 'V', 'R', 'T', 0x01, 0x00, 0x04, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(h.b, want, 32));
    EXPECT_EQ(DataHeaderSize(h), 3507060u);
    EXPECT_EQ(DataHeaderVersion2(h), kN6DataVersion);

    // Only the identifier and the kind vary the verdict here. Version 0 and the compressed flag
    // are both let through, so code that reads the data after the header has to deal with them
    // itself.
    struct {
        const char* what;
        tagN6DataHeader header;
        N6DataKind kind;
        bool accepted;
    } const cases[] = {
        {"own kind", MakeDataHeader(kN6ProgDataKind), kN6ProgDataKind, true},
        {"any version", MakeDataHeader(kN6CombiDataKind, kN6FxId, 0), kN6CombiDataKind, true},
        {"compressed flag", MakeDataHeader(kN6AllDataKind, kN6FxId, kN6DataVersion, kN6DataFlagCompressed), kN6AllDataKind, true},
        {"other plug-in", MakeDataHeader(kN6MultiDataKind, N6FourCC("ABCD")), kN6MultiDataKind, false},
        {"other kind", MakeDataHeader(kN6MultiDataKind), kN6CombiDataKind, false},
        {"cmap", MakeDataHeader(kN6CCMapDataKind), kN6CCMapDataKind, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDataHeaderOf(c.header, c.kind), c.accepted) << c.what;

    tagN6DataHeader wrongSize = MakeDataHeader(kN6CCMapDataKind);
    // Magic and identifier are still right, so the refusal can only come from the size, which must
    // match the kind exactly and not just be large enough.
    SetDataHeaderSize(wrongSize, 288);
    EXPECT_FALSE(IsDataHeaderOf(wrongSize, kN6CCMapDataKind));
    // The stated size leaves out the eight bytes of the magic and of the size field itself. For a
    // program file, 34106 - 8 = 34098, or 0x8532, so byte 7, the lowest of the size, is 0x32.
    EXPECT_EQ(MakeDataHeader(kN6FxpDataKind).b[7], (34106 - 8) & 0xFF);
}

}  // namespace

namespace {

TEST(GlobalRecord, OnlyUserScalesTakeMicroTuneEdits)
{
    // Scales 0 to 3 are fixed, including rows 2 and 3, whose tunings the default global record
    // fills in. An edit there would alter a built-in scale.
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE(GlobalScaleIsUser(t)) << t;
    for (int t = 4; t < 16; ++t)
        EXPECT_TRUE(GlobalScaleIsUser(t)) << t;
    // The tuning table has 16 rows, 0 to 15, so 16 must not count as a user scale: an edit to that
    // row would start at byte 207 and overwrite the controller map.
    EXPECT_FALSE(GlobalScaleIsUser(16));
}

}  // namespace
