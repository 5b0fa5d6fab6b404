#include "views/timeline/PlxTimelineScale.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "drawing/paint/RecordingDC.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/GuiApplication.h"
#include "views/timeline/PlxTimelineScaleWorker.h"

namespace plx {
namespace timeline_scale_test {

// The strip of a view 600 high, 1500 wide; the dated span starts at 400 (both areas shown).
constexpr double kTop = 552;
constexpr double kBottom = 600;
constexpr double kXStart = 400;
constexpr double kMargin = 10;
constexpr double kWidth = 1000;

// Seconds since 1970 of a local date and time, as Qt's own calendar counts them.
double Seconds(QDate date, QTime time = QTime(0, 0)) {
    return double(QDateTime(date, time).toSecsSinceEpoch());
}

STime At(QDate date, QTime time = QTime(0, 0)) { return STime(Seconds(date, time)); }

TimelineScaleSpan Span(STime first, STime last, double width = kWidth) {
    TimelineScaleSpan span;
    span.first = first;
    span.last = last;
    span.xNoDate = 0;
    span.xOutOfRange = 200;
    span.xStart = kXStart;
    span.margin = kMargin;
    span.width = width;
    return span;
}

// The x at which the scale places a moment: what DateFor inverts.
double XFor(double seconds, double first, double last, double width = kWidth) {
    return kMargin + kXStart + (seconds - first) / (last - first) * width;
}

// One straight line drawn through the context, from its recorded MoveTo and LineTo.
struct Line {
    double x1, y1, x2, y2;
};

std::vector<Line> LinesOf(std::vector<std::string> const& calls) {
    std::vector<Line> lines;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        Line l{};
        if (std::sscanf(calls[i].c_str(), "MoveTo %lf %lf", &l.x1, &l.y1) == 2 &&
            std::sscanf(calls[i + 1].c_str(), "LineTo %lf %lf", &l.x2, &l.y2) == 2)
            lines.push_back(l);
    }
    return lines;
}

struct Text {
    double x;
    std::string text;
};

std::vector<Text> TextsOf(std::vector<std::string> const& calls) {
    std::vector<Text> texts;
    for (std::string const& call : calls) {
        double x = 0, y = 0;
        int used = 0;
        if (std::sscanf(call.c_str(), "ShowText %lf %lf %n", &x, &y, &used) == 2 && used > 0) {
            std::string text = call.substr(std::size_t(used));
            if (text.size() >= 2) text = text.substr(1, text.size() - 2);
            texts.push_back({x, text});
        }
    }
    return texts;
}

// What the tics of one drawing were, sorted by kind, each as the x it was drawn at.
struct Tics {
    std::vector<double> grid;   // through the strip
    std::vector<double> up;     // up the view above the strip
    std::vector<double> major;  // the lower two thirds
    std::vector<double> minor;  // the lower third
};

Tics TicsOf(std::vector<std::string> const& calls) {
    Tics tics;
    double const major = (2 * kTop + kBottom) / 3;
    double const minor = (kTop + 2 * kBottom) / 3;
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.001; };
    for (Line const& l : LinesOf(calls)) {
        if (!near(l.x1, l.x2)) continue;
        if (near(l.y1, 0) && near(l.y2, kTop))
            tics.up.push_back(l.x1);
        else if (near(l.y1, kTop) && near(l.y2, kBottom))
            tics.grid.push_back(l.x1);
        else if (near(l.y1, major) && near(l.y2, kBottom))
            tics.major.push_back(l.x1);
        else if (near(l.y1, minor) && near(l.y2, kBottom))
            tics.minor.push_back(l.x1);
    }
    return tics;
}

class TimelineScaleTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        test::GuiApplication();
        container = Make("Timeline");
    }

    // Draws the strip of frame right `right` over the span.
    std::vector<std::string> const& DrawStrip(TimelineScaleSpan const& span, double right = 1500) {
        scale.SetDC(&dc);
        scale.SetFrame(SRect(0, kTop, right, kBottom));
        scale.SetSpan(span);
        dc.Clear();
        scale.Draw(container);
        return dc.Calls();
    }

    Node* container = nullptr;
    RecordingDC dc;
    PlxTimelineScale scale;
};

