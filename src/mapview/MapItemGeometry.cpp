/*
 * Works out where a note's parts lie, which one a point hits and which cursor belongs over each.
 * The rectangle methods hand a policy operation to FromPolicy, which supplies the record and the
 * body rectangle. PartCodeHitBy and CursorRects then go through those rectangles in a fixed order
 * that settles overlaps. Nothing is cached here: each call asks the view, its policy and its
 * record again, so the answers follow the current layout and selection.
 */
#include "mapview/MapItemGeometry.h"

#include <algorithm>
#include <array>
#include <utility>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/MapItemCursors.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapItemView.h"

namespace plx {

// Op is a pointer to a member function of the policy. The policy is given the body rectangle, not
// the full bounds, so part positions are worked out from the note without its margin.
template <typename Op>
SRect MapItemGeometry::FromPolicy(Op op) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    if (!policy || !info) return SRect();
    return (policy->*op)(info, BodyRect());
}

SRect MapItemGeometry::TitleRect() const { return FromPolicy(&DrawingPolicy::TitleDrawingRect); }
SRect MapItemGeometry::TitleBarRect() const { return FromPolicy(&DrawingPolicy::TitleBarRect); }
SRect MapItemGeometry::CaptionRect() const { return FromPolicy(&DrawingPolicy::CaptionRect); }
SRect MapItemGeometry::LinkWidgetRect() const { return FromPolicy(&DrawingPolicy::LinkWidgetRect); }
SRect MapItemGeometry::ExpandWidgetRect() const { return FromPolicy(&DrawingPolicy::WidgetRect); }
SRect MapItemGeometry::SummaryTableWidgetRect() const {
    return FromPolicy(&DrawingPolicy::SummaryTableWidgetRect);
}
SRect MapItemGeometry::IconRect() const { return FromPolicy(&DrawingPolicy::IconRect); }
SRect MapItemGeometry::CheckboxRect() const { return FromPolicy(&DrawingPolicy::CheckboxRect); }
SRect MapItemGeometry::LeafWidgetRect() const {
    return FromPolicy(&DrawingPolicy::GetLeafWidgetRect);
}
SRect MapItemGeometry::LeafShapeWidgetRect() const {
    return FromPolicy(&DrawingPolicy::GetLeafShapeWidgetRect);
}
SRect MapItemGeometry::LeafDirectionWidgetRect() const {
    return FromPolicy(&DrawingPolicy::GetLeafDirectionWidgetRect);
}
SRect MapItemGeometry::TitleBarAdjustRect() const {
    return FromPolicy(&DrawingPolicy::TitleBarAdjustRect);
}
SRect MapItemGeometry::PrototypeTabRect() const {
    return FromPolicy(&DrawingPolicy::PrototypeRect);
}
SRect MapItemGeometry::LockWidgetRect() const {
    return FromPolicy(&DrawingPolicy::GetLockWidgetRect);
}
SRect MapItemGeometry::StickyWidgetRect() const {
    return FromPolicy(&DrawingPolicy::GetStickyWidgetRect);
}
SRect MapItemGeometry::GridWidgetRect() const {
    return FromPolicy(&DrawingPolicy::GetGridWidgetRect);
}

// The limit is applied to each side separately. A badge 48 wide and 40 high with its right edge at
// 100 gets its left edge at 68 and a height of 32; one 20 by 40 keeps its width and loses only
// height.
SRect MapItemGeometry::BadgeRect() const {
    SRect r = FromPolicy(&DrawingPolicy::BadgeRect);
    if (r.Width() > kMaxBadgeSide) r.SetLeft(r.Right() - kMaxBadgeSide);
    if (r.Height() > kMaxBadgeSide) r.SetHeight(kMaxBadgeSide);
    return r;
}

namespace {
// Half the margin goes from each side, so a whole margin goes from each dimension: bounds of 300
// by 100 with a margin of 10 leave a body of 290 by 90. The rectangle is passed by value, so the
// caller's stays as it was.
SRect InsetByHalfMargin(SRect r, double margin) {
    r.Inset(margin * 0.5, margin * 0.5);
    return r;
}
}  // namespace

