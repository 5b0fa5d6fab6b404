// The shared colour panel hands the user's colours to the well that opened it, which sends its
// action; a closed or gone well hears nothing.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/qt/ColorWell.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

class ColorWellTest : public ::testing::Test {
protected:
    ColorWellTest() {
        test::WidgetApplication();
        // Notes which well sent the action as 1 or 2; 0 would mean a sender that is neither.
        owner.SetAction(ColorWell::kChangeColor, [this](QObject* sender) {
            heard.push_back(sender == first.get() ? 1 : sender == second.get() ? 2 : 0);
        });
        first->SetNextResponder(&owner);
        second->SetNextResponder(&owner);
    }
    // The panel is shared by the whole process, so it is closed here to keep one test's opener
    // from reaching the next.
    ~ColorWellTest() override { ColorPanel::Shared().Close(); }

    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    // Declared before the wells, so it outlives them while they name it as their next responder.
    Responder owner;
    std::unique_ptr<ColorWell> first = std::make_unique<ColorWell>();
    std::unique_ptr<ColorWell> second = std::make_unique<ColorWell>();
    std::vector<int> heard;
};

TEST_F(ColorWellTest, ThePanelsColourGoesToItsOpenerOnly) {
    first->Model().SetColor(WellColor{1, 2, 3, 1});
    first->Activate();
    // Opening loads the well's own colour into the panel.
    EXPECT_EQ(ColorPanel::Shared().Color(), (WellColor{1, 2, 3, 1}));
    ColorPanel::Shared().Pick(WellColor{65535, 0, 0, 0.5});
    second->Activate();
    ColorPanel::Shared().Pick(WellColor{0, 0, 65535, 1});
    // One action for each pick: activating a well sends none by itself, and the second pick no
    // longer reaches the first well.
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(first->Model().Color(), (WellColor{65535, 0, 0, 0.5}));
    EXPECT_EQ(second->Model().Color(), (WellColor{0, 0, 65535, 1}));
}

TEST_F(ColorWellTest, ADisabledOrGoneWellHearsNothing) {
    first->Model().SetEnabled(false);
    first->Activate();
    // A disabled well does not become the opener.
    EXPECT_EQ(ColorPanel::Shared().Opener(), nullptr);
    second->Activate();
    // The well is destroyed while it is the opener, so the pick that follows must find nobody to
    // tell.
    second.reset();
    ColorPanel::Shared().Pick(WellColor{1, 1, 1, 1});
    EXPECT_TRUE(heard.empty());
    first->Model().SetEnabled(true);
    first->Activate();
    // The well is alive and enabled this time; only clearing the opener cuts it off.
    ColorPanel::Shared().ClearOpener();
    ColorPanel::Shared().Pick(WellColor{1, 1, 1, 1});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace plx::platform
