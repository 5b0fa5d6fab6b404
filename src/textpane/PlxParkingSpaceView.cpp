/*
 * Holds at most one link record and moves it between drags, popovers and undoable link creation.
 * TrackLink lights the well during a drag and ParkLinkAnchor stores the dropped source through
 * Hold, as Park does for a record from the link popover. The mouse methods run a PlxLinkTracker
 * from press to release, calling Validate at each stage so that the parked source is looked up
 * again by ID. The map, document and undo manager are reached through Tracking, which gives null
 * after its coordinator has gone, so callers test for null.
 */
#include "textpane/PlxParkingSpaceView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "drawing/paint/QtGeometry.h"
#include "editing/CreateLinkAction.h"
#include "editing/UndoableLAction.h"
#include "graphics/PColor.h"
#include "mapdraw/PlxLinkTracker.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/WebLinkPopover.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PEvent.h"
#include "textpane/PlxParkingSpaceHelp.h"

namespace plx {

// What the link popover and the undo entries hold of the well: it answers for the well while the
// well lives, and for nothing once it has gone.
class PlxParkingSpaceView::Creator : public WebLinkCreator, public WebLinkAnchored {
public:
    // The well pointer is plain and not owning. The well's destructor clears it, and each method
    // tests it before use.
    explicit Creator(PlxParkingSpaceView* well) : well(well) {}
    void CreateWebLink(LinkRecord const* record) override {
        if (well) well->CreateWebLink(record);
    }
    void Park(LinkRecord const* record) override {
        if (well) well->Park(record);
    }
    void Select(Node* note) override {
        if (PlxMap* map = well ? well->MapView() : nullptr) map->Selector().Select(note);
    }
    QWidget* PopoverAnchor() override { return well ? well->NearbyView() : nullptr; }
    PlxParkingSpaceView* well;
};

PlxParkingSpaceView::PlxParkingSpaceView(QWidget* parent)
    : PView(QRectF(0, 0, kSide, kSide), parent), creator_(std::make_shared<Creator>(this)) {
    platform::AssertMainThread();
    setFixedSize(kSide, kSide);
    setToolTip(tr("Link parking space"));
}

// Others may still share creator_ after the well is gone, so it is told here and does nothing from
// then on.
PlxParkingSpaceView::~PlxParkingSpaceView() { creator_->well = nullptr; }

WebLinkCreatorRef PlxParkingSpaceView::CreatorRef() const { return creator_; }

// Keeps a weak token of the tracking part's life beside the raw pointer. A null tracking part
// leaves an empty token, which counts as expired.
void PlxParkingSpaceView::ForCoordinator(ILinkTracking* tracking) {
    platform::AssertMainThread();
    tracking_ = tracking;
    trackingLife_ = tracking ? tracking->Life() : std::weak_ptr<void>();
}

// The raw pointer may dangle once the token has expired, so the other methods must come through
// here rather than read tracking_.
ILinkTracking* PlxParkingSpaceView::Tracking() const {
    return trackingLife_.expired() ? nullptr : tracking_;
}

PlxMap* PlxParkingSpaceView::MapView() const {
    ILinkTracking* tracking = Tracking();
    return tracking ? tracking->Linkable() : nullptr;
}

Hypertext* PlxParkingSpaceView::GetHypertext() const {
    PlxMap* map = MapView();
    return map ? map->GetHypertext() : nullptr;
}

// A hidden well takes no drops. The point is converted from the map's coordinates to the well's
// before it is tested.
bool PlxParkingSpaceView::HitBy(SPoint const& point, PlxMap* map) const {
    if (isHidden()) return false;
    return Bounds().contains(ConvertPoint(ToQPointF(point), map));
}

// Goes dark again when the drag moves off, so the light always says where a drop would park.
void PlxParkingSpaceView::TrackLink(SPoint const& point, PlxMap* map) {
    platform::AssertMainThread();
    bool const over = HitBy(point, map);
    state_ = over ? WellState::kDropTarget : WellState::kIdle;
    // SetHighlighted returns early when nothing changes, and state_ was written above without
    // SetState, so the flag is first set to the opposite value.
    highlighted_ = !over;  // forces the repaint below
    SetHighlighted(over);
}

void PlxParkingSpaceView::ParkLinkAnchor(LinkAnchor const& anchor, SPoint const& point,
                                         PlxMap* map) {
    platform::AssertMainThread();
    // The light goes out before any test, so a drop that parks nothing doesn't leave the well lit.
    SetHighlighted(false);
    // A link without a source note could never be completed.
    if (!anchor.Source() || !HitBy(point, map)) return;
    auto record = std::make_unique<LinkRecord>(anchor.Source());
    TextRange const span = anchor.Span();
    // An empty range is a link from the whole note (as one made from its link widget), not
    // from a place in its text.
    if (span.length > 0) {
        // The record's fields are signed and the range's are unsigned, so large values are cut to
        // the widest signed one: 3000000000 becomes 2147483647 instead of turning negative.
        constexpr std::uint32_t kWidest = std::numeric_limits<std::int32_t>::max();
        record->sourceStart = static_cast<std::int32_t>(std::min(span.location, kWidest));
        record->sourceLength = static_cast<std::int32_t>(std::min(span.length, kWidest));
    }
    Hold(std::move(record));
}

void PlxParkingSpaceView::Hold(std::unique_ptr<LinkRecord> record) {
    platform::AssertMainThread();
    if (record.get() != parked_.get()) parked_ = std::move(record);
    Node* source = parked_ ? parked_->SourceNode() : nullptr;
    // The ID is taken while the source pointer is fresh, for Validate to search with later. 0
    // means that there is no source.
    parkedSourceId_ = source ? source->GetID().GetID() : 0;
    SetState(WellState::kIdle);
    // SetState repaints only on a change of state, and an idle well that has just been filled or
    // emptied must be redrawn too.
    SetNeedsDisplay();
}

void PlxParkingSpaceView::Park(LinkRecord const* record) {
    platform::AssertMainThread();
    if (!record) return;
    // The caller keeps its record; the well alters and holds its own copy.
    auto copy = std::make_unique<LinkRecord>(*record);
    // A web link cannot wait in a well: it has no note to be dragged to.
    copy->url.clear();
    Hold(std::move(copy));
    ShowPopup();
}

void PlxParkingSpaceView::Validate() {
    platform::AssertMainThread();
    // Without a map there is no document to search, so the record is kept as it is.
    if (!parked_ || !MapView()) return;
    Hypertext* document = GetHypertext();
    Node* again = nullptr;
    if (document && parkedSourceId_ != 0) {
        // The lock covers the search only. An ID of 0 skips it and leads to the emptying below.
        ModelHold hold(document->Lock());
        again = document->FindNode(parkedSourceId_);
    }
    if (again) {
        // Replaces the stored pointer with the one just found, so later readers of the record
        // don't use a stale one.
        parked_->SetSourceNode(again);
        return;
    }
    parked_.reset();
    parkedSourceId_ = 0;
    SetNeedsDisplay();
}

void PlxParkingSpaceView::BeTextParkingSpace() {
    platform::AssertMainThread();
    // Set before For, which asks the well whether it is a text parking space to choose its
    // wording.
    textParkingSpace_ = true;
    if (!help_) help_ = std::make_unique<PlxParkingSpaceHelp>();
    help_->For(*this);
}

void PlxParkingSpaceView::ShowPopup() {
    platform::AssertMainThread();
    if (!help_) help_ = std::make_unique<PlxParkingSpaceHelp>();
    // The help is refreshed on each call, so its text follows the well even if the popover is
    // already open and ShowBelow returns early.
    help_->For(*this);
    help_->ShowBelow(*this);
}

void PlxParkingSpaceView::CreateWebLink(LinkRecord const* record) {
    if (!record) return;
    PlxMap* map = MapView();
    // The record is copied into the action. The action gets the creator reference and not the
    // well, so an undo entry that outlives the well has no dangling pointer to it.
    UndoableLAction::UndoFor(std::make_unique<CreateLinkAction>(*record, CreatorRef()),
                             map ? map->UndoManager() : nullptr,
                             platform::Localized("Create Link"));
}

QWidget* PlxParkingSpaceView::NearbyView() {
    PlxMap* map = MapView();
    // A well of the text pane points the popover at itself: the map may lie far from it.
    return (!map || textParkingSpace_) ? static_cast<QWidget*>(this) : map;
}

QPointF PlxParkingSpaceView::LocalPoint(platform::PEvent const& event) const {
    return ConvertFromWindow(event.LocationInWindow());
}

void PlxParkingSpaceView::MouseDown(platform::PEvent const& event) {
    Validate();
    PlxMap* map = MapView();
    // The tracker starts in map coordinates; without a map the point stays in the well's own.
    QPointF const start = map ? map->ConvertPoint(LocalPoint(event), this) : LocalPoint(event);
    // An empty well gets a tracker too, with no source, start -1 and length 0. MouseUp returns
    // early without one, so a click on an empty well could not be explained otherwise.
    linkTracker_ = PlxLinkTracker::Begin(ToSPoint(start), this, Tracking());
    linkTracker_->SetSourceNode(parked_ ? parked_->SourceNode() : nullptr);
    linkTracker_->SetSstart(parked_ ? parked_->sourceStart : -1);
    linkTracker_->SetSlen(parked_ ? parked_->sourceLength : 0);
    SetState(WellState::kPressed);
}

void PlxParkingSpaceView::MouseDragged(platform::PEvent const& event) {
    // The source note may be deleted during the drag. Validate then empties the well and the test
    // below stops passing events to the tracker.
    Validate();
    // An empty well has nothing to drag.
    if (parked_ && linkTracker_) linkTracker_->MouseDragged(event);
}

void PlxParkingSpaceView::MouseUp(platform::PEvent const& event) {
    SetState(WellState::kIdle);
    Validate();
    if (!linkTracker_) return;
    // A click on the well, or a drag brought back to it, explains it.
    if (Bounds().contains(LocalPoint(event))) {
        // Moved to a local so that linkTracker_ is already empty when the popover opens; the
        // tracker itself is destroyed on return.
        std::unique_ptr<PlxLinkTracker> tracker = std::move(linkTracker_);
        tracker->DontCreateLink();
        ShowPopup();
        return;
    }
    // The source may have gone since the press, in which case the tracker is told to make no link
    // and is dropped.
    if (parked_) {
        PlxLinkTracker::Release(linkTracker_, event);
    } else {
        linkTracker_->DontCreateLink();
        linkTracker_.reset();
    }
}

void PlxParkingSpaceView::SetHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    SetNeedsDisplay();
}

