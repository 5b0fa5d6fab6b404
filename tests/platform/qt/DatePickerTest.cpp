// The date popover: the month grid's layout and month steps, choosing a day with the mouse, the
// popover's buttons, and the notifications its opener hears.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimeZone>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/qt/DatePicker.h"
#include "platform/qt/Popover.h"
#include "support/CaseName.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

using test::operator<<;

// The default time of 9:30 lets a comparison of whole date-times also show that a step or a choice
// kept the time of day.
QDateTime LocalDay(int year, int month, int day, int hour = 9, int minute = 30) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

void PickerMouse(QWidget& view, QEvent::Type type, QPointF const& at) {
    // A release reports no button as still held, while a press or a move reports the left one.
    Qt::MouseButtons const held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // Delivered before the call returns, so a test can check the view's state on its next line.
    QCoreApplication::sendEvent(&view, &event);
}

struct PickerMonthCase {
    char const* label;
    int year, month;
    // Counted from 0 for Sunday to 6 for Saturday, which is also the number of blank cells before
    // the 1st.
    int firstColumn;
    int weeks;
};

class DatePickerMonthTest : public ::testing::TestWithParam<PickerMonthCase> {
protected:
    // The test body builds a widget, which needs the application to exist first.
    void SetUp() override { test::WidgetApplication(); }
};

TEST_P(DatePickerMonthTest, TheFirstDaySitsInItsWeekdaysColumnAndTheRowsShareTheHeight) {
    PickerMonthCase const& c = GetParam();
    PlxDatePickerView view;
    view.resize(210, 120);
    // The 10th is just a day inside the month; the layout checked below depends on the month
    // alone.
    view.ForDate(LocalDay(c.year, c.month, 10));
    EXPECT_EQ(view.FirstDayOfMonth(), c.firstColumn);
    EXPECT_EQ(view.WeeksInMonth(), c.weeks);
    EXPECT_DOUBLE_EQ(view.RowHeight(), 120.0 / c.weeks);
    // Seven columns share the width of 210, 30 each. August 2026 starts in column 6 and takes 6
    // rows, so its first cell is at x 180 and is 30 by 20.
    EXPECT_EQ(view.CalendarForDay(c.firstColumn, 0),
              QRectF(c.firstColumn * 30.0, 0, 30, 120.0 / c.weeks));
}

// The weeks are the blanks before the 1st plus the month's days, in sevens, rounded up. May 2026
// has 5 + 31 = 36 cells and needs 6 rows; February 2026 has 0 + 28 and fits exactly in 4.
INSTANTIATE_TEST_SUITE_P(Months, DatePickerMonthTest,
                         ::testing::Values(PickerMonthCase{"StartsOnSunday", 2026, 3, 0, 5},
                                           PickerMonthCase{"StartsOnSaturday", 2026, 8, 6, 6},
                                           PickerMonthCase{"FebruaryFromASunday", 2026, 2, 0, 4},
                                           PickerMonthCase{"SixWeeks", 2026, 5, 5, 6}),
                         test::CaseName());

// The rows are Sunday-first weeks whatever week the user's locale starts with: under a
// Monday-first locale February 2015 (from a Sunday) still takes 4 rows and August 2015 (from a
// Saturday) 6.
TEST(DatePickerLocaleTest, AMondayFirstLocaleKeepsTheSundayFirstRows) {
    test::WidgetApplication();
    // Copies the current default locale, which is shared by the whole process, so that it can be
    // put back at the end.
    QLocale const before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Makes sure the locale really starts on Monday; otherwise the checks below would pass without
    // proving anything.
    ASSERT_EQ(QLocale().firstDayOfWeek(), Qt::Monday);
    PlxDatePickerView view;
    view.resize(210, 120);
    view.ForDate(LocalDay(2015, 2, 10));
    EXPECT_EQ(view.FirstDayOfMonth(), 0);
    // Monday-first rows would need 6 blanks before the 1st, 34 cells in all, and so 5 rows instead
    // of 4.
    EXPECT_EQ(view.WeeksInMonth(), 4);
    EXPECT_DOUBLE_EQ(view.RowHeight(), 30.0);
    view.ForDate(LocalDay(2015, 8, 10));
    // The row count cannot tell the two week orders apart here, since 5 + 31 and 6 + 31 cells both
    // take 6 rows. The column can: Saturday is 6 from Sunday but 5 from Monday.
    EXPECT_EQ(view.FirstDayOfMonth(), 6);
    EXPECT_EQ(view.WeeksInMonth(), 6);
    EXPECT_EQ(view.CalendarForDay(6, 0), QRectF(180, 0, 30, 20));
    QLocale::setDefault(before);
}

