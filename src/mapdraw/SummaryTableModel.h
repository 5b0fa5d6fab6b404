#pragma once

// A container's summary table as its painter reads it: one row per child (the note's
// TableExpression evaluated for the child, its cells split at "|"), the headings from
// TableHeading, cells shortened to the note's width and numbers given two decimals, the column
// expressions split out of the expression, the columns measured, and how many rows fit.
//
// Rows hold their cells each followed by "|". Cuts count UTF-8 bytes and never split a
// character; a note so narrow that nothing would be left of a cell cuts nothing.
//
// Main thread only: filling it evaluates the expression for each child.

#include <string>
#include <vector>

#include "drawing/SRect.h"

namespace plx {

class Node;
class PStyle;

class SummaryTableModel {
public:
    SummaryTableModel();
    virtual ~SummaryTableModel();

    void setNode(Node const* note) { node_ = note; }
    Node const* node() const { return node_; }
    void setTsize(double size) { tsize_ = size; }
    double tsize() const { return tsize_; }
    // Not owned; without one nothing is measured.
    void setStyle(PStyle* style) { style_ = style; }
    PStyle* style() const { return style_; }
    void setFrame(SRect const& frame) { frame_ = frame; }
    SRect const& frame() const { return frame_; }
    void setHeading(std::string heading) { heading_ = std::move(heading); }
    std::string const& heading() const { return heading_; }
    std::string const& expression() const { return expression_; }
    std::vector<std::string> const& columnExpressions() const { return parsedExpression_; }

    // Reads the note and builds everything again.
    virtual void updateModel();

    int rows() const { return int(table_.size()); }
    bool empty() const { return table_.empty(); }
    int columns() const;
    int visibleRows() const;
    int rowHeight() const;
    int widthOfColumn(int column) const;
    // Row < 0 is the heading; past the rows, "".
    std::string textForRow(int row) const;
    std::string textForColumn(int column, int row) const;
    std::string getRow(int row) const;

    // One row's text from an expression's result: cells shortened to the threshold in bytes
    // (nothing cut for a threshold of 0 or less), numbers with a point given two decimals.
    static std::string TruncateCells(std::string const& text, long threshold);
    // Whether the cell reads as a non-zero number: an optional "-", digits, at most one ".".
    static bool IsNumber(std::string const& cell);
    // The column expressions of an expression written as A+'|'+B ...; empty pieces become "".
    static std::vector<std::string> ParseExpression(std::string const& expression);
    // Spreads the frame's spare width over every column but the first, at most five text sizes
    // each; nothing for fewer than two columns or no spare width.
    static void ExpandToFill(std::vector<double>& widths, double frameWidth, double textSize);

private:
    void buildTable();
    void measureColumns();
    void measure(std::string const& text);
    void expandTableToFillFrame();

    std::vector<std::string> table_;
    std::vector<double> widths_;
    std::vector<std::string> parsedExpression_;
    bool showHeadings_ = true;
    Node const* node_ = nullptr;
    double tsize_ = 0;
    PStyle* style_ = nullptr;
    std::string heading_;
    std::string expression_;
    SRect frame_;
};

// The items of a "|"-separated text, empty ones kept; quotes and parentheses keep their bars.
std::vector<std::string> SplitCells(std::string const& text);

}  // namespace plx