void ExpectSameXs(std::vector<double> const& drawn, std::vector<double> const& expected,
                  double tolerance = 0.01) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_NEAR(drawn[i], expected[i], tolerance) << "tic " << i;
}

// ---- Which worker ---------------------------------------------------------------------------

struct ChoiceCase {
    std::string name;
    QDate first;
    QDate last;
    double width;
    std::optional<TimelineScaleUnit> unit;  // none: no worker
    long step;                              // years per tic of the decades' worker
};

class TimelineScaleChoiceTest : public TimelineScaleTest,
                                public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TimelineScaleChoiceTest, ChoosesTheWorkerByPointsPerDay) {
    ChoiceCase const& c = GetParam();
    scale.SetSpan(Span(At(c.first), At(c.last), c.width));
    std::unique_ptr<PlxTimelineScaleWorker> worker = PlxTimelineScaleWorker::CreateFor(scale);
    if (!c.unit) {
        EXPECT_EQ(worker, nullptr);
        return;
    }
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->Unit(), *c.unit);
    if (auto* decades = dynamic_cast<PlxTimelineScaleDecades*>(worker.get()))
        EXPECT_EQ(decades->Step(), c.step);
}

using U = TimelineScaleUnit;
INSTANTIATE_TEST_SUITE_P(
    Ranges, TimelineScaleChoiceTest,
    ::testing::Values(
        // 100 points a day.
        ChoiceCase{"TenDays", {2024, 3, 1}, {2024, 3, 11}, 1000, U::kDays, 0},
        // 200 points a day.
        ChoiceCase{"FiveDays", {2024, 3, 1}, {2024, 3, 6}, 1000, U::kHours, 0},
        // About 82 points a month.
        ChoiceCase{"OneYear", {2023, 1, 1}, {2024, 1, 1}, 1000, U::kMonths, 0},
        // A year about 33 points.
        ChoiceCase{"ThirtyYears", {1990, 1, 1}, {2020, 1, 1}, 1000, U::kYears, 0},
        // A year about 10 points: decades.
        ChoiceCase{"HundredYears", {1905, 1, 1}, {2005, 1, 1}, 1000, U::kDecades, 10},
        // Ten years a hundredth of a point: tics every 10,000 years, 10 points apart.
        ChoiceCase{"MillionYears", {-998001, 1, 1}, {2000, 1, 1}, 1000, U::kDecades, 10000},
        // A width of 0 or less, or an empty or backward range: nothing to spread.
        ChoiceCase{"NoWidth", {2024, 3, 1}, {2024, 3, 11}, 0, std::nullopt, 0},
        ChoiceCase{"Backward", {2024, 3, 11}, {2024, 3, 1}, 1000, std::nullopt, 0},
        ChoiceCase{"Empty", {2024, 3, 1}, {2024, 3, 1}, 1000, std::nullopt, 0}),
    [](auto const& info) { return info.param.name; });

TEST_F(TimelineScaleTest, UnderADayCountsHoursWhateverTheWidth) {
    for (double width : {1.0, 150.0, 1000000.0}) {
        scale.SetSpan(Span(At({2024, 3, 1}, {6, 0}), At({2024, 3, 1}, {18, 0}), width));
        auto worker = PlxTimelineScaleWorker::CreateFor(scale);
        ASSERT_NE(worker, nullptr) << width;
        EXPECT_EQ(worker->Unit(), TimelineScaleUnit::kHours) << width;
    }
}

TEST_F(TimelineScaleTest, ARangeWithoutARealFirstOrLastGetsNoTics) {
    // No note with a date: the range stays never at both ends.
    DrawStrip(Span(STime::Never(), STime::Never()));
    EXPECT_TRUE(scale.GridPositions().empty());
    DrawStrip(Span(STime::Never(), At({2024, 3, 1})));
    EXPECT_TRUE(scale.GridPositions().empty());
}

// ---- Tic sequences, against Qt's calendar ----------------------------------------------------

