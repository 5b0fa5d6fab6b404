/*
 * Turns a container note's heading and expression texts into rows, column expressions and column
 * widths, and turns edits of the columns back into those two texts. updateModel reads both texts,
 * builds the rows and, when a style is set, measures the columns and widens them.
 * parsedExpression_ and widths_ are derived from the texts and stay as they were until the step
 * that fills them runs again. The column edits split the texts into lists, change the lists and
 * join them; updateNode is what carries the result to the note.
 */
#include "mapdraw/SummaryTableModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <boost/regex.hpp>

#include "graphics/SFont.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/paint/SFontMeasure.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

constexpr char const* kEllipsis = "\xE2\x80\xA6";
constexpr char const* kEmptyColumn = "\"\"";

// The largest cut of at most n bytes that ends between characters.
std::size_t CharacterBoundary(std::string const& text, std::size_t n) {
    // Past this test text[n] is a real byte, the first one that would be cut off. Bytes of the
    // form 10xxxxxx continue a UTF-8 character, so the cut steps back over them: with a two-byte
    // character at the start, n = 1 becomes 0.
    if (n >= text.size()) return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// "%.2f" without the process locale.
std::string TwoDecimals(double value) {
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // The conversion fails when the digits do not fit the 64 bytes, as for a value of 1e70.
    if (error != std::errc()) return "nan";
    return std::string(buffer, end);
}

}  // namespace

std::vector<std::string> SplitCells(std::string const& text) {
    // An empty text has no cells at all, not one empty cell. TruncateCells then returns an empty
    // row, which buildTable skips.
    if (text.empty()) return {};
    ArgList const list(std::string_view(text), '|', true);
    std::vector<std::string> cells;
    for (int i = 0; i < list.size(); ++i) cells.push_back(list[i]);
    return cells;
}

SummaryTableModel::SummaryTableModel() = default;
SummaryTableModel::~SummaryTableModel() = default;

void SummaryTableModel::updateModel() {
    NodeFacade const note(node_);
    heading_ = Parser::TrimQuotes(note.GetString("TableHeading"));
    expression_ = note.GetString("TableExpression");
    // Needs heading_ and expression_ already read, because the cell length depends on the number
    // of columns they describe.
    buildTable();
    if (style_) {
        measureColumns();
        expandTableToFillFrame();
    }
    // Needed here too: measureColumns also refreshes this list, but it is skipped without a style.
    parsedExpression_ = ParseExpression(expression_);
}

