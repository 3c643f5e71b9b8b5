// Editing operations on the model: copies between modes, initialising
// tracks, the track copy buffer, program initialise and clear, parameter
// reset and typed entry, and the controller-map overlay.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/plugin/ModelFixture.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

// Keeps page and name-lighting notifications as text in the order they arrive, so a test can
// compare whole messages. Only lighting entries start with the recorder's name, which is how two
// recorders on one model are told apart.
class Recorder : public CN6HostListener {
public:
    std::vector<std::string> log;
    void OnN6HostMessageReceived(int32_t m) override { log.push_back("page " + std::to_string(m)); }
    void OnN6HostLightingParamNameChanged(int32_t i, int32_t on) override {
        log.push_back(name + " light " + std::to_string(i) + " " + std::to_string(on));
    }
    std::string name = "a";
};

// Compares raw bytes, so each byte of a record counts, including those no accessor reads.
bool Same(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }
// Takes the first 12 bytes of a record as its name. The length is fixed and no terminator is
// looked for, so expected names have to be padded with spaces to 12, as in "Init Prog   ".
std::string Name12(const uint8_t* b) { return std::string(reinterpret_cast<const char*>(b), 12); }

// The accessors return references into the model's own records: a write through one changes the
// model directly, and a test that needs the old contents has to copy them first.
class EditOpsTest : public modeltest::ListenedModelTest<Recorder> {
protected:
    COMBI& Combi() { return *model->GetCombiRecord(); }
    MULTI& Multi() { return *model->GetMultiRecord(); }
    PROG_MODE& ProgMode() { return *model->GetProgModeRecord(); }
    COMBI_EX& Sounding() { return *model->GetSoundingBuffer(); }
    // Asks for the effective mode at each call, so the same track number can mean another record
    // after SetMode.
    tagN6MainParam* GetPartRecord(long t) { return model->GetPartRecord(model->GetEffectiveMode(), t); }
    // A program of Program mode unlike the default and the combinations'.
    void LoadProgramModeProgram(long number) {
        // The model is left in Program mode; the caller has to select the mode it wants to test
        // afterwards.
        model->SetMode(CN6Host::kModeProg, false);
        model->LoadProgram(0, 0, number, false);
    }
};

// ---- Copies between modes ---------------------------------------------------

