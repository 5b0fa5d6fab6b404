/*
 * Lays notes out in timeline bands and checks band tops and boundaries, stacking, labels and the
 * layout record of each note. Tests typically create notes with Dated, run Pass or PassTwice, then
 * read the band list, the band ends kept by the map and the LayoutInfo records. Three randomised
 * tests check one way of working out an answer against another: the band index against a scan,
 * stacking against a search that restarts, and stacking across different input orders. Their
 * generators have fixed seeds, so a failing round comes back on the next run.
 */
#include "views/timeline/TimelineBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/Adornment.h"
#include "platform/core/Log.h"
#include "views/timeline/TimelineFixture.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace plx::test {
namespace {

// A note of one line sits 4 below its band's top and is 53 high (21 + 32).
class TimelineBandTest : public TimelineFixture {
protected:
    void SetUp() override {
        TimelineFixture::SetUp();
        // With this span one day comes to one point, so the day numbers in these tests can be read
        // as x positions: a note on day 10 stands at x 10.
        ThousandDays();
    }
    std::vector<double> Ends() { return host.map.TimelineBands(); }
    TimelineBandList& Bands() { return policy.Bands(); }
    // A band with nothing but its number set is enough to ask TopOfBand, even for a number that no
    // note uses.
    TimelineBand BandNumbered(std::int32_t number) {
        TimelineBand band;
        band.SetID(number);
        return band;
    }
};

TEST_F(TimelineBandTest, BandsZeroAndThreeFollowEachOther) {
    // A NaN end means no end date. The frame starts 16 left of day 10 and is 182 wide, so it runs
    // from -6 to 176, and its height of 53 takes it from 42 to 95.
    Node* a = Dated("a", 10, std::nan(""), 0);
    Node* b = Dated("b", 10, std::nan(""), 3);
    PassTwice();
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(0)), 38);
    EXPECT_EQ(Frame(a), SRect(-6, 42, 176, 95));
    // Band 3's top lies the top margin below band 0's lowest note and its band margin.
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(3)), 143);
    EXPECT_EQ(Frame(b).Top(), 147);
    // Each boundary lies 20 below the lowest frame of its band: 95 + 20 = 115, and 147 + 53 + 20 =
    // 220. Bands 1 and 2 hold no notes and take up no room.
    EXPECT_EQ(Ends(), (std::vector<double>{115, 220}));
    EXPECT_EQ(Bands().BandFor(100), 0);
    EXPECT_EQ(Bands().BandFor(150), 3);
    EXPECT_EQ(Bands().BandFor(250), 4);
    EXPECT_EQ(Bands().Bottom(), 220);
}

TEST_F(TimelineBandTest, AYOnABoundaryBelongsToTheNextBand) {
    Dated("a", 10, std::nan(""), 0);
    Dated("b", 10, std::nan(""), 3);
    PassTwice();
    // A band includes the y where it begins and excludes the y where it ends. Past the last
    // boundary the answer is one more than the last band's number.
    EXPECT_EQ(Bands().BandFor(114.5), 0);
    EXPECT_EQ(Bands().BandFor(115), 3);
    EXPECT_EQ(Bands().BandFor(220), 4);
}

TEST_F(TimelineBandTest, AnEmptyTimelineHasNoBands) {
    Pass();
    // With no bands the answer is 1 rather than 0, and the top of a band is still 38, the same as
    // band 0 has in a filled timeline.
    EXPECT_EQ(Bands().BandFor(0), 1);
    EXPECT_EQ(Bands().Bottom(), 0);
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(2)), 38);
    EXPECT_TRUE(Ends().empty());
}

TEST_F(TimelineBandTest, ABandOfUndatedNotesAddsFifty) {
    // The undated note falls in band 0. That band ends at 78 and band 2 begins at the same y,
    // without the 28 points that separate boundary and top between bands of dated notes (115 and
    // 143 above).
    Make("undated", box);
    Node* b = Dated("b", 10, std::nan(""), 2);
    PassTwice();
    EXPECT_EQ(Ends().front(), 78);
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(2)), 78);
    EXPECT_EQ(Frame(b).Top(), 82);
}

TEST_F(TimelineBandTest, SixBandsDropTheTopMargin) {
    Node* first = nullptr;
    for (int band = 0; band < 6; ++band) {
        Node* n = Dated("n" + std::to_string(band), 10, std::nan(""), band);
        if (!first) first = n;
    }
    PassTwice();
    // With bands 0 to 5 in use, the first top moves up by 28, from 38 to 10, and the note's frame
    // moves with it, from 42 to 14.
    EXPECT_EQ(Bands().TopMargin(), 0);
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(0)), 10);
    EXPECT_EQ(Frame(first).Top(), 14);
}

