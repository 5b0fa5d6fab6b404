/*
 * Runs an ordered list of kibbitzers for drawing, snapping and resizing. The constructor fills the
 * list and keeps a typed pointer to each built-in entry, while the list alone owns them. Each
 * service first gives the dragged record to the whole list and then walks it in order. Snap passes
 * a point along the chain, whereas the resize calls share SnapEdge, which lets each kibbitzer
 * change the note and refreshes the record's frame between steps.
 */
#include "mapinteraction/PlxMapKibbitzers.h"

#include <cmath>
#include <utility>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapinteraction/AdornmentSpacingKibbitzer.h"
#include "mapinteraction/EdgeKibbitzer.h"
#include "mapinteraction/IntervalKibbitzer.h"
#include "mapinteraction/RadiusKibbitzer.h"
#include "mapinteraction/SpacingKibbitzer.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// What a kibbitzer may change of a resized note.
struct Extent {
    double x, y, width, height;

    explicit Extent(LayoutInfo const* info)
        : x(info->GetDouble("Xpos")),
          y(info->GetDouble("Ypos")),
          width(info->GetDouble("Width")),
          height(info->GetDouble("Height")) {}
    // The comparison is exact, so even a tiny change counts. A NaN attribute never equals itself,
    // so such a note is laid out again after each kibbitzer.
    bool operator==(Extent const&) const = default;
};

}  // namespace

PlxMapKibbitzers::PlxMapKibbitzers(PlxMap& map) : PlxMapGuides(map) {
    kibbitzers_.reserve(kKibbitzerCount);
    // The order of these Add calls is the order of service, so moving a line changes which target
    // wins. The pointers kept here stay valid when the list grows, since only the owning pointers
    // move, not the kibbitzers.
    square_ = Add<AspectRatioKibbitzer>(AspectRatioKibbitzer::kSquare);
    square_->SetTitle("square");
    golden_ = Add<AspectRatioKibbitzer>(AspectRatioKibbitzer::kGolden);
    golden_->SetTitle("golden ratio");
    radius_ = Add<RadiusKibbitzer>();
    verticalCenter_ = Add<VerticalCenterKibbitzer>();
    horizontalCenter_ = Add<HorizontalCenterKibbitzer>();
    horizontalSpacing_ = Add<HorizontalSpacingKibbitzer>();
    rightSpacing_ = Add<RightSpacingKibbitzer>();
    leftSpacing_ = Add<LeftSpacingKibbitzer>();
    bottomSpacing_ = Add<BottomSpacingKibbitzer>();
    topSpacing_ = Add<TopSpacingKibbitzer>();
    rightMidpoint_ = Add<RightMidpointSpacingKibbitzer>();
    leftMidpoint_ = Add<LeftMidpointSpacingKibbitzer>();
    rightAdornment_ = Add<RightAdornmentSpacingKibbitzer>();
    leftAdornment_ = Add<LeftAdornmentSpacingKibbitzer>();
    bottomAdornment_ = Add<BottomAdornmentSpacingKibbitzer>();
    topAdornment_ = Add<TopAdornmentSpacingKibbitzer>();
    leftInterval_ = Add<LeftIntervalKibbitzer>();
    rightInterval_ = Add<RightIntervalKibbitzer>();
    topInterval_ = Add<TopIntervalKibbitzer>();
    bottomInterval_ = Add<BottomIntervalKibbitzer>();
    right_ = Add<RightKibbitzer>();
    left_ = Add<LeftKibbitzer>();
    bottom_ = Add<BottomKibbitzer>();
    top_ = Add<TopKibbitzer>();
    rightTouching_ = Add<RightTouchingKibbitzer>();
    leftTouching_ = Add<LeftTouchingKibbitzer>();
    bottomTouching_ = Add<BottomTouchingKibbitzer>();
    topTouching_ = Add<TopTouchingKibbitzer>();
}

PlxMapKibbitzers::~PlxMapKibbitzers() = default;

void PlxMapKibbitzers::Provide(MapServices& services) {
    // The factory captures nothing, so it can outlive this call, and each run builds a separate
    // set bound to the map it is given.
    services.guides = [](PlxMap& map) { return std::make_unique<PlxMapKibbitzers>(map); };
}

