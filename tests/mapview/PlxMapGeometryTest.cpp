#include <gtest/gtest.h>

#include "MapTestKit.h"
#include "mapview/PlxMapChanges.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapLocator.h"
#include "mapview/PlxMapScale.h"

namespace plx {
namespace {

using mapkit::MapFixture;

// A locator that finds one note wherever it is asked.
class EverywhereLocator : public PlxMapLocator {
public:
    EverywhereLocator(PlxMap* map, Node* found) : PlxMapLocator(*map, nullptr), found_(found) {}
    Node* NodeAtScreen(SPoint const&, NodeVector const&) override { return found_; }
    Node* LinkableNodeAtScreen(SPoint const&, Node const*) override { return found_; }

private:
    Node* found_;
};

class EverywhereGeometry : public PlxMapGeometry {
public:
    EverywhereGeometry(PlxMap* map, Node* found) : PlxMapGeometry(*map), found_(found) {}
    std::unique_ptr<PlxMapLocator> CreateLocator() const override {
        return std::make_unique<EverywhereLocator>(&Map(), found_);
    }

private:
    Node* found_;
};

class GeometryTest : public MapFixture {};

// The map point is the view point less the offset, divided by the scale: (192 - 128) / 32 = 2 and
// (160 - 128) / 32 = 1. The way back multiplies first and then adds the offset.
TEST_F(GeometryTest, ConvertsBetweenViewAndMapPointsThroughScaleAndOffset) {
    PlxMapGeometry& geometry = map->Geometry();
    geometry.SetOffset(SPoint(128, 128));
    // The numbers below hold only at a scale of 32, so the test stops here if that differs.
    ASSERT_EQ(map->MapScale(), 32.0);
    EXPECT_EQ(geometry.MapPointFor(SPoint(192, 160)), SPoint(2, 1));
    EXPECT_EQ(geometry.ScreenPointFor(SPoint(2, 1)), SPoint(192, 160));

    // A factor of 0 (a container not yet repaired) converts as the standard factor.
    map->Scale().SetScale(0.0);
    EXPECT_EQ(geometry.MapPointFor(SPoint(192, 160)), SPoint(2, 1));
    EXPECT_EQ(geometry.ScreenPointFor(SPoint(2, 1)), SPoint(192, 160));
}

TEST_F(GeometryTest, FindsNoNoteOutsideTheVisibleRectangle) {
    map->SetParent(container);
    EverywhereGeometry geometry(map, child);
    // With this rectangle (50, 50) lies inside, (150, 50) to the right of it and (50, 150) below
    // it.
    map->port = SRect(0, 0, 100, 100);
    for (ViewType type :
         {ViewType::kMap, ViewType::kOutline, ViewType::kChart, ViewType::kTimeline}) {
        switch (type) {
            case ViewType::kOutline:
                map->BeOutline();
                break;
            case ViewType::kChart:
                map->BeChart();
                break;
            case ViewType::kTimeline:
                map->BeTimeline();
                break;
            default:
                map->BeMap();
                break;
        }
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(geometry.NodeAtScreen(SPoint(50, 50), {}), child);
        EXPECT_EQ(geometry.NodeAtScreen(SPoint(150, 50), {}), nullptr);
        EXPECT_EQ(geometry.LinkableNodeAtScreen(SPoint(50, 150), nullptr), nullptr);
    }
}

// The attribute browser, and the treemap for links, answer through the controller, wherever
// the point lies.
class AnsweringController : public mapkit::RecordingController {
public:
    AnsweringController(mapkit::Log& log, Node* browser, Node* treemap)
        : RecordingController(log), browser_(browser), treemap_(treemap) {}
    Node* AttributeBrowserNodeAt(SPoint const&) override { return browser_; }
    Node* TreemapNodeAt(SPoint const&) override { return treemap_; }

private:
    Node* browser_;
    Node* treemap_;
};

// Locator and controller hold three different notes, so the note returned tells who was asked:
// other would mean the locator, child the browser and grandchild the treemap.
TEST_F(GeometryTest, BrowserAndTreemapAskTheControllerWithoutTheVisibleRectangle) {
    AnsweringController answering(log, child, grandchild);
    map->SetViewController(&answering);
    map->SetParent(container);
    EverywhereGeometry geometry(map, other);
    SPoint const outside(1000, 1000);

    map->BeAttributeBrowser();
    EXPECT_EQ(geometry.NodeAtScreen(outside, {}), child);
    EXPECT_EQ(geometry.LinkableNodeAtScreen(outside, nullptr), child);

    map->BeTreemap();
    EXPECT_EQ(geometry.LinkableNodeAtScreen(outside, nullptr), grandchild);
    EXPECT_EQ(geometry.NodeAtScreen(outside, {}), nullptr);
    // The answering controller is a local, so the map must let go of it before the test returns.
    map->SetViewController(controller.get());
}

// The helpers the map owns go with it; only the change helper, which posted work shares, can
// outlive it, and then reads it as gone and does nothing.
TEST_F(GeometryTest, TheChangeHelperAnswersNeutrallyOnceTheMapViewIsGone) {
    // Takes a share of ownership while the view still exists. After the window is reset, map must
    // not be used, and only this pointer keeps the helper alive.
    std::shared_ptr<PlxMapChanges> changes = map->Changes().shared_from_this();
    window.reset();
    EXPECT_EQ(changes->MapView(), nullptr);
    // These calls have no expectations: the test passes if they return without touching the view
    // that is gone.
    changes->ItemHasMoved();
    changes->Redraw();
    changes->DocumentHasChanged();
}

}  // namespace
}  // namespace plx
