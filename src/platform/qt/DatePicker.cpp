/*
 * Shows a month grid in a popover and posts the day clicked there as a notification. The picker
 * and its grid keep a date of their own each; the picker moves both by the same steps, then
 * refreshes the month title, so title and grid agree. A press and release on one day runs the
 * grid's handler, which posts the day and closes the popover; closing posts a second notification
 * without a moment.
 */
#include "platform/qt/DatePicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/Popover.h"

namespace plx::platform {

namespace {

constexpr int kDaysInWeek = 7;
// The grid's lines and the pressed day: the fourth grey of the program's grey table.
QColor const kGridColor(0xcc, 0xcc, 0xcc);
QColor const kChosenColor(0xff, 0x00, 0x00);
// A cell of the grid.
constexpr int kCellWidth = 34;
// These two sizes serve the size hint alone; painting and hit testing divide the widget's actual
// size by columns and weeks.
constexpr int kCellHeight = 26;

// Local time matters here: the grid takes its day, month and year from this value's date.
QDateTime AtSecond(int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(); }

}  // namespace

// ---- The month grid ----------------------------------------------------------------------------

PlxDatePickerView::PlxDatePickerView(QWidget* parent)
    : QWidget(parent), date_(QDateTime::currentDateTime()), chosenDate_(date_) {
    // Qt then skips clearing the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("calendar"));
}

// Six rows of height are asked for whatever the month, so the size stays the same while stepping:
// 34 * 7 = 238 by 26 * 6 = 156.
QSize PlxDatePickerView::sizeHint() const { return {kCellWidth * kDaysInWeek, kCellHeight * 6}; }

void PlxDatePickerView::ForDate(QDateTime const& date) {
    date_ = date;
    chosenDate_ = date;
    update();
}

// The chosen date stays behind, so its red number shows again when the user steps back to its
// month.
void PlxDatePickerView::NextMonth() {
    date_ = StepMonths(date_, 1);
    update();
}

void PlxDatePickerView::PreviousMonth() {
    date_ = StepMonths(date_, -1);
    update();
}

// Counts months from year 0, then adds the day as an offset from the first of the new month. 31
// January 2023 plus one is month 24277, so year 2023 and month 2; 1 February plus 30 days is 3
// March. A step back from there gives 3 February, so steps do not undo each other at month ends.
QDateTime PlxDatePickerView::StepMonths(QDateTime const& date, int months) {
    QDate const day = date.date();
    int const month0 = day.year() * 12 + (day.month() - 1) + months;
    // Rounds down below zero too, which keeps the month in 1 to 12: a count of -1 gives year -1
    // and month 12.
    int const year = month0 >= 0 ? month0 / 12 : -((-month0 + 11) / 12);
    int const month = month0 - year * 12 + 1;
    QDateTime moved = date;
    moved.setDate(QDate(year, month, 1).addDays(day.day() - 1));
    return moved;
}

QDateTime PlxDatePickerView::ForDay(QDateTime const& date, int day) {
    QDateTime moved = date;
    moved.setDate(QDate(date.date().year(), date.date().month(), 1).addDays(day - 1));
    return moved;
}

int PlxDatePickerView::DaysInMonth() const { return date_.date().daysInMonth(); }

int PlxDatePickerView::FirstDayOfMonth() const {
    QDate const date = date_.date();
    // Qt counts Monday 1 to Sunday 7.
    return QDate(date.year(), date.month(), 1).dayOfWeek() % kDaysInWeek;
}

// Counts the blank cells before day 1 as well: 31 days starting on a Saturday make (6 + 31) / 7,
// so 6 rows, and 28 starting on a Sunday make 4.
double PlxDatePickerView::WeeksInMonth() const {
    // The weeks the grid's rows show, Sunday first, whatever week the locale starts with.
    return std::ceil((FirstDayOfMonth() + DaysInMonth()) / double(kDaysInWeek));
}

double PlxDatePickerView::ColWidth() const { return width() / double(kDaysInWeek); }

// Rows stretch to fill the height: at 156 pixels, six weeks get 26 each and four get 39.
double PlxDatePickerView::RowHeight() const { return height() / WeeksInMonth(); }

bool PlxDatePickerView::IsChosenMonth() const {
    return date_.date().month() == chosenDate_.date().month() &&
           date_.date().year() == chosenDate_.date().year();
}

QRectF PlxDatePickerView::CalendarForDay(int column, int row) const {
    return {column * ColWidth(), row * RowHeight(), ColWidth(), RowHeight()};
}

void PlxDatePickerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Also wipes the old numbers and the pressed day's grey, as nothing else clears the widget.
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(kGridColor, 1));
    for (int k = 1; k <= 6; ++k)
        painter.drawLine(QLineF(k * ColWidth(), 0, k * ColWidth(), height()));
    for (int k = 0; k <= 4; ++k)
        painter.drawLine(QLineF(0, k * RowHeight(), width(), k * RowHeight()));

    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPointSizeF(14);
    painter.setFont(font);
    // Day 1 starts in its weekday's column; the cells before it stay blank.
    int column = FirstDayOfMonth();
    int row = 0;
    bool const chosenMonth = IsChosenMonth();
    int const chosenDay = chosenDate_.date().day();
    for (int day = 1; day <= DaysInMonth(); ++day) {
        QRectF const cell = CalendarForDay(column, row);
        if (day == trackingDay_ && inside_) painter.fillRect(cell, kGridColor);
        painter.setPen(chosenMonth && day == chosenDay ? kChosenColor : QColor(Qt::black));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day));
        if (++column == kDaysInWeek) {
            column = 0;
            ++row;
        }
    }
}

