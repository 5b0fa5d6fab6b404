#pragma once

// The outline's attribute columns, read from and written back to a view state's column string
// ("_(width;format);name(width;format);..."). Column 0 is the name column; columns 1 to Columns()
// show attributes. The outline's drawing policy owns the current layout, its layout policy a copy,
// and the column header edits it and writes ColumnString() back at once: SetFrame and Swap rebuild
// the columns from the entries, so SetWidth, SetAttribute and SetFormat last until then.
//
// Swap, AddColumn and DeleteColumn take column indices and find the column's entry wherever the
// "_" entry stands, or when there is none, as in strings the attribute browser writes.

#include <string>
#include <vector>

#include "foundation/ArgList.h"
#include "graphics/SRect.h"

namespace plx {

class LayoutInfo;

class ColumnLayout {
public:
    static constexpr const char* kNameEntry = "_";
    static constexpr int kNameColumnFloor = 200;
    static constexpr int kColumnFloor = 50;
    // A frame this close to the last column's left edge makes the name column give way.
    static constexpr int kAddSlack = 20;

    explicit ColumnLayout(std::string columnString = {});
    ColumnLayout(ColumnLayout const&) = default;
    ColumnLayout& operator=(ColumnLayout const&) = default;
    virtual ~ColumnLayout() = default;

    // The number of attribute columns.
    virtual int Columns() const;
    virtual bool SingleColumn() const { return Columns() < 1; }
    virtual void SetFrame(SRect const& frame);
    // Inserts a column after column `position` (clamped to 0..Columns()).
    virtual void AddColumn(std::string const& attribute, int position);
    virtual void DeleteColumn(int column);
    // How far a row is indented, for rows beside attribute columns.
    virtual int LeftEdge(LayoutInfo const* record) const;
    virtual int GetWidth(int column) const;
    // Column's left edge from the start of the name column.
    virtual int GetLeft(int column) const;
    // Raised to 200 for the name column and 50 for the others; beyond Columns() ignored.
    virtual void SetWidth(int column, int width);
    virtual int TotalWidth() const;
    virtual void Swap(long a, long b);
    virtual std::string GetAttribute(int column) const;
    virtual void SetAttribute(int column, std::string const& attribute);
    virtual std::string GetFormat(int column) const;
    virtual void SetFormat(int column, std::string const& format);
    virtual std::string ColumnString() const;
    // The attribute columns' names, "Name" for an unnamed one, each followed by ";".
    virtual std::string PickerString() const;
    virtual void Initialize();
    virtual int EstimatedWidthOfFirstColumn() const { return kNameColumnFloor; }

    std::string const& SourceString() const { return columnString_; }
    SRect const& Frame() const { return frame_; }

private:
    int ListLength() const { return static_cast<int>(attributes_.size()); }
    bool InList(int column) const { return column >= 0 && column < ListLength(); }
    int FrameWidth() const;
    // The entry that holds attribute column `column` (1..Columns()); the end of the entries for
    // Columns() + 1; -1 otherwise.
    int EntryOf(int column) const;

    std::string columnString_;
    SRect frame_;
    ArgList entries_;
    std::vector<std::string> attributes_;
    std::vector<int> widths_;
    std::vector<std::string> formats_;
};

}  // namespace plx