TEST_F(EditOpsTest, CombinationToMultiAndBack) {
    // The mute on track 3, the link on track 5 and the bus on track 2 are marks set on single
    // tracks, so each can be looked for at the same index after the copy.
    model->LoadCombination(0, 8);
    SetCurMute(*model->GetCurCombiParam(), 3, 1);
    SetCurEasyEditLink(*model->GetCurCombiParam(), 5, 1);
    SetTimbreABOutBus(CombiTimbre(Combi(), 2), 3);
    // The snapshot is taken after the edits and before the copy. It serves both as the expected
    // content of the multi and as proof that the combination was not changed.
    const auto combi = std::make_unique<COMBI>(Combi());
    model->SetMode(CN6Host::kModeMulti, false);
    MultiMasterFx(Multi()).b[25] = 5;  // a return routed elsewhere
    // Drops what the mode change logged, so the page message found below has to come from the
    // copy.
    rec.log.clear();

    model->CopyFromCombiToMulti();
    for (int t = 0; t < 8; ++t) {
        EXPECT_TRUE(Same(MultiProg(Multi(), t).b, CombiProg(*combi, t).b, sizeof(PROG))) << t;
        // Sends have to be 0 whatever the combination held, while the A/B bus has to match it.
        // That is why the timbres of source and target are not compared as whole records.
        EXPECT_EQ(TimbreSend1(MultiTimbre(Multi(), t)), 0) << t;
        EXPECT_EQ(TimbreSend2(MultiTimbre(Multi(), t)), 0) << t;
        EXPECT_EQ(TimbreABOutBus(MultiTimbre(Multi(), t)), TimbreABOutBus(CombiTimbre(*combi, t))) << t;
        // The sounding timbre is held against the multi's timbre rather than the combination's,
        // because the copy resets the sends and both have to show the result.
        EXPECT_TRUE(Same(CombiExTimbre(Sounding(), t).b, MultiTimbre(Multi(), t).b, sizeof(TIMBRE))) << t;
        EXPECT_TRUE(Same(CombiExProg(Sounding(), t).b, CombiProg(*combi, t).b, sizeof(PROG))) << t;
    }
    EXPECT_EQ(CurMute(*model->GetCurMultiParam(), 3), 1) << "mute moves with the track";
    EXPECT_EQ(CurEasyEditLink(*model->GetCurMultiParam(), 5), 1);
    EXPECT_TRUE(Same(MultiMasterFx(Multi()).b, CombiMasterFx(*combi).b, sizeof(MASTER_FX)));
    EXPECT_TRUE(Same(CombiExMasterFx(Sounding()).b, CombiMasterFx(*combi).b, sizeof(MASTER_FX)));
    // Only bit 8 is tested; the lower bits of the mask may have any value here.
    EXPECT_EQ(model->GetTimbrePlayMask() & 0x100, 0x100);
    EXPECT_TRUE(Same(Combi().b, combi->b, sizeof(COMBI))) << "the source stays";
    // Calling back() on an empty log is undefined, so the test has to stop here if nothing was
    // logged. Only the last entry is compared, which leaves room for other messages before the
    // page.
    ASSERT_FALSE(rec.log.empty());
    EXPECT_EQ(rec.log.back(), "page " + std::to_string(model->GetPage()));

    // And back: a bank select waiting on the global channel is dropped, the
    // returns go back to 1 and 2 at level 99.
    model->SetMode(CN6Host::kModeCombi, false);
    // Byte 25 holds 5 and byte 27 holds 10, but 1 and 99 are expected in the combination. A plain
    // copy of the master effect would therefore fail.
    MultiMasterFx(Multi()).b[25] = 5;
    MultiMasterFx(Multi()).b[27] = 10;
    SetGlobalFilterProgram(*model->GetGlobalParam(), true);
    // 0xB0 plus the channel is a control change, and controller 32 is the low byte of a bank
    // select. No program change follows, so the select is still waiting once DecodeEvents has run.
    model->MidiInProc(static_cast<uint8_t>(0xB0 | GlobalGlobalCh(*model->GetGlobalParam())), 32, 22, 0);
    model->DecodeEvents();
    // Without this precondition the loop after the copy would pass even if no bank select had ever
    // been pending.
    ASSERT_TRUE(model->IsBankSelectPending(GlobalGlobalCh(*model->GetGlobalParam())));
    SetCombiName(Combi(), "Keep Name");
    model->CopyFromMultiToCombi();
    for (int ch = 0; ch < 16; ++ch) EXPECT_FALSE(model->IsBankSelectPending(ch)) << ch;
    const MASTER_FX& m = CombiMasterFx(Combi());
    EXPECT_EQ(m.b[25], 1);
    EXPECT_EQ(m.b[26], 2);
    EXPECT_EQ(m.b[27], 99);
    EXPECT_EQ(m.b[28], 99);
    // Twelve characters and the terminator. "Keep Name" has nine letters, so three spaces follow
    // in the expected text.
    char name[13];
    GetCombiName(Combi(), name);
    EXPECT_STREQ(name, "Keep Name   ") << "a combination keeps its name";
    // After the round trip the programs still equal the first snapshot. The sends do not have to:
    // they became 0 on the way into the multi and arrive here as 0.
    for (int t = 0; t < 8; ++t) {
        EXPECT_TRUE(Same(CombiProg(Combi(), t).b, CombiProg(*combi, t).b, sizeof(PROG))) << t;
        EXPECT_EQ(TimbreSend1(CombiTimbre(Combi(), t)), 0) << "the sends of the multi came along";
    }
    EXPECT_EQ(CurMute(*model->GetCurCombiParam(), 3), 1);
}

