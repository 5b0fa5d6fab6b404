/*
 * Runs the timeline's layout passes and turns gestures into changes of dates, bands and width.
 * Prepare chooses the date attributes, sends the notes through the bands and the ranger in
 * BandPass, and sizes the view to fit; Layout then places the adornments and installs item views.
 * The settings live in the layout map, reached through GetTimeline, while the container and the
 * bands are kept here between passes. The record named by Dragging() is left where the mouse put
 * it until MouseUp or LayoutAgain clears it.
 */
#include "views/timeline/TimelineLayoutPolicy.h"

#include <algorithm>
#include <cmath>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/layout/TimelineInfo.h"
#include "model/LinkBundle.h"
#include "model/NodePosition.h"
#include "model/NodeVector.h"
#include "views/timeline/TimelineLayoutMeasurement.h"
#include "views/timeline/TimelineLayoutRanger.h"
#include "views/timeline/TimelineLayoutTracker.h"

namespace plx {

namespace timeline_layout {
// The measurement has its own fallback of 32 for the same margin; the two must agree, or sizes
// would differ depending on which class was asked.
constexpr double kDefaultViewMargin = 32.0;
constexpr double kDefaultMinWidth = 150.0;
char const* const kStartDate = "StartDate";
char const* const kEndDate = "EndDate";
}  // namespace timeline_layout

TimelineLayoutPolicy::TimelineLayoutPolicy()
    : ranger_(std::make_unique<TimelineLayoutRanger>(this)),
      tracker_(std::make_unique<TimelineLayoutTracker>(this)) {}

TimelineLayoutPolicy::~TimelineLayoutPolicy() = default;

std::unique_ptr<TimelineLayoutPolicy> TimelineLayoutPolicy::MakeEmpty() const {
    return std::make_unique<TimelineLayoutPolicy>();
}

// Only the container and bands are carried over. The ranger and tracker each point back to their
// policy, so the copy needs the new ones its constructor makes.
std::unique_ptr<LayoutPolicy> TimelineLayoutPolicy::Clone() const {
    std::unique_ptr<TimelineLayoutPolicy> copy = MakeEmpty();
    copy->container_ = container_;
    copy->bands_ = bands_;
    return copy;
}

// ---- The settings record ----

TimelineInfo* TimelineLayoutPolicy::GetTimeline() const {
    // Null until there is a holder with a layout map. The getters below then fall back to
    // defaults, and the setters do nothing.
    LayoutHolder* holder = GetHolder();
    LayoutMap* map = holder ? holder->GetLayout() : nullptr;
    return map ? &map->GetTimeline() : nullptr;
}

std::string TimelineLayoutPolicy::StartAttribute() const {
    TimelineInfo* t = GetTimeline();
    return t ? t->StartAttribute() : timeline_layout::kStartDate;
}

std::string TimelineLayoutPolicy::EndAttribute() const {
    TimelineInfo* t = GetTimeline();
    return t ? t->EndAttribute() : timeline_layout::kEndDate;
}

void TimelineLayoutPolicy::SetStartAttribute(std::string const& name) {
    if (TimelineInfo* t = GetTimeline()) t->SetStartAttribute(name);
}

void TimelineLayoutPolicy::SetEndAttribute(std::string const& name) {
    if (TimelineInfo* t = GetTimeline()) t->SetEndAttribute(name);
}

bool TimelineLayoutPolicy::Locked() const {
    TimelineInfo* t = GetTimeline();
    return t && t->Locked();
}

void TimelineLayoutPolicy::Locked(bool flag) {
    if (TimelineInfo* t = GetTimeline()) t->SetLocked(flag);
}

double TimelineLayoutPolicy::MinWidth() const {
    TimelineInfo* t = GetTimeline();
    return t ? t->MinWidth() : timeline_layout::kDefaultMinWidth;
}

double TimelineLayoutPolicy::Width() const {
    TimelineInfo* t = GetTimeline();
    return t ? t->Width() : 0;
}

double TimelineLayoutPolicy::Margin() const {
    TimelineInfo* t = GetTimeline();
    return t ? t->Margin() : 0;
}

double TimelineLayoutPolicy::ViewMargin() const {
    TimelineInfo* t = GetTimeline();
    return t ? t->ViewMargin() : timeline_layout::kDefaultViewMargin;
}

SFont TimelineLayoutPolicy::GetFont(LayoutInfo const*) const {
    TimelineInfo* t = GetTimeline();
    return t ? t->GetFont() : SFont("HelveticaNeue", 11);
}

LayoutInfo* TimelineLayoutPolicy::GetInfo(Node const* note) const { return GetLayout()->Get(note); }

// The test for null matters: when nothing is dragged, Dragging() is null too, and a null record
// would otherwise count as dragged.
bool TimelineLayoutPolicy::IsDragging(LayoutInfo const* info) const {
    return info && Dragging() == info;
}

LinkBundle TimelineLayoutPolicy::LinksFor(Node const*) const { return LinkBundle(); }

// Has to run before BandPass, which hands the start attribute to the bands, and before IsEditable,
// which asks about that same attribute.
void TimelineLayoutPolicy::ChooseAttributes(Node const* container) {
    SetStartAttribute(TimelineInfo::AttributeNamed(container, "TimelineStartAttribute",
                                                   timeline_layout::kStartDate));
    SetEndAttribute(
        TimelineInfo::AttributeNamed(container, "TimelineEndAttribute", timeline_layout::kEndDate));
}

bool TimelineLayoutPolicy::IsEditable() const {
    return AttributeInfo(container_).AttributeIsEditable(StartAttribute());
}

// A start attribute that can't be edited locks the whole timeline. InitializeInfo copies the lock
// into the records, so it must be settled before they are measured.
void TimelineLayoutPolicy::SaveTimelineState() {
    Locked(!IsEditable());
    if (TimelineInfo* t = GetTimeline())
        t->SetBandLabels(Container().GetString("TimelineBandLabels"));
}

// ---- The passes ----

void TimelineLayoutPolicy::Prepare(PlxMapItemHolder* view, LayoutHolder* holder, Node* container) {
    LayoutPolicy::Prepare(view, holder, container);
    container_ = container;
    TimelineInfo* t = GetTimeline();
    if (!t) return;
    t->Initialize();
    t->For(container);
    ChooseAttributes(container);
    // Suspending agents needs a node to call it on, so without a container the pass runs directly.
    if (container)
        NodeFacade(container).WithAgentsSuspendedNoTimeout([this] { BandPass(); });
    else
        BandPass();
    // Must follow BandPass, since the height depends on where the bands end.
    UpdateBounds();
}

// The bands get a new measurement bound to this policy on each pass. One list of notes feeds both
// the bands and the ranger, so they work on the same set. Assemble comes last, once the range and
// the lock are settled, because the measurement reads x, bar length and lock from the settings.
void TimelineLayoutPolicy::BandPass() {
    bands_.ForMeasurement(std::make_shared<TimelineLayoutMeasurement>(this));
    bands_.StartAttribute(StartAttribute());
    NodeVector const notes = tracker_ ? tracker_->NodesInTimeline() : NodeVector();
    bands_.AssignNodes(notes);
    ranger_->ChooseRange(notes, Container());
    ranger_->Dateless(notes);
    ranger_->OutOfRange(notes);
    ranger_->EnsureMinimumRange();
    SaveTimelineState();
    bands_.Assemble();
}

void TimelineLayoutPolicy::Layout(PlxMapItemHolder* view, LayoutHolder* holder, Node* container) {
    LayoutPolicy::Layout(view, holder, container);
    // Adornments take their height from the finished bands, and that changes only their records.
    // Doing it before the views are installed lets those start from the final frames.
    PositionAdornments();
    PlxMapItemHolder* host = GetView();
    if (!host) return;
    GetLayout()->Apply([host](LayoutInfo* info) {
        if (info->IsValid() && info->InUse() && info->Visible()) host->InstallViewIfVisible(info);
    });
}

void TimelineLayoutPolicy::DoFinish(Node*) { RemoveUnusedNodes(); }

void TimelineLayoutPolicy::PositionAdornments() {
    PlxMapItemHolder* host = GetView();
    LayoutHolder* holder = GetHolder();
    if (!holder) return;
    // Without a view the adornments are still placed, against an empty rect.
    SRect const bounds = host ? host->PortRect() : SRect();
    bands_.Apply([&](TimelineBand const& band) {
        for (Node* note : band.Nodes()) {
            if (!NodeFacade(note).IsAdornment()) continue;
            LayoutInfo* info = holder->InfoFor(note);
            if (info->IsValid()) bands_.PositionAdornment(info, bounds);
        }
    });
}

// Keeps the width of the first rect and takes the greater height: 300 by 40 with 200 by 60 gives
// 300 by 60.
SRect TimelineLayoutPolicy::AdjustMargins(SRect const& rect, SRect const& other) const {
    SRect r = rect;
    if (other.Height() > r.Height()) r.SetHeight(other.Height());
    return r;
}

void TimelineLayoutPolicy::UpdateBounds() const {
    PlxMapItemHolder* view = GetView();
    if (!view) return;
    SRect const port = view->PortRect();
    // An empty port gives no height to start from, so the frame is left as it is.
    if (port.IsEmpty()) return;
    TimelineInfo* t = GetTimeline();
    double const xStart = t ? t->XStart() : 0;
    double height = port.Height();
    double const needed = bands_.Bottom() + kBottomRoom - 2 * Margin();
    if (needed > height) height = needed;
    // A width of 1000, an x start of 100 and a margin of 20 give a frame 1140 wide. The height is
    // never less than the port's, so the timeline fills the view even with few bands.
    view->SetFrameWithOffset(SRect(0, 0, Width() + xStart + 2 * Margin(), height), SPoint(0, 0));
}

// Lays everything out as if nothing were dragged. Measure and YPosition leave a dragged record's
// frame alone, so the drag is cleared for the three passes and restored afterwards; without that,
// the dragged note would not move to its new dates.
void TimelineLayoutPolicy::LayoutAgain() {
    LayoutInfo* dragged = Dragging();
    Dragging(nullptr);
    PlxMapItemHolder* view = GetView();
    LayoutHolder* holder = GetHolder();
    Prepare(view, holder, container_);
    Layout(view, holder, container_);
    Finish(view, holder, container_);
    Dragging(dragged);
}

void TimelineLayoutPolicy::BandsHaveChanged() { bands_.BandsHaveChanged(); }

// ---- Gestures ----

void TimelineLayoutPolicy::TrackStartDate(LayoutInfo* info, double x, double offset) {
    tracker_->TrackStartDate(info, x, offset);
}

void TimelineLayoutPolicy::TrackEndDate(LayoutInfo* info, double x, double offset) {
    tracker_->TrackEndDate(info, x, offset);
}

void TimelineLayoutPolicy::TrackDrag(LayoutInfo* info, SPoint const& point, SPoint const& offset,
                                     signed char shift) {
    tracker_->TrackDrag(info, point, offset, shift != 0);
}

// Once the drag is cleared, the next pass places the note by its dates and band again.
void TimelineLayoutPolicy::MouseUp() { Dragging(nullptr); }

// Returns true even when the factor is refused. It stores the new width only; a later pass has to
// apply it.
bool TimelineLayoutPolicy::Magnify(double factor) {
    TimelineInfo* t = GetTimeline();
    if (!t || !std::isfinite(factor) || !(factor > 0)) return true;
    double const width = std::clamp(Width() * factor, kSmallestWidth, kLargestWidth);
    // An overflow to infinity is already clamped to the largest width; only NaN passes through
    // std::clamp and needs this fallback.
    t->SetWidth(std::isfinite(width) ? width : kLargestWidth);
    return true;
}

bool TimelineLayoutPolicy::CanCreateAt(double, SPoint const& point, Node const*, double& x,
                                       double& y) const {
    x = point.x;
    y = point.y;
    return true;
}

void TimelineLayoutPolicy::NewlyCreated(Node* note, double x, double y) {
    if (!note) return;
    NodePosition position(note);
    STime const date = tracker_->DateFor(x);
    // Deliberately the timeline's own start attribute: the note then shows where it was made.
    if (!date.IsNever()) position.SetTime(StartAttribute(), date);
    // The height of the click chooses the band, as x chose the date.
    position.SetLong("TimelineBand", bands_.BandFor(y));
    position.SetPosition(0, 0);
    // The note's stored position is separate from its place on the timeline, so x and y are not
    // used for it. It starts at the origin, and AvoidCollision may move it if there is a parent.
    SPoint free(0, 0);
    if (Node* parent = position.Father()) position.AvoidCollision(parent, free);
    position.SetPosition(free);
}

// Walks the parent's direct children only, not their descendants. If none is valid and visible,
// the selection becomes empty.
void TimelineLayoutPolicy::SelectAll() {
    Node* parent = GetParent();
    PlxMapItemHolder* view = GetView();
    LayoutHolder* holder = GetHolder();
    if (!parent || !view || !holder) return;
    NodeVector notes;
    for (Node* note = NodeFacade(parent).Son(); note; note = NodeFacade(note).Brother()) {
        LayoutInfo const* info = holder->InfoFor(note);
        if (info->IsValid() && info->Visible()) notes.push_back(note);
    }
    view->SetSelection(notes);
}

}  // namespace plx