void SummaryTableModel::buildTable() {
    table_.clear();
    if (!node_) return;
    NodeFacade const note(node_);
    // The columns as `columns` counts them, from the texts just read.
    int const headings = heading_.empty() ? 0 : int(SplitCells(heading_).size());
    // parsedExpression_ may still belong to an earlier expression here, so the columns are counted
    // afresh. The minimum of 1 keeps the division below defined.
    int const columnCount = std::max({1, int(ParseExpression(expression_).size()), headings});
    // Eight bytes per unit of Width, shared among the columns: Width 10 with 4 columns gives 20
    // bytes a cell. Width 0 gives 0, which turns cutting off.
    long const threshold = long(layout::SaturatingInt(note.GetDouble("Width") * 8.0 / columnCount));
    NodeActions actions(node_);
    note.ApplyToChildrenConst([&](Node const* child) {
        NodeFacade const facade(child);
        if (facade.IsAdornment() || facade.IsSeparator() || facade.IsHidden()) return;
        std::string row = TruncateCells(actions.EvaluateFor("TableExpression", child), threshold);
        // A child for which the expression yields nothing gets no row, so a row's index need not
        // be the child's position.
        if (row.empty()) return;
        if (row.find('\r') != std::string::npos)
            std::replace_if(
                row.begin(), row.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        table_.push_back(std::move(row));
    });
}

// "-3.5" and ".5" pass; "-", "1.2.3" and "1e5" do not. Zero in any spelling fails as well, so
// TruncateCells leaves "0.000" as written.
bool SummaryTableModel::IsNumber(std::string const& cell) {
    std::size_t i = cell.empty() || cell[0] != '-' ? 0 : 1;
    if (i == cell.size()) return false;
    int points = 0;
    bool nonZero = false;
    for (; i < cell.size(); ++i) {
        char const c = cell[i];
        if (c == '.') {
            if (++points > 1) return false;
        } else if (c >= '0' && c <= '9') {
            nonZero = nonZero || c != '0';
        } else {
            return false;
        }
    }
    return nonZero;
}

// --- Editing. ---

std::string SummaryTableModel::expressionForColumn(int column) const {
    if (column < 0) return {};
    // There can be more headings than expressions, so a valid column may lie past this list.
    if (std::size_t(column) >= parsedExpression_.size() ||
        parsedExpression_[std::size_t(column)].empty())
        return kEmptyColumn;
    return parsedExpression_[std::size_t(column)];
}

// Rows and widths are not rebuilt here.
void SummaryTableModel::setExpression(std::string expression) {
    expression_ = std::move(expression);
    parsedExpression_ = ParseExpression(expression_);
}

void SummaryTableModel::setShowHeadings(TableHeadings headings) {
    // heading_ keeps its text while headings are off, so turning them on again writes it back.
    showHeadings_ = headings;
    updateNode();
}

std::vector<std::string> SummaryTableModel::headingList() const {
    return heading_.empty() ? std::vector<std::string>() : SplitCells(heading_);
}

void SummaryTableModel::insertColumn(int column) {
    if (column < 0) return;
    column = std::min(column, columns());
    std::vector<std::string> headings = headingList();
    std::vector<std::string> expressions = parsedExpression_;
    // The lists may differ in length, and one that ends before the new column is left alone: with
    // no headings and two expressions, inserting at 2 adds just an expression.
    if (std::size_t(column) <= headings.size())
        headings.insert(headings.begin() + column, kNewColumn);
    if (std::size_t(column) <= expressions.size())
        expressions.insert(expressions.begin() + column, std::string());
    updateModelWithHeadings(headings, expressions);
}

void SummaryTableModel::deleteColumn(int column) {
    if (column < 0 || column >= columns()) return;
    std::vector<std::string> headings = headingList();
    std::vector<std::string> expressions = parsedExpression_;
    // A column below columns() can still be past the end of the shorter list.
    if (std::size_t(column) < headings.size()) headings.erase(headings.begin() + column);
    if (std::size_t(column) < expressions.size()) expressions.erase(expressions.begin() + column);
    updateModelWithHeadings(headings, expressions);
}

void SummaryTableModel::insertAfter(int from, int to) {
    int const n = columns();
    if (from < 0 || to < 0 || from == to || from >= n || to >= n) return;
    std::vector<std::string> headings = headingList();
    std::vector<std::string> expressions = parsedExpression_;
    // Both lists as long as the columns, so the move reads and writes inside them.
    bool const hasHeadings = !headings.empty();
    // A note without headings stays without; resizing its empty list would turn the heading text
    // into bare bars.
    if (hasHeadings) headings.resize(std::size_t(n));
    expressions.resize(std::size_t(n));
    // Inserts a copy first and then erases the original, whose index has grown by one if the copy
    // went in before it. Moving 0 to 2 in a, b, c gives a, b, c, a and then b, c, a; moving 2 to 0
    // gives c, a, b, c and then c, a, b.
    auto move = [from, to](std::vector<std::string>& list) {
        std::size_t const source = std::size_t(from);
        std::size_t const destination = std::size_t(from < to ? to + 1 : to);
        std::string item = list[source];
        list.insert(list.begin() + std::ptrdiff_t(destination), std::move(item));
        list.erase(list.begin() + std::ptrdiff_t(destination < source ? source + 1 : source));
    };
    if (hasHeadings) move(headings);
    move(expressions);
    updateModelWithHeadings(headings, expressions);
}

void SummaryTableModel::updateModelWithHeadings(std::vector<std::string> const& headings,
                                                std::vector<std::string> const& expressions) {
    std::string heading;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (i > 0) heading += '|';
        heading += headings[i];
    }
    std::string expression;
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        if (i > 0) expression += "+'|'+";
        // The placeholder keeps an empty column alive: ParseExpression adds no piece for a text
        // that ends at a separator, so an empty last column would vanish.
        expression += expressions[i].empty() ? std::string(kEmptyColumn) : expressions[i];
    }
    heading_ = std::move(heading);
    expression_ = std::move(expression);
    // Counts the columns from the two texts, so both must be set before this call.
    buildTable();
    parsedExpression_ = ParseExpression(expression_);
}