TEST_F(EditOpsTest, ProgramModeProgramIntoATrack) {
    LoadProgramModeProgram(17);
    // A copy by value, so all three cases compare with the same program whatever later mode
    // changes do to the Program mode record.
    const PROG source = ProgModeProg(ProgMode());
    // Bank and number are written by hand so that the target timbre has a known number, 17, to
    // take over from the source timbre.
    SetTimbreProgBank(ProgModeTimbre(ProgMode()), 0);
    SetTimbreProgNumber(ProgModeTimbre(ProgMode()), 17);

    struct Case {
        const char* what;
        int mode;
        bool viaGlobal;
    };
    for (const Case c : {Case{"combination", CN6Host::kModeCombi, false}, Case{"multi", CN6Host::kModeMulti, false},
                         Case{"global from multi", CN6Host::kModeMulti, true}}) {
        SCOPED_TRACE(c.what);
        model->SetMode(c.mode, false);
        if (c.mode == CN6Host::kModeCombi) model->LoadCombination(0, 8);
        // Track parameter 11 is the channel here: the 6 written now is what TimbreMidiCh has to
        // return after the copy.
        model->SetTrackParameter(3, 11, 0, 6, nullptr);
        // The reference is taken before the possible change to Global mode and read after the
        // copy, so it also relies on the record staying in place.
        TIMBRE& timbre = c.mode == CN6Host::kModeCombi ? CombiTimbre(Combi(), 3) : MultiTimbre(Multi(), 3);
        // Off and level 77 check opposite rules: the copy has to switch the track on but leave its
        // level alone.
        SetTimbreOff(timbre, true);
        SetTimbreLevel(timbre, 77);
        // The mute has to survive the copy, while the easy-edit value 0x51 and the drum sample
        // index 40 have to return to 0. All three start non-zero, so keeping and resetting can be
        // told apart.
        if (c.mode == CN6Host::kModeCombi) {
            SetCurMute(*model->GetCurCombiParam(), 3, 1);
            SetCurEasyEditVdf(*model->GetCurCombiParam(), 3, 0x51);
            ::SetCurDrumSampleIndex(*model->GetCurCombiParam(), 3, 40);
        } else {
            SetCurMute(*model->GetCurMultiParam(), 3, 1);
            SetCurEasyEditVdf(*model->GetCurMultiParam(), 3, 0x51);
            ::SetCurDrumSampleIndex(*model->GetCurMultiParam(), 3, 40);
        }
        // Global mode is entered last, after the multi was prepared, because the copy then has to
        // go to the mode that was shown before it.
        if (c.viaGlobal) model->SetMode(CN6Host::kModeGlobal, false);
        // Cleared after the setup, so the comparison with {3} demands exactly one sound-off, for
        // the target track and no other.
        model->soundOffs.clear();
        model->CopyFromProg(3);

        const PROG& prog = c.mode == CN6Host::kModeCombi ? CombiProg(Combi(), 3) : MultiProg(Multi(), 3);
        EXPECT_TRUE(Same(prog.b, source.b, sizeof(PROG)));
        EXPECT_TRUE(Same(CombiExProg(Sounding(), 3).b, source.b, sizeof(PROG)));
        EXPECT_EQ(TimbreProgNumber(timbre), 17);
        EXPECT_EQ(TimbreProgNumber(CombiExTimbre(Sounding(), 3)), 17);
        EXPECT_EQ(TimbreMidiCh(timbre), 6) << "the channel stays";
        EXPECT_EQ(TimbreLevel(timbre), 77) << "so do the other track parameters";
        EXPECT_FALSE(TimbreOff(timbre)) << "the track is switched on";
        EXPECT_EQ(model->soundOffs, std::vector<int>{3});
        if (c.mode == CN6Host::kModeCombi) {
            EXPECT_EQ(CurMute(*model->GetCurCombiParam(), 3), 1);
            EXPECT_EQ(CurEasyEditVdf(*model->GetCurCombiParam(), 3), 0);
            EXPECT_EQ(CurDrumSampleIndex(*model->GetCurCombiParam(), 3), 0);
        } else {
            EXPECT_EQ(CurMute(*model->GetCurMultiParam(), 3), 1);
            EXPECT_EQ(CurEasyEditVdf(*model->GetCurMultiParam(), 3), 0);
            EXPECT_EQ(CurDrumSampleIndex(*model->GetCurMultiParam(), 3), 0);
        }
        // Each case starts again from Combination mode, also after the one that ended in Global
        // mode.
        model->SetMode(CN6Host::kModeCombi, false);
    }
}

