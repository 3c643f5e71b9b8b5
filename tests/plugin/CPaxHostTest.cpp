/*
 * Exercises the mode and page notifications of CPaxHost, then the output of CN6Dsp and the set-up
 * and clock of CPaxLayerManager. The test model, manager and named listeners write into one shared
 * log, so a single comparison shows both who heard a change and in which order. Later tests alter
 * the listener list from inside a notification and from a second thread. The log has no lock, so
 * the threaded tests use a model and listeners that do not write to it.
 */
#include "plugin/CPaxHost.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/CN6Dsp.h"
#include "plugin/CPaxHostOwner.h"
#include "plugin/CPaxLayerManager.h"
#include "tests/plugin/BareModel.h"
#include "toolkit/CWynWindow.h"

namespace {

// Everything that hears a mode or page change writes one line here.
std::vector<std::string>& Log() {
    // The log lives as long as the process, which is why the fixture empties it before each test.
    static std::vector<std::string> log;
    return log;
}

// Accepts modes 0 to 3 and pages 0 to 10, so the tests use mode 7 and page 11 as values that must
// be refused.
class TestModel : public plugintest::BareModel<CPaxHost> {
public:
    using BareModel::BareModel;
    bool IsModeValid(int mode) override { return mode >= 0 && mode <= 3; }
    bool IsPageValid(int page) override { return page >= 0 && page <= 10; }
    void OnPostSetMode(int n, int o) override { Note("model mode", n, o); }
    void OnPostSetPage(int n, int o) override { Note("model page", n, o); }

    static void Note(const std::string& who, int n, int o) {
        // A line reads as receiver, new value, old value: "model mode 2<0" means the model heard
        // the mode go from 0 to 2.
        Log().push_back(who + " " + std::to_string(n) + "<" + std::to_string(o));
    }
};

class TestManager : public CPaxLayerManager {
protected:
    void OnPostSetMode(int n, int o) override { TestModel::Note("manager mode", n, o); }
    void OnPostSetPage(int n, int o) override { TestModel::Note("manager page", n, o); }
};

class NamedListener : public CPaxHostListener {
public:
    explicit NamedListener(std::string name) : m_name(std::move(name)) {}
    void OnPaxHostModeChanged(int n, int o) override { TestModel::Note(m_name + " mode", n, o); }
    void OnPaxHostPageChanged(int n, int o) override { TestModel::Note(m_name + " page", n, o); }

private:
    std::string m_name;
};

class PaxHostTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
};

TEST_F(PaxHostTest, StartsWithTheFrameworkDefaults) {
    TestModel model;
    EXPECT_FLOAT_EQ(model.GetSampleRate(), 48000.0f);
    EXPECT_EQ(model.GetBlockSize(), 1024);
    EXPECT_EQ(model.GetMode(), 0);
    EXPECT_EQ(model.GetPage(), 0);
    EXPECT_EQ(model.GetListenerCount(), 0);
    EXPECT_EQ(model.GetLayerManager(), nullptr);
    // The count covers the models of the whole process, so the test compares against the number
    // found here and not against a fixed one.
    int living = CPaxHost::GetRefCount();
    {
        TestModel other;
        EXPECT_EQ(CPaxHost::GetRefCount(), living + 1);
    }
    EXPECT_EQ(CPaxHost::GetRefCount(), living);
}

