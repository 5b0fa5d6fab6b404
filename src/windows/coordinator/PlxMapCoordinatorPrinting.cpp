#include "windows/coordinator/PlxMapCoordinatorPrinting.h"

#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextEdit>

#include <algorithm>

#include "drawing/paint/QtGeometry.h"
#include "mapview/PlxMap.h"
#include "mapview/WithMap.h"

namespace plx {

namespace {

QTextDocument* TextOf(QWidget* view) {
    if (auto* edit = qobject_cast<QTextEdit*>(view)) return edit->document();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(view)) return plain->document();
    return nullptr;
}

}  // namespace

QWidget* PlxMapCoordinatorPrinting::ViewForPrinting() const {
    return WithMap<QWidget*>(MapView(), nullptr, [](PlxMap& map) -> QWidget* {
        QWidget* window = map.window();
        QWidget* focused = window ? window->focusWidget() : nullptr;
        return TextOf(focused) ? focused : &map;
    });
}

bool PlxMapCoordinatorPrinting::Print(QPrinter& printer) {
    PlxMap* map = MapView();
    QWidget* view = ViewForPrinting();
    if (!map || !view) return false;
    if (QTextDocument* text = TextOf(view)) {
        text->print(&printer);
        return printer.printerState() != QPrinter::Error;
    }
    QRectF const bounds = ToQRectF(map->ImageBounds());
    if (bounds.isEmpty()) return false;
    // Every note drawn, not only those in sight.
    map->ManageViews(map->ImageBounds());
    // Recorded first: Qt renders a widget straight into a printer through one bitmap of the
    // page, which would print the names as pixels; played back, they stay text.
    QPicture picture;
    {
        QPainter recorder;
        if (!recorder.begin(&picture)) return false;
        map->render(&recorder, QPoint(), QRegion(bounds.toAlignedRect()),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
        recorder.end();
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QRectF const page = printer.pageLayout().paintRectPixels(printer.resolution());
    double const scale = std::min(page.width() / bounds.width(), page.height() / bounds.height());
    // Playing a picture scales it from its resolution to the printer's: that is taken back.
    painter.scale(scale * picture.logicalDpiX() / printer.logicalDpiX(),
                  scale * picture.logicalDpiY() / printer.logicalDpiY());
    painter.drawPicture(QPointF(), picture);
    return painter.end();
}

}  // namespace plx