// ---- Initialising -----------------------------------------------------------

TEST_F(EditOpsTest, InitialisingAMultiTrackKeepsItsChannelAndBuses) {
    DRUMKIT kit0;
    model->GetCatalogue().GetPresetDrumKit(kit0, 0, 0);
    struct Case {
        bool all;
        uint8_t ifx;
        const char* name;
    };
    // The two ways of initialising differ in their results: one part gets "Init Prog" with the
    // insert switch at 0, all parts get "Init Piano" with the switch at 1.
    for (const Case c : {Case{false, 0, "Init Prog   "}, Case{true, 1, "Init Piano  "}}) {
        SCOPED_TRACE(c.all ? "all" : "part");
        model->SetMode(CN6Host::kModeMulti, false);
        // These three calls set channel 6, A/B bus 3 and C/D bus 4, which initialising has to
        // keep.
        model->SetTrackParameter(5, 11, 0, 6, nullptr);
        model->SetMultiPartParameter(5, 2, 3, 3, nullptr);
        model->SetMultiPartParameter(5, 3, 4, 4, nullptr);
        // The off switch and the 9 in the part record are the opposite: initialising has to undo
        // both.
        SetTimbreOff(MultiTimbre(Multi(), 5), true);
        GetPartRecord(5)->b[0] = 9;
        c.all ? model->InitializeAll() : model->InitializePart(5);
        const TIMBRE& t = MultiTimbre(Multi(), 5);
        EXPECT_FALSE(TimbreOff(t));
        EXPECT_EQ(TimbreMidiCh(t), 6);
        EXPECT_EQ(TimbreABOutBus(t), 3);
        EXPECT_EQ(TimbreCDOutBus(t), 4);
        EXPECT_EQ(TimbreIfxSwitch(t), c.ifx);
        const PROG& p = MultiProg(Multi(), 5);
        // Both ways have to put preset drum kit 0 into the program, whatever name the program
        // gets.
        EXPECT_TRUE(Same(ProgDrumKit(p).b, kit0.b, sizeof(DRUMKIT)));
        EXPECT_EQ(Name12(p.b), c.name);
        // After InitializeAll the record says "Init Piano" and the sounding buffer "Init Prog", so
        // the two programs must not be compared as whole records here.
        EXPECT_EQ(Name12(CombiExProg(Sounding(), 5).b), "Init Prog   ") << "the sounding copy keeps the default name";
        EXPECT_TRUE(Same(GetPartRecord(5)->b, CN6HostInitialize::sm_mInitMainParam.b, sizeof(tagN6MainParam)));
        EXPECT_EQ(model->IsClearable(5), 1);
    }
}

TEST_F(EditOpsTest, InitialiseAllKeepsTheMasterEffectAndMasks) {
    model->LoadCombination(0, 8);
    // Copied by value, since InitializeAll works on the record this reference leads to.
    const MASTER_FX mfx = CombiMasterFx(Combi());
    SetCombiInst(Combi(), 0x0104);
    model->InitializeAll();
    char name[13];
    GetCombiName(Combi(), name);
    EXPECT_EQ(std::string(name), "Init Combi  ");
    // In the record the byte after the ten letters is zero, although GetCombiName returns spaces
    // up to twelve characters.
    EXPECT_EQ(Combi().b[10], 0);
    EXPECT_TRUE(Same(CombiMasterFx(Combi()).b, mfx.b, sizeof(MASTER_FX)));
    EXPECT_EQ(CombiInst(Combi()), 0x0104);
    for (int t = 0; t < 8; ++t) EXPECT_FALSE(TimbreOff(CombiTimbre(Combi(), t))) << t;
    EXPECT_TRUE(TimbreOff(CombiExTimbre(Sounding(), 8))) << "the audition timbre is switched off";

    // In Global mode the mode shown before it is initialised.
    model->SetMode(CN6Host::kModeMulti, false);
    // Going through Multi first decides the result: InitializeAll in Global mode then has to reach
    // the multi's eight programs.
    model->SetMode(CN6Host::kModeGlobal, false);
    model->InitializeAll();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(Name12(MultiProg(Multi(), t).b), "Init Piano  ") << t;
}