SRect MapItemGeometry::BodyRect() const { return InsetByHalfMargin(Bounds(), Margin()); }
SRect MapItemGeometry::BodyFrame() const { return InsetByHalfMargin(Frame(), Margin()); }

namespace {
// Grown by the slop, unless empty: a part the policy does not show stays empty.
SRect Grown(SRect r) {
    if (!r.IsEmpty()) r.Inflate(MapItemGeometry::kHandleSlop, MapItemGeometry::kHandleSlop);
    return r;
}
}  // namespace

SRect MapItemGeometry::ResizeHandleRect(int handle) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    if (!policy || !info) return SRect();
    // The handle number goes to the policy unchecked. Besides 1 to 8 it may be 110 or 111, the
    // timeline's start and end.
    return Grown(policy->ResizeHandleRect(info, handle));
}

// The policy makes this test itself; ResizeHandleRect and the slop it adds are not consulted.
int MapItemGeometry::ResizeHandleHitBy(SPoint const& point) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    LayoutInfo* info = Info();
    return policy && info ? policy->ResizeHandleHitBy(info, point) : 0;
}

namespace {
// Empty rectangles are the policy's way of saying the note has no such part.
bool Hits(SRect const& r, SPoint const& point) { return !r.IsEmpty() && r.HitBy(point); }
}  // namespace

ItemPartCode MapItemGeometry::PartCodeHitBy(SPoint const& point) const {
    // Handles come first and so win over any widget they overlap. The policy's number becomes the
    // part code by a plain cast, which works only while its handle numbers and the ItemPartCode
    // values agree.
    if (int handle = ResizeHandleHitBy(point); handle != 0)
        return static_cast<ItemPartCode>(handle);

    // These four parts can be hit whether or not the note is selected. Only the expand widget is
    // grown here, and being tried first it also takes points of its slop that fall on the badge,
    // icon or checkbox.
    if (Hits(Grown(ExpandWidgetRect()), point)) return ItemPartCode::kExpand;
    if (Hits(BadgeRect(), point)) return ItemPartCode::kBadge;
    if (Hits(IconRect(), point)) return ItemPartCode::kIcon;
    if (Hits(CheckboxRect(), point)) return ItemPartCode::kCheckbox;

    LayoutInfo* info = Info();
    // The widgets below answer only on a selected note. On any other, a point over one of them
    // falls through to the title bar or to nothing.
    if (info && info->IsSelected()) {
        using Rect = SRect (MapItemGeometry::*)() const;
        // The order of the entries decides which of two overlapping widgets is hit. The array size
        // must match the entries: a larger one would leave null member pointers for the loop to
        // call. Each rectangle is asked for only when its turn comes.
        static constexpr std::array<std::pair<Rect, ItemPartCode>, 11> kSelectedParts{{
            {&MapItemGeometry::LinkWidgetRect, ItemPartCode::kLinkWidget},
            {&MapItemGeometry::TitleBarAdjustRect, ItemPartCode::kAdjustTitleBar},
            {&MapItemGeometry::PrototypeTabRect, ItemPartCode::kPrototypeTab},
            {&MapItemGeometry::LockWidgetRect, ItemPartCode::kLockWidget},
            {&MapItemGeometry::StickyWidgetRect, ItemPartCode::kStickyWidget},
            {&MapItemGeometry::GridWidgetRect, ItemPartCode::kGridWidget},
            {&MapItemGeometry::SummaryTableWidgetRect, ItemPartCode::kSummaryTableWidget},
            {&MapItemGeometry::LeafDirectionWidgetRect, ItemPartCode::kLeafDirectionWidget},
            {&MapItemGeometry::LeafWidgetRect, ItemPartCode::kLeafWidget},
            {&MapItemGeometry::LeafShapeWidgetRect, ItemPartCode::kLeafShapeWidget},
            {&MapItemGeometry::CaptionRect, ItemPartCode::kCaption},
        }};
        for (auto const& [rect, code] : kSelectedParts) {
            if (Hits((this->*rect)(), point)) return code;
        }
    }
    // Tried last, so a widget lying over the title bar wins. A point on the rest of the body gives
    // kNothing.
    if (Hits(TitleBarRect(), point)) return ItemPartCode::kTitleBar;
    return ItemPartCode::kNothing;
}

