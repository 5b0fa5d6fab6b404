#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/paint/RecordingDC.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxProgressBarView.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace {

using mapkit::Log;

class RecordingRubberBand : public IRubberBand {
public:
    explicit RecordingRubberBand(Log& log) : log_(log) {}
    void SetRange(TextRange range) override {
        log_.push_back("range " + std::to_string(range.location));
    }
    void SetAnchor(LinkAnchor const& anchor) override { anchor_ = anchor; }
    LinkAnchor Anchor() const override { return anchor_; }
    void TrackLinkFrom(Node* source, SLine const& line) override {
        source_ = source;
        line_ = line;
    }
    SLine Line() const override { return line_; }
    Node* LinkSource() const override { return source_; }
    // Only the source is cleared; the anchor and line keep their last values and can still be read
    // after the band stops.
    void DontTrack() override {
        log_.push_back("band stops");
        source_ = nullptr;
    }
    void Draw(DC*, SPoint const& by) override {
        // The casts to int keep the entry short: -30 is logged as "-30", where std::to_string on a
        // double would give "-30.000000".
        log_.push_back("band drawn by " + std::to_string(int(by.x)) + "," +
                       std::to_string(int(by.y)));
    }

private:
    Log& log_;
    LinkAnchor anchor_;
    Node* source_ = nullptr;
    SLine line_;
};

class RecordingParkingSpace : public platform::Responder, public IParkingSpace {
public:
    RecordingParkingSpace(std::string name, SRect area, Log& log)
        : name_(std::move(name)), area_(area), log_(log) {}
    platform::Responder& AsResponder() override { return *this; }
    void ForCoordinator(ILinkTracking*) override { log_.push_back(name_ + " joins"); }
    // Counted instead of logged, so moves of the drag add no lines to the log that tests compare.
    void TrackLink(SPoint const&, PlxMap*) override { ++tracked; }
    // The right and bottom edges are outside: with an area from 0 to 100, x = 99 hits and x = 100
    // does not.
    bool HitBy(SPoint const& p, PlxMap*) const override {
        return p.x >= area_.Left() && p.x < area_.Right() && p.y >= area_.Top() &&
               p.y < area_.Bottom();
    }
    void ParkLinkAnchor(LinkAnchor const& anchor, SPoint const&, PlxMap*) override {
        // The entry holds the space, the source's name and the start of the span, as in "own parks
        // child 4".
        log_.push_back(name_ + " parks " + mapkit::Name(anchor.Source()) + " " +
                       std::to_string(anchor.Span().location));
    }
    int tracked = 0;

private:
    std::string name_;
    SRect area_;
    Log& log_;
};

class RecordingOverlay : public platform::Responder, public IOverlay {
public:
    explicit RecordingOverlay(Log& log) : log_(log) {}
    platform::Responder& AsResponder() override { return *this; }
    void SetTracking(ILinkTracking* t) override {
        log_.push_back(t ? "overlay tracks" : "overlay forgets");
    }
    void Validate() override {}
    void SetNeedsDisplay() override { log_.push_back("overlay redraw"); }
    SPoint OriginInMap(PlxMap const&) const override { return origin; }
    SPoint origin;

private:
    Log& log_;
};

class TrackingTest : public mapkit::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        PlxMapCoordinator::WindowParts parts;
        // The factory captures the fixture, because each band it makes writes to the fixture's
        // log.
        parts.rubberBand = [this] { return std::make_unique<RecordingRubberBand>(log); };
        PlxMapCoordinator::SetWindowParts(std::move(parts));
        controller->mapView = map;
        coordinator = std::make_unique<PlxMapCoordinator>();
        coordinator->ForMapController(controller.get());
        coordinator->SetParkingSpace(&own);
        coordinator->SetOverlay(&overlay);
        Show(container);
        coordinator->AwakeFromNib();
        coordinator->Tracking()->AddParkingSpace(&textPane);
        // Waking the coordinator above already logs entries such as "own joins"; clearing them
        // leaves each test with only what it causes itself.
        log.clear();
    }
    void TearDown() override {
        // The coordinator is destroyed while the overlay, the spaces and the log still exist,
        // since its end makes a last call to the overlay.
        coordinator.reset();
        // The window parts are set on the class, not on one coordinator, so they would outlast
        // this fixture and leave a factory holding a dead pointer.
        PlxMapCoordinator::SetWindowParts({});
        MapFixture::TearDown();
    }
    // Makes a single tracking step from (1, 1) to the given point. The span starts at 4, which is
    // the number seen in the "parks" entries; a null source gives an anchor with no node to link
    // from.
    void Drag(Node* source, SPoint const& to) {
        LinkAnchor const anchor = LinkAnchor::AnchorFor(source, TextRange{4, 2});
        coordinator->Tracking()->TrackLink(SLine(SPoint(1, 1), to), anchor);
    }

    std::unique_ptr<PlxMapCoordinator> coordinator;
    // The two areas leave a gap from x = 100 up to 200, where a drag can end without hitting
    // either space.
    RecordingParkingSpace own{"own", SRect(0, 0, 100, 100), log};
    RecordingParkingSpace textPane{"text pane", SRect(200, 0, 300, 100), log};
    RecordingOverlay overlay{log};
};

