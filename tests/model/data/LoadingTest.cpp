// Loading combinations, programs, drum kits, multisounds and drum sounds on
// a model with the bundle's preset data: clamps, the records written, the
// original-value capture, and what the listeners hear, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "model/data/N6OrgValueMap.h"
#include "tests/plugin/ModelFixture.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

std::string S(const char* what, long a, long b = 0) { return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b); }

class Recorder : public CN6HostListener {
public:
    std::vector<std::string> log;
    void OnN6HostMessageReceived(int32_t m) override { log.push_back(S("page", m)); }
    void OnN6HostCombiNameChanged(int32_t i, const char*) override { log.push_back(S("combiname", i)); }
    void OnN6HostCombinationChanged(int32_t b, int32_t n) override { log.push_back(S("combi", b, n)); }
    void OnN6HostCombiInstNameChanged(const char*) override { log.push_back("combiinst"); }
    void OnN6HostProgNameChanged(int32_t t, int32_t i, const char*) override { log.push_back(S("progname", t, i)); }
    void OnN6HostProgInstNameChanged(int32_t t, const char*) override { log.push_back(S("proginst", t)); }
    void OnN6HostProgramChanged(int32_t t, int32_t b, int32_t n) override {
        log.push_back(S("prog", t, b) + " " + std::to_string(n));
    }
    void OnN6HostDrumKitNameChanged(int32_t t, int32_t k, const char*) override { log.push_back(S("kit", t, k)); }
    void OnN6HostOsc1MultisoundNameChanged(int32_t t, int32_t i, const char*) override { log.push_back(S("ms1", t, i)); }
    void OnN6HostOsc2MultisoundNameChanged(int32_t t, int32_t i, const char*) override { log.push_back(S("ms2", t, i)); }
    void OnN6HostDrumSoundNameChanged(int32_t t, int32_t i, const char*) override { log.push_back(S("ds", t, i)); }
    void OnN6HostTrackParamIfxSwitchChanged(int32_t t, int32_t v) override { log.push_back(S("ifx", t, v)); }
    bool Has(const std::string& e) const {
        for (const auto& x : log)
            if (x == e) return true;
        return false;
    }
};

class LoadingTest : public modeltest::ListenedModelTest<Recorder> {
protected:
    COMBI& Combi() { return *model->GetCombiRecord(); }
    COMBI_EX& Sounding() { return *model->GetSoundingBuffer(); }
    const CN6BankCatalogue& Cat() { return model->GetCatalogue(); }
    // The first program of bank 0 whose oscillator mode is (or is not) drums.
    long FindProg(bool drums) {
        for (long n = 0; n < 100; ++n)
            if ((Cat().ProgCore(0, n)[ProgOfs::OscMode] == 2) == drums) return n;
        return -1;
    }
};

TEST_F(LoadingTest, CombinationBanksAndNumbersAreClamped) {
    struct Case {
        long bank, number, wantBank, wantNumber, index;
    };
    const Case cases[] = {{5, 10, 0, 10, 10}, {22, 70, 22, 49, 149}, {-1, -1, 0, 0, 0}, {0, 7, 0, 7, 7}, {22, 7, 22, 7, 107}};
    for (const Case& c : cases) {
        rec.log.clear();
        model->LoadCombination(c.bank, c.number);
        EXPECT_EQ(CurCombiBank(*model->GetCurCombiParam()), c.wantBank) << c.bank << "," << c.number;
        EXPECT_EQ(CurCombiNumber(*model->GetCurCombiParam()), c.wantNumber) << c.bank << "," << c.number;
        EXPECT_TRUE(rec.Has(S("combiname", c.index))) << c.bank << "," << c.number;
        EXPECT_EQ(model->GetProgram(), c.wantNumber);
    }
    model->LoadCombinationFromGui(120);
    EXPECT_EQ(CurCombiBank(*model->GetCurCombiParam()), 22);
    EXPECT_EQ(CurCombiNumber(*model->GetCurCombiParam()), 20);
    model->LoadCombinationFromGui(200);
    EXPECT_EQ(CurCombiNumber(*model->GetCurCombiParam()), 49);
}

TEST_F(LoadingTest, CombinationLoadTellsTheEditorInOrder) {
    model->LoadCombination(0, 3);
    std::vector<std::string> tail;
    for (const auto& e : rec.log)
        if (e.rfind("kit", 0) != 0) tail.push_back(e);
    const std::vector<std::string> want = {S("page", model->GetPage()), S("combiname", 3), S("combi", 0, 3), "combiinst"};
    EXPECT_EQ(tail, want);
}

