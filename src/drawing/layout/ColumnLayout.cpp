/*
 * Parses a semicolon-separated column string into parallel lists of attributes, widths and
 * formats, and works out column positions from them. Slot 0 is the name column; ordinary columns
 * start at 1. The parsed entries are kept beside the lists: adding and deleting change both in
 * step, swapping reorders the entries and rebuilds the lists, and the single-value setters touch
 * the lists alone. ColumnString turns the lists back into text.
 */
#include "drawing/layout/ColumnLayout.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "drawing/layout/ColumnSpec.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutNumbers.h"

namespace plx {

namespace {

std::string Decimal(long long n) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buffer[24];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

int SaturatingSum(long long sum) {
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool IsNameEntry(std::string const& entry) {
    return ColumnSpec(entry).Attribute() == ColumnLayout::kNameEntry;
}

}  // namespace

// entries_ reads the member because the parameter has been moved from, so columnString_ must be
// declared before entries_.
ColumnLayout::ColumnLayout(std::string columnString)
    : columnString_(std::move(columnString)), entries_(columnString_, ';') {
    Initialize();
}

// Reads the lists afresh from entries_, so values given through the setters do not survive it.
void ColumnLayout::Initialize() {
    attributes_.assign(1, std::string());
    widths_.assign(1, EstimatedWidthOfFirstColumn());
    formats_.assign(1, std::string());
    for (std::string const& entry : entries_) {
        ColumnSpec const spec(entry);
        if (spec.Attribute() == kNameEntry) {
            attributes_[0] = spec.Attribute();
            widths_[0] = spec.Width();
            formats_[0] = spec.Format();
        } else {
            attributes_.push_back(spec.Attribute());
            widths_.push_back(spec.Width());
            formats_.push_back(spec.Format());
        }
    }
}

// Every entry but the name column's: a second "_" entry, which only overrides the first, is not
// counted as a column either, so the count always matches the columns' lists.
int ColumnLayout::Columns() const { return ListLength() - 1; }

void ColumnLayout::SetFrame(SRect const& frame) {
    frame_ = frame;
    Initialize();
}

int ColumnLayout::FrameWidth() const {
    return ColumnSpec::KeptWidth(layout::SaturatingInt(frame_.Width()));
}

int ColumnLayout::GetWidth(int column) const {
    if (SingleColumn()) return FrameWidth();
    return InList(column) ? widths_[static_cast<size_t>(column)] : ColumnSpec::kDefaultWidth;
}

int ColumnLayout::GetLeft(int column) const {
    if (column < 1) return 0;
    // A column past the last gets the last one's left edge: with widths 200, 80 and 60, columns 2
    // and 9 both give 280.
    int const end = std::min(column, Columns());
    long long left = 0;
    for (int j = 0; j < end; ++j) left += GetWidth(j);
    return SaturatingSum(left);
}

int ColumnLayout::TotalWidth() const {
    if (SingleColumn()) return FrameWidth();
    return SaturatingSum(static_cast<long long>(GetLeft(Columns())) + GetWidth(Columns()));
}

int ColumnLayout::LeftEdge(LayoutInfo const* record) const {
    if (SingleColumn() || !record) return 0;
    return layout::SaturatingInt(record->Frame().Left() - 10);
}

void ColumnLayout::SetWidth(int column, int width) {
    if (column < 0 || column > Columns() || !InList(column)) return;
    int const floor = column == 0 ? kNameColumnFloor : kColumnFloor;
    widths_[static_cast<size_t>(column)] = std::max(ColumnSpec::KeptWidth(width), floor);
}

std::string ColumnLayout::GetAttribute(int column) const {
    return column >= 1 && InList(column) ? attributes_[static_cast<size_t>(column)] : std::string();
}

void ColumnLayout::SetAttribute(int column, std::string const& attribute) {
    if (column >= 1 && InList(column)) attributes_[static_cast<size_t>(column)] = attribute;
}

std::string ColumnLayout::GetFormat(int column) const {
    if (SingleColumn() || !InList(column)) return std::string();
    return formats_[static_cast<size_t>(column)];
}

void ColumnLayout::SetFormat(int column, std::string const& format) {
    if (column >= 1 && InList(column)) formats_[static_cast<size_t>(column)] = format;
}

// Counts the entries that are not the name's. For "Due;_(200);Cost", column 2 is entry 2; column
// 3, one past the last, gives 3, the place to append; column 4 gives -1.
int ColumnLayout::EntryOf(int column) const {
    if (column < 1) return -1;
    int seen = 0;
    for (int e = 0; e < entries_.size(); ++e) {
        if (IsNameEntry(entries_[e])) continue;
        if (++seen == column) return e;
    }
    return column == seen + 1 ? entries_.size() : -1;
}

void ColumnLayout::Swap(long a, long b) {
    int const columns = Columns();
    if (a == b || a < 1 || b < 1 || a > columns || b > columns) return;
    // Without the range check above, EntryOf could return -1 or the list's size, neither of them a
    // valid index.
    int const ea = EntryOf(static_cast<int>(a));
    int const eb = EntryOf(static_cast<int>(b));
    std::swap(entries_[ea], entries_[eb]);
    Initialize();
}

void ColumnLayout::AddColumn(std::string const& attribute, int position) {
    int const p = std::clamp(position, 0, Columns());
    int const entry = EntryOf(p + 1);
    auto const at = static_cast<size_t>(p + 1);
    attributes_.insert(attributes_.begin() + static_cast<long>(at), attribute);
    widths_.insert(widths_.begin() + static_cast<long>(at), ColumnSpec::kDefaultWidth);
    formats_.insert(formats_.begin() + static_cast<long>(at), std::string());
    entries_.Insert(entry, attribute);
    int const frameWidth = FrameWidth();
    // When the last column starts within kAddSlack of the frame width or beyond it, the name
    // column is reset to what the others leave: a frame of 500 with others totalling 240 gives
    // 260, and kNameColumnFloor applies if the remainder is smaller.
    if (GetLeft(Columns()) >= frameWidth - kAddSlack) {
        long long others = 0;
        for (int i = 1; i <= Columns(); ++i) others += GetWidth(i);
        widths_[0] =
            ColumnSpec::KeptWidth(std::max<long long>(kNameColumnFloor, frameWidth - others));
    }
}

void ColumnLayout::DeleteColumn(int column) {
    if (column < 1 || column > Columns() || !InList(column)) return;
    // Looked up before Remove, after which the same number would lead to the next column's entry.
    int const entry = EntryOf(column);
    auto const at = static_cast<long>(column);
    attributes_.erase(attributes_.begin() + at);
    widths_.erase(widths_.begin() + at);
    formats_.erase(formats_.begin() + at);
    entries_.Remove(entry);
}

// A name width of 200 and a column Due of width 80 without a format give "_(200);Due(80;);".
// Columns without an attribute are left out.
std::string ColumnLayout::ColumnString() const {
    std::string text = "_(" + Decimal(GetWidth(0)) + ");";
    for (int i = 1; i <= Columns(); ++i) {
        std::string const attribute = GetAttribute(i);
        if (attribute.empty()) continue;
        text += attribute + "(" + Decimal(GetWidth(i)) + ";" + GetFormat(i) + ");";
    }
    return text;
}

// Unlike ColumnString, this keeps a place for a column without an attribute, so positions still
// follow the column numbers.
std::string ColumnLayout::PickerString() const {
    std::string text;
    for (int i = 1; i <= Columns(); ++i) {
        std::string const attribute = GetAttribute(i);
        text += (attribute.empty() ? std::string("Name") : attribute) + ";";
    }
    return text;
}

}  // namespace plx