int PlxDatePickerView::DayAt(QPointF const& point, int* column, int* row) const {
    *column = static_cast<int>(point.x() / ColWidth());
    *row = static_cast<int>(point.y() / RowHeight());
    // The inverse of the layout in paintEvent. In a month that starts on Wednesday (3), row 1,
    // column 0 is 7 + 0 - 3 + 1 = day 5, and row 0, column 0 is -2, which callers must reject.
    return *row * kDaysInWeek + *column - FirstDayOfMonth() + 1;
}

void PlxDatePickerView::mousePressEvent(QMouseEvent* event) {
    // A press that misses the month's days leaves nothing to release on.
    trackingDay_ = 0;
    inside_ = false;
    int column = 0;
    int row = 0;
    int const day = DayAt(event->position(), &column, &row);
    if (column < 0 || row < 0 || (row == 0 && column < FirstDayOfMonth()) || day < 1 ||
        day > DaysInMonth())
        return;
    trackingDay_ = day;
    inside_ = true;
    update();
}

void PlxDatePickerView::mouseMoveEvent(QMouseEvent* event) {
    // Zero means that no day was pressed.
    if (trackingDay_ == 0) return;
    int column = 0;
    int row = 0;
    // The mouse stays grabbed during a drag, so points outside arrive too. Without the bounds
    // test, column 7 of row 0 would count as column 0 of row 1.
    bool const inside = DayAt(event->position(), &column, &row) == trackingDay_ &&
                        rect().contains(event->position().toPoint());
    if (inside == inside_) return;
    inside_ = inside;
    update();
}

void PlxDatePickerView::mouseReleaseEvent(QMouseEvent*) {
    // Kept before the flag is cleared; the handler runs last, as the picker's handler closes the
    // popover around this grid.
    bool const chose = inside_;
    inside_ = false;
    update();
    if (!chose) return;
    chosenDate_ = ForDay(date_, trackingDay_);
    if (choseDate_) choseDate_(chosenDate_);
}

// ---- The popover -------------------------------------------------------------------------------

