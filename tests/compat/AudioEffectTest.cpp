#include "compat/vst/AudioEffectX.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/AEffEditor.h"

namespace {

// Fills every string it is asked for with far more than any host buffer.
class Chatty : public AudioEffectX {
public:
    static int living;
    int closes = 0;
    std::string programName;
    std::string canDoSeen;
    int suspends = 0, resumes = 0;

    Chatty() : AudioEffectX(nullptr, 4, 3) { ++living; }
    ~Chatty() override { --living; }

    static void Fill(char* text) {
        std::memset(text, 'x', 200);
        text[200] = 0;
    }
    void close() override { ++closes; }
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }
    void getParameterLabel(int32_t, char* t) override { Fill(t); }
    void getParameterDisplay(int32_t, char* t) override { Fill(t); }
    void getParameterName(int32_t, char* t) override { Fill(t); }
    void getProgramName(char* t) override { Fill(t); }
    void setProgramName(char* name) override { programName = name; }
    bool getProgramNameIndexed(int32_t, int32_t, char* t) override {
        Fill(t);
        return true;
    }
    bool getEffectName(char* t) override {
        Fill(t);
        return true;
    }
    bool getVendorString(char* t) override {
        Fill(t);
        return true;
    }
    bool getProductString(char* t) override {
        Fill(t);
        return true;
    }
    bool getOutputProperties(int32_t, vst::VstPinProperties* p) override {
        std::memset(p->label, 'y', sizeof(p->label));
        std::memset(p->shortLabel, 'z', sizeof(p->shortLabel));
        p->flags = 3;
        return true;
    }
    int32_t canDo(char* text) override {
        canDoSeen = text;
        return 1;
    }
};
int Chatty::living = 0;

constexpr unsigned char kCanary = 0xA5;

// Runs one string opcode into a buffer of exactly `size` bytes followed by
// canary bytes; returns the text, checks the canaries.
std::string AskInto(vst::AEffect* e, int32_t opcode, int size, int32_t index = 0) {
    std::vector<unsigned char> buf(static_cast<size_t>(size) + 32, kCanary);
    e->dispatcher(e, opcode, index, 0, buf.data(), 0.0f);
    for (size_t i = static_cast<size_t>(size); i < buf.size(); ++i)
        EXPECT_EQ(buf[i], kCanary) << "opcode " << opcode << " wrote past byte " << size;
    EXPECT_NE(std::memchr(buf.data(), 0, static_cast<size_t>(size)), nullptr)
        << "opcode " << opcode << " not terminated";
    return std::string(reinterpret_cast<char*>(buf.data()));
}

TEST(AudioEffect, StringsNeverPassTheClassicSizes) {
    auto* effect = new Chatty();
    vst::AEffect* e = effect->getAeffect();
    struct Case {
        int32_t opcode;
        int size;
    };
    const Case cases[] = {{vst::effGetParamLabel, 8},         {vst::effGetParamDisplay, 8},
                          {vst::effGetParamName, 8},          {vst::effGetProgramName, 24},
                          {vst::effGetProgramNameIndexed, 24}, {vst::effGetEffectName, 32},
                          {vst::effGetVendorString, 64},       {vst::effGetProductString, 64}};
    for (const Case& c : cases) {
        std::string text = AskInto(e, c.opcode, c.size);
        EXPECT_EQ(text, std::string(static_cast<size_t>(c.size) - 1, 'x')) << c.opcode;
    }
    // Pin labels are terminated inside their fields.
    vst::VstPinProperties pin;
    ASSERT_EQ(e->dispatcher(e, vst::effGetOutputProperties, 0, 0, &pin, 0.0f), 1);
    EXPECT_EQ(std::strlen(pin.label), 63u);
    EXPECT_EQ(std::strlen(pin.shortLabel), 7u);
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}

