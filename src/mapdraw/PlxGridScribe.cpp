/*
 * Paints a grid of cells with optional labels over a rectangle, plus a small fixed grid symbol
 * that ignores the layout's own counts. Row and column counts are read afresh from the layout, and
 * a missing layout counts as zero of each, which stops the drawing early. Separators come first
 * and labels after them, row by row, so text lies over the lines.
 */
#include "mapdraw/PlxGridScribe.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/GridLabelDrawing.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "foundation/ArgList.h"
#include "model/NodeLook.h"

namespace plx {

namespace {
// How many of n divisions of a length fit one per point.
long PerPoint(long n, double length) {
    // A length that is not finite gives no divisions, and the cap at 1e9 keeps the conversion to
    // long in range. For n = 1000 and a length of 300.7 the result is 300.
    double const points = std::isfinite(length) ? std::max(0.0, std::floor(length)) : 0.0;
    return std::min<long>(n, long(std::min(points, 1e9)));
}
}  // namespace

PlxGridScribe::PlxGridScribe(LayoutInfo const* info, SRect const& bounds, DC* dc)
    : bounds_(bounds), dc_(dc), info_(info) {}

long PlxGridScribe::Rows() const { return info_ ? info_->GetLong("GridRows") : 0; }
long PlxGridScribe::Columns() const { return info_ ? info_->GetLong("GridColumns") : 0; }

PColor PlxGridScribe::Color() const {
    return NodeLook(info_ ? info_->GetNode() : nullptr).GridColor();
}

void PlxGridScribe::Draw() {
    if (!dc_ || !info_) return;
    StDrawingState state(dc_);
    paint::Stroke(dc_, Color());
    long const rows = Rows(), columns = Columns();
    if (rows <= 1 && columns <= 1) return;
    DrawColumns(columns);
    DrawRows(rows);
    long const labelledRows = PerPoint(rows, bounds_.Height());
    long const labelledColumns = PerPoint(columns, bounds_.Width());
    for (long r = 0; r < labelledRows; ++r)
        for (long c = 0; c < labelledColumns; ++c) DrawGridLabel(r, c);
}

void PlxGridScribe::DrawColumns(long n) {
    if (n <= 1) return;
    // Only inner separators are drawn, hence n - 1 of them: four columns over a width of 100 give
    // lines at 25, 50 and 75 from the left.
    double const step = bounds_.Width() / double(n);
    long const lines = std::min(n - 1, PerPoint(n - 1, bounds_.Width()));
    for (long i = 1; i <= lines; ++i) {
        double const x = bounds_.Left() + double(i) * step;
        paint::Draw(dc_, x, bounds_.Top(), x, bounds_.Bottom());
    }
}

void PlxGridScribe::DrawRows(long n) {
    if (n <= 1) return;
    double const step = bounds_.Height() / double(n);
    long const lines = std::min(n - 1, PerPoint(n - 1, bounds_.Height()));
    for (long i = 1; i <= lines; ++i) {
        double const y = bounds_.Top() + double(i) * step;
        paint::Draw(dc_, bounds_.Left(), y, bounds_.Right(), y);
    }
}

std::string PlxGridScribe::GridLabel(long index) const {
    std::string const labels = info_ ? info_->GetString("GridLabels") : std::string();
    if (labels.empty() || index < 0) return {};
    ArgList const items(std::string_view(labels), ';', true);
    if (index >= items.size()) return {};
    return items[int(index)];
}

void PlxGridScribe::DrawGridLabel(long row, long column) {
    long const rows = Rows(), columns = Columns();
    if (rows <= 1 && columns <= 1) return;
    // Labels are numbered along the rows: with 3 columns, row 1 and column 2 take item 5. An index
    // past the end of the list gives an empty label, and the cell stays blank.
    std::string const label = GridLabel(columns * row + column);
    if (label.empty()) return;
    // The lower limit of one avoids dividing by zero in a direct call for a grid that has rows but
    // no columns, or the reverse. A null layout never gets this far, since both its counts are 0.
    double const w = bounds_.Width() / double(std::max(1L, columns));
    double const h = bounds_.Height() / double(std::max(1L, rows));
    SRect cell(double(column) * w, double(row) * h, double(column + 1) * w, double(row + 1) * h);
    cell.Offset(bounds_.Left(), bounds_.Top());
    paint::DrawGridLabel(dc_, NodeLook(info_->GetNode()), cell, label, info_->Scale());
}

void PlxGridScribe::DrawWidget(SRect const& rect) {
    if (!dc_ || rect.IsEmpty()) return;
    StDrawingState state(dc_);
    paint::Stroke(dc_, PColor::Gray(2));
    SRect r = rect;
    r.Inset(2, 2);
    paint::Frame(dc_, r);
    paint::Draw(dc_, r.Center().x, r.Top(), r.Center().x, r.Bottom());
    // Two columns by three rows: a rect of height 16 at y = 0 is inset to 2 through 14, with lines
    // at 6 and 10.
    for (double third : {1.0 / 3.0, 2.0 / 3.0}) {
        double const y = r.Top() + r.Height() * third;
        paint::Draw(dc_, r.Left(), y, r.Right(), y);
    }
}

}  // namespace plx
