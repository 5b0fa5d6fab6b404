#include "mapinteraction/PlxMapKibbitzers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "document/Prefs.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/RecordingDC.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "mapinteraction/AdornmentSpacingKibbitzer.h"
#include "mapinteraction/EdgeKibbitzer.h"
#include "mapinteraction/IntervalKibbitzer.h"
#include "mapinteraction/RadiusKibbitzer.h"
#include "mapinteraction/SpacingKibbitzer.h"
#include "mapview/EdgeMatcher.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/Adornment.h"
#include "model/Hypertext.h"
#include "model/NodePosition.h"
#include "support/PixelCompare.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

// The map's layout, as far as the guides need it: a note's frame from its attributes at the
// map's scale, its margin round it, before the map's offset.
class SizingLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    SizingLayoutPolicy(PlxMap** map, mapkit::Log* log)
        : RecordingLayoutPolicy("map", 128, log), map_(map), log_(log) {}
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<SizingLayoutPolicy>(map_, log_);
    }
    SRect CalculateSize(LayoutInfo* info) override {
        PlxMapGeometry* geometry = *map_ ? &(*map_)->Geometry() : nullptr;
        if (!info || !geometry) return SRect();
        double const x = info->GetDouble("Xpos"), y = info->GetDouble("Ypos");
        SRect frame(geometry->ScreenPointFor(SPoint(x, y)),
                    geometry->ScreenPointFor(
                        SPoint(x + info->GetDouble("Width"), y + info->GetDouble("Height"))));
        frame.Inflate(info->Margin() / 2, info->Margin() / 2);
        frame.Offset(SPoint() - geometry->Offset());
        return frame;
    }

private:
    PlxMap** map_;
    mapkit::Log* log_;
};

// Notes of a shown container at scale 32, laid out from their attributes, with the map's own
// 28 guides.
class GuidesFixture : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        policies->makers[0] = [this] {
            return ViewState::Policies{std::make_unique<mapkit::PlainDrawingPolicy>(),
                                       std::make_unique<SizingLayoutPolicy>(&mapView, &log)};
        };
        mapView = map;
        map->BeMap();
        Show(container);
        child->SetDouble("Xpos", 500);
        child->SetDouble("Ypos", 500);
        guides = std::make_unique<PlxMapKibbitzers>(*map);
        guides->SetEnabled(true);
        guides->SetDebuggingBlock([this](Kibbitzer* k, std::string const& text) {
            Kibbitzer const& kind = *k;
            acted.push_back(std::string(typeid(kind).name()) + " " + text);
        });
    }
    void TearDown() override {
        guides.reset();
        mapView = nullptr;
        mapkit::MapFixture::TearDown();
    }
    Node* Note(std::string const& name, double x, double y, double w = 2, double h = 1) {
        Node* note = Make(name, container, x, y);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        return note;
    }
    // Lays the note out from its attributes and rebuilds the index.
    LayoutInfo* Laid(Node* note) {
        LayoutInfo* info = Record(note, true);
        SRect frame = map->CalculateSize(info);
        frame.Offset(map->Geometry().Offset());
        info->SetFrame(frame);
        map->DidUpdateLayout();
        return info;
    }
    LayoutInfo* Laid(std::string const& name, SRect const& r) {
        return Laid(Note(name, r.Left(), r.Top(), r.Width(), r.Height()));
    }
    SPoint View(double x, double y) const { return map->Geometry().ScreenPointFor(SPoint(x, y)); }
    // Whether a kibbitzer of the kind said the text.
    template <class Kind>
    bool Acted(std::string const& text) const {
        std::string const line = std::string(typeid(Kind).name()) + " " + text;
        return std::find(acted.begin(), acted.end(), line) != acted.end();
    }

    PlxMap* mapView = nullptr;
    std::unique_ptr<PlxMapKibbitzers> guides;
    std::vector<std::string> acted;
};

