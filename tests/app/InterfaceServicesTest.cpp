#include "app/InterfaceServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/EventGroupCloser.h"
#include "platform/qt/MainQueuePump.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using platform::MainQueue;

// Where the block that the test waits for is posted from.
enum class From { kMainThread, kWorker, kBeforeTheServices, kAnEarlierBlock };

struct PumpCase {
    char const* name;
    From from;
};

// An application for each case, as the program has one: its event loop drains the main queue.
class InterfaceServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        application_ = std::make_unique<QCoreApplication>(argc_, argv_);
        loop_ = std::make_unique<QEventLoop>();
    }
    void TearDown() override {
        loop_.reset();
        application_.reset();
        // What a failed case left waiting must not run in the next one.
        MainQueue::Get().RunUntilIdle();
    }

    // Turns Qt's loop until the block has quit it; the time-out is only a safety net.
    void TurnUntilQuit() {
        QTimer::singleShot(10000, loop_.get(), &QEventLoop::quit);
        loop_->exec();
    }

    // The block the case waits for: counts its runs and where, and quits the loop.
    std::function<void()> Block() {
        return [this] {
            ++runs_;
            onMainThread_ = platform::IsMainThread();
            loop_->quit();
        };
    }

    int argc_ = 1;
    char name_[16] = "plx_app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
    std::unique_ptr<QEventLoop> loop_;
    std::atomic<int> runs_{0};
    std::atomic<bool> onMainThread_{false};
};

class InterfaceServicesTest : public InterfaceServicesFixture,
                              public ::testing::WithParamInterface<PumpCase> {};

TEST_P(InterfaceServicesTest, APostedBlockRunsOnceQtsLoopTurns) {
    From const from = GetParam().from;
    if (from != From::kBeforeTheServices) InstallInterfaceServices(*application_);
    std::shared_ptr<platform::DispatchQueue> worker;
    switch (from) {
        case From::kMainThread:
            MainQueue::Get().Async(Block());
            break;
        case From::kWorker:
            worker = platform::DispatchQueue::CreateSerial("test worker");
            worker->Sync([this] { MainQueue::Get().Async(Block()); });
            break;
        case From::kBeforeTheServices:
            MainQueue::Get().Async(Block());
            InstallInterfaceServices(*application_);
            break;
        case From::kAnEarlierBlock:
            // A block added while a drain runs waits for a drain of its own.
            MainQueue::Get().Async([this] { MainQueue::Get().Async(Block()); });
            break;
    }
    // Nothing runs inside the call that posts.
    EXPECT_EQ(runs_.load(), 0);
    TurnUntilQuit();
    EXPECT_EQ(runs_.load(), 1);
    EXPECT_TRUE(onMainThread_.load());
}

INSTANTIATE_TEST_SUITE_P(Pump, InterfaceServicesTest,
                         ::testing::Values(PumpCase{"FromTheMainThread", From::kMainThread},
                                           PumpCase{"FromAWorkerThread", From::kWorker},
                                           PumpCase{"BeforeTheServices", From::kBeforeTheServices},
                                           PumpCase{"FromAnEarlierBlock", From::kAnEarlierBlock}),
                         test::CaseName());

TEST_F(InterfaceServicesFixture, OnceTheApplicationIsGoneWorkWaitsForADrainByHand) {
    // What earlier tests of this program left queued is not this test's to count.
    MainQueue::Get().RunUntilIdle();
    InstallInterfaceServices(*application_);
    loop_.reset();
    application_.reset();
    std::shared_ptr<platform::DispatchQueue> worker =
        platform::DispatchQueue::CreateSerial("test worker");
    worker->Sync([this] { MainQueue::Get().Async([this] { ++runs_; }); });
    EXPECT_EQ(runs_.load(), 0);
    EXPECT_EQ(MainQueue::Get().RunUntilIdle(), 1u);
    EXPECT_EQ(runs_.load(), 1);
}

TEST_F(InterfaceServicesFixture, InstallingTwiceLeavesOnePumpAndOneUndoGroupCloser) {
    InstallInterfaceServices(*application_);
    InstallInterfaceServices(*application_);
    auto const direct = Qt::FindDirectChildrenOnly;
    EXPECT_EQ(application_->findChildren<platform::MainQueuePump*>(QString(), direct).size(), 1);
    EXPECT_EQ(application_->findChildren<platform::EventGroupCloser*>(QString(), direct).size(), 1);
}

}  // namespace
}  // namespace plx
