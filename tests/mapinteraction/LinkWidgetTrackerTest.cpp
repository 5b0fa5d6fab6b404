// A click on a selected link's widgets: the widget that was hit, on a clone of the link's record,
// starts its drag; the map hands it the drags and the release; the delete widget deletes the link
// as one undoable step only when released inside it, and is bracketed by the controller's "will"
// and "did delete links" either way.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/links/LinkInfo.h"
#include "mapinteraction/LinkWidgetDrag.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewLinkWidgetTracker.h"
#include "mapview/MapServices.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Link.h"
#include "model/NodeLinks.h"
#include "platform/core/UndoManager.h"
#include "support/PlxMapTestApi.h"
#include "textpane/WidgetTracker.h"

namespace plx {
namespace linktracking {

using platform::EventType;
using platform::ModifierFlags;
using Log = std::vector<std::string>;

// Gives a reference into the record passed in, so the same kind can be looked up on the map's
// record and on its clone and the two compared. The destination leaves the switch and is answered
// by the last line, which also gives the function a return on every path.
LinkWidget& WidgetIn(LinkInfo& info, WidgetKind kind) {
    switch (kind) {
        case WidgetKind::kDelete:
            return info.DeleteWidget();
        case WidgetKind::kInfo:
            return info.InfoWidget();
        case WidgetKind::kLabel:
            return info.LabelWidget();
        case WidgetKind::kSource:
            return info.SourceWidget();
        case WidgetKind::kDestination:
            break;
    }
    return info.DestWidget();
}

// Writes each notification to the test's log before passing it on to the real controller. The drag
// service writes to the same log, so the order between the two can be checked. The log is held by
// reference and has to outlive the controller.
class LoggingController : public PlxMapViewController {
public:
    explicit LoggingController(Log& log) : PlxMapViewController(Made::kForTest), log_(log) {}
    void WillDeleteLinks() override {
        log_.push_back("will delete links");
        PlxMapViewController::WillDeleteLinks();
    }
    void DidDeleteLinks() override {
        log_.push_back("did delete links");
        PlxMapViewController::DidDeleteLinks();
    }

private:
    Log& log_;
};

class LinkWidgetTrackerTest : public mapkit::MapFixture {
protected:
    // The controller gets its map before the container is shown, and the link exists before the
    // record that is built from it. The widget squares come last, since they need both the record
    // and the map's geometry.
    void SetUp() override {
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        ours = std::make_unique<LoggingController>(calls);
        ours->SetMapView(map);
        Show(container);
        link = NodeLinks(child).CreateLink(child, other, "kept");
        record = std::make_unique<LinkInfo>();
        record->SetLink(link, NodeLinks(child).Links());
        // Every widget sits on the same square around where the test presses.
        SPoint const at = map->Geometry().LocalPointFor(Event(EventType::LeftMouseDown, kInside));
        for (WidgetKind kind : kKinds) {
            WidgetIn(*record, kind).bounds = SRect(at.x - 8, at.y - 8, at.x + 8, at.y + 8);
        }
        // Replaces the service that starts a drag with one that notes the kind and the record it
        // was given, then still builds the real tracker. The tests can therefore see what was
        // started while the widgets behave as they do in use.
        test::PlxMapTestApi(*map).Services().linkWidgetDrag =
            [this](WidgetKind kind, LinkInfo* info, PlxMap* view, platform::UndoManager* manager) {
                calls.push_back("drag " + std::to_string(int(kind)));
                clones.push_back(info);
                return std::unique_ptr<LinkWidgetDrag>(
                    WidgetTracker::For(kind, info, view, manager));
            };
    }
    // The controller goes before the map it was given, and the undo actions are dropped before the
    // base fixture takes its objects down, so no recorded step is left behind them.
    void TearDown() override {
        record.reset();
        window.reset();
        ours.reset();
        undo.RemoveAllActions();
        MapFixture::TearDown();
    }
    // The point is given in the map view's coordinates and converted to the window's, as the event
    // expects.
    platform::PEvent Event(EventType type, QPointF at) {
        return platform::PEvent::Mouse(type, window.get(), map->ConvertToWindow(at), 1,
                                       ModifierFlags::None);
    }
    // A complete click: setting the current widget takes the place of the hit test, and the
    // release point is what decides whether a widget acts. Closing the undo group at the end makes
    // the work count as one finished step.
    void Click(WidgetKind kind, QPointF release) {
        record->SetCurrentWidget(kind);
        ours->TrackLinkWidgets(record.get());
        ours->LinkWidgetTracker().MouseDragged(Event(EventType::LeftMouseDragged, release));
        ours->LinkWidgetTracker().MouseUp(Event(EventType::LeftMouseUp, release));
        undo.CloseGroup();
    }
    // Asks the model and not the record, so it also sees a link that was deleted or restored
    // behind the record's back.
    bool Linked() const { return !NodeLinks(child).OutboundLinks().empty(); }