TEST_F(GuidesFixture, TwentyEightKibbitzersInTheirOrder) {
    std::vector<std::type_index> const order = {
        typeid(AspectRatioKibbitzer),
        typeid(AspectRatioKibbitzer),
        typeid(RadiusKibbitzer),
        typeid(VerticalCenterKibbitzer),
        typeid(HorizontalCenterKibbitzer),
        typeid(HorizontalSpacingKibbitzer),
        typeid(RightSpacingKibbitzer),
        typeid(LeftSpacingKibbitzer),
        typeid(BottomSpacingKibbitzer),
        typeid(TopSpacingKibbitzer),
        typeid(RightMidpointSpacingKibbitzer),
        typeid(LeftMidpointSpacingKibbitzer),
        typeid(RightAdornmentSpacingKibbitzer),
        typeid(LeftAdornmentSpacingKibbitzer),
        typeid(BottomAdornmentSpacingKibbitzer),
        typeid(TopAdornmentSpacingKibbitzer),
        typeid(LeftIntervalKibbitzer),
        typeid(RightIntervalKibbitzer),
        typeid(TopIntervalKibbitzer),
        typeid(BottomIntervalKibbitzer),
        typeid(RightKibbitzer),
        typeid(LeftKibbitzer),
        typeid(BottomKibbitzer),
        typeid(TopKibbitzer),
        typeid(RightTouchingKibbitzer),
        typeid(LeftTouchingKibbitzer),
        typeid(BottomTouchingKibbitzer),
        typeid(TopTouchingKibbitzer),
    };
    std::vector<Kibbitzer*> const kibbitzers = guides->Kibbitzers();
    ASSERT_EQ(kibbitzers.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        Kibbitzer const& kibbitzer = *kibbitzers[i];
        EXPECT_EQ(std::type_index(typeid(kibbitzer)), order[i]) << "#" << i + 1;
        EXPECT_EQ(kibbitzers[i]->Guide(), guides.get());
    }
    EXPECT_EQ(kibbitzers[0], guides->SquareKibbitzer());
    EXPECT_EQ(guides->SquareKibbitzer()->Title(), "square");
    EXPECT_EQ(guides->SquareKibbitzer()->AspectRatio(), 1.0);
    EXPECT_EQ(guides->GoldenKibbitzer()->Title(), "golden ratio");
    EXPECT_EQ(guides->GoldenKibbitzer()->AspectRatio(), 0.6180469715698392);
    EXPECT_EQ(kibbitzers[27], guides->GetTopTouchingKibbitzer());
}

// --- Snapping a drag ---

struct GuidedDragCase {
    std::string name;
    std::vector<SRect> neighbours;  // map units
    SRect dragged;
    double x, y;  // where the note ends, map units
};

std::ostream& operator<<(std::ostream& out, GuidedDragCase const& c) { return out << c.name; }

class GuidedDragTest : public GuidesFixture,
                       public ::testing::WithParamInterface<GuidedDragCase> {};

