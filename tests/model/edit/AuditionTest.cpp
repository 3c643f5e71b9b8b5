// Auditions of combinations, programs, drum kits, multisounds and drum sounds
// on the model with the real engine: what the audition timbre plays, the solo
// switches, and that ending an audition puts back exactly what was there,
// byte for byte in the records and sample for sample in the sound.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

using modeltest::TestOwner;

namespace {

constexpr int kAudition = 8;

// The model with its own tone generator and effects.
class RealModel : public CN6Host {
public:
    using CN6Host::CN6Host;
};

// Everything a restore must give back: the mode records, the part and
// original-value records, and the sounding data of tracks 0-7.
struct Snapshot {
    explicit Snapshot(CN6Host& m)
        : combi(*m.GetCombiRecord()), multi(*m.GetMultiRecord()), progMode(*m.GetProgModeRecord()) {
        for (int mode = 0; mode < 3; ++mode)
            for (int t = 0; t < 8; ++t) {
                part.push_back(*m.GetPartRecord(mode, t));
                org.push_back(*m.GetOrgRecord(mode, t));
            }
        const COMBI_EX& s = *m.GetSoundingBuffer();
        sounding.assign(s.b, s.b + CombiExOfs::Timbre(kAudition));
        sounding.insert(sounding.end(), s.b + CombiExOfs::Tail, s.b + CombiExOfs::Prog(kAudition));
        // A cleared track's sounding program keeps the default program's name
        // while its record shows it cleared; a restore copies the record.
        // Names do not sound: they are left out.
        for (int t = 0; t < 8; ++t) {
            const size_t at = CombiExOfs::Timbre(kAudition) + CombiExOfs::Prog(t) - CombiExOfs::Tail;
            std::memset(sounding.data() + at, 0, ProgOfs::NameSize);
        }
        playMask = m.GetTimbrePlayMask();
        for (int mg = 0; mg < 3; ++mg)
            for (int t = 0; t < 8; ++t) mgCoef.push_back(m.GetTG().GetMgPhaseCoef(mg, t));
    }
    bool operator==(const Snapshot& o) const {
        bool same = std::memcmp(combi.b, o.combi.b, sizeof combi) == 0 && std::memcmp(multi.b, o.multi.b, sizeof multi) == 0 &&
                    std::memcmp(progMode.b, o.progMode.b, sizeof progMode) == 0 && sounding == o.sounding &&
                    playMask == o.playMask && mgCoef == o.mgCoef && part.size() == o.part.size();
        for (size_t i = 0; same && i < part.size(); ++i)
            same = std::memcmp(part[i].b, o.part[i].b, sizeof(tagN6MainParam)) == 0 &&
                   std::memcmp(org[i].b, o.org[i].b, sizeof(tagN6ProgOrgParam)) == 0;
        return same;
    }
    COMBI combi;
    MULTI multi;
    PROG_MODE progMode;
    std::vector<tagN6MainParam> part;
    std::vector<tagN6ProgOrgParam> org;
    std::vector<uint8_t> sounding;
    uint16_t playMask;
    std::vector<int> mgCoef;  // the tone generator's synchronised-MG steps of tracks 0-7
};

class AuditionTest : public ::testing::Test {
protected:
    void SetUp() override { spinetest::UseBundleResources(); }

    std::unique_ptr<RealModel> Make(int mode) {
        auto m = std::make_unique<RealModel>(&owner);
        EXPECT_TRUE(m->IsReady());
        m->SetBlockSize(64);
        m->Resume();
        if (mode != CN6Host::kModeCombi) m->SetMode(mode, true);
        if (mode == CN6Host::kModeCombi) m->LoadCombination(0, 14);
        if (mode == CN6Host::kModeMulti)
            for (int t = 0; t < 4; ++t) m->LoadProgram(t, 0, 20 + 9 * t, false);
        if (mode == CN6Host::kModeProg) m->LoadProgram(0, 0, 31, false);
        return m;
    }

    // A chord on every channel the tracks listen to, rendered for a while.
    static std::vector<float> Render(CN6Host& m) {
        std::vector<float> all;
        modeltest::Outputs out(64);
        for (int ch = 0; ch < 16; ++ch)
            for (int note : {48, 60, 64, 67}) m.MidiInProc(static_cast<uint8_t>(0x90 | ch), note, 100, 0);
        for (int block = 0; block < 200; ++block) {
            if (block == 120)
                for (int ch = 0; ch < 16; ++ch)
                    for (int note : {48, 60, 64, 67}) m.MidiInProc(static_cast<uint8_t>(0x80 | ch), note, 0, 0);
            m.VstProcessReplacing(nullptr, out.ptr, 64);
            for (int c = 0; c < 4; ++c) all.insert(all.end(), out.data[c].begin(), out.data[c].end());
        }
        return all;
    }

