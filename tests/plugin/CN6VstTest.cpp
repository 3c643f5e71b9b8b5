/*
 * Drives the plug-in the way a VST host would: the factory gets a scripted callback, opcodes go in
 * through the effect's dispatcher, and the answers are compared with the state of the C++ object,
 * its model and the calls the script recorded. The script and the resource path belong to the
 * whole process, so they are set again before each test. The resource manager and the preferences
 * are also shared and counted per instance, so an effect left open would upsets the counts that
 * other tests compare. A test therefore creates its effect, sends its requests and closes it last.
 */
#include "plugin/CN6Vst.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/data/tagN6DataHeader.h"
#include "platform/CN6Preferences.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/SpineTestHost.h"

namespace {

using spinetest::Script;

// Gives each test a fresh script and the full set of resources. The resource path travels in an
// environment variable, which outlives a test, so TearDown clears it again.
class N6VstTest : public ::testing::Test {
protected:
    void SetUp() override {
        spinetest::ResetScript();
        spinetest::UseBundleResources();
    }
    void TearDown() override { unsetenv("N6VX_RESOURCES"); }

    // Creates an instance through the factory; the test closes it.
    static vst::AEffect* Create() {
        // The factory returns an untyped pointer that is the effect itself only for ordinary
        // hosts. When the script's product string is "N6 VxRTAS" it returns a hand-over block
        // instead, so this helper must not be used for that case.
        return static_cast<vst::AEffect*>(T3317CreateEffectInstance(&spinetest::Callback));
    }
    static CN6Vst* Object(vst::AEffect* e) {
        // The pointer goes back to AudioEffect first and only then down to CN6Vst. Casting the
        // untyped pointer straight to CN6Vst would skip any address adjustment between the base
        // and the derived class.
        return static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
    }
    static intptr_t Dispatch(vst::AEffect* e, int32_t op, int32_t index = 0, intptr_t value = 0,
                             void* ptr = nullptr, float opt = 0.0f) {
        return e->dispatcher(e, op, index, value, ptr, opt);
    }
    // Closing ends the instance and gives back its share of the counted objects; neither the
    // effect nor the object behind it may be used afterwards.
    static void Close(vst::AEffect* e) { Dispatch(e, vst::effClose); }
};

TEST_F(N6VstTest, DeclaresTheInstrumentToTheHost) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, vst::kEffectMagic);
    EXPECT_EQ(e->uniqueID, vst::fourCC('Q', 'V', 'R', 'T'));
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, 4);
    EXPECT_EQ(e->numParams, 121);
    EXPECT_EQ(e->numPrograms, 100);
    EXPECT_EQ(e->flags, vst::kFlagHasEditor | vst::kFlagCanReplacing | vst::kFlagProgramChunks |
                            vst::kFlagIsSynth);
    EXPECT_EQ(Dispatch(e, vst::effGetVendorVersion), 0x01000400);
    EXPECT_EQ(Dispatch(e, vst::effGetPlugCategory), vst::kPlugCategSynth);
    // Initialisation leaves the model at the engine's own rate.
    CN6Vst* object = Object(e);
    EXPECT_FLOAT_EQ(object->GetModel()->GetSampleRate(), 31250.0f);
    EXPECT_EQ(object->GetModel()->GetBlockSize(), 32);
    Close(e);
}

TEST_F(N6VstTest, OutputPropertiesLabelPairsOfTheDeclaredOutputsOnly) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->numOutputs, 4);
    struct Case {
        int32_t index;
        intptr_t result;
        const char* label;
    };
    // Both outputs of a pair answer with the same label, so 0 and 1 give "1+2" while 2 and 3 give
    // "3+4". Index 4 is the first one past the four declared outputs, and the later rows probe
    // further out and below zero.
    const Case cases[] = {{0, 1, "N6 Vx 1+2"},   {1, 1, "N6 Vx 1+2"}, {2, 1, "N6 Vx 3+4"},
                          {3, 1, "N6 Vx 3+4"},   {4, 0, ""},          {15, 0, ""},
                          {16, 0, ""},           {-1, 0, ""}};
    for (const Case& c : cases) {
        vst::VstPinProperties pin;
        // Clearing the record first lets the label comparison also show that a refused index wrote
        // no text into it.
        std::memset(&pin, 0, sizeof(pin));
        EXPECT_EQ(Dispatch(e, vst::effGetOutputProperties, c.index, 0, &pin), c.result) << c.index;
        EXPECT_STREQ(pin.label, c.label) << c.index;
        if (c.result) {
            EXPECT_EQ(pin.flags, vst::kVstPinIsActive | vst::kVstPinIsStereo);
        }
    }
    Close(e);
}

