// The trackers of a selected link's widgets, fed the map's drag events and the release: the
// delete button deletes only when released on it, the info button acts only then, the label
// stays within 100 points of its default place, and the ends follow the pad targets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/links/LinkInfo.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewLinkWidgetTracker.h"
#include "mapview/MapServices.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "platform/core/UndoManager.h"
#include "support/PlxMapTestApi.h"
#include "textpane/LinkViewController.h"
#include "textpane/LinkWidgetTrackers.h"
#include "textpane/WidgetTracker.h"

namespace plx {
namespace {

using platform::EventType;

// On the widgets, and far from them.
constexpr SPoint kOn{110, 110};
// Lies outside the bounds and the four icons that SetUp gives each widget, so a pointer here is
// over none of them.
constexpr SPoint kOff{300, 250};

// Drives the trackers directly, without the map's dispatcher: Press makes one, DragThrough and
// MouseUp feed it events. A real link from child to other stands behind the record, so the tests
// can check both the widget's state and the link itself.
class LinkWidgetTrackersTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        Show(container);
        link = NodeLinks(child).CreateLink(child, other, "kept");
        record = std::make_unique<LinkInfo>();
        record->SetLink(link, NodeLinks(child).Links());
        for (WidgetKind kind : {WidgetKind::kDelete, WidgetKind::kInfo, WidgetKind::kLabel,
                                WidgetKind::kSource, WidgetKind::kDestination}) {
            LinkWidget& widget = *record->Widget(kind);
            // The five widgets share one square centred on kOn, so the same points serve every
            // kind; only the current widget set by Press tells them apart.
            widget.bounds = SRect(100, 100, 120, 120);
            // The four pad targets around the end widgets.
            widget.topIcon = SRect(105, 80, 115, 90);
            // Each icon is 10 points square with a gap to its neighbours, which leaves corners
            // such as (125, 125) that belong to no target.
            widget.leftIcon = SRect(80, 105, 90, 115);
            widget.rightIcon = SRect(130, 105, 140, 115);
            widget.bottomIcon = SRect(105, 130, 115, 140);
        }
    }
    // The record goes first, while its link still exists. The map must then let go of the undo
    // manager, which belongs to this fixture and is destroyed before the base's members.
    void TearDown() override {
        record.reset();
        undo.RemoveAllActions();
        map->SetUndoManager(nullptr);
        MapFixture::TearDown();
    }
    // An event at a point of the map.
    platform::PEvent At(EventType type, SPoint p) {
        // The tests speak in map points, but an event carries a window position, hence the
        // conversion.
        return platform::PEvent::Mouse(type, window.get(), map->ConvertToWindow(QPointF(p.x, p.y)),
                                       1, platform::ModifierFlags::None);
    }
    // Stands in for the mouse-down: no press event is sent, and making the tracker is enough to
    // set the widget active. The tracker is handed bare pointers to the record, map and undo
    // manager, so it must not outlive the test body.
    std::unique_ptr<WidgetTracker> Press(WidgetKind kind) {
        record->SetCurrentWidget(kind);
        return WidgetTracker::For(kind, record.get(), map, &undo);
    }
    // Sends one drag event for each point, in order; an empty list sends none, which is a press
    // and release without movement.
    void DragThrough(WidgetTracker& tracker, std::vector<SPoint> const& points) {
        for (SPoint const& p : points) tracker.MouseDragged(At(EventType::LeftMouseDragged, p));
    }
    // Asks the note afresh and does not look at the link pointer, which must not be used once the
    // delete button has acted.
    bool Linked() const { return !NodeLinks(child).OutboundLinks().empty(); }

    platform::UndoManager undo;
    Link* link = nullptr;
    std::unique_ptr<LinkInfo> record;
};

// The deleted flag is used twice: as the answer expected from MouseUp and as the sign that the
// note has lost its link.
struct DeleteButtonCase {
    char const* name;
    std::vector<SPoint> path;
    SPoint release;
    bool deleted;
};

class DeleteButton : public LinkWidgetTrackersTest,
                     public ::testing::WithParamInterface<DeleteButtonCase> {};