// ---- Track copy and paste ---------------------------------------------------

TEST_F(EditOpsTest, TrackCopyBufferCarriesNoMode) {
    model->LoadCombination(0, 8);
    const auto before = std::make_unique<COMBI>(Combi());
    // An empty buffer is reported as 0, and pasting it returns 0 and leaves each byte of the
    // combination as it was.
    EXPECT_EQ(model->GetClipBoardInfo(), 0);
    EXPECT_EQ(model->Paste(1), 0) << "empty buffer";
    EXPECT_TRUE(Same(Combi().b, before->b, sizeof(COMBI)));

    // Marks the part record, so the test can see that performance edits travel with the program.
    GetPartRecord(2)->b[3] = 7;
    // The expected program is read from the sounding buffer and kept by value, because the mode
    // changes twice before it is compared.
    const PROG copied = CombiExProg(Sounding(), 2);
    model->SetMode(CN6Host::kModeGlobal, false);
    // Copied in Global mode after a combination and pasted in Multi mode: the buffer has to
    // outlive the mode change and fit a track of another mode.
    model->Copy(2);
    EXPECT_EQ(model->GetClipBoardInfo(), 1);
    model->SetMode(CN6Host::kModeMulti, false);
    // Saved before the paste, which may replace program and part record but must not touch the
    // timbre.
    const TIMBRE timbre = MultiTimbre(Multi(), 6);
    rec.log.clear();
    EXPECT_EQ(model->Paste(6), 1);
    EXPECT_TRUE(Same(MultiProg(Multi(), 6).b, copied.b, sizeof(PROG)));
    EXPECT_TRUE(Same(CombiExProg(Sounding(), 6).b, copied.b, sizeof(PROG)));
    EXPECT_EQ(GetPartRecord(6)->b[3], 7);
    EXPECT_TRUE(Same(MultiTimbre(Multi(), 6).b, timbre.b, sizeof(TIMBRE))) << "bank and number name the old program";
    EXPECT_EQ(rec.log.back(), "page " + std::to_string(model->GetPage()));

    // Taking the performance edits into the program.
    model->ApplyPerformanceToProgEdit(6);
    // The 7 pasted into the part record has to be gone, since applying the edits returns the whole
    // record to its initial values.
    EXPECT_TRUE(Same(GetPartRecord(6)->b, CN6HostInitialize::sm_mInitMainParam.b, sizeof(tagN6MainParam)));
    EXPECT_TRUE(Same(MultiProg(Multi(), 6).b, copied.b, sizeof(PROG))) << "the program is unchanged";
}

// ---- Program initialise and clear -------------------------------------------

