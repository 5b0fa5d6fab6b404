#include "views/timeline/TimelineBand.h"

#include <gtest/gtest.h>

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
        ThousandDays();
    }
    std::vector<double> Ends() { return host.map.TimelineBands(); }
    TimelineBandList& Bands() { return policy.Bands(); }
    TimelineBand BandNumbered(std::int32_t number) {
        TimelineBand band;
        band.SetID(number);
        return band;
    }
};

TEST_F(TimelineBandTest, BandsZeroAndThreeFollowEachOther) {
    Node* a = Dated("a", 10, std::nan(""), 0);
    Node* b = Dated("b", 10, std::nan(""), 3);
    PassTwice();
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(0)), 38);
    EXPECT_EQ(Frame(a), SRect(-6, 42, 176, 95));
    // Band 3's top lies the top margin below band 0's lowest note and its band margin.
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(3)), 143);
    EXPECT_EQ(Frame(b).Top(), 147);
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
    EXPECT_EQ(Bands().BandFor(114.5), 0);
    EXPECT_EQ(Bands().BandFor(115), 3);
    EXPECT_EQ(Bands().BandFor(220), 4);
}

TEST_F(TimelineBandTest, AnEmptyTimelineHasNoBands) {
    Pass();
    EXPECT_EQ(Bands().BandFor(0), 1);
    EXPECT_EQ(Bands().Bottom(), 0);
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(2)), 38);
    EXPECT_TRUE(Ends().empty());
}

TEST_F(TimelineBandTest, ABandOfUndatedNotesAddsFifty) {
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
    EXPECT_EQ(Bands().TopMargin(), 0);
    EXPECT_EQ(Bands().TopOfBand(BandNumbered(0)), 10);
    EXPECT_EQ(Frame(first).Top(), 14);
}

TEST_F(TimelineBandTest, OverlappingNotesStackAndTouchingOnesShareARow) {
    Node* a = Dated("a", 100);
    Node* b = Dated("b", 150);  // within a's 182-point frame: below it
    Node* c = Dated("c", 282);  // begins exactly where a's frame ends: beside it
    PassTwice();
    EXPECT_EQ(Frame(a).Top(), 42);
    // The first's bottom less the view margin, and 5.
    EXPECT_EQ(Info(b)->YPos(), 95 - 32 + 5);
    EXPECT_EQ(Frame(b).Top(), 72);
    EXPECT_EQ(Frame(c).Top(), 42);
}

TEST_F(TimelineBandTest, FiveHundredAndOneNotesLogOnceAndTheLastIsNotMeasured) {
    std::vector<Node*> notes;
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
    for (int i = 0; i < 4; ++i)
        labels.push_back(TimelineBandInfo(i, host.map, SRect(0, 0, 100, 100), SFont()).Label());
    EXPECT_EQ(labels, (std::vector<std::string>{"first", "second", "third", ""}));
}

TEST_F(TimelineBandTest, ABandRectangleReachesFromAboveTheBoundaryBefore) {
    Dated("a", 10, std::nan(""), 0);
    Dated("b", 10, std::nan(""), 3);
    PassTwice();
    auto const measure = [](SFont const&, std::string const& text, SRect const&) {
        return 6.0 * static_cast<double>(text.size());
    };
    NodeFacade(box).SetString("TimelineBandLabels", "Alpha;Beta");
    Pass();
    TimelineBandInfo const first(0, host.map, SRect(0, 0, 100, 9999), SFont(), measure);
    TimelineBandInfo const second(1, host.map, SRect(0, 0, 100, 9999), SFont(), measure);
    EXPECT_EQ(first.GetRect(), SRect(0, 0, 600, 105));
    EXPECT_EQ(second.GetRect(), SRect(0, 105, 600, 210));
    EXPECT_EQ(second.LabelRect(), SRect(10, 107, 10 + 24 + 50, 210));
}

// Band numbers out of the range a band can have: in band 0 below, the highest band above, and
// no band after it overflows.
struct BandNumberCase {
    long value;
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
    Bands().Apply([&](TimelineBand const& band) { numbers.push_back(band.ID()); });
    EXPECT_EQ(numbers, std::vector<std::int32_t>{GetParam().band});
    EXPECT_EQ(Bands().BandFor(1e9), GetParam().band == TimelineBandList::kHighestBand
                                        ? TimelineBandList::kHighestBand
                                        : GetParam().band + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineBandNumberTest,
    ::testing::Values(BandNumberCase{4, false, 0},  // undated notes lie in band 0
                      BandNumberCase{4, true, 4}, BandNumberCase{-3, true, 0},
                      BandNumberCase{2147483647L, true, TimelineBandList::kHighestBand},
                      BandNumberCase{-2147483647L - 1, true, 0}));

// ---- Measuring one note ----

using TimelineMeasurementTest = TimelineBandTest;

TEST_F(TimelineMeasurementTest, KindsFollowTheDates) {
    Node* span = Dated("span", 10, 20);
    Node* instant = Dated("instant", 10);
    Node* same = Dated("same", 10, 10);
    Node* before = Dated("before", -20, -10);
    Node* undated = Make("undated", box);
    Pass();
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
    EXPECT_EQ(Frame(a).Width(), 1032);
    EXPECT_EQ(Info(a)->TitleRect().Width(), 984);
    EXPECT_EQ(Info(a)->TitleRect().Height(), 21);
    EXPECT_EQ(Info(a)->ItemHeight(), 53);
}

TEST_F(TimelineMeasurementTest, AShortBarWithALongTitleWrapsItAtTheMinimumWidth) {
    Node* a = Dated(std::string(40, 'x'), 0, 50);
    PassTwice();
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
    NodeFacade(box).SetString("TimelineStartAttribute", "Created");
    Pass();
    EXPECT_TRUE(policy.Locked());
    EXPECT_TRUE(Info(a)->IsLocked());
}

}  // namespace
}  // namespace plx::test
