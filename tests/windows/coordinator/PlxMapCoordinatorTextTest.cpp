/*
 * Drives the coordinator's text helper through a fake picker and fake tabs, with a test clock in
 * place of real time. The tests set the picker's fields or the root's settings, act through the
 * coordinator or its Text() helper, then read the fakes and settings back. Visibility is carried
 * by the sign of the picker's position: 20 is shown, -20 is hidden. Timed work is brought on by
 * Wait, which moves the clock and then drains the main queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "mapview/MapTestKit.h"
#include "model/NodeSettings.h"
#include "platform/core/Clock.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorText.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// AnimatePosition lands on its target at once, so a test can compare the position right after the
// call.
class FakePicker : public platform::Responder, public ITextPanePicker {
public:
    platform::Responder& AsResponder() override { return *this; }
    int SelectedSegment() const override { return segment; }
    void SetSelectedSegment(int index) override { segment = index; }
    double Position() const override { return position; }
    void AnimatePosition(double to) override { position = to; }
    int segment = 0;
    double position = 0;
};

class SegmentTabs : public ITextTabs {
public:
    void SelectTextTab(int index) override { selected.push_back(index); }
    std::vector<int> selected;
};

class PickerTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        clock = std::make_unique<platform::TestClock>();
        controller->mapView = map;
        coordinator = std::make_unique<PlxMapCoordinator>();
        coordinator->ForMapController(controller.get());
        coordinator->SetTextPanePicker(&picker);
        // The coordinator takes ownership of the tabs, so the raw pointer is taken before the move
        // and dangles once the coordinator is reset.
        auto made = std::make_unique<SegmentTabs>();
        tabs = made.get();
        coordinator->UseTextTabs(std::move(made));
        Show(container);
    }
    void TearDown() override {
        // The coordinator goes before the clock it was created under, and before the picker it was
        // handed by address.
        coordinator.reset();
        clock.reset();
        MapFixture::TearDown();
    }
    void Wait(platform::Clock::Interval by) {
        clock->Advance(by);
        platform::MainQueue::Get().RunUntilIdle();
    }
    PlxMapCoordinatorText& Text() { return *coordinator->Text(); }

    std::unique_ptr<platform::TestClock> clock;
    std::unique_ptr<PlxMapCoordinator> coordinator;
    FakePicker picker;
    SegmentTabs* tabs = nullptr;
};

TEST_F(PickerTest, ADocumentThatHidesThePickerHidesItThreeSecondsAfterLoading) {
    NodeSettings(root).TextPaneSelectorHidden(1);
    picker.position = 20;
    coordinator->WindowDidLoad();
    // 2900 ms stops 100 ms short of the three seconds; the next 200 ms bring the total to 3100 and
    // pass it.
    Wait(2900ms);
    EXPECT_FALSE(Text().TextPaneSelectorIsHidden());
    Wait(200ms);
    EXPECT_TRUE(Text().TextPaneSelectorIsHidden());
    EXPECT_EQ(picker.position, -20);
}

TEST_F(PickerTest, ADocumentThatShowsThePickerShowsItAtOnce) {
    NodeSettings(root).TextPaneSelectorHidden(0);  // new documents hide it
    picker.position = -20;
    coordinator->WindowDidLoad();
    EXPECT_EQ(picker.position, 20);
}

TEST_F(PickerTest, AHideDueAfterTheWindowWentDoesNothing) {
    NodeSettings(root).TextPaneSelectorHidden(1);
    coordinator->WindowDidLoad();
    // The coordinator is gone before the clock moves, so the four seconds run past the due time
    // with nobody left to hide the picker.
    coordinator.reset();
    Wait(4s);
    EXPECT_EQ(picker.position, 0);
}

struct PositionCase {
    double position;
    bool hidden;
};

class PickerPositionTest : public PickerTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PickerPositionTest, OnlyANegativePositionIsHidden) {
    picker.position = GetParam().position;
    EXPECT_EQ(Text().TextPaneSelectorIsHidden(), GetParam().hidden);
}

// Zero still counts as shown, and -0.5 shows that the sign decides, not a match with -20.
INSTANTIATE_TEST_SUITE_P(Cases, PickerPositionTest,
                         ::testing::Values(PositionCase{20, false}, PositionCase{0, false},
                                           PositionCase{-20, true}, PositionCase{-0.5, true}));

TEST_F(PickerTest, ToggleMovesThePickerAndTheDocumentKeepsTheChoice) {
    picker.position = 20;
    Text().ToggleTextPaneSelectorVisibility();
    EXPECT_EQ(picker.position, -20);
    EXPECT_EQ(NodeSettings(root).TextPaneSelectorHidden(), 1);
    Text().ToggleTextPaneSelectorVisibility();
    EXPECT_EQ(picker.position, 20);
    EXPECT_EQ(NodeSettings(root).TextPaneSelectorHidden(), 0);
}

// The two calls cover both directions: SelectTextTab reads segment 2 from the picker and passes it
// to the tabs, while DidSelectTextTabAtIndex writes 1 back into the picker.
TEST_F(PickerTest, ThePickerAndTheTextTabsFollowEachOther) {
    picker.segment = 2;
    Text().SelectTextTab();
    EXPECT_EQ(tabs->selected, std::vector<int>{2});
    Text().DidSelectTextTabAtIndex(1);
    EXPECT_EQ(picker.segment, 1);
}

}  // namespace
}  // namespace plx
