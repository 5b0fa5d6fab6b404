#pragma once

// Conversions between the drawing framework's values and Qt's. Coordinates stay doubles on both
// sides; they are rounded only where Qt itself wants whole pixels.

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

inline QPointF ToQPointF(SPoint const& p) { return {p.x, p.y}; }
inline SPoint ToSPoint(QPointF const& p) { return {p.x(), p.y()}; }
inline QRectF ToQRectF(SRect const& r) { return {r.Left(), r.Top(), r.Width(), r.Height()}; }
inline SRect ToSRect(QRectF const& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }

// The 16-bit channels kept whole; the opacity clamped to 0..1.
inline QColor ToQColor(PColor const& c, double opacity) {
    QColor q = QColor::fromRgba64(c.Red(), c.Green(), c.Blue());
    q.setAlphaF(float(opacity < 0 ? 0 : opacity > 1 ? 1 : opacity));
    return q;
}
inline QColor ToQColor(PColor const& c) { return ToQColor(c, c.Alpha()); }
inline PColor ToPColor(QColor const& q) {
    QRgba64 c = q.toRgb().rgba64();
    return PColor(c.red(), c.green(), c.blue(), q.alphaF());
}

}  // namespace plx