TEST_F(TimelineBandTest, OverlappingNotesStackAndTouchingOnesShareARow) {
    // Frames begin 16 left of the day, so a covers 84 to 266, b 134 to 316 and c 266 to 448.
    // Meeting at 266 is not an overlap, so a does not push c down, and b has already moved to the
    // row below.
    Node* a = Dated("a", 100);
    Node* b = Dated("b", 150);  // within a's 182-point frame: below it
    Node* c = Dated("c", 282);  // begins exactly where a's frame ends: beside it
    PassTwice();
    EXPECT_EQ(Frame(a).Top(), 42);
    // The first's bottom less the view margin, and 5.
    EXPECT_EQ(Info(b)->YPos(), 95 - 32 + 5);
    // The frame is drawn 4 below the note's y position: 68 + 4 = 72.
    EXPECT_EQ(Frame(b).Top(), 72);
    EXPECT_EQ(Frame(c).Top(), 42);
}

TEST_F(TimelineBandTest, FiveHundredAndOneNotesLogOnceAndTheLastIsNotMeasured) {
    std::vector<Node*> notes;
    // All the notes share band 1, so index 499 is the 500th and last to be measured, and index 500
    // is the first one over the limit.
    for (int i = 0; i < 501; ++i) notes.push_back(Dated("n", 10 + i, std::nan(""), 1));
    platform::Log::Capture capture;
    Pass();
    int lines = 0;
    for (std::string const& line : capture.Lines())
        if (line.find("Timeline: too many notes in a band") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Info(notes[499])->IsValid());
    EXPECT_FALSE(Info(notes[500])->IsValid());
}

TEST_F(TimelineBandTest, LabelsGoByPositionNotByNumber) {
    NodeFacade(box).SetString("TimelineBandLabels", "first;second;third");
    Dated("a", 10, std::nan(""), 0);
    Dated("b", 10, std::nan(""), 2);
    Dated("c", 10, std::nan(""), 5);
    PassTwice();
    std::vector<std::string> labels;
    // The loop index is a position among the bands in use, not a band number: bands 0, 2 and 5 are
    // positions 0, 1 and 2. Position 3 has neither band nor label and must give an empty string.
    for (int i = 0; i < 4; ++i)
        labels.push_back(TimelineBandInfo(i, host.map, SRect(0, 0, 100, 100), SFont()).Label());
    EXPECT_EQ(labels, (std::vector<std::string>{"first", "second", "third", ""}));
}

TEST_F(TimelineBandTest, ABandRectangleReachesFromAboveTheBoundaryBefore) {
    Dated("a", 10, std::nan(""), 0);
    Dated("b", 10, std::nan(""), 3);
    PassTwice();
    // A fixed 6 points a character takes the place of font metrics, so the expected rectangles do
    // not depend on installed fonts. "Beta" comes to 24.
    auto const measure = [](SFont const&, std::string const& text, SRect const&) {
        return 6.0 * static_cast<double>(text.size());
    };
    NodeFacade(box).SetString("TimelineBandLabels", "Alpha;Beta");
    Pass();
    TimelineBandInfo const first(0, host.map, SRect(0, 0, 100, 9999), SFont(), measure);
    TimelineBandInfo const second(1, host.map, SRect(0, 0, 100, 9999), SFont(), measure);
    // The rectangles end 10 above the boundaries at 115 and 220, and the second begins where the
    // first ends, so no gap is left between them. Neither the width of 100 nor the bottom of 9999
    // that was passed in is taken over.
    EXPECT_EQ(first.GetRect(), SRect(0, 0, 600, 105));
    EXPECT_EQ(second.GetRect(), SRect(0, 105, 600, 210));
    EXPECT_EQ(second.LabelRect(), SRect(10, 107, 10 + 24 + 50, 210));
}

// Band numbers out of the range a band can have: in band 0 below, the highest band above, and
// no band after it overflows.
struct BandNumberCase {
    long value;
    // Without a start date the note goes to band 0 whatever number it carries.
    bool dated;
    std::int32_t band;
};

class TimelineBandNumberTest : public TimelineBandTest,
                               public ::testing::WithParamInterface<BandNumberCase> {};

