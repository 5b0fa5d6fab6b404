/*
 * Checks where the parts of a map item lie, which part a point hits, which cursor areas the view
 * offers, and when its texts are formatted and its fields placed. The geometry helper asks the
 * drawing policy for rectangles and the note's record for state such as selected or in use. The
 * fixture keeps both as plain members and the helper works out its answers afresh, so a test can
 * change a member and simply ask again. Tests that need the map's services build a map of their
 * own, lend it to the view and take it back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ItemTestKit.h"
#include "mapview/IMapItemFormatter.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"

namespace plx {
namespace {

using itemkit::PartsPolicy;
using itemkit::TestItemView;
using itemkit::TestRecord;
using Code = ItemPartCode;

class ItemGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        view = std::make_unique<TestItemView>();
        view->policy = &policy;
        // SRect takes left, top, right and bottom, so the view is 132 wide and 82 high. With 16
        // taken off each side the body is 100 by 50.
        view->Install(record, SRect(200, 100, 332, 182));
    }
    // The helper belongs to the view, so the reference is good only as long as the view lives.
    MapItemGeometry& geometry() { return *view->Geometry(); }

    PartsPolicy policy;
    TestRecord record;
    // Declared last and so destroyed first, because it goes on using the policy and record above.
    std::unique_ptr<TestItemView> view;
};

TEST_F(ItemGeometryTest, BodyIsTheBoundsOrFrameInsetByHalfTheMargin) {
    // A record without a note takes the default margin of 32.
    EXPECT_EQ(geometry().BodyRect(), SRect(16, 16, 116, 66));
    // The same inset in the coordinates of the view's frame: 200 + 16 = 216 on the left and 332 -
    // 16 = 316 on the right.
    EXPECT_EQ(geometry().BodyFrame(), SRect(216, 116, 316, 166));
}

TEST_F(ItemGeometryTest, BadgeIsLimitedTo32SquareKeepingRightEdgeAndTop) {
    policy.parts[Code::kBadge] = SRect(10, 20, 50, 70);  // 40 x 50
    // Both sides exceed 32, so the left edge moves to 50 - 32 = 18 and the bottom to 20 + 32 = 52.
    EXPECT_EQ(geometry().BadgeRect(), SRect(18, 20, 50, 52));
    policy.parts[Code::kBadge] = SRect(10, 20, 30, 40);  // small badges stay
    EXPECT_EQ(geometry().BadgeRect(), SRect(10, 20, 30, 40));
}

TEST_F(ItemGeometryTest, ResizeHandleRectIsThePolicysGrownBy3) {
    policy.handles[3] = SRect(100, 100, 106, 106);
    EXPECT_EQ(geometry().ResizeHandleRect(3), SRect(97, 97, 109, 109));
    // Without a policy the handle has to stay empty. Growing an empty rectangle by 3 would make
    // one of 6 by 6 that could be hit.
    view->policy = nullptr;
    EXPECT_TRUE(geometry().ResizeHandleRect(3).IsEmpty());
}

struct HitCase {
    std::string name;
    // Stored in the policy by code, so their order in a row has no say. Several rows name the
    // losing part first, which shows that the order of trying is the helper's own.
    std::vector<std::pair<Code, SRect>> parts;
    bool selected;
    SPoint point;
    Code expected;
};

class PartHitTest : public ItemGeometryTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PartHitTest, TriesThePartsInTheirFixedOrder) {
    HitCase const& c = GetParam();
    for (auto const& [code, rect] : c.parts) policy.parts[code] = rect;
    record.selected = c.selected;
    EXPECT_EQ(geometry().PartCodeHitBy(c.point), c.expected);
    // Dereferenced in the kNothing rows as well, so PartHitBy must give a part object even when
    // nothing is hit.
    EXPECT_EQ(geometry().PartHitBy(c.point)->PartCode(), c.expected);
}

// The widget lies wholly inside the title bar, so the point 25,25 is in both and only the order of
// trying decides between them.
SRect const kTitleBar(16, 16, 116, 36);
SRect const kWidget(20, 20, 30, 30);

// The point 18,32 lies 2 outside the widget's 20 to 30. The expand widget, grown to 17 to 33, is
// hit there; the badge is not grown and is missed. Caption, link and lock widgets count only for a
// selected note; otherwise the hit falls through to the title bar or to nothing.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartHitTest,
    ::testing::Values(
        HitCase{"BadgeOverTitleBar",
                {{Code::kTitleBar, kTitleBar}, {Code::kBadge, kWidget}},
                false,
                {25, 25},
                Code::kBadge},
        HitCase{"ExpandBeforeBadge",
                {{Code::kBadge, kWidget}, {Code::kExpand, kWidget}},
                false,
                {25, 25},
                Code::kExpand},
        HitCase{"ExpandGrownBy3", {{Code::kExpand, kWidget}}, false, {18, 32}, Code::kExpand},
        HitCase{"BadgeNotGrown", {{Code::kBadge, kWidget}}, false, {18, 32}, Code::kNothing},
        HitCase{"IconThenCheckbox",
                {{Code::kIcon, kWidget}, {Code::kCheckbox, kWidget}},
                false,
                {25, 25},
                Code::kIcon},
        HitCase{"UnselectedCaptionFallsThrough",
                {{Code::kTitleBar, kTitleBar}, {Code::kCaption, kWidget}},
                false,
                {25, 25},
                Code::kTitleBar},
        HitCase{"UnselectedLinkWidgetFallsThrough",
                {{Code::kLinkWidget, kWidget}},
                false,
                {25, 25},
                Code::kNothing},
        HitCase{"UnselectedLockWidgetFallsThrough",
                {{Code::kTitleBar, kTitleBar}, {Code::kLockWidget, kWidget}},
                false,
                {25, 25},
                Code::kTitleBar},
        HitCase{"SelectedCaption",
                {{Code::kTitleBar, kTitleBar}, {Code::kCaption, kWidget}},
                true,
                {25, 25},
                Code::kCaption},
        HitCase{"SelectedLinkWidgetBeforeLock",
                {{Code::kLockWidget, kWidget}, {Code::kLinkWidget, kWidget}},
                true,
                {25, 25},
                Code::kLinkWidget},
        HitCase{"SelectedLeafDirectionBeforeLeaf",
                {{Code::kLeafWidget, kWidget}, {Code::kLeafDirectionWidget, kWidget}},
                true,
                {25, 25},
                Code::kLeafDirectionWidget},
        HitCase{
            "OutsideEverything", {{Code::kTitleBar, kTitleBar}}, true, {100, 70}, Code::kNothing},
        // Departure: an empty rectangle is never hit, so the expand widget a policy does not show
        // (its "none" rectangle) claims nothing near the view's corner.
        HitCase{"NoneExpandWidgetNearCorner",
                {{Code::kExpand, DrawingPolicy::NoRect()}},
                false,
                {1, 1},
                Code::kNothing},
        HitCase{"EmptyBadgeAtOrigin", {{Code::kBadge, SRect()}}, true, {0, 0}, Code::kNothing}),
    [](auto const& info) { return info.param.name; });

TEST_F(ItemGeometryTest, ResizeHandlesComeFirstForASelectedNote) {
    policy.parts[Code::kBadge] = kWidget;
    // Lies inside the badge's rectangle, so the point is in both and selection alone decides which
    // one answers.
    policy.handles[5] = SRect(22, 22, 28, 28);
    record.selected = true;
    // A hit handle's own number serves as its part code, hence the cast.
    EXPECT_EQ(geometry().PartCodeHitBy({25, 25}), static_cast<Code>(5));
    record.selected = false;
    EXPECT_EQ(geometry().PartCodeHitBy({25, 25}), Code::kBadge);
}

// Departure: without a policy every rectangle is empty and nothing is hit, not even the expand
// widget within 3 points of the corner.
TEST_F(ItemGeometryTest, WithoutAPolicyEveryPartIsEmptyAndNothingIsHit) {
    view->policy = nullptr;
    record.selected = true;
    EXPECT_EQ(geometry().TitleBarRect(), SRect());
    EXPECT_EQ(geometry().ExpandWidgetRect(), SRect());
    // Three points within 3 of the origin, where a grown empty rectangle would be hit, and one in
    // the middle of the body.
    for (SPoint p : {SPoint(0, 0), SPoint(2, 2), SPoint(-2, 1), SPoint(50, 40)}) {
        EXPECT_EQ(geometry().PartCodeHitBy(p), Code::kNothing) << p.x << "," << p.y;
    }
}

// Departure: the base policy's handles are empty rectangles at the origin, and none of them is
// hit there; nor is an empty handle grown into one that can be.
TEST_F(ItemGeometryTest, EmptyResizeHandlesAreNeverHit) {
    policy.handles.clear();
    record.selected = true;
    // 0 is the answer for no handle.
    EXPECT_EQ(geometry().ResizeHandleHitBy({0, 0}), 0);
    EXPECT_TRUE(geometry().ResizeHandleRect(1).IsEmpty());
}

TEST_F(ItemGeometryTest, PartObjectsComeFromTheMapsFactory) {
    struct Tagged : MapItemPart {
        using MapItemPart::MapItemPart;
    };
    MapItemView* seen = nullptr;
    MapServices services;
    // Adding 1000 to the code marks the part as made by this factory.
    services.parts = [&](ItemPartCode code, MapItemView* item) {
        seen = item;
        return std::make_unique<Tagged>(ItemPartCode{plx::Code(code) + 1000});
    };
    PlxMap map(QRectF(0, 0, 10, 10), nullptr, std::move(services));
    view->map = &map;
    // This point hits nothing, so the factory is asked for kNothing too: the 1000 expected below
    // is kNothing's 0 with the mark added.
    auto part = geometry().PartHitBy({100, 70});
    // The map is a local and is gone before the fixture's view, so the view has to let go of it
    // first.
    view->map = nullptr;
    EXPECT_EQ(plx::Code(part->PartCode()), 1000);
    EXPECT_EQ(seen, view.get());
}

// The name and subtitle fields are formatted by what the map's services make, made once for the
// view; outside a map nothing formats them.
TEST_F(ItemGeometryTest, TheTextsAreFormattedByWhatTheMapsServicesMake) {
    struct Counting : IMapItemFormatter {
        explicit Counting(int& updates) : updates(updates) {}
        void Update() override { ++updates; }
        void UpdateTitleForEditing() override {}
        bool IsEditing() const override { return false; }
        int& updates;
    };
    struct Formatted : TestItemView {
        using MapItemView::FormatTexts;
    };
    Formatted formatted;
    int made = 0;
    int updates = 0;
    MapServices services;
    services.formatter = [&](MapItemView* item) {
        ++made;
        EXPECT_EQ(item, &formatted);
        return std::make_unique<Counting>(updates);
    };
    // This call must not settle the matter for good: once the view has a map, the next call still
    // has to make the formatter.
    formatted.FormatTexts();
    EXPECT_EQ(made, 0) << "outside a map";
    PlxMap map(QRectF(0, 0, 10, 10), nullptr, std::move(services));
    formatted.map = &map;
    formatted.FormatTexts();
    formatted.FormatTexts();
    formatted.map = nullptr;
    // Of the three calls the one outside the map did nothing, and the two inside it shared one
    // formatter.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(updates, 2);
}

// Where updating the values goes on to place the fields, the placing shows or hides the subtitle
// and the formatter leaves it; elsewhere the formatter is all there is to show or hide it.
struct PlacingCase {
    char const* name;
    bool adjuster;
    bool inUse;
    ViewType type;
    std::vector<std::string> steps;
    // gtest prints a row with this, so a failure shows its name instead of the struct's bytes.
    friend void PrintTo(PlacingCase const& c, std::ostream* os) { *os << c.name; }
};

class ItemPlacingTest : public ItemGeometryTest,
                        public ::testing::WithParamInterface<PlacingCase> {};

TEST_P(ItemPlacingTest, TheSubtitleIsLeftToThePlacingOnlyWhereTheFieldsArePlaced) {
    struct Recording : IMapItemFormatter {
        // Writes into the same list as the field adjuster below, so that the order between
        // formatting and placing can be seen.
        explicit Recording(std::vector<std::string>& steps) : steps(steps) {}
        void Update() override { steps.push_back("update"); }
        void UpdateBeforePlacing() override { steps.push_back("update before placing"); }
        void UpdateTitleForEditing() override {}
        bool IsEditing() const override { return false; }
        std::vector<std::string>& steps;
    };
    struct Typed : TestItemView {
        ViewType GetViewType() const override { return type; }
        ViewType type = ViewType::kNone;
    };
    PlacingCase const& c = GetParam();
    std::vector<std::string> steps;
    MapServices services;
    services.formatter = [&](MapItemView*) { return std::make_unique<Recording>(steps); };
    if (c.adjuster) services.fieldAdjuster = [&](MapItemView&) { steps.push_back("place"); };
    PlxMap map(QRectF(0, 0, 10, 10), nullptr, std::move(services));
    Typed typed;
    typed.policy = &policy;
    typed.type = c.type;
    typed.map = &map;
    record.inUse = c.inUse;
    typed.Install(record, SRect(200, 100, 332, 182));
    // Installing the record may already have formatted and placed. Clearing the list leaves only
    // what UpdateValues does.
    steps.clear();
    // Two expected steps mean that the fields are placed, so a row needs no flag of its own for
    // PlacesFields.
    EXPECT_EQ(typed.PlacesFields(), c.steps.size() == 2);
    typed.UpdateValues();
    typed.map = nullptr;
    EXPECT_EQ(steps, c.steps);
}

// Placing takes an adjuster, a note in use and a view type together. The first row has the three;
// each of the others lacks one and must fall back to the plain update.
INSTANTIATE_TEST_SUITE_P(
    Maps, ItemPlacingTest,
    ::testing::Values(
        PlacingCase{"Placed", true, true, ViewType::kMap, {"update before placing", "place"}},
        PlacingCase{"NoAdjuster", false, true, ViewType::kMap, {"update"}},
        PlacingCase{"NotInUse", true, false, ViewType::kMap, {"update"}},
        PlacingCase{"NoViewType", true, true, ViewType::kNone, {"update"}}),
    [](auto const& info) { return std::string(info.param.name); });

using Rects = std::vector<MapItemGeometry::CursorRect>;

// The stages build on one another, as the record and policy keep what earlier ones set. The areas
// come in a fixed order: body, handles, then the bar below the title. An item not in use has none.
TEST_F(ItemGeometryTest, CursorRectsFollowUseSelectionAndKind) {
    SRect const body(16, 16, 116, 66);
    record.inUse = false;
    EXPECT_EQ(geometry().CursorRects(), Rects{});

    record.inUse = true;
    // Already set here, but it gives no area until the note is selected.
    policy.parts[Code::kAdjustTitleBar] = SRect(16, 36, 116, 40);
    EXPECT_EQ(geometry().CursorRects(), (Rects{{body, ItemCursor::kArrow}}));

    record.selected = true;
    // Handles are offered grown by 3, so 10 to 16 becomes 7 to 19.
    policy.handles[1] = SRect(10, 10, 16, 16);
    policy.handles[2] = SRect(60, 10, 66, 16);
    policy.handles[111] = SRect(0, 0, 6, 6);  // not a map handle
    EXPECT_EQ(geometry().CursorRects(), (Rects{{body, ItemCursor::kArrow},
                                               {SRect(7, 7, 19, 19), ItemCursor::kDiagonal1},
                                               {SRect(57, 7, 69, 19), ItemCursor::kResizeUp},
                                               {SRect(16, 36, 116, 40), ItemCursor::kResizeDown}}));

    record.agent = true;
    EXPECT_EQ(geometry().CursorRects().back().cursor, ItemCursor::kResizeUp);

    // In a timeline handles 110 and 111 count and 1 and 2 no longer do, although the policy still
    // holds them. The record is still an agent, so the bar keeps kResizeUp.
    policy.map = false;
    policy.timeline = true;
    policy.handles[110] = SRect(0, 0, 6, 6);
    EXPECT_EQ(geometry().CursorRects(), (Rects{{body, ItemCursor::kArrow},
                                               {SRect(-3, -3, 9, 9), ItemCursor::kResizeLeft},
                                               {SRect(-3, -3, 9, 9), ItemCursor::kResizeRight},
                                               {SRect(16, 36, 116, 40), ItemCursor::kResizeUp}}));
}

TEST_F(ItemGeometryTest, RectanglesAreEmptyOnceTheItemViewIsGone) {
    // A helper of the test's own, since the one the view holds goes away with the view.
    MapItemGeometry helper(view.get());
    view.reset();
    EXPECT_EQ(helper.Bounds(), SRect());
    // The bounds are 0,0,0,0 by now, but the inset of 16 is still applied, which turns the
    // rectangle inside out: 0 + 16 on one side and 0 - 16 on the other.
    EXPECT_EQ(helper.BodyRect(), SRect(16, 16, -16, -16));
    EXPECT_TRUE(helper.TitleBarRect().IsEmpty());
    EXPECT_EQ(helper.PartCodeHitBy({0, 0}), Code::kNothing);
}

}  // namespace
}  // namespace plx
