// The map view's own link animator: one of its helpers, gathering the shown container's links
// through the map's answers and records, and gone when the window closes.

#include <gtest/gtest.h>

#include "MapTestKit.h"
#include "drawing/links/LinkTestKit.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/LinkAnimator.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

class LinkDrawingPolicy : public mapkit::PlainDrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<LinkDrawingPolicy>();
    }
    bool DrawingLinks() const override { return true; }
};

class PlxMapLinksTest : public mapkit::MapFixture {
protected:
    // The map's policies draw links from here on.
    void DrawLinks() { DrawMapWith<LinkDrawingPolicy>(); }
    LinkAnimator* Animator() const { return dynamic_cast<LinkAnimator*>(&map->LinkAnimator()); }
    // The map draws links and shows the container, whose child is linked to a second note:
    // both laid out side by side and redrawn; answers the second note.
    Node* LinkedNotesShown() {
        DrawLinks();
        Node* linked = Make("second", container, 5, 1);
        new linkkit::TestLink(doc.get(), child, linked, "label");  // the document owns it
        Show(container);
        SRect frame(0, 0, 100, 50);
        for (Node* note : {child, linked}) {
            Record(note, true)->SetFrame(frame);
            frame.Offset(300, 0);
        }
        map->Redraw();
        return linked;
    }
};

TEST_F(PlxMapLinksTest, TheMapMakesItsLinkAnimatorAsAHelperThatAsksIt) {
    ASSERT_NE(Animator(), nullptr);
    EXPECT_EQ(&Animator()->Host(), map);
    EXPECT_EQ(map->HostView(), map);
    EXPECT_FALSE(map->HasLinks()) << "the plain drawing policy draws no links";
    DrawLinks();
    EXPECT_TRUE(map->HasLinks());
}

TEST_F(PlxMapLinksTest, RedrawingGathersTheShownContainersLinksOnlyWhenThePolicyDrawsThem) {
    Node* second = Make("second", container, 5, 1);
    new linkkit::TestLink(doc.get(), child, second, "label");  // the document owns it
    Show(container);
    Record(child, true);
    Record(second, true);
    map->Redraw();
    EXPECT_TRUE(Animator()->Records()->empty());

    DrawLinks();
    Show(container);
    Record(child, true);
    Record(second, true);
    map->Redraw();
    ASSERT_EQ(Animator()->Records()->size(), 1u);

    map->WillClose();
    EXPECT_TRUE(Animator()->Closing()) << "closed with the view, gone with it";
}

// A change that moves or resizes notes, or gives them other values, lays the map out and redraws
// it with the records it had; a new link gathers them again.
TEST_F(PlxMapLinksTest, MovedNotesKeepTheRecordsAndANewLinkGathersThemAgain) {
    Node* second = LinkedNotesShown();
    platform::MainQueue::Get().RunUntilIdle();
    ASSERT_EQ(Animator()->Records()->size(), 1u);
    LinkInfo const* held = (*Animator()->Records())[0];
    log.clear();
    {
        StChanges batch(doc.get());
        NodeFacade(second).SetDouble("Xpos", 9);
        NodeFacade(child).SetDouble("Width", 4);
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(mapkit::Logged(log, "layout container"));
    EXPECT_EQ((*Animator()->Records())[0], held);

    new linkkit::TestLink(doc.get(), second, child, "back");
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Animator()->Records()->size(), 2u);
}

// The map's tracking areas are its links' widgets, once however often they are built; a map at
// rest with nothing selected has no step of the link animation armed.
TEST_F(PlxMapLinksTest, TrackingAreasAreReplacedAndARestingMapArmsNoStep) {
    platform::TestClock clock;
    LinkedNotesShown();
    RecordingDC dc;
    map->DrawPass(&dc, SRect(0, 0, 400, 300));
    map->UpdateTrackingAreas();
    std::size_t const areas = map->TrackingAreas().size();
    EXPECT_EQ(areas, 1u) << "the label";
    map->UpdateTrackingAreas();
    EXPECT_EQ(map->TrackingAreas().size(), areas);

    map->LinkAnimator().Start(*map);
    EXPECT_FALSE(Animator()->StepArmed());
    clock.Advance(std::chrono::seconds(1));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(Animator()->StepArmed());
}

}  // namespace
}  // namespace plx