    TestOwner owner;
};

struct AuditionCase {
    const char* what;
    std::function<void(CN6Host&, long track)> run;
};

TEST_F(AuditionTest, RestoringGivesBackTheRecordsAndTheSound) {
    const AuditionCase cases[] = {
        {"combination", [](CN6Host& m, long) { m.LoadPreviewCombination(0, 40); m.RestoreCombination(); }},
        {"user combination", [](CN6Host& m, long) { m.LoadPreviewCombination(22, 3); m.RestoreCombination(); }},
        {"program", [](CN6Host& m, long t) { m.LoadPreviewProgram(t, 0, 55); m.RestoreProgram(t); }},
        {"program soloed",
         [](CN6Host& m, long t) {
             m.LoadPreviewProgram(t, 0, 56);
             m.SetPreviewSolo(true, true);
             m.SetPreviewSolo(false, true);
             m.RestoreProgram(t);
         }},
        {"drum kit", [](CN6Host& m, long t) { m.LoadPreviewDrumKitFromBrowser(t, 0, 2); m.RestoreDrumKit(t); }},
        {"drum kit normal form",
         [](CN6Host& m, long t) {
             m.SetPreviewSoloDrumKit(false);
             m.LoadPreviewDrumKitFromBrowser(t, 0, 1);
             m.SetPreviewSoloDrumKit(true);
             m.RestoreDrumKit(t);
         }},
        {"multisound", [](CN6Host& m, long t) { m.LoadPreviewMultiSound(t, 0, 30); m.RestoreMultiSound(t); }},
        {"multisound normal form",
         [](CN6Host& m, long t) {
             m.SetPreviewSoloMultiSound(false);
             m.LoadPreviewMultiSound(t, 0, 31);
             m.RestoreMultiSound(t);
         }},
        {"drum sound", [](CN6Host& m, long t) { m.LoadPreviewDrumSound(t, 0, 12); m.RestoreDrumSound(t); }},
        {"drum sound normal form",
         [](CN6Host& m, long t) {
             m.SetPreviewSoloDrumSound(false);
             m.LoadPreviewDrumSound(t, 0, 13);
             m.RestoreDrumSound(t);
         }},
        {"browser hidden", [](CN6Host& m, long t) { m.ShowBrowserLayer(1, nullptr); m.LoadPreviewProgram(t, 0, 70); m.HideBrowserLayer(); }},
    };
    for (int mode : {CN6Host::kModeCombi, CN6Host::kModeMulti, CN6Host::kModeProg}) {
        auto plain = Make(mode);
        const std::vector<float> want = Render(*plain);
        for (const AuditionCase& c : cases) {
            if (mode != CN6Host::kModeCombi && std::strstr(c.what, "combination")) continue;
            auto m = Make(mode);
            const Snapshot before(*m);
            c.run(*m, m->GetCurTrackNum());
            EXPECT_TRUE(Snapshot(*m) == before) << c.what << " in mode " << mode;
            EXPECT_TRUE(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), kAudition))) << c.what;
            EXPECT_EQ(Render(*m), want) << c.what << " in mode " << mode;
        }
    }
}

TEST_F(AuditionTest, ProgramAuditionPlaysOnTheTracksChannelAndBuses) {
    auto m = Make(CN6Host::kModeCombi);
    m->SetCurTrackNum(2);
    m->SetTrackParameter(2, 11, 0, 6, nullptr);
    m->SetTrackParameter(2, 2, 3, 3, nullptr);
    m->SetTrackParameter(2, 3, 4, 4, nullptr);
    m->LoadPreviewProgram(2, 5, 120);  // bank 5 is served as bank 0, the number kept in it
    const TIMBRE& a = CombiExTimbre(*m->GetSoundingBuffer(), kAudition);
    EXPECT_EQ(TimbreProgBank(a), 0);
    EXPECT_EQ(TimbreProgNumber(a), 99);
    EXPECT_EQ(TimbreMidiCh(a), 6);
    EXPECT_EQ(TimbreABOutBus(a), m->GetTrackParameter(2, 2, 0, nullptr));
    EXPECT_EQ(TimbreCDOutBus(a), m->GetTrackParameter(2, 3, 0, nullptr));
    EXPECT_EQ(TimbreIfxSwitch(a), 1);
    EXPECT_FALSE(TimbreOff(a));
    EXPECT_TRUE(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), 2)));
    EXPECT_TRUE(m->IsPreviewRunning(CN6Host::kPreviewProg));

    // Solo without storing it: every track off, the stored switch unchanged.
    m->SetPreviewSolo(true, false);
    EXPECT_EQ(m->GetPreviewSolo(), 0);
    for (int t = 0; t < 8; ++t) EXPECT_TRUE(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), t))) << t;
    // Solo off: the tracks whose own timbre is on come back, the current
    // track stays off while its program is auditioned.
    m->SetPreviewSolo(false, true);
    for (int t = 0; t < 8; ++t) {
        const bool own = m->GetTimbreOnOff(t) == 0;
        EXPECT_EQ(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), t)) == 0, own && t != 2) << t;
    }
    m->RestoreProgram(2);
    EXPECT_FALSE(m->IsPreviewRunning(CN6Host::kPreviewProg));
    EXPECT_TRUE(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), kAudition)));
}