TEST_P(TimelineBandNumberTest, ANoteGoesToABandItCanHave) {
    Node* note = Make("n", box);
    if (GetParam().dated) NodeFacade(note).SetTime("StartDate", Day(10));
    NodeFacade(note).SetLong("TimelineBand", GetParam().value);
    PassTwice();
    std::vector<std::int32_t> numbers;
    // Comparing the whole list also shows that no empty bands are created for the numbers below
    // the note's own.
    Bands().Apply([&](TimelineBand const& band) { numbers.push_back(band.ID()); });
    EXPECT_EQ(numbers, std::vector<std::int32_t>{GetParam().band});
    // A y far below everything asks for the band after the last. That is the number plus one,
    // except at the highest band, where the answer stays put.
    EXPECT_EQ(Bands().BandFor(1e9), GetParam().band == TimelineBandList::kHighestBand
                                        ? TimelineBandList::kHighestBand
                                        : GetParam().band + 1);
}

// The extremes are the ends of the 32-bit range. The lowest is written as a subtraction because
// 2147483648 by itself does not fit a 32-bit long.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineBandNumberTest,
    ::testing::Values(BandNumberCase{4, false, 0},  // undated notes lie in band 0
                      BandNumberCase{4, true, 4}, BandNumberCase{-3, true, 0},
                      BandNumberCase{2147483647L, true, TimelineBandList::kHighestBand},
                      BandNumberCase{-2147483647L - 1, true, 0}));

// ---- Which notes a note overlaps, and where it stacks ----

// Many overlapping notes of every kind of extent: the band list's index answers what the scan of
// the whole band answers, as notes move, gain records and lose them.
TEST_F(TimelineBandTest, TheIndexOfABandAnswersAsTheScanOfTheWholeBand) {
    std::mt19937 random(57);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::nan("");
    // Zero, negative, infinite and NaN lengths are included because they upset ordering: every
    // ordered comparison with NaN is false, so an index that relies on sorted extents could lose a
    // note that a plain scan finds.
    std::vector<double> const lengths = {0, -5, 0.5, 3, 40, 150, 182, 1000, 1e6, inf, nan};
    TimelineBand band;
    band.SetID(0);
    std::vector<Node*> notes;
    for (int i = 0; i < 300; ++i) {
        // The day does not matter here, since no pass runs and place writes the records directly.
        notes.push_back(Dated("n" + std::to_string(i), 0));
        band.Add(notes.back());
    }
    band.Add(notes[7]);  // a note may stand in a band twice
    Node* ornament = Adornment::Create(box, box->YoungestSon(), 0, 0, false);
    band.Add(ornament);
    // A fresh extent for the note's record, or no record at all.
    auto place = [&](Node* note) {
        if (pick(10) == 0) {
            host.map.Remove(note);
            return;
        }
        LayoutInfo* info = host.map.CreateFor(note);
        // Positions gather on thirty multiples of 100 with 0 to 2 added, so many notes share an
        // edge or miss one narrowly.
        int const x = 100 * pick(30) + pick(3);
        info->SetPosition(x, 0);
        info->BarLength(lengths[pick(int(lengths.size()))]);
        // About one frame in eight takes its width from the extreme lengths, drawn separately from
        // the bar length, so the two can disagree.
        double const width = pick(8) == 0 ? lengths[pick(int(lengths.size()))] : pick(400);
        info->SetFrame(SRect(x, 0, x + width, 50));
        // Gives -2 to 1, the same four kinds that KindsFollowTheDates checks.
        info->TimelineItemType(pick(4) - 2);
    };
    for (Node* note : notes) place(note);
    place(ornament);
    // The index is built once, after the first placement. Every later change to a record has to be
    // reported through Moved.
    TimelineBandOverlaps overlaps(host.map, band);
    auto agree = [&](Node* note) {
        if (!host.map.Has(note)) return;
        LayoutInfo* info = host.map.Get(note);
        for (double width : {0.0, 1.0, 182.0, double(pick(3000)), inf, nan}) {
            // The casts compare both answers as plain vectors, so order and repeated notes must
            // match too, not just which notes are found.
            EXPECT_EQ(
                static_cast<std::vector<Node*> const&>(overlaps.NotesThatOverlap(info, width)),
                static_cast<std::vector<Node*> const&>(
                    band.NotesThatOverlap(host.map, info, width)))
                << NodeFacade(note).DisplayName() << " at " << info->XPos() << " width " << width;
        }
    };
    for (Node* note : notes) agree(note);
    for (int step = 0; step < 200; ++step) {
        Node* moved = notes[pick(int(notes.size()))];
        place(moved);
        // Moved comes after the record has changed, and also when place has removed it. Another
        // note is then asked as well as the moved one, because the change can show up in its
        // neighbours' answers.
        overlaps.Moved(moved);
        agree(notes[pick(int(notes.size()))]);
        agree(moved);
    }
}

