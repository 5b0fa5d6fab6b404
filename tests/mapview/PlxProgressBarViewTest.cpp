/*
 * Drives a progress bar from the main thread and from a worker queue, and checks what reaches it.
 * A recording subclass notes each operation before passing it to the real bar, so the order of
 * arrival can be compared with the order of the calls. Calls from a worker need the main queue to
 * be run before their effect can be checked.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "mapview/PlxProgressBarView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

// A bar that writes down every operation as it arrives on the main thread.
class RecordingProgressBar : public PlxProgressBarView {
public:
    using PlxProgressBarView::PlxProgressBarView;
    // One entry for each operation. Numbers are cut to whole ones, so 3.5 is noted as 3; exact
    // values have to be read from the bar itself.
    std::vector<std::string> applied;

protected:
    void ApplyHeight(double height) override {
        EXPECT_TRUE(platform::IsMainThread());
        // Showing and hiding both arrive as a height, and zero is what tells them apart.
        applied.push_back(height > 0 ? "show" : "hide");
        PlxProgressBarView::ApplyHeight(height);
    }
    void ApplyMax(double max) override {
        EXPECT_TRUE(platform::IsMainThread());
        applied.push_back("max " + std::to_string(static_cast<int>(max)));
        PlxProgressBarView::ApplyMax(max);
    }
    void ApplyUpdate(std::string const& text, double value) override {
        EXPECT_TRUE(platform::IsMainThread());
        applied.push_back(text + " " + std::to_string(static_cast<int>(value)));
        PlxProgressBarView::ApplyUpdate(text, value);
    }
};

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        // Without animations the height is final as soon as Show or Hide returns, so the tests can
        // read it at once.
        platform::AnimationContext::SetAnimations(platform::Animations::Off);
        window = std::make_unique<QWidget>();
        // Starts with a height of 0, which is the hidden state.
        bar = new RecordingProgressBar(QRectF(0, 0, 500, 0), window.get());
    }
    void TearDown() override {
        // The window goes first and takes the bar with it. What is still queued then runs without
        // a bar, before animations are switched on again for later tests.
        window.reset();
        platform::MainQueue::Get().RunUntilIdle();
        platform::AnimationContext::SetAnimations(platform::Animations::On);
    }

    std::unique_ptr<QWidget> window;
    RecordingProgressBar* bar = nullptr;  // owned by the window
};

struct HeightCase {
    char const* label;
    bool startShown;
    bool show;
    // The expected height afterwards: 24 when shown, 0 when hidden.
    double height;
};

class ProgressHeightTest : public ProgressBarTest,
                           public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ProgressHeightTest, ShowingAndHidingMoveTheHeightOnlyWhenItChanges) {
    HeightCase const& c = GetParam();
    if (c.startShown) bar->Show();
    if (c.show)
        bar->Show();
    else
        bar->Hide();
    EXPECT_EQ(bar->Frame().height(), c.height);
    EXPECT_EQ(bar->IsShown(), c.height > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressHeightTest,
                         ::testing::Values(HeightCase{"ShowHidden", false, true, 24},
                                           HeightCase{"ShowShown", true, true, 24},
                                           HeightCase{"HideShown", true, false, 0},
                                           HeightCase{"HideHidden", false, false, 0}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(ProgressBarTest, UpdateShowsTheTextAndTheValue) {
    bar->SetMax(10);
    // Called on the main thread, so the values can be read without running the main queue. The
    // bytes beyond ASCII must come back unchanged.
    bar->Update("Exporting \xc2\xab\xc3\xa9\xc2\xbb", 3.5);
    EXPECT_EQ(bar->Label(), "Exporting \xc2\xab\xc3\xa9\xc2\xbb");
    EXPECT_DOUBLE_EQ(bar->Value(), 3.5);
    EXPECT_DOUBLE_EQ(bar->Max(), 10);
}

// An export drives the bar from its own queue: the calls arrive on the main thread in order.
TEST_F(ProgressBarTest, ProgressFromAWorkerArrivesInOrder) {
    // Set by the worker and read by the main thread, hence atomic.
    std::atomic<bool> done{false};
    auto exportQueue = platform::DispatchQueue::CreateSerial("export");
    exportQueue->Async([&] {
        bar->SetMax(30);
        bar->Update("export", 0);
        bar->Show();
        for (int i = 1; i <= 30; ++i) bar->Update("note", i);
        bar->Hide();
        done = true;
    });
    while (!done) platform::MainQueue::Get().RunUntilIdle();
    // The queue is serial, so this empty block runs after the export block has finished. From then
    // on nothing uses the captured locals.
    exportQueue->Sync([] {});
    // Picks up operations posted after the loop's last run of the queue.
    platform::MainQueue::Get().RunUntilIdle();
    std::vector<std::string> expected{"max 30", "export 0", "show"};
    for (int i = 1; i <= 30; ++i) expected.push_back("note " + std::to_string(i));
    expected.push_back("hide");
    EXPECT_EQ(bar->applied, expected);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(ProgressBarTest, ProgressPostedForABarThatWentIsDropped) {
    auto exportQueue = platform::DispatchQueue::CreateSerial("export");
    // Sync returns once the block has run, so Update has been called before the window goes, and
    // the main queue is not run in between.
    exportQueue->Sync([&] { bar->Update("late", 1); });
    window.reset();
    platform::MainQueue::Get().RunUntilIdle();  // must not reach the gone bar
    SUCCEED();
}

}  // namespace
}  // namespace plx
