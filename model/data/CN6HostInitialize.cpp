#include "model/data/CN6HostInitialize.h"

namespace {

using N6RecordBytes::Copy;

// ---- Templates (constant data) ---------------------------------------------

// No drum sound, instrument key 0, note-on enabled, bus 0, pan 50, no
// offsets, no exclusive group.
constexpr DRUM_KEY kDrumKey{{0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x32, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};

// Both types 0, balances 0, Pan3 on at 1, Pan4 on at 101, effect 1 off,
// effect 2 on, placement 1 (and bit 5), parameter blocks zero.
constexpr INSERT_FX kIFx{{0, 0, 0, 0, 0, 0, 0x81, 0xE5, 0x3C}};

// As above with both effects on; returns to buses 1 and 2 at level 99.
constexpr MASTER_FX kMFx{{0, 0, 0, 0, 0, 0, 0x81, 0xE5, 0x1F, 0, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 99, 99}};

// Program 0 of bank 0, level 80, buses 1 and 2, pan 50, key window 127..0,
// velocity window 127..1, all receive switches on, channel 0 switched off,
// insert effect on, sends 0, send buses 0 and 1.
constexpr TIMBRE kTimbre{{0x00, 0x00, 0x50, 0x00, 0x00, 0x01, 0x02, 0x32, 0x7F, 0x00, 0x7F, 0x01,
                          0x0F, 0x10, 0x01, 0x00, 0x00, 0x00, 0x01}};

// A combination timbre: insert effect off, both sends at 99.
constexpr TIMBRE kCombiTimbre{{0x00, 0x00, 0x50, 0x00, 0x00, 0x01, 0x02, 0x32, 0x7F, 0x00, 0x7F, 0x01,
                               0x0F, 0x10, 0x00, 0x63, 0x63, 0x00, 0x01}};

constexpr tagN6ProgOscParam MakeOscParam()
{
    tagN6ProgOscParam o{};
    o.b[ProgParamOscOfs::PitchEgDecayTime] = 49;
    o.b[ProgParamOscOfs::VdfEgDecayTime] = 49;
    o.b[ProgParamOscOfs::VdaEgDecayTime] = 49;
    return o;
}
constexpr tagN6ProgOscParam kOscParam = MakeOscParam();

constexpr tagN6ProgOrgParam kOrg{{99, 99, 99, 99, 0x80, 0x80, 0, 0, 0, 0, 0, 0, 49, 49, 49, 49}};

constexpr tagN6MainParam kMain{};

constexpr tagN6CurCombiParam MakeCurCombi()
{
    tagN6CurCombiParam r{};
    r.b[CurCombiOfs::OldPage] = 4;
    r.b[CurCombiOfs::PlayMask] = 0xFF;
    return r;
}
constexpr tagN6CurMultiParam MakeCurMulti()
{
    tagN6CurMultiParam r{};
    r.b[CurMultiOfs::OldPage] = 4;
    r.b[CurMultiOfs::PlayMask] = 0xFF;
    return r;
}
constexpr tagN6CurProgModeParam MakeCurProgMode()
{
    tagN6CurProgModeParam r{};
    r.b[CurProgModeOfs::OldPage] = 4;
    r.b[CurProgModeOfs::PlayMask] = 0xFF;
    return r;
}

// Non-zero bytes of the global record (the controller map is added below).
struct ByteValue {
    uint16_t ofs;
    uint8_t value;
};
constexpr ByteValue kGlobalBytes[] = {
    {1, 7},                      // FilterAfterTouch, FilterProgram, FilterControl
    {3, 0x00}, {4, 0x80},        // voice count 128, replaced by the model
    {5, 0xAB}, {6, 0xE0},        // master tune 44000
    {10, 2},                     // output gain x1
    {11, 7},                     // output pairs, replaced by the model
    {12, 1}, {13, 1}, {14, 1},   // automation, key focus, tool tips
};
// Scale rows 2 (major) and 3 (minor).
constexpr int8_t kScaleMajor[12] = {0, -30, 4, 15, -14, -2, -32, 2, -28, -16, 17, -12};
constexpr int8_t kScaleMinor[12] = {0, 33, 4, 16, -14, -2, 31, 2, 14, -16, 18, -12};

constexpr tagN6GlobalParam MakeGlobal()
{
    tagN6GlobalParam g{};
    for (const ByteValue& v : kGlobalBytes)
        g.b[v.ofs] = v.value;
    for (int pc = 0; pc < GlobalOfs::ScaleSize; ++pc) {
        g.b[GlobalOfs::Scale(2, pc)] = static_cast<uint8_t>(kScaleMajor[pc]);
        g.b[GlobalOfs::Scale(3, pc)] = static_cast<uint8_t>(kScaleMinor[pc]);
    }
    for (int cc = 0; cc < GlobalOfs::CCMapCount; ++cc) {
        g.b[GlobalOfs::CCMapTarget(cc)] = GlobalOfs::CCMapNone;
        g.b[GlobalOfs::CCMapEnabled(cc)] = 0;
    }
    return g;
}

// Non-zero bytes of the default program core, apart from the name and the
// INSERT_FX block.
constexpr ByteValue kProgCoreBytes[] = {
    {87, 49},                                  // osc 1 pitch EG decay time
    {92, 99}, {93, 0x80},                      // VDF 1 cutoff, resonance off
    {102, 49},                                 // VDF 1 EG decay time
    {108, 99},                                 // VDA 1 oscillator level
    {115, 99}, {116, 49}, {117, 99}, {119, 99},  // VDA 1 EG attack level, decay, break point, sustain
    {133, 99}, {134, 0x80},                    // VDF 2 cutoff, resonance off
    {143, 49},                                 // VDF 2 EG decay time
    {149, 99},                                 // VDA 2 oscillator level
    {156, 99}, {157, 49}, {158, 99}, {160, 99},  // VDA 2 EG attack level, decay, break point, sustain
};

// ---- Expansion, in the order each step's inputs are complete ----------------

constexpr tagN6ProgParam MakeProgParam()
{
    tagN6ProgParam e{};
    Copy(e.b, ProgParamOfs::Osc1Block, kOscParam.b, sizeof kOscParam.b);
    Copy(e.b, ProgParamOfs::Osc2Block, kOscParam.b, sizeof kOscParam.b);
    return e;
}

constexpr DRUMKIT MakeDrumKit()
{
    DRUMKIT kit{};
    N6RecordBytes::SetName12(kit.b, DrumKitOfs::Name, "Init Drumkit");
    for (int k = 0; k < DrumKitOfs::KeyCount; ++k)
        Copy(kit.b, DrumKitOfs::Key(k), kDrumKey.b, sizeof kDrumKey.b);
    return kit;
}
constexpr DRUMKIT kDrumKit = MakeDrumKit();

constexpr PROG MakeProg()
{
    PROG p{};
    N6RecordBytes::SetName12(p.b, ProgOfs::Name, "Init Prog");
    for (const ByteValue& v : kProgCoreBytes)
        p.b[v.ofs] = v.value;
    Copy(p.b, ProgOfs::InsertFx, kIFx.b, sizeof kIFx.b);
    Copy(p.b, ProgOfs::DrumKit, kDrumKit.b, sizeof kDrumKit.b);
    p.b[ProgOfs::DrumKitBank] = 0;
    p.b[ProgOfs::DrumKitNumber] = 0;
    return p;
}
constexpr PROG kProg = MakeProg();

constexpr COMBI MakeCombi()
{
    COMBI c{};
    N6RecordBytes::SetName12(c.b, CombiOfs::Name, "Init Combi");
    Copy(c.b, CombiOfs::MasterFx, kMFx.b, sizeof kMFx.b);
    for (int t = 0; t < CombiOfs::TrackCount; ++t)
        Copy(c.b, CombiOfs::Timbre(t), kCombiTimbre.b, sizeof kCombiTimbre.b);
    for (int t = 0; t < CombiOfs::TrackCount; ++t)
        Copy(c.b, CombiOfs::Prog(t), kProg.b, sizeof kProg.b);
    return c;
}

constexpr MULTI MakeMulti()
{
    MULTI m{};
    Copy(m.b, MultiOfs::MasterFx, kMFx.b, sizeof kMFx.b);
    for (int t = 0; t < MultiOfs::TrackCount; ++t)
        Copy(m.b, MultiOfs::Timbre(t), kTimbre.b, sizeof kTimbre.b);
    for (int t = 0; t < MultiOfs::TrackCount; ++t)
        Copy(m.b, MultiOfs::Prog(t), kProg.b, sizeof kProg.b);
    return m;
}

constexpr PROG_MODE MakeProgMode()
{
    PROG_MODE r{};
    Copy(r.b, ProgModeOfs::Timbre, kTimbre.b, sizeof kTimbre.b);
    Copy(r.b, ProgModeOfs::Prog, kProg.b, sizeof kProg.b);
    return r;
}

}  // namespace

constinit const DRUM_KEY CN6HostInitialize::sm_mInitTgDrumParam = kDrumKey;
constinit const INSERT_FX CN6HostInitialize::sm_mInitIFxEffectParam = kIFx;
constinit const MASTER_FX CN6HostInitialize::sm_mInitMFxEffectParam = kMFx;
constinit const TIMBRE CN6HostInitialize::sm_mInitTimbreParam = kTimbre;
constinit const TIMBRE CN6HostInitialize::sm_mInitCombiTimbreParam = kCombiTimbre;
constinit const tagN6ProgOscParam CN6HostInitialize::sm_mInitOscParam = kOscParam;
constinit const tagN6ProgOrgParam CN6HostInitialize::sm_mInitProgOrgParam = kOrg;
constinit const tagN6MainParam CN6HostInitialize::sm_mInitMainParam = kMain;
constinit const tagN6CurCombiParam CN6HostInitialize::sm_mInitCurCombiParam = MakeCurCombi();
constinit const tagN6CurMultiParam CN6HostInitialize::sm_mInitCurMultiParam = MakeCurMulti();
constinit const tagN6CurProgModeParam CN6HostInitialize::sm_mInitCurProgModeParam = MakeCurProgMode();
constinit const tagN6GlobalParam CN6HostInitialize::sm_mInitGlobalParam = MakeGlobal();

constinit const tagN6ProgParam CN6HostInitialize::sm_mInitProgParam = MakeProgParam();
constinit const DRUMKIT CN6HostInitialize::sm_mInitTgDrumkitParam = kDrumKit;
constinit const PROG CN6HostInitialize::sm_mInitTgProgParam = kProg;
constinit const COMBI CN6HostInitialize::sm_mInitCombiParam = MakeCombi();
constinit const MULTI CN6HostInitialize::sm_mInitTgMultiParam = MakeMulti();
constinit const PROG_MODE CN6HostInitialize::sm_mInitTgProgModeParam = MakeProgMode();

// Effect type -> default balances (first, second).
constinit const uint8_t CN6HostInitialize::sm_aiInitDryEffectBalance[kDryEffectBalanceTypes * 2] = {
    0,   0,    // 0
    40,  40,   // 1
    40,  40,   // 2
    40,  40,   // 3
    60,  60,   // 4
    40,  40,   // 5
    40,  40,   // 6
    40,  40,   // 7
    40,  40,   // 8
    40,  40,   // 9
    30,  30,   // 10
    30,  30,   // 11
    40,  40,   // 12
    40,  40,   // 13
    60,  60,   // 14
    75,  75,   // 15
    75,  75,   // 16
    40,  40,   // 17
    100, 100,  // 18
    100, 100,  // 19
    100, 100,  // 20
    100, 100,  // 21
    100, 100,  // 22
    100, 100,  // 23
    50,  100,  // 24
    100, 100,  // 25
    30,  40,   // 26
    30,  40,   // 27
    30,  40,   // 28
    30,  30,   // 29
    30,  40,   // 30
    30,  60,   // 31
    30,  75,   // 32
    30,  100,  // 33
    100, 100,  // 34
    0,   0,    // end
};

uint8_t CN6HostInitialize::InitDryEffectBalance(int type, int second)
{
    if (type < 0 || type > 34)
        type = kDryEffectBalanceTypes - 1;
    return sm_aiInitDryEffectBalance[2 * type + (second ? 1 : 0)];
}