TEST_F(N6VstTest, CanDoAnswersTheEventCapabilitiesOnly) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    // There are three kinds of answer: 1 for a supported capability, -1 for any text not
    // recognised, and 0 when no text is passed at all. "receiveVstEventsX" begins with a supported
    // name, so it would catch a comparison that looks only at the prefix.
    const std::pair<const char*, intptr_t> cases[] = {
        {"sendVstEvents", 1},       {"sendVstMidiEvent", 1},  {"receiveVstEvents", 1},
        {"receiveVstMidiEvent", 1}, {"receiveVstTimeInfo", 1}, {"offline", -1},
        {"", -1},                   {"receiveVstEventsX", -1}};
    for (const auto& [text, answer] : cases) {
        // The dispatcher takes a pointer to writable memory, so the constant text is copied into a
        // local buffer first.
        char buf[64];
        std::snprintf(buf, sizeof(buf), "%s", text);
        EXPECT_EQ(Dispatch(e, vst::effCanDo, 0, 0, buf), answer) << text;
    }
    EXPECT_EQ(Dispatch(e, vst::effCanDo, 0, 0, nullptr), 0);
    Close(e);
}

TEST_F(N6VstTest, HostKindFollowsTheProductString) {
    struct Case {
        const char* product;
        bool standalone, au, rtas;
        int32_t outputs;
    };
    // The product string must match as a whole and in exact case. "N6 VxAUX" extends a known name
    // and "n6 vxhost" differs only in case, and both count as a plain host with four outputs. Only
    // the standalone host gets two.
    const Case cases[] = {
        {"N6 VxHost", true, false, false, 2},  {"N6 VxAU", false, true, false, 4},
        {"N6 VxRTAS", false, false, true, 4},  {"N6 Vx", false, false, false, 4},
        {"N6 VxAUX", false, false, false, 4},  {"n6 vxhost", false, false, false, 4},
        {"", false, false, false, 4},
    };
    for (const Case& c : cases) {
        spinetest::ResetScript();
        Script().product = c.product;
        void* made = T3317CreateEffectInstance(&spinetest::Callback);
        ASSERT_NE(made, nullptr) << c.product;
        // For the RTAS product the returned address is the hand-over block, so the effect has to
        // be fetched out of it; a plain cast would treat the block's bytes as an effect.
        vst::AEffect* e = c.rtas ? CN6Vst::EffectFromHandOverBlock(made) : static_cast<vst::AEffect*>(made);
        ASSERT_NE(e, nullptr) << c.product;
        CN6Vst* object = Object(e);
        EXPECT_EQ(object->IsHostStandalone(), c.standalone) << c.product;
        EXPECT_EQ(object->IsHostAUWrapper(), c.au) << c.product;
        EXPECT_EQ(object->IsHostRTASWrapper(), c.rtas) << c.product;
        EXPECT_EQ(e->numOutputs, c.outputs) << c.product;
        if (c.rtas) {
            EXPECT_EQ(made, object->GetHandOverBlock());
            EXPECT_EQ(e->magic, vst::kEffectMagic);
        } else {
            EXPECT_EQ(object->GetHandOverBlock(), nullptr);
        }
        Close(e);
    }
}

TEST_F(N6VstTest, OutputNumPreferenceZeroGivesOnePair) {
    std::string path = CWynPreferences::FilePathForDomain(CN6Preferences::kDomain);
    ASSERT_FALSE(path.empty());
    // Opening a file for writing does not create its directory, so the directory is made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the instance reads it.
        std::ofstream(path) << "OutputNum=0\n";
    }
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->numOutputs, 2);
    Close(e);
    // The first instance is already closed, so the shared preferences are gone and the next one
    // starts without the file. It then falls back to four outputs, which shows that the value 0
    // came from the file and was not kept in memory.
    std::filesystem::remove(path);
    e = Create();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->numOutputs, 4);
    Close(e);
}