void SummaryTableModel::updateWithHeading(std::string heading, std::string expression) {
    heading_ = std::move(heading);
    setExpression(std::move(expression));
    updateNode();
}

void SummaryTableModel::updateNode() {
    if (!node_) return;
    NodeFacade note(node_);
    note.Set("TableHeading", showHeadings_ == TableHeadings::kOn ? heading_ : std::string());
    note.Set("TableExpression", expression_);
}

std::string SummaryTableModel::pasteboardDataForRow(int row) { return std::to_string(row); }

bool SummaryTableModel::acceptDrop(std::string const& data, int row, TableDrop drop) {
    int const n = numberOfRows();
    // Only a row's index in plain decimal digits.
    if (data.empty() || data.size() > 9 ||
        !std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // At most nine digits were let through, so the number fits an int.
    int from = 0;
    std::from_chars(data.data(), data.data() + data.size(), from);
    // The position above row n is the gap below the last row, so it is valid for kAbove alone.
    int const last = drop == TableDrop::kAbove ? n : n - 1;
    if (from >= n || row < 0 || row > last) return false;
    int to = row;
    // Taking the row out shifts the later ones up by one. With 4 columns, dragging 1 above 3 must
    // end at index 2, while dragging 3 above 1 ends at 1 with no correction.
    if (drop == TableDrop::kAbove && to >= 1 && from < to) --to;
    insertAfter(from, to);
    // A column dropped back on its own place also gets here: insertAfter does nothing, the texts
    // are written unchanged and the drop counts as accepted.
    updateNode();
    return true;
}

std::string SummaryTableModel::TruncateCells(std::string const& text, long threshold) {
    std::string row;
    for (std::string cell : SplitCells(text)) {
        // Rounding comes before cutting, so the length test sees the shortened number: "3.14159"
        // becomes "3.14". Whole numbers such as "7" keep their form.
        if (IsNumber(cell) && cell.find('.') != std::string::npos) {
            double value = 0;
            std::from_chars(cell.data(), cell.data() + cell.size(), value);
            cell = TwoDecimals(value);
        }
        if (threshold > 0 && cell.size() > std::size_t(threshold)) {
            // At a threshold of 20, a cell of 25 bytes keeps at most 19 and then gets the
            // ellipsis, itself three bytes long. At 1 just the ellipsis remains.
            cell.resize(CharacterBoundary(cell, std::size_t(threshold - 1)));
            cell += kEllipsis;
        }
        row += cell;
        row += '|';
    }
    return row;
}

std::vector<std::string> SummaryTableModel::ParseExpression(std::string const& expression) {
    std::vector<std::string> pieces;
    // Accepts either kind of quote and spaces between the signs, so hand-written separators split
    // too. Spaces outside the plus signs stay with the pieces.
    static boost::regex const separator(R"(\+\s*["']\s*\|\s*["']\s*\+)");
    auto piece = [&pieces](std::string text) {
        pieces.push_back(text.empty() ? std::string(kEmptyColumn) : std::move(text));
    };
    auto from = expression.cbegin();
    for (boost::sregex_iterator it(expression.begin(), expression.end(), separator), end; it != end;
         ++it) {
        piece(std::string(from, (*it)[0].first));
        from = (*it)[0].second;
    }
    // $Name+'|'+$Price gives two pieces. An empty expression gives none, and neither does the
    // empty rest after a final separator.
    if (from != expression.cend()) piece(std::string(from, expression.cend()));
    return pieces;
}