TEST_F(EditOpsTest, ProgramInitialiseAndClearByMode) {
    struct Case {
        const char* what;
        int mode;
        bool viaGlobal;
        bool clear;
        long track;
    };
    const Case cases[] = {
        {"init, global from multi", CN6Host::kModeMulti, true, false, 3},
        {"clear, program mode", CN6Host::kModeProg, false, true, 0},
        {"clear, combination", CN6Host::kModeCombi, false, true, 4},
        {"init, combination", CN6Host::kModeCombi, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->SetMode(c.mode, false);
        if (c.mode == CN6Host::kModeCombi) model->LoadCombination(0, 8);
        if (c.mode == CN6Host::kModeProg) model->LoadProgram(0, 0, 12, false);
        // Entered only after the mode's own data is ready, so the call has to find the multi
        // behind Global mode.
        if (c.viaGlobal) model->SetMode(CN6Host::kModeGlobal, false);
        // The pointer is fetched before the call and read after it, so the program has to be
        // overwritten in place.
        PROG* prog = model->GetTgProgDataPtr(c.track);
        ASSERT_NE(prog, nullptr);
        // Read before the call because initialising has to keep the switch while clearing turns
        // the track off. A track that was on stays on after InitializeProg and is off after
        // ClearProg, hence the expected value clear || wasOff.
        const bool wasOff = model->GetTimbreOnOff(c.track) != 0;
        c.clear ? model->ClearProg(c.track) : model->InitializeProg(c.track);
        EXPECT_EQ(Name12(prog->b), "Init Prog   ");
        EXPECT_TRUE(Same(prog->b, CN6HostInitialize::sm_mInitTgProgParam.b, sizeof(PROG)));
        EXPECT_TRUE(Same(CombiExProg(Sounding(), static_cast<int>(c.track)).b, prog->b, sizeof(PROG)));
        EXPECT_EQ(model->GetTimbreOnOff(c.track) != 0, c.clear || wasOff);
        EXPECT_EQ(TimbreOff(CombiExTimbre(Sounding(), static_cast<int>(c.track))), c.clear || wasOff);
        model->SetMode(CN6Host::kModeCombi, false);
    }
}

// ---- Parameter reset and typed entry ----------------------------------------

TEST_F(EditOpsTest, RoutingResetFollowsTheEffectTypes) {
    model->LoadCombination(0, 8);
    model->SetMFxRoutingParameter(0, 0, 31, nullptr);  // Delay/Flanger
    // Parameters 2 and 3 both start at 77 but have to end at 30 and 60, with type 31 in slot 0
    // chosen beforehand because the reset depends on it.
    model->SetMFxRoutingParameter(2, 0, 77, nullptr);
    model->SetMFxRoutingParameter(3, 0, 77, nullptr);
    model->SetMFxRoutingInitParameter(2, 0, nullptr);
    EXPECT_EQ(model->GetMFxRoutingParameter(2, 0, nullptr), 30);
    model->SetMFxRoutingInitParameter(3, 0, nullptr);
    EXPECT_EQ(model->GetMFxRoutingParameter(3, 0, nullptr), 60);

    struct PanCase {
        long sub;
        long value, sw;  // after the reset
    };
    // Each case starts with value 20 and switch 0. Sub 0 resets the value to 51 and leaves the
    // switch, sub 1 sets the switch to 1 and leaves the value, and sub 2 changes neither.
    for (const PanCase c : {PanCase{0, 51, 0}, PanCase{1, 20, 1}, PanCase{2, 20, 0}}) {
        model->SetMFxRoutingParameter(6, 0, 20, nullptr);
        model->SetMFxRoutingParameter(6, 1, 0, nullptr);
        model->SetMFxRoutingInitParameter(6, c.sub, nullptr);
        EXPECT_EQ(model->GetMFxRoutingParameter(6, 0, nullptr), c.value) << c.sub;
        EXPECT_EQ(model->GetMFxRoutingParameter(6, 1, nullptr), c.sw) << c.sub;
    }
    // The insert twin.
    model->SetIFxRoutingParameter(2, 1, 0, 24, nullptr);  // Ensemble in slot 2
    // The 7 only has to differ from the expected 50, which belongs to the type selected just
    // before.
    model->SetIFxRoutingParameter(2, 4, 0, 7, nullptr);
    model->SetIFxRoutingInitParameter(2, 4, 0, nullptr);
    EXPECT_EQ(model->GetIFxRoutingParameter(2, 4, 0, nullptr), 50);
}

TEST_F(EditOpsTest, EffectParameterResetUsesTheWideDelayDefaults) {
    model->LoadCombination(0, 8);
    struct Case {
        long type;
        long index;
        long want;
    };
    // Types 10, 11 and 29 have their own default at index 4, written out here. The last two rows
    // show the limits of that exception: another type at index 4 and another index of type 11 use
    // the description table.
    const Case cases[] = {
        {11, 4, 360}, {10, 4, 260}, {29, 4, 260},
        {12, 4, CN6Host::sm_amFxParamDesc[12][4].def},
        {11, 2, CN6Host::sm_amFxParamDesc[11][2].def},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.index));
        // The type has to be set before the reset, which looks up the default by it. The 1 written
        // in between keeps a delay time left from an earlier step from passing as the result.
        model->SetMFxRoutingParameter(0, 0, c.type, nullptr);
        model->SetMFxParameter(0, c.index, 0, 1, nullptr);
        model->SetMFxInitParameter(0, c.index, nullptr);
        EXPECT_EQ(model->GetMFxParameter(0, c.index, 0, nullptr), c.want);
        model->SetIFxRoutingParameter(1, 0, 0, c.type, nullptr);
        model->SetIFxParameter(1, 0, c.index, 0, 1, nullptr);
        model->SetIFxInitParameter(1, 0, c.index, nullptr);
        EXPECT_EQ(model->GetIFxParameter(1, 0, c.index, 0, nullptr), c.want);
    }
    // No type to read: nothing happens.
    model->SetMFxInitParameter(2, 4, nullptr);
    model->SetIFxInitParameter(1, -1, 4, nullptr);
}