// The tempo is read from the host at each audio block, before the block
// takes the model's lock; GetTempo, asked under that lock, answers it.
TEST_F(N6VstTest, TempoIsClampedAndDefaultsTo120) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6Vst* object = Object(e);
    Dispatch(e, vst::effMainsChanged, 0, 1);
    // One block of memory holds four channels of 64 frames each, starting at offsets 0, 64, 128
    // and 192.
    std::vector<float> buf(4 * 64);
    float* outs[4] = {buf.data(), buf.data() + 64, buf.data() + 128, buf.data() + 192};
    struct Case {
        bool hasInfo;
        int32_t flags;
        double tempo;
        float expected;
    };
    // The rows run in order on one instance, and the order matters because a rejected tempo keeps
    // the one before it. The first NaN row expects 120 only because the row above it, with no time
    // info, had just set 120. Moderate excess is clamped, so 10 becomes 20 and 999 becomes 400,
    // while 10001 and 1e300 are ignored and leave 140 in place.
    const Case cases[] = {
        {true, vst::kVstTempoValid, 10.0, 20.0f},    {true, vst::kVstTempoValid, 999.0, 400.0f},
        {true, vst::kVstTempoValid, 133.5, 133.5f},  {true, vst::kVstTempoValid, 20.0, 20.0f},
        {true, 0, 90.0, 120.0f},                     {false, vst::kVstTempoValid, 90.0, 120.0f},
        {true, vst::kVstTempoValid, std::nan(""), 120.0f},
        // Nonsense keeps the tempo reported before it.
        {true, vst::kVstTempoValid, 140.0, 140.0f},  {true, vst::kVstTempoValid, 0.0, 140.0f},
        {true, vst::kVstTempoValid, -90.0, 140.0f},  {true, vst::kVstTempoValid, std::nan(""), 140.0f},
        {true, vst::kVstTempoValid, 1e300, 140.0f},  {true, vst::kVstTempoValid, 10001.0, 140.0f},
    };
    for (const Case& c : cases) {
        Script().hasTimeInfo = c.hasInfo;
        Script().timeInfo.flags = c.flags;
        Script().timeInfo.tempo = c.tempo;
        // Cleared before the block, so the filter found afterwards must come from a request made
        // during this block.
        Script().lastTimeFilter = 0;
        e->processReplacing(e, nullptr, outs, 64);
        EXPECT_EQ(Script().lastTimeFilter, 0x401);
        // Cleared a second time, so that a host call made by either GetTempo below would leave a
        // trace.
        Script().lastTimeFilter = 0;
        EXPECT_FLOAT_EQ(object->GetTempo(), c.expected) << c.tempo;
        EXPECT_FLOAT_EQ(object->GetModel()->GetTempo(), c.expected) << c.tempo;
        EXPECT_EQ(Script().lastTimeFilter, 0) << "GetTempo does not call the host";
    }
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Close(e);
}

TEST_F(N6VstTest, InstancesShareTheProcessWideObjectsByCount) {
    vst::AEffect* first = Create();
    ASSERT_NE(first, nullptr);
    vst::AEffect* second = Create();
    ASSERT_NE(second, nullptr);
    // The model belongs to one instance, while the resource manager and the preferences serve both
    // and count their users.
    EXPECT_NE(Object(first)->GetModel(), Object(second)->GetModel());
    EXPECT_EQ(CN6ResourceManager::GetRefCount(), 2);
    EXPECT_EQ(CWynSingleton<CN6Preferences>::GetRefCount(), 2);
    Close(first);
    EXPECT_EQ(CN6ResourceManager::GetRefCount(), 1);
    EXPECT_NE(CN6ResourceManager::GetInstance(), nullptr);
    Close(second);
    EXPECT_EQ(CN6ResourceManager::GetInstance(), nullptr);
    EXPECT_EQ(CWynSingleton<CN6Preferences>::GetRefCount(), 0);
    // Once the counts have dropped to zero, a further instance must be able to build the shared
    // objects again from nothing.
    vst::AEffect* third = Create();
    ASSERT_NE(third, nullptr);
    Close(third);
}

TEST_F(N6VstTest, AMissingBitmapFailsCleanly) {
    // Bitmap 0 and one from the middle of the table.
    for (const char* missing : {"LayerBackUpperForVx.png", "KnobGrey.png"}) {
        // The final 1 lets setenv replace the path that SetUp or the previous round put there.
        setenv("N6VX_RESOURCES", spinetest::ResourcesWithout(missing).c_str(), 1);
        EXPECT_EQ(Create(), nullptr) << missing;
        // A creation that fails halfway must give back what it had already taken. A count left
        // above zero would keep a shared object or a model alive with no effect through which to
        // close it.
        EXPECT_EQ(CN6ResourceManager::GetInstance(), nullptr);
        EXPECT_EQ(CWynSingleton<CN6Preferences>::GetRefCount(), 0);
        EXPECT_EQ(CPaxHost::GetRefCount(), 0);
    }
    // With the full resources back, the same process must still be able to create an instance, so
    // the two failures left nothing that blocks it.
    spinetest::UseBundleResources();
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    Close(e);
}

