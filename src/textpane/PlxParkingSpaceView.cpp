#include "textpane/PlxParkingSpaceView.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "drawing/paint/QtGeometry.h"
#include "graphics/PColor.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxParkingSpaceView::PlxParkingSpaceView(QWidget* parent)
    : PView(QRectF(0, 0, kSide, kSide), parent) {
    platform::AssertMainThread();
    setFixedSize(kSide, kSide);
}

PlxParkingSpaceView::~PlxParkingSpaceView() = default;

void PlxParkingSpaceView::ForCoordinator(ILinkTracking* tracking) {
    platform::AssertMainThread();
    tracking_ = tracking;
    trackingLife_ = tracking ? tracking->Life() : std::weak_ptr<void>();
}

ILinkTracking* PlxParkingSpaceView::Tracking() const {
    return trackingLife_.expired() ? nullptr : tracking_;
}

bool PlxParkingSpaceView::HitBy(SPoint const& point, PlxMap* map) const {
    if (isHidden()) return false;
    return Bounds().contains(ConvertPoint(ToQPointF(point), map));
}

// Goes dark again when the drag moves off, so the light always says where a drop would park.
void PlxParkingSpaceView::TrackLink(SPoint const& point, PlxMap* map) {
    platform::AssertMainThread();
    SetHighlighted(HitBy(point, map));
}

void PlxParkingSpaceView::ParkLinkAnchor(LinkAnchor const& anchor, SPoint const& point,
                                         PlxMap* map) {
    platform::AssertMainThread();
    SetHighlighted(false);
    // A link without a source note could never be completed.
    if (!anchor.Source() || !HitBy(point, map)) return;
    auto record = std::make_unique<LinkRecord>(anchor.Source());
    TextRange const span = anchor.Span();
    // An empty range is a link from the whole note (as one made from its link widget), not
    // from a place in its text.
    if (span.length > 0) {
        constexpr std::uint32_t kWidest = std::numeric_limits<std::int32_t>::max();
        record->sourceStart = static_cast<std::int32_t>(std::min(span.location, kWidest));
        record->sourceLength = static_cast<std::int32_t>(std::min(span.length, kWidest));
    }
    parked_ = std::move(record);
    SetNeedsDisplay();
}

void PlxParkingSpaceView::Park(LinkRecord const* record) {
    platform::AssertMainThread();
    if (!record) return;
    parked_ = std::make_unique<LinkRecord>(*record);
    SetNeedsDisplay();
    ShowPopup();
}

void PlxParkingSpaceView::SetHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    SetNeedsDisplay();
}

void PlxParkingSpaceView::StayInCornerOf(QWidget* area) {
    platform::AssertMainThread();
    if (area_) area_->removeEventFilter(this);
    area_ = area;
    if (!area_) return;
    area_->installEventFilter(this);
    PlaceInCorner();
    raise();
}

bool PlxParkingSpaceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_.data() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        PlaceInCorner();
    return PView::eventFilter(watched, event);
}

void PlxParkingSpaceView::PlaceInCorner() {
    QWidget* parent = parentWidget();
    if (!area_ || !parent) return;
    QPoint const corner = area_->mapTo(parent, QPoint(0, area_->height()));
    move(corner.x() + kInset, corner.y() - kInset - kSide);
}

void PlxParkingSpaceView::Draw(QPainter& painter, QRectF const&) {
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF const well = Bounds().adjusted(1.5, 1.5, -1.5, -1.5);
    PColor const ink = PColor::TrackingColor();
    painter.setPen(QPen(ToQColor(PColor::Gray(8), 0.8), 1.0));
    painter.setBrush(highlighted_ ? ToQColor(ink, 0.35) : ToQColor(PColor::White(), 0.6));
    painter.drawRoundedRect(well, 5, 5);
    if (!parked_) return;
    // A parked link: a short link stub across the well.
    painter.setPen(QPen(ToQColor(ink, 1.0), 2.0, Qt::SolidLine, Qt::RoundCap));
    QPointF const c = well.center();
    painter.drawLine(c + QPointF(-6, 4), c + QPointF(6, -4));
    painter.setBrush(ToQColor(ink, 1.0));
    painter.drawEllipse(c + QPointF(-6, 4), 2.0, 2.0);
}

}  // namespace plx