TEST_F(EditOpsTest, LinkedProgramResetOnTheEasyEditPage) {
    model->LoadCombination(0, 8);
    const long t = model->GetCurTrackNum();
    // The linked reset is tested with page 4 shown, so the page has to be set before the cases
    // run.
    model->SetPage(4, false);
    struct Case {
        const char* what;
        long oscMode;
        long link;
        long other;  // VDA 1 decay after resetting VDA 2 decay
    };
    // Parameter 156 goes from 30 to 49 in each case. Parameter 135 follows from 20 to 49 only with
    // oscillator mode 1 and the link on; if either is missing it stays at 20.
    for (const Case c : {Case{"linked", 1, 1, 49}, Case{"single oscillator", 0, 1, 20},
                         Case{"link off", 1, 0, 20}}) {
        SCOPED_TRACE(c.what);
        model->SetProgramParameter(t, 0, c.oscMode, c.oscMode, nullptr, false);  // the mode is read from sub
        // The link is off while 20 and 30 are written, so that neither write can carry over to the
        // other parameter, and takes the case's value only just before the reset.
        model->SetCurEasyEditLink(t, 0);
        model->SetProgramParameter(t, 135, 0, 20, nullptr, false);
        model->SetProgramParameter(t, 156, 0, 30, nullptr, false);
        model->SetCurEasyEditLink(t, c.link);
        model->SetProgInitializeParameter(t, 156, nullptr);
        EXPECT_EQ(model->GetProgramParameter(t, 156, 0, nullptr), 49);
        EXPECT_EQ(model->GetProgramParameter(t, 135, 0, nullptr), c.other);
    }
    // Hold is only ever switched off.
    model->SetCurEasyEditLink(t, 0);
    for (long start : {0L, 1L}) {
        // Writes only if the current value differs from the wanted start, and the next line makes
        // sure the start was reached. From 0 as from 1 the reset has to end at 0.
        if (model->GetProgramParameter(t, 2, 0, nullptr) != start) model->SetProgramParameter(t, 2, 0, start, nullptr, true);
        ASSERT_EQ(model->GetProgramParameter(t, 2, 0, nullptr), start);
        model->SetProgInitializeParameter(t, 2, nullptr);
        EXPECT_EQ(model->GetProgramParameter(t, 2, 0, nullptr), 0) << start;
    }
}

