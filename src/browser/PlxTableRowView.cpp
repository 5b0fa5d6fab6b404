/*
 * Paints the background of selected rows and drop targets in one colour. Both drawing methods ask
 * the virtual Color(), so a variant such as PlxFindTableRowView changes both by overriding it
 * alone.
 */
#include "browser/PlxTableRowView.h"

#include <QPainter>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "graphics/SRect.h"

namespace plx {

PlxTableRowView::PlxTableRowView(QWidget* parent) : platform::TableRowView(parent) {}

PColor PlxTableRowView::Color() const { return PColor(53248, 53248, 55552); }

void PlxTableRowView::DrawSelection(QPainter& painter, QRectF const& rect) {
    std::unique_ptr<DC> dc = DC::For(&painter);
    // Declared after the drawing context, so it is destroyed first, while the context still
    // exists.
    StDrawingState saved(dc.get());
    paint::Fill(dc.get(), ToSRect(rect), Color());
}

void PlxTableRowView::DrawDropTarget(QPainter& painter, QRectF const& rect) {
    std::unique_ptr<SShape> lozenge = SShape::Create("lozenge", ToSRect(rect));
    // If no shape is made, nothing is drawn and the painter is left untouched.
    if (!lozenge) return;
    std::unique_ptr<DC> dc = DC::For(&painter);
    StDrawingState saved(dc.get());
    paint::Fill(dc.get(), Color());
    lozenge->Fill(dc.get());
}

PColor PlxFindTableRowView::Color() const { return PColor::Gray(8); }

}  // namespace plx