// Equal states return early, so repeated calls cost no repaint.
void PlxParkingSpaceView::SetState(WellState state) {
    if (state == state_) return;
    state_ = state;
    SetNeedsDisplay();
}

void PlxParkingSpaceView::StayInCornerOf(QWidget* area) {
    platform::AssertMainThread();
    // The filter comes off the former area first, or that area's events would still reach
    // eventFilter. A null area ends the following and leaves the well where it is.
    if (area_) area_->removeEventFilter(this);
    area_ = area;
    if (!area_) return;
    area_->installEventFilter(this);
    PlaceInCorner();
    raise();
}

bool PlxParkingSpaceView::eventFilter(QObject* watched, QEvent* event) {
    // A move counts as well as a resize, since either can shift the bottom-left corner. The event
    // then goes on to the base class.
    if (watched == area_.data() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        PlaceInCorner();
    return PView::eventFilter(watched, event);
}

void PlxParkingSpaceView::PlaceInCorner() {
    QWidget* parent = parentWidget();
    if (!area_ || !parent) return;
    // The corner is mapped to the parent's coordinates because move() works in those. With an area
    // 400 high at the parent's origin, the corner is (0, 400) and the well goes to (6, 370),
    // ending 6 above the area's bottom.
    QPoint const corner = area_->mapTo(parent, QPoint(0, area_->height()));
    move(corner.x() + kInset, corner.y() - kInset - kSide);
}

void PlxParkingSpaceView::Draw(QPainter& painter, QRectF const&) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    // The inset leaves room for the pen: in a 24-wide well the ring's line runs at 2, and a 3-wide
    // pen covers 0.5 to 3.5, so the ring isn't cut at the edge.
    QRectF const ring = Bounds().adjusted(2, 2, -2, -2);
    painter.setBrush(Qt::NoBrush);
    if (highlighted_) {
        // The lit ring's shadow, one point right and down.
        painter.setPen(QPen(QColor(0, 0, 0, 110), 3.0));
        painter.drawEllipse(ring.translated(1, 1));
    }
    painter.setPen(QPen(ToQColor(highlighted_ ? PColor::GuideColor() : PColor::Gray(4), 1.0), 3.0));
    painter.drawEllipse(ring);
    painter.restore();
    // Drawn after the ring and starting at 3, the interior overlaps the ring's inner edge by half
    // a point, which leaves no gap between them.
    DrawInterior(painter, Bounds().adjusted(3, 3, -3, -3));
}

