// The page's life cycle and its deferred refresh.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/CPaxControlContainer.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace {

// Drives a page through Create, Refresh, Idle and Destroy and checks the order in which its hooks
// run. LogPage appends a word to log in each hook it overrides, so a test can compare a whole
// sequence at once. createResult decides what OnCreate returns, which lets a test make Create
// fail.
class LogPage : public CPaxControlContainer {
public:
    bool OnCreate() override {
        log.push_back("create");
        return createResult;
    }
    void OnDestroy() override { log.push_back("destroy"); }
    void OnPreIdle() override { log.push_back("pre"); }
    void OnIdle(unsigned long ms) override { log.push_back("idle " + std::to_string(ms)); }
    void OnRefresh() override { log.push_back("refresh"); }
    void PostRefresh() override {
        log.push_back("post");
        // Forwarding keeps the base class's own work running; the override only records the call.
        CPaxControlContainer::PostRefresh();
    }
    std::vector<std::string> log;
    bool createResult = true;
};

using Log = std::vector<std::string>;

TEST(ControlContainer, DeferredRefreshRunsOnceBetweenPreIdleAndIdle) {
    LogPage page;
    const tagWynRect r{10, 20, 110, 220};
    ASSERT_TRUE(page.Create(nullptr, nullptr, &r, nullptr));
    page.log.clear();
    // Two deferred requests merge into one: nothing runs until Idle, which then refreshes a single
    // time.
    page.Refresh(false);
    page.Refresh(false);
    EXPECT_TRUE(page.log.empty());
    page.Idle(17);
    EXPECT_EQ(page.log, (Log{"pre", "refresh", "post", "idle 17"}));
    page.log.clear();
    // The first Idle used up the request, so this one logs no refresh or post.
    page.Idle(17);
    EXPECT_EQ(page.log, (Log{"pre", "idle 17"}));
}

TEST(ControlContainer, ImmediateRefreshCancelsThePendingOne) {
    LogPage page;
    page.Refresh(false);
    // Runs refresh and post at once and drops the request left by the line above, so the later
    // Idle finds none.
    page.Refresh(true);
    EXPECT_EQ(page.log, (Log{"refresh", "post"}));
    EXPECT_FALSE(page.IsRefreshPending());
    page.log.clear();
    page.Idle(5);
    EXPECT_EQ(page.log, (Log{"pre", "idle 5"}));
}

TEST(ControlContainer, FailedCreateKeepsFieldsAndDestroyClearsThem) {
    LogPage page;
    page.createResult = false;
    CWynBmp back;
    const tagWynRect r{1, 2, 3, 4};
    EXPECT_FALSE(page.Create(nullptr, nullptr, &r, &back));
    // Create stores its arguments even when OnCreate returns false, so Destroy is still needed to
    // reset them.
    EXPECT_EQ(page.GetBackground(), &back);
    EXPECT_EQ(page.GetRect().right, 3);
    page.Destroy();
    EXPECT_EQ(page.log, (Log{"create", "destroy"}));
    EXPECT_EQ(page.GetBackground(), nullptr);
    EXPECT_EQ(page.GetRect().left, 0);
    EXPECT_EQ(page.GetRect().bottom, 0);
    // A page may be created again after Destroy.
    page.createResult = true;
    EXPECT_TRUE(page.Create(nullptr, nullptr, &r, nullptr));
}

// The deferred copy hands the layer's whole rectangle to the window once.
class ContainerOnLayer : public controltest::ControlTest {};

TEST_F(ContainerOnLayer, PostRefreshQueuesTheLayer) {
    LogPage page;
    const tagWynRect r{0, 0, 100, 50};
    ASSERT_TRUE(page.Create(&m_layer, nullptr, &r, nullptr));
    EXPECT_EQ(page.GetLayer(), &m_layer);
    page.Refresh(false);
    page.Idle(17);
    // The log was not cleared after Create, so "create" comes first.
    EXPECT_EQ(page.log, (Log{"create", "pre", "refresh", "post", "idle 17"}));
    page.Destroy();
    EXPECT_EQ(page.GetLayer(), nullptr);
}

}  // namespace