TEST(AudioEffect, NullPointersAndBadIndexesAreAnsweredWithNothing) {
    auto* effect = new Chatty();
    vst::AEffect* e = effect->getAeffect();
    const int32_t withPointer[] = {
        vst::effSetProgramName, vst::effGetProgramName, vst::effGetParamLabel, vst::effGetParamDisplay,
        vst::effGetParamName, vst::effEditGetRect, vst::effGetChunk, vst::effSetChunk,
        vst::effProcessEvents, vst::effGetProgramNameIndexed, vst::effGetInputProperties,
        vst::effGetOutputProperties, vst::effGetEffectName, vst::effGetVendorString,
        vst::effGetProductString, vst::effCanDo, vst::effString2Parameter};
    for (int32_t op : withPointer) EXPECT_EQ(e->dispatcher(e, op, 0, 8, nullptr, 0.0f), 0) << op;
    // Parameter indexes outside the list get an empty string.
    EXPECT_EQ(AskInto(e, vst::effGetParamName, 8, 3), "");
    EXPECT_EQ(AskInto(e, vst::effGetParamName, 8, -1), "");
    EXPECT_EQ(AskInto(e, vst::effGetProgramNameIndexed, 24, 4), "");
    // Program numbers outside the list are ignored.
    e->dispatcher(e, vst::effSetProgram, 0, 4, nullptr, 0.0f);
    e->dispatcher(e, vst::effSetProgram, 0, -1, nullptr, 0.0f);
    EXPECT_EQ(e->dispatcher(e, vst::effGetProgram, 0, 0, nullptr, 0.0f), 0);
    e->dispatcher(e, vst::effSetProgram, 0, 3, nullptr, 0.0f);
    EXPECT_EQ(e->dispatcher(e, vst::effGetProgram, 0, 0, nullptr, 0.0f), 3);
    // No editor: no rectangle, no window.
    vst::ERect* rect = reinterpret_cast<vst::ERect*>(1);
    EXPECT_EQ(e->dispatcher(e, vst::effEditGetRect, 0, 0, &rect, 0.0f), 0);
    EXPECT_EQ(rect, nullptr);
    EXPECT_EQ(e->dispatcher(e, vst::effEditOpen, 0, 0, nullptr, 0.0f), 0);
    e->dispatcher(e, vst::effEditIdle, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, vst::effEditClose, 0, 0, nullptr, 0.0f);
    // Parameters through the record's own entries.
    e->setParameter(e, 99, 0.5f);
    EXPECT_EQ(e->getParameter(e, -4), 0.0f);
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}

TEST(AudioEffect, HostStringsAreReadWithinTheirSizes) {
    auto* effect = new Chatty();
    vst::AEffect* e = effect->getAeffect();
    char longName[40];
    std::memset(longName, 'n', sizeof(longName));
    longName[39] = 0;
    e->dispatcher(e, vst::effSetProgramName, 0, 0, longName, 0.0f);
    EXPECT_EQ(effect->programName, std::string(23, 'n'));
    char what[] = "receiveVstEvents";
    EXPECT_EQ(e->dispatcher(e, vst::effCanDo, 0, 0, what, 0.0f), 1);
    EXPECT_EQ(effect->canDoSeen, "receiveVstEvents");
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}

TEST(AudioEffect, MainsChangedAndCloseInAnyOrder) {
    auto* effect = new Chatty();
    vst::AEffect* e = effect->getAeffect();
    EXPECT_EQ(Chatty::living, 1);
    e->dispatcher(e, vst::effMainsChanged, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
    e->dispatcher(e, vst::effMainsChanged, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(effect->suspends, 2);
    EXPECT_EQ(effect->resumes, 1);
    EXPECT_EQ(e->dispatcher(e, vst::effGetVstVersion, 0, 0, nullptr, 0.0f), 2400);
    EXPECT_EQ(e->dispatcher(e, 9999, 0, 0, nullptr, 0.0f), 0);
    // Close deletes the object.
    EXPECT_EQ(e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f), 1);
    EXPECT_EQ(Chatty::living, 0);
}

TEST(AudioEffect, FlagsAndCountsReachTheRecord) {
    Chatty effect;
    vst::AEffect* e = effect.getAeffect();
    EXPECT_EQ(e->object, &effect);
    effect.isSynth(true);
    effect.canProcessReplacing(true);
    effect.programsAreChunks(true);
    effect.setNumInputs(0);
    effect.setNumOutputs(4);
    effect.setUniqueID(vst::fourCC('Q', 'V', 'R', 'T'));
    EXPECT_EQ(e->flags, vst::kFlagIsSynth | vst::kFlagCanReplacing | vst::kFlagProgramChunks);
    EXPECT_EQ(e->numOutputs, 4);
    EXPECT_EQ(e->uniqueID, 0x51565254);
    EXPECT_EQ(e->dispatcher(e, vst::effGetPlugCategory, 0, 0, nullptr, 0.0f), vst::kPlugCategSynth);
    effect.setEditor(new AEffEditor(&effect));
    EXPECT_EQ(e->flags & vst::kFlagHasEditor, vst::kFlagHasEditor);
    // Host queries without a host answer nothing.
    EXPECT_EQ(effect.getTimeInfo(0x401), nullptr);
    char product[64];
    EXPECT_FALSE(effect.getHostProductString(product));
    EXPECT_STREQ(product, "");
    EXPECT_EQ(effect.getMasterVersion(), 0);
}

}  // namespace
