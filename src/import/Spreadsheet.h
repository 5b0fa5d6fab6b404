#pragma once

// Turns a table held as text (tab- or comma-separated) into notes: the first record names the
// columns, every further record becomes one child note of the container, named by the name column
// ("Name" or "name", else the first), and every other column becomes a user attribute whose type
// (number, date, boolean or string) is found from the column's values.
//
// The table's shape is checked when it is made: at least two columns and two records, and no
// record wider than the header; otherwise it is not valid and For makes nothing. Line ends may be
// line feeds, carriage returns or both; blank lines are skipped.
//
// Columns never put code into a document: a column naming an attribute that holds an action or a
// command is not imported and is named once in a document error. A "Prototype" column names a
// prototype found or made by BuiltInPrototypes::For; its value is never evaluated.
//
// Made, used for one For and dropped, where notes may be changed; the notes and attribute
// declarations belong to the document.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/AttributeType.h"
#include "import/SpreadsheetLine.h"

namespace plx {

class Node;

class Spreadsheet {
public:
    using Mode = SpreadsheetLine::Mode;

    Spreadsheet(std::string_view text, Mode mode);
    virtual ~Spreadsheet();

    virtual void For(Node* container);
    virtual bool IsValid() const { return valid_; }
    // Records, header included; 0 when not valid.
    virtual int rows() const;
    virtual int cols() const;
    virtual std::string at(int row, int column) const;
    virtual int NameColumn() const;
    virtual bool CouldBeNumeric(int column) const;
    virtual bool CouldBeBoolean(int column) const;
    virtual bool CouldBeDate(int column) const;
    // One record: up to a line end outside a quoted field (comma mode), later line ends skipped.
    virtual std::string ReadLine(std::istream& stream);
    // ASCII letters and digits kept, every other byte "_".
    virtual std::string MakeAttributeName(std::string const& label) const;
    virtual void ProposeNewAttributes(Node* container);
    // Digits, blanks, "$" and thousands separators (a comma before exactly three digits), one
    // "." at most and a "-" only first; or empty.
    virtual bool CouldBeNumeric(std::string const& value) const;
    virtual std::string PrepareNumeric(std::string const& value) const;
    virtual bool CouldBeBoolean(std::string const& value) const;
    virtual std::string PrepareBoolean(std::string const& value) const;
    virtual bool CouldBeDate(std::string const& value) const;
    virtual plx::AttributeType::Type AttributeType(int column) const;
    virtual std::string TrimQuotes(std::string const& text) const;

    // The attribute names by column, after ProposeNewAttributes ("" for a column not imported).
    std::vector<std::string> const& AttributeNames() const { return names_; }

private:
    template <typename Test>
    bool EveryValue(int column, Test test) const;
    // The column's type found from its values.
    plx::AttributeType::Type DetectType(int column) const;

    std::string text_;
    bool valid_ = false;
    Mode mode_;
    std::vector<std::string> names_;
    std::vector<plx::AttributeType::Type> types_;
    std::vector<SpreadsheetLine> records_;
    int columns_ = 0;
};

}  // namespace plx
