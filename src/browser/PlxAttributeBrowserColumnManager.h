#pragma once

// Turns the browser's column string into the table's columns and back. The first column is
// always the note's name ("Name", or "DisplayName"); a string that starts otherwise gets "Name"
// in place of its first entry, handed to the controller at once. Columns are written back in the
// order and widths the user left them: "Name(150;2);Color(75;2);".
//
// Made for one call (SetupColumns or ToString) and dropped. Main thread only.

#include <string>
#include <utility>
#include <vector>

namespace plx {

class IAttributeBrowserController;

namespace platform {
class CellTable;
}

class PlxAttributeBrowserColumnManager {
public:
    static constexpr double kNameMinimumWidth = 150;
    static constexpr double kMinimumWidth = 75;
    // The width of a column whose entry gives none.
    static constexpr double kOwnWidth = 100;

    // Takes the controller's table and column string; without a controller, no table and the
    // empty string.
    explicit PlxAttributeBrowserColumnManager(IAttributeBrowserController* controller);

    // ValidateColumnList, then one column per entry, in order.
    void SetupColumns();
    // Makes the first entry the name column.
    void ValidateColumnList();
    // Adds a column for the attribute: its identifier and centred title the name, at least 150
    // points wide for "Name" and 75 for the others. Answers its index; -1 without a table.
    int CreateColumn(std::string const& name);
    void RemoveTableColumns();
    // The table's columns as shown: "identifier(width;2);" each, the width rounded.
    std::string ToString() const;
    static std::string ToString(std::vector<std::pair<std::string, double>> const& columns);

    IAttributeBrowserController* Controller() const { return controller_; }
    platform::CellTable* Table() const { return table_; }
    void SetTable(platform::CellTable* table) { table_ = table; }
    std::string const& ColumnString() const { return columnString_; }
    void SetColumnString(std::string columns) { columnString_ = std::move(columns); }

private:
    IAttributeBrowserController* controller_;
    platform::CellTable* table_ = nullptr;
    std::string columnString_;
};

}  // namespace plx