TEST_F(N6VstTest, HostVersionZeroRefusesTheEntry) {
    Script().version = 0;
    EXPECT_EQ(VSTPluginMain(&spinetest::Callback), nullptr);
    EXPECT_EQ(VSTPluginMain(nullptr), nullptr);
    // The same entry and callback now succeed, which ties the first refusal to the version answer
    // alone.
    Script().version = 2400;
    vst::AEffect* e = VSTPluginMain(&spinetest::Callback);
    ASSERT_NE(e, nullptr);
    Close(e);
}

TEST_F(N6VstTest, ModelRequestsReachTheHost) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6Vst* object = Object(e);
    CN6Host* model = object->GetModel();
    model->SetParameterAutomated(7, 0.25f, 1);
    ASSERT_EQ(Script().automatedIndex.size(), 1u);
    EXPECT_EQ(Script().automatedIndex[0], 7);
    EXPECT_FLOAT_EQ(Script().automatedValue[0], 0.25f);
    model->BeginEdit(3);
    model->EndEdit(3);
    EXPECT_EQ(Script().beginEdits, std::vector<int32_t>{3});
    EXPECT_EQ(Script().endEdits, std::vector<int32_t>{3});
    // A program index noted on any thread tells the host nothing by itself;
    // the editor's report tells it, and its automation leaves the model be.
    object->PostSetProgramIndex(42);
    EXPECT_EQ(Script().updateDisplayCalls, 0);
    object->PaxHostOwnerUpdateDisplay();
    EXPECT_EQ(Script().updateDisplayCalls, 1);
    const float level = model->GetParameter(1);
    // The value sent is chosen from the opposite end to the current one, for example 0.0 when the
    // level is 0.8. If the report also wrote into the model, the comparison below would see it.
    object->PaxHostOwnerAutomate(1, level > 0.5f ? 0.0f : 1.0f);
    ASSERT_EQ(Script().automatedIndex.size(), 2u);
    EXPECT_EQ(Script().automatedIndex[1], 1);
    EXPECT_EQ(model->GetParameter(1), level);
    EXPECT_TRUE(object->IsFxIdValid(vst::fourCC('Q', 'V', 'R', 'T')));
    EXPECT_FALSE(object->IsFxIdValid(0));
    EXPECT_EQ(object->GetFourCharPluginId(), 0);
    EXPECT_EQ(object->GetVersion(), 0x01000400);
    EXPECT_NE(object->GetEditorWindow(), nullptr);
    // Switching the effect on is the moment at which it asks the host for MIDI, once.
    Dispatch(e, vst::effMainsChanged, 0, 1);
    EXPECT_EQ(Script().wantMidiCalls, 1);
    Close(e);
}

TEST_F(N6VstTest, ConverterCallbacksReachTheModel) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    CN6Vst* object = Object(e);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 256);
    // The host's rate and block stay with the converter; the model keeps the
    // engine's.
    EXPECT_FLOAT_EQ(object->getSampleRate(), 44100.0f);
    EXPECT_EQ(object->getBlockSize(), 256);
    EXPECT_FLOAT_EQ(object->GetModel()->GetSampleRate(), 31250.0f);
    EXPECT_EQ(object->GetModel()->GetBlockSize(), 32);
    // The constant event latency, told to the host: 45 engine samples.
    EXPECT_EQ(object->GetStoredInitialDelay(), 64);
    EXPECT_EQ(e->initialDelay, 64);
    Close(e);
}

