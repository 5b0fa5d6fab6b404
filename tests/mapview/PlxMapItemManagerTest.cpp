// Installing and recycling item views by distance from the visible rectangle, the pool's order,
// the stacking of new views among their siblings', and the departures: an installation without
// a view leaves the record as it was, and a pooled controller keeps neither record nor map.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "MapTestKit.h"
#include "mapview/IMapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/RecordFrameIndex.h"
#include "mapview/RecyclingPool.h"
#include "model/Adornment.h"
#include "platform/core/Log.h"
#include "support/PlxMapTestApi.h"
#include "support/VisibilityEvents.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::MapFixture;

// A rectangle by origin and size.
SRect Box(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

// The note's record, in use and visible at the frame.
LayoutInfo* PlaceOn(PlxMap& map, Node* note, SRect const& frame) {
    LayoutInfo* info = map.InfoFor(note, CanCreate::kYes);
    info->SetVisible(true);
    info->SetInUse(true);
    info->SetInside(false);
    info->SetFrame(frame);
    return info;
}

// Owns a map item view (or none) and writes down what the manager tells it.
class TestItemController : public IMapItemController {
public:
    enum class WithView { kNo, kYes };
    explicit TestItemController(WithView with = WithView::kYes) {
        if (with == WithView::kYes) view_ = std::make_unique<MapItemView>();
    }
    MapItemView* MapItem() override { return view_.get(); }
    void SetInfo(LayoutInfo* info) override { info_ = info; }
    void WillInstallIn(PlxMap* map, LayoutInfo* info) override {
        map_ = map;
        IMapItemController::WillInstallIn(map, info);
    }
    void WillBeRecycled(MapItemView::Recycling how) override {
        map_ = nullptr;
        ++recycled;
        IMapItemController::WillBeRecycled(how);
    }
    PlxMapView* MapView() override { return map_; }
    LayoutInfo* Info() const { return info_; }

    int recycled = 0;

private:
    std::unique_ptr<MapItemView> view_;
    LayoutInfo* info_ = nullptr;
    PlxMap* map_ = nullptr;
};

class PlxMapItemManagerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Show(container);
        auto owned = std::make_unique<PlxMapItemManager>(*map);
        manager = owned.get();
        manager->SetControllerMaker([this] {
            ++made;
            return std::make_shared<TestItemController>(withView);
        });
        test::PlxMapTestApi(*map).SetItemManager(std::move(owned));
    }
    LayoutInfo* Place(Node* note, SRect const& frame) { return PlaceOn(*map, note, frame); }
    MapItemView* ViewOf(LayoutInfo* info) {
        auto controller = std::dynamic_pointer_cast<IMapItemController>(info->GetController());
        return controller ? controller->MapItem() : nullptr;
    }
    // The item views among the map's subviews, back to front, by note name.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (QWidget* view : map->Subviews()) {
            auto* item = dynamic_cast<MapItemView*>(view);
            if (item && item->Info()) names.push_back(item->Info()->Name());
        }
        return names;
    }

    PlxMapItemManager* manager = nullptr;  // owned by the map
    TestItemController::WithView withView = TestItemController::WithView::kYes;
    int made = 0;
};

// A note whose left edge lies `distance` points right of the visible rectangle (0,0 400x300).
struct DistanceCase {
    char const* name;
    double distance;
    bool hadView;
    bool selected;
    bool dragged;
    bool needsView;
    bool installedAfter;
};