TEST_P(DeleteButton, DeletesOnlyWhenReleasedOnIt) {
    std::unique_ptr<WidgetTracker> tracker = Press(WidgetKind::kDelete);
    EXPECT_TRUE(record->DeleteWidget().active);
    DragThrough(*tracker, GetParam().path);
    EXPECT_EQ(tracker->MouseUp(At(EventType::LeftMouseUp, GetParam().release)), GetParam().deleted);
    // The tracker is finished after one release, whether or not it deleted anything, and leaves
    // the button neither active nor hot.
    EXPECT_FALSE(tracker->KeepOn());
    EXPECT_FALSE(record->DeleteWidget().active);
    EXPECT_FALSE(record->DeleteWidget().hot);
    // Closes the undo group by hand, so that a deletion is a finished step before its name is read
    // and it is undone.
    undo.CloseGroup();
    EXPECT_EQ(Linked(), !GetParam().deleted);
    if (!GetParam().deleted) return;
    EXPECT_EQ(undo.UndoActionName(), "Delete link");
    undo.Undo();
    EXPECT_TRUE(Linked());
}

// Leaving the button does not cancel the press: OffAndBack drags to (300, 250), returns to (110,
// 110), and the release there still deletes. The last argument turns each case's name into the
// test's suffix, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Paths, DeleteButton,
                         ::testing::Values(DeleteButtonCase{"Off", {kOff}, kOff, false},
                                           DeleteButtonCase{"OffAndBack", {kOff, kOn}, kOn, true},
                                           DeleteButtonCase{"Still", {}, kOn, true}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(LinkWidgetTrackersTest, TheDeleteButtonShowsPressedOnlyWhileThePointerIsOnIt) {
    std::unique_ptr<WidgetTracker> tracker = Press(WidgetKind::kDelete);
    DragThrough(*tracker, {kOff});
    EXPECT_FALSE(record->DeleteWidget().active);
    DragThrough(*tracker, {kOn});
    EXPECT_TRUE(record->DeleteWidget().active);
    EXPECT_FALSE(record->DeleteWidget().hot);
    // Ends the press off the button, so this test leaves the link in place.
    tracker->MouseUp(At(EventType::LeftMouseUp, kOff));
}

TEST_F(LinkWidgetTrackersTest, TheInfoButtonActsOnlyWhenReleasedOnIt) {
    int acted = 0;
    // Each round needs a new tracker with its own action. The first release is off the button and
    // leaves the count at 0, the second raises it to 1.
    for (SPoint release : {kOff, kOn}) {
        std::unique_ptr<WidgetTracker> tracker = Press(WidgetKind::kInfo);
        tracker->SetAction([&](LinkInfo& info) {
            EXPECT_EQ(&info, record.get());
            ++acted;
        });
        tracker->MouseUp(At(EventType::LeftMouseUp, release));
        EXPECT_FALSE(record->InfoWidget().active);
    }
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(Linked());
}

// The map's dispatcher gives the info button its action: the browser opens with the link chosen.
TEST_F(LinkWidgetTrackersTest, TheInfoButtonOpensTheLinkBrowserOnTheLink) {
    PlxMapViewController controller(PlxMapViewController::Made::kForTest);
    controller.SetMapView(map);
    MapServices& services = test::PlxMapTestApi(*map).Services();
    // Both providers are put in the map's services before the controller starts tracking, so they
    // are there when the tracker is made and when the release opens the browser.
    WidgetTracker::Provide(services);
    LinkViewController::Provide(services);
    record->SetCurrentWidget(WidgetKind::kInfo);
    controller.TrackLinkWidgets(record.get());
    controller.LinkWidgetTracker().MouseUp(At(EventType::LeftMouseUp, kOn));
    LinkViewController* browser = LinkViewController::Current();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->ChosenLink(), link);
    // The browser's window is closed and its pending events are run while the link and map still
    // exist; only then does the controller let go of the map.
    browser->View()->window()->close();
    QCoreApplication::processEvents();
    controller.SetMapView(nullptr);
}

// The path may not be empty, because the test releases at its last point. The offset is measured
// from the label's default place.
struct LabelDragCase {
    char const* name;
    std::vector<SPoint> path;
    SPoint offset;
};

class LabelDrag : public LinkWidgetTrackersTest,
                  public ::testing::WithParamInterface<LabelDragCase> {};

TEST_P(LabelDrag, StaysWithinOneHundredPointsOfItsPlace) {
    // Starts from the default place, so the offset read at the end comes from this drag alone.
    record->LabelOffset(SPoint(0, 0));
    std::unique_ptr<WidgetTracker> tracker = Press(WidgetKind::kLabel);
    DragThrough(*tracker, GetParam().path);
    tracker->MouseUp(At(EventType::LeftMouseUp, GetParam().path.back()));
    EXPECT_EQ(record->LabelOffset(), GetParam().offset);
    EXPECT_EQ(record->CurrentWidget(), nullptr);
    EXPECT_FALSE(record->LabelWidget().active);
}