PlxDatePicker::PlxDatePicker(std::unique_ptr<DateWords> words, void const* opener)
    : words_(std::move(words)), opener_(opener), date_(QDateTime::currentDateTime()) {
    AssertMainThread();
    auto content = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(content.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* previous = new QToolButton(content.get());
    previous->setText(QStringLiteral("\u25C0"));
    previous->setAccessibleName(QStringLiteral("Previous Month"));
    auto* next = new QToolButton(content.get());
    next->setText(QStringLiteral("\u25B6"));
    next->setAccessibleName(QStringLiteral("Next Month"));
    monthField_ = new QLabel(content.get());
    monthField_->setAlignment(Qt::AlignCenter);
    top->addWidget(previous);
    top->addWidget(monthField_, 1);
    top->addWidget(next);
    column->addLayout(top);
    // The content owns the grid and the label; the plain pointers to them hold as long as the
    // popover keeps the content.
    calendar_ = new PlxDatePickerView(content.get());
    calendar_->setFixedSize(calendar_->sizeHint());
    column->addWidget(calendar_);
    auto* bottom = new QHBoxLayout;
    auto* today = new QPushButton(QStringLiteral("Today"), content.get());
    auto* tomorrow = new QPushButton(QStringLiteral("Tomorrow"), content.get());
    bottom->addWidget(today);
    bottom->addWidget(tomorrow);
    column->addLayout(bottom);

    // With the content as context, Qt drops these connections when the content is destroyed.
    QObject::connect(previous, &QToolButton::clicked, content.get(), [this] { PreviousMonth(); });
    QObject::connect(next, &QToolButton::clicked, content.get(), [this] { NextMonth(); });
    QObject::connect(today, &QPushButton::clicked, content.get(), [this] { Today(); });
    QObject::connect(tomorrow, &QPushButton::clicked, content.get(), [this] { Tomorrow(); });
    calendar_->SetChoseDate([this](QDateTime const& day) { ShowDay(day); });

    popover_ = std::make_unique<Popover>(std::move(content));
    popover_->SetDidClose([this] {
        Post(std::nullopt);
        if (didClose_) didClose_();
    });
    // The grid read the clock itself when it was made; this gives both the same moment.
    calendar_->ForDate(date_);
    Update();
}

PlxDatePicker::~PlxDatePicker() {
    // Its opener hears that the opening ended.
    didClose_ = nullptr;
    // Closing here, while the members still exist, lets the did-close handler post its
    // notification and find didClose_ empty.
    if (popover_->IsShown()) popover_->Close();
}

// With the popover already up, the month changes and the popover stays where it is.
void PlxDatePicker::ForView(QWidget& view, int64_t secondsSince1970) {
    AssertMainThread();
    date_ = AtSecond(secondsSince1970);
    calendar_->ForDate(date_);
    Update();
    if (!popover_->IsShown()) popover_->Show(view.rect(), view, PopoverEdge::kRight);
}

void PlxDatePicker::NextMonth() {
    date_ = PlxDatePickerView::StepMonths(date_, 1);
    calendar_->NextMonth();
    Update();
}

void PlxDatePicker::PreviousMonth() {
    date_ = PlxDatePickerView::StepMonths(date_, -1);
    calendar_->PreviousMonth();
    Update();
}

// Moves the grid and its mark but posts nothing: the user still has to click a day.
void PlxDatePicker::Today() {
    date_ = QDateTime::currentDateTime();
    calendar_->ForDate(date_);
    Update();
}

void PlxDatePicker::Tomorrow() {
    date_ = AtSecond(words_->Tomorrow());
    calendar_->ForDate(date_);
    Update();
}

void PlxDatePicker::Update() {
    monthField_->setText(QString::fromStdString(words_->MonthTitle(date_.toSecsSinceEpoch())));
}

void PlxDatePicker::ShowDay(QDateTime const& day) {
    // Posted before closing, so that the opener gets the day ahead of the notification that ends
    // the opening.
    Post(day.toSecsSinceEpoch());
    // One day per opening: the popover goes, which ends it.
    popover_->Close();
}

void PlxDatePicker::Post(std::optional<int64_t> seconds) {
    Notification notification{kDatePicked, opener_, {}};
    // Tests for presence, not for zero: 0 seconds is a real moment, and a missing entry marks the
    // close.
    if (seconds) notification.userInfo["seconds"] = *seconds;
    NotificationCenter::Default().Post(notification);
}

}  // namespace plx::platform
