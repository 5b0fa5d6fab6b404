/*
 * Turns a note's dates into a horizontal position and a bar length, and an x back into a date.
 * Initialize sets the geometry; the range and the attribute names must be set as well before a
 * position means anything, since the calculations read them all. Undated and out-of-range notes
 * are sorted out first and get a place in their own areas. The other notes are placed by how far
 * their start, clamped to the range, lies from the first moment.
 */
#include "drawing/layout/TimelineInfo.h"

#include <cmath>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/LayoutInfo.h"
#include "model/NodeFacade.h"
#include "model/NodeSettings.h"

namespace plx {

namespace timeline_info {

constexpr double kViewMargin = 32.0;
constexpr double kMargin = 10.0;
constexpr double kMinWidth = 150.0;
constexpr float kLabelFontSize = 18.0f;
constexpr float kFallbackFontSize = 11.0f;

}  // namespace timeline_info

std::string TimelineInfo::AttributeNamed(Node const* container, char const* setting,
                                         char const* fallback) {
    std::string const name = NodeFacade(container).GetString(setting);
    return AttributeInfo(container).HasAttribute(name) ? name : fallback;
}

TimelineInfo::TimelineInfo() = default;
TimelineInfo::~TimelineInfo() = default;

void TimelineInfo::Initialize() {
    xNoDate_ = 0;
    xOutOfRange_ = kAreaWidth;
    xStart_ = 2 * kAreaWidth;
    margin_ = timeline_info::kMargin;
    viewMargin_ = timeline_info::kViewMargin;
    minWidth_ = timeline_info::kMinWidth;
    // Zero means that no width has been set yet; another value is kept, so a zoom lasts through
    // the next pass.
    if (width_ == 0) width_ = kDefaultWidth;
}

void TimelineInfo::For(Node const* container) {
    if (!container) {
        background_ = PColor::White();
        timelineColor_ = PColor("#cccccc");
        bandLabelColor_ = PColor::Black();
        bandLabelColor_.SetAlpha(0.25);
        return;
    }
    NodeFacade const facade(container);
    background_ = facade.GetColor("MapBackgroundColor");
    timelineColor_ = facade.GetColor("TimelineColor");
    bandLabelColor_ = facade.GetColor("TimelineBandLabelColor");
    // The setting is a percentage: 25 gives an alpha of 0.25.
    bandLabelColor_.SetAlpha(static_cast<double>(facade.GetLong("TimelineBandLabelOpacity")) /
                             100.0);
    SetFont(
        std::make_unique<SFont>(NodeSettings(container).MapFont(), timeline_info::kLabelFontSize));
}

void TimelineInfo::SetFont(std::unique_ptr<SFont> font) {
    if (font.get() != font_.get()) font_ = std::move(font);
}

SFont TimelineInfo::GetFont() const {
    return font_ ? *font_ : SFont("HelveticaNeue", timeline_info::kFallbackFontSize);
}

STime TimelineInfo::StartOf(Node const* note) const {
    return NodeFacade(note).GetDate(startAttribute_);
}

STime TimelineInfo::EndOf(Node const* note) const {
    return NodeFacade(note).GetDate(endAttribute_);
}

STime TimelineInfo::Clamped(STime const& moment) const {
    // Never has to leave before the comparisons, or a missing date could come back as the first
    // moment of the range.
    if (moment.IsNever()) return moment;
    if (moment < first_) return first_;
    if (moment > last_) return last_;
    return moment;
}

double TimelineInfo::Span() const {
    if (first_.IsNever() || last_.IsNever()) return 0;
    double const span = last_.SecondsSince(first_);
    return std::isfinite(span) ? span : 0;
}

STime TimelineInfo::EffectiveStart(LayoutInfo const* info) const {
    return Clamped(StartOf(info->GetNode()));
}

STime TimelineInfo::EffectiveEnd(LayoutInfo const* info) const {
    STime const end = EndOf(info->GetNode());
    // A note without an end is a single moment: its end is its own clamped start, so its bar has
    // length 0.
    if (end.IsNever()) return EffectiveStart(info);
    return Clamped(end);
}

bool TimelineInfo::HasNoDate(Node const* note) const { return StartOf(note).IsNever(); }

bool TimelineInfo::HasNoDate(LayoutInfo const* info) const { return HasNoDate(info->GetNode()); }

// Overlapping the range is enough to be in it. With a range from 100 to 200 seconds, a note from
// 50 to 120 is in and gets clamped, while one from 50 to 90 is out. A start exactly on the last
// moment is still in.
bool TimelineInfo::IsOutOfRange(Node const* note) const {
    STime const start = StartOf(note);
    if (start.IsNever()) return false;
    if (start > last_) return true;
    STime end = EndOf(note);
    if (end.IsNever()) end = start;
    return end < first_;
}

bool TimelineInfo::IsOutOfRange(LayoutInfo const* info) const {
    return IsOutOfRange(info->GetNode());
}

double TimelineInfo::XPosition(LayoutInfo const* info) const {
    if (HasNoDate(info)) return xNoDate_ + margin_;
    if (IsOutOfRange(info)) return xOutOfRange_ + margin_;
    // A range without a real first or last places every dated note at the span's margin, as
    // a reversed range does.
    if (last_ < first_ || first_.IsNever() || last_.IsNever()) return xStart_ + margin_;
    double span = Span();
    // When first and last coincide, the clamped start equals first, so 0 / 1 puts the note at the
    // start of the span instead of dividing by zero.
    if (span == 0) span = 1;
    // With a span of 2000 seconds, a width of 1000 and xStart_ at 400, a start 500 seconds in
    // lands at 400 + 0.25 * 1000 = 650.
    double const s = EffectiveStart(info).SecondsSince(first_);
    return xStart_ + (s / span) * width_;
}

double TimelineInfo::XEnd(LayoutInfo const* info) const {
    double const span = Span();
    if (span == 0) return 0;
    if (HasNoDate(info) || IsOutOfRange(info)) return 0;
    double const length = EffectiveEnd(info).SecondsSince(EffectiveStart(info)) * width_ / span;
    return std::isfinite(length) ? length : 0;
}

double TimelineInfo::Width(LayoutInfo const* info) const {
    if (HasNoDate(info) || IsOutOfRange(info)) return xOutOfRange_ - xNoDate_;
    double const length = XEnd(info);
    // The minimum also covers a negative length, which an end before its start gives.
    return length > minWidth_ ? length : minWidth_;
}

STime TimelineInfo::DateFor(double x) const {
    // The negated test refuses a NaN width as well as zero and negative ones.
    if (!(width_ > 0) || !std::isfinite(x)) return STime::Never();
    if (first_.IsNever() || last_.IsNever()) return STime::Never();
    if (x < xStart_) x = xStart_;
    double const seconds =
        first_.SecondsSince1970() + (x - (xStart_ + margin_)) / width_ * last_.SecondsSince(first_);
    if (!std::isfinite(seconds)) return STime::Never();
    STime const moment(seconds);
    // A moment as far back as never would read back as never.
    if (moment.IsNever()) return STime::Never();
    return moment;
}

}  // namespace plx