// How notes stacked before: each frame in the way moved the note below it, and the search began
// again from the first frame.
double StackedByRestarting(std::vector<SRect> const& frames, double y, double h) {
    double const gap = TimelineLayoutMeasurement::kStackGap;
    bool moved = true;
    // Each move takes y strictly further down, to the bottom of one of the frames plus the gap.
    // There are finitely many of those, so the loop ends.
    while (moved) {
        moved = false;
        for (SRect const& g : frames) {
            // Both comparisons are strict, so a note exactly one gap away may stay: with a gap of
            // 5, a frame ending at 63 holds off y 67 but not y 68. A NaN edge makes its comparison
            // false, so such a frame is never in the way.
            if (y < g.Bottom() + gap && g.Top() < y + h + gap) {
                double const next = g.Bottom() + gap;
                if (!(next > y)) continue;
                y = next;
                moved = true;
                break;
            }
        }
    }
    return y;
}

// Frames in every order, crowded, touching and not finite: a note comes to rest where the
// search that began again after every move left it.
TEST_F(TimelineBandTest, ANoteStacksWhereRestartingTheSearchPutIt) {
    // The pass runs while the timeline is still empty. The records used below are made by hand
    // with CreateFor.
    Pass();
    TimelineLayoutMeasurement measurement(&policy);
    double const margin = measurement.ViewMargin();
    std::mt19937 random(58);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    double const inf = std::numeric_limits<double>::infinity();
    std::vector<Node*> notes;
    for (int i = 0; i < 200; ++i) notes.push_back(Dated("n" + std::to_string(i), 0));
    Node* placed = Dated("placed", 0);
    LayoutInfo* info = host.map.CreateFor(placed);
    for (int round = 0; round < 300; ++round) {
        NodeVector those;
        std::vector<SRect> frames;
        int const count = 1 + pick(200);
        for (int i = 0; i < count; ++i) {
            // The same note can be drawn twice, and its later frame overwrites the earlier one.
            // That is why the reference frames are read back only after this loop.
            Node* note = notes[std::size_t(pick(int(notes.size())))];
            double top = 5.0 * pick(80) + (pick(2) ? 0.5 : 0);
            // Adding the margin twice leaves a body 0 to 70 high once it has been taken off both
            // edges below.
            double bottom = top + 2 * margin + 10.0 * pick(8);
            if (pick(40) == 0) top = pick(2) ? -inf : std::nan("");
            if (pick(40) == 0) bottom = pick(2) ? inf : std::nan("");
            host.map.CreateFor(note)->SetFrame(SRect(0, top, 100, bottom));
            those.push_back(note);
        }
        // What each record holds once all are set, as the measurement reads it.
        for (Node* note : those) {
            SRect g = host.map.Get(note)->Frame();
            g.SetTop(g.Top() + margin);
            g.SetBottom(g.Bottom() - margin);
            frames.push_back(g);
        }
        double const h = 10.0 * (1 + pick(10));
        info->ItemHeight(h);
        double const y = 5.0 * pick(60);
        double const expected = StackedByRestarting(frames, y, h);
        double const got = measurement.AdjustYPosition(info, those, y);
        // NaN does not equal itself, so two NaN answers have to be accepted explicitly. Other
        // answers must match exactly, without tolerance.
        EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected)))
            << "round " << round << ": " << got << " against " << expected;
    }
}

// The notes in the way are handed over in band order, not outline order: the place found is the
// same whatever order they come in, crowded, touching or not finite.
TEST_F(TimelineBandTest, ANoteStacksTheSameWhateverOrderTheOthersComeIn) {
    Pass();
    TimelineLayoutMeasurement measurement(&policy);
    std::mt19937 random(63);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    double const inf = std::numeric_limits<double>::infinity();
    std::vector<Node*> notes;
    for (int i = 0; i < 120; ++i) notes.push_back(Dated("n" + std::to_string(i), 0));
    Node* placed = Dated("placed", 0);
    LayoutInfo* info = host.map.CreateFor(placed);
    for (int round = 0; round < 200; ++round) {
        NodeVector those;
        for (Node* note : notes) {
            // About a third of the notes take part in each round, each at most once, so every
            // frame in the list belongs to a different record.
            if (pick(3) != 0) continue;
            double top = 5.0 * pick(60);
            double bottom = top + 64 + 10.0 * pick(6);
            if (pick(30) == 0) top = pick(2) ? -inf : std::nan("");
            if (pick(30) == 0) bottom = pick(2) ? inf : std::nan("");
            host.map.CreateFor(note)->SetFrame(SRect(0, top, 100, bottom));
            those.push_back(note);
        }
        info->ItemHeight(10.0 * (1 + pick(6)));
        double const y = 5.0 * pick(50);
        // Sorting works on a copy, so the answer for outline order is fixed before the original
        // list is shuffled three times.
        NodeVector sorted = those;
        sorted.SortByOutlineOrder();
        double const expected = measurement.AdjustYPosition(info, sorted, y);
        for (int shuffle = 0; shuffle < 3; ++shuffle) {
            std::shuffle(those.begin(), those.end(), random);
            double const got = measurement.AdjustYPosition(info, those, y);
            EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected)))
                << "round " << round << ": " << got << " against " << expected;
        }
    }
}

