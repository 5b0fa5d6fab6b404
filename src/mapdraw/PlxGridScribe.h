#pragma once

// An adornment's grid: GridRows x GridColumns cells in the grid colour with the labels of
// GridLabels (";"-separated, row by row) at the bottom of their cells, and the small grid widget
// among the adornment's controls. Nothing unless there are two rows or two columns.
//
// A grid draws at most one line per point of its bounds (and labels no cell narrower or lower
// than a point), so a document asking for millions of cells cannot stall painting.
//
// Main thread only.

#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;

class PlxGridScribe {
public:
    PlxGridScribe(LayoutInfo const* info, SRect const& bounds, DC* dc);

    void Draw();
    void DrawWidget(SRect const& rect);
    void DrawColumns(long n);
    void DrawRows(long n);
    void DrawGridLabel(long row, long column);
    std::string GridLabel(long index) const;
    PColor Color() const;

private:
    long Rows() const;
    long Columns() const;

    SRect bounds_;
    DC* dc_;
    LayoutInfo const* info_;
};

}  // namespace plx