// From (110, 110) to (170, 190) is (60, 80), exactly 100 points long, so the limit itself is
// allowed. Going on to (180, 200) would give (70, 90), about 114, and is refused. Moving to (160,
// 190) is then 10 left of the accepted (170, 190), which gives (50, 80).
INSTANTIATE_TEST_SUITE_P(
    Paths, LabelDrag,
    ::testing::Values(
        // The first step only takes hold of the label.
        LabelDragCase{"FirstStepHolds", {SPoint(110, 110)}, SPoint(0, 0)},
        LabelDragCase{"Moves", {SPoint(110, 110), SPoint(140, 150)}, SPoint(30, 40)},
        LabelDragCase{"AtTheRadius", {SPoint(110, 110), SPoint(170, 190)}, SPoint(60, 80)},
        LabelDragCase{
            "StopsBeyond", {SPoint(110, 110), SPoint(170, 190), SPoint(180, 200)}, SPoint(60, 80)},
        // Back from beyond, it follows again from the last accepted pointer place.
        LabelDragCase{"Resumes",
                      {SPoint(110, 110), SPoint(170, 190), SPoint(180, 200), SPoint(160, 190)},
                      SPoint(50, 80)}),
    [](auto const& info) { return std::string(info.param.name); });

// Pads are numbered 2 for the top, 4 for the right, 6 for the bottom and 8 for the left; 0 means
// no target.
struct PadTargetCase {
    char const* name;
    WidgetKind end;
    SPoint at;
    long long pad;
};

class PadChoice : public LinkWidgetTrackersTest,
                  public ::testing::WithParamInterface<PadTargetCase> {};

TEST_P(PadChoice, TheEndAttachesAtTheTargetUnderThePointer) {
    // One body serves both ends: this flag picks the pad that must change and the one that must
    // stay 0.
    bool const source = GetParam().end == WidgetKind::kSource;
    std::unique_ptr<WidgetTracker> tracker = Press(GetParam().end);
    EXPECT_TRUE(record->Dragging());
    DragThrough(*tracker, {GetParam().at});
    EXPECT_EQ(source ? link->SourcePad() : link->DestPad(), GetParam().pad)
        << "the end follows while the button is held";
    tracker->MouseUp(At(EventType::LeftMouseUp, GetParam().at));
    EXPECT_EQ(source ? link->SourcePad() : link->DestPad(), GetParam().pad);
    EXPECT_EQ(source ? link->DestPad() : link->SourcePad(), 0) << "the other end stays";
    EXPECT_FALSE(record->Dragging());
    // Holds only if SetUp leaves the undo manager empty too, so a step recorded while making the
    // link would also fail here.
    EXPECT_FALSE(undo.CanUndo()) << "no undo step for a pad";
}

// In SourceBetween, (125, 125) stops short of the right icon, which begins at x 130, and of the
// bottom one, which begins at y 130, so the pad is 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, PadChoice,
    ::testing::Values(
        PadTargetCase{"SourceLeft", WidgetKind::kSource, SPoint(85, 110), 8},
        PadTargetCase{"SourceBottom", WidgetKind::kSource, SPoint(110, 135), 6},
        PadTargetCase{"SourceRight", WidgetKind::kSource, SPoint(135, 110), 4},
        PadTargetCase{"SourceTop", WidgetKind::kSource, SPoint(110, 85), 2},
        PadTargetCase{"SourceBetween", WidgetKind::kSource, SPoint(125, 125), 0},
        PadTargetCase{"DestinationLeft", WidgetKind::kDestination, SPoint(85, 110), 8},
        PadTargetCase{"DestinationTop", WidgetKind::kDestination, SPoint(110, 85), 2}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(LinkWidgetTrackersTest, OverlappingTargetsGiveTheLeftOneFirst) {
    LinkWidget widget;
    // All four targets cover (5, 5), so the answer shows the order of the tests. Emptying the
    // winner each time uncovers the next: left 8, bottom 6, right 4, which leaves the top last.
    widget.topIcon = widget.leftIcon = widget.rightIcon = widget.bottomIcon = SRect(0, 0, 10, 10);
    EXPECT_EQ(LinkSourceTracker::PadAt(widget, SPoint(5, 5)), 8);
    widget.leftIcon = SRect();
    EXPECT_EQ(LinkSourceTracker::PadAt(widget, SPoint(5, 5)), 6);
    widget.bottomIcon = SRect();
    EXPECT_EQ(LinkSourceTracker::PadAt(widget, SPoint(5, 5)), 4);
}

}  // namespace
}  // namespace plx