TEST_F(PaxHostTest, ModeChangesReachModelManagerAndListenersLastFirst) {
    TestModel model;
    TestManager manager;
    NamedListener first("first"), second("second"), third("third");
    model.AddListener(&first);
    model.AddListener(&second);
    model.AddListener(&third);
    model.SetLayerManager(&manager);

    model.SetMode(2, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 2<0", "manager mode 2<0", "third mode 2<0",
                                               "second mode 2<0", "first mode 2<0"}));
    EXPECT_EQ(model.GetMode(), 2);

    // Same mode without force: nobody hears it; with force: everybody, new = old.
    Log().clear();
    model.SetMode(2, false);
    EXPECT_TRUE(Log().empty());
    model.SetMode(2, true);
    EXPECT_EQ(Log().size(), 5u);
    EXPECT_EQ(Log().front(), "model mode 2<2");

    // A mode the model rejects changes nothing, even forced.
    Log().clear();
    model.SetMode(7, true);
    model.SetMode(-1, false);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(model.GetMode(), 2);

    // Without a layer manager only the model and the listeners hear it.
    model.SetLayerManager(nullptr);
    Log().clear();
    model.SetMode(1, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 1<2", "third mode 1<2", "second mode 1<2",
                                               "first mode 1<2"}));
    model.RemoveAllListeners();
}

TEST_F(PaxHostTest, PageChangesFollowTheSameRules) {
    TestModel model;
    TestManager manager;
    NamedListener only("only");
    model.AddListener(&only);
    model.SetLayerManager(&manager);
    // Only the first and last of these four calls are heard. The second repeats the current page
    // without force, and page 11 is invalid, which force does not override.
    model.SetPage(4, false);
    model.SetPage(4, false);
    model.SetPage(11, true);
    model.SetPage(4, true);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model page 4<0", "manager page 4<0", "only page 4<0",
                                               "model page 4<4", "manager page 4<4", "only page 4<4"}));
    EXPECT_EQ(model.GetPage(), 4);
}

TEST_F(PaxHostTest, RemovingAndDuplicatingListeners) {
    TestModel model;
    NamedListener first("first"), second("second"), third("third"), stranger("stranger");
    EXPECT_FALSE(model.RemoveListener(&first));  // empty list
    ASSERT_TRUE(model.AddListener(&first));
    ASSERT_TRUE(model.AddListener(&second));
    ASSERT_TRUE(model.AddListener(&third));
    EXPECT_FALSE(model.RemoveListener(&stranger));
    EXPECT_EQ(model.GetListenerCount(), 3);
    EXPECT_TRUE(model.RemoveListener(&second));
    EXPECT_EQ(model.GetListenerCount(), 2);
    model.SetMode(1, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 1<0", "third mode 1<0", "first mode 1<0"}));

    // The same listener twice hears everything twice, until removed once.
    ASSERT_TRUE(model.AddListener(&first));
    Log().clear();
    model.SetMode(2, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 2<1", "first mode 2<1", "third mode 2<1",
                                               "first mode 2<1"}));
    // One call removes one entry, and it is the oldest. The list was first, third, first and
    // becomes third, first, which the walk from the end reports as first, then third.
    EXPECT_TRUE(model.RemoveListener(&first));
    Log().clear();
    model.SetMode(3, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 3<2", "first mode 3<2", "third mode 3<2"}));

    model.RemoveAllListeners();
    EXPECT_EQ(model.GetListenerCount(), 0);
    Log().clear();
    model.SetMode(0, false);
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 0<3"}));
}

// A listener that changes the list from inside a notification.
class MutatingListener : public CPaxHostListener {
public:
    MutatingListener(CPaxHost* model, std::string name) : m_model(model), m_name(std::move(name)) {}
    // Both requests work once: they are carried out at the next mode change and then cleared, so a
    // second notification does not add the same listener again.
    CPaxHostListener* addOnCall = nullptr;
    CPaxHostListener* removeOnCall = nullptr;
    void OnPaxHostModeChanged(int n, int o) override {
        TestModel::Note(m_name, n, o);
        // This runs on the notifying thread in the middle of the walk, so adding and removing must
        // not wait for that same walk to end, or the call would never return.
        if (addOnCall) m_model->AddListener(addOnCall);
        if (removeOnCall) m_model->RemoveListener(removeOnCall);
        addOnCall = removeOnCall = nullptr;
    }

private:
    CPaxHost* m_model;
    std::string m_name;
};

