/*
 * Drives the model's global parameters by number and checks what is kept, what listeners hear and
 * what survives in the preferences file. A test sets a value by id, then compares the getter's
 * answer, the decoded record behind GetGlobalParam and the notes gathered by a Recorder. The
 * fixture deletes the preferences file before and after a test, so stored values do not leak from
 * one to the next. The two tests that go through the file create the CN6Preferences singleton
 * before they build a model and destroy it once the model's block has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/params/N6GlobalPrefKeys.h"
#include "platform/CN6Preferences.h"
#include "tests/model/params/ParamsTestSupport.h"

using paramstest::Note;
using paramstest::ParamModel;
using paramstest::Recorder;

namespace {

class GlobalParamsTest : public ::testing::Test {
protected:
    // Removing a file that does not exist is no error for std::filesystem::remove, so a first run
    // without preferences passes here too.
    void SetUp() override {
        spinetest::UseBundleResources();
        std::filesystem::remove(CWynPreferences::FilePathForDomain(CN6Preferences::kDomain));
    }
    void TearDown() override {
        std::filesystem::remove(CWynPreferences::FilePathForDomain(CN6Preferences::kDomain));
    }
    modeltest::TestOwner owner;
    Recorder rec;
};

TEST_F(GlobalParamsTest, SettersClampToggleAndTell) {
    ParamModel model(&owner);
    model.AddListener(&rec);
    // A reference to the live record, not a copy: the checks on g further down see the effect of
    // later setter calls without fetching it again.
    const tagN6GlobalParam& g = *model.GetGlobalParam();
    struct Case {
        long id, sub, value;
        long read;
        Note note;
    };
    // Ids 6, 7 and 13 take their new value from sub, id 8 takes it from value, and the other slot
    // is ignored. The read column is the value after clamping: voices index 5 is held to 2,
    // channel 20 to 15, tune 40000 is raised to 42000 and 50000 cut to 46000. The note must carry
    // the clamped figure, not the requested one.
    const Case cases[] = {
        {7, 5, 0, 2, {"MaxVoices", 2, 0, 0, 0, 0}},
        {7, -3, 0, 0, {"MaxVoices", 0, 0, 0, 0, 0}},
        {6, 20, 0, 15, {"GlobalCh", 15, 0, 0, 0, 0}},
        {6, 0, 20, 0, {"GlobalCh", 0, 0, 0, 0, 0}},  // the channel comes in sub
        {8, 0, 40000, 42000, {"MasterTune", 42000, 0, 0, 0, 0}},
        {8, 0, 50000, 46000, {"MasterTune", 46000, 0, 0, 0, 0}},
        {13, 9, 0, 4, {"OutputGain", 4, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        model.SetGlobalParameter(c.id, c.sub, c.value, nullptr);
        EXPECT_EQ(model.GetGlobalParameter(c.id, c.sub, nullptr), c.read) << c.id;
        ASSERT_FALSE(rec.notes.empty());
        EXPECT_EQ(rec.notes.back(), c.note) << c.id;
    }
    // The second row left the voices index at 0, which decodes to 8 voices; index 2, set below,
    // decodes to 32. Gain index 4 from the last row is a factor of 4.
    EXPECT_EQ(GlobalMaxVoices(g), 8);
    EXPECT_EQ(model.GetOutputGainFactor(), 4.0f);
    model.SetGlobalParameter(7, 5, 0, nullptr);
    EXPECT_EQ(GlobalMaxVoices(g), 32);

    // Each call inverts, whatever the value.
    const long valid = model.GetGlobalParameter(0, 0, nullptr);
    // Three passes tell a toggle from a plain store: starting from 0 the reads must be 1, 0, 1,
    // while storing the argument would give 1 on the second pass.
    for (int calls = 1; calls <= 3; ++calls) {
        model.SetGlobalParameter(0, 0, 1, nullptr);
        EXPECT_EQ(model.GetGlobalParameter(0, 0, nullptr), calls % 2 ? 1 - valid : valid);
    }
    EXPECT_EQ(rec.Count("PitchBendValid"), 3u);

    // Ids outside the tables.
    const tagN6GlobalParam before = g;
    model.SetGlobalParameter(23, 0, 1, nullptr);
    model.SetGlobalParameter(-1, 0, 1, nullptr);
    // Before is a copy taken by value, so comparing the whole record shows that ids past either
    // end of the range changed no byte.
    EXPECT_EQ(std::memcmp(before.b, g.b, sizeof(g)), 0);
    EXPECT_EQ(model.GetGlobalParameter(21, 0, nullptr), 0);

    // Typed entry.
    model.SetGlobalParameter(21, 0, 0, const_cast<char*>("  43500x"));
    // Id 21 parses text into the master tune, which is read through id 8. Leading blanks are
    // skipped and parsing stops at the x, so the text gives 43500. A null string, next, leaves the
    // tune as it was.
    EXPECT_EQ(model.GetGlobalParameter(8, 0, nullptr), 43500);
    model.SetGlobalParameter(21, 0, 0, nullptr);
    EXPECT_EQ(model.GetGlobalParameter(8, 0, nullptr), 43500);
    model.RemoveListener(&rec);
}

TEST_F(GlobalParamsTest, ScalesAndMicroTuning) {
    ParamModel model(&owner);
    model.AddListener(&rec);
    model.SetGlobalParameter(10, 2, 0, nullptr);  // Pure Major: read only
    rec.notes.clear();
    model.SetGlobalParameter(11, 3, 50, nullptr);
    // The write of 50 is refused because the scale is read only, yet a notification still goes out
    // with the kept 15, so a control showing 50 can fall back.
    EXPECT_EQ(GlobalMicroTune(*model.GetGlobalParam(), 2, 3), 15);
    EXPECT_EQ(rec.notes.back(), Note("MicroTune", 3, 15, 0, 0, 0));

    model.SetGlobalParameter(10, 5, 0, nullptr);  // User 2
    model.SetGlobalParameter(11, 3, 150, nullptr);
    EXPECT_EQ(model.GetGlobalParameter(11, 3, nullptr), 99);
    // Id 22 is the typed form of id 11: sub names the note and the text goes through the same
    // limits, so -120 becomes -99.
    model.SetGlobalParameter(22, 4, 0, const_cast<char*>("-120"));
    EXPECT_EQ(model.GetGlobalParameter(11, 4, nullptr), -99);
    rec.notes.clear();
    model.SetGlobalParameter(11, 12, 10, nullptr);  // no such note
    EXPECT_TRUE(rec.notes.empty());
    EXPECT_EQ(model.GetGlobalParameter(11, 12, nullptr), 0);

    model.SetGlobalParameter(10, 3, 0, nullptr);
    // Choosing a scale sends one ScaleType note followed by twelve MicroTune notes, 13 in all.
    // Note n of the scale is therefore at position n + 1, which is why entry 2 is about note 1.
    // The assertion stops the test before it can index a shorter list.
    ASSERT_EQ(rec.notes.size(), 13u);
    EXPECT_EQ(rec.notes[0], Note("ScaleType", 3, 0, 0, 0, 0));
    EXPECT_EQ(rec.notes[2], Note("MicroTune", 1, 33, 0, 0, 0));
    model.RemoveListener(&rec);
}

TEST_F(GlobalParamsTest, OutputNumberFollowsTheHostKind) {
    struct Case {
        bool standalone;
        bool changes;
    };
    // A standalone owner refuses the output number and stays silent; otherwise the change is taken
    // and told once. Owner, model and recorder are new in each pass, so the counts do not add up.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        modeltest::TestOwner o;
        o.standalone = c.standalone;
        ParamModel model(&o);
        Recorder r;
        model.AddListener(&r);
        const long before = model.GetGlobalParameter(14, 0, nullptr);
        // The new value travels in sub, and 1 - before picks the other of the two settings
        // whichever one the model starts with.
        model.SetGlobalParameter(14, 1 - before, 0, nullptr);
        EXPECT_EQ(model.GetGlobalParameter(14, 0, nullptr), c.changes ? 1 - before : before);
        EXPECT_EQ(r.Count("OutputNum"), c.changes ? 1u : 0u);
        model.RemoveListener(&r);
    }
}

TEST_F(GlobalParamsTest, KeyTableCoversEveryPreference) {
    // The user scales 4 to 15 take twelve entries each from position 16, so note n of scale s is
    // at 16 + (s - 4) * 12 + n; for scale 15, note 11 that gives 159.
    EXPECT_STREQ(kN6GlobalPrefKeys[0].name, "PitchBendRange");
    EXPECT_STREQ(kN6GlobalPrefKeys[16].name, "UserScale[4][0]");
    EXPECT_STREQ(kN6GlobalPrefKeys[159].name, "UserScale[15][11]");
    EXPECT_STREQ(kN6GlobalPrefKeys[161].name, "MasterFxDisable");
    // Compares each pair of names once. Entries are found by name in the file, so two equal names
    // would make two settings share one stored value.
    for (int i = 0; i < kN6GlobalPrefKeyCount; ++i)
        for (int j = i + 1; j < kN6GlobalPrefKeyCount; ++j)
            ASSERT_STRNE(kN6GlobalPrefKeys[i].name, kN6GlobalPrefKeys[j].name);
}

TEST_F(GlobalParamsTest, DefaultsSavedAreReadByTheNextInstance) {
    ASSERT_TRUE(CWynSingleton<CN6Preferences>::CreateInstance());
    {
        ParamModel model(&owner);
        model.SetGlobalParameter(1, 0, -12, nullptr);   // pitch-bend range
        model.SetGlobalParameter(4, 0, 0, nullptr);     // aftertouch filter toggled
        model.SetGlobalParameter(6, 9, 0, nullptr);     // channel 10
        model.SetGlobalParameter(7, 1, 0, nullptr);     // 16 voices
        model.SetGlobalParameter(8, 0, 43210, nullptr);
        model.SetGlobalParameter(10, 15, 0, nullptr);   // User 12
        model.SetGlobalParameter(11, 11, -42, nullptr);
        model.SetGlobalParameter(13, 0, 0, nullptr);    // -12 dB
        model.SetGlobalParameter(19, 0, 1, nullptr);
        model.SetGlobalParameter(20, 0, 0, nullptr);
    }
    CWynSingleton<CN6Preferences>::DestroyInstance();
    // A new singleton makes the second model start from what was stored rather than from anything
    // the first instance still held in memory.
    ASSERT_TRUE(CWynSingleton<CN6Preferences>::CreateInstance());
    {
        ParamModel model(&owner);
        const tagN6GlobalParam& g = *model.GetGlobalParam();
        EXPECT_EQ(GlobalPitchBendRange(g), -12);
        EXPECT_EQ(GlobalGlobalCh(g), 9);
        EXPECT_EQ(GlobalMaxVoices(g), 16);
        EXPECT_EQ(GlobalMasterTune(g), 43210);
        EXPECT_EQ(GlobalScaleType(g), 15);
        EXPECT_EQ(GlobalMicroTune(g, 15, 11), -42);
        EXPECT_EQ(GlobalOutputGain(g), 0);
        // Gain index 0 stands for -12 dB, a factor of about a quarter; the exact comparison relies
        // on 0.25 being representable as a float.
        EXPECT_EQ(model.GetOutputGainFactor(), 0.25f);
        EXPECT_EQ(GlobalMasterFxOnOff(g), 1);
    }
    CWynSingleton<CN6Preferences>::DestroyInstance();
}

TEST_F(GlobalParamsTest, PreferencesAreClampedWhenRead) {
    const std::string path = CWynPreferences::FilePathForDomain(CN6Preferences::kDomain);
    // SetUp removes just the file, so on a fresh machine its directory may be missing and the
    // write would fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    n6test::WriteFile(path,
                      "MaxVoices=128\nOutputNum=7\nPitchBendRange=-100\nMasterTune=99999\nGlobalCh=40\n"
                      "UserScale[4][0]=300\nScaleType=77\nFilterProgram=5\n");
    // The file has to be written before this call so that the new instance finds it.
    ASSERT_TRUE(CWynSingleton<CN6Preferences>::CreateInstance());
    {
        ParamModel model(&owner);
        const tagN6GlobalParam& g = *model.GetGlobalParam();
        // A hand-edited file must not bring values past the limits into the record. Both ends are
        // tried: a bend range of -100 is raised to -12, while a tune of 99999 is cut to 46000 and
        // a user scale note of 300 to 99.
        EXPECT_EQ(GlobalMaxVoices(g), 32);
        EXPECT_EQ(GlobalOutputNum(g), 1);
        EXPECT_EQ(GlobalPitchBendRange(g), -12);
        EXPECT_EQ(GlobalMasterTune(g), 46000);
        EXPECT_EQ(GlobalGlobalCh(g), 15);
        EXPECT_EQ(GlobalMicroTune(g, 4, 0), 99);
        EXPECT_EQ(GlobalScaleType(g), 15);
        EXPECT_EQ(GlobalFilterProgram(g), 1);
    }
    CWynSingleton<CN6Preferences>::DestroyInstance();
}

TEST_F(GlobalParamsTest, GlobalChannelInProgramModeReachesEveryTimbre) {
    ParamModel model(&owner);
    model.SetMode(CN6Host::kModeProg, false);
    model.SetGlobalParameter(6, 5, 0, nullptr);
    // One global channel has to show up in each timbre of the sounding buffer, not just the first,
    // and again below when read as track parameter 11.
    for (int t = 0; t < CN6Host::kTimbres; ++t)
        EXPECT_EQ(TimbreMidiCh(CombiExTimbre(*model.GetSoundingBuffer(), t)), 5) << t;
    EXPECT_EQ(model.GetTrackParameter(0, 11, 0, nullptr), 5);
}

}  // namespace
