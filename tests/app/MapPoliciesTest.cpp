#include "app/MapPolicies.h"

#include <gtest/gtest.h>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/layout/MapOrnaments.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "mapview/BodyOutline.h"
#include "mapview/MapServices.h"
#include "views/chart/ChartDrawingPolicy.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/treemap/TreemapColorChooser.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "windows/ViewState.h"

namespace plx {
namespace {

class MapPoliciesTest : public ::testing::Test {};

TEST_F(MapPoliciesTest, TheAttributeBrowserGetsTheNullPolicies) {
    ViewState state(MakeViewPolicies());
    state.BeAttributeBrowser();
    ASSERT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_NE(dynamic_cast<NoLayoutPolicy*>(state.GetLayoutPolicy()), nullptr);
    // Icon views draw their notes' icons through the policy they are made with: the one the map's
    // services carry.
    MapServices services;
    ProvideMapPainters(services);
    ASSERT_TRUE(services.iconPolicy);
    EXPECT_NE(services.iconPolicy()->Painting().items, nullptr);
    // A copy of the state keeps them.
    auto copy = state.Copy();
    EXPECT_TRUE(copy->GetDrawingPolicy()->IsNoDrawingPolicy());
}

TEST_F(MapPoliciesTest, AChartStateHoldsTheChartsPoliciesWithItsCheckboxes) {
    ViewState state(MakeViewPolicies());
    state.UseCheckbox(true);
    state.BeChart();
    ASSERT_NE(dynamic_cast<ChartDrawingPolicy*>(state.GetDrawingPolicy()), nullptr);
    ASSERT_NE(dynamic_cast<ChartLayoutPolicy*>(state.GetLayoutPolicy()), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->HasCheckbox());
    EXPECT_TRUE(state.TabHasSettingsWidget());
    auto copy = state.Copy();
    EXPECT_NE(dynamic_cast<ChartDrawingPolicy*>(copy->GetDrawingPolicy()), nullptr);
    EXPECT_TRUE(copy->GetDrawingPolicy()->HasCheckbox());
}

// The map's, the outline's, the chart's, the timeline's and the treemap's views are built: the
// window offers no other view type yet.
TEST_F(MapPoliciesTest, TheViewsBuiltAreTheOnesTheWindowOffers) {
    auto const policies = MakeViewPolicies();
    for (ViewType type : {ViewType::kMap, ViewType::kOutline, ViewType::kChart,
                          ViewType::kAttributeBrowser, ViewType::kTimeline, ViewType::kTreemap})
        EXPECT_TRUE(policies->IsBuilt(type)) << ViewState::ViewTypeString(type);
    EXPECT_FALSE(policies->IsBuilt(ViewType::kNone));
    // The browser draws its notes itself: the map view behind it draws nothing.
    ViewState state(policies);
    state.BeAttributeBrowser();
    ASSERT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->IsNoDrawingPolicy());
}

// Becoming a treemap hands the tab's five settings to the fresh policies; a copy keeps them.
TEST_F(MapPoliciesTest, ATreemapsPoliciesTakeTheTabsSettings) {
    ViewState state(MakeViewPolicies());
    state.SetTreemapExpression("$Words");
    state.SetTreemapColorExpression("$Created");
    state.SetTreemapBorderColorExpression("$Color2");
    state.SetTreemapColorStart("#ff0000ff");
    state.SetTreemapColorEnd("#0000ff80");
    state.BeTreemap();
    auto check = [](IViewState const& made) {
        auto const* drawing = dynamic_cast<TreemapDrawingPolicy const*>(made.GetDrawingPolicy());
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(made.GetLayoutPolicy()->WeightExpression(), "$Words");
        EXPECT_EQ(drawing->ColorExpression(), "$Created");
        EXPECT_EQ(drawing->BorderColorExpression(), "$Color2");
        EXPECT_EQ(drawing->Chooser().StartColor(), PColor(65535, 0, 0));
        EXPECT_EQ(drawing->Chooser().EndColor().Blue(), 65535);
        EXPECT_NEAR(drawing->Chooser().EndColor().Alpha(), 0.5, 0.01);
    };
    check(state);
    check(*state.Copy());
    // A new state's defaults: no expressions, the border the note's colour.
    ViewState fresh(MakeViewPolicies());
    fresh.BeTreemap();
    auto const* drawing = dynamic_cast<TreemapDrawingPolicy const*>(fresh.GetDrawingPolicy());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->BorderColorExpression(), "$Color");
    EXPECT_EQ(drawing->ColorExpression(), "");
    EXPECT_EQ(fresh.GetLayoutPolicy()->WeightExpression(), "");
}

TEST_F(MapPoliciesTest, ANewViewStateHoldsTheNullPoliciesUntilItBecomesAMap) {
    ViewState state(MakeViewPolicies());
    EXPECT_EQ(state.GetViewType(), ViewType::kNone);
    ASSERT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_NE(dynamic_cast<NoLayoutPolicy*>(state.GetLayoutPolicy()), nullptr);
    // Null policies do not count as set: the state is given its own type's when it has one.
    state.SetPolicies();
    EXPECT_TRUE(state.GetDrawingPolicy()->IsNoDrawingPolicy());
    state.BeMap();
    ASSERT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->IsMap());
}

TEST_F(MapPoliciesTest, TheMapsServicesCarryTheNotePainters) {
    MapServices services;
    ProvideMapPainters(services);
    EXPECT_NE(services.painting.items, nullptr);
    EXPECT_NE(services.painting.ornaments, nullptr);
}

TEST_F(MapPoliciesTest, TheShadowCastsTheNotesOwnOutline) {
    // Unset, "tag" points right: the framework's outline of that name points left.
    MapServices services;
    ProvideMapPainters(services);
    QPainterPath const tag =
        BodyOutline::Of(services.bodyOutline, "tag", nullptr, SRect(0, 0, 100, 40));
    EXPECT_TRUE(tag.contains(QPointF(1, 1)));
    EXPECT_FALSE(tag.contains(QPointF(99, 1)));
}

}  // namespace
}  // namespace plx