template <class Kind, class... Args>
Kind* PlxMapKibbitzers::Add(Args&&... args) {
    auto kibbitzer = std::make_unique<Kind>(this, std::forward<Args>(args)...);
    // The plain pointer is taken before the move, which leaves the owning pointer null.
    Kind* made = kibbitzer.get();
    RegisterKibbitzer(std::move(kibbitzer));
    return made;
}

void PlxMapKibbitzers::RegisterKibbitzer(std::unique_ptr<Kibbitzer> kibbitzer) {
    // Null is dropped here, so the loops over the list can dereference each entry without a check.
    if (kibbitzer) kibbitzers_.push_back(std::move(kibbitzer));
}

bool PlxMapKibbitzers::UsingGuides() const {
    PlxMap& map = Map();
    return Enabled() && map.UsingGuides();
}

PlxNodeQuadTree* PlxMapKibbitzers::QuadTree() const { return Map().QuadTree(); }

void PlxMapKibbitzers::SetDragging(LayoutInfo* info) {
    for (auto const& kibbitzer : kibbitzers_) kibbitzer->SetDragging(info);
}

void PlxMapKibbitzers::SetDebuggingBlock(Kibbitzer::DebugBlock const& block) {
    for (auto const& kibbitzer : kibbitzers_) kibbitzer->SetDebugBlock(block);
}

std::vector<Kibbitzer*> PlxMapKibbitzers::Kibbitzers() const {
    std::vector<Kibbitzer*> all;
    all.reserve(kibbitzers_.size());
    for (auto const& kibbitzer : kibbitzers_) all.push_back(kibbitzer.get());
    // The answer is a copy of the list without ownership: later registrations don't appear in it,
    // and its pointers last only as long as these guides.
    return all;
}

void PlxMapKibbitzers::Draw(LayoutInfo* dragged, DC* dc) {
    platform::AssertMainThread();
    SetDragging(dragged);
    for (auto const& kibbitzer : kibbitzers_) kibbitzer->Draw(dc);
}

SPoint PlxMapKibbitzers::Snap(LayoutInfo* dragged, SPoint const& proposed) {
    platform::AssertMainThread();
    SetDragging(dragged);
    SPoint p = proposed;
    // If x starts at 103, one kibbitzer makes it 100 and a later one 98, the later one was handed
    // 100 and the base class receives 98.
    for (auto const& kibbitzer : kibbitzers_) p = kibbitzer->SnapPositionFor(p);
    return PlxMapGuides::Snap(dragged, p);
}

void PlxMapKibbitzers::SnapLeft(LayoutInfo* resized) { SnapEdge(resized, &Kibbitzer::ResizeLeft); }

void PlxMapKibbitzers::SnapRight(LayoutInfo* resized) {
    SnapEdge(resized, &Kibbitzer::ResizeRight);
}

void PlxMapKibbitzers::SnapTop(LayoutInfo* resized) { SnapEdge(resized, &Kibbitzer::ResizeTop); }

void PlxMapKibbitzers::SnapBottom(LayoutInfo* resized) {
    SnapEdge(resized, &Kibbitzer::ResizeBottom);
}

void PlxMapKibbitzers::SnapEdge(LayoutInfo* resized, Resize resize) {
    platform::AssertMainThread();
    // This runs before the check below, so a null or invalid record still replaces the one the
    // kibbitzers held.
    SetDragging(resized);
    if (!resized || resized->IsInvalid()) return;
    for (auto const& kibbitzer : kibbitzers_) {
        // Taken afresh in each round, so the comparison shows only what this kibbitzer changed. If
        // it widens the note from 4 to 4.5, the frame is laid out again and the next one measures
        // 4.5.
        Extent const before(resized);
        ((*kibbitzer).*resize)();
        if (!(Extent(resized) == before)) Relay(resized);
    }
}

void PlxMapKibbitzers::Relay(LayoutInfo* info) const {
    PlxMap& map = Map();
    PlxMapGeometry* geometry = &map.Geometry();
    if (!geometry || !map.GetLayoutPolicy()) return;
    // As the layout places the note: its size calculation, shifted by the map's offset.
    SRect frame = map.CalculateSize(info);
    frame.Offset(geometry->Offset());
    // A NaN or infinite edge leaves the old frame in place, so the next kibbitzer never reads a
    // frame that isn't finite from here.
    if (std::isfinite(frame.Left()) && std::isfinite(frame.Top()) && std::isfinite(frame.Right()) &&
        std::isfinite(frame.Bottom()))
        info->SetFrame(frame);
}

}  // namespace plx