TEST_F(LoadingTest, PresetCombinationIsExpandedAsStored) {
    model->SetTimbrePlayMask(0x003);
    SetCurMute(*model->GetCurCombiParam(), 2, 1);
    SetCurSolo(*model->GetCurCombiParam(), 4, 1);
    for (long number = 0; number < 100; number += 7) {
        model->LoadCombination(0, number);
        EXPECT_EQ(model->GetTimbrePlayMask() & 0x1FF, 0x1FF);
        const uint8_t* header = Cat().CombiHeader(0, number);
        for (int t = 0; t < 8; ++t) {
            const TIMBRE& r = CombiTimbre(Combi(), t);
            const TIMBRE stored = *reinterpret_cast<const TIMBRE*>(header + CombiOfs::Timbre(t));
            EXPECT_EQ(TimbreIfxSwitch(r), 0);
            EXPECT_EQ(TimbreIfxSwitch(CombiExTimbre(Sounding(), t)), 0);
            EXPECT_EQ(CurMute(*model->GetCurCombiParam(), t), 0);
            EXPECT_EQ(CurSolo(*model->GetCurCombiParam(), t), 0);
            if (stored.b[TimbreOfs::MidiCh] & 0xF0) {
                // Off in the preset: cleared, buses 1 and 2 reach the sends.
                EXPECT_TRUE(TimbreOff(r));
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(CombiProg(Combi(), t).b), 12), "------------");
                continue;
            }
            const PROG& p = CombiProg(Combi(), t);
            EXPECT_EQ(std::memcmp(p.b, CombiExProg(Sounding(), t).b, sizeof(PROG)), 0);
            EXPECT_EQ(ProgVdfResonanceByte(p, 0), 0x80);
            if (ProgOscMode(p) == 2) {
                EXPECT_EQ(p.b[15] | p.b[16] | p.b[18] | p.b[19], 0);
                const uint8_t kit = Cat().ProgCore(TimbreProgBank(stored), TimbreProgNumber(stored))[16];
                EXPECT_EQ(ProgDrumKitNumber(p), kit > 3 ? 3 : kit);
            } else {
                EXPECT_EQ(p.b[65], 129);
                EXPECT_EQ(p.b[66], 229);
                if (TimbreABOutBus(stored) == 1) {
                    EXPECT_EQ(TimbreCDOutBus(r), 2);
                } else if (TimbreABOutBus(stored) == 2) {
                    EXPECT_EQ(TimbreCDOutBus(r), 3);
                }
            }
        }
    }
}

TEST_F(LoadingTest, OriginalValuesAreTheStoredOnesAfterEveryLoad) {
    model->LoadCombination(0, 12);
    const PROG stored = CombiProg(Combi(), 1);
    model->SetTrackParameter(1, 19, 0, 30, nullptr);  // cutoff offset
    model->SetTrackParameter(1, 25, 0, -20, nullptr);  // dry/effect balance offset
    model->LoadCombination(0, 12);
    tagN6ProgOrgParam want = CN6HostInitialize::sm_mInitProgOrgParam;
    N6CaptureOrgValues(want, stored);
    const tagN6ProgOrgParam* org = model->GetOrgRecord(CN6Host::kModeCombi, 1);
    EXPECT_EQ(std::memcmp(org->b, want.b, 24), 0);
    EXPECT_EQ(std::memcmp(model->GetPartRecord(CN6Host::kModeCombi, 1)->b, CN6HostInitialize::sm_mInitMainParam.b, 25), 0);
    EXPECT_EQ(model->GetTrackParameter(1, 19, 0, nullptr), 0);

    // A program load captures the track's new program; bytes 24-39 stay.
    org = model->GetOrgRecord(CN6Host::kModeCombi, 2);
    tagN6ProgOrgParam marked = *org;
    std::memset(marked.b + 24, 0x5A, 16);
    *model->GetOrgRecord(CN6Host::kModeCombi, 2) = marked;
    model->LoadProgram(2, 0, 40, false);
    N6CaptureOrgValues(want, CombiProg(Combi(), 2));
    EXPECT_EQ(std::memcmp(org->b, want.b, 24), 0);
    for (int i = 24; i < 40; ++i) EXPECT_EQ(org->b[i], 0x5A);
}