// August 2015: six weeks, day 1 alone in the top right cell, the 12th chosen in red.
TEST(DatePickerPictureTest, ASixWeekMonth) {
    test::WidgetApplication();
    PlxDatePickerView view;
    view.resize(210, 150);
    view.ForDate(LocalDay(2015, 8, 12));
    // Grabbing renders the widget into an image without showing it on screen.
    test::ExpectLooksLike(view.grab().toImage(),
                          test::FixturePicture("platform/qt", "date_picker_six_weeks"));
}

struct PickerStepCase {
    char const* label;
    QDateTime from;
    int months;
    QDateTime to;
};

class DatePickerStepTest : public ::testing::TestWithParam<PickerStepCase> {};

TEST_P(DatePickerStepTest, AStepKeepsTheDayAndTimeAndRunsOnPastTheMonthsEnd) {
    PickerStepCase const& c = GetParam();
    // The step is a static function of the date, so no view or application is needed.
    EXPECT_EQ(PlxDatePickerView::StepMonths(c.from, c.months), c.to);
}

// A day the target month lacks runs over into the month after. One month on from 31 January is 31
// February: with 28 days in 2026 that is 3 too many, so 3 March, and with 29 days in 2024 it is 2
// March. QDate::addMonths would stop at the end of February instead.
INSTANTIATE_TEST_SUITE_P(
    Steps, DatePickerStepTest,
    ::testing::Values(
        PickerStepCase{"Forward", LocalDay(2026, 3, 14), 1, LocalDay(2026, 4, 14)},
        PickerStepCase{"PastFebruarysEnd", LocalDay(2026, 1, 31), 1, LocalDay(2026, 3, 3)},
        PickerStepCase{"PastALeapFebruary", LocalDay(2024, 1, 31), 1, LocalDay(2024, 3, 2)},
        PickerStepCase{"IntoNextYear", LocalDay(2026, 12, 5), 1, LocalDay(2027, 1, 5)},
        PickerStepCase{"IntoLastYear", LocalDay(2026, 1, 5), -1, LocalDay(2025, 12, 5)}),
    test::CaseName());

// The grid of August 2026, which starts on a Saturday, in cells 30 by 20.
class DatePickerGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        view.resize(210, 120);
        // The 20th starts out as the chosen day, so a test can tell a choice that was kept from
        // one that was made.
        view.ForDate(LocalDay(2026, 8, 20));
        view.SetChoseDate([this](QDateTime const& day) { chosen.push_back(day); });
    }
    // The middle of a cell, well away from its edges: column 3 of row 2 gives the point 105, 50.
    static QPointF Cell(int column, int row) { return {column * 30 + 15.0, row * 20 + 10.0}; }

    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    PlxDatePickerView view;
    std::vector<QDateTime> chosen;
};

TEST_F(DatePickerGridTest, PressingDraggingOffAndBackAndReleasingChoosesThePressedDay) {
    // Day 12: row 1 holds days 2 to 8, row 2 days 9 to 15.
    PickerMouse(view, QEvent::MouseButtonPress, Cell(3, 2));
    // Column 3 of row 2 is cell 2 * 7 + 3 = 17 counting from 0; less the 6 blanks before the 1st
    // that makes day 12.
    EXPECT_EQ(view.TrackingDay(), 12);
    EXPECT_TRUE(view.Inside());
    // Leaving the pressed cell only drops the highlight. The press stays in progress, so coming
    // back sets it again.
    PickerMouse(view, QEvent::MouseMove, Cell(5, 4));
    EXPECT_FALSE(view.Inside());
    PickerMouse(view, QEvent::MouseMove, Cell(3, 2));
    EXPECT_TRUE(view.Inside());
    PickerMouse(view, QEvent::MouseButtonRelease, Cell(3, 2));
    ASSERT_EQ(chosen.size(), 1u);
    // The day comes from the mouse, but 9:30 comes from the date the view was given.
    EXPECT_EQ(chosen.front(), LocalDay(2026, 8, 12));
    EXPECT_EQ(view.ChosenDate(), LocalDay(2026, 8, 12));
    // The release ends the highlight even though it chose a day.
    EXPECT_FALSE(view.Inside());
}

