/*
 * Sets out and paints a summary table whose cells and measures come from a SummaryTableModel it
 * owns. For gives the model a note and updates it, so it has to run before Draw for the rows to be
 * that note's. Draw clips to the frame, then paints the heading as row -1 and the visible rows
 * from 0 up, both through DrawCells.
 */
#include "mapdraw/ChildTable.h"

#include "graphics/PStyle.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapdraw/SummaryTableModel.h"

namespace plx {

ChildTable::ChildTable(DC* dc, SRect const& frame, int textSize, PStyle* style)
    : dc_(dc), model_(std::make_unique<SummaryTableModel>()) {
    model_->setStyle(style);
    model_->setTsize(double(textSize));
    model_->setFrame(frame);
}

ChildTable::~ChildTable() = default;

void ChildTable::For(Node const* note) {
    if (!note) return;
    model_->setNode(note);
    model_->updateModel();
}

void ChildTable::For(Node const* note, SRect const& frame) {
    // The frame is set before the update, and also when the note is null.
    model_->setFrame(frame);
    For(note);
}

int ChildTable::Rows() const { return model_->rows(); }
int ChildTable::Cols() const { return model_->columns(); }
int ChildTable::VisibleRows() const { return model_->visibleRows(); }
bool ChildTable::empty() const { return model_->empty(); }
double ChildTable::RowHeight() const { return model_->rowHeight(); }

void ChildTable::Draw() {
    StDrawingState state(dc_);
    paint::Clip(dc_, model_->frame());
    DrawHeading();
    for (int i = 0; i < VisibleRows(); ++i) DrawRow(i);
}

void ChildTable::DrawHeading() const {
    if (model_->heading().empty()) return;
    SRect const& frame = model_->frame();
    DrawCells(-1, frame);
    double const y = frame.Top() + RowHeight();
    paint::Draw(dc_, SPoint(frame.Left(), y), SPoint(frame.Right(), y));
}

// With a row height of 14 the heading takes 18: its rule lies at 14 and row 2 starts at 46. The
// rectangle runs on to the bottom of the frame, not for one row only.
SRect ChildTable::RowBounds(int row) const {
    SRect r = model_->frame();
    double const heading =
        model_->heading().empty() ? 0.0 : double(layout::SaturatingInt(RowHeight() + 4.0));
    double const top = r.Top() + row * RowHeight() + heading;
    if (top >= r.Bottom()) return SRect(0, 0, 0, 0);
    r.SetTop(top);
    return r;
}

void ChildTable::DrawRow(int row) const {
    StDrawingState state(dc_);
    DrawCells(row, RowBounds(row));
}

void ChildTable::DrawCells(long row, SRect const& r) const {
    int const n = model_->columns();
    int const gap = layout::SaturatingInt(model_->tsize() * 0.5);
    double x = 0;
    for (int c = 0; c < n; ++c) {
        int const width = model_->widthOfColumn(c);
        SRect cell = r;
        cell.SetLeft(r.Left() + x);
        cell.SetWidth(width);
        {
            StDrawingState state(dc_);
            // The clip ends with the block; otherwise the next cell would be cut to this one as
            // well.
            paint::Clip(dc_, cell);
            paint::DrawLineP(dc_, cell, model_->textForColumn(c, int(row)), Alignment::Left,
                             model_->style());
        }
        // At text size 12 the gap is 6, so a first column 60 wide puts the second at 66.
        x += gap + width;
    }
}

}  // namespace plx
