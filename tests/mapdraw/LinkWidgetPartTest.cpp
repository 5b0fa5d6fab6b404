// The link widget: a drag out of a note's widget hands a fresh link tracker the start point, the
// item view, the coordinator and, last, the widget's own note; the release ends the tracker. The
// free-standing widget view: its drag, and its reveal and conceal animations' end states.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/paint/QtGeometry.h"
#include "mapdraw/LinkWidgetFixture.h"
#include "mapdraw/MapItemPartLinkWidget.h"
#include "mapdraw/PlxLinkWidgetView.h"
#include "mapview/PlxMapSelector.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace linkwidget {

using platform::EventType;
using platform::ModifierFlags;
using TrackerCalls = std::vector<std::string>;
using linkwidgetkit::CoordinatedController;

// Every tracker the parts given its maker make during a test, kept past its owner so the test can
// read it afterwards.
struct Trackers {
    PlxLinkTracker::Maker Maker() {
        return [this] {
            auto tracker = std::make_unique<PlxLinkTracker>();
            made.push_back(tracker.get());
            return tracker;
        };
    }
    std::vector<PlxLinkTracker*> made;  // owned by the parts; valid only while they hold them
};

class LinkWidgetPartTest : public linkwidgetkit::LinkWidgetFixture {
protected:
    Trackers trackers;
};

TEST_F(LinkWidgetPartTest, TheFactoryMakesTheLinkWidgetPartForItsCode) {
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{19}, ViewOf(a));
    ASSERT_NE(dynamic_cast<MapItemPartLinkWidget*>(part.get()), nullptr);
    EXPECT_EQ(Code(part->PartCode()), 19);
}

TEST_F(LinkWidgetPartTest, APressOnAnUnselectedNotesWidgetMakesThatNoteTheSource) {
    map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
    MapItemView* view = ViewOf(a);
    MapItemPartLinkWidget part(view, trackers.Maker());
    QPointF const inWidget(175, 80);
    EXPECT_TRUE(part.MouseDown(Event(view, EventType::LeftMouseDown, inWidget)));
    ASSERT_EQ(trackers.made.size(), 1u);
    PlxLinkTracker* tracker = part.LinkTracker();
    ASSERT_EQ(tracker, trackers.made[0]);
    EXPECT_EQ(tracker->Calls(),
              (TrackerCalls{"setStartPos", "setSourceView", "forCoordinator", "setSourceNode"}));
    // The middle of the widget's bottom edge, in the map's coordinates.
    SRect const widget = view->Geometry()->LinkWidgetRect();
    EXPECT_EQ(tracker->StartPos(),
              ToSPoint(map->ConvertPoint(ToQPointF(widget.MidBottom()), view)));
    EXPECT_EQ(tracker->SourceView(), view);
    EXPECT_EQ(tracker->Coordinator(), coordinator->Tracking());
    // The coordinator offered the selected note; the pressed one wins.
    EXPECT_EQ(tracker->SourceNode(), child);

    part.MouseDragged(Event(view, EventType::LeftMouseDragged, QPointF(300, 80)));
    part.MouseDragged(Event(view, EventType::LeftMouseDragged, QPointF(320, 80)));
    EXPECT_EQ(tracker->Calls().back(), "mouseDragged");
    part.MouseUp(Event(view, EventType::LeftMouseUp, QPointF(320, 80)));
    EXPECT_EQ(part.LinkTracker(), nullptr);
}

TEST_F(LinkWidgetPartTest, EachPressMakesAFreshTrackerAndTheReleaseEndsIt) {
    MapItemView* view = ViewOf(a);
    MapItemPartLinkWidget part(view, trackers.Maker());
    part.MouseDown(Event(view, EventType::LeftMouseDown, QPointF(175, 80)));
    PlxLinkTracker* first = part.LinkTracker();
    // A press without a release: the next one replaces the tracker.
    part.MouseDown(Event(view, EventType::LeftMouseDown, QPointF(175, 80)));
    EXPECT_EQ(trackers.made.size(), 2u);
    EXPECT_NE(part.LinkTracker(), nullptr);
    EXPECT_EQ(part.LinkTracker(), trackers.made[1]);
    (void)first;
    part.MouseUp(Event(view, EventType::LeftMouseUp, QPointF(175, 80)));
    EXPECT_EQ(part.LinkTracker(), nullptr);
    // A release with no drag under way does nothing.
    part.MouseUp(Event(view, EventType::LeftMouseUp, QPointF(175, 80)));
    EXPECT_EQ(trackers.made.size(), 2u);
}

// The tracker as the release finds it: the part lets go of it right after.
class EndingTracker : public PlxLinkTracker {
public:
    explicit EndingTracker(TrackerCalls& ended) : ended_(ended) {}
    void CreateLink(platform::PEvent const& event) override {
        PlxLinkTracker::CreateLink(event);
        ended_ = TrackerCalls();
    }
    ~EndingTracker() override { ended_.push_back("released"); }

private:
    TrackerCalls& ended_;
};