TEST_F(PaxHostTest, ListChangesDuringANotification) {
    TestModel model;
    NamedListener early("early"), late("late");
    MutatingListener mutator(&model, "mutator");
    model.AddListener(&early);    // called last
    model.AddListener(&mutator);  // called first
    mutator.addOnCall = &late;
    mutator.removeOnCall = &early;
    model.SetMode(1, false);
    // The listener added meanwhile is not called by this notification; the
    // one removed before its turn is not called either.
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 1<0", "mutator 1<0"}));
    Log().clear();
    model.SetMode(2, false);
    // The list now holds the mutator and then the late listener, so the walk from the end reaches
    // the late one first.
    EXPECT_EQ(Log(), (std::vector<std::string>{"model mode 2<1", "late mode 2<1", "mutator 2<1"}));
}

class CountingListener final : public CPaxHostListener {
public:
    // Counted on the notifying thread and read on the test's thread. Relaxed order is enough
    // because the total is read after the join.
    std::atomic<int> calls{0};
    void OnPaxHostPageChanged(int, int) override { calls.fetch_add(1, std::memory_order_relaxed); }
};

// Silences the page hook that would otherwise write to the unlocked log from the notifying thread.
class QuietModel : public TestModel {
public:
    void OnPostSetPage(int, int) override {}
};

// One thread notifies without pause while another adds and removes
// listeners: the walked lists must never be freed under the walker (the
// address sanitizer checks) and a listener that stays registered hears
// every notification.
TEST_F(PaxHostTest, NotificationsOnAnotherThreadSurviveListChanges) {
    QuietModel model;
    CountingListener steady;
    std::vector<CountingListener> coming(16);
    model.AddListener(&steady);
    constexpr int kNotifications = 20000;
    std::atomic<bool> done{false};
    std::thread notifier([&] {
        // The page starts at 0 and then goes 2, 1, 2, 1, so no call repeats the current page.
        // Without force a repeat would be dropped, and the exact count expected below would not be
        // reached.
        for (int i = 0; i < kNotifications; ++i) model.SetPage(i % 2 ? 1 : 2, false);
        done = true;
    });
    int rounds = 0;
    // Goes on until the notifier has finished, so that list changes can overlap the whole run, and
    // makes at least 100 rounds even if the notifier finishes early.
    while (!done.load() || rounds < 100) {
        for (auto& l : coming) ASSERT_TRUE(model.AddListener(&l));
        for (auto& l : coming) ASSERT_TRUE(model.RemoveListener(&l));
        ++rounds;
    }
    notifier.join();
    EXPECT_EQ(steady.calls.load(), kNotifications);
    // Each round removed all it had added, so only the steady listener remains.
    EXPECT_EQ(model.GetListenerCount(), 1);
}

// A listener held inside a notification on one thread: removing it on
// another returns only after it has left, so the remover may delete it.
class SlowListener : public CPaxHostListener {
public:
    // The first flag tells the test that the walk has entered the listener, the second lets it out
    // again, and the third is set as the last step before returning.
    std::atomic<bool> inside{false}, release{false}, left{false};
    void OnPaxHostPageChanged(int, int) override {
        inside = true;
        while (!release.load()) std::this_thread::yield();
        left = true;
    }
};

TEST_F(PaxHostTest, RemovingAListenerWaitsForTheWalkInsideIt) {
    QuietModel model;
    SlowListener slow;
    model.AddListener(&slow);
    std::thread notifier([&] { model.SetPage(3, false); });
    while (!slow.inside.load()) std::this_thread::yield();
    std::atomic<bool> removed{false};
    bool leftWhenRemoved = false;
    std::thread remover([&] {
        EXPECT_TRUE(model.RemoveListener(&slow));
        // Sampled straight after the removal returns: had it come back early, the listener would
        // still be held and this would be false. A plain bool is enough, as the test reads it
        // after joining the thread.
        leftWhenRemoved = slow.left.load();
        removed = true;
    });
    // Gives the remover time to reach its wait. If that thread starts late the next check still
    // passes, so a slow machine cannot make it fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed.load()) << "the walk is still inside the listener";
    // The release has to come before the joins: the notifier spins until it is set, and the
    // remover waits for the notifier.
    slow.release = true;
    remover.join();
    notifier.join();
    EXPECT_TRUE(leftWhenRemoved);
    EXPECT_EQ(model.GetListenerCount(), 0);
}

