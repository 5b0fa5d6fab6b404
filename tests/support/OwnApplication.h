#pragma once

// A QApplication of its own for each test case, as the program has one: made before the case;
// after it, what the main queue still holds runs and the application goes.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"

namespace plx::test {

class OwnApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { application = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override {
        platform::MainQueue::Get().RunUntilIdle();
        application.reset();
    }

    std::unique_ptr<QApplication> application;

private:
    int argc_ = 1;
    char name_[16] = "plx_tests";
    char* argv_[2] = {name_, nullptr};
};

// The same with animations off while the case runs: views move and fade at once.
class OwnApplicationWithoutAnimationsTest : public OwnApplicationTest {
protected:
    void SetUp() override {
        OwnApplicationTest::SetUp();
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
    }
    void TearDown() override {
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        OwnApplicationTest::TearDown();
    }
};

}  // namespace plx::test