TEST_F(LoadingTest, SynchronisedMgsFollowEveryLoadedProgram) {
    owner.tempo = 97.0f;
    auto probe = std::make_unique<CN6TG>();  // turns a coefficient into the stored step
    auto check = [&](const char* what) {
        for (int t = 0; t < 8; ++t) {
            const PROG& p = CombiProg(Combi(), t);
            for (int mg = 0; mg < 3; ++mg) {
                const float coef = CN6Host::CalcMgPhaseCoef(p.b[ProgOfs::MgField(mg, ProgMgOfs::BaseNote)],
                                                            p.b[ProgOfs::MgField(mg, ProgMgOfs::SyncFrequency)], 97.0f,
                                                            model->GetSampleRate());
                const CN6TG& tg = model->GetTG();
                probe->SetPitchMgPhaseCoef(0, coef);
                EXPECT_EQ(tg.GetMgPhaseCoef(mg, t), probe->GetMgPhaseCoef(0, 0)) << what << " track " << t << " mg " << mg;
            }
        }
    };
    model->LoadCombination(22, 2);
    check("user combination");
    // A track left with another program's MG step: the next preset load
    // must not keep it.
    for (int mg = 0; mg < 3; ++mg) CombiProg(Combi(), 3).b[ProgOfs::MgField(mg, ProgMgOfs::BaseNote)] = 9;
    const int before = model->GetTG().GetMgPhaseCoef(2, 3);
    model->UpdateVdaMgDuration(3, 97.0f, 0);
    model->UpdatePitchMgDuration(3, 97.0f, 0);
    ASSERT_NE(model->GetTG().GetMgPhaseCoef(2, 3), before);
    model->LoadCombination(0, 21);  // preset programs
    check("preset combination");
    model->LoadProgram(5, 0, 63, false);
    check("program");
}

TEST_F(LoadingTest, CombinationLoadOnlyInCombinationMode) {
    model->LoadCombination(0, 5);
    const COMBI before = Combi();
    for (int mode : {CN6Host::kModeMulti, CN6Host::kModeProg}) {
        model->SetMode(mode, true);
        model->LoadCombination(0, 9);
        EXPECT_EQ(std::memcmp(before.b, Combi().b, sizeof(COMBI)), 0) << mode;
    }
    model->SetMode(CN6Host::kModeCombi, true);
    model->SetMode(CN6Host::kModeGlobal, true);  // entered from Combination
    model->LoadCombination(0, 9);
    EXPECT_EQ(CurCombiNumber(*model->GetCurCombiParam()), 9);
}

TEST_F(LoadingTest, ProgramLoadByMode) {
    struct Case {
        int mode;
        int ifx;
    };
    for (const Case c : {Case{CN6Host::kModeCombi, 0}, Case{CN6Host::kModeMulti, 0}, Case{CN6Host::kModeProg, 1}}) {
        model->SetMode(c.mode, true);
        const long track = c.mode == CN6Host::kModeProg ? 0 : 3;
        model->SetTimbreOnOff(track, 1, 0);  // switched off before
        rec.log.clear();
        model->LoadProgram(track, 7, 12, false);
        const TIMBRE& st = CombiExTimbre(Sounding(), static_cast<int>(track));
        EXPECT_EQ(TimbreIfxSwitch(st), c.ifx) << c.mode;
        EXPECT_EQ(TimbreProgBank(st), 0);
        EXPECT_EQ(TimbreProgNumber(st), 12);
        EXPECT_EQ(model->GetTimbreOnOff(track), 0) << "a track that was off sounds after the load";
        EXPECT_FALSE(TimbreOff(st));
        EXPECT_EQ(std::memcmp(model->GetTgProgDataPtr(track)->b, CombiExProg(Sounding(), static_cast<int>(track)).b,
                              sizeof(PROG)),
                  0);
        EXPECT_TRUE(rec.Has(S("progname", track, 12))) << c.mode;
        EXPECT_TRUE(rec.Has(S("prog", track, 0) + " 12")) << c.mode;
        EXPECT_TRUE(TimbreOff(CombiExTimbre(Sounding(), 8)));
    }
    model->SetMode(CN6Host::kModeMulti, true);
    rec.log.clear();
    model->LoadProgram(3, 22, 60, false);
    EXPECT_EQ(TimbreProgNumber(MultiTimbre(*model->GetMultiRecord(), 3)), 49);
    model->LoadProgramFromGui(0, 105);
    EXPECT_EQ(TimbreProgBank(MultiTimbre(*model->GetMultiRecord(), 0)), 22);
    EXPECT_TRUE(rec.Has(S("progname", 0, 105)));
}

