/*
 * Holds what a view needs to show one link: its pads, line or curve, arrowhead and widgets. The
 * animation state, pad codes and drag mark live in the link itself, and the methods here pass them
 * through; without a link, reading gives a neutral value and writing does nothing. The link is
 * remembered by manager and serial number too, so Refind can look it up again. The current widget
 * is a pointer into the record's own widgets.
 */
#include "drawing/links/LinkInfo.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "drawing/links/Arrow.h"
#include "model/Link.h"

namespace plx {

namespace {

// Adds in 64 bits and clamps, since the sum may not fit an int: the largest int plus 1 stays the
// largest int.
int SaturatingSum(int a, long long b) {
    long long const sum = (long long)a + b;
    return int(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

}  // namespace

LinkInfo::LinkInfo() { ++sCount; }

LinkInfo::~LinkInfo() { --sCount; }

// The clone starts without the pads and the arrowhead, which Set and SetArrow give it.
std::unique_ptr<LinkInfo> LinkInfo::Clone() const {
    auto clone = std::make_unique<LinkInfo>();
    clone->link_ = link_;
    clone->manager_ = manager_;
    clone->serial_ = serial_;
    clone->sourceRect_ = sourceRect_;
    clone->destRect_ = destRect_;
    clone->routedExtent_ = routedExtent_;
    clone->CopyWidgets(*this);
    clone->labelOffset_ = labelOffset_;
    clone->scale_ = scale_;
    clone->arrowSize_ = arrowSize_;
    clone->kind_ = kind_;
    clone->priority_ = priority_;
    clone->neighborhood_ = neighborhood_;
    clone->reading_ = reading_;
    clone->line_ = line_;
    clone->stubCount_ = stubCount_;
    clone->labelWidth_ = labelWidth_;
    // Copying current_ itself would leave the clone pointing into this record, so the kind is
    // looked up here and selects the clone's own widget.
    WidgetKind kind;
    if (CurrentWidgetKind(kind)) clone->SetCurrentWidget(kind);
    return clone;
}

void LinkInfo::Set(LinkPadDescriptor const& start, LinkPadDescriptor const& end) {
    startPad_ = start;
    endPad_ = end;
    // The new line replaces the old one whole, so the loop flag is carried across by hand.
    bool const loop = line_.IsLoop();
    line_ = SLine(start.point, end.point);
    line_.IsLoop(loop);
    // The old arrowhead was made for the old geometry; a new one has to be set after this call.
    arrow_.reset();
}

void LinkInfo::SetArrow(std::unique_ptr<Arrow> arrow) { arrow_ = std::move(arrow); }

void LinkInfo::SetLink(Link* link, LinkManager const* manager) {
    link_ = link;
    manager_ = manager;
    serial_ = manager ? manager->SerialOf(link) : LinkManager::kNoSerial;
}

// With a manager, the stored pointer is replaced by what the serial finds, or by null when there
// is no serial. Without a manager the pointer stays as SetLink left it.
bool LinkInfo::Refind() {
    if (manager_) link_ = serial_ == LinkManager::kNoSerial ? nullptr : manager_->FindLink(serial_);
    return link_ != nullptr;
}

int LinkInfo::AnimationState() const { return link_ ? link_->AnimationState() : 0; }

void LinkInfo::AnimationState(int state) {
    if (link_) link_->AnimationState(state);
}

void LinkInfo::AdvanceAnimation(int n) { AnimationState(SaturatingSum(AnimationState(), n)); }

void LinkInfo::AnimationCycle(int n) {
    // Steps back only from above n, so the state stays above 0: with n at 10, 25 becomes 15, then
    // 5, and then stays. The negation is done in 64 bits because the lowest int has no positive
    // counterpart.
    int const state = AnimationState();
    if (state > n) AnimationState(SaturatingSum(state, -(long long)n));
}

bool LinkInfo::IsVisible() const { return link_ && !link_->IsHidden() && link_->Visible(); }

bool LinkInfo::IsVisible(SRect const& port) const {
    // The port first: it needs no look-up, and most records near the port that do not show fail
    // it.
    return ShowsFrom(port) && IsVisible();
}

// Kinds other than kLink pass whatever the port. A link needs the centre of at least one end's
// rectangle inside it.
bool LinkInfo::ShowsFrom(SRect const& port) const {
    return kind_ != LinkKind::kLink || port.PtInRect(sourceRect_.Center()) ||
           port.PtInRect(destRect_.Center());
}

void LinkInfo::AdjustHighlight() {
    if (current_) current_->Highlight(this);
}

bool LinkInfo::IsBroad() const { return link_ && link_->GetStyle().IsBroad(); }
bool LinkInfo::IsDashed() const { return link_ && link_->GetStyle().IsDashed(); }
bool LinkInfo::IsDotted() const { return link_ && link_->GetStyle().IsDotted(); }
bool LinkInfo::IsBold() const { return link_ && link_->GetStyle().IsBold(); }
bool LinkInfo::HasGuardField() const { return link_ && !link_->Guard().empty(); }
bool LinkInfo::GuardFieldSatisfied() const { return link_ && !link_->GuardSatisfied(""); }
double LinkInfo::LinkWidth() const { return link_ ? link_->LinkWidth() : 1.0; }

bool LinkInfo::HitBy(SPoint const& p) const {
    if (kind_ != LinkKind::kLink) return false;
    return IsLinear() ? line_.HitBy(p) : curve_.HitBy(p);
}

long long LinkInfo::SourcePad() const { return link_ ? link_->SourcePad() : 0; }
void LinkInfo::SourcePad(long long code) {
    if (link_) link_->SourcePad(code);
}
long long LinkInfo::DestPad() const { return link_ ? link_->DestPad() : 0; }
void LinkInfo::DestPad(long long code) {
    if (link_) link_->DestPad(code);
}
signed char LinkInfo::Dragging() const { return link_ ? link_->Dragging() : 0; }
void LinkInfo::Dragging(signed char mark) {
    if (link_) link_->Dragging(mark);
}

void LinkInfo::TrackLinkWidget(ILinkWidgetTracker* tracker) {
    if (current_) current_->Track(tracker, this);
}

// The const overload holds the only switch; casting const away is sound because this object is not
// const here.
LinkWidget* LinkInfo::Widget(WidgetKind kind) {
    return const_cast<LinkWidget*>(std::as_const(*this).Widget(kind));
}

LinkWidget const* LinkInfo::Widget(WidgetKind kind) const {
    switch (kind) {
        case WidgetKind::kDelete:
            return &deleteWidget_;
        case WidgetKind::kInfo:
            return &infoWidget_;
        case WidgetKind::kLabel:
            return &labelWidget_;
        case WidgetKind::kSource:
            return &sourceWidget_;
        case WidgetKind::kDestination:
            return &destWidget_;
    }
    return nullptr;
}

void LinkInfo::SetCurrentWidget(WidgetKind kind) { current_ = Widget(kind); }

bool LinkInfo::CurrentWidgetKind(WidgetKind& kind) const {
    for (WidgetKind k : {WidgetKind::kDelete, WidgetKind::kInfo, WidgetKind::kLabel,
                         WidgetKind::kSource, WidgetKind::kDestination}) {
        // With no current widget nothing matches, and the caller's kind is left untouched.
        if (current_ && current_ == Widget(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Copies the widgets by value and leaves current_ alone, so it still points to this record's own
// widget.
void LinkInfo::CopyWidgets(LinkInfo const& other) {
    deleteWidget_ = other.deleteWidget_;
    infoWidget_ = other.infoWidget_;
    labelWidget_ = other.labelWidget_;
    sourceWidget_ = other.sourceWidget_;
    destWidget_ = other.destWidget_;
}

}  // namespace plx
