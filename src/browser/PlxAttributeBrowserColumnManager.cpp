/*
 * Rebuilds the table's columns from a string of entries, and writes the table's present columns
 * back in that form. SetupColumns corrects the string, clears the table and adds a column per
 * entry; ToString reads the table in display order. Table and string are taken from the controller
 * once, on construction, so a manager does not see later changes there.
 */
#include "browser/PlxAttributeBrowserColumnManager.h"

#include <cmath>

#include "browser/PlxAttributeBrowserModel.h"
#include "drawing/layout/ColumnSpec.h"
#include "foundation/ArgList.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"
#include "platform/qt/CellTable.h"

namespace plx {

PlxAttributeBrowserColumnManager::PlxAttributeBrowserColumnManager(
    IAttributeBrowserController* controller)
    : controller_(controller) {
    platform::AssertMainThread();
    if (!controller_) return;
    table_ = controller_->Table();
    columnString_ = controller_->ColumnString();
}

void PlxAttributeBrowserColumnManager::SetupColumns() {
    ValidateColumnList();
    RemoveTableColumns();
    if (!table_) return;
    for (std::string const& entry : ArgList(columnString_, ';', false)) {
        ColumnSpec const spec(entry);
        int const column = CreateColumn(spec.Attribute());
        // An entry without a width keeps the one CreateColumn gave it.
        if (spec.HasWidth()) table_->SetColumnWidth(column, spec.Width());
    }
}

// An empty string first becomes a list of one entry, so that there is a first entry to write to.
// With "Color;Width" the first entry gives way to "Name" and "Width" stays second. A string
// already led by "Name" or "DisplayName" is left as it is, and the controller is not told.
void PlxAttributeBrowserColumnManager::ValidateColumnList() {
    ArgList entries(columnString_, ';', false);
    if (entries.size() > 0) {
        std::string const first = ColumnSpec(*entries.begin()).Attribute();
        if (first == "Name" || first == "DisplayName") return;
    } else {
        entries = ArgList("Name;", ';', false);
    }
    *entries.begin() = "Name";
    columnString_ = entries.ToString(";");
    if (controller_) controller_->SetColumnString(columnString_);
}

int PlxAttributeBrowserColumnManager::CreateColumn(std::string const& name) {
    if (!table_) return -1;
    double const minimum = name == "Name" ? kNameMinimumWidth : kMinimumWidth;
    table_->AddColumn(name, name, kOwnWidth);
    int const column = table_->NumberOfColumns() - 1;
    table_->SetColumnMinimumWidth(column, minimum);
    table_->SetColumnTitleCentered(column, true);
    return column;
}

void PlxAttributeBrowserColumnManager::RemoveTableColumns() {
    if (!table_) return;
    // Going from the last column down keeps the remaining indexes valid while columns are removed.
    for (int column = table_->NumberOfColumns() - 1; column >= 0; --column)
        table_->RemoveColumn(column);
}

std::string PlxAttributeBrowserColumnManager::ToString() const {
    std::vector<std::pair<std::string, double>> columns;
    if (table_) {
        for (int column : table_->ColumnsInDisplayOrder())
            columns.emplace_back(table_->ColumnIdentifier(column), table_->ColumnWidth(column));
    }
    return ToString(columns);
}

std::string PlxAttributeBrowserColumnManager::ToString(
    std::vector<std::pair<std::string, double>> const& columns) {
    std::string text;
    // llround takes halves away from zero: a Color column 74.5 wide is written as "Color(75;2);".
    for (auto const& [identifier, width] : columns)
        text += identifier + "(" + number_text::FormatInt(std::llround(width)) + ";2);";
    return text;
}

}  // namespace plx
