/*
 * Scrolls the map by writing to the area's two scroll bars and, after each resize of the area,
 * grows the map view until it fills the viewport.
 */
#include "app/MapScrollArea.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

#include "drawing/layout/LayoutNumbers.h"
#include "platform/qt/PEvent.h"

namespace plx {

MapScrollArea::MapScrollArea(QWidget* parent) : QScrollArea(parent) {
    // The map view sizes itself to its notes; the area only moves it.
    setWidgetResizable(false);
}

void MapScrollArea::ScrollWheel(platform::PEvent const& event) {
    auto scroll = [&](QScrollBar* bar, double delta) {
        if (!bar || delta == 0.0 || !std::isfinite(delta)) return;
        double const step = event.HasPreciseScrollingDeltas()
                                ? 1.0
                                : double(QApplication::wheelScrollLines()) * bar->singleStep();
        // With three lines a step and a single step of 20, a delta of 1 takes the bar from 100 to
        // 40; setValue keeps the result within the bar's range.
        bar->setValue(layout::SaturatingInt(bar->value() - delta * step));
    };
    scroll(horizontalScrollBar(), event.ScrollingDeltaX());
    scroll(verticalScrollBar(), event.ScrollingDeltaY());
}

void MapScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    QWidget* view = widget();
    if (!view) return;
    // A 300 by 900 view in a 500 by 400 viewport becomes 500 by 900.
    QSize const covering = view->size().expandedTo(viewport()->size());
    if (covering != view->size()) view->resize(covering);
}

}  // namespace plx