TEST_F(LinkWidgetPartTest, TheReleaseAsksForTheLinkThenLetsTheTrackerGo) {
    TrackerCalls ended{"not yet"};
    MapItemView* view = ViewOf(b);
    MapItemPartLinkWidget part(view, [&] { return std::make_unique<EndingTracker>(ended); });
    part.MouseDown(Event(view, EventType::LeftMouseDown, QPointF(175, 80)));
    EXPECT_EQ(part.LinkTracker()->SourceNode(), second);
    part.MouseUp(Event(view, EventType::LeftMouseUp, QPointF(175, 80)));
    EXPECT_EQ(ended, TrackerCalls{"released"});
}

TEST_F(LinkWidgetPartTest, WithoutAGeometryTheDragStartsAtTheItemViewsOrigin) {
    MapItemPartLinkWidget part(nullptr);
    EXPECT_TRUE(part.MouseDown(platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(),
                                                       QPointF(), 1, ModifierFlags::None)));
    ASSERT_NE(part.LinkTracker(), nullptr);
    EXPECT_EQ(part.LinkTracker()->StartPos(), SPoint(0, 0));
    EXPECT_EQ(part.LinkTracker()->Coordinator(), nullptr);
    EXPECT_EQ(part.LinkTracker()->SourceNode(), nullptr);
}

// --- The free-standing widget. ---

class RecordingTarget : public ILinkWidgetTarget {
public:
    void LinkWidget(PlxLinkWidgetView* view) override { told.push_back(view); }
    std::vector<PlxLinkWidgetView*> told;
};

// Writes down each frame the view passes through.
class FramesView : public PlxLinkWidgetView {
public:
    using PlxLinkWidgetView::PlxLinkWidgetView;
    std::vector<QRectF> frames;

protected:
    void FrameDidChange(QRectF const& old) override {
        PlxLinkWidgetView::FrameDidChange(old);
        frames.push_back(Frame());
    }
};

TEST_F(LinkWidgetPartTest, RevealSlidesInPastItsPlaceAndSettlesAtItsFrame) {
    FramesView view(QRectF(0, 0, 20, 20), window.get());
    view.hide();
    view.Reveal();
    EXPECT_EQ(view.frames, (std::vector<QRectF>{QRectF(0, 16, 20, 20), QRectF(0, -4, 20, 20),
                                                QRectF(0, 0, 20, 20)}));
    EXPECT_FALSE(view.isHidden());
    EXPECT_EQ(view.Opacity(), 1.0);
}

TEST_F(LinkWidgetPartTest, ConcealHidesTheViewOpaqueSoTheNextRevealShowsItFully) {
    PlxLinkWidgetView view(QRectF(40, 30, 20, 20), window.get());
    view.Conceal();
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(view.Opacity(), 1.0);
    EXPECT_EQ(view.Frame(), QRectF(40, 30, 20, 20));
    view.Reveal();
    EXPECT_FALSE(view.isHidden());
    EXPECT_EQ(view.Opacity(), 1.0);
    EXPECT_EQ(view.Frame(), QRectF(40, 30, 20, 20));
}

TEST_F(LinkWidgetPartTest, TheViewTellsItsTargetAndDragsFromTheSelectedNote) {
    map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
    PlxLinkWidgetView view(QRectF(40, 30, 20, 20), window.get());
    RecordingTarget target;
    view.SetTarget(&target);
    view.SetTracking(coordinator->Tracking());
    view.SetSourceNode(child);
    view.MouseDown(platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(),
                                           view.ConvertToWindow(QPointF(5, 5)), 1,
                                           ModifierFlags::None));
    EXPECT_EQ(target.told, std::vector<PlxLinkWidgetView*>{&view});
    ASSERT_NE(view.LinkTracker(), nullptr);
    PlxLinkTracker* tracker = view.LinkTracker();
    EXPECT_EQ(tracker->Calls(), (TrackerCalls{"setStartPos", "setSourceView", "forCoordinator"}));
    EXPECT_EQ(tracker->SourceView(), &view);
    // The row's own note is not passed on: the coordinator's selected note is the source.
    EXPECT_EQ(tracker->SourceNode(), second);
    view.MouseDragged(platform::PEvent::Mouse(EventType::LeftMouseDragged, window.get(),
                                              QPointF(90, 90), 1, ModifierFlags::None));
    EXPECT_EQ(tracker->Calls().back(), "mouseDragged");
    view.MouseUp(platform::PEvent::Mouse(EventType::LeftMouseUp, window.get(), QPointF(90, 90), 1,
                                         ModifierFlags::None));
    EXPECT_EQ(view.LinkTracker(), nullptr);
}

TEST_F(LinkWidgetPartTest, AViewWhoseCoordinatorWentDragsWithoutOne) {
    PlxLinkWidgetView view(QRectF(40, 30, 20, 20), window.get());
    view.SetTracking(coordinator->Tracking());
    map->SetViewController(nullptr);
    static_cast<CoordinatedController*>(controller.get())->coordinator = nullptr;
    coordinator.reset();
    EXPECT_EQ(view.Tracking(), nullptr);
    view.MouseDown(platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(), QPointF(45, 35),
                                           1, ModifierFlags::None));
    ASSERT_NE(view.LinkTracker(), nullptr);
    EXPECT_EQ(view.LinkTracker()->StartPos(), SPoint(0, 0));
    EXPECT_EQ(view.LinkTracker()->Coordinator(), nullptr);
    EXPECT_EQ(view.LinkTracker()->SourceNode(), nullptr);
}

}  // namespace linkwidget
}  // namespace plx