TEST_P(GuidedDragTest, TheLastKibbitzerWithATargetDecidesEachCoordinate) {
    GuidedDragCase const& c = GetParam();
    int n = 0;
    for (SRect const& r : c.neighbours) Laid("n" + std::to_string(n++), r);
    LayoutInfo* dragged = Laid("d", c.dragged);
    SPoint const to = guides->Snap(dragged, View(c.dragged.Left(), c.dragged.Top()));
    EXPECT_NEAR(to.x, c.x, 1e-9);
    EXPECT_NEAR(to.y, c.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuidedDragTest,
    ::testing::Values(
        // Nothing in reach: the dropped position, in map units.
        GuidedDragCase{"NothingNear", {SRect(20, 20, 22, 21)}, SRect(3.3, 4.4, 5.3, 5.4), 3.3, 4.4},
        // One neighbour's left edge 0.2 away, another's top edge 0.1 away: one release aligns
        // both, x by one kibbitzer and y by another.
        GuidedDragCase{"TwoEdgesByOneRelease",
                       {SRect(0, 3, 2, 4), SRect(6, 0, 8, 1)},
                       SRect(0.2, 0.1, 2.2, 1.1),
                       0,
                       0},
        // The left edge kibbitzer would put x on 2.05; touching, later, puts it on 2.
        GuidedDragCase{"TouchingOverTheLeftEdge",
                       {SRect(0, 0, 2, 1), SRect(2.05, 5, 4, 6)},
                       SRect(2.1, 0, 4.1, 1),
                       2,
                       0},
        // The right edge kibbitzer would put x on 4.9; the left edge kibbitzer, later, on 5.1.
        GuidedDragCase{"TheLeftEdgeOverTheRightEdge",
                       {SRect(5.1, 3, 8, 4), SRect(3, 6, 6.9, 7)},
                       SRect(5, 0, 7, 1),
                       5.1,
                       0}),
    [](auto const& info) { return info.param.name; });

TEST_F(GuidesFixture, WithTheSettingOffOrInAnotherViewNothingSnapsOrIsDrawn) {
    Laid("n", SRect(0, 0, 2, 1));
    LayoutInfo* dragged = Laid("d", SRect(0.2, 3, 2.2, 4));
    SPoint const proposed = View(0.2, 3);
    ASSERT_NEAR(guides->Snap(dragged, proposed).x, 0, 1e-9) << "snaps with the setting on";
    acted.clear();

    doc->GetPreferences()->fUsingGuides = 0;
    SPoint const kept = guides->Snap(dragged, proposed);
    EXPECT_NEAR(kept.x, 0.2, 1e-9);
    EXPECT_NEAR(kept.y, 3, 1e-9);
    RecordingDC dc;
    guides->Draw(dragged, &dc);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_TRUE(acted.empty());

    doc->GetPreferences()->fUsingGuides = 1;
    map->BeOutline();
    ASSERT_FALSE(map->UsingGuides());
    LayoutInfo* inOutline = map->InfoFor(dragged->GetNode());
    SPoint const outlined = guides->Snap(inOutline, proposed);
    EXPECT_EQ(outlined, map->Geometry().MapPointFor(proposed));
    guides->Draw(inOutline, &dc);
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_TRUE(acted.empty());
}

TEST_F(GuidesFixture, DisabledGuidesDoNothing) {
    Laid("n", SRect(0, 0, 2, 1));
    LayoutInfo* dragged = Laid("d", SRect(0.2, 3, 2.2, 4));
    guides->SetEnabled(false);
    EXPECT_NEAR(guides->Snap(dragged, View(0.2, 3)).x, 0.2, 1e-9);
    guides->SnapLeft(dragged);
    EXPECT_EQ(dragged->GetDouble("Xpos"), 0.2);
    RecordingDC dc;
    guides->Draw(dragged, &dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(GuidesFixture, DrawingShowsTheGuidesOfTheKibbitzersWithATarget) {
    Laid("n", SRect(0, 0, 2, 1));
    LayoutInfo* dragged = Laid("d", SRect(2.7, 0, 4.7, 1));
    RecordingDC dc;
    guides->Draw(dragged, &dc);
    std::vector<std::string> const& calls = dc.Calls();
    ASSERT_FALSE(calls.empty());
    // Each guide in a state of its own: the spacing arrow, and the top, bottom and vertical
    // centre lines the two notes share.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SaveGState"),
              std::count(calls.begin(), calls.end(), "RestoreGState"));
    EXPECT_GE(std::count(calls.begin(), calls.end(), "SaveGState"), 2);
    for (Kibbitzer* k : guides->Kibbitzers()) EXPECT_EQ(k->Dragging(), dragged);
}

// --- Resizing ---

struct RatioResizeCase {
    std::string name;
    double width, height;
    double after;
};

std::ostream& operator<<(std::ostream& out, RatioResizeCase const& c) { return out << c.name; }

class GuidedRatioTest : public GuidesFixture,
                        public ::testing::WithParamInterface<RatioResizeCase> {};

TEST_P(GuidedRatioTest, AResizeMakesANearProportionExact) {
    RatioResizeCase const& c = GetParam();
    LayoutInfo* resized = Laid("d", SRect(0, 0, c.width, c.height));
    guides->SnapRight(resized);
    guides->SnapBottom(resized);
    EXPECT_DOUBLE_EQ(resized->GetDouble("Height"), c.after);
    EXPECT_EQ(resized->GetDouble("Width"), c.width);
    EXPECT_EQ(resized->GetDouble("Xpos"), 0.0);
    EXPECT_EQ(resized->GetDouble("Ypos"), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuidedRatioTest,
                         ::testing::Values(RatioResizeCase{"W95H100MadeSquare", 95, 100, 95},
                                           RatioResizeCase{"W100H62Golden", 100, 62,
                                                           61.80469715698392},
                                           RatioResizeCase{"W100H80Kept", 100, 80, 80},
                                           RatioResizeCase{"W100H105MadeSquare", 100, 105, 100},
                                           RatioResizeCase{"W100H111LeftAlone", 100, 111, 111},
                                           RatioResizeCase{"W0Kept", 0, 5, 5}),
                         [](auto const& info) { return info.param.name; });

// Departure: the aspect ratios ask whether the map uses guides too, so with the setting off a
// resize never changes a note's height.
TEST_F(GuidesFixture, WithTheSettingOffAResizeKeepsItsProportion) {
    doc->GetPreferences()->fUsingGuides = 0;
    LayoutInfo* resized = Laid("d", SRect(0, 0, 95, 100));
    guides->SnapRight(resized);
    guides->SnapBottom(resized);
    EXPECT_EQ(resized->GetDouble("Height"), 100.0);
    EXPECT_TRUE(acted.empty());
}

TEST_F(GuidesFixture, AResizeSnapsOnlyTheEdgeReleased) {
    Laid("n", SRect(0, 0, 2, 2));
    LayoutInfo* resized = Laid("d", SRect(0.2, 3, 3.2, 4.1));
    guides->SnapBottom(resized);
    EXPECT_EQ(resized->GetDouble("Xpos"), 0.2) << "the left edge was not released";
    guides->SnapLeft(resized);
    EXPECT_NEAR(resized->GetDouble("Xpos"), 0, 1e-12);
    EXPECT_NEAR(resized->GetDouble("Width"), 3.2, 1e-12);
    EXPECT_TRUE(Acted<LeftKibbitzer>("resizeLeft"));
    EXPECT_FALSE(Acted<HorizontalCenterKibbitzer>("resizeLeft"));
}

// Several kibbitzers move the released left edge in turn (the left edge kibbitzer to 2.05, then
// touching to 2): each measures the note as the one before left it, so the right edge stays.
TEST_F(GuidesFixture, SeveralKibbitzersInOneResizeKeepTheOppositeEdge) {
    Laid("n", SRect(0, 0, 2, 1));
    Laid("m", SRect(2.05, 5, 4, 6));
    LayoutInfo* resized = Laid("d", SRect(2.1, 0, 6, 1));
    guides->SnapLeft(resized);
    EXPECT_TRUE(Acted<LeftKibbitzer>("resizeLeft"));
    EXPECT_TRUE(Acted<LeftTouchingKibbitzer>("resizeLeft"));
    EXPECT_NEAR(resized->GetDouble("Xpos"), 2, 1e-12);
    EXPECT_NEAR(resized->GetDouble("Xpos") + resized->GetDouble("Width"), 6, 1e-12);
    EXPECT_NEAR(resized->BodyFrame().Right(), View(6, 0).x, 1e-9);
}

TEST_F(GuidesFixture, TopAndBottomEdgesKeepTheirOppositeEdgeToo) {
    Laid("n", SRect(5, 0, 7, 1));
    Laid("m", SRect(5, 7, 7, 8.1));
    LayoutInfo* resized = Laid("d", SRect(0, 0.15, 2, 8));
    guides->SnapTop(resized);
    EXPECT_NEAR(resized->GetDouble("Ypos"), 0, 1e-12);
    EXPECT_NEAR(resized->GetDouble("Ypos") + resized->GetDouble("Height"), 8, 1e-12);
    guides->SnapBottom(resized);
    EXPECT_NEAR(resized->GetDouble("Ypos"), 0, 1e-12);
    EXPECT_NEAR(resized->GetDouble("Ypos") + resized->GetDouble("Height"), 8.1, 1e-12);
}

TEST_F(GuidesFixture, TheServicesGuidesAreWhatNewMapViewsMake) {
    MapServices services;
    PlxMapKibbitzers::Provide(services);
    std::unique_ptr<PlxMapGuides> made = PlxMapGuides::Make(*map, services.guides);
    EXPECT_NE(dynamic_cast<PlxMapKibbitzers*>(made.get()), nullptr);
    made = PlxMapGuides::Make(*map, {});
    EXPECT_EQ(dynamic_cast<PlxMapKibbitzers*>(made.get()), nullptr);
    // Guides that do nothing hand the position back in map units.
    SPoint const back = made->Snap(nullptr, View(1.5, 2.5));
    EXPECT_NEAR(back.x, 1.5, 1e-12);
    EXPECT_NEAR(back.y, 2.5, 1e-12);
}

// --- What the guides look like ---

// The map's drawing pass while a note is dragged, over the notes' bodies outlined in grey, in
// the part of the view round them; compared with pictures under tests/fixtures/mapinteraction
// (PLX_UPDATE_PIXELS=1 takes them anew; look at them before committing).
class GuidesPictureTest : public GuidesFixture {
protected:
    // The picture holds the notes and `room` (view coordinates), with a margin round them.
    QImage DrawnWhileDragging(LayoutInfo* dragged, std::vector<LayoutInfo*> const& shown,
                              SRect const& room = SRect()) {
        SRect area = dragged->BodyFrame();
        for (LayoutInfo* info : shown) area = area.Union(info->BodyFrame());
        if (!room.IsEmpty()) area = area.Union(room);
        area.Inflate(24, 24);
        area = SRect(std::floor(area.Left()), std::floor(area.Top()), std::ceil(area.Right()),
                     std::ceil(area.Bottom()));
        controller->dragging = dragged->GetNode();
        EXPECT_TRUE(map->ShouldDrawGuides());
        test::PlxMapTestApi(*map).SetGuides(std::move(guides));
        Offscreen offscreen(SRect(0, 0, area.Width(), area.Height()));
        {
            std::unique_ptr<DC> dc = offscreen.CreateDC();
            dc->Translate(SPoint(-area.Left(), -area.Top()));
            paint::Fill(dc.get(), area, PColor::White());
            paint::Stroke(dc.get(), PColor::Gray(8));
            for (LayoutInfo* info : shown) paint::Frame(dc.get(), info->BodyFrame());
            paint::Frame(dc.get(), dragged->BodyFrame());
            map->DrawPass(dc.get(), area);
        }
        offscreen.Finish();
        controller->dragging = nullptr;
        return offscreen.Image().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(GuidesPictureTest, SpacingArrowsAndContactBars) {
    // Touching its left neighbour and half a unit above the note below: contact bars on the
    // two facing edges, a spacing arrow to the note below, nothing else in reach.
    LayoutInfo* left = Laid("left", SRect(0, 0, 2, 1));
    LayoutInfo* below = Laid("below", SRect(3.5, 1.9, 5.5, 2.9));
    LayoutInfo* dragged = Laid("d", SRect(2.05, 0.4, 4.05, 1.4));
    test::ExpectLooksLike(DrawnWhileDragging(dragged, {left, below}),
                          test::FixturePicture("mapinteraction", "guides_spacing_contact"));
}

TEST_F(GuidesPictureTest, TheGoldenRatioLabelWithItsCornerMarks) {
    LayoutInfo* dragged = Laid("d", SRect(0, 0, 5, 3.1));
    // Room for the label right of the marks.
    SRect label = dragged->BodyFrame();
    label.Inflate(16, 16);
    label = SRect(label.Right(), label.Top(), label.Right() + 110, label.Top() + 12);
    test::ExpectLooksLike(DrawnWhileDragging(dragged, {}, label),
                          test::FixturePicture("mapinteraction", "guides_golden_ratio"));
}

TEST_F(GuidesPictureTest, ARadiusCircle) {
    // An oval centred on (3, 3), another note 4 units to its left, and the dragged note's
    // centre 4.05 units from the oval's, down and to the right: only the ring is in reach.
    Node* hub = Note("hub", 2, 2, 2, 2);
    hub->Set("Shape", "oval");
    LayoutInfo* oval = Laid(hub);
    LayoutInfo* spoke = Laid("spoke", SRect(-2, 2.5, 0, 3.5));
    double const c = 3 + 4.05 * std::sqrt(0.5);
    LayoutInfo* dragged = Laid("d", SRect(c - 1, c - 0.5, c + 1, c + 0.5));
    SPoint const centre = oval->BodyFrame().Center();
    SRect const ring(centre - SPoint(4 * 32, 4 * 32), centre + SPoint(4 * 32, 4 * 32));
    test::ExpectLooksLike(DrawnWhileDragging(dragged, {oval, spoke}, ring),
                          test::FixturePicture("mapinteraction", "guides_radius"));
}

// --- The searches against an exhaustive one ---

// A random map whose notes often line up: positions on a grid of quarter units, some moved by a
// little less than the snap distance, each by its own tiny amount so that no two distances tie.
class GuidesOracleTest : public GuidesFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void Populate(std::mt19937& random, int count) {
        std::uniform_int_distribution<int> cell(0, 96), size(2, 8), nudge(-2, 2), shape(0, 5);
        for (int i = 0; i < count; ++i) {
            double const tiny = 1e-7 * (i + 1);
            double const x = cell(random) * 0.25 + nudge(random) * 0.1 + tiny;
            double const y = cell(random) * 0.25 + nudge(random) * 0.1 + tiny;
            Node* note =
                Note("n" + std::to_string(i), x, y, size(random) * 0.5, size(random) * 0.5);
            if (shape(random) == 0) note->Set("Shape", "oval");
            notes.push_back(note);
        }
        // A few adornments, large enough for notes to lie on them.
        for (int i = 0; i < 4; ++i) {
            Node* a = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
            a->SetDouble("Xpos", cell(random) * 0.25 + 1e-7 * (count + i + 1));
            a->SetDouble("Ypos", cell(random) * 0.25 + 1e-7 * (count + i + 1));
            a->SetDouble("Width", size(random) * 1.5);
            a->SetDouble("Height", size(random) * 1.5);
            notes.push_back(a);
        }
    }
    // A note's map rectangle, read from the model once: the notes stay where they are, and
    // reading it again for every note of every search took most of the test's time.
    SRect const& RectOf(Node const* note) const {
        auto const [at, made] = rects.try_emplace(note);
        if (made) at->second = NodePosition(note).MapRect();
        return at->second;
    }
    // The notes whose map rectangle's centre lies strictly closer than d to p, among those
    // overlapping the square of side d round it, on one side of p's x.
    std::vector<Node*> Within(double d, SPoint const& p, bool left) const {
        SRect square(p, p);
        square.Inflate(d / 2, d / 2);
        std::vector<Node*> found;
        for (Node* note : notes) {
            SRect const r = RectOf(note);
            if (!r.Overlaps(square) || (left ? !(r.Left() <= p.x) : !(r.Left() > p.x))) continue;
            if (std::hypot(r.Center().x - p.x, r.Center().y - p.y) < d) found.push_back(note);
        }
        return found;
    }
    // The candidates the index would look at: every other note whose map rectangle overlaps
    // the dragged note's grown by the search margin.
    std::vector<Node*> Candidates(Node const* dragged) const {
        SRect area = RectOf(dragged);
        area.Inflate(PlxNodeQuadTree::kSearchMargin, PlxNodeQuadTree::kSearchMargin);
        std::vector<Node*> found;
        for (Node* note : notes) {
            if (note != dragged && note->IsAdornment() == dragged->IsAdornment() &&
                RectOf(note).Overlaps(area))
                found.push_back(note);
        }
        return found;
    }
    // The smallest distance strictly under the tolerance; negative for none.
    double Nearest(EdgeMatcher const& matcher, Node const* dragged, double tolerance,
                   Node** winner) const {
        double best = -1;
        for (Node* note : Candidates(dragged)) {
            double const d = matcher.Distance(note);
            if (d < tolerance && (best < 0 || d < best)) {
                best = d;
                *winner = note;
            }
        }
        return best;
    }

    std::vector<Node*> notes;
    mutable std::unordered_map<Node const*, SRect> rects;
};

TEST_P(GuidesOracleTest, EveryTargetIsTheNearestAnExhaustiveSearchFinds) {
    std::mt19937 random(GetParam());
    Populate(random, 60);
    for (Node* note : notes) Record(note, true);
    for (Node* note : notes) {
        LayoutInfo* info = map->InfoFor(note);
        SRect frame = map->CalculateSize(info);
        frame.Offset(map->Geometry().Offset());
        info->SetFrame(frame);
    }
    map->DidUpdateLayout();

    struct Search {
        Kibbitzer* kibbitzer;
        std::function<std::unique_ptr<EdgeMatcher>(Node const*)> matcher;
    };
    auto matcher = []<class M>(std::type_identity<M>) {
        return [](Node const* n) -> std::unique_ptr<EdgeMatcher> { return std::make_unique<M>(n); };
    };
    PlxMapKibbitzers& g = *guides;
    std::vector<Search> const searches = {
        {g.GetTopKibbitzer(), matcher(std::type_identity<TopEdgeMatcher>{})},
        {g.GetBottomKibbitzer(), matcher(std::type_identity<BottomEdgeMatcher>{})},
        {g.GetLeftKibbitzer(), matcher(std::type_identity<LeftEdgeMatcher>{})},
        {g.GetRightKibbitzer(), matcher(std::type_identity<RightEdgeMatcher>{})},
        {g.GetHorizontalCenterKibbitzer(), matcher(std::type_identity<XCenterMatcher>{})},
        {g.GetVerticalCenterKibbitzer(), matcher(std::type_identity<YCenterMatcher>{})},
        {g.GetLeftSpacingKibbitzer(), matcher(std::type_identity<LeftSpacingEdgeMatcher>{})},
        {g.GetRightSpacingKibbitzer(), matcher(std::type_identity<RightSpacingEdgeMatcher>{})},
        {g.GetTopSpacingKibbitzer(), matcher(std::type_identity<TopSpacingEdgeMatcher>{})},
        {g.GetBottomSpacingKibbitzer(), matcher(std::type_identity<BottomSpacingEdgeMatcher>{})},
        {g.GetLeftTouchingKibbitzer(), matcher(std::type_identity<LeftSpacingEdgeMatcher>{})},
        {g.GetRightTouchingKibbitzer(), matcher(std::type_identity<RightSpacingEdgeMatcher>{})},
        {g.GetTopTouchingKibbitzer(), matcher(std::type_identity<TopSpacingEdgeMatcher>{})},
        {g.GetBottomTouchingKibbitzer(), matcher(std::type_identity<BottomSpacingEdgeMatcher>{})},
    };
    int found = 0;
    for (Node* dragged : notes) {
        LayoutInfo* info = map->InfoFor(dragged);
        g.SetDragging(info);
        for (Search const& search : searches) {
            Kibbitzer* k = search.kibbitzer;
            auto* spacing = dynamic_cast<SpacingKibbitzer*>(k);
            double const tolerance = k->SnapDistance() + (spacing ? spacing->Spacing() : 0.0);
            std::unique_ptr<EdgeMatcher> const m = search.matcher(dragged);
            Node* winner = nullptr;
            double best = Nearest(*m, dragged, tolerance, &winner);
            if (best >= 0 && spacing && spacing->TooFarFrom(map->InfoFor(winner))) best = -1;
            LayoutInfo* target = k->FindTarget();
            Kibbitzer const& kind = *k;
            std::string const where =
                std::string(typeid(kind).name()) + " dragging " + NodeFacade(dragged).Name();
            ASSERT_EQ(target != nullptr, best >= 0) << where;
            if (target) {
                EXPECT_DOUBLE_EQ(m->Distance(target->GetNode()), best) << where;
                ++found;
            }
        }
        // A ring: some oval near the dragged note's centre, and another note as far from that
        // oval's centre as the dragged note's, within the snap distance.
        SPoint const c = RectOf(dragged).Center();
        SRect box(c, c);
        box.Inflate(RadiusKibbitzer::kSearchSide / 2, RadiusKibbitzer::kSearchSide / 2);
        bool ring = false;
        for (Node* oval : notes) {
            if (oval->GetString("Shape") != "oval" || !RectOf(oval).Overlaps(box)) continue;
            SPoint const o = RectOf(oval).Center();
            for (Node* other : notes) {
                if (other == oval || other == dragged || !RectOf(other).Overlaps(box)) continue;
                SPoint const p = RectOf(other).Center();
                double const r = std::hypot(p.x - o.x, p.y - o.y);
                if (std::fabs(r - std::hypot(c.x - o.x, c.y - o.y)) <
                    g.GetRadiusKibbitzer()->SnapDistance())
                    ring = true;
            }
        }
        EXPECT_EQ(g.GetRadiusKibbitzer()->FindTarget() != nullptr, ring)
            << NodeFacade(dragged).Name();
        if (dragged->IsAdornment()) continue;
        std::string const name = NodeFacade(dragged).Name();

        // Midpoints: the nearest note below, else above, within 5 units, near enough.
        for (auto* k : std::vector<MidpointSpacingKibbitzer*>{
                 g.GetLeftMidpointSpacingKibbitzer(), g.GetRightMidpointSpacingKibbitzer()}) {
            BottomSpacingEdgeMatcher const below(dragged);
            TopSpacingEdgeMatcher const above(dragged);
            Node* expected = nullptr;
            for (EdgeMatcher const* m : {static_cast<EdgeMatcher const*>(&below),
                                         static_cast<EdgeMatcher const*>(&above)}) {
                Node* winner = nullptr;
                if (Nearest(*m, dragged, MidpointSpacingKibbitzer::kTolerance, &winner) >= 0 &&
                    !k->TooFarFrom(map->InfoFor(winner))) {
                    expected = winner;
                    break;
                }
            }
            LayoutInfo* target = k->FindTarget();
            EXPECT_EQ(target ? target->GetNode() : nullptr, expected) << "midpoint, " << name;
        }

        // Rows of three to the left: the nearest note on the left within 5 units, its own nearest
        // on the left, and the dragged note's gap within the snap distance of their interval.
        {
            LeftSpacingEdgeMatcher const first(dragged);
            Node* t = nullptr;
            Node* o = nullptr;
            bool row = false;
            if (Nearest(first, dragged, IntervalKibbitzer::kTolerance, &t) >= 0) {
                LeftSpacingEdgeMatcher const second(t);
                if (Nearest(second, t, IntervalKibbitzer::kTolerance, &o) >= 0) {
                    SRect const d = RectOf(dragged);
                    SRect const tr = RectOf(t), orr = RectOf(o);
                    double const interval = tr.Left() - orr.Right();
                    double const gap = d.Left() - tr.Right();
                    double const snap = g.GetLeftIntervalKibbitzer()->SnapDistance();
                    row = gap >= interval - snap && gap <= interval + snap;
                }
            }
            LayoutInfo* target = g.GetLeftIntervalKibbitzer()->FindTarget();
            EXPECT_EQ(target ? target->GetNode() : nullptr, row ? t : nullptr) << "row, " << name;
        }

        // Between two: some note on the left and some on the right, within 15 units of the
        // dragged note's top corners, whose gaps differ by at most the snap distance.
        {
            SRect const d = RectOf(dragged);
            double const snap = g.GetHorizontalSpacingKibbitzer()->SnapDistance();
            bool between = false;
            for (Node* l : Within(HorizontalSpacingKibbitzer::kReach, d.TopLeft(), true)) {
                for (Node* q : Within(HorizontalSpacingKibbitzer::kReach, d.TopRight(), false)) {
                    if (l == dragged || q == dragged) continue;
                    double const leftGap = d.Left() - RectOf(l).Right();
                    double const rightGap = RectOf(q).Left() - d.Right();
                    between = between || std::fabs(leftGap - rightGap) <= snap;
                }
            }
            EXPECT_EQ(g.GetHorizontalSpacingKibbitzer()->FindTarget() != nullptr, between)
                << "between, " << name;
        }

        // Adornment margins: some adornment the dragged note overlaps with its left margin near
        // the spacing.
        {
            auto* k = g.GetLeftAdornmentSpacingKibbitzer();
            bool onOne = false;
            for (Node* a : notes) {
                if (!a->IsAdornment() || !RectOf(a).Overlaps(RectOf(dragged))) continue;
                onOne = onOne || !k->TooFarFrom(map->InfoFor(a));
            }
            EXPECT_EQ(k->FindTarget() != nullptr, onOne) << "adornment, " << name;
        }
    }
    EXPECT_GT(found, 0) << "the map gave the searches nothing to find";
}

INSTANTIATE_TEST_SUITE_P(Maps, GuidesOracleTest, ::testing::Range(1u, 21u));

}  // namespace
}  // namespace plx
