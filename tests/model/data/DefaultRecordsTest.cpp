// The default records, byte for byte. The expected images are written out
// here independently of the tables that build them.
#include "model/data/CN6HostInitialize.h"

#include "tests/model/data/RecordTestUtil.h"

#include <vector>

using n6rectest::SameBytes;
using n6rectest::ZeroRecord;

namespace {

using I = CN6HostInitialize;

template <class R>
std::vector<uint8_t> Bytes(const R& r)
{
    // The length comes from sizeof, so a record that grew or shrank fails the vector comparison on
    // size as well as on content.
    return std::vector<uint8_t>(r.b, r.b + sizeof(R));
}

std::vector<uint8_t> Zeros(std::size_t n) { return std::vector<uint8_t>(n, 0); }

TEST(DefaultRecords, SmallTemplatesAreByteExact)
{
    EXPECT_EQ(Bytes(I::sm_mInitTgDrumParam),
              (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));

    // The insert effect record is 25 bytes. The master effect record below is four bytes longer,
    // shares bytes 6 and 7 and differs in byte 8.
    std::vector<uint8_t> ifx = Zeros(25);
    ifx[6] = 0x81;
    ifx[7] = 0xE5;
    ifx[8] = 0x3C;
    EXPECT_EQ(Bytes(I::sm_mInitIFxEffectParam), ifx);
    EXPECT_EQ(FxOn(I::sm_mInitIFxEffectParam, 0), 0);
    EXPECT_EQ(FxOn(I::sm_mInitIFxEffectParam, 1), 1);
    EXPECT_EQ(FxPlacement(I::sm_mInitIFxEffectParam), 1);

    std::vector<uint8_t> mfx = Zeros(29);
    mfx[6] = 0x81;
    mfx[7] = 0xE5;
    mfx[8] = 0x1F;
    mfx[25] = 1;
    mfx[26] = 2;
    mfx[27] = 99;
    mfx[28] = 99;
    EXPECT_EQ(Bytes(I::sm_mInitMFxEffectParam), mfx);

    const std::vector<uint8_t> timbre{0x00, 0x00, 0x50, 0x00, 0x00, 0x01, 0x02, 0x32, 0x7F, 0x00,
                                      0x7F, 0x01, 0x0F, 0x10, 0x01, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(Bytes(I::sm_mInitTimbreParam), timbre);
    // A combination's timbre differs from the one used by multis and program mode in just three
    // bytes: the insert effect switch goes from 1 to 0 and the two sends from 0 to 99.
    std::vector<uint8_t> combiTimbre = timbre;
    combiTimbre[14] = 0;
    combiTimbre[15] = 99;
    combiTimbre[16] = 99;
    EXPECT_EQ(Bytes(I::sm_mInitCombiTimbreParam), combiTimbre);

    // Fields come in pairs, one byte for each oscillator: levels in 0 and 1, cutoffs in 2 and 3,
    // resonances in 4 and 5, and the filter and amplifier decay times in 12 to 15.
    std::vector<uint8_t> org = Zeros(40);
    for (int i : {0, 1, 2, 3})
        org[i] = 99;
    org[4] = org[5] = 0x80;
    for (int i : {12, 13, 14, 15})
        org[i] = 49;
    EXPECT_EQ(Bytes(I::sm_mInitProgOrgParam), org);

    EXPECT_EQ(Bytes(I::sm_mInitMainParam), Zeros(25));

    // Byte 3 is the old page and byte 45 the play mask, with all eight bits set. The multi record
    // has no bank and number in front, so the same two fields sit at 1 and 43; the program mode
    // record has them at 0 and 6.
    std::vector<uint8_t> curCombi = Zeros(95);
    curCombi[3] = 4;
    curCombi[45] = 0xFF;
    EXPECT_EQ(Bytes(I::sm_mInitCurCombiParam), curCombi);
    std::vector<uint8_t> curMulti = Zeros(93);
    curMulti[1] = 4;
    curMulti[43] = 0xFF;
    EXPECT_EQ(Bytes(I::sm_mInitCurMultiParam), curMulti);
    std::vector<uint8_t> curProg = Zeros(19);
    curProg[0] = 4;
    curProg[6] = 0xFF;
    EXPECT_EQ(Bytes(I::sm_mInitCurProgModeParam), curProg);
}

TEST(DefaultRecords, EditorRecordHoldsOnlyTheThreeDecayTimesOfEachOscillator)
{
    std::vector<uint8_t> osc = Zeros(52);
    osc[3] = osc[18] = osc[32] = 49;
    EXPECT_EQ(Bytes(I::sm_mInitOscParam), osc);

    // The two 52-byte oscillator blocks start at 1092 and 1144, so 49 is expected at 1095, 1110
    // and 1124 and again at 1147, 1162 and 1176. Every other byte, including the 12 after the
    // second block, must be zero.
    std::vector<uint8_t> want = Zeros(1208);
    for (std::size_t base : {std::size_t{1092}, std::size_t{1144}})
        for (std::size_t f : {3, 18, 32})
            want[base + f] = 49;
    EXPECT_EQ(Bytes(I::sm_mInitProgParam), want);
    for (int mg = 0; mg < 3; ++mg)
        EXPECT_EQ(ProgParamMgSw(I::sm_mInitProgParam, mg), 0);
}

TEST(DefaultRecords, DrumKitHas128IdenticalKeysAndAZeroTail)
{
    const DRUMKIT& kit = I::sm_mInitTgDrumkitParam;
    // Twelve letters and the terminator fill the 13-byte name, so the keys start at byte 13.
    EXPECT_EQ(0, std::memcmp(kit.b, "Init Drumkit\0", 13));
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(Bytes(DrumKitKey(kit, k)), Bytes(I::sm_mInitTgDrumParam)) << "key " << k;
    // 128 keys of 13 bytes take 1664 bytes after the name, so they end at 1677 and the tail is the
    // last 12 bytes of the 1689.
    for (std::size_t i = 1677; i < 1689; ++i)
        EXPECT_EQ(kit.b[i], 0) << "byte " << i;
    // The last key is read here and the first below, so a wrong stride in DrumKitKey would show.
    // The pan of 50 is the 0x32 in the key template.
    EXPECT_EQ(DrumKeyInstNoteOn(DrumKitKey(kit, 127)), 1);
    EXPECT_EQ(DrumKeyInstPan(DrumKitKey(kit, 0)), 50);
}

// The default program, written out from its documented bytes.
std::unique_ptr<PROG> ExpectedInitProg()
{
    // Starts from an all-zero record, so each byte not listed below is expected to be zero.
    auto p = ZeroRecord<PROG>();
    std::memcpy(p->b, "Init Prog   \0", 13);
    // Offset and value of each non-zero byte between the name and the drum kit. The first three
    // are bytes 6 to 8 of the insert effect record, which therefore starts at 59. The eight
    // entries from 92 to 119 return 41 bytes later, from 133 to 160, once for each oscillator.
    const struct {
        std::size_t ofs;
        uint8_t v;
    } core[] = {{65, 0x81}, {66, 0xE5}, {67, 0x3C}, {87, 49},  {92, 99},  {93, 0x80}, {102, 49},
                {108, 99},  {115, 99},  {116, 49},  {117, 99}, {119, 99}, {133, 99},  {134, 0x80},
                {143, 49},  {149, 99},  {156, 99},  {157, 49}, {158, 99}, {160, 99}};
    for (const auto& c : core)
        p->b[c.ofs] = c.v;
    // The kit is taken from its template, which the drum kit test checks on its own, and it fills
    // bytes 178 to 1866.
    std::memcpy(p->b + 178, I::sm_mInitTgDrumkitParam.b, 1689);
    return p;
}

TEST(DefaultRecords, ProgramIsASingleOscillatorInitProg)
{
    const PROG& p = I::sm_mInitTgProgParam;
    EXPECT_TRUE(SameBytes(p, *ExpectedInitProg()));
    EXPECT_EQ(ProgOscMode(p), 0);
    for (int mg = 0; mg < 3; ++mg)
        EXPECT_EQ(ProgMgOscSelect(p, mg), 0) << "MG " << mg;
    // Ties the bytes written out above to the insert effect template, so a change to just one of
    // them is noticed.
    EXPECT_EQ(Bytes(ProgInsertFx(p)), Bytes(I::sm_mInitIFxEffectParam));
    EXPECT_EQ(ProgVdfResonanceSw(p, 0), 0);
    EXPECT_EQ(ProgVdfResonanceSw(p, 1), 0);
    EXPECT_EQ(ProgDrumKitBank(p), 0);
    EXPECT_EQ(ProgDrumKitNumber(p), 0);
}

TEST(DefaultRecords, CombinationCarriesEightInitProgs)
{
    const COMBI& c = I::sm_mInitCombiParam;
    EXPECT_EQ(0, std::memcmp(c.b, "Init Combi  \0", 13));
    EXPECT_EQ(Bytes(CombiMasterFx(c)), Bytes(I::sm_mInitMFxEffectParam));
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Bytes(CombiTimbre(c, t)), Bytes(I::sm_mInitCombiTimbreParam));
        // The opposite of the multi timbres, whose switch is 1 and comes from the same byte 14.
        EXPECT_EQ(TimbreIfxSwitch(CombiTimbre(c, t)), 0);
        EXPECT_EQ(TimbreSend1(CombiTimbre(c, t)), 99);
        EXPECT_EQ(TimbreSend2(CombiTimbre(c, t)), 99);
        EXPECT_TRUE(SameBytes(CombiProg(c, t), I::sm_mInitTgProgParam));
    }
    // The name takes 13 bytes, the master effects 29 and eight timbres of 19 bytes 152, which ends
    // at 194. The 12 bytes from there must stay zero.
    for (std::size_t i = 194; i < 206; ++i)
        EXPECT_EQ(c.b[i], 0) << "byte " << i;
}