TEST_F(LoadingTest, DrumProgramsGetTheirKitAndLoseTheirMultisounds) {
    const long drum = FindProg(true);
    ASSERT_GE(drum, 0) << "the preset data has a drum program";
    const uint8_t kit = Cat().ProgCore(0, drum)[16];
    model->LoadProgram(1, 0, drum, false);
    const PROG& p = CombiProg(Combi(), 1);
    EXPECT_EQ(p.b[15] | p.b[16] | p.b[18] | p.b[19], 0);
    EXPECT_EQ(ProgDrumKitBank(p), 0);
    EXPECT_EQ(ProgDrumKitNumber(p), kit > 3 ? 3 : kit);
    const long other = FindProg(false);
    model->LoadProgram(1, 0, other, false);
    EXPECT_EQ(ProgDrumKitNumber(CombiProg(Combi(), 1)), 0);
    EXPECT_EQ(CombiProg(Combi(), 1).b[65], 129);
}

TEST_F(LoadingTest, PendingBankSelectFlagRules) {
    tagN6GlobalParam& g = *model->GetGlobalParam();
    SetGlobalGlobalCh(g, 0);
    SetGlobalFilterProgram(g, true);
    model->LoadCombination(0, 0);
    model->SetTrackParameter(2, 11, 0, 0, nullptr);  // track 2 on the global channel
    model->SetTrackParameter(3, 11, 0, 5, nullptr);
    for (TIMBRE* t : {&CombiTimbre(Combi(), 3), &CombiExTimbre(Sounding(), 3)}) SetTimbreProgramChange(*t, true);
    auto midi = [&](int status, int d1, int d2) {
        model->MidiInProc(static_cast<uint8_t>(status), static_cast<uint8_t>(d1), static_cast<uint8_t>(d2), 0);
        model->DecodeEvents();
    };
    // The global channel in Combination mode: an editor load on a track
    // there leaves the pending bank for the combination change.
    midi(0xB0, 32, 22);
    model->LoadProgram(2, 0, 1, false);
    midi(0xC0, 4, 0);
    EXPECT_EQ(CurCombiBank(*model->GetCurCombiParam()), 22);
    EXPECT_EQ(CurCombiNumber(*model->GetCurCombiParam()), 4);
    model->LoadCombination(0, 0);
    model->SetTrackParameter(3, 11, 0, 5, nullptr);
    for (TIMBRE* t : {&CombiTimbre(Combi(), 3), &CombiExTimbre(Sounding(), 3)}) SetTimbreProgramChange(*t, true);

    struct Case {
        bool fromMidi;
        uint8_t wantBank;
    };
    for (const Case c : {Case{false, 0}, Case{true, 22}}) {
        midi(0xB5, 32, 22);
        model->LoadProgram(3, 0, 1, c.fromMidi);
        midi(0xC5, 4, 0);
        EXPECT_EQ(TimbreProgBank(CombiTimbre(Combi(), 3)), c.wantBank) << c.fromMidi;
        EXPECT_EQ(TimbreProgNumber(CombiTimbre(Combi(), 3)), 4);
        model->LoadProgram(3, 0, 1, false);  // back to bank 0, nothing pending
    }
}

