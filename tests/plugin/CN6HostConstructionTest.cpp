/*
 * Builds the host model through a test subclass, the plain class and the plug-in entry point, and
 * checks the state a new instance starts in, what it reads from preferences and preset files, and
 * how panic, resume and suspend act on it. The tests share state that outlives one model: the
 * preferences file with its singleton, the resource folder named in the environment, the count of
 * live models and the store of loaded preset data. So preferences and the resource folder are set
 * before a model is built, and counts are compared with a value taken earlier in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/fx/CN6fx.h"
#include "model/data/CN6HostInitialize.h"
#include "model/data/CN6PresetDataStore.h"
#include "model/data/N6OrgValueMap.h"
#include "platform/CN6Preferences.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/ResidentPages.h"

using modeltest::TestModel;
using modeltest::TestOwner;

namespace {

// Writes the preferences file, then holds the preferences singleton (read
// from it) for the life of the object.
class PrefsScope {
public:
    // The file is written before the singleton is created, because the values are read from it at
    // that point. Each pair becomes one line, such as MaxVoices=64. An empty list leaves a file
    // without keys, which is how a test asks for the defaults. Declare the scope before the model,
    // so that the model is destroyed first.
    explicit PrefsScope(const std::vector<std::pair<std::string, long>>& values) {
        std::string path = CWynPreferences::FilePathForDomain(CN6Preferences::kDomain);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string text;
        for (const auto& [key, value] : values) text += key + "=" + std::to_string(value) + "\n";
        n6test::WriteFile(path, text);
        m_prefs = CWynSingleton<CN6Preferences>::CreateInstance();
    }
    // Takes down both the singleton and its file, so the next scope or test doesn't inherit these
    // values. The singleton is destroyed only if creating it succeeded.
    ~PrefsScope() {
        if (m_prefs) CWynSingleton<CN6Preferences>::DestroyInstance();
        std::filesystem::remove(CWynPreferences::FilePathForDomain(CN6Preferences::kDomain));
    }
    bool ok() const { return m_prefs != nullptr; }

private:
    CN6Preferences* m_prefs;
};

// Points the resource folder at the bundle before each test, since some tests here redirect it
// through an environment variable, and that setting would otherwise last into the next test of the
// process.
class ModelConstructionTest : public ::testing::Test {
protected:
    void SetUp() override { spinetest::UseBundleResources(); }
};

// Keeps the note-offs in the order they arrive. Note and velocity are widened to int, so they
// compare and print as numbers rather than characters.
class NoteOffListener : public CN6HostListener {
public:
    void OnN6HostNoteOff(uint8_t note, uint8_t velocity) override { offs.emplace_back(note, velocity); }
    std::vector<std::pair<int, int>> offs;
};

TEST_F(ModelConstructionTest, StartsWithItsDefaultRunTimeState) {
    TestOwner owner;
    // Taken as a starting point rather than assumed to be zero. The inner block then ends the
    // model's life, so that the last check sees the count fall back.
    const int before = CN6Host::GetModelCount();
    {
        TestModel model(&owner);
        EXPECT_EQ(CN6Host::GetModelCount(), before + 1);
        EXPECT_TRUE(model.IsReady());
        EXPECT_EQ(model.GetMasterVolume(), 99);
        EXPECT_EQ(model.GetTempo(), 120.0f);
        EXPECT_EQ(model.GetShownBrowserType(), -1);
        EXPECT_EQ(model.GetTimbrePlayMask(), 0x1FF);
        EXPECT_EQ(model.GetLastMasterGain(), 1.0f);
        EXPECT_EQ(model.GetOutputGainFactor(), 1.0f);
        EXPECT_FLOAT_EQ(model.GetTG().GetSampleRate(), 31250.0f);
        EXPECT_EQ(GlobalMaxVoices(*model.GetGlobalParam()), 32);
        EXPECT_EQ(model.GetVersion(), 0x01000400);
        EXPECT_EQ(model.GetNumCombiBanks(), 37);
        EXPECT_EQ(model.GetNumDrumSoundBanks(), 37);
        // Only the first six browser entries start with a mask and a browse mode; the seventh,
        // index 6, is checked below to start with zeros.
        for (int i = 0; i < 6; ++i) {
            const tagN6BrowserStatus* s = model.GetBrowserStatus(i);
            EXPECT_EQ(s->mask, 0x88u);
            EXPECT_EQ(s->browseMode, 1);
            EXPECT_EQ(s->group, 0);
        }
        EXPECT_EQ(model.GetBrowserStatus(6)->browseMode, 0);
        EXPECT_EQ(model.GetBrowserStatus(6)->mask, 0u);
        EXPECT_EQ(model.GetPreviewSolo(), 0);
        EXPECT_EQ(model.GetPreviewSoloDrumKit(), 1);
        EXPECT_EQ(model.GetPreviewSoloMultiSound(), 1);
        EXPECT_EQ(model.GetPreviewSoloDrumSound(), 1);

        char text[8];
        // The size counts the closing zero: with 4, three characters fit, which gives "N6 " with
        // its blank.
        model.GetPluginName(text, 4);
        EXPECT_STREQ(text, "N6 ");
        model.GetVendorName(text, sizeof(text));
        EXPECT_STREQ(text, "VELTOR");
        // There is nothing to compare here: the call passes by returning without touching the null
        // buffer.
        model.GetPluginName(nullptr, 8);

        // The host's program list is the first preset bank's combinations.
        char name[32], expected[16];
        // The bank has 100 entries, so 99 is the last index accepted and 100, below, the first
        // refused.
        EXPECT_TRUE(model.GetProgramNameIndexed(0, 99, name, sizeof(name)));
        model.GetCombiNameInBank(0, 99, expected);
        // The host gets the stored name without its padding blanks.
        std::string want = expected;
        // For a ten-letter name the last non-blank is at index 9, so everything from 10 on goes. A
        // name of blanks only gives npos, which wraps to 0 when 1 is added and leaves an empty
        // string.
        want.erase(want.find_last_not_of(' ') + 1);
        EXPECT_EQ(std::string(name), want);
        EXPECT_NE(name[0], 0);
        EXPECT_FALSE(model.GetProgramNameIndexed(0, 100, name, sizeof(name)));
    }
    EXPECT_EQ(CN6Host::GetModelCount(), before);
}

// At start-up a performance edit acts on every track, and the original
// values of the pre-load program's tracks are what the program sounds: an
// offset of zero changes none of its bytes.
TEST_F(ModelConstructionTest, StartsWithEveryLinkOnAndThePreloadProgramsOriginals) {
    TestOwner owner;
    TestModel model(&owner);
    ASSERT_TRUE(model.IsReady());
    EXPECT_EQ(model.GetCurPerformanceLinkAllOn(), 1);
    EXPECT_EQ(model.GetCurPerformanceLinkAllOff(), 0);
    for (long t = 0; t < 8; ++t) EXPECT_EQ(model.GetCurPerformanceLink(t), 1) << "track " << t;

    // Both entries are compared through track 0 of their mode; the sounding bytes come from the
    // mode's own record, the originals from GetOrgRecord.
    const struct {
        const char* name;
        int mode;
        const PROG* prog;
    } tracks[] = {
        {"Multi track 0", CN6Host::kModeMulti, &MultiProg(*model.GetMultiRecord(), 0)},
        {"Program mode", CN6Host::kModeProg, &ProgModeProg(*model.GetProgModeRecord())},
    };
    for (const auto& c : tracks) {
        const tagN6ProgOrgParam* org = model.GetOrgRecord(c.mode, 0);
        ASSERT_NE(org, nullptr) << c.name;
        for (const N6OrgValueRow& row : kN6OrgValueMap) {
            const uint8_t sounding = c.prog->b[row.progByte];
            EXPECT_EQ(N6SoundingValue(row, org->b[row.orgByte], sounding, 0), sounding)
                << c.name << ", program byte " << row.progByte;
        }
        // The pre-load program is not the default one: the originals moved.
        EXPECT_NE(org->b[2], CN6HostInitialize::sm_mInitProgOrgParam.b[2]) << c.name << ": cutoff original";
    }
}

// Program mode's one track is on from the first launch, as after Pre Load
// Data: its pages are editable (clearable) and a note through the real
// engine is heard.
TEST_F(ModelConstructionTest, ProgramModeTrackIsOnAndSoundsFromTheFirstLaunch) {
    TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    model.SetBlockSize(32);
    model.Resume();
    // Plays one note for 100 blocks of 32 frames, 3,200 in all, and returns the largest absolute
    // sample of the first two channels. The key is released before returning, so the second call
    // starts with a fresh note-on.
    const auto peakOfANote = [&model] {
        model.MidiInProc(0x90, 60, 100, 0);
        float peak = 0.0f;
        modeltest::Outputs out(32);
        for (int block = 0; block < 100; ++block) {
            model.VstProcessReplacing(nullptr, out.ptr, 32);
            for (int c = 0; c < 2; ++c)
                for (float v : out.data[c]) peak = std::max(peak, std::fabs(v));
        }
        model.MidiInProc(0x80, 60, 0, 0);
        return peak;
    };
    // The order matters: the first round must see the model as constructed, before SetPreLoadData
    // has written anything. Both rounds then select Program mode and make the same checks.
    for (const char* when : {"first launch", "after Pre Load Data"}) {
        if (std::strcmp(when, "first launch") != 0) model.SetPreLoadData();
        model.SetMode(CN6Host::kModeProg, true);
        EXPECT_FALSE(TimbreOff(ProgModeTimbre(*model.GetProgModeRecord()))) << when;
        // The switch is held in the mode's record and again in the sounding buffer, and both must
        // say on. GetTimbreOnOff counts the other way from its name: 0 is on.
        EXPECT_FALSE(TimbreOff(CombiExTimbre(*model.GetSoundingBuffer(), 0))) << when;
        EXPECT_EQ(model.GetTimbreOnOff(0), 0) << when;
        EXPECT_EQ(model.IsClearable(0), 1) << when;
        EXPECT_GT(peakOfANote(), 0.01f) << when;
    }
}

// A new instance lays out Multi mode's tracks as Pre Load Data does: track t
// on channel t, only track 0 on, so Multi mode opens editable and sounding;
// and Program mode's track on the same buses.
TEST_F(ModelConstructionTest, ANewInstanceHasTheFactoryTrackLayout) {
    TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    // These are copies, not references: SetPreLoadData below writes the same records, and a
    // reference would end up compared with itself.
    std::vector<TIMBRE> fresh;
    for (int t = 0; t < 8; ++t) fresh.push_back(MultiTimbre(*model.GetMultiRecord(), t));
    fresh.push_back(ProgModeTimbre(*model.GetProgModeRecord()));
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(TimbreMidiCh(fresh[t]), t);
        EXPECT_EQ(TimbreOff(fresh[t]) != 0, t != 0) << "track " << t;
    }
    model.SetMode(CN6Host::kModeMulti, true);
    EXPECT_EQ(model.IsClearable(0), 1);
    EXPECT_EQ(model.IsClearable(1), 0);
    model.SetPreLoadData();
    // Indexes 0 to 7 are Multi mode's tracks and 8 is Program mode's, in the order they were
    // pushed above. The whole timbre is compared byte for byte, so a field the checks above don't
    // name counts too.
    for (int t = 0; t < 9; ++t) {
        const TIMBRE& now = t < 8 ? MultiTimbre(*model.GetMultiRecord(), t) : ProgModeTimbre(*model.GetProgModeRecord());
        EXPECT_EQ(std::memcmp(now.b, fresh[t].b, sizeof now.b), 0) << "timbre " << t;
    }
}

// The preset names read as names: no doubled blank inside ("Digi Layer"),
// whatever padding follows.
TEST_F(ModelConstructionTest, PresetNamesHaveNoDoubledBlanks) {
    TestOwner owner;
    TestModel model(&owner);
    ASSERT_TRUE(model.IsReady());
    int checked = 0;
    for (long bank = 0; bank < CN6BankCatalogue::kFirstUserBank; ++bank) {
        const struct {
            const char* kind;
            long count;
            // A pointer to member lets the one loop below read both kinds of name, as the two
            // getters have the same signature.
            void (CN6Host::*name)(long, long, char*) const;
        } kinds[] = {
            {"combination", CN6BankCatalogue::GetNumCombisInBank(bank), &CN6Host::GetCombiNameInBank},
            {"program", CN6BankCatalogue::GetNumProgsInBank(bank), &CN6Host::GetProgNameInBank},
        };
        for (const auto& k : kinds)
            for (long n = 0; n < k.count; ++n) {
                char text[32] = {};
                (model.*k.name)(bank, n, text);
                std::string name = text;
                // The padding has to go first, since two padding blanks at the end would look like
                // a doubled blank inside the name.
                name.erase(name.find_last_not_of(' ') + 1);
                EXPECT_FALSE(name.empty()) << k.kind << " " << bank << "/" << n;
                EXPECT_EQ(name.find("  "), std::string::npos) << k.kind << " " << bank << "/" << n << ": \"" << name << "\"";
                ++checked;
            }
    }
    // Guards against passing without testing anything: if the catalogue reported empty banks, the
    // loops above would check no name at all.
    EXPECT_GT(checked, 1000);
    // What the host lists are the first bank's combinations.
    for (int p = 0; p < 100; ++p) {
        char name[32];
        ASSERT_TRUE(model.GetProgramNameIndexed(0, p, name, sizeof(name)));
        EXPECT_EQ(std::string(name).find("  "), std::string::npos) << p << ": " << name;
    }
}

// For an ordinary host the stored number is limited to 0 or 1, so 5 gives 1 and -3 gives 0, and
// without a stored value it is 1. The standalone, AU and RTAS kinds have a fixed number that the
// preference can't move: 0 for standalone, 1 for the other two.
TEST_F(ModelConstructionTest, OutputPairsFollowHostKindAndPreference) {
    struct Case {
        const char* kind;
        long pref;  // -1: no preference stored
        long pairs;
        bool changeable;
    };
    const Case cases[] = {
        {"other", -1, 1, true}, {"other", 0, 0, true},       {"other", 1, 1, true},
        {"other", 5, 1, true},  {"other", -3, 0, true},      {"standalone", 1, 0, false},
        {"au", 0, 1, false},    {"rtas", 0, 1, false},       {"standalone", -1, 0, false},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, long>> prefs;
        // Because -1 marks a missing key, it can't also be used as a stored value; -3 stands for
        // the negative ones.
        if (c.pref != -1) prefs.emplace_back("OutputNum", c.pref);
        PrefsScope scope(prefs);
        ASSERT_TRUE(scope.ok());
        TestOwner owner;
        // At most one flag is set per case. The kind "other" matches none of the three names and
        // leaves them all false.
        owner.standalone = std::strcmp(c.kind, "standalone") == 0;
        owner.au = std::strcmp(c.kind, "au") == 0;
        owner.rtas = std::strcmp(c.kind, "rtas") == 0;
        TestModel model(&owner);
        // The number is kept in the model and in the global record, and the two must agree.
        EXPECT_EQ(model.GetMasterOutputNum(), c.pairs) << c.kind << " " << c.pref;
        EXPECT_EQ(GlobalOutputNum(*model.GetGlobalParam()), c.pairs) << c.kind << " " << c.pref;
        EXPECT_EQ(model.IsOutputNumChangeable(), c.changeable) << c.kind;
    }
}

TEST_F(ModelConstructionTest, PreferencesAreReadIntoTheGlobalRecordAndClamped) {
    struct Case {
        const char* key;
        long stored;
        size_t offset;
        long expected;  // the field as read back (16-bit fields as numbers)
    };
    // Each key is tried alone, mostly with values beyond its limits. The voice count is also
    // brought down to an allowed step: 20 gives 16. The limit must be applied before the value is
    // narrowed to a byte: 500 cut to eight bits is 244, or -12 when signed, and not the 99
    // expected.
    const Case cases[] = {
        {"MaxVoices", 64, GlobalOfs::MaxVoices, 32},
        {"MaxVoices", 128, GlobalOfs::MaxVoices, 32},
        {"MaxVoices", 0, GlobalOfs::MaxVoices, 8},
        {"MaxVoices", 16, GlobalOfs::MaxVoices, 16},
        {"MaxVoices", 20, GlobalOfs::MaxVoices, 16},
        {"MasterTune", 50000, GlobalOfs::MasterTune, 46000},
        {"MasterTune", 43000, GlobalOfs::MasterTune, 43000},
        {"PitchBendRange", -12, GlobalOfs::PitchBendRange, -12},
        {"PitchBendRange", -40, GlobalOfs::PitchBendRange, -12},
        {"KeyTranspose", 99, GlobalOfs::KeyTranspose, 24},
        {"GlobalCh", 300, GlobalOfs::GlobalCh, 15},
        {"ScaleType", 16, GlobalOfs::ScaleType, 15},
        {"RootKey", -1, GlobalOfs::RootKey, 0},
        {"ToolTipOnOff", 7, GlobalOfs::ToolTipOnOff, 1},
        {"UserScale[4][0]", 500, GlobalOfs::Scale(4, 0), 99},
        {"UserScale[15][11]", -42, GlobalOfs::Scale(15, 11), -42},
        {"InsertFxDisable", 1, GlobalOfs::InsertFxOnOff, 1},
        {"MasterFxDisable", 255, GlobalOfs::MasterFxOnOff, 1},
    };
    for (const Case& c : cases) {
        // The scope lives for one round only, so each case gets a new file and a new singleton. It
        // is declared before the model and therefore outlives it.
        PrefsScope scope({{c.key, c.stored}});
        TestOwner owner;
        TestModel model(&owner);
        const tagN6GlobalParam& g = *model.GetGlobalParam();
        long got;
        // The offset decides how the field is read. Voices and tuning take two bytes, high byte
        // first, and are unsigned, as 46000 doesn't fit a signed 16-bit number. Bend range,
        // transpose and the scale entries are signed bytes: -12 is stored as 0xF4 and would read
        // as 244 without the cast.
        if (c.offset == GlobalOfs::MaxVoices || c.offset == GlobalOfs::MasterTune)
            got = N6RecordBytes::U16BE(g.b, c.offset);
        else if (c.offset == GlobalOfs::PitchBendRange || c.offset == GlobalOfs::KeyTranspose ||
                 (c.offset >= GlobalOfs::Scales && c.offset < GlobalOfs::CCMap))
            got = static_cast<int8_t>(g.b[c.offset]);
        else
            got = g.b[c.offset];
        EXPECT_EQ(got, c.expected) << c.key << "=" << c.stored;
    }

    // Bits of the filter byte and the output gain, which also sets the factor.
    PrefsScope scope({{"FilterProgram", 0}, {"PitchBendValid", 1}, {"OutputGain", 9}});
    TestOwner owner;
    TestModel model(&owner);
    EXPECT_FALSE(GlobalFilterProgram(*model.GetGlobalParam()));
    EXPECT_TRUE(GlobalPitchBendValid(*model.GetGlobalParam()));
    EXPECT_TRUE(GlobalFilterControl(*model.GetGlobalParam()));  // the default stays
    // The stored 9 is limited to 4, and the factor follows the limited value, not the stored one.
    EXPECT_EQ(GlobalOutputGain(*model.GetGlobalParam()), 4);
    EXPECT_EQ(model.GetOutputGainFactor(), 4.0f);
}

TEST_F(ModelConstructionTest, PanicSilencesEveryTimbreThenReleasesEveryKey) {
    TestOwner owner;
    TestModel model(&owner);
    NoteOffListener listener;
    model.AddListener(&listener);
    model.SetPanic();
    // Nine timbres are silenced, each once and in ascending order: the eight tracks and timbre 8,
    // the audition's.
    EXPECT_EQ(model.soundOffs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_EQ(listener.offs.size(), 128u);
    for (int n = 0; n < 128; ++n) EXPECT_EQ(listener.offs[n], std::make_pair(n, 0));
    // The listener is declared after the model and so is destroyed before it; it has to be taken
    // off the list while it still exists.
    model.RemoveListener(&listener);
}

TEST_F(ModelConstructionTest, ResumeAndSuspendReachTheToneGenerator) {
    TestOwner owner;
    TestModel model(&owner);
    model.Resume();
    EXPECT_EQ(model.resumes, 1);
    EXPECT_TRUE(model.IsResumed());
    model.Suspend();
    EXPECT_EQ(model.suspends, 1);
    EXPECT_FALSE(model.IsResumed());

    // Through the real tone generator: a sounding note is gone after resume.
    CN6Host real(&owner);
    real.SetBlockSize(32);
    real.MidiInProc(0x90, 60, 100, 0);
    float buf[4][32];
    float* out[4] = {buf[0], buf[1], buf[2], buf[3]};
    // The note is only queued by MidiInProc; running blocks gives the tone generator the chance to
    // start its voice.
    for (int k = 0; k < 4; ++k) real.VstProcessReplacing(nullptr, out, 32);
    // Without sample data there may be no voice to count, so only this check depends on it. The
    // count of zero after Resume must hold either way.
    if (CN6TG::IsPcmDataLoaded()) {
        EXPECT_GT(real.GetTG().GetActiveVoiceCount(), 0);
    }
    real.Resume();
    EXPECT_EQ(real.GetTG().GetActiveVoiceCount(), 0);
}

// A host's scan makes and closes instances without playing them: the effect
// slots' memory that nothing set up is not paid for, and all of it is in
// place once the host resumes (before audio), so that no effect set up later
// waits for the kernel on the audio thread.
TEST_F(ModelConstructionTest, EffectMemoryIsInPlaceFromResumeOnAndNotBefore) {
    TestOwner owner;
    CN6Host model(&owner);
    std::vector<CN6fx*> all{model.GetMasterFx()};
    for (int t = 0; t < CN6Host::kTimbres; ++t) all.push_back(model.GetInsertFx(t));
    // Gives the share of the delay memory's pages that are resident, summed over both slots of the
    // master effect and of every timbre's insert effect. It is called again after Resume and reads
    // the state afresh.
    auto present = [&] {
        size_t resident = 0, total = 0;
        for (CN6fx* fx : all)
            for (int slot = 0; slot < 2; ++slot) {
                const tagZ6idDspRam* ram = fx->GetFxInstance(slot, 0)->GetRam();
                const n6test::PageCount n = n6test::ResidentPages(ram->abDelay, sizeof ram->abDelay);
                resident += n.resident;
                total += n.total;
            }
        return double(resident) / double(total);
    };
    // The bound is a half rather than zero, which leaves room for slots that construction itself
    // sets up.
    EXPECT_LT(present(), 0.5);
    model.Resume();
    // An exact comparison works here: when every page is resident the two counts are equal, and a
    // number divided by itself is exactly 1.
    EXPECT_EQ(present(), 1.0);
}

// A host's scan makes and closes instances one after another: the preset
// data is read and checked by the first, and again only when a file changed
// or another folder is named (where a missing file is still refused).
TEST_F(ModelConstructionTest, PresetDataIsCheckedOncePerProcessWhileItsFilesAreUnchanged) {
    // A file changed a moment ago is read again each time (its times may not
    // show a second change yet): wait until the bundle's have settled.
    for (const char* file : {"preset_prog.bin", "preset_combi.bin", "preset_drumkit.bin"}) {
        // Waits until four seconds have passed since the file's status last changed, checking ten
        // times a second. A file changed at second 1000 holds the test until the clock reads 1004;
        // files that are already old cost no wait.
        struct stat st {};
        ASSERT_EQ(stat((spinetest::BundleResources() + "/" + file).c_str(), &st), 0);
        while (std::time(nullptr) < st.st_ctime + 4) usleep(100000);
    }
    TestOwner owner;
    auto model = std::make_unique<TestModel>(&owner);
    ASSERT_TRUE(model->IsReady());
    model.reset();
    // Read after the first instance has closed, since that instance, or an earlier test in the
    // process, may have caused loads of its own.
    const int loads = CN6PresetDataStore::Loads();
    for (int i = 0; i < 2; ++i) {
        model = std::make_unique<TestModel>(&owner);
        EXPECT_TRUE(model->IsReady());
        model.reset();
    }
    EXPECT_EQ(CN6PresetDataStore::Loads(), loads) << "later instances read nothing again";

    setenv("N6VX_RESOURCES", spinetest::ResourcesWithout("preset_drumkit.bin").c_str(), 1);
    // Captures only what is printed during construction, to show that the refusal names the file
    // that is absent.
    testing::internal::CaptureStderr();
    model = std::make_unique<TestModel>(&owner);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(model->IsReady());
    EXPECT_NE(said.find("preset_drumkit.bin"), std::string::npos) << said;
    // Closes the refused instance before the next one is built. Assigning straight to the pointer
    // would construct the new model while the old one was still alive.
    model.reset();
    spinetest::UseBundleResources();
    model = std::make_unique<TestModel>(&owner);
    EXPECT_TRUE(model->IsReady());
    // The refused instance and the good one after it add two loads between them, counted from the
    // value taken before the folder changed.
    EXPECT_EQ(CN6PresetDataStore::Loads(), loads + 2);
}

TEST_F(ModelConstructionTest, MissingOrShortPresetDataRefusesTheInstance) {
    for (const char* missing : {"preset_prog.bin", "preset_combi.bin", "preset_drumkit.bin"}) {
        std::string dir = spinetest::ResourcesWithout(missing);
        setenv("N6VX_RESOURCES", dir.c_str(), 1);
        TestOwner owner;
        TestModel model(&owner);
        EXPECT_FALSE(model.IsReady()) << missing;
        spinetest::ResetScript();
        // The refusal must also reach the host: the entry point returns null instead of an effect
        // whose model isn't ready.
        EXPECT_EQ(VSTPluginMain(&spinetest::Callback), nullptr) << missing;
    }

    std::string dir = spinetest::ResourcesWithout("preset_combi.bin");
    std::string full = n6test::ReadFile(spinetest::BundleResources() + "/preset_combi.bin");
    // The other files are in place and this one lacks just its last byte, so the refusal can only
    // come from a check of its length or content, not from a missing file.
    n6test::WriteFile(dir + "/preset_combi.bin", full.substr(0, full.size() - 1));
    setenv("N6VX_RESOURCES", dir.c_str(), 1);
    {
        TestOwner owner;
        TestModel model(&owner);
        EXPECT_FALSE(model.IsReady());
    }
    spinetest::UseBundleResources();
    // With the full files back, the same entry point must succeed, which shows that the earlier
    // refusals left nothing behind that blocks a later instance.
    vst::AEffect* e = VSTPluginMain(&spinetest::Callback);
    ASSERT_NE(e, nullptr);
    // An effect made through the entry point is closed through its dispatcher, as a host does; the
    // pointer must not be used afterwards.
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