TEST(DefaultRecords, MultiTracksAreSwitchedOff)
{
    const MULTI& m = I::sm_mInitTgMultiParam;
    EXPECT_EQ(Bytes(MultiMasterFx(m)), Bytes(I::sm_mInitMFxEffectParam));
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Bytes(MultiTimbre(m, t)), Bytes(I::sm_mInitTimbreParam));
        // The raw byte is checked beside the accessor, so a wrong mask in TimbreOff cannot hide a
        // wrong template.
        EXPECT_EQ(MultiTimbre(m, t).b[13], 0x10);
        EXPECT_EQ(TimbreOff(MultiTimbre(m, t)), 1);
        EXPECT_EQ(TimbreIfxSwitch(MultiTimbre(m, t)), 1);
        EXPECT_TRUE(SameBytes(MultiProg(m, t), I::sm_mInitTgProgParam));
    }
}

TEST(DefaultRecords, ProgramModeRecordIsTimbreThenInitProg)
{
    const PROG_MODE& r = I::sm_mInitTgProgModeParam;
    EXPECT_EQ(Bytes(ProgModeTimbre(r)), Bytes(I::sm_mInitTimbreParam));
    EXPECT_TRUE(SameBytes(ProgModeProg(r), I::sm_mInitTgProgParam));
}