// ---- Measuring one note ----

using TimelineMeasurementTest = TimelineBandTest;

TEST_F(TimelineMeasurementTest, KindsFollowTheDates) {
    Node* span = Dated("span", 10, 20);
    Node* instant = Dated("instant", 10);
    Node* same = Dated("same", 10, 10);
    Node* before = Dated("before", -20, -10);
    Node* undated = Make("undated", box);
    Pass();
    // Kind 0 is a span, 1 an instant, -1 an undated note and -2 one whose dates lie outside the
    // timeline. An end equal to the start makes an instant, not a span of no length.
    EXPECT_EQ(Info(span)->TimelineItemType(), 0);
    EXPECT_EQ(Info(instant)->TimelineItemType(), 1);
    EXPECT_EQ(Info(same)->TimelineItemType(), 1);
    EXPECT_EQ(Info(before)->TimelineItemType(), -2);
    EXPECT_EQ(Info(undated)->TimelineItemType(), -1);
    EXPECT_TRUE(Info(span)->Linkable());
    EXPECT_FALSE(Info(before)->Linkable());
    EXPECT_FALSE(Info(undated)->Linkable());
}

TEST_F(TimelineMeasurementTest, AThousandPointSpanIsFramedAtItsLength) {
    Node* a = Dated("a", 0, 1000);
    PassTwice();
    // The frame adds 32 to the 1000 points of the bar, while the title gets 16 less than the bar.
    EXPECT_EQ(Frame(a).Width(), 1032);
    EXPECT_EQ(Info(a)->TitleRect().Width(), 984);
    EXPECT_EQ(Info(a)->TitleRect().Height(), 21);
    EXPECT_EQ(Info(a)->ItemHeight(), 53);
}

TEST_F(TimelineMeasurementTest, AShortBarWithALongTitleWrapsItAtTheMinimumWidth) {
    Node* a = Dated(std::string(40, 'x'), 0, 50);
    PassTwice();
    // The frame keeps its least width, 150 + 32, but BarLength still holds the true 50, so the
    // length in time is not lost.
    EXPECT_EQ(Frame(a).Width(), 182);
    EXPECT_EQ(Info(a)->BarLength(), 50);
    // 40 characters at 25 a line: two lines of 21.
    EXPECT_EQ(Info(a)->ItemHeight(), 42 + 32);
}

TEST_F(TimelineMeasurementTest, AnAdornmentStandsFromTheTopToAboveTheLastBoundary) {
    Dated("a", 10, std::nan(""), 0);
    Node* ornament = Adornment::Create(box, box->YoungestSon(), 0, 0, false);
    NodeFacade(ornament).SetTime("StartDate", Day(10));
    NodeFacade(ornament).SetLong("TimelineBand", 1);
    PassTwice();
    ASSERT_EQ(Bands().size(), 2u);
    // The boundaries from the pass are replaced by known ones. The adornment then runs from 0 to
    // 10 above the last of them: 260 - 10 = 250.
    host.map.ClearTimelineBands();
    host.map.TimelineBandEndsAt(120);
    host.map.TimelineBandEndsAt(260);
    Bands().PositionAdornment(Info(ornament), host.port);
    EXPECT_EQ(Frame(ornament).Top(), 0);
    EXPECT_EQ(Frame(ornament).Height(), 250);
    EXPECT_FALSE(Info(ornament)->Linkable());
}

TEST_F(TimelineMeasurementTest, ALockedTimelineLocksEveryNote) {
    Node* a = Dated("a", 10);
    Node* readOnly = Dated("b", 10);
    NodeFacade(readOnly).SetBoolean("ReadOnly", true);
    Pass();
    EXPECT_FALSE(Info(a)->IsLocked());
    EXPECT_TRUE(Info(readOnly)->IsLocked());
    // Taking start dates from Created locks the policy as a whole, so after the next pass even the
    // note that is not read-only is locked.
    NodeFacade(box).SetString("TimelineStartAttribute", "Created");
    Pass();
    EXPECT_TRUE(policy.Locked());
    EXPECT_TRUE(Info(a)->IsLocked());
}

}  // namespace
}  // namespace plx::test