TEST_F(DatePickerGridTest, ReleasingElsewhereChoosesNothingAndClearsTheHighlight) {
    PickerMouse(view, QEvent::MouseButtonPress, Cell(3, 2));
    // Column 0 of row 1 is day 2, a real day but not the pressed one, so releasing there must not
    // choose it.
    PickerMouse(view, QEvent::MouseMove, Cell(0, 1));
    PickerMouse(view, QEvent::MouseButtonRelease, Cell(0, 1));
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(view.Inside());
    EXPECT_EQ(view.ChosenDate(), LocalDay(2026, 8, 20));
}

// Departure: a press beside the month's days used to leave the last pressed day to drag back
// onto and choose; it leaves none.
TEST_F(DatePickerGridTest, PressesBesideTheMonthsDaysChooseNothing) {
    // A normal click on the 2nd comes first, so that there is an earlier pressed day which the
    // blank presses below could wrongly fall back on.
    PickerMouse(view, QEvent::MouseButtonPress, Cell(0, 1));
    EXPECT_EQ(view.TrackingDay(), 2);
    PickerMouse(view, QEvent::MouseButtonRelease, Cell(0, 1));
    ASSERT_EQ(chosen.size(), 1u);
    // Before the first, and after the last (the 31st is at column 1 of row 5).
    for (QPointF const& blank : {Cell(2, 0), Cell(2, 5)}) {
        PickerMouse(view, QEvent::MouseButtonPress, blank);
        // 0 stands for no day. By the same count column 2 of row 0 comes to -3 and column 2 of row
        // 5 to 32, both outside 1 to 31.
        EXPECT_EQ(view.TrackingDay(), 0);
        // Drags onto the 2nd, the day clicked before, and releases there; the count of choices
        // must stay at one.
        PickerMouse(view, QEvent::MouseMove, Cell(0, 1));
        PickerMouse(view, QEvent::MouseButtonRelease, Cell(0, 1));
    }
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(DatePickerGridTest, AnotherMonthMarksNoChosenDay) {
    EXPECT_TRUE(view.IsChosenMonth());
    // Stepping changes the month on show but not the chosen date, so coming back finds the chosen
    // day marked again.
    view.NextMonth();
    EXPECT_FALSE(view.IsChosenMonth());
    view.PreviousMonth();
    EXPECT_TRUE(view.IsChosenMonth());
}

// The month as "month/year", tomorrow a fixed moment.
class FixedDateWords : public DateWords {
public:
    // Digits without a leading zero, as in 3/2026, keep the titles the same under any locale.
    std::string MonthTitle(int64_t seconds) const override {
        return QDateTime::fromSecsSinceEpoch(seconds).toString("M/yyyy").toStdString();
    }
    // Unlike the real tomorrow, this gives a title and a chosen date that can be written into the
    // test.
    int64_t Tomorrow() const override { return LocalDay(2030, 6, 1).toSecsSinceEpoch(); }
};

// What the opener hears.
struct DatePosted {
    // Kept only to compare its address with the opener's.
    void const* object;
    // Empty when the notice carries no date, as the one for the end of an opening does.
    std::optional<int64_t> seconds;
};

class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        anchor.resize(120, 20);
        anchor.show();
        observation = Observation(
            NotificationCenter::Default(), kDatePicked, [this](Notification const& notification) {
                // Null when the notice has no such entry, which is recorded as an empty optional
                // instead of being read.
                int64_t const* seconds = notification.Get<int64_t>("seconds");
                heard.push_back(
                    {notification.object, seconds ? std::optional(*seconds) : std::nullopt});
            });
        picker = std::make_unique<PlxDatePicker>(std::make_unique<FixedDateWords>(), &anchor);
    }
    void TearDown() override {
        // The picker goes first, because dropping it while open posts a last notice. The
        // observation must then end here by hand: heard is declared after it and so would be
        // destroyed before it, leaving the callback with no list.
        picker.reset();
        observation = Observation();
    }
    std::string Title() const { return picker->MonthField().text().toStdString(); }
    // Finds a button by the text it shows and gives null if there is none, so callers check the
    // result before clicking.
    QPushButton* Button(char const* title) const {
        for (auto* button : picker->GetPopover().Content()->findChildren<QPushButton*>())
            if (button->text() == title) return button;
        return nullptr;
    }

    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    QWidget anchor;
    Observation observation;
    std::vector<DatePosted> heard;
    std::unique_ptr<PlxDatePicker> picker;
};