    static constexpr QPointF kInside{120, 80};
    static constexpr QPointF kOutside{300, 250};
    static constexpr WidgetKind kKinds[] = {WidgetKind::kDelete, WidgetKind::kInfo,
                                            WidgetKind::kLabel, WidgetKind::kSource,
                                            WidgetKind::kDestination};

    Log calls;
    // Not owned. Each pointer is good only while its click is being tracked, because the clone is
    // gone after the release.
    std::vector<LinkInfo*> clones;
    platform::UndoManager undo;
    std::unique_ptr<LoggingController> ours;
    Link* link = nullptr;
    std::unique_ptr<LinkInfo> record;
};

// The tracker exists and knows its controller even when nothing was started, and a release that
// belongs to no click has no effect.
TEST_F(LinkWidgetTrackerTest, WithoutARecordNothingHappens) {
    ours->TrackLinkWidgets(nullptr);
    EXPECT_FALSE(ours->LinkWidgetTracker().IsTracking());
    EXPECT_EQ(ours->LinkWidgetTracker().Controller(), ours.get());
    ours->LinkWidgetTracker().MouseUp(Event(EventType::LeftMouseUp, kInside));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Linked());
}

TEST_F(LinkWidgetTrackerTest, ARecordWithNoHitWidgetStartsNothingAndKeepsNoClone) {
    // The number of link records alive. Equal counts before and after show that a clone made on
    // the way has been destroyed again.
    long const before = LinkInfo::sCount;
    record->ClearCurrentWidget();
    ours->TrackLinkWidgets(record.get());
    EXPECT_FALSE(ours->LinkWidgetTracker().IsTracking());
    EXPECT_EQ(LinkInfo::sCount, before);
    EXPECT_TRUE(calls.empty());
}

struct WidgetCase {
    char const* name;
    WidgetKind kind;
    bool inside;
    Log calls;
    // Whether the link is still there after the release. The expected undo count follows from it:
    // 0 when it is kept and 1 when it was deleted.
    bool linked;
};

class WidgetClickTest : public LinkWidgetTrackerTest,
                        public ::testing::WithParamInterface<WidgetCase> {};

// Follows one click from press to release for each kind of widget. While it is tracked there is
// exactly one more link record than before, and after the release the count is back where it
// started.
TEST_P(WidgetClickTest, TheHitWidgetTracksAClonedRecordUntilTheRelease) {
    WidgetCase const& c = GetParam();
    long const before = LinkInfo::sCount;
    record->SetCurrentWidget(c.kind);
    ours->TrackLinkWidgets(record.get());
    EXPECT_TRUE(ours->LinkWidgetTracker().IsTracking());
    ASSERT_EQ(clones.size(), 1u);
    // The widget works on a clone; the map's record is left as it was.
    EXPECT_NE(clones[0], record.get());
    EXPECT_EQ(ours->LinkWidgetTracker().Clone(), clones[0]);
    // Only the clone's widget becomes active, so the pressed look of a drag does not reach the
    // record the map keeps.
    EXPECT_TRUE(WidgetIn(*clones[0], c.kind).active);
    EXPECT_FALSE(WidgetIn(*record, c.kind).active);
    EXPECT_EQ(LinkInfo::sCount, before + 1);
    QPointF const at = c.inside ? kInside : kOutside;
    ours->LinkWidgetTracker().MouseDragged(Event(EventType::LeftMouseDragged, at));
    ours->LinkWidgetTracker().MouseUp(Event(EventType::LeftMouseUp, at));
    undo.CloseGroup();
    EXPECT_FALSE(ours->LinkWidgetTracker().IsTracking());
    EXPECT_EQ(LinkInfo::sCount, before);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Linked(), c.linked);
    EXPECT_EQ(undo.UndoCount(), c.linked ? 0u : 1u);
}

// The number after "drag" is the value of the widget kind. Deleting is the only kind with
// notifications around it, and it has both of them even when the release is outside and the link
// stays.
INSTANTIATE_TEST_SUITE_P(
    Table, WidgetClickTest,
    ::testing::Values(WidgetCase{"DeleteInside",
                                 WidgetKind::kDelete,
                                 true,
                                 {"will delete links", "drag 0", "did delete links"},
                                 false},
                      WidgetCase{"DeleteOutside",
                                 WidgetKind::kDelete,
                                 false,
                                 {"will delete links", "drag 0", "did delete links"},
                                 true},
                      WidgetCase{"Info", WidgetKind::kInfo, true, {"drag 1"}, true},
                      WidgetCase{"Label", WidgetKind::kLabel, true, {"drag 2"}, true},
                      WidgetCase{"Source", WidgetKind::kSource, true, {"drag 3"}, true},
                      WidgetCase{"Destination", WidgetKind::kDestination, false, {"drag 4"}, true}),
    [](auto const& info) { return std::string(info.param.name); });

// The click must leave a single named step, so that one undo is enough to bring the link back.
TEST_F(LinkWidgetTrackerTest, ADeletedLinkComesBackWithOneUndo) {
    Click(WidgetKind::kDelete, kInside);
    ASSERT_FALSE(Linked());
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Delete link");
    undo.Undo();
    EXPECT_TRUE(Linked());
}