struct ParkCase {
    char const* label;
    bool withSource;
    SPoint end;
    char const* parked;  // "" for none
};

class ParkingTest : public TrackingTest, public ::testing::WithParamInterface<ParkCase> {};

TEST_P(ParkingTest, TheAnchorIsParkedWhereTheDragEnds) {
    ParkCase const& c = GetParam();
    Drag(c.withSource ? child : nullptr, c.end);
    // Both spaces hear of the drag in every case, even when the end point is outside them or there
    // is no source.
    EXPECT_EQ(own.tracked, 1);
    EXPECT_EQ(textPane.tracked, 1);
    coordinator->Tracking()->DontTrackLink();
    std::vector<std::string> parked;
    // The log also holds entries from the band and the overlay, so only the parking lines are
    // picked out before comparing.
    for (std::string const& line : log)
        if (line.find(" parks ") != std::string::npos) parked.push_back(line);
    EXPECT_EQ(parked, std::string(c.parked).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.parked});
    EXPECT_TRUE(mapkit::Logged(log, "band stops"));
}

// x = 50 lies in the first area, 250 in the second and 150 in the gap. The last case ends at the
// same point as the first, so the missing source alone accounts for nothing being parked.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParkingTest,
    ::testing::Values(ParkCase{"OwnSpace", true, SPoint(50, 50), "own parks child 4"},
                      ParkCase{"TextPanesSpace", true, SPoint(250, 50), "text pane parks child 4"},
                      ParkCase{"Neither", true, SPoint(150, 50), ""},
                      ParkCase{"NoLinkSource", false, SPoint(50, 50), ""}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(TrackingTest, EndingBeforeAnyDragOnlyRedrawsTheOverlay) {
    coordinator->Tracking()->DontTrackLink();
    // Comparing the whole log also proves that "band stops" is absent when no drag came first.
    EXPECT_EQ(log, std::vector<std::string>{"overlay redraw"});
}

TEST_F(TrackingTest, AwakeAndCloseBracketTheOverlaysTracking) {
    MapFixture::log.clear();
    auto bar = new PlxProgressBarView(QRectF(0, 0, 300, 0), window.get());
    // The bar is shown first, so that finding it hidden later must be the work of AwakeFromNib.
    bar->Show();
    coordinator->SetProgressBarView(bar);
    coordinator->AwakeFromNib();
    EXPECT_TRUE(mapkit::Logged(log, "own joins"));
    EXPECT_TRUE(mapkit::Logged(log, "overlay tracks"));
    EXPECT_FALSE(bar->IsShown()) << "the progress bar starts hidden";
    coordinator.reset();
    EXPECT_TRUE(mapkit::Logged(log, "overlay forgets"));
}

// The band is kept in map coordinates and drawn in the overlay over the same notes.
TEST_F(TrackingTest, TheRubberBandIsDrawnOverTheMapWhereverTheOverlaySits) {
    Drag(child, SPoint(20, 20));
    // With the overlay's origin at (30, 40) in the map, that map point is the overlay's (0, 0), so
    // the band has to be shifted by the negated origin, (-30, -40).
    overlay.origin = SPoint(30, 40);
    RecordingDC dc;
    coordinator->Tracking()->DrawRubberBand(&dc, overlay);
    EXPECT_TRUE(mapkit::Logged(log, "band drawn by -30,-40"));
}

TEST(LinkAnchorTest, ACopyHasTheSameSourceAndRange) {
    LinkAnchor const anchor = LinkAnchor::AnchorFor(nullptr, TextRange{7, 3});
    LinkAnchor copy = anchor;
    EXPECT_EQ(copy.Span(), (TextRange{7, 3}));
    // Changing the copy's span must leave the first anchor at {7, 3}, which shows that the two
    // share no range.
    copy.SetSpan(TextRange{1, 1});
    EXPECT_EQ(anchor.Span(), (TextRange{7, 3}));
}

}  // namespace
}  // namespace plx
