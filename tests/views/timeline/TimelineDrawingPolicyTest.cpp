/*
 * Checks what the timeline policy draws and which part of a note or band it finds under a point.
 * Notes are laid out by the fixture, and the policy then draws into a recording context whose
 * calls are read back as text, such as "MoveTo 20 16". Where a whole drawing pass is tested, fake
 * painters are handed in through TimelinePainters and write to one shared log, so their order can
 * be compared.
 */
#include "views/timeline/TimelineDrawingPolicy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "drawing/paint/RecordingDC.h"
#include "views/timeline/TimelineFixture.h"

namespace plx::test {
namespace {

// Answers a fixed number of bands and notes what it is asked to paint.
class FakeScribe : public TimelineScribe {
public:
    // The log belongs to the test and is only pointed to, so it must outlive any policy that holds
    // this painter.
    explicit FakeScribe(std::vector<std::string>* log) : log_(log) {}
    void DrawBackgroundLayer(PColor const&) override { log_->push_back("background"); }
    void SetGridPositions(std::vector<double> positions) override {
        std::string line = "grid at";
        for (double x : positions) line += " " + std::to_string(int(x));
        log_->push_back(line);
    }
    void DrawGrid() override { log_->push_back("grid"); }
    void DrawTimelineMarker(LayoutInfo const* info) override {
        log_->push_back("marker " + info->Name());
    }
    int NumberOfBands() const override { return 3; }
    double LabelSize() const override { return 20; }
    void HighlightBand(int) override {}
    void UnHighlightBand(int) override {}

private:
    std::vector<std::string>* log_;
};

class FakeScale : public TimelineScaleStrip {
public:
    explicit FakeScale(std::vector<std::string>* log) : log_(log) {}
    void Draw(DC*, SRect const& frame, TimelineInfo const&, Node const*) override {
        log_->push_back("scale " + std::to_string(int(frame.Top())) + " " +
                        std::to_string(int(frame.Height())));
    }
    std::vector<double> const& GridPositions() const override { return grid_; }

private:
    std::vector<std::string>* log_;
    // The test of the drawing pass expects these two positions twice: in the scribe's grid line
    // and in the map's own timeline afterwards.
    std::vector<double> grid_ = {420, 610};
};

class TimelineDrawingTest : public TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        ThousandDays();
    }
    // Each call of a factory makes a new fake, but all of them write to this fixture's log. The
    // lambdas hold the fixture by pointer and must not be called once it is gone.
    TimelinePainters Painters() {
        TimelinePainters painters;
        painters.scribe = [this](LayoutMap&, DC*, SRect const&) {
            return std::make_unique<FakeScribe>(&log);
        };
        painters.scale = [this] { return std::make_unique<FakeScale>(&log); };
        return painters;
    }
    // The recorded path steps (MoveTo, LineTo) of drawing the note's bar.
    std::vector<std::string> BarOf(Node* note) {
        // Calls left over from an earlier drawing are dropped, so only the steps of this note are
        // collected.
        dc.Clear();
        drawing.SetDC(&dc);
        drawing.DrawTimeline(Info(note));
        std::vector<std::string> steps;
        for (std::string const& call : dc.Calls())
            if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0) steps.push_back(call);
        return steps;
    }
    // The y of each text drawn while the note is tracked by that part.
    std::vector<double> FeedbackRows(Node* note, PlxPartCode part) {
        dc.Clear();
        drawing.SetDC(&dc);
        // Tracking is set for this one call and then put back to 0, so the same note can be asked
        // again with another part.
        Info(note)->SetTracking(part);
        drawing.DrawTrackingFeedback(Info(note), host.map);
        Info(note)->SetTracking(0);
        std::vector<double> rows;
        for (std::string const& call : dc.Calls()) {
            if (call.rfind("ShowText", 0) != 0) continue;
            // Skips the nine characters of "ShowText " and reads the two numbers after it. The
            // drawn text itself is not needed.
            std::istringstream in(call.substr(9));
            double x = 0, y = 0;
            in >> x >> y;
            rows.push_back(y);
        }
        return rows;
    }

    std::vector<std::string> log;
    RecordingDC dc;
    TimelineDrawingPolicy drawing;
};

