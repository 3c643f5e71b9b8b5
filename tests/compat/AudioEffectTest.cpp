#include "compat/vst/AudioEffectX.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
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

// ---- Closing while calls are inside.

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The host: its mutex, held around the close in some tests and taken by
// every callback but the version query; what a callback does is the test's.
struct GateHost {
    std::recursive_mutex mutex;
    std::atomic<bool> closing{false};         // a thread is about to close
    std::atomic<int> callsWhileClosing{0};    // callbacks that came after that
    std::atomic<bool> inCallback{false};
    std::function<void(vst::AEffect*)> onUpdateDisplay;
};
GateHost* g_gateHost = nullptr;

intptr_t GateCallback(vst::AEffect* e, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst::audioMasterVersion) return 2400;
    if (g_gateHost->closing.load()) ++g_gateHost->callsWhileClosing;
    g_gateHost->inCallback = true;
    std::lock_guard<std::recursive_mutex> lock(g_gateHost->mutex);
    if (opcode == vst::audioMasterUpdateDisplay && g_gateHost->onUpdateDisplay) g_gateHost->onUpdateDisplay(e);
    return 0;
}

// An object whose entries can be held: each one says it came in, stays
// while the test holds it (calling the host first when asked), and writes
// the object on its way out, as a real call does.
class Held : public AudioEffectX {
public:
    static std::atomic<int> living;
    static std::atomic<int> entered;
    static std::atomic<bool> holding;
    // Each held entry calls the host once the close has begun (after) or
    // before it waits (before).
    enum class HostCall { kNone, kAfterCloseBegan, kBeforeHolding };
    static std::atomic<HostCall> hostCall;

    explicit Held(vst::HostCallback host) : AudioEffectX(host, 4, 3) {
        ++living;
        setNumOutputs(2);
    }
    ~Held() override { --living; }

    void setProgram(int32_t program) override {
        Inside();
        curProgram = program;
    }
    void setParameter(int32_t, float value) override {
        Inside();
        m_fLast = value;
    }
    float getParameter(int32_t) override {
        Inside();
        return m_fLast;
    }
    void process(float**, float** outputs, int32_t) override {
        Inside();
        outputs[0][0] += m_fLast;
    }
    void processReplacing(float**, float** outputs, int32_t) override {
        Inside();
        outputs[0][0] = m_fLast;
    }
    // Asks the host to redraw (its callback may close the object), then
    // writes the object.
    void resume() override {
        updateDisplay();
        ++m_iResumes;
    }

private:
    void Inside() {
        ++entered;
        if (hostCall.load() == HostCall::kBeforeHolding) updateDisplay();
        while (holding.load()) {
            if (hostCall.load() == HostCall::kAfterCloseBegan && g_gateHost->closing.load()) {
                for (int waited = 0; waited < 5000 && !RefusesOtherThreads(); ++waited) Pause(1);
                updateDisplay();
                break;
            }
            Pause(1);
        }
        ++m_iInsides;
    }
    // Whether the close is under way: a call from another thread then
    // answers nothing.
    bool RefusesOtherThreads() {
        vst::AEffect* e = getAeffect();
        intptr_t version = -1;
        std::thread([&] { version = e->dispatcher(e, vst::effGetVstVersion, 0, 0, nullptr, 0.0f); }).join();
        return version == 0;
    }

    float m_fLast = 0.25f;
    int m_iInsides = 0;
    int m_iResumes = 0;
};
std::atomic<int> Held::living{0};
std::atomic<int> Held::entered{0};
std::atomic<bool> Held::holding{false};
std::atomic<Held::HostCall> Held::hostCall{Held::HostCall::kNone};

class AudioEffectCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_gateHost = &m_host;
        m_host.closing = false;
        m_host.callsWhileClosing = 0;
        m_host.inCallback = false;
        m_host.onUpdateDisplay = nullptr;
        closeMs = -1;
        closed = false;
        Held::living = 0;
        Held::entered = 0;
        Held::holding = true;
        Held::hostCall = Held::HostCall::kNone;
        m_pEffect = (new Held(&GateCallback))->getAeffect();
    }
    void TearDown() override { g_gateHost = nullptr; }

    // Runs call on a thread of its own once the object's entry holds it.
    std::thread CallInside(std::function<void(vst::AEffect*)> call) {
        vst::AEffect* e = m_pEffect;
        const int before = Held::entered.load();
        std::thread t([e, call] { call(e); });
        for (int waited = 0; Held::entered.load() == before && waited < 5000; ++waited) Pause(1);
        EXPECT_GT(Held::entered.load(), before) << "the call came in";
        return t;
    }
    // effClose on a thread of its own, under the host's mutex when asked;
    // how long it took goes to closeMs, and closed tells it has returned.
    std::thread Close(bool underHostMutex) {
        return std::thread([this, underHostMutex] {
            std::unique_lock<std::recursive_mutex> lock(m_host.mutex, std::defer_lock);
            if (underHostMutex) lock.lock();
            m_host.closing = true;
            const auto start = Clock::now();
            m_pEffect->dispatcher(m_pEffect, vst::effClose, 0, 0, nullptr, 0.0f);
            closeMs = MsSince(start);
            closed = true;
        });
    }

    GateHost m_host;
    vst::AEffect* m_pEffect = nullptr;
    std::atomic<double> closeMs{-1};
    std::atomic<bool> closed{false};
};

