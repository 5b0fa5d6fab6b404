#include "mapdraw/PlxOverlayView.h"

#include <QPainter>

#include <memory>
#include <string>

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxOverlayView::PlxOverlayView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {
    platform::AssertMainThread();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QWidget* PlxOverlayView::HitTest(QPointF const&) { return nullptr; }

void PlxOverlayView::Draw(QPainter& painter, QRectF const&) {
    if (!tracking_ && !linkTracking_) return;
    std::unique_ptr<DC> dc = DC::For(&painter);
    if (tracking_) tracking_->DrawRubberBand(dc.get(), *this);
    if (linkTracking_) linkTracking_->DrawRubberBand(dc.get(), static_cast<IOverlay&>(*this));
}

void PlxOverlayView::SetNeedsDisplay() {
    // A view over the map, even a transparent one, keeps the map's scrolling from moving what it
    // has drawn: the overlay shows only while a marquee or a link's line is drawn in it.
    IRubberBand const* band = linkTracking_ ? linkTracking_->RubberBand() : nullptr;
    setHidden(!tracking_ && !(band && band->LinkSource()));
    PView::SetNeedsDisplay();
}

SPoint PlxOverlayView::OriginInMap(PlxMap const& map) const {
    return ToSPoint(map.ConvertPoint(QPointF(0, 0), this));
}

void PlxOverlayView::Validate() const {
    QWidget const* parent = parentWidget();
    bool found = false;
    if (parent) {
        QObjectList const& children = parent->children();
        // Children are stacked in list order: the last is on top.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (*it == this) {
                found = true;
                break;
            }
            auto const* view = qobject_cast<QWidget const*>(*it);
            // A view that lies above the overlay by design (the attribute browser) says so.
            if (!view || view->property("plx.quietAboveOverlay").toBool()) continue;
            std::string const name = view->metaObject()->className();
            platform::Log::Write("overlay is beneath " + name);
        }
    }
    if (!found) platform::Log::Write("overlay is missing.");
}

}  // namespace plx