TEST_F(LoadingTest, SoundLoadsClampAndReport) {
    model->LoadDrumKitFromGui(2, 9);
    EXPECT_EQ(ProgDrumKitNumber(CombiProg(Combi(), 2)), 3);
    EXPECT_TRUE(rec.Has(S("kit", 2, 3)));
    EXPECT_EQ(std::memcmp(ProgDrumKit(CombiProg(Combi(), 2)).b, ProgDrumKit(CombiExProg(Sounding(), 2)).b, sizeof(DRUMKIT)),
              0);

    model->LoadMultiSound(1, 1, 5, 120);
    EXPECT_EQ(CombiProg(Combi(), 1).b[18], 0);
    EXPECT_EQ(CombiProg(Combi(), 1).b[19], 99);
    EXPECT_EQ(CombiExProg(Sounding(), 1).b[19], 99);
    EXPECT_TRUE(rec.Has(S("ms2", 1, 99)));
    EXPECT_EQ(model->GetMultiSoundOsc2Num(1), 99);

    const PROG before = CombiProg(Combi(), 1);
    model->SetTimbreOnOff(1, 1, 0);
    rec.log.clear();
    model->LoadMultiSound(1, 2, 0, 5);
    EXPECT_EQ(std::memcmp(before.b, CombiProg(Combi(), 1).b, sizeof(PROG)), 0);
    EXPECT_TRUE(rec.log.empty());
    EXPECT_EQ(model->GetTimbreOnOff(1), 0) << "the track is switched on all the same";

    SetCurDrumSampleIndex(*model->GetCurCombiParam(), 0, 36);
    model->LoadDrumSound(0, 0, 300);
    const DRUM_KEY& key = DrumKitKey(ProgDrumKit(CombiProg(Combi(), 0)), 36);
    EXPECT_EQ(key.b[0], 0);
    EXPECT_EQ(key.b[1], 0x00);
    EXPECT_EQ(key.b[2], 0x2C);
    EXPECT_EQ(model->GetDrumSoundNum(0), 44);
    EXPECT_TRUE(rec.Has(S("ds", 0, 44)));
}

TEST_F(LoadingTest, PresetPanCodesBecomeTheSecondOutputPair) {
    struct Case {
        uint8_t pan, bus, wantBus, wantPan;
    };
    const Case cases[] = {{101, 0, 1, 0}, {102, 0, 1, 50}, {103, 0, 1, 100}, {40, 0, 0, 40}, {100, 0, 0, 100}};
    for (const Case& c : cases) {
        DRUM_KEY& s = DrumKitKey(ProgDrumKit(CombiExProg(Sounding(), 3)), 10);
        DRUM_KEY& r = DrumKitKey(ProgDrumKit(CombiProg(Combi(), 3)), 10);
        for (DRUM_KEY* k : {&s, &r}) {
            SetDrumKeyBusSelect(*k, c.bus);
            SetDrumKeyInstPan(*k, c.pan);
        }
        model->ConvertPresetDrumPanToOutBus(3, 10, c.pan, 1);
        EXPECT_EQ(DrumKeyBusSelect(s), c.wantBus) << int(c.pan);
        EXPECT_EQ(DrumKeyInstPan(s), c.wantPan) << int(c.pan);
        EXPECT_EQ(DrumKeyInstPan(r), c.pan) << "sounding only";
        model->ConvertPresetDrumPanToOutBus(3, 10, c.pan, 0);
        EXPECT_EQ(DrumKeyInstPan(r), c.wantPan) << int(c.pan);
    }
}

TEST_F(LoadingTest, TimbreSwitchReachesTheRecordUnlessSoundingOnly) {
    model->SetTimbreOnOff(3, 1, 0);
    model->SetTimbreOnOff(8, 1, 1);
    EXPECT_TRUE(TimbreOff(CombiExTimbre(Sounding(), 8)));
    model->SetTimbreOnOff(3, 0, 1);
    EXPECT_FALSE(TimbreOff(CombiExTimbre(Sounding(), 3)));
    EXPECT_EQ(model->GetTimbreOnOff(3), 1);
    model->SetTimbreOnOff(3, 0, 0);
    EXPECT_EQ(model->GetTimbreOnOff(3), 0);
    model->SetTimbreOnOff(9, 1, 0);  // no such timbre: nothing
    model->SetTimbreOnOff(-1, 1, 0);
}

TEST_F(LoadingTest, ReloadingWhileRenderingNeverTearsTheSoundingData) {
    // Loads from another thread while the audio block runs: run under the
    // sanitizers, any torn access shows as a report; the data stays whole.
    model->SetBlockSize(32);
    modeltest::Outputs out(32);
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        while (!stop) model->VstProcessReplacing(nullptr, out.ptr, 32);
    });
    for (int i = 0; i < 20; ++i) {
        model->LoadCombination(i % 2 ? 22 : 0, i);
        model->LoadProgram(i % 8, 0, i * 3, false);
        model->LoadDrumKit(i % 8, 0, i);
    }
    stop = true;
    audio.join();
    EXPECT_EQ(std::memcmp(CombiProg(Combi(), 0).b, CombiExProg(Sounding(), 0).b, sizeof(PROG)), 0);
}

}  // namespace