TEST_F(TimelineDrawingTest, ASpanDrawsABracketAsLongAsItsTime) {
    // The bar is 200 long and the coordinates are the note's own, so day 100 does not appear in
    // them. The bracket has two uprights from 31 to 36, at x 21 and 221, joined by a base along y
    // 36.
    Node* span = Dated("span", 100, 300);
    Pass();
    // The body (16, 16) to (216, 37), moved right by 4 and shrunk by 1.
    EXPECT_EQ(BarOf(span),
              (std::vector<std::string>{"MoveTo 21 31", "LineTo 21 36", "MoveTo 21 36",
                                        "LineTo 221 36", "MoveTo 221 31", "LineTo 221 36"}));
}

TEST_F(TimelineDrawingTest, AShortSpanDrawsItsBracketUnderTheWiderBody) {
    Node* span = Dated("span", 100, 110);
    Pass();
    std::vector<std::string> const bar = BarOf(span);
    ASSERT_EQ(bar.size(), 6u);
    // The fourth step ends the base line: 21 plus a bar of 10 gives 31, although the body above it
    // is much wider.
    EXPECT_EQ(bar[3], "LineTo 31 36");
}

TEST_F(TimelineDrawingTest, AnInstantDrawsATickWithADotAtItsFoot) {
    Node* instant = Dated("instant", 100);
    Pass();
    std::vector<std::string> const bar = BarOf(instant);
    // Only the first two steps belong to the tick, which spans the full height of the body, 16 to
    // 37. The dot may add more, so the count is only a lower limit.
    ASSERT_GE(bar.size(), 2u);
    EXPECT_EQ(bar[0], "MoveTo 20 16");
    EXPECT_EQ(bar[1], "LineTo 20 37");
}

TEST_F(TimelineDrawingTest, UndatedAndOutOfRangeNotesHaveNoBar) {
    Node* undated = Make("undated", box);
    // Day 2000 lies beyond the thousand days that the timeline covers.
    Node* later = Dated("later", 2000);
    Pass();
    EXPECT_TRUE(BarOf(undated).empty());
    EXPECT_TRUE(BarOf(later).empty());
}

// Dragging the body shows the start date above the note and the end date above its bar's end,
// or below the note when the bar is short; a very short bar shows the start only.
struct FeedbackCase {
    double days;
    // One entry for each date in the order drawn, start before end, so the length also says how
    // many dates are shown.
    std::vector<bool> above;
};

class TimelineFeedbackTest : public TimelineDrawingTest,
                             public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P(TimelineFeedbackTest, DatesStandWhereTheyFit) {
    Node* note = Dated("note", 100, 100 + GetParam().days);
    Pass();
    std::vector<double> const rows = FeedbackRows(note, kTimelineBody);
    std::vector<bool> above;
    // The body begins at y 16, so a text with a smaller y stands above the note.
    for (double y : rows) above.push_back(y < 16);
    EXPECT_EQ(above, GetParam().above);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineFeedbackTest,
                         ::testing::Values(FeedbackCase{80, {true, false}},
                                           FeedbackCase{200, {true, true}},
                                           FeedbackCase{8, {true}}));

TEST_F(TimelineDrawingTest, AHandleShowsOnlyItsOwnDate) {
    Node* note = Dated("note", 100, 300);
    Pass();
    EXPECT_EQ(FeedbackRows(note, kTimelineStartHandle).size(), 1u);
    EXPECT_EQ(FeedbackRows(note, kTimelineEndHandle).size(), 1u);
}

TEST_F(TimelineDrawingTest, PartsUnderThePoint) {
    Node* note = Dated("note", 100);
    NodeFacade(note).SetString("Badge", "star");
    Pass();
    LayoutInfo* info = Info(note);
    // The start handle spans x 3 to 14 around the middle, y 26.5; 3 points of slop.
    SPoint const nearStart(1, 26);
    // The end handle spans x 168 to 179 and reaches 182 with the slop, so 181 still hits it.
    SPoint const nearEnd(181, 26);
    // Handles answer only on a selected note. Until then the same point belongs to the body.
    EXPECT_EQ(drawing.GetPart(info, host.map, nearStart), kTimelineBody);
    EXPECT_EQ(drawing.GetPart(info, host.map, SPoint(20, 20)), kTimelineBadge);
    info->Select();
    ASSERT_TRUE(info->IsSelected());
    EXPECT_EQ(drawing.GetPart(info, host.map, nearStart), kTimelineStartHandle);
    EXPECT_EQ(drawing.GetPart(info, host.map, nearEnd), kTimelineEndHandle);
    EXPECT_EQ(drawing.GetPart(info, host.map, SPoint(20, 20)), kTimelineBadge);
    EXPECT_EQ(drawing.GetPart(info, host.map, SPoint(90, 45)), kTimelineBody);
    // The frame is 182 wide, so x 300 is outside the note although the y is within its height.
    EXPECT_EQ(drawing.GetPart(info, host.map, SPoint(300, 45)), kTimelineBackground);
}

