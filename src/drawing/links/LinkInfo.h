#pragma once

// The display record of one link in one view: which link, where its two notes are, how it is
// routed, what its widgets look like and where they are, and a few flags. Records are made by
// MapLayout::LinksFor, held by the view's link animator, laid out and drawn by the link policy
// on every drawing pass, and hit-tested on clicks; the widget under the mouse becomes the
// record's current widget, and widget trackers work on a clone.
//
// The link. A record keeps the link's address and its serial in the document's link manager. A
// link can be deleted on a worker (rules, edicts) before the change notice reaches the view, and
// its address reused: so before a pass reads the links, it re-finds each record's link by its
// serial under the model lock (Refind); a record whose link has gone is invalid and is skipped.
// A record made without a manager (none of a document) keeps the address it was given.
//
// Pad codes, the dragging mark and the animation state live on the link, so records of the same
// link in different lists share them. Threads: main thread; whatever reads the link holds the
// document's model lock.

#include <cstdint>
#include <memory>

#include "drawing/links/LinkPadDescriptor.h"
#include "drawing/links/LinkWidget.h"
#include "graphics/SBezier.h"
#include "graphics/SLine.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/LinkManager.h"

namespace plx {

class Arrow;
class ILinkWidgetTracker;
class Link;

// How a link is shown on a view: not at all, between two shown notes, as a short arrow dropping
// onto its shown destination, or as one leaving its shown source.
enum class LinkKind : std::int32_t { kNone = 0, kLink = 1, kInStub = 2, kOutStub = 3 };

class LinkInfo {
public:
    LinkInfo();
    LinkInfo(LinkInfo const&) = delete;
    LinkInfo& operator=(LinkInfo const&) = delete;
    virtual ~LinkInfo();

    // Records alive in the process.
    static inline long sCount = 0;

    // A new record owned by the caller: the same link, rectangles, widgets (its current widget is
    // its own one of the same kind), label offset, scale, arrow size, kind, priority, flags, line,
    // stub count and label width. Pads, label area and curve stay empty and there is no
    // arrowhead: the next layout makes them.
    virtual std::unique_ptr<LinkInfo> Clone() const;
    // Stores both pads, makes the line from the start pad's point to the end pad's, and drops
    // the arrowhead.
    virtual void Set(LinkPadDescriptor const& start, LinkPadDescriptor const& end);
    virtual bool Invalid() const { return link_ == nullptr; }
    virtual bool Neighborhood() const { return neighborhood_; }
    virtual void SetNeighborhood(bool inside) { neighborhood_ = inside; }
    virtual int AnimationState() const;
    virtual void AnimationState(int state);
    virtual void AdvanceAnimation(int n);
    // A state greater than n is reduced by n.
    virtual void AnimationCycle(int n);
    // Neither invalid nor hidden, and the link visible.
    virtual bool IsVisible() const;
    // IsVisible, and for a link between two notes the port must hold the centre of one of them.
    virtual bool IsVisible(SRect const& port) const;
    // The port's part of IsVisible(port), from the record alone (its link is not read): a stub
    // or a link the port holds the centre of one of whose notes.
    bool ShowsFrom(SRect const& port) const;
    virtual void AdjustHighlight();
    // The curve kept fewer than three points.
    virtual bool IsLinear() const { return curve_.Points() < 3; }
    virtual bool IsBroad() const;
    virtual bool IsDashed() const;
    virtual bool IsDotted() const;
    virtual bool IsBold() const;
    virtual bool HasGuardField() const;
    // True when the guard blocks the link.
    virtual bool GuardFieldSatisfied() const;
    // 1.0 for an invalid record.
    virtual double LinkWidth() const;
    // Near the line or curve of a link between two notes; stubs are never hit.
    virtual bool HitBy(SPoint const& p) const;
    virtual bool IsReading() const { return reading_; }
    virtual void IsReading(bool reading) { reading_ = reading; }
    virtual long long SourcePad() const;
    virtual void SourcePad(long long code);
    virtual long long DestPad() const;
    virtual void DestPad(long long code);
    virtual signed char Dragging() const;
    virtual void Dragging(signed char mark);
    virtual void TrackLinkWidget(ILinkWidgetTracker* tracker);

    // ---- The link ----
    // The link, or null; read it under the document's model lock.
    Link* GetLink() const { return link_; }
    // Keeps the link and, with a manager, its serial there.
    void SetLink(Link* link, LinkManager const* manager);
    // Finds the link again by its serial (the model lock held); false when it has gone, which
    // leaves the record invalid.
    bool Refind();
    LinkManager::Serial Serial() const { return serial_; }
    // Whether the other record shows the same link: by serial, or by address without one.
    bool SameLink(LinkInfo const& other) const {
        return serial_ != LinkManager::kNoSerial ? serial_ == other.serial_ : link_ == other.link_;
    }