class ItemManagerDistanceTest : public PlxMapItemManagerTest,
                                public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(ItemManagerDistanceTest, InstallsKeepsOrRecycles) {
    DistanceCase const c = GetParam();
    LayoutInfo* info = Place(child, Box(400 + c.distance, 100, 50, 40));
    if (c.hadView) manager->Install(info);
    ASSERT_EQ(info->Installed(), c.hadView);
    if (c.selected) info->Select();
    if (c.dragged) controller->dragging = child;
    info->SetInUse(c.needsView);
    manager->ManageViewFor(info, SRect(0, 0, 400, 300));
    EXPECT_EQ(info->Installed(), c.installedAfter);
    EXPECT_EQ(ViewOf(info) != nullptr, c.installedAfter);
    if (c.installedAfter && ViewOf(info)) {
        EXPECT_EQ(ViewOf(info)->Superview(), map);
        EXPECT_EQ(info->GetMapView(), map);
    } else {
        EXPECT_EQ(info->GetMapView(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemManagerDistanceTest,
    ::testing::Values(
        DistanceCase{"Near150GetsView", 150, false, false, false, true, true},
        DistanceCase{"Between300GetsNone", 300, false, false, false, true, false},
        DistanceCase{"Between300KeepsView", 300, true, false, false, true, true},
        DistanceCase{"Far500LosesView", 500, true, false, false, true, false},
        DistanceCase{"SelectedFarKeepsView", 5000, true, true, false, true, true},
        DistanceCase{"SelectedWithoutNeedLosesView", 0, true, true, false, false, false},
        DistanceCase{"DraggedKeepsViewWithoutNeed", 5000, true, false, true, false, true},
        DistanceCase{"InsideLosesView", 0, true, false, false, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

// The records of hidden notes survive a reset of the layout, so a hidden note can be the dragged
// one and still have a record.
TEST_F(PlxMapItemManagerTest, TheDraggedNoteLosesItsViewOnlyWhenHidden) {
    Node* hidden = Make("hidden", container, 2, 2);
    hidden->Hide(true);
    for (Node* note : {child, hidden}) {
        SCOPED_TRACE(mapkit::Name(note));
        LayoutInfo* info = Place(note, Box(10, 10, 50, 40));
        manager->Install(info);
        ASSERT_TRUE(info->Installed());
        controller->dragging = note;
        manager->Recycle(info);
        EXPECT_EQ(info->Installed(), note == child);
    }
}

TEST_F(PlxMapItemManagerTest, NothingIsManagedForAnEmptyRectangleOrInTheTreemap) {
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    map->ManageViews(SRect());
    EXPECT_FALSE(info->Installed());
    map->BeTreemap();
    map->ManageViews(SRect(0, 0, 400, 300));
    map->InstallViewIfVisible(info);
    EXPECT_FALSE(info->Installed());
    map->BeMap();
    map->ManageViews(SRect(0, 0, 400, 300));
    EXPECT_TRUE(info->Installed());
}

TEST_F(PlxMapItemManagerTest, ThePoolHandsBackTheLastControllerAndMakesOnlyWhenEmpty) {
    Node* second = Make("second", container, 2, 2);
    LayoutInfo* a = Place(child, Box(10, 10, 50, 40));
    LayoutInfo* b = Place(second, Box(80, 10, 50, 40));
    manager->Install(a);
    manager->Install(b);
    EXPECT_EQ(made, 2);
    auto first = a->GetController();
    auto last = b->GetController();
    manager->Recycle(a);
    manager->Recycle(b);
    EXPECT_EQ(manager->GetRecyclingPool().Count(), 2u);
    manager->Install(a);
    EXPECT_EQ(a->GetController(), last);
    manager->Install(b);
    EXPECT_EQ(b->GetController(), first);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(manager->GetRecyclingPool().Empty());
}

TEST_F(PlxMapItemManagerTest, APooledControllerKeepsNeitherRecordNorMapNorSuperview) {
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    manager->Install(info);
    auto controller = std::dynamic_pointer_cast<TestItemController>(info->GetController());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Info(), info);
    EXPECT_EQ(controller->MapView(), map);
    manager->Recycle(info);
    EXPECT_EQ(controller->recycled, 1);
    EXPECT_NE(controller->Info(), info);
    EXPECT_EQ(controller->MapView(), nullptr);
    EXPECT_EQ(controller->MapItem()->Info(), nullptr);
    EXPECT_EQ(controller->MapItem()->Superview(), nullptr);
    EXPECT_EQ(info->GetController(), nullptr);
    // The record may now go (a reset of the layout) while the controller waits in the pool.
    map->GetLayout()->Remove(child);
    manager->GetRecyclingPool().Drain();
}

// Departure: an installation that finds no view leaves no half-installed record behind, and the
// controller without a view is dropped rather than pooled.
TEST_F(PlxMapItemManagerTest, InstallWithoutAViewLeavesTheRecordAsItWas) {
    withView = TestItemController::WithView::kNo;
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    platform::Log::Capture capture;
    manager->Install(info);
    EXPECT_TRUE(capture.Contains("install: no view to install"));
    EXPECT_FALSE(info->Installed());
    EXPECT_EQ(info->GetController(), nullptr);
    EXPECT_EQ(info->GetMapView(), nullptr);
    EXPECT_TRUE(manager->GetRecyclingPool().Empty());
    // A later pass tries again instead of taking the record for installed.
    withView = TestItemController::WithView::kYes;
    manager->ManageViewFor(info, SRect(0, 0, 400, 300));
    EXPECT_TRUE(info->Installed());
}

TEST_F(PlxMapItemManagerTest, AControllerWithoutInstallationIsLoggedAndLeftAlone) {
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    auto stray = std::make_shared<TestItemController>();
    info->SetController(stray);
    platform::Log::Capture capture;
    manager->Recycle(info);
    EXPECT_TRUE(capture.Contains("should have been recycled, but wasnt"));
    EXPECT_EQ(info->GetController(), stray);
}

// The item view of a record is the one the manager installed for it, and only while the record
// still holds that view's controller.
TEST_F(PlxMapItemManagerTest, ARecordsItemViewIsTheOneInstalledWhileItHoldsItsController) {
    Node* second = Make("second", container, 2, 2);
    LayoutInfo* a = Place(child, Box(10, 10, 50, 40));
    LayoutInfo* b = Place(second, Box(80, 10, 50, 40));
    EXPECT_EQ(manager->ItemViewOf(nullptr), nullptr);
    EXPECT_EQ(manager->ItemViewOf(a), nullptr);
    manager->Install(a);
    ASSERT_NE(ViewOf(a), nullptr);
    EXPECT_EQ(manager->ItemViewOf(a), ViewOf(a));
    // A controller the manager did not install answers nothing.
    b->SetController(std::make_shared<TestItemController>());
    EXPECT_EQ(manager->ItemViewOf(b), nullptr);
    // A record that let go of its controller, or took another, answers nothing either.
    auto installed = a->GetController();
    a->SetController(std::make_shared<TestItemController>());
    EXPECT_EQ(manager->ItemViewOf(a), nullptr);
    a->SetController(installed);
    EXPECT_EQ(manager->ItemViewOf(a), ViewOf(a));
    installed.reset();
    manager->Recycle(a);
    EXPECT_EQ(manager->ItemViewOf(a), nullptr);
    manager->Install(a);
    EXPECT_EQ(manager->ItemViewOf(a), ViewOf(a));
    map->GetLayout()->Remove(child);
    EXPECT_EQ(manager->ItemViewOf(map->InfoFor(child, CanCreate::kYes)), nullptr);
}

TEST_F(PlxMapItemManagerTest, NewViewsStackBehindLaterSiblingsAndAdornmentsBehindAll) {
    // container: child, b, c, then the adornment d last.
    Node* b = Make("b", container, 2, 2);
    Node* c = Make("c", container, 3, 3);
    Node* d = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
    d->SetName("d");
    Place(child, Box(10, 10, 50, 40));
    Place(b, Box(70, 10, 50, 40));
    Place(c, Box(130, 10, 50, 40));
    Place(d, Box(0, 0, 300, 200));
    ASSERT_TRUE(NodeFacade(d).IsAdornment());
    manager->ManageViewsForNode(container, SRect(0, 0, 400, 300));
    EXPECT_EQ(Stack(), (std::vector<std::string>{"d", "child", "b", "c"}));
    map->Valet().RestoreItemOrderAfterChange();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"d", "c", "b", "child"}));
}

// A fresh view is filled once it has joined the map, with the map's policy to place its fields.
TEST_F(PlxMapItemManagerTest, AFreshViewPlacesItsFieldsOnceInTheMap) {
    std::vector<bool> inMap;
    test::PlxMapTestApi(*map).Services().fieldAdjuster = [&](MapItemView& view) {
        inMap.push_back(view.parentWidget() == map);
    };
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    manager->Install(info);
    test::PlxMapTestApi(*map).Services().fieldAdjuster = {};
    ASSERT_NE(ViewOf(info), nullptr);
    ASSERT_FALSE(inMap.empty());
    EXPECT_TRUE(inMap.back());
}

// Scrolling installs a view for every note that comes into sight: each is filled once, and when
// it comes into sight again, from the look kept for it, until the map lays out again.
TEST_F(PlxMapItemManagerTest, AViewComingIntoSightIsFilledOnce) {
    int adjusted = 0;
    test::PlxMapTestApi(*map).Services().fieldAdjuster = [&](MapItemView&) { ++adjusted; };
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    manager->ManageViewsForNode(container, SRect(0, 0, 400, 300));
    manager->Recycle(info);
    manager->ManageViewsForNode(container, SRect(0, 0, 400, 300));
    EXPECT_TRUE(info->Installed());
    EXPECT_EQ(adjusted, 1);
    manager->Recycle(info);
    map->LayoutHasChanged();
    manager->ManageViewsForNode(container, SRect(0, 0, 400, 300));
    test::PlxMapTestApi(*map).Services().fieldAdjuster = {};
    EXPECT_TRUE(info->Installed());
    EXPECT_EQ(adjusted, 2);
}

// A scroll installs views for the notes in a margin around what it shows, and most go again
// unseen: one installed out of sight is placed but filled only when a pass finds it in sight, or
// when it is painted before any pass does.
TEST_F(PlxMapItemManagerTest, AViewInstalledOutOfSightIsFilledOnlyOnceItComesIntoSight) {
    std::map<std::string, int> filled;
    test::PlxMapTestApi(*map).Services().fieldAdjuster = [&](MapItemView& view) {
        if (view.Info()) ++filled[view.Info()->Name()];
    };
    Node* near = Make("near", container, 2, 2);
    Node* painted = Make("painted", container, 2, 2);
    LayoutInfo* seen = Place(child, Box(10, 10, 50, 40));
    // Within the install margin right of what is shown, and below it.
    LayoutInfo* beyond = Place(near, Box(450, 10, 50, 40));
    LayoutInfo* below = Place(painted, Box(10, 350, 50, 40));
    manager->ManageViewsForNode(container, Box(0, 0, 400, 300));
    ASSERT_TRUE(seen->Installed());
    ASSERT_TRUE(beyond->Installed());
    ASSERT_TRUE(below->Installed());
    EXPECT_EQ(filled["child"], 1);
    EXPECT_EQ(filled["near"], 0);
    EXPECT_EQ(filled["painted"], 0);
    EXPECT_TRUE(ViewOf(beyond)->OwesValues());

    // Scrolled right until the note shows: filled, once however often a pass finds it in sight.
    manager->ManageViewsForNode(container, Box(100, 0, 400, 300));
    manager->ManageViewsForNode(container, Box(120, 0, 400, 300));
    EXPECT_EQ(filled["near"], 1);
    EXPECT_FALSE(ViewOf(beyond)->OwesValues());
    EXPECT_EQ(filled["child"], 1);

    // Painted while still owing: filled first, so that its fields, painted after it, show it.
    MapItemView* view = ViewOf(below);
    ASSERT_TRUE(view->OwesValues());
    (void)view->grab();
    EXPECT_EQ(filled["painted"], 1);
    EXPECT_FALSE(view->OwesValues());
    test::PlxMapTestApi(*map).Services().fieldAdjuster = {};
}

// A recycled view stays in its map, hidden and no subview, and comes back there without a new
// Qt parent; the controller owns it throughout.
TEST_F(PlxMapItemManagerTest, ARecycledViewWaitsHiddenInItsMap) {
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    manager->Install(info);
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    manager->Recycle(info);
    EXPECT_EQ(view->parentWidget(), map);
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(view->Superview(), nullptr);
    EXPECT_TRUE(Stack().empty());
    for (QWidget* each : map->Subviews()) EXPECT_NE(each, view);
    manager->Install(info);
    EXPECT_EQ(ViewOf(info), view);
    EXPECT_EQ(view->Superview(), map);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(Stack(), (std::vector<std::string>{"child"}));
}

// In a shown window, a pass that scrolls three notes out of sight and two into it hands two of
// the views that leave to the notes that come, where they are: none is hidden and shown again,
// none is made, and they end stacked in outline order. The third waits in the pool, parked
// beyond the map, and the pass that takes it back places it without showing it again.
TEST_F(PlxMapItemManagerTest, APassHandsTheViewsThatLeaveToTheNotesThatCome) {
    // Notes made first: a new note asks for a layout, which the records placed by hand lack.
    std::vector<Node*> notes{child};
    for (char const* name : {"left1", "left2", "right0", "right1"})
        notes.push_back(Make(name, container, 2, 2));
    std::vector<LayoutInfo*> leaving;
    for (int i = 0; i < 3; ++i) leaving.push_back(Place(notes[i], Box(10 + 70 * i, 10, 50, 40)));
    std::vector<LayoutInfo*> coming;
    for (int i = 0; i < 2; ++i)
        coming.push_back(Place(notes[3 + i], Box(5000 + 70 * i, 10, 50, 40)));
    SRect const left = Box(0, 0, 400, 300);
    SRect const right = Box(4900, 0, 400, 300);
    manager->ManageViewsForNode(container, left);
    ASSERT_EQ(made, 3);
    window->resize(400, 300);
    window->show();
    for (LayoutInfo* info : leaving) ASSERT_TRUE(info->Installed());
    test::VisibilityEvents events;
    std::vector<MapItemView*> views;
    for (LayoutInfo* info : leaving) {
        ASSERT_NE(ViewOf(info), nullptr);
        views.push_back(ViewOf(info));
        views.back()->installEventFilter(&events);
    }

    manager->ManageViewsForNode(container, right);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(events.shows, 0);
    EXPECT_EQ(events.hides, 0);
    for (LayoutInfo* info : leaving) EXPECT_FALSE(info->Installed());
    for (LayoutInfo* info : coming) {
        ASSERT_TRUE(info->Installed());
        MapItemView* view = ViewOf(info);
        EXPECT_NE(std::find(views.begin(), views.end(), view), views.end());
        EXPECT_EQ(view->Info(), info);
        EXPECT_EQ(view->Superview(), map);
        EXPECT_TRUE(view->isVisible());
    }
    EXPECT_EQ(Stack(), (std::vector<std::string>{"right0", "right1"}));
    ASSERT_EQ(manager->GetRecyclingPool().Count(), 1u);
    auto const waiting = manager->GetRecyclingPool().RecycledController();
    MapItemView* leftOver = waiting->MapItem();
    EXPECT_EQ(leftOver->Info(), nullptr);
    EXPECT_EQ(leftOver->Superview(), nullptr);
    EXPECT_TRUE(leftOver->IsParked());
    EXPECT_FALSE(leftOver->geometry().intersects(map->rect()));
    EXPECT_EQ(leftOver->parentWidget(), map);
    manager->GetRecyclingPool().Keep(waiting);

    // And back: the view parked comes out of the pool, placed at its note.
    manager->ManageViewsForNode(container, left);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(events.shows, 0);
    EXPECT_EQ(events.hides, 0);
    for (LayoutInfo* info : leaving) {
        ASSERT_TRUE(info->Installed());
        EXPECT_TRUE(map->rect().contains(ViewOf(info)->geometry()));
    }
    EXPECT_EQ(Stack(), (std::vector<std::string>{"child", "left1", "left2"}));
    EXPECT_TRUE(manager->GetRecyclingPool().Empty());
}

// Pooled views show another note each time they come into sight: their fields share the pool's
// laid-out texts, so a name shown before is not laid out again by whichever view shows it next.
TEST_F(PlxMapItemManagerTest, TheViewsOfOnePoolShareTheirLaidOutTexts) {
    Node* second = Make("second", container, 2, 2);
    LayoutInfo* a = Place(child, Box(10, 10, 50, 40));
    LayoutInfo* b = Place(second, Box(80, 10, 50, 40));
    manager->Install(a);
    manager->Install(b);
    std::shared_ptr<TextLayoutCache> const& shared = manager->GetRecyclingPool().TextLayouts();
    ASSERT_NE(shared, nullptr);
    for (LayoutInfo* info : {a, b}) {
        MapItemView* view = ViewOf(info);
        ASSERT_NE(view, nullptr);
        for (PlxTextField* field : {view->NameField(), view->SubtitleField(), view->CaptionField()})
            EXPECT_EQ(field->LayoutCache(), shared);
    }
}

TEST_F(PlxMapItemManagerTest, TheFirstViewGoesBelowAnOverlayInFrontOfTheMap) {
    auto overlay = std::make_unique<QWidget>();
    QWidget* overlayView = overlay.get();
    map->AddSubview(std::move(overlay));
    LayoutInfo* info = Place(child, Box(10, 10, 50, 40));
    manager->Install(info);
    std::vector<QWidget*> const subviews = map->Subviews();
    auto const view = std::find(subviews.begin(), subviews.end(), ViewOf(info));
    ASSERT_NE(view, subviews.end());
    ASSERT_NE(view + 1, subviews.end());
    EXPECT_EQ(*(view + 1), overlayView);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// A second map view on the same document, managed by the full walk: after every step of a scroll
// path the index's answer must have installed the same notes, stacked in the same order.
class CandidateSearchTest : public PlxMapItemManagerTest,
                            public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        PlxMapItemManagerTest::SetUp();
        walked =
            new mapkit::TestMap(QRectF(0, 0, 400, 300), window.get(), test::ViewStateServices());
        walked->SetViewController(controller.get());
        walked->SetDocument(doc.get());
        walked->SetParent(container);
        auto owned = std::make_unique<PlxMapItemManager>(*walked);
        owned->SetCandidateSearch(PlxMapItemManager::CandidateSearch::kFullWalk);
        owned->SetControllerMaker([] { return std::make_shared<TestItemController>(); });
        walkManager = owned.get();
        test::PlxMapTestApi(*walked).SetItemManager(std::move(owned));
    }
    static std::vector<std::string> StackOf(PlxMap* shown) {
        std::vector<std::string> names;
        for (QWidget* view : shown->Subviews()) {
            auto* item = dynamic_cast<MapItemView*>(view);
            if (item && item->Info()) names.push_back(item->Info()->Name());
        }
        return names;
    }

    mapkit::TestMap* walked = nullptr;         // owned by the window
    PlxMapItemManager* walkManager = nullptr;  // owned by walked
};

TEST_P(CandidateSearchTest, TheIndexInstallsWhatTheFullWalkInstalls) {
    std::mt19937 random(GetParam());
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    std::vector<Node*> notes{child, grandchild};
    for (int i = 0; i < 300; ++i) {
        Node* father = chance(0.5) ? container : notes[random() % notes.size()];
        Node* note = chance(0.03)
                         ? Adornment::Create(father, NodeFacade(father).YoungestSon(), 0, 0, false)
                         : Make("n" + std::to_string(i), father);
        note->SetName("n" + std::to_string(i));
        notes.push_back(note);
    }
    for (Node* note : notes) {
        bool const large = chance(0.02);
        double const w = large ? uniform(1000, 4000) : uniform(20, 200);
        double const h = large ? uniform(1000, 4000) : uniform(20, 120);
        SRect const frame = Box(uniform(-500, 3000), uniform(-500, 3000), w, h);
        bool const visible = chance(0.9);
        bool const inUse = chance(0.9);
        bool const inside = chance(0.1);
        for (PlxMap* shown : {static_cast<PlxMap*>(map), static_cast<PlxMap*>(walked)}) {
            LayoutInfo* info = shown->InfoFor(note, CanCreate::kYes);
            info->SetFrame(frame);
            info->SetVisible(visible);
            info->SetInUse(inUse);
            info->SetInside(inside);
        }
        if (chance(0.03)) map->InfoFor(note)->Select(true);
    }
    map->LayoutHasChanged();
    walked->LayoutHasChanged();
    SRect port = Box(0, 0, 400, 300);
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        double const dx = chance(0.1) ? uniform(-2000, 2000) : uniform(-300, 300);
        double const dy = chance(0.1) ? uniform(-2000, 2000) : uniform(-300, 300);
        port = Box(port.Left() + dx, port.Top() + dy, 400, 300);
        if (step % 7 == 3) {
            // The port changed size: the container's own notes move with the margins, the notes
            // inside them stay (their frames are their container's), the index only follows.
            SPoint const by(std::round(uniform(-300, 300)), std::round(uniform(-300, 300)));
            for (Node* note : notes) {
                if (NodeFacade(note).Father() != container) continue;
                for (PlxMap* shown : {static_cast<PlxMap*>(map), static_cast<PlxMap*>(walked)})
                    shown->InfoFor(note)->MoveBy(by);
            }
            map->NotesShifted(by);
        }
        map->ManageViews(port);
        walked->ManageViews(port);
        std::size_t installed = 0;
        for (Node* note : notes) {
            bool const indexed = map->InfoFor(note)->Installed();
            installed += indexed ? 1 : 0;
            ASSERT_EQ(indexed, walked->InfoFor(note)->Installed()) << mapkit::Name(note);
        }
        ASSERT_EQ(StackOf(map), StackOf(walked));
        EXPECT_EQ(manager->InstalledCount(), installed);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CandidateSearchTest, ::testing::Values(1u, 2u, 3u, 4u));

// An entry moved to another frame is found there and no longer where it was, in its outline
// order, whether its frames span a few cells or many.
TEST_F(PlxMapItemManagerTest, AMovedIndexEntryIsFoundOnlyWhereItIsNow) {
    RecordFrameIndex index;
    index.Add(container, SRect(0, 0, 100, 100));
    index.Add(child, SRect(50, 50, 150, 150));
    index.Add(other, SRect(5000, 5000, 5100, 5100));
    auto notesAt = [&index](SRect const& rect) {
        std::vector<Node const*> notes;
        for (RecordFrameIndex::Entry const* entry : index.Overlapping(rect))
            notes.push_back(entry->note);
        return notes;
    };
    ASSERT_TRUE(index.Move(container, SRect(5050, 5050, 5150, 5150)));
    EXPECT_EQ(notesAt(SRect(0, 0, 40, 40)), std::vector<Node const*>{});
    EXPECT_EQ(notesAt(SRect(5060, 5060, 5070, 5070)), (std::vector<Node const*>{container, other}));
    // Across thousands of cells, and back.
    ASSERT_TRUE(index.Move(child, SRect(-100000, 0, 100000, 10)));
    EXPECT_EQ(notesAt(SRect(60000, 0, 60010, 5)), std::vector<Node const*>{child});
    ASSERT_TRUE(index.Move(child, SRect(50, 50, 150, 150)));
    EXPECT_EQ(notesAt(SRect(60000, 0, 60010, 5)), std::vector<Node const*>{});
    EXPECT_EQ(notesAt(SRect(60, 60, 70, 70)), std::vector<Node const*>{child});
    EXPECT_FALSE(index.Move(grandchild, SRect(0, 0, 10, 10))) << "not held";
}

// After a shift the index answers as if every frame had moved, entries moved since included,
// without filing anything again.
TEST_F(PlxMapItemManagerTest, AShiftedIndexAnswersWhereTheFramesAreNow) {
    RecordFrameIndex index;
    index.Add(container, SRect(0, 0, 100, 100));
    index.Add(child, SRect(50, 50, 150, 150));
    auto notesAt = [&index](SRect const& rect) {
        std::vector<Node const*> notes;
        for (RecordFrameIndex::Entry const* entry : index.Overlapping(rect))
            notes.push_back(entry->note);
        return notes;
    };
    index.Shift(SPoint(1000, -20));
    EXPECT_EQ(notesAt(SRect(10, 30, 20, 40)), std::vector<Node const*>{});
    EXPECT_EQ(notesAt(SRect(1060, 40, 1070, 50)), (std::vector<Node const*>{container, child}));
    EXPECT_EQ(index.FrameOf(*index.Find(child)), SRect(1050, 30, 1150, 130));
    ASSERT_TRUE(index.Move(child, SRect(5000, 5000, 5100, 5100)));
    index.Add(other, SRect(0, 0, 10, 10));
    EXPECT_EQ(index.FrameOf(*index.Find(child)), SRect(5000, 5000, 5100, 5100));
    EXPECT_EQ(notesAt(SRect(5050, 5050, 5060, 5060)), std::vector<Node const*>{child});
    EXPECT_EQ(notesAt(SRect(2, 2, 4, 4)), std::vector<Node const*>{other});
    index.Clear();
    index.Add(child, SRect(0, 0, 10, 10));
    EXPECT_EQ(index.FrameOf(*index.Find(child)), SRect(0, 0, 10, 10)) << "cleared, unshifted";
}

// Frames of every size, many spanning several cells and some very large, asked about over and
// over: each answer holds every overlapping entry once, in outline order, exactly as reading
// every entry would, and no answer carries anything over from the one before.
TEST(RecordFrameIndexTest, EachOverlappingEntryIsAnsweredOnceInOutlineOrder) {
    std::mt19937 random(7);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    auto frame = [&](double most) {
        double const x = uniform(-2000, 2000);
        double const y = uniform(-2000, 2000);
        return SRect(x, y, x + uniform(0, most), y + uniform(0, most));
    };
    // Addresses only, never read.
    auto note = [](std::uintptr_t n) { return reinterpret_cast<Node const*>(16 * (n + 1)); };
    RecordFrameIndex index;
    std::vector<SRect> frames;
    for (std::uintptr_t n = 0; n < 300; ++n) {
        frames.push_back(frame(n % 50 == 0 ? 40000 : 600));
        index.Add(note(n), frames.back());
    }
    for (int query = 0; query < 200; ++query) {
        SRect const rect = frame(query % 20 == 0 ? 6000 : 900);
        std::vector<Node const*> expected;
        for (std::uintptr_t n = 0; n < frames.size(); ++n)
            if (frames[n].Overlaps(rect)) expected.push_back(note(n));
        std::vector<Node const*> answered;
        for (RecordFrameIndex::Entry const* entry : index.Overlapping(rect))
            answered.push_back(entry->note);
        ASSERT_EQ(answered, expected) << "query " << query;
    }
}

TEST_F(PlxMapItemManagerTest, ScrollingManagesWithoutAnimationAndKeepsThePosition) {
    LayoutInfo* info = Place(child, Box(900, 600, 50, 40));
    map->LayoutHasChanged();
    LayoutPolicy* policy = map->GetLayoutPolicy();
    ASSERT_NE(policy, nullptr);
    policy->DontAnimate(false);
    map->port = Box(800, 500, 400, 300);
    manager->Scrolled();
    EXPECT_TRUE(info->Installed());
    EXPECT_FALSE(policy->DontAnimate());
    EXPECT_EQ(map->ViewState()->ScrollPos(), SPoint(800, 500));
}

// A map in a scroll area (laid out, not shown: showing starts Qt's own threads, which the thread
// checks cannot see into), three of its container's notes placed by hand, and the item views its
// manager installs written down.
class ScrollPassTest : public MapFixture {
protected:
    class InstallLog : public PlxMapItemManager {
    public:
        InstallLog(PlxMap& map, Log& log) : PlxMapItemManager(map), log_(log) {}
        void Install(LayoutInfo* info) override {
            log_.push_back("install " + info->Name());
            PlxMapItemManager::Install(info);
        }

    private:
        Log& log_;
    };

    void SetUp() override {
        MapFixture::SetUp();
        area = std::make_unique<QScrollArea>();
        area->resize(300, 200);
        scrolled = new PlxMap(QRectF(0, 0, 4000, 3000), nullptr, test::ViewStateServices(policies));
        area->setWidget(scrolled);
        QCoreApplication::sendPostedEvents();
        scrolled->SetDocument(doc.get());
        scrolled->SetParent(container);
        scrolled->SetFrame(QRectF(0, 0, 4000, 3000));
        auto manager = std::make_unique<InstallLog>(*scrolled, log);
        manager->SetControllerMaker([] { return std::make_shared<TestItemController>(); });
        test::PlxMapTestApi(*scrolled).SetItemManager(std::move(manager));
    }
    void TearDown() override {
        area.reset();
        MapFixture::TearDown();
    }
    LayoutInfo* Place(Node* note, SRect const& frame) { return PlaceOn(*scrolled, note, frame); }

    std::unique_ptr<QScrollArea> area;
    PlxMap* scrolled = nullptr;  // owned by the area
};

// Scrolling across and down at once moves one bar, then the other: the place between, with the
// first bar moved alone, is never shown, so none of its notes gets a view.
TEST_F(ScrollPassTest, ManagesTheViewsOnceForThePlaceShown) {
    Node* passingNote = Make("passing", container);
    Node* shownNote = Make("shown", container);
    LayoutInfo* start = Place(child, Box(50, 50, 50, 40));
    LayoutInfo* passing = Place(passingNote, Box(2100, 50, 50, 40));
    LayoutInfo* shown = Place(shownNote, Box(2100, 2050, 50, 40));
    scrolled->LayoutHasChanged();
    scrolled->ManageViews(scrolled->PortRect());
    ASSERT_TRUE(start->Installed());
    log.clear();

    scrolled->ScrollPoint(SPoint(2000, 2000));
    ASSERT_EQ(scrolled->ScrollPos(), SPoint(2000, 2000));
    EXPECT_EQ(log, Log{"install shown"});
    EXPECT_FALSE(passing->Installed());
    EXPECT_FALSE(start->Installed()) << "recycled, far from the place shown";
    EXPECT_TRUE(shown->Installed());
    EXPECT_EQ(scrolled->ViewState()->ScrollPos(), SPoint(2000, 2000));

    // The bars moved by anyone else still manage the views at each move.
    log.clear();
    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
    EXPECT_EQ(log, (Log{"install passing", "install child"}));
}

}  // namespace
}  // namespace plx
