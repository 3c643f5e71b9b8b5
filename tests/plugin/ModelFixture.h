// The fixture most model tests start from: a ready model on the bundle's
// resources with the test's listener attached, detached again at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

namespace modeltest {

template <class Listener, class Owner = TestOwner, class Model = TestModel, class Base = ::testing::Test>
class ListenedModelTest : public Base {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        model = std::make_unique<Model>(&owner);
        ASSERT_TRUE(model->IsReady());
        model->AddListener(&rec);
    }
    void TearDown() override { model->RemoveAllListeners(); }

    Owner owner;
    std::unique_ptr<Model> model;
    Listener rec;
};

}  // namespace modeltest