// Departure: the notification's object is the opener, the date goes as "seconds", so that one
// opening never takes another's date.
TEST_F(DatePickerTest, AChosenDayGoesToTheOpenerAndThePopoverClosesAfterIt) {
    // A time other than the 9:30 default, so that the posted seconds show whether the opener's own
    // time was kept.
    QDateTime const start = LocalDay(2026, 3, 14, 8, 15);
    picker->ForView(anchor, start.toSecsSinceEpoch());
    ASSERT_TRUE(picker->GetPopover().IsShown());
    EXPECT_EQ(Title(), "3/2026");
    PlxDatePickerView& grid = picker->Calendar();
    // March 2026 starts on a Sunday: the 20th is in column 5 of row 2.
    QPointF const day20(5.5 * grid.ColWidth(), 2.5 * grid.RowHeight());
    // With no blanks before the 1st, column 5 of row 2 is cell 19 counting from 0, and so the
    // 20th.
    PickerMouse(grid, QEvent::MouseButtonPress, day20);
    PickerMouse(grid, QEvent::MouseButtonRelease, day20);
    // Choosing posts twice and in this order: first the date, then the end of the opening without
    // one.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].object, &anchor);
    EXPECT_EQ(heard[0].seconds, LocalDay(2026, 3, 20, 8, 15).toSecsSinceEpoch());
    EXPECT_EQ(heard[1].object, &anchor);
    EXPECT_FALSE(heard[1].seconds.has_value());
    EXPECT_FALSE(picker->GetPopover().IsShown());
}

TEST_F(DatePickerTest, MonthStepsTodayAndTomorrowMoveTheGridAndPostNothing) {
    picker->ForView(anchor, LocalDay(2026, 1, 31).toSecsSinceEpoch());
    picker->NextMonth();
    // February is skipped because the 31st runs over it to 3 March.
    EXPECT_EQ(Title(), "3/2026");
    EXPECT_EQ(picker->Calendar().Date().date().month(), 3);
    picker->PreviousMonth();
    // The step back starts from 3 March, not from 31 January, and so lands on 3 February.
    EXPECT_EQ(Title(), "2/2026");

    ASSERT_NE(Button("Today"), nullptr);
    Button("Today")->click();
    QDate const today = QDate::currentDate();
    EXPECT_EQ(picker->Calendar().Date().date(), today);
    // Today moves the chosen day as well as the month on show, where a month step moves only the
    // latter.
    EXPECT_EQ(picker->Calendar().ChosenDate().date(), today);
    EXPECT_TRUE(picker->Calendar().IsChosenMonth());
    ASSERT_NE(Button("Tomorrow"), nullptr);
    Button("Tomorrow")->click();
    EXPECT_EQ(Title(), "6/2030");
    EXPECT_EQ(picker->Calendar().ChosenDate(), LocalDay(2030, 6, 1));
    // None of these steps counts as picking: the opener hears nothing and the popover stays open
    // until a day is clicked.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(picker->GetPopover().IsShown());
}

TEST_F(DatePickerTest, ClosingOrDroppingAnOpenPickerEndsTheOpeningOnce) {
    picker->ForView(anchor, LocalDay(2026, 3, 14).toSecsSinceEpoch());
    // Closing without a choice still tells the opener that the opening has ended, with no date.
    picker->GetPopover().Close();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].seconds.has_value());
    picker->ForView(anchor, LocalDay(2026, 3, 14).toSecsSinceEpoch());
    // Dropping an open picker ends its opening in the same way. A total of two notices also shows
    // that the first opening's end is not reported again.
    picker.reset();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].seconds.has_value());
}

}  // namespace
}  // namespace plx::platform