TEST_F(TimelineScaleTest, TenDaysInAThousandPointsTicEveryDayAndLabelSundays) {
    QDate const first(2024, 3, 1);
    QDate const last = first.addDays(10);
    Tics const tics = TicsOf(DrawStrip(Span(At(first), At(last))));
    double const f = Seconds(first), l = Seconds(last);
    std::vector<double> sundays, others;
    for (QDate d = first; d < last; d = d.addDays(1))
        (d.dayOfWeek() == Qt::Sunday ? sundays : others).push_back(XFor(Seconds(d), f, l));
    ExpectSameXs(tics.grid, sundays);
    ExpectSameXs(tics.up, sundays);
    ExpectSameXs(scale.GridPositions(), sundays);
    ExpectSameXs(tics.minor, others);
    EXPECT_TRUE(tics.major.empty());
    // A short date beside each grid tic.
    std::vector<Text> const texts = TextsOf(dc.Calls());
    std::vector<double> labelled;
    for (Text const& t : texts)
        if (t.text != PlxTimelineScale::kNoDate && t.text != PlxTimelineScale::kOutOfRange)
            labelled.push_back(t.x - PlxTimelineScaleWorker::kLabelInset);
    ExpectSameXs(labelled, sundays);
}

TEST_F(TimelineScaleTest, FiveDaysTicEachHourAtOneMinutePast) {
    QDate const first(2024, 3, 1);
    QDate const last = first.addDays(5);
    Tics const tics = TicsOf(DrawStrip(Span(At(first), At(last))));
    double const f = Seconds(first), l = Seconds(last);
    std::vector<double> grid, major, minor;
    for (QDate d = first; d < last; d = d.addDays(1)) {
        for (int h = 0; h < 24; ++h) {
            double const x = XFor(Seconds(d, QTime(h, 1)), f, l);
            (h == 0 ? grid : h == 12 ? major : minor).push_back(x);
        }
    }
    ExpectSameXs(tics.grid, grid);
    ExpectSameXs(tics.major, major);
    ExpectSameXs(tics.minor, minor);
}

TEST_F(TimelineScaleTest, AHundredYearsTicEachDecadeWithCenturiesLabelled) {
    QDate const first(1905, 1, 1), last(2005, 1, 1);
    Tics const tics = TicsOf(DrawStrip(Span(At(first), At(last))));
    double const f = Seconds(first), l = Seconds(last);
    // From the decade after first's: 1910, 1920 ... 2000.
    std::vector<double> grid, major, minor;
    for (int year = 1910; year < 2005; year += 10) {
        double const x = XFor(Seconds(QDate(year, 1, 1)), f, l);
        (year % 100 == 0 ? grid : year % 50 == 0 ? major : minor).push_back(x);
    }
    ExpectSameXs(tics.grid, grid);
    ExpectSameXs(tics.major, major);
    ExpectSameXs(tics.minor, minor);
    std::vector<Text> const texts = TextsOf(dc.Calls());
    ASSERT_EQ(texts.size(), 3u);  // NO DATE, OUT OF RANGE, 2000
    EXPECT_EQ(texts.back().text, "2000");
}

TEST_F(TimelineScaleTest, ThirtyYearsLabelEachYearWhereTheLabelFits) {
    QDate const first(1990, 1, 1), last(2020, 1, 1);
    // The strip ends 10 points after the dated span: the last tics are too near it for labels.
    double const right = kXStart + kMargin + kWidth + 10;
    Tics const tics = TicsOf(DrawStrip(Span(At(first), At(last)), right));
    double const f = Seconds(first), l = Seconds(last);
    std::vector<double> years;
    std::vector<std::string> labels;
    for (int year = 1990; year < 2020; ++year) {
        double const x = XFor(Seconds(QDate(year, 1, 1)), f, l);
        years.push_back(x);
        if (right - (x + PlxTimelineScaleWorker::kLabelInset) > 50)
            labels.push_back(std::to_string(year));
    }
    ExpectSameXs(tics.grid, years);
    ASSERT_LT(labels.size(), years.size());  // some were dropped
    std::vector<std::string> drawn;
    for (Text const& t : TextsOf(dc.Calls()))
        if (t.text != PlxTimelineScale::kNoDate && t.text != PlxTimelineScale::kOutOfRange)
            drawn.push_back(t.text);
    EXPECT_EQ(drawn, labels);
}