TEST(DefaultRecords, GlobalRecord)
{
    // Bytes 3 to 6 are two words, high byte first: 0x0080 is 128 voices and 0xABE0 is a master
    // tune of 44000. The 7 in byte 1 sets the three filter bits and leaves the pitch bend bit,
    // 0x08, clear.
    std::vector<uint8_t> want = Zeros(495);
    want[1] = 7;
    want[3] = 0x00;
    want[4] = 0x80;
    want[5] = 0xAB;
    want[6] = 0xE0;
    want[10] = 2;
    want[11] = 7;
    want[12] = want[13] = want[14] = 1;
    // Tuning offsets for the twelve keys from C. Rows are 12 bytes long and start at byte 15, so
    // row 2 is at 39 and row 3 at 51. Negative values are stored in two's complement: -32 becomes
    // 0xE0.
    const int8_t major[12] = {0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12};
    const int8_t minor[12] = {0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12};
    for (int i = 0; i < 12; ++i) {
        want[39 + i] = static_cast<uint8_t>(major[i]);
        want[51 + i] = static_cast<uint8_t>(minor[i]);
    }
    // Each controller has a target byte followed by a switch byte. The target is 0xFF for no
    // assignment and the switch stays 0.
    for (int c = 0; c < 128; ++c)
        want[207 + 2 * c] = 0xFF;
    EXPECT_EQ(Bytes(I::sm_mInitGlobalParam), want);

    const tagN6GlobalParam& g = I::sm_mInitGlobalParam;
    EXPECT_EQ(GlobalMaxVoices(g), 128);
    EXPECT_EQ(GlobalMasterTune(g), 44000);
    EXPECT_TRUE(GlobalFilterAfterTouch(g) && GlobalFilterProgram(g) && GlobalFilterControl(g));
    EXPECT_FALSE(GlobalPitchBendValid(g));
    EXPECT_EQ(GlobalMicroTune(g, 2, 6), -32);
    EXPECT_EQ(GlobalMicroTune(g, 3, 10), 18);
    EXPECT_EQ(GlobalCCMapTarget(g, 95), 0xFF);
    EXPECT_EQ(GlobalCCMapEnabled(g, 95), 0);
}