int SummaryTableModel::columns() const {
    int const headings = heading_.empty() ? 0 : int(SplitCells(heading_).size());
    return std::max(int(parsedExpression_.size()), headings);
}

int SummaryTableModel::rowHeight() const { return layout::SaturatingInt(tsize_ + 2); }

int SummaryTableModel::visibleRows() const {
    if (tsize_ == 0 || rowHeight() <= 0) return 0;
    int fit = layout::SaturatingInt(frame_.Height() / rowHeight());
    // The heading takes one row's place. A height of 100 at text size 12 has rows of 14, so 7 fit
    // and 6 are left for children, or fewer if there are fewer rows.
    if (!heading_.empty()) --fit;
    return std::clamp(fit, 0, rows());
}

int SummaryTableModel::widthOfColumn(int column) const {
    if (column < 0 || std::size_t(column) >= widths_.size()) return 0;
    return layout::SaturatingInt(widths_[std::size_t(column)]);
}

std::string SummaryTableModel::getRow(int row) const {
    if (row < 0 || row >= rows()) return {};
    return table_[std::size_t(row)];
}

std::string SummaryTableModel::textForRow(int row) const {
    return row < 0 ? heading_ : getRow(row);
}

std::string SummaryTableModel::textForColumn(int column, int row) const {
    std::vector<std::string> const cells = SplitCells(textForRow(row));
    if (column < 0 || std::size_t(column) >= cells.size()) return {};
    return cells[std::size_t(column)];
}

void SummaryTableModel::measureColumns() {
    // The expression decides the columns before the model is read to the end.
    parsedExpression_ = ParseExpression(expression_);
    widths_.assign(std::size_t(columns()), 0.0);
    measure(heading_);
    // Rows that do not fit the frame are not measured, so a long cell further down does not widen
    // its column.
    for (int i = 0; i < visibleRows(); ++i) measure(getRow(i));
}

void SummaryTableModel::measure(std::string const& text) {
    std::vector<std::string> items = SplitCells(text);
    std::size_t const n = widths_.size();
    // Short rows are filled with empty items so that the loop can index n of them; cells beyond n
    // are ignored.
    if (items.size() < n) items.resize(n);
    int const pad = layout::SaturatingInt(tsize_ / 2);
    std::string name = NodeFacade(node_).GetString("NameFont");
    if (name.empty()) name = "HelveticaNeue";
    SFont const font(name, layout::SaturatingFloat(tsize_));
    for (std::size_t i = 0; i < n; ++i) {
        double w = paint::Width(font, items[i], frame_) + pad;
        // With several columns none may take more than the frame less the padding: frame 200 and
        // text size 12 cap a column at 194. A single column is not capped.
        if (n >= 2) w = std::min(w, double(layout::SaturatingInt(frame_.Width() - pad)));
        widths_[i] = std::max(widths_[i], w);
    }
}

void SummaryTableModel::expandTableToFillFrame() { ExpandToFill(widths_, frame_.Width(), tsize_); }

void SummaryTableModel::ExpandToFill(std::vector<double>& widths, double frameWidth,
                                     double textSize) {
    std::size_t const n = widths.size();
    if (n < 2) return;
    double sum = 0;
    for (double w : widths) sum += w;
    // Widths 50, 30 and 20 in a frame of 160 at text size 10 leave 60 spare, so the last two grow
    // by 30 each, under the limit of 50. Columns already too wide give a negative share, which
    // becomes 0. The text size must not be negative, as clamp needs its bounds in order.
    double const share = std::clamp((frameWidth - sum) / double(n - 1), 0.0, 5.0 * textSize);
    for (std::size_t i = 1; i < n; ++i) widths[i] += share;
}

}  // namespace plx
