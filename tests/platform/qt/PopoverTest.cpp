#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/qt/Popover.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

struct PlaceCase {
    char const* label;
    QRect anchor;
    PopoverEdge edge;
    QRect expected;
};

class PopoverPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// A 100 × 50 popover on a 1,000 × 800 screen.
TEST_P(PopoverPlaceTest, GoesOnThePreferredSideWhenItFitsAndStaysOnTheScreen) {
    PlaceCase const& c = GetParam();
    QRect const screen(0, 0, 1000, 800);
    EXPECT_EQ(Popover::Place(c.anchor, QSize(100, 50), c.edge, screen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopoverPlaceTest,
    ::testing::Values(
        PlaceCase{"Right", QRect(100, 100, 50, 20), PopoverEdge::kRight, QRect(154, 85, 100, 50)},
        PlaceCase{"Left", QRect(300, 100, 50, 20), PopoverEdge::kLeft, QRect(196, 85, 100, 50)},
        PlaceCase{"Below", QRect(100, 100, 50, 20), PopoverEdge::kBottom, QRect(75, 124, 100, 50)},
        PlaceCase{"NoRoomRightGoesLeft", QRect(920, 100, 50, 20), PopoverEdge::kRight,
                  QRect(816, 85, 100, 50)},
        PlaceCase{"NoRoomAboveGoesBelow", QRect(100, 10, 50, 20), PopoverEdge::kTop,
                  QRect(75, 34, 100, 50)},
        PlaceCase{"MovedOntoTheScreen", QRect(0, 0, 1000, 800), PopoverEdge::kRight,
                  QRect(900, 375, 100, 50)}),
    [](auto const& info) { return std::string(info.param.label); });

class PopoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        observation = NotificationCenter::Default().AddObserver(
            kPopoverDidClose, [this](Notification const& n) { announced.push_back(n.object); });
    }
    void TearDown() override { NotificationCenter::Default().RemoveObserver(observation); }

    NotificationCenter::ObserverId observation = 0;
    std::vector<void const*> announced;
};

TEST_F(PopoverTest, ClosingIsAnnouncedOnceApplicationWideAndToItsHandler) {
    QWidget view;
    view.resize(400, 300);
    auto popover = std::make_unique<Popover>(std::make_unique<QLabel>("content"));
    int handled = 0;
    popover->SetDidClose([&handled] { ++handled; });
    popover->Show(QRect(10, 10, 40, 20), view, PopoverEdge::kRight);
    EXPECT_TRUE(popover->IsShown());
    popover->Close();
    popover->Close();
    EXPECT_FALSE(popover->IsShown());
    EXPECT_EQ(announced, std::vector<void const*>{popover.get()});
    EXPECT_EQ(handled, 1);
}

TEST_F(PopoverTest, EscapeClosesIt) {
    QWidget view;
    Popover popover(std::make_unique<QLabel>("content"));
    popover.Show(QRect(0, 0, 10, 10), view, PopoverEdge::kBottom);
    ASSERT_NE(popover.Content(), nullptr);
    QTest::keyClick(popover.Content()->window(), Qt::Key_Escape);
    EXPECT_FALSE(popover.IsShown());
    EXPECT_EQ(announced.size(), 1u);
}

// A semi-transient popover, a tool window, closes on a press in another window (after the press
// has been handled); a press on its own content leaves it open.
struct OutsideCase {
    char const* label;
    bool onContent;
    bool closes;
};

class SemiTransientTest : public PopoverTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(SemiTransientTest, APressElsewhereClosesIt) {
    OutsideCase const& c = GetParam();
    QWidget view;
    view.resize(400, 300);
    view.show();
    Popover popover(std::make_unique<QLabel>("content"), PopoverBehavior::kSemiTransient);
    popover.Show(QRect(10, 10, 40, 20), view, PopoverEdge::kRight);
    ASSERT_TRUE(popover.IsShown());
    QWidget* target = c.onContent ? popover.Content() : &view;
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(popover.IsShown(), !c.closes);
    EXPECT_EQ(announced.size(), c.closes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Presses, SemiTransientTest,
                         ::testing::Values(OutsideCase{"InAnotherWindow", false, true},
                                           OutsideCase{"OnItsContent", true, false}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(PopoverTest, APopoverThatGoesWhileShownIsAnnouncedButNotHandled) {
    QWidget view;
    int handled = 0;
    {
        Popover popover(std::make_unique<QLabel>("content"));
        popover.SetDidClose([&handled] { ++handled; });
        popover.Show(QRect(0, 0, 10, 10), view, PopoverEdge::kBottom);
    }
    EXPECT_EQ(handled, 0) << "its owner is going away";
    EXPECT_EQ(announced.size(), 1u);
}

}  // namespace
}  // namespace plx::platform
