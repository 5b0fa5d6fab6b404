// The first-use hints: which strategy each view type gets, where the boxes go, what is drawn
// without a strategy, and the three strategies painted, against pictures checked in under
// tests/fixtures/mapdraw (PLX_UPDATE_PIXELS=1 takes them anew; look at them before committing).

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawing/paint/DC.h"
#include "drawing/paint/RecordingDC.h"
#include "mapdraw/PlxHintStrategy.h"
#include "mapdraw/PlxHintView.h"
#include "support/CaseName.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using test::operator<<;

// Counts calls, not occurrences: a call that holds the part twice adds one. The part may stand
// anywhere in the call, so a word from a drawn text is found as well as a call's name.
int CallsWith(std::vector<std::string> const& calls, std::string const& part) {
    return int(std::count_if(calls.begin(), calls.end(), [&](std::string const& call) {
        return call.find(part) != std::string::npos;
    }));
}

class HintViewTest : public ::testing::Test {
protected:
    // The application object comes first, since Qt's widgets and fonts need one before they are
    // used.
    void SetUp() override {
        test::WidgetApplication();
        view = std::make_unique<PlxHintView>(QRectF(0, 0, 800, 600));
    }
    // Records into a fresh context each time, so two drawings of the same view can be compared
    // without the first leaking into the second.
    std::vector<std::string> Drawn() {
        RecordingDC dc;
        view->DrawInto(&dc);
        EXPECT_EQ(DC::sSave, 0);
        return dc.Calls();
    }
    std::unique_ptr<PlxHintView> view;
};

// The headline fields are compared only when strategy is true. The answered type is 0 for the
// types without a strategy, which is also the map's number, so ViewType alone cannot tell the two
// apart.
struct HintTypeCase {
    char const* label;
    int type;
    bool strategy;
    int answered;
    char const* headline;
    double headlineTop;
    double headlineWidth;
};

class HintTypeTest : public HintViewTest, public ::testing::WithParamInterface<HintTypeCase> {};