TEST_F(TimelineDrawingTest, TheThirdBandsLabelIsPartTwoHundredAndTwo) {
    TimelineDrawingPolicy painted(Painters());
    for (long band : {0, 1, 2}) Dated("n" + std::to_string(band), 100, std::nan(""), band);
    NodeFacade(box).SetString("TimelineBandLabels", "one;two;three");
    Pass();
    // No band is hit before the first drawing pass.
    TimelineInfo const& t = Timeline();
    SRect label =
        TimelineBandInfo(2, host.map, SRect(0, 0, t.XStart() + t.Width(), 9999), t.GetFont())
            .LabelRect();
    // The label rectangle is measured from the timeline's x start, while GetPart is given map
    // coordinates, so the two are brought together here.
    label.Offset(t.XStart(), 0);
    SPoint const inside(label.Left() + 2, label.Top() + 2);
    EXPECT_EQ(painted.GetPart(nullptr, host.map, inside), kTimelineBackground);
    painted.Finish(host.map, box, SRect(0, 0, 1000, 600));
    // Band parts count up from 200 by position, so the third band is 200 + 2.
    EXPECT_EQ(painted.GetPart(nullptr, host.map, inside), 202);
    // Five points left of the label there is no hit, although the y is level with it: the label is
    // what answers here, not the whole band.
    EXPECT_EQ(painted.GetPart(nullptr, host.map, SPoint(label.Left() - 5, label.Top() + 2)),
              kTimelineBackground);
}

TEST_F(TimelineDrawingTest, FinishPaintsBackgroundScaleThenOrnaments) {
    TimelineDrawingPolicy painted(Painters());
    Dated("a", 100);
    Pass();
    painted.Finish(host.map, box, SRect(0, 0, 1000, 600));
    // The scale takes the bottom 48 points of the 600-high frame, hence its top at 552. It is
    // drawn before the grid, because the scribe is handed the positions that the scale answers
    // with.
    EXPECT_EQ(log, (std::vector<std::string>{"background", "scale 552 48", "grid at 420 610",
                                             "grid", "marker a"}));
    EXPECT_EQ(host.map.GetTimeline().GridPositions(), (std::vector<double>{420, 610}));
}

TEST_F(TimelineDrawingTest, ALockedNoteShowsNoHandles) {
    Node* note = Dated("note", 100);
    Pass();
    drawing.SetDC(&dc);
    dc.Clear();
    drawing.DrawResizeHandles(Info(note));
    // Drawing the unlocked note first proves that handles are drawn at all. Without that, the
    // empty record after locking would show nothing.
    EXPECT_FALSE(dc.Calls().empty());
    Info(note)->Locked(true);
    dc.Clear();
    drawing.DrawResizeHandles(Info(note));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(TimelineDrawingTest, HandleRectanglesFlankTheBody) {
    Node* note = Dated("note", 100);
    Pass();
    // The body spans x 16 to 166 and y 16 to 37. Each handle is 11 wide and 10 high, stands 2
    // clear of the body's side and is centred on its middle at 26.5.
    EXPECT_EQ(drawing.ResizeHandleRect(Info(note), kTimelineStartHandle), SRect(3, 21.5, 14, 31.5));
    EXPECT_EQ(drawing.ResizeHandleRect(Info(note), kTimelineEndHandle),
              SRect(168, 21.5, 179, 31.5));
    // A part number that is not a handle gives an empty rectangle.
    EXPECT_TRUE(drawing.ResizeHandleRect(Info(note), 3).IsEmpty());
}

}  // namespace
}  // namespace plx::test