TEST(N6Dsp, ProcessReplacingWritesZerosToTheFirstPair) {
    CN6Dsp dsp;
    float left[4] = {1, 1, 1, 1}, right[4] = {2, 2, 2, 2}, third[4] = {3, 3, 3, 3};
    float* out[3] = {left, right, third};
    // Zero frames must touch nothing. The buffers start with values other than zero so that a
    // write shows up.
    dsp.VstProcessReplacing(nullptr, out, 0);
    EXPECT_EQ(left[0], 1.0f);
    dsp.VstProcessReplacing(nullptr, out, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_EQ(right[i], 0.0f);
    }
    // With three frames asked for, the fourth sample keeps its 1, and the third channel is outside
    // the pair being cleared.
    EXPECT_EQ(left[3], 1.0f);
    EXPECT_EQ(third[0], 3.0f);
}

// Replaces the clock with a number the test sets, lets the test decide whether initialisation
// succeeds, and records the time handed to each idle call.
class ClockedManager : public CPaxLayerManager {
public:
    uint32_t now = 0;
    bool accept = true;
    std::vector<long> elapsed;

protected:
    bool OnInitialize() override { return accept; }
    void OnIdle(long ms) override { elapsed.push_back(ms); }
    uint32_t GetTimeMs() override { return now; }
};

TEST(PaxLayerManager, InitializeKeepsModelAndWindowOnlyOnSuccess) {
    TestModel model;
    CWynWindow headless;
    CWynWindow* window = &headless;
    ClockedManager manager;
    // A refused initialisation must leave no pointer to the model or the window behind. The same
    // manager can then be initialised again with success.
    manager.accept = false;
    EXPECT_FALSE(manager.Initialize(&model, window));
    EXPECT_EQ(manager.GetModel(), nullptr);
    EXPECT_EQ(manager.GetWindow(), nullptr);
    manager.accept = true;
    EXPECT_TRUE(manager.Initialize(&model, window));
    EXPECT_EQ(manager.GetModel(), &model);
    EXPECT_EQ(manager.GetWindow(), window);
    manager.Uninitialize();
    EXPECT_EQ(manager.GetModel(), nullptr);
    EXPECT_EQ(manager.GetWindow(), nullptr);
}

TEST(PaxLayerManager, IdleReportsTheTimeSinceTheLastIdle) {
    ClockedManager manager;
    // Before any idle call the elapsed time reads 1, not 0.
    EXPECT_EQ(manager.GetElapsed(), 1);
    manager.now = 5000;
    manager.Idle();  // the first call reports the clock itself
    manager.now = 5016;
    manager.Idle();
    manager.now = 4294960;  // near the end of the millisecond counter's range
    manager.Idle();
    manager.now = 3;  // the counter started again
    manager.Idle();
    ASSERT_EQ(manager.elapsed.size(), 4u);
    EXPECT_EQ(manager.elapsed[0], 5000);
    EXPECT_EQ(manager.elapsed[1], 16);
    EXPECT_EQ(manager.elapsed[2], 4294960 - 5016);
    // The difference is passed on as it comes, without correction: 3 - 4294960 = -4294957. Code in
    // OnIdle must therefore be ready for a negative time when the counter starts again.
    EXPECT_EQ(manager.elapsed[3], 3 - 4294960);
    EXPECT_LT(manager.elapsed[3], 0);
}

}  // namespace