// Another thread is inside each of the host's entries when the host closes
// the object: the close waits for it (the object lives on), a call that
// comes meanwhile answers nothing, and once the call has come out the
// close returns within a second and the object is gone.
TEST_F(AudioEffectCloseTest, TheCloseWaitsForTheCallsOtherThreadsAreInside) {
    const struct Entry {
        const char* name;
        std::function<void(vst::AEffect*)> call;
    } entries[] = {
        {"the dispatcher", [](vst::AEffect* e) { e->dispatcher(e, vst::effSetProgram, 0, 2, nullptr, 0.0f); }},
        {"setParameter", [](vst::AEffect* e) { e->setParameter(e, 1, 0.5f); }},
        {"getParameter", [](vst::AEffect* e) { e->getParameter(e, 1); }},
        {"processReplacing",
         [](vst::AEffect* e) {
             float left[4] = {}, right[4] = {};
             float* outs[2] = {left, right};
             e->processReplacing(e, nullptr, outs, 4);
         }},
        {"process",
         [](vst::AEffect* e) {
             float left[4] = {}, right[4] = {};
             float* outs[2] = {left, right};
             e->process(e, nullptr, outs, 4);
         }},
    };
    bool first = true;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        if (!first) SetUp();
        first = false;
        std::thread inside = CallInside(entry.call);
        std::thread closer = Close(false);
        Pause(60);
        EXPECT_FALSE(closed.load()) << "the close returned with a call inside";
        EXPECT_EQ(Held::living.load(), 1);
        // What the host calls meanwhile does not come in.
        const int entered = Held::entered.load();
        float left[4] = {7, 7, 7, 7}, right[4] = {};
        float* outs[2] = {left, right};
        m_pEffect->processReplacing(m_pEffect, nullptr, outs, 4);
        EXPECT_EQ(m_pEffect->getParameter(m_pEffect, 1), 0.0f);
        EXPECT_EQ(m_pEffect->dispatcher(m_pEffect, vst::effGetProgram, 0, 0, nullptr, 0.0f), 0);
        EXPECT_EQ(Held::entered.load(), entered);
        EXPECT_EQ(left[0], 7.0f) << "the buffers were left as they were";
        const auto let = Clock::now();
        Held::holding = false;
        inside.join();
        closer.join();
        EXPECT_LT(MsSince(let), 1000.0);
        EXPECT_EQ(Held::living.load(), 0);
    }
}

// The host closes the object from its callback, inside another call on the
// same thread: the close does not wait for that call, and the object goes
// once the call has come out. Until then the host's calls from that thread
// still come in (the object lives for the call they are nested in), those
// of other threads do not.
TEST_F(AudioEffectCloseTest, ACloseFromACallbackInsideACallWaitsNotForThatCall) {
    double nestedMs = -1;
    int livingAfter = -1;
    intptr_t nestedVersion = -1, otherThreadVersion = -1;
    m_host.onUpdateDisplay = [&](vst::AEffect* e) {
        const auto start = Clock::now();
        EXPECT_EQ(e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f), 1);
        nestedMs = MsSince(start);
        livingAfter = Held::living.load();
        nestedVersion = e->dispatcher(e, vst::effGetVstVersion, 0, 0, nullptr, 0.0f);
        std::thread([&] { otherThreadVersion = e->dispatcher(e, vst::effGetVstVersion, 0, 0, nullptr, 0.0f); })
            .join();
    };
    m_pEffect->dispatcher(m_pEffect, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_GE(nestedMs, 0.0) << "the callback came";
    EXPECT_LT(nestedMs, 200.0);
    EXPECT_EQ(livingAfter, 1) << "the object went under the call it was inside";
    EXPECT_EQ(nestedVersion, 2400);
    EXPECT_EQ(otherThreadVersion, 0);
    EXPECT_EQ(Held::living.load(), 0) << "the object went once the call came out";
}

// The host holds its mutex around the close and takes it in its callbacks.
// A call inside the object that would call the host once the close has
// begun calls it no more (it would wait for the mutex, and the close for
// it); one that was waiting for the host before the close began keeps the
// close no longer than a second, and the object goes when that call comes
// out.
TEST_F(AudioEffectCloseTest, ACloseUnderTheHostsMutexNeitherWaitsForeverNorTearsDownUnderACall) {
    Held::hostCall = Held::HostCall::kAfterCloseBegan;
    std::thread inside = CallInside([](vst::AEffect* e) { e->setParameter(e, 1, 0.5f); });
    std::thread closer = Close(true);
    inside.join();
    closer.join();
    EXPECT_EQ(m_host.callsWhileClosing.load(), 0) << "the closing object called the host";
    EXPECT_LT(closeMs.load(), 1000.0);
    EXPECT_EQ(Held::living.load(), 0);

    // Inside the host's callback, waiting for its mutex, when the close
    // comes under that mutex.
    SetUp();
    Held::hostCall = Held::HostCall::kBeforeHolding;
    std::thread waiting;
    {
        std::unique_lock<std::recursive_mutex> hostBusy(m_host.mutex);
        waiting = std::thread([e = m_pEffect] { e->setParameter(e, 1, 0.5f); });
        for (int waited = 0; !m_host.inCallback.load() && waited < 5000; ++waited) Pause(1);
        ASSERT_TRUE(m_host.inCallback.load());
        Held::holding = false;
        const auto start = Clock::now();
        m_pEffect->dispatcher(m_pEffect, vst::effClose, 0, 0, nullptr, 0.0f);
        const double ms = MsSince(start);
        EXPECT_GE(ms, 500.0) << "the close waited for the call";
        EXPECT_LT(ms, 1500.0) << "and gave up waiting";
        EXPECT_EQ(Held::living.load(), 1) << "the object went under the call";
    }
    waiting.join();
    EXPECT_EQ(Held::living.load(), 0) << "the last call out took the object down";
}

}  // namespace
