/*
 * Checks the views that draw a tab bar against the model bar behind them. Each test fills the
 * fixture's bar with tabs, builds a VaskelBarView over it, and then looks at the drawn picture,
 * the frames, the hit areas or a tab's menu. Changes pass both ways: Sync brings the views in line
 * with the bar, while a new frame on the view lays out the bar's tabs again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include "platform/qt/PEvent.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "windows/TabBarViews.h"
#include "windows/WindowsTestKit.h"

namespace plx::test {
namespace {

class TabBarViewsTest : public TabBarFixture {
protected:
    // The application object has to exist before any widget is made, so it comes before the base
    // fixture.
    void SetUp() override {
        WidgetApplication();
        TabBarFixture::SetUp();
    }
    QImage Shot(VaskelBarView& view) {
        QImage image(view.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Filling it first gives whatever the view leaves
        // unpainted a fixed colour, so the comparison is repeatable.
        image.fill(Qt::white);
        view.render(&image);
        return image;
    }
};

TEST_F(TabBarViewsTest, ThreeTabsOneSelectedOneTruncated) {
    Node* longNote = Make("A note whose name is far too long for its tab");
    bar->NewTabForViewState(StateOn(alpha, ViewType::kMap), 3);
    bar->NewTabForViewState(StateOn(longNote, ViewType::kOutline), 3);
    bar->NewTabForViewState(StateOn(gamma, ViewType::kTreemap), 3);
    bar->SelectTab(bar->Tab(1).get());
    VaskelBarView view(QRectF(0, 0, 600, 28), bar);
    ASSERT_EQ(view.TabViews().size(), 3u);
    // The selected tab lies in front.
    EXPECT_EQ(&view.TabViews().back()->Tab(), bar->Tab(1).get());
    ExpectLooksLike(Shot(view), FixturePicture("windows", "tab_bar"));
}

TEST_F(TabBarViewsTest, ACollapsedBarIsAThinStripWithoutTabs) {
    // The bar really has three tabs here, so the picture shows that hiding leaves them undrawn and
    // not that there was nothing to draw.
    AddTabs(3);
    bar->Hide();
    VaskelBarView view(QRectF(0, 0, 600, VaskelView::kCollapsedHeight), bar);
    ExpectLooksLike(Shot(view), FixturePicture("windows", "tab_bar_collapsed"));
}

TEST_F(TabBarViewsTest, SyncFollowsTheModel) {
    AddTabs(3);
    VaskelBarView view(QRectF(0, 0, 600, 28), bar);
    bar->Close(bar->Tab(2).get());
    view.Sync();
    ASSERT_EQ(view.TabViews().size(), 2u);
    // Left and width come from the model tab, while top and height come from the bar view: 0 and
    // 28.
    for (VaskelTabView* tabView : view.TabViews())
        EXPECT_EQ(tabView->Frame(),
                  QRectF(tabView->Tab().Frame().Left(), 0, tabView->Tab().Frame().Width(), 28));
    // A new width lays the tabs out again.
    view.SetFrame(QRectF(0, 0, 400, 28));
    EXPECT_EQ(bar->Tab(1)->Frame(), bar->TabFrame(1, 2));
    // What 400 leaves after 74 is shared by two tabs, 163 each.
    EXPECT_EQ(bar->TabWidth(), (400 - 74) / 2.0);
}

TEST_F(TabBarViewsTest, OverlappingSidesGoToTheTabWhoseOutlineHoldsThePoint) {
    AddTabs(2);
    VaskelBarView view(QRectF(0, 0, 600, 28), bar);
    VaskelTabView* first = view.TabViews().back();  // the selected first tab, in front
    ASSERT_EQ(&first->Tab(), bar->Tab(0).get());
    // The tab's rectangle is relative to its own frame and the hit test takes bar coordinates, so
    // the frame's left is added to each point.
    SRect const tab = first->Tab().TabRect();
    double const left = first->Tab().Frame().Left();
    // Near the top of the slanted left side: outside the outline.
    EXPECT_EQ(first->HitTest(QPointF(left + tab.Left() + 1, 1)), nullptr);
    // Near its bottom: inside.
    EXPECT_NE(first->HitTest(QPointF(left + tab.Left() + 2, 26)), nullptr);
    // The middle.
    EXPECT_NE(first->HitTest(QPointF(left + tab.Left() + 50, 10)), nullptr);
}

TEST_F(TabBarViewsTest, TheMenuDisablesOnlyTheTabsOwnViewType) {
    // The tab under test is the unselected one. If the menu went by the selected tab, "Map" would
    // be disabled instead of "Outline".
    bar->NewTabForViewState(StateOn(alpha, ViewType::kOutline), 2);
    bar->NewTabForViewState(StateOn(beta, ViewType::kMap), 2);
    bar->SelectTab(bar->Tab(1).get());
    VaskelBarView view(QRectF(0, 0, 600, 28), bar);
    VaskelTabView* outline = nullptr;
    // The views are ordered back to front with the selected tab last, so the view is found by its
    // model tab and not by index.
    for (VaskelTabView* tabView : view.TabViews())
        if (&tabView->Tab() == bar->Tab(0).get()) outline = tabView;
    ASSERT_NE(outline, nullptr);
    QMenu* menu = outline->MenuForEvent(platform::PEvent::Mouse(platform::EventType::RightMouseDown,
                                                                &view, QPointF(200, 10), 1,
                                                                platform::ModifierFlags{}));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Tab");
    QStringList enabled, disabled;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator()) continue;
        (item->isEnabled() ? enabled : disabled) << item->text();
    }
    EXPECT_EQ(disabled, QStringList{"Outline"});
    EXPECT_EQ(enabled, (QStringList{"New Window", "Copy URL Of This Tab", "Map", "Chart",
                                    "Attribute Browser", "Timeline", "Treemap"}));
    // Choosing "Chart" on the unselected tab changes it and leaves the window's view alone.
    host.shown.clear();
    for (QAction* item : menu->actions())
        if (item->text() == "Chart") item->trigger();
    EXPECT_TRUE(bar->Tab(0)->HasViewType(ViewType::kChart));
    EXPECT_TRUE(host.shown.empty());
    for (QAction* item : menu->actions())
        if (item->text() == "New Window") item->trigger();
    // The new window takes the tab's present state: Chart, as chosen just above, and not the
    // Outline it was made with.
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.windows[0]->GetViewType(), ViewType::kChart);
}

}  // namespace
}  // namespace plx::test