// The chart's headline lies 25 points lower than the others; the outline's is wider.
TEST_P(HintTypeTest, EachViewTypeHasItsStrategy) {
    HintTypeCase const& c = GetParam();
    view->SetViewType(c.type);
    EXPECT_EQ(view->Strategy() != nullptr, c.strategy);
    EXPECT_EQ(view->ViewType(), c.answered);
    // Cases without a strategy end here, so their empty headline and zero sizes are never
    // compared.
    if (!view->Strategy()) return;
    EXPECT_EQ(view->Strategy()->Headline(), c.headline);
    SRect const box = view->Strategy()->HeadlineBox(view->BoundsRect());
    EXPECT_EQ(box.Left(), 25.0);
    EXPECT_EQ(box.Top(), c.headlineTop);
    EXPECT_EQ(box.Width(), c.headlineWidth);
    EXPECT_GT(CallsWith(Drawn(), "Double-click"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, HintTypeTest,
    ::testing::Values(HintTypeCase{"Map", 0, true, 0, "This is a Plenthorn map", 125, 200},
                      HintTypeCase{"Outline", 1, true, 1, "This is a Plenthorn outline", 125, 250},
                      HintTypeCase{"Chart", 2, true, 2, "This is a Plenthorn chart", 150, 200},
                      HintTypeCase{"AttributeBrowser", 3, false, 0, "", 0, 0},
                      HintTypeCase{"Timeline", 4, false, 0, "", 0, 0},
                      HintTypeCase{"Treemap", 5, false, 0, "", 0, 0},
                      HintTypeCase{"NoneYet", 6, false, 0, "", 0, 0}),
    test::CaseName());

TEST_F(HintViewTest, TheSameTypeKeepsItsStrategyAndAnotherReplacesIt) {
    view->SetViewType(0);
    PlxHintStrategy* map = view->Strategy();
    ASSERT_NE(map, nullptr);
    view->SetViewType(0);
    EXPECT_EQ(view->Strategy(), map);
    view->SetViewType(1);
    ASSERT_NE(view->Strategy(), nullptr);
    // The replacement is known by its type, not by its address: a new strategy could be allocated
    // where the old one was freed.
    EXPECT_EQ(view->Strategy()->Type(), 1);
    view->SetViewType(4);
    EXPECT_EQ(view->Strategy(), nullptr);
    EXPECT_EQ(view->ViewType(), 0);
}

// Without a strategy only the text-pane and tab hints are drawn, and neither has its pointer.
TEST_F(HintViewTest, WithoutAStrategyOnlyTheTwoPaneHintsAreDrawnWithoutPointers) {
    view->SetViewType(0);
    // Drawn first as the reference. It shows that pointers do appear as StrokePath calls, without
    // which the zero count below would prove nothing.
    std::vector<std::string> const withPointers = Drawn();
    view->SetViewType(3);
    std::vector<std::string> const calls = Drawn();
    EXPECT_EQ(CallsWith(calls, "Double-click"), 0);
    EXPECT_EQ(CallsWith(calls, "This is"), 0);
    EXPECT_GT(CallsWith(calls, "Text inside"), 0);
    EXPECT_GT(CallsWith(calls, "Tabs remind"), 0);
    EXPECT_EQ(CallsWith(calls, "StrokePath"), 0);
    EXPECT_GT(CallsWith(withPointers, "StrokePath"), 0);
}

// The left edge lies 6 left of the middle: 800 / 2 - 6 = 394. The box is 200 wide if it fits; at a
// width of 300 it is cut 12 short of the right edge, from 144 to 288. At 150 that cut would leave
// 138 - 69 = 69, so the minimum of 100 wins and the box runs past the edge to 169.
TEST(HintBoxTest, TheTextHintIsCutAtTheRightButStaysAHundredWide) {
    SRect const wide = PlxHintView::TextHintBox(SRect(0, 0, 800, 600));
    EXPECT_EQ(wide.Left(), 394.0);
    EXPECT_EQ(wide.Top(), 400.0);
    EXPECT_EQ(wide.Width(), 200.0);
    SRect const cut = PlxHintView::TextHintBox(SRect(0, 0, 300, 600));
    EXPECT_EQ(cut.Left(), 144.0);
    EXPECT_EQ(cut.Right(), 288.0);
    SRect const narrow = PlxHintView::TextHintBox(SRect(0, 0, 150, 400));
    EXPECT_EQ(narrow.Left(), 69.0);
    EXPECT_EQ(narrow.Width(), 100.0);
    SRect const tabs = PlxHintView::TabHintBox(SRect(0, 0, 800, 600));
    EXPECT_EQ(tabs.Left(), 150.0);
    EXPECT_EQ(tabs.Top(), 30.0);
}

// The chart type is set first so that there is a strategy to drop; a view that never had one would
// prove nothing.
TEST_F(HintViewTest, WillCloseDropsTheStrategy) {
    view->SetViewType(2);
    view->WillClose();
    EXPECT_EQ(view->Strategy(), nullptr);
    EXPECT_TRUE(view->IsHidden());
    // Presses pass to the map beneath.
    EXPECT_EQ(view->HitTest(QPointF(400, 300)), nullptr);
}

// The parameter is the view type and also the index into both name tables, so it must stay within
// 0 to 2.
class HintPicturesTest : public HintViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(HintPicturesTest, TheHintsOfAViewTypeLookAsCheckedIn) {
    view->SetViewType(GetParam());
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        std::unique_ptr<DC> dc = DC::For(&image);
        view->DrawInto(dc.get());
    }
    static char const* const kNames[] = {"hints_map", "hints_outline", "hints_chart"};
    test::ExpectLooksLike(image, test::FixturePicture("mapdraw", kNames[GetParam()]));
}

// Googletest needs a distinct name of letters and digits for each case. The order here has to
// follow the picture names in the test above, or a failure would be reported under the wrong view.
std::string HintPictureName(::testing::TestParamInfo<int> const& info) {
    static char const* const kNames[] = {"Map", "Outline", "Chart"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Strategies, HintPicturesTest, ::testing::Values(0, 1, 2), HintPictureName);

}  // namespace
}  // namespace plx
