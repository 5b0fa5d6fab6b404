#pragma once

// A container's summary table as its painter reads it: one row per child (the note's
// TableExpression evaluated for the child, its cells split at "|"), the headings from
// TableHeading, cells shortened to the note's width and numbers given two decimals, the column
// expressions split out of the expression, the columns measured, and how many rows fit.
//
// Rows hold their cells each followed by "|". Cuts count UTF-8 bytes and never split a
// character; a note so narrow that nothing would be left of a cell cuts nothing.
//
// Editing (the summary editor's data source): columns are inserted, deleted and moved in the
// model's heading and expression texts; the note is written only by updateNode and the calls
// that say so. A move brings a heading list shorter than the expressions (or the reverse) up to
// the longer one with empty items first, so it never reads or writes past either list; an editor
// drop whose data is not the decimal index of a row, or whose row is out of range, changes
// nothing and answers false.
//
// Main thread only: filling it evaluates the expression for each child.

#include <string>
#include <vector>

#include "graphics/SRect.h"

namespace plx {

class Node;
class PStyle;

// Whether the note keeps its headings; off writes an empty TableHeading.
enum class TableHeadings { kOff, kOn };
// Where an editor row is dropped: between rows, above the row, or on it.
enum class TableDrop { kAbove, kOn };

class SummaryTableModel {
public:
    // The pasteboard type of a dragged editor row; its data is the row's index in decimal.
    static constexpr char const* kDragFlavor = "com.morlenby.plenthorn.summaryEditorPopover";
    // What a new column's heading reads.
    static constexpr char const* kNewColumn = "new column";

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

    // --- Editing. ---
    // Column N's expression; "" (two double quotes) when it is empty or past the list; empty
    // for N < 0.
    std::string expressionForColumn(int column) const;
    // Sets the expression text and splits it into column expressions.
    void setExpression(std::string expression);
    TableHeadings showHeadings() const { return showHeadings_; }
    // Stores the flag and writes the note.
    void setShowHeadings(TableHeadings headings);
    // A column headed "new column" with an empty expression at N (at most `columns`); nothing
    // for N < 0. The note is not written.
    void insertColumn(int column);
    // Removes column N; nothing unless 0 <= N < columns. The note is not written.
    void deleteColumn(int column);
    // Moves column FROM so that it ends at index TO; nothing when either is out of range or
    // they are equal. The note is not written.
    void insertAfter(int from, int to);
    // The heading and expression texts made from the lists; rows built and expression parsed
    // again. The note is not written.
    void updateModelWithHeadings(std::vector<std::string> const& headings,
                                 std::vector<std::string> const& expressions);
    // Sets both texts and writes the note.
    void updateWithHeading(std::string heading, std::string expression);
    // Writes TableHeading (empty while headings are off) and TableExpression to the note.
    void updateNode();
    // The headings split from the heading text; none for an empty one.
    std::vector<std::string> headingList() const;

    // --- The editor's table. ---
    int numberOfRows() const { return columns(); }
    // The drag data of an editor row: its index in decimal.
    static std::string pasteboardDataForRow(int row);
    // A dragged row dropped at `row`: the column moves and the note is written. False, with
    // nothing changed, when the data is not a row's decimal index or `row` is out of range.
    bool acceptDrop(std::string const& data, int row, TableDrop drop);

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
    TableHeadings showHeadings_ = TableHeadings::kOn;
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
