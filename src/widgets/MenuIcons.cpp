/*
 * Draws menu icons as Qt images, telling the kinds apart by their dynamic type. Paint wraps a
 * picture directly and sends everything else through SwatchImage, whose null image means the icon
 * is not a swatch.
 */
#include "widgets/MenuIcons.h"

#include <QPainter>
#include <QPixmap>

#include "document/Colors.h"

namespace plx {

QImage MenuIcons::SwatchImage(MenuIcon const& icon) {
    auto const* swatch = dynamic_cast<ColorSwatchIcon const*>(&icon);
    if (!swatch) return {};
    int const size = int(ColorSwatchIcon::kSize);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the area around the circle must be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    SRect const circle = ColorSwatchIcon::Circle();
    QRectF const shape(circle.Left(), circle.Top(), circle.Width(), circle.Height());
    if (swatch->Filled()) {
        PColor const& color = swatch->Color();
        // Qt takes these channels as 0 to 65535 and they are passed unscaled. Alpha is a separate
        // fraction, clamped because setAlphaF accepts only 0 to 1.
        QColor fill = QColor::fromRgba64(color.Red(), color.Green(), color.Blue());
        fill.setAlphaF(float(std::clamp(color.Alpha(), 0.0, 1.0)));
        painter.setBrush(fill);
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    // The outline is drawn in both cases, so an unfilled swatch still shows as a black ring.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(shape);
    return image;
}

QIcon MenuIcons::Paint(MenuIcon const& icon) {
    if (auto const* picture = dynamic_cast<ImageMenuIcon const*>(&icon))
        return QIcon(QPixmap::fromImage(picture->Image()));
    QImage const swatch = SwatchImage(icon);
    if (swatch.isNull()) return {};
    return QIcon(QPixmap::fromImage(swatch));
}

}  // namespace plx
