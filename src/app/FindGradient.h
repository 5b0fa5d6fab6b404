#pragma once

// The gray blend behind find's headings and bar: one colour along the middle of the top edge,
// the other along the middle of the bottom edge, over the whole of the widget.

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "drawing/paint/QtGeometry.h"
#include "graphics/PColor.h"

namespace plx {

inline void FillFindGradient(QWidget& widget, PColor const& top, PColor const& bottom) {
    QPainter painter(&widget);
    QRectF const bounds = widget.rect();
    QLinearGradient gradient(QPointF(bounds.center().x(), bounds.top()),
                             QPointF(bounds.center().x(), bounds.bottom()));
    gradient.setColorAt(0, ToQColor(top, 1.0));
    gradient.setColorAt(1, ToQColor(bottom, 1.0));
    painter.fillRect(bounds, gradient);
}

}  // namespace plx