void PlxParkingSpaceView::DrawInterior(QPainter& painter, QRectF const& inside) const {
    // Being a drop target or pressed takes precedence over being full, so a full well turns red as
    // well while a link is over it.
    bool const hot = state_ == WellState::kDropTarget || state_ == WellState::kPressed;
    PColor const fill = hot       ? PColor::BrightRed()
                        : parked_ ? PColor::GuideColor()
                                  : PColor::Gray(2);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(fill, 1.0));
    painter.drawEllipse(inside);
    // A pressed full well keeps its gloss over the red; a drop target is filled flat.
    if (parked_ && state_ != WellState::kDropTarget) {
        // The gloss of a full well.
        QPainterPath oval;
        oval.addEllipse(inside);
        painter.setClipPath(oval);
        // The gradient runs from half-transparent white at the centre to half-transparent black at
        // the rim. The rectangle painted with it is clipped to the oval, so its corners don't
        // show.
        QRadialGradient gloss(inside.center(), inside.width() / 2);
        gloss.setColorAt(0, QColor(255, 255, 255, 128));
        gloss.setColorAt(1, QColor(0, 0, 0, 128));
        painter.setBrush(gloss);
        painter.drawRect(inside);
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ToQColor(PColor::GuideColor(), 1.0), 1.0));
        painter.drawEllipse(inside.adjusted(2, 2, -2, -2));
    }
    painter.restore();
    if (!parked_ || !parked_->IsTextLink()) return;
    // A text link shows its "T".
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0));
    // The black letter goes first, one point right and down, and the white one over it, so the
    // black reads as a shadow.
    painter.drawText(inside.translated(1, 1), Qt::AlignCenter, QStringLiteral("T"));
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(inside, Qt::AlignCenter, QStringLiteral("T"));
    painter.restore();
}

}  // namespace plx