TEST_F(AuditionTest, CombinationAuditionClampsAndSetsThePlayMask) {
    auto m = Make(CN6Host::kModeCombi);
    SetCurPlayMask(*m->GetCurCombiParam(), 0x0F);
    m->LoadPreviewCombination(5, 120);
    EXPECT_EQ(m->GetTimbrePlayMask(), 0x1FF);
    EXPECT_TRUE(m->IsPreviewRunning(CN6Host::kPreviewCombi));
    char name[16] = {}, want[16] = {};
    std::memcpy(name, m->GetSoundingBuffer()->b, 12);
    std::memcpy(want, m->GetCatalogue().CombiHeader(0, 99), 12);
    EXPECT_STREQ(name, want);
    m->RestoreCombination();
    EXPECT_EQ(m->GetTimbrePlayMask(), 0x10F);
    EXPECT_FALSE(m->IsPreviewRunning(CN6Host::kPreviewCombi));

    m->LoadPreviewCombination(22, 60);  // the last user combination
    m->SetMode(CN6Host::kModeMulti, true);
    m->RestoreCombination();  // outside Combination mode it only ends the audition
    EXPECT_FALSE(m->IsPreviewRunning(CN6Host::kPreviewCombi));
}

TEST_F(AuditionTest, SoundAuditionsInBothForms) {
    auto m = Make(CN6Host::kModeCombi);
    const long t = m->GetCurTrackNum();
    const PROG& a = CombiExProg(*m->GetSoundingBuffer(), kAudition);

    m->LoadPreviewDrumKitFromBrowser(t, 22, 9);
    EXPECT_EQ(ProgDrumKitNumber(a), 3);
    EXPECT_EQ(ProgOscMode(a), 2);
    for (int u = 0; u < 8; ++u) EXPECT_TRUE(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), u)));

    m->LoadPreviewMultiSound(t, 0, 150);
    EXPECT_EQ(ProgOsc1MsNumber(a), 99);
    m->ShowBrowserLayer(3, nullptr);
    m->SetPreviewSoloMultiSound(false);  // the oscillator-2 browser: the sound goes to oscillator 2
    EXPECT_EQ(ProgOsc2MsNumber(a), 99);
    EXPECT_EQ(std::memcmp(a.b, CombiExProg(*m->GetSoundingBuffer(), static_cast<int>(t)).b, ProgOfs::Osc2MsBank), 0);

    SetCurDrumSampleIndex(*m->GetCurCombiParam(), static_cast<int>(t), 40);
    m->LoadPreviewDrumSound(t, 0, 300);  // solo form: every key plays the sound at its own pitch
    for (int k = 0; k < 128; ++k) {
        EXPECT_EQ(DrumKeyDrumSoundNumber(DrumKitKey(ProgDrumKit(a), k)), 44) << k;
        EXPECT_EQ(DrumKeyInstKey(DrumKitKey(ProgDrumKit(a), k)), k);
    }
    const PROG soloed = a;
    m->SetPreviewSoloDrumSound(false);  // normal form: only the current key of the track's kit
    const DRUMKIT& own = ProgDrumKit(CombiExProg(*m->GetSoundingBuffer(), static_cast<int>(t)));
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(DrumKeyDrumSoundNumber(DrumKitKey(ProgDrumKit(a), k)),
                  k == 40 ? 44 : DrumKeyDrumSoundNumber(DrumKitKey(own, k)))
            << k;
    m->SetPreviewSoloDrumSound(true);
    EXPECT_EQ(std::memcmp(soloed.b, a.b, sizeof(PROG)), 0) << "toggling twice gives the same sound";

    m->SetMode(CN6Host::kModeMulti, true);
    m->SetTimbreOnOff(5, 1, 0);
    m->LoadPreviewDrumKitFromBrowser(m->GetCurTrackNum(), 0, 1);
    m->RestoreDrumKit(0);
    for (int u = 0; u < 8; ++u)
        EXPECT_EQ(TimbreOff(CombiExTimbre(*m->GetSoundingBuffer(), u)), m->GetTimbreOnOff(u)) << u;
}

}  // namespace
