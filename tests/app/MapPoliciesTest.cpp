#include "app/MapPolicies.h"

#include <gtest/gtest.h>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/ItemPainters.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "mapview/BodyOutline.h"
#include "mapview/MapServices.h"
#include "windows/ViewState.h"

namespace plx {
namespace {

class MapPoliciesTest : public ::testing::Test {
protected:
    void TearDown() override { ItemPainters::Install(nullptr); }
};

TEST_F(MapPoliciesTest, TheAttributeBrowserGetsTheNullPolicies) {
    InstallMapPolicies();
    InstallMapPolicies();
    ViewState state(MakeViewPolicies());
    state.BeAttributeBrowser();
    ASSERT_NE(state.GetDrawingPolicy(), nullptr);
    EXPECT_TRUE(state.GetDrawingPolicy()->IsNoDrawingPolicy());
    EXPECT_NE(dynamic_cast<NoLayoutPolicy*>(state.GetLayoutPolicy()), nullptr);
    EXPECT_NE(ItemPainters::Installed(), nullptr);
    // A copy of the state keeps them.
    auto copy = state.Copy();
    EXPECT_TRUE(copy->GetDrawingPolicy()->IsNoDrawingPolicy());
}

// The map's, the outline's and the timeline's views are built: the window offers no other view
// type yet.
TEST_F(MapPoliciesTest, TheMapTheOutlineAndTheTimelineAreTheViewsBuilt) {
    auto const policies = MakeViewPolicies();
    EXPECT_TRUE(policies->IsBuilt(ViewType::kMap));
    EXPECT_TRUE(policies->IsBuilt(ViewType::kOutline));
    EXPECT_TRUE(policies->IsBuilt(ViewType::kTimeline));
    for (ViewType type :
         {ViewType::kChart, ViewType::kAttributeBrowser, ViewType::kTreemap, ViewType::kNone})
        EXPECT_FALSE(policies->IsBuilt(type)) << ViewState::ViewTypeString(type);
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