std::unique_ptr<MapItemPart> MapItemGeometry::PartHitBy(SPoint const& point) const {
    return MapItemPart::For(PartCodeHitBy(point), Item());
}

namespace {
void Add(std::vector<MapItemGeometry::CursorRect>& rects, SRect const& rect, ItemCursor cursor) {
    if (!rect.IsEmpty()) rects.push_back({rect, cursor});
}
}  // namespace

void MapItemGeometry::AddResizeHandlesForMap(std::vector<CursorRect>& rects) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!policy || !policy->IsMap()) return;
    // Corners take the diagonal images; the sides take the platform's own cursors.
    static constexpr std::array<ItemCursor, 8> kCursors{
        ItemCursor::kDiagonal1,   ItemCursor::kResizeUp,  ItemCursor::kDiagonal3,
        ItemCursor::kResizeRight, ItemCursor::kDiagonal5, ItemCursor::kResizeDown,
        ItemCursor::kDiagonal7,   ItemCursor::kResizeLeft};
    // Handles count from 1 and the array from 0: handle 4, the right side, takes kCursors[3],
    // which is kResizeRight. Reordering the array would put cursors on the wrong handles.
    for (int handle = 1; handle <= 8; ++handle) {
        Add(rects, ResizeHandleRect(handle), kCursors[static_cast<size_t>(handle - 1)]);
    }
}

void MapItemGeometry::AddResizeHandlesForTimeline(std::vector<CursorRect>& rects) const {
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!policy || !policy->IsTimeline()) return;
    Add(rects, ResizeHandleRect(Code(ItemPartCode::kTimelineStart)), ItemCursor::kResizeLeft);
    Add(rects, ResizeHandleRect(Code(ItemPartCode::kTimelineEnd)), ItemCursor::kResizeRight);
}

std::vector<MapItemGeometry::CursorRect> MapItemGeometry::CursorRects() const {
    std::vector<CursorRect> rects;
    LayoutInfo* info = Info();
    if (!info || !info->InUse()) return rects;
    // The arrow over the whole body goes in first so that the more specific rectangles added later
    // win over it. An unselected note has nothing but this one.
    Add(rects, BodyRect(), ItemCursor::kArrow);
    if (!info->IsSelected()) return rects;
    // Both helpers are called for every selected note; each checks the kind of policy itself and
    // adds nothing when it is not its own.
    AddResizeHandlesForMap(rects);
    AddResizeHandlesForTimeline(rects);
    Add(rects, LeafWidgetRect(), ItemCursor::kResizeUpDown);
    Add(rects, LeafShapeWidgetRect(), ItemCursor::kCrosshair);
    Add(rects, LeafDirectionWidgetRect(), ItemCursor::kArrow);
    Add(rects, LinkWidgetRect(), ItemCursor::kArrow);
    Add(rects, SummaryTableWidgetRect(), ItemCursor::kArrow);
    Add(rects, PrototypeTabRect(), ItemCursor::kArrow);
    // An agent's title bar grows upward; any other note's downward.
    Add(rects, TitleBarAdjustRect(),
        info->IsAgent() ? ItemCursor::kResizeUp : ItemCursor::kResizeDown);
    return rects;
}

void MapItemGeometry::ResetCursorRects() {
    MapItemView* item = Item();
    if (!item) return;
    for (auto const& [rect, cursor] : CursorRects()) {
        // A rectangle whose cursor image cannot be read is skipped, and the others are still
        // added.
        if (auto qcursor = MapItemCursors::For(cursor))
            item->AddCursorRect(ToQRectF(rect), *qcursor);
    }
}

}  // namespace plx