TEST_F(LinkWidgetTrackerTest, ALinkDeletedMeanwhileIsNotDeletedAgain) {
    record->SetCurrentWidget(WidgetKind::kDelete);
    ours->TrackLinkWidgets(record.get());
    // The link goes away while its delete widget is still held. The release inside must then add
    // no undo step, but the closing notification is still due, because the opening one was sent at
    // the press.
    link->Delete();
    ours->LinkWidgetTracker().MouseUp(Event(EventType::LeftMouseUp, kInside));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_EQ(calls.back(), "did delete links");
}

TEST_F(LinkWidgetTrackerTest, ANewPressEndsTheClickUnderWayWithoutDeleting) {
    record->SetCurrentWidget(WidgetKind::kDelete);
    ours->TrackLinkWidgets(record.get());
    record->SetCurrentWidget(WidgetKind::kLabel);
    // Starting a second click closes the first: "did delete links" comes before "drag 2" in the
    // log, and the link is kept because there was no release inside. The release that follows
    // belongs to the label widget.
    ours->TrackLinkWidgets(record.get());
    EXPECT_EQ(calls, (Log{"will delete links", "drag 0", "did delete links", "drag 2"}));
    EXPECT_TRUE(Linked());
    ours->LinkWidgetTracker().MouseUp(Event(EventType::LeftMouseUp, kInside));
    EXPECT_FALSE(ours->LinkWidgetTracker().IsTracking());
}

TEST_F(LinkWidgetTrackerTest, TheMapPassesTheClicksDragsAndReleaseOnToTheTracker) {
    // No link under a press: it passes on and nothing is tracked.
    map->MouseDown(Event(EventType::LeftMouseDown, kOutside));
    EXPECT_FALSE(ours->LinkWidgetTracker().IsTracking());
    record->SetCurrentWidget(WidgetKind::kDelete);
    ours->TrackLinkWidgets(record.get());
    // The drag leaves the widget and the release comes back to it. The link is deleted all the
    // same, so the place of the release decides and not the path taken. Until then the closing
    // notification has not been sent.
    map->MouseDragged(Event(EventType::LeftMouseDragged, kOutside));
    EXPECT_EQ(calls, (Log{"will delete links", "drag 0"}));
    map->MouseUp(Event(EventType::LeftMouseUp, kInside));
    undo.CloseGroup();
    EXPECT_FALSE(ours->LinkWidgetTracker().IsTracking());
    EXPECT_FALSE(Linked());
    EXPECT_EQ(calls.back(), "did delete links");
}

// The info button is the controller's "browseLinksAndSelect:": the link browser opens on the
// clicked link's source, by that note's item view, with the link chosen, even when no note is
// selected; the controller holds the clicked record only while the browser opens.
TEST_F(LinkWidgetTrackerTest, TheInfoButtonBrowsesTheLinksOfItsSourceWithTheLinkChosen) {
    struct Opened {
        Node* note;
        PlxMap* map;
        QWidget* anchor;
        Link* chosen;
        LinkInfo* current;
    };
    std::vector<Opened> opened;
    // Records the controller's current link at the moment the browser would open, which could not
    // be told from its state afterwards. The hook refers to locals of this test and must not be
    // called once the test has ended.
    test::PlxMapTestApi(*map).Services().browseLinks = [&](Node* note, PlxMap* view,
                                                           QWidget* anchor, Link* chosen) {
        opened.push_back({note, view, anchor, chosen, ours->CurrentLink()});
    };
    ours->ClearSelection();
    // Two clicks, the first released outside the widget. A single opening is expected, so a
    // release outside does not browse.
    for (QPointF release : {kOutside, kInside}) Click(WidgetKind::kInfo, release);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].note, child);
    EXPECT_EQ(opened[0].map, map);
    EXPECT_EQ(opened[0].chosen, link);
    // By the source's item view when it has one, else by the map.
    LayoutInfo* info = ours->InfoFor(child);
    // With no valid record, or with a view that is not a QWidget, the expected anchor is null.
    QWidget* item = info && info->IsValid() ? dynamic_cast<QWidget*>(info->View()) : nullptr;
    EXPECT_EQ(opened[0].anchor, item);
    // Taken by the command before it opened the browser.
    EXPECT_EQ(opened[0].current, nullptr);
    EXPECT_EQ(ours->CurrentLink(), nullptr);
}

TEST_F(LinkWidgetTrackerTest, BrowseLinksWithoutACurrentLinkBrowsesTheSelectedNoteChoosingNone) {
    // Starts out as the real link, so the null at the end can only come from the hook having been
    // called with no link chosen.
    Link* chosen = link;
    Node* browsed = nullptr;
    test::PlxMapTestApi(*map).Services().browseLinks = [&](Node* note, PlxMap*, QWidget*,
                                                           Link* picked) {
        browsed = note;
        chosen = picked;
    };
    ours->Select(child);
    ours->Dispatch("browseLinks:", nullptr);
    EXPECT_EQ(browsed, child);
    EXPECT_EQ(chosen, nullptr);
}

}  // namespace linktracking
}  // namespace plx