    // ---- Fields ----
    SRect const& SourceRect() const { return sourceRect_; }
    void SourceRect(SRect const& r) { sourceRect_ = r; }
    SRect const& DestRect() const { return destRect_; }
    void DestRect(SRect const& r) { destRect_ = r; }
    // Where the routed line or curve paints with its arrowhead and markers, set by the policy as
    // it routes the record (empty before); its widgets and label are not in it.
    SRect const& RoutedExtent() const { return routedExtent_; }
    void RoutedExtent(SRect const& r) { routedExtent_ = r; }
    SPoint const& LabelOffset() const { return labelOffset_; }
    void LabelOffset(SPoint const& offset) { labelOffset_ = offset; }
    SRect const& LabelArea() const { return labelArea_; }
    void LabelArea(SRect const& area) { labelArea_ = area; }
    double Scale() const { return scale_; }
    void Scale(double scale) { scale_ = scale; }
    LinkPadDescriptor const& StartPad() const { return startPad_; }
    LinkPadDescriptor const& EndPad() const { return endPad_; }
    std::int32_t ArrowSize() const { return arrowSize_; }
    void ArrowSize(std::int32_t size) { arrowSize_ = size; }
    LinkKind Kind() const { return kind_; }
    void Kind(LinkKind kind) { kind_ = kind; }
    std::int32_t Priority() const { return priority_; }
    void Priority(std::int32_t priority) { priority_ = priority; }
    SLine& Line() { return line_; }
    SLine const& Line() const { return line_; }
    SBezier& Curve() { return curve_; }
    SBezier const& Curve() const { return curve_; }
    std::int32_t StubCount() const { return stubCount_; }
    void StubCount(std::int32_t count) { stubCount_ = count; }
    double LabelWidth() const { return labelWidth_; }
    void LabelWidth(double width) { labelWidth_ = width; }
    Arrow* GetArrow() const { return arrow_.get(); }
    void SetArrow(std::unique_ptr<Arrow> arrow);

    // ---- Widgets ----
    DeleteLinkWidget& DeleteWidget() { return deleteWidget_; }
    DeleteLinkWidget const& DeleteWidget() const { return deleteWidget_; }
    InfoLinkWidget& InfoWidget() { return infoWidget_; }
    InfoLinkWidget const& InfoWidget() const { return infoWidget_; }
    LabelLinkWidget& LabelWidget() { return labelWidget_; }
    LabelLinkWidget const& LabelWidget() const { return labelWidget_; }
    SourceLinkWidget& SourceWidget() { return sourceWidget_; }
    SourceLinkWidget const& SourceWidget() const { return sourceWidget_; }
    DestLinkWidget& DestWidget() { return destWidget_; }
    DestLinkWidget const& DestWidget() const { return destWidget_; }
    // The widget last hit, or null.
    LinkWidget* CurrentWidget() const { return current_; }
    void SetCurrentWidget(WidgetKind kind);
    void ClearCurrentWidget() { current_ = nullptr; }
    // Which of this record's widgets the current one is; false when there is none.
    bool CurrentWidgetKind(WidgetKind& kind) const;
    // Takes the other record's five widgets (flags and rectangles).
    void CopyWidgets(LinkInfo const& other);
    // The record's widget of that kind.
    LinkWidget* Widget(WidgetKind kind);
    LinkWidget const* Widget(WidgetKind kind) const;

private:
    Link* link_ = nullptr;
    LinkManager const* manager_ = nullptr;
    LinkManager::Serial serial_ = LinkManager::kNoSerial;
    SRect sourceRect_;
    SRect destRect_;
    SRect routedExtent_;
    LinkWidget* current_ = nullptr;
    DeleteLinkWidget deleteWidget_;
    InfoLinkWidget infoWidget_;
    LabelLinkWidget labelWidget_;
    SourceLinkWidget sourceWidget_;
    DestLinkWidget destWidget_;
    SPoint labelOffset_;
    SRect labelArea_;
    double scale_ = 0;
    LinkPadDescriptor startPad_;
    LinkPadDescriptor endPad_;
    std::int32_t arrowSize_ = 0;
    LinkKind kind_ = LinkKind::kNone;
    std::int32_t priority_ = 0;
    bool neighborhood_ = false;
    SLine line_;
    SBezier curve_;
    bool reading_ = false;
    std::int32_t stubCount_ = 0;
    double labelWidth_ = 0;
    std::unique_ptr<Arrow> arrow_;
};

}  // namespace plx
