/*
 * Checks which calls an ExportProgressIndicator passes on to its progress bar, in what order and
 * on which thread. A recording bar notes each call, and the tests compare the whole sequence.
 * Initialize from a worker waits for the main thread, Update stays on the caller's thread, and
 * Close only queues the hiding, so a test has to run the main queue before it can see that effect.
 */
#include "foundation/ExportProgressIndicator.h"

#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plx {
namespace {

using platform::DispatchQueue;
using platform::MainQueue;

// Records what it is told, and on which thread.
class RecordingBar : public ProgressBarView {
public:
    // Values are cut to whole numbers to keep the expected text simple: 40.0 is noted as "max 40".
    void SetMax(double max) override { Note("max " + std::to_string(int(max))); }
    void Update(std::string const& label, double value) override {
        Note(label + " " + std::to_string(int(value)));
    }
    void Show() override { Note("show"); }
    void Hide() override { Note("hide"); }

    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    std::vector<bool> OnMain() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return onMain_;
    }

private:
    // Both vectors grow under one lock, so entry i of onMain_ belongs to entry i of calls_ even
    // when a worker and the main thread both report.
    void Note(std::string call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
        onMain_.push_back(platform::IsMainThread());
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<bool> onMain_;
};

using Calls = std::vector<std::string>;

class ExportProgressIndicatorTest : public ::testing::Test {
protected:
    // The main queue is shared, so a hide still waiting is run here and can't spill into the next
    // test.
    void TearDown() override { MainQueue::Get().RunUntilIdle(); }
    std::shared_ptr<RecordingBar> bar_ = std::make_shared<RecordingBar>();
};

TEST_F(ExportProgressIndicatorTest, TellsTheBarOnTheCallingThread) {
    ExportProgressIndicator progress(bar_);
    // Only the maximum of 40 and the showing reach the bar; the label and the 5 do not.
    progress.Initialize("ignored", 5, 40);
    progress.Update("Exporting notes", 3);
    progress.SetMax(50);
    progress.Hide();
    progress.Show();
    EXPECT_EQ(bar_->Calls(),
              (Calls{"max 40", "show", "Exporting notes 3", "max 50", "hide", "show"}));
}

TEST_F(ExportProgressIndicatorTest, InitializeFromAWorkerWaitsForTheMainThread) {
    ExportProgressIndicator progress(bar_);
    auto worker = DispatchQueue::CreateSerial("test.export");
    std::atomic<bool> done{false};
    // Captures the test's locals by reference, so the test may not return before this block has
    // ended.
    worker->Async([&] {
        progress.Initialize("", 0, 9);
        // The main thread has shown the bar before the worker goes on.
        progress.Update("after", 1);
        done = true;
    });
    // The main thread has to serve its queue here, as Initialize is waiting for it; a plain wait
    // would block both threads.
    ASSERT_TRUE(MainQueue::Get().RunUntil([&] { return done.load(); }, std::chrono::seconds(10)));
    // done is set while the block is still running. An empty Sync on the serial queue returns only
    // after that block has finished.
    worker->Sync([] {});
    EXPECT_EQ(bar_->Calls(), (Calls{"max 9", "show", "after 1"}));
    EXPECT_EQ(bar_->OnMain(), (std::vector<bool>{true, true, false}));
}

TEST_F(ExportProgressIndicatorTest, CloseHidesLaterOnTheMainQueueAndLetsGo) {
    ExportProgressIndicator progress(bar_);
    progress.Close();
    EXPECT_TRUE(bar_->Calls().empty());
    MainQueue::Get().RunUntilIdle();
    // The test still owns the bar, so nothing but the indicator's letting go can keep this call
    // from it.
    progress.Update("dropped", 1);
    EXPECT_EQ(bar_->Calls(), Calls{"hide"});
}

TEST_F(ExportProgressIndicatorTest, CloseMayOutliveTheIndicator) {
    auto progress = std::make_unique<ExportProgressIndicator>(bar_);
    progress->Close();
    // The queued hide has to work without the indicator; the bar lives on in the fixture.
    progress.reset();
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(bar_->Calls(), Calls{"hide"});
}

TEST_F(ExportProgressIndicatorTest, ABarPutToUseAfterCloseStaysInUse) {
    ExportProgressIndicator progress(bar_);
    progress.Close();
    auto next = std::make_shared<RecordingBar>();
    // Comes between Close and its queued work, which must hide the old bar without dropping the
    // new one.
    progress.Use(next);
    MainQueue::Get().RunUntilIdle();
    progress.Update("next", 2);
    EXPECT_EQ(bar_->Calls(), Calls{"hide"});
    EXPECT_EQ(next->Calls(), Calls{"next 2"});
}

TEST_F(ExportProgressIndicatorTest, ABarThatHasGoneOrNoneIsNotTold) {
    ExportProgressIndicator progress(bar_);
    // Releases the last owner: the indicator must not keep the bar alive, and its calls then have
    // to do nothing.
    bar_.reset();
    progress.Update("gone", 1);
    progress.Initialize("", 0, 1);
    progress.Close();
    MainQueue::Get().RunUntilIdle();

    ExportProgressIndicator none;
    none.Show();
    none.Close();
    MainQueue::Get().RunUntilIdle();

    ProgressBarView quiet;  // the defaults do nothing
    quiet.SetMax(1);
    quiet.Update("", 0);
    quiet.Show();
    quiet.Hide();
}

}  // namespace
}  // namespace plx