TEST_F(EditOpsTest, TypedEntryOfNumbersAndNonsense) {
    model->LoadCombination(0, 8);
    const long t = model->GetCurTrackNum();
    struct Case {
        const char* text;
        long want;  // program parameter 135 (0..99), master return 1 level (0..99)
    };
    // Leading spaces and a plus sign are accepted and reading stops at the first character that is
    // no digit, so "12abc" gives 12. Text without a number gives 0. Results are held to 0..99: -5
    // becomes 0 and 250 becomes 99, and a number too long for any integer also has to end at 99
    // instead of wrapping.
    const Case cases[] = {
        {"42", 42}, {"  17", 17}, {"abc", 0}, {"12abc", 12}, {"-5", 0}, {"250", 99},
        {"99999999999999999999999", 99}, {"+3", 3}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model->SetProgramParameterString(t, 135, 0, c.text, nullptr);
        EXPECT_EQ(model->GetProgramParameter(t, 135, 0, nullptr), c.want);
        model->SetMFxRoutingParameterString(13, 0, c.text, nullptr);
        EXPECT_EQ(model->GetMFxRoutingParameter(13, 0, nullptr), c.want);
        // The effect parameters get the same texts, but no value is expected of them; the calls
        // only have to return.
        model->SetIFxParameterString(t, 0, 0, 0, c.text, nullptr);
        model->SetMFxParameterString(0, 0, 0, c.text, nullptr);
    }
    // No text: nothing changes.
    model->SetProgramParameterString(t, 135, 0, "33", nullptr);
    // A null text differs from an empty one: "" sets the parameter to 0, while null has to leave
    // the 33.
    model->SetProgramParameterString(t, 135, 0, nullptr, nullptr);
    model->SetMFxRoutingParameterString(13, 0, nullptr, nullptr);
    model->SetMFxParameterString(0, 0, 0, nullptr, nullptr);
    model->SetIFxParameterString(t, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(model->GetProgramParameter(t, 135, 0, nullptr), 33);
}

// ---- Controller-map overlay, name lighting, update --------------------------

TEST_F(EditOpsTest, ControlMapLayerAndNameLighting) {
    EXPECT_EQ(model->GetControlMapLayerType(), -1);
    // A learn is started first, so that hiding with no layer shown has something it could wrongly
    // end.
    model->SetLearn(0, 1, 7, 1);
    model->HideControlMapLayer();  // nothing shown: the learn state stays
    EXPECT_EQ(model->GetControlMapLayerType(), -1);
    EXPECT_EQ(model->IsLearnShown(0), 1);

    modeltest::RecordingLayerManager manager;
    model->SetLayerManager(&manager);
    model->ShowControlMapLayer(1);
    // Showing a second layer replaces the first without a hide, which is why one hide is counted
    // in total further down.
    model->ShowControlMapLayer(0);
    EXPECT_EQ(model->GetControlMapLayerType(), 0);
    EXPECT_EQ(manager.controlMap, 0);
    model->HideControlMapLayer();
    EXPECT_EQ(model->GetControlMapLayerType(), -1);
    EXPECT_EQ(manager.controlMap, -1);
    EXPECT_EQ(manager.hides, 1);
    EXPECT_EQ(model->IsLearnShown(0), 1) << "the editor ends a learn at its next idle tick";
    // The manager lives on this test's stack and the model outlives it, so it has to be detached
    // before the test returns.
    model->SetLayerManager(nullptr);
    model->ShowControlMapLayer(1);
    EXPECT_EQ(manager.controlMap, -1) << "a closed editor hears nothing";

    Recorder second;
    second.name = "b";
    // A local listener as well: it has to be removed again before it goes out of scope.
    model->AddListener(&second);
    rec.log.clear();
    model->SetShowContainerLightingParamName(4, 1);
    // Comparing the whole log demands exactly one message for each listener, with both arguments
    // passed on unchanged.
    EXPECT_EQ(second.log, std::vector<std::string>{"b light 4 1"});
    EXPECT_EQ(rec.log, std::vector<std::string>{"a light 4 1"});
    model->RemoveListener(&second);
    EXPECT_EQ(model->UpdateGUI(), 0);
}

}  // namespace