TEST_F(N6VstTest, VendorSpecificWritesTheParameterTextIntoTheHostRecord) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    // The caller fills in the value and the room, and the plug-in writes the text. The canary
    // directly behind the text shows whether a write ran past the end of the array.
    struct Record {
        float value;
        int32_t room;
        char text[16];
        char canary[8];
    } record;
    // A byte that still holds 0x5A afterwards was not written. The fill covers the value and the
    // room as well, so both are set before the call.
    std::memset(&record, 0x5A, sizeof(record));
    // The model's own text for the value, cut to the record's room.
    char full[64] = {0};
    Object(e)->GetModel()->ConvertParamValueToString(0, 1.0f, full, sizeof(full));
    // With fewer than two characters there would be nothing to cut, and the check on the room
    // would prove little.
    ASSERT_GE(std::strlen(full), 2u) << full;
    record.value = 1.0f;
    record.room = 3;  // two characters and the terminator
    EXPECT_EQ(Dispatch(e, vst::effVendorSpecific, 3, 0, &record), 1);
    EXPECT_EQ(std::string(record.text), std::string(full, 2));
    // With room for 3 bytes, text[0] and text[1] hold characters and text[2] the terminator, so
    // text[3] must still carry the fill.
    EXPECT_EQ(record.text[3], 0x5A);
    for (char c : record.canary) EXPECT_EQ(c, 0x5A);
    // No record, no room, an unknown parameter or another selector: nothing.
    EXPECT_EQ(Dispatch(e, vst::effVendorSpecific, 3, 0, nullptr), 0);
    record.room = 0;
    EXPECT_EQ(Dispatch(e, vst::effVendorSpecific, 3, 0, &record), 0);
    // The room is made usable again so that the next two refusals come from the parameter number
    // and the selector. Parameters run from 0 to 120, which makes 121 the first unknown one.
    record.room = 8;
    EXPECT_EQ(Dispatch(e, vst::effVendorSpecific, 3, 121, &record), 0);
    EXPECT_EQ(Dispatch(e, vst::effVendorSpecific, 2, 0, &record), 0);
    Close(e);
}

TEST_F(N6VstTest, SetProgramNameLeavesTheNameUnchanged) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    char before[24] = {0}, after[24] = {0};
    Dispatch(e, vst::effGetProgramName, 0, 0, before);
    char name[] = "Renamed";
    Dispatch(e, vst::effSetProgramName, 0, 0, name);
    Dispatch(e, vst::effGetProgramName, 0, 0, after);
    EXPECT_STREQ(before, after);
    // Guards against a program that already carried this name, for which the comparison above
    // would pass without proving anything.
    EXPECT_STRNE(after, "Renamed");
    Close(e);
}

}  // namespace

namespace {

// A saved state the instrument cannot take is named on standard error with
// its reason; one it takes says nothing.
TEST_F(N6VstTest, ARefusedChunkIsNamedWithItsReason) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    void* saved = nullptr;
    const intptr_t n = Dispatch(e, vst::effGetChunk, 0, 0, &saved);
    // The size also places the damage done further down: with more than 64 bytes, the middle byte
    // lies at offset 32 or later, behind the 32-byte header and inside the body.
    ASSERT_GT(n, 64);
    // The chunk's memory stays with the plug-in, and the test does not free it. Copying the bytes
    // keeps the reference intact while the calls below load other states.
    const std::string good(static_cast<const char*>(saved), static_cast<size_t>(n));
    auto with = [&](size_t at, char c) {
        std::string s = good;
        s[at] = c;
        return s;
    };
    // Each refused row spoils one thing in an otherwise good state, so the reason given can be
    // tied to it. Replacing the first byte of the id turns QVRT into ZVRT in the message, and the
    // XOR with 0x5A always changes the byte, whatever it held.
    const struct {
        const char* name;
        std::string bytes;
        bool program;
        const char* reason;  // null: taken, nothing said
    } cases[] = {
        {"the saved state", good, false, nullptr},
        {"ten bytes", good.substr(0, 10), false, "10 bytes, shorter than its 32-byte header"},
        {"another kind of block", with(DataHeaderOfs::Magic, 'x'), false, "not a bank chunk of this instrument"},
        {"a bank given as a program", good, true, "not a program chunk of this instrument"},
        {"another plug-in's", with(DataHeaderOfs::FxId, 'Z'), false, "saved by another plug-in ('ZVRT')"},
        {"cut short", good.substr(0, good.size() - 100), false, "(cut short or padded)"},
        {"a damaged body", with(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 0x5A)), false,
         "its compressed body is damaged"},
    };
    for (const auto& c : cases) {
        // The table is constant but the dispatcher wants writable memory, so each row is loaded
        // from its own copy.
        std::string bytes = c.bytes;
        ::testing::internal::CaptureStderr();
        const intptr_t taken =
            Dispatch(e, vst::effSetChunk, c.program ? 1 : 0, static_cast<intptr_t>(bytes.size()), bytes.data());
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (!c.reason) {
            EXPECT_EQ(taken, 1) << c.name;
            EXPECT_EQ(said, "") << c.name;
            continue;
        }
        EXPECT_EQ(taken, 0) << c.name;
        EXPECT_NE(said.find("N6 Vx: the host's saved "), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find("the saved edits are not restored"), std::string::npos) << c.name << ": " << said;
    }
    Close(e);
}

}  // namespace
