#include "views/timeline/PlxTimelineScaleWorker.h"

#include <cmath>
#include <limits>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "platform/core/MainQueue.h"
#include "views/timeline/PlxTimelineScale.h"

namespace plx {

namespace {

constexpr double kSecondsPerDay = 86400;
// Above this many points a day the scale counts hours, above the next days; a month wider than
// 50 points counts months, a year wider than 30 points years; decades otherwise.
constexpr double kHoursAbove = 120;
constexpr double kDaysAbove = 10;
constexpr double kMonthWider = 50;
constexpr double kYearWider = 30;

// The year as astronomers count it, so that years before the common era keep their order:
// 1 BC is 0, 44 BC is -43.
long AstronomicalYear(STime const& moment) {
    STime::Components const parts = moment.GetComponents(STime::kEra | STime::kYear);
    if (parts.year == STime::Components::kUndefined) return 0;
    return parts.era == 0 ? 1 - parts.year : parts.year;
}

// Midnight (or the time given) on a local day; a day or month past its end rolls over.
STime Moment(long month, long day, long year, long hour = 0, long minute = 0) {
    return STime(month, day, year, hour, minute, 0);
}

// The largest multiple of step at or below year.
long FloorToStep(long year, long step) {
    long q = year / step;
    if (year % step != 0 && year < 0) --q;
    return q * step;
}

bool MultipleOf(long year, long step) { return step > 0 && year % step == 0; }

}  // namespace

std::unique_ptr<PlxTimelineScaleWorker> PlxTimelineScaleWorker::CreateFor(PlxTimelineScale& scale) {
    TimelineScaleSpan const& span = scale.Span();
    if (span.first.IsNever() || span.last.IsNever()) return nullptr;
    double const seconds = span.last.SecondsSince(span.first);
    if (!std::isfinite(seconds) || seconds <= 0) return nullptr;
    if (!std::isfinite(span.width) || span.width <= 0) return nullptr;
    if (!std::isfinite(span.xStart) || !std::isfinite(span.margin)) return nullptr;

    double const days = span.last.DaysSince(span.first);
    if (!(days >= 1)) return std::make_unique<PlxTimelineScaleHours>(scale);
    double const p = span.width / days;
    if (p > kHoursAbove) return std::make_unique<PlxTimelineScaleHours>(scale);
    if (p > kDaysAbove) return std::make_unique<PlxTimelineScaleDays>(scale);
    if (30 * p > kMonthWider) return std::make_unique<PlxTimelineScaleMonths>(scale);
    if (360 * p > kYearWider) return std::make_unique<PlxTimelineScaleYears>(scale);
    // Ten years, or the smallest power of ten of years that keeps the tics apart: over a
    // million years decades would be a tic every hundredth of a point.
    double const pointsPerYear = span.width / (seconds / (kSecondsPerDay * 365.2425));
    long step = 10;
    while (step < std::numeric_limits<long>::max() / 10 && step * pointsPerYear < kMinimumYearStep)
        step *= 10;
    return std::make_unique<PlxTimelineScaleDecades>(scale, step);
}

PlxTimelineScaleWorker::PlxTimelineScaleWorker(PlxTimelineScale& scale) : scale_(scale) {}

STime const& PlxTimelineScaleWorker::First() const { return scale_.Span().first; }
STime const& PlxTimelineScaleWorker::Last() const { return scale_.Span().last; }
double PlxTimelineScaleWorker::Interval() const { return Last().SecondsSince(First()); }
SRect const& PlxTimelineScaleWorker::Frame() const { return scale_.Frame(); }
DC* PlxTimelineScaleWorker::GetDC() const { return scale_.GetDC(); }
PColor PlxTimelineScaleWorker::LabelColor() const { return scale_.LabelColor(); }

void PlxTimelineScaleWorker::Draw() {
    platform::AssertMainThread();
    double const interval = Interval();
    if (!std::isfinite(interval) || interval <= 0) return;
    SRect const& frame = Frame();
    // Tics lie at least a point apart in the dated span; the allowance covers the tic before
    // first and moments the calendar cannot move on from properly.
    double const room = frame.Right() - scale_.Span().xStart;
    long const most = std::isfinite(room) ? static_cast<long>(std::max(0.0, room)) + 16 : 16;
    theTime_ = StartTime();
    xpos_ = scale_.Span().xStart;
    for (long made = 0; theTime_ < Last() && frame.Right() > xpos_ && made < most; ++made) {
        xpos_ = XPositionForTime();
        if (!std::isfinite(xpos_)) return;
        Tic();
        STime const next = Advance();
        if (!(next.SecondsSince(theTime_) > 0)) return;
        theTime_ = next;
    }
}

double PlxTimelineScaleWorker::XPositionForTime() const {
    TimelineScaleSpan const& span = scale_.Span();
    return span.margin + span.xStart + theTime_.SecondsSince(First()) / Interval() * span.width;
}

void PlxTimelineScaleWorker::Tic() {
    if (xpos_ < scale_.Span().xStart) return;
    if (IsGridTic()) {
        TicAndGrid();
        Label();
    } else if (IsMajorTic()) {
        MajorTic();
    } else {
        MinorTic();
    }
}

void PlxTimelineScaleWorker::TicAndGrid() {
    SRect const& frame = Frame();
    paint::Draw(GetDC(), xpos_, frame.Top(), xpos_, frame.Bottom());
    DrawTic();
}

void PlxTimelineScaleWorker::DrawTic() {
    {
        StDrawingState saved(GetDC());
        paint::Stroke(GetDC(), kGridTicColor);
        paint::Draw(GetDC(), xpos_, 0, xpos_, Frame().Top());
    }
    scale_.AddGridPosition(xpos_);
}

void PlxTimelineScaleWorker::MajorTic() {
    SRect const& frame = Frame();
    paint::Draw(GetDC(), xpos_, (2 * frame.Top() + frame.Bottom()) / 3, xpos_, frame.Bottom());
}

void PlxTimelineScaleWorker::MinorTic() {
    SRect const& frame = Frame();
    paint::Draw(GetDC(), xpos_, (frame.Top() + 2 * frame.Bottom()) / 3, xpos_, frame.Bottom());
}

void PlxTimelineScaleWorker::LabelTic() {
    SRect const& frame = Frame();
    Label(theTime_.AsExportString("l"),
          SRect(xpos_ + kLabelInset, frame.Top(), frame.Right(), frame.Bottom()));
}

void PlxTimelineScaleWorker::LabelYear() {
    SRect const& frame = Frame();
    Label(theTime_.AsExportString("y"),
          SRect(xpos_ + kLabelInset, frame.Top(), frame.Right(), frame.Bottom()));
}

void PlxTimelineScaleWorker::Label(std::string const& text, SRect const& box) {
    if (!(box.Width() > kMinimumLabelWidth)) return;
    std::unique_ptr<PStyle> style =
        PStyle::CreateStyleFor(PlxTimelineScale::kFontName, PlxTimelineScale::kFontSize,
                               LabelColor(), TextTraits{}, Alignment::Left, 0);
    paint::DrawLineP(GetDC(), box, text, Alignment::Left, style.get());
}

// ---- Hours ---------------------------------------------------------------------------------

STime PlxTimelineScaleHours::StartTime() const {
    // A minute past the hour, so that a day whose clocks jump still has its tics in order.
    STime::Components const day =
        First().GetComponents(STime::kYear | STime::kMonth | STime::kDay | STime::kEra);
    return Moment(day.month, day.day, AstronomicalYear(First()), 0, 1);
}

STime PlxTimelineScaleHours::Advance() const {
    int const hour = theTime_.Hour();
    if (hour < 23) return theTime_.SetTime(hour + 1, theTime_.Minute());
    STime::Components const day =
        theTime_.GetComponents(STime::kYear | STime::kMonth | STime::kDay | STime::kEra);
    return Moment(day.month, day.day + 1, AstronomicalYear(theTime_), 0, 1);
}

bool PlxTimelineScaleHours::IsGridTic() const { return theTime_.Hour() == 0; }
bool PlxTimelineScaleHours::IsMajorTic() const { return theTime_.Hour() == 12; }

// ---- Days ----------------------------------------------------------------------------------

STime PlxTimelineScaleDays::StartTime() const {
    return Moment(First().Month(), First().Day(), AstronomicalYear(First()));
}

STime PlxTimelineScaleDays::Advance() const {
    return Moment(theTime_.Month(), theTime_.Day() + 1, AstronomicalYear(theTime_));
}

bool PlxTimelineScaleDays::IsGridTic() const { return theTime_.DayOfWeek() == 1; }

// ---- Months --------------------------------------------------------------------------------

STime PlxTimelineScaleMonths::StartTime() const {
    return Moment(First().Month(), 1, AstronomicalYear(First()));
}

STime PlxTimelineScaleMonths::Advance() const {
    return Moment(theTime_.Month() + 1, 1, AstronomicalYear(theTime_));
}

// ---- Years ---------------------------------------------------------------------------------

STime PlxTimelineScaleYears::StartTime() const { return Moment(1, 1, AstronomicalYear(First())); }

STime PlxTimelineScaleYears::Advance() const {
    return Moment(1, 1, AstronomicalYear(theTime_) + 1);
}

// ---- Decades and wider steps ---------------------------------------------------------------

PlxTimelineScaleDecades::PlxTimelineScaleDecades(PlxTimelineScale& scale, long step)
    : PlxTimelineScaleWorker(scale), step_(step > 0 ? step : 10) {}

STime PlxTimelineScaleDecades::StartTime() const {
    // The first year of the step after first's: first in 1987 gives 1990, in 1990 gives 2000.
    return Moment(1, 1, FloorToStep(AstronomicalYear(First()), step_) + step_);
}

STime PlxTimelineScaleDecades::Advance() const {
    return Moment(1, 1, AstronomicalYear(theTime_) + step_);
}

bool PlxTimelineScaleDecades::IsGridTic() const {
    return MultipleOf(AstronomicalYear(theTime_), 10 * step_);
}

bool PlxTimelineScaleDecades::IsMajorTic() const {
    return MultipleOf(AstronomicalYear(theTime_), 5 * step_);
}

}  // namespace plx