TEST_F(TimelineScaleTest, AMillionYearsCostsNoMoreThanTheStripIsWide) {
    QDate const first(-998001, 1, 1), last(2000, 1, 1);  // astronomical -998000 to 2000
    std::vector<std::string> const& calls = DrawStrip(Span(At(first), At(last)));
    Tics const tics = TicsOf(calls);
    double const f = Seconds(first), l = Seconds(last);
    // Every 10,000 years from -990,000 to 0; grid and label every 100,000.
    std::vector<double> grid, rest;
    for (long year = -990000; year < 2000; year += 10000) {
        QDate const d(year <= 0 ? int(year) - 1 : int(year), 1, 1);
        (year % 100000 == 0 ? grid : rest).push_back(XFor(Seconds(d), f, l));
    }
    ExpectSameXs(tics.grid, grid, 0.05);
    EXPECT_EQ(tics.major.size() + tics.minor.size(), rest.size());
    // A handful of calls per tic, however long the range.
    EXPECT_LT(calls.size(), 40 * (grid.size() + rest.size()));
}

TEST_F(TimelineScaleTest, TheAreasAreNamedOnlyWhileTheyHaveAWidth) {
    TimelineScaleSpan span = Span(At({2024, 3, 1}), At({2024, 3, 11}));
    auto names = [&] {
        std::vector<std::string> found;
        for (Text const& t : TextsOf(DrawStrip(span)))
            if (t.text == PlxTimelineScale::kNoDate || t.text == PlxTimelineScale::kOutOfRange)
                found.push_back(t.text);
        return found;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"NO DATE", "OUT OF RANGE"}));
    span.xOutOfRange = 0;
    span.xStart = 200;
    EXPECT_EQ(names(), (std::vector<std::string>{"OUT OF RANGE"}));
    span.xStart = 0;
    EXPECT_TRUE(names().empty());
}

TEST_F(TimelineScaleTest, TheStripTakesTheContainersScaleColours) {
    NodeFacade(container).Set("TimelineScaleColor", "#204060");
    NodeFacade(container).Set("TimelineScaleColor2", "#f0f0f0");
    std::vector<std::string> const& calls = DrawStrip(Span(At({2024, 3, 1}), At({2024, 3, 11})));
    bool found = false;
    for (std::string const& call : calls)
        found =
            found || call.rfind("DrawLinearGradient #204060 1 #f0f0f0 1 750 600 750 552", 0) == 0;
    EXPECT_TRUE(found);
    // Black reads on a light top colour.
    EXPECT_EQ(scale.LabelColor(), PColor::Black());
}

// ---- Moments the calendar cannot move on from ------------------------------------------------

// A worker whose next tic is no later than the last.
class StuckWorker : public PlxTimelineScaleWorker {
public:
    StuckWorker(PlxTimelineScale& scale, double step)
        : PlxTimelineScaleWorker(scale), step_(step) {}
    TimelineScaleUnit Unit() const override { return TimelineScaleUnit::kDays; }
    STime StartTime() const override { return First(); }
    STime Advance() const override { return TheTime().AddSeconds(step_); }
    int made = 0;
    bool IsGridTic() const override {
        const_cast<StuckWorker*>(this)->made++;
        return true;
    }

private:
    double step_;
};

TEST_F(TimelineScaleTest, AWorkerStopsWhenTheMomentDoesNotMoveOn) {
    scale.SetDC(&dc);
    scale.SetFrame(SRect(0, kTop, 1500, kBottom));
    scale.SetSpan(Span(At({2024, 3, 1}), At({2024, 3, 11})));
    for (double step : {0.0, -86400.0}) {
        StuckWorker worker(scale, step);
        worker.Draw();
        EXPECT_EQ(worker.made, 1) << step;
    }
}

TEST_F(TimelineScaleTest, DatesFarPastAndFarFutureEndInBoundedWork) {
    // Beyond what the calendar counts: whatever it answers, the walk ends and every grid
    // position is a real number on the strip.
    double const far[] = {-1e17, -6e13, -1e12, 0, 1e12, 6e13, 1e17};
    for (double a : far) {
        for (double b : far) {
            DrawStrip(Span(STime(a), STime(b)));
            EXPECT_LE(scale.GridPositions().size(), 1500u + 16u) << a << " " << b;
            for (double x : scale.GridPositions()) {
                EXPECT_TRUE(std::isfinite(x)) << a << " " << b;
                EXPECT_LE(x, 1500) << a << " " << b;
            }
        }
    }
}

}  // namespace timeline_scale_test
}  // namespace plx