TEST(DefaultRecords, DryEffectBalancePerType)
{
    struct {
        int type;
        uint8_t first, second;
    } const rows[] = {
        {0, 0, 0},     {1, 40, 40},   {3, 40, 40},   {4, 60, 60},   {5, 40, 40},    {9, 40, 40},
        {10, 30, 30},  {11, 30, 30},  {12, 40, 40},  {13, 40, 40},  {14, 60, 60},   {15, 75, 75},
        {16, 75, 75},  {17, 40, 40},  {18, 100, 100}, {23, 100, 100}, {24, 50, 100}, {25, 100, 100},
        {26, 30, 40},  {28, 30, 40},  {29, 30, 30},  {30, 30, 40},  {31, 30, 60},   {32, 30, 75},
        {33, 30, 100}, {34, 100, 100},
    };
    // The table holds two values for each type, at 2 * type and the byte after. Types such as 24,
    // with 50 and 100, would show the two being mixed up.
    for (const auto& r : rows) {
        EXPECT_EQ(I::sm_aiInitDryEffectBalance[2 * r.type], r.first) << "type " << r.type;
        EXPECT_EQ(I::sm_aiInitDryEffectBalance[2 * r.type + 1], r.second) << "type " << r.type;
        EXPECT_EQ(I::InitDryEffectBalance(r.type, 1), r.second) << "type " << r.type;
    }
    EXPECT_EQ(I::sm_aiInitDryEffectBalance[70], 0);
    EXPECT_EQ(I::sm_aiInitDryEffectBalance[71], 0);
    // Type 35 gives zero, and a negative type must be caught before indexing, since -1 with the
    // second value would read the entry before the table.
    EXPECT_EQ(I::InitDryEffectBalance(35, 0), 0);
    EXPECT_EQ(I::InitDryEffectBalance(-1, 1), 0);
}

// The defaults are complete before any dynamic initialiser runs, so another
// file's static objects may copy them.
const PROG g_copiedAtStartUp = I::sm_mInitTgProgParam;

TEST(DefaultRecords, CompleteBeforeOtherStaticInitialisers)
{
    EXPECT_TRUE(SameBytes(g_copiedAtStartUp, I::sm_mInitTgProgParam));
    // The first letter of the drum kit's name. Without this check, two records that were both
    // still zero would compare equal.
    EXPECT_EQ(g_copiedAtStartUp.b[178], 'I');
}

}  // namespace
