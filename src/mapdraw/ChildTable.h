#pragma once

// Draws a container's summary table in its body: the heading row with a rule under it, then the
// rows that fit, each cell on one line clipped to its column. The lines take the context's stroke
// colour, which the body painter sets.
//
// Main thread only.

#include <memory>

#include "graphics/SRect.h"

namespace plx {

class DC;
class Node;
class PStyle;
class SummaryTableModel;

class ChildTable {
public:
    // The style is the caller's and must outlive the table.
    ChildTable(DC* dc, SRect const& frame, int textSize, PStyle* style);
    virtual ~ChildTable();

    virtual void Draw();
    // Reads the note's rows; nothing for none.
    virtual void For(Node const* note);
    virtual void For(Node const* note, SRect const& frame);
    virtual int Rows() const;
    virtual int Cols() const;
    virtual int VisibleRows() const;
    virtual bool empty() const;
    virtual void DrawCells(long row, SRect const& r) const;
    virtual double RowHeight() const;
    virtual void DrawRow(int row) const;
    virtual void DrawHeading() const;
    // Below the heading; the empty rectangle for a row that starts at or past the bottom.
    virtual SRect RowBounds(int row) const;

    SummaryTableModel const& Model() const { return *model_; }

private:
    DC* dc_;
    std::unique_ptr<SummaryTableModel> model_;
};

}  // namespace plx
