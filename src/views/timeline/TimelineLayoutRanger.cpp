/*
 * Works out a timeline's dates and the room its left-hand areas take, keeping no values of its
 * own: each call fetches the settings record through the policy and reads or writes it there.
 * Without a record the getters answer never, 0 or false, and the setters do nothing. ChooseRange
 * sets both ends of the range and EnsureMinimumRange then widens one that came out as a single
 * moment. Dateless must run before OutOfRange, which builds on the x that Dateless stored.
 */
#include "views/timeline/TimelineLayoutRanger.h"

#include "drawing/layout/TimelineInfo.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace plx {

TimelineInfo* TimelineLayoutRanger::Timeline() const {
    return policy_ ? policy_->GetTimeline() : nullptr;
}

STime TimelineLayoutRanger::First() const {
    TimelineInfo* t = Timeline();
    return t ? t->First() : STime::Never();
}

STime TimelineLayoutRanger::Last() const {
    TimelineInfo* t = Timeline();
    return t ? t->Last() : STime::Never();
}

void TimelineLayoutRanger::SetFirst(STime const& moment) {
    if (TimelineInfo* t = Timeline()) t->SetFirst(moment);
}

void TimelineLayoutRanger::SetLast(STime const& moment) {
    if (TimelineInfo* t = Timeline()) t->SetLast(moment);
}

double TimelineLayoutRanger::XStart() const {
    TimelineInfo* t = Timeline();
    return t ? t->XStart() : 0;
}

void TimelineLayoutRanger::SetXStart(double x) {
    if (TimelineInfo* t = Timeline()) t->SetXStart(x);
}

double TimelineLayoutRanger::XOutOfRange() const {
    TimelineInfo* t = Timeline();
    return t ? t->XOutOfRange() : 0;
}

void TimelineLayoutRanger::SetXOutOfRange(double x) {
    if (TimelineInfo* t = Timeline()) t->SetXOutOfRange(x);
}

bool TimelineLayoutRanger::HasNoDate(Node const* note) const {
    TimelineInfo* t = Timeline();
    return t && t->HasNoDate(note);
}

bool TimelineLayoutRanger::IsOutOfRange(Node const* note) const {
    TimelineInfo* t = Timeline();
    return t && t->IsOutOfRange(note);
}

void TimelineLayoutRanger::ChooseRange(NodeVector const& notes, NodeFacade const& container) {
    TimelineInfo* t = Timeline();
    if (!t) return;
    std::string const start = t->StartAttribute();
    STime first = container.GetDate("TimelineStart");
    // Only start dates count here; an end date earlier than every start does not pull the range
    // back.
    if (first.IsNever()) first = notes.EarliestDate(start);
    t->SetFirst(first);
    STime const end = container.GetDate("TimelineEnd");
    if (!end.IsNever()) {
        // An end given by the container is taken exactly: notes do not stretch it and no padding
        // is added.
        t->SetLast(end);
        return;
    }
    STime last = notes.LatestDate(start);
    STime const latestEnd = notes.LatestDate(t->EndAttribute());
    // The later of the two wins, so the last bar's end counts as well as a later note that has
    // only a start.
    if (latestEnd > last) last = latestEnd;
    // A tenth of the range as padding; a range without a real end stays as it is, since never
    // moved by any number of seconds is a date no note has.
    if (!first.IsNever() && !last.IsNever()) {
        // With 50 days between first and last, last moves 5 days on. When both are the same moment
        // the padding is 0, and EnsureMinimumRange has to widen the range.
        long long const d = last - first;
        last = last.AddSeconds(static_cast<double>(d) / 10.0);
    }
    t->SetLast(last);
}

void TimelineLayoutRanger::Dateless(NodeVector const& notes) {
    bool any = false;
    for (Node const* note : notes)
        if (HasNoDate(note)) {
            any = true;
            break;
        }
    // Zero when every note has a date, so that the out-of-range area, or the dated span, begins at
    // the left edge.
    SetXOutOfRange(any ? TimelineInfo::kAreaWidth : 0);
}

void TimelineLayoutRanger::OutOfRange(NodeVector const& notes) {
    bool any = false;
    for (Node const* note : notes)
        if (IsOutOfRange(note)) {
            any = true;
            break;
        }
    // The dated span begins after whichever areas are in use: at 0 with neither, at one kAreaWidth
    // with either, at two with both.
    SetXStart(XOutOfRange() + (any ? TimelineInfo::kAreaWidth : 0));
}

void TimelineLayoutRanger::EnsureMinimumRange() {
    STime const first = First();
    STime const last = Last();
    // Only exact equality counts. A range from 10 March to 10 March becomes 3 to 17 March; one of
    // a few seconds stays as it is.
    if (!(last == first)) return;
    SetFirst(first.Add("-7 days"));
    SetLast(last.Add("7 days"));
}

}  // namespace plx
