#pragma once

// Where the parts of a note lie inside its item view, which part a point hits and in which order
// the parts are tried, and the view's cursor rectangles. Every rectangle comes from the view's
// drawing policy, in the item view's coordinates; without a policy each is the empty rectangle.
//
// A part whose rectangle is empty is never hit: policies answer "none" rectangles at or near the
// origin, and growing those for the hit test would claim clicks at every item's top-left corner,
// inside margins that overlap other notes.
//
// Main thread only.

#include <memory>
#include <vector>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "mapview/MapItemCursors.h"
#include "mapview/MapItemHelper.h"

namespace plx {

class MapItemPart;

// The codes of the parts a point can hit. The body (11) is made by the mouse handling itself.
enum class ItemPartCode : int {
    kNothing = 0,
    // The resize handles, clockwise from the top left corner.
    kResizeTopLeft = 1,
    kResizeTop = 2,
    kResizeTopRight = 3,
    kResizeRight = 4,
    kResizeBottomRight = 5,
    kResizeBottom = 6,
    kResizeBottomLeft = 7,
    kResizeLeft = 8,
    kFirstResizeHandle = kResizeTopLeft,
    kLastResizeHandle = kResizeLeft,
    kBody = 11,
    kTitleBar = 12,
    kExpand = 14,
    // Where a drop onto a note lands: before it, after it, into it.
    kDropBefore = 15,
    kDropAfter = 16,
    kDropInto = 17,
    kLinkWidget = 19,
    kIcon = 24,
    kBadge = 27,
    kAdjustTitleBar = 29,
    kPrototypeTab = 30,
    kLockWidget = 31,
    kStickyWidget = 32,
    kGridWidget = 33,
    kLeafWidget = 34,
    kLeafShapeWidget = 35,
    kLeafDirectionWidget = 36,
    kCaption = 37,
    kSummaryTableWidget = 38,
    kCheckbox = 39,
    kTimelineStart = 110,
    kTimelineEnd = 111,
};

// The code as the number parts and records keep.
constexpr int Code(ItemPartCode code) { return static_cast<int>(code); }

class MapItemGeometry : public MapItemHelper {
public:
    // Widgets are easier to hit than they are drawn; the largest badge that is hit.
    static constexpr double kHandleSlop = 3.0;
    static constexpr double kMaxBadgeSide = 32.0;

    using MapItemHelper::MapItemHelper;

    SRect TitleRect() const;
    SRect TitleBarRect() const;
    SRect CaptionRect() const;
    SRect LinkWidgetRect() const;
    SRect ExpandWidgetRect() const;
    SRect SummaryTableWidgetRect() const;
    // At most kMaxBadgeSide square, keeping the right edge and the top.
    SRect BadgeRect() const;
    SRect IconRect() const;
    SRect CheckboxRect() const;
    SRect LeafWidgetRect() const;
    SRect LeafShapeWidgetRect() const;
    SRect LeafDirectionWidgetRect() const;
    SRect TitleBarAdjustRect() const;
    SRect PrototypeTabRect() const;
    SRect LockWidgetRect() const;
    SRect StickyWidgetRect() const;
    SRect GridWidgetRect() const;

    // The view's bounds (BodyRect) or frame (BodyFrame) inset by half the margin on every side.
    SRect BodyRect() const;
    SRect BodyFrame() const;

    // The policy's handle rectangle grown by kHandleSlop; empty without a policy or a record, or
    // when the policy's is empty.
    SRect ResizeHandleRect(int handle) const;
    // The handle under the point, or 0.
    int ResizeHandleHitBy(SPoint const& point) const;

    // The code of the part under a point in the item view's coordinates.
    ItemPartCode PartCodeHitBy(SPoint const& point) const;
    std::unique_ptr<MapItemPart> PartHitBy(SPoint const& point) const;

    struct CursorRect {
        SRect rect;
        ItemCursor cursor;
        friend bool operator==(CursorRect const&, CursorRect const&) = default;
    };
    // The view's cursor rectangles in the order they are added (a later one wins where they
    // overlap); empty rectangles are left out.
    std::vector<CursorRect> CursorRects() const;
    // Adds CursorRects to the item view.
    void ResetCursorRects();

private:
    void AddResizeHandlesForMap(std::vector<CursorRect>& rects) const;
    void AddResizeHandlesForTimeline(std::vector<CursorRect>& rects) const;
    // Calls the policy's rectangle operation with the record and the body rectangle.
    template <typename Op>
    SRect FromPolicy(Op op) const;
};

}  // namespace plx
