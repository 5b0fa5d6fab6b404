#pragma once

// The date popover: the month and year, buttons for the previous and next month, "Today" and
// "Tomorrow", and a month grid in which the user clicks a day. A picker serves one opening: its
// opener observes kDatePicked on the default notification centre and opens it with ForView.
// The chosen day travels back only as that notification, with the opener as its object and
// "seconds" (since 1970) for the chosen moment; the popover then closes, and closing posts it
// once more without "seconds", which ends the opening.
//
// Dates are moments in the local time zone, on Qt's Gregorian calendar; the grid's columns run
// from Sunday to Saturday, and its rows are the weeks so counted. A month step keeps the day and
// the time of day, and a day the new month lacks runs on into the month after it.
//
// Main thread only.

#include <QDateTime>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;

namespace plx::platform {

class Popover;

inline constexpr char kDatePicked[] = "com.morlenby.plenthorn.datePicker";

// What the picker asks of the program's own dates.
class DateWords {
public:
    virtual ~DateWords() = default;
    // The month and year shown above the grid.
    virtual std::string MonthTitle(int64_t secondsSince1970) const = 0;
    // The moment "tomorrow" stands for.
    virtual int64_t Tomorrow() const = 0;
};

// The month grid. The day the user presses and releases on becomes the chosen date.
class PlxDatePickerView : public QWidget {
public:
    using ChoseDate = std::function<void(QDateTime const& chosen)>;

    explicit PlxDatePickerView(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Shows the month of `date` with `date` as the chosen day.
    void ForDate(QDateTime const& date);
    void NextMonth();
    void PreviousMonth();
    void SetChoseDate(ChoseDate handler) { choseDate_ = std::move(handler); }

    QDateTime const& Date() const { return date_; }
    QDateTime const& ChosenDate() const { return chosenDate_; }
    int TrackingDay() const { return trackingDay_; }
    bool Inside() const { return inside_; }

    int DaysInMonth() const;
    double WeeksInMonth() const;
    // 0 for Sunday to 6 for Saturday.
    int FirstDayOfMonth() const;
    double RowHeight() const;
    double ColWidth() const;
    bool IsChosenMonth() const;
    QRectF CalendarForDay(int column, int row) const;

    // `date` moved by whole months, its day and time of day kept; a day the month lacks runs
    // on into the next month.
    static QDateTime StepMonths(QDateTime const& date, int months);
    // `date` on another day of its month, its time of day kept.
    static QDateTime ForDay(QDateTime const& date, int day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The day counted from the column and row under the point, in or out of the month.
    int DayAt(QPointF const& point, int* column, int* row) const;

    QDateTime date_;
    QDateTime chosenDate_;
    int trackingDay_ = 0;
    bool inside_ = false;
    ChoseDate choseDate_;
};

class PlxDatePicker {
public:
    // `opener` is the identity the notifications carry.
    PlxDatePicker(std::unique_ptr<DateWords> words, void const* opener);
    ~PlxDatePicker();
    PlxDatePicker(PlxDatePicker const&) = delete;
    PlxDatePicker& operator=(PlxDatePicker const&) = delete;

    // Shows the month of the moment beside `view`'s right edge, unless the popover is up.
    void ForView(QWidget& view, int64_t secondsSince1970);

    // Called once the popover has closed and its opener has heard so.
    void SetDidClose(std::function<void()> handler) { didClose_ = std::move(handler); }

    void NextMonth();
    void PreviousMonth();
    void Today();
    void Tomorrow();

    QDateTime const& Date() const { return date_; }
    PlxDatePickerView& Calendar() const { return *calendar_; }
    QLabel& MonthField() const { return *monthField_; }
    Popover& GetPopover() const { return *popover_; }

private:
    void Update();
    void ShowDay(QDateTime const& day);
    void Post(std::optional<int64_t> seconds);

    std::unique_ptr<DateWords> words_;
    void const* opener_;
    QDateTime date_;
    std::unique_ptr<Popover> popover_;
    std::function<void()> didClose_;
    PlxDatePickerView* calendar_ = nullptr;  // owned by the popover's content
    QLabel* monthField_ = nullptr;           // likewise
};

}  // namespace plx::platform
