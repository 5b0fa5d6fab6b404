/*
 * Parses a text table and builds notes from it in two stages. The constructor cuts the text into
 * records with ReadLine, lets SpreadsheetLine split them into fields and checks the shape. For
 * then calls ProposeNewAttributes, which settles a name and a type for each header column, and
 * walks the remaining records, converting each cell by its column's type before setting it on the
 * new note. The names and types are held in two lists indexed by column, so they must stay the
 * same length as the header.
 */
#include "import/Spreadsheet.h"

#include <sstream>

#include "attributes/AttributeInfo.h"
#include "attributes/BuiltInPrototypes.h"
#include "document/CodeRefusals.h"
#include "foundation/Parser.h"
#include "foundation/STime.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCellBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsAsciiAlnum(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A comma after a digit, followed by exactly three digits: "1,500" is a number, "1,5" is not.
bool IsThousandsSeparator(std::string const& value, size_t comma) {
    // The last test makes sure that three characters follow the comma, so the loop below stays
    // inside the text.
    if (comma == 0 || !IsDigit(value[comma - 1]) || comma + 3 >= value.size()) return false;
    for (size_t i = comma + 1; i <= comma + 3; ++i)
        if (!IsDigit(value[i])) return false;
    // A fourth digit rules the comma out: in "1,500" the text ends after the third digit, while
    // "1,5000" has another one at index 5 and is refused.
    return comma + 4 == value.size() || !IsDigit(value[comma + 4]);
}

}  // namespace

Spreadsheet::Spreadsheet(std::string_view text, Mode mode)
    : text_(Parser::LineFeeds(text)), mode_(mode) {
    valid_ = true;
    std::istringstream stream(text_);
    stream >> std::noskipws;
    size_t width = 0;
    // ReadLine gives an empty record at the end of the text, which ends the loop. The first record
    // sets the width; a shorter one is accepted, since its missing fields read as empty.
    for (std::string record = ReadLine(stream); !record.empty(); record = ReadLine(stream)) {
        SpreadsheetLine line(std::move(record), mode_);
        if (records_.empty()) {
            width = size_t(line.size());
        } else if (size_t(line.size()) > width) {
            valid_ = false;
            break;
        }
        records_.push_back(std::move(line));
    }
    columns_ = int(width);
    if (columns_ < 2 || records_.size() < 2) valid_ = false;
}

Spreadsheet::~Spreadsheet() = default;

int Spreadsheet::rows() const { return valid_ ? int(records_.size()) : 0; }

int Spreadsheet::cols() const { return valid_ && !records_.empty() ? columns_ : 0; }

std::string Spreadsheet::at(int row, int column) const {
    // An invalid table has zero rows here, so every position gives an empty text even though
    // records may have been stored.
    if (row < 0 || row >= rows()) return {};
    return records_[size_t(row)].at(column);
}

// Only finds where a record ends and leaves the splitting to SpreadsheetLine. In comma mode a
// quote opens a quoted field only at the start of a field, which fieldStart tracks: in a"b the
// quote is an ordinary character, and a line end after it still ends the record.
std::string Spreadsheet::ReadLine(std::istream& stream) {
    using Traits = std::char_traits<char>;
    std::string record;
    char const separator = SpreadsheetLine::Separator(mode_);
    bool fieldStart = true;
    for (int c = stream.get(); c != Traits::eof(); c = stream.get()) {
        if (c == '\n') {
            while (stream.peek() == '\n') stream.get();
            break;
        }
        record += char(c);
        if (mode_ == Mode::kComma && c == '"' && fieldStart) {
            // The quoted field is copied as written, line ends included; GetField decodes it.
            while ((c = stream.get()) != Traits::eof()) {
                record += char(c);
                if (c != '"') continue;
                // A quote followed by another is an escaped one: both are copied and the field
                // goes on. A lone quote closes the field.
                if (stream.peek() != '"') break;
                record += char(stream.get());
            }
            fieldStart = false;
            continue;
        }
        fieldStart = c == separator;
    }
    return record;
}

std::string Spreadsheet::TrimQuotes(std::string const& text) const {
    return Parser::TrimQuotes(text);
}

int Spreadsheet::NameColumn() const {
    if (records_.empty()) return 0;
    SpreadsheetLine const& header = records_.front();
    for (int i = 0; i < header.size(); ++i)
        if (header.at(i) == "Name" || header.at(i) == "name") return i;
    return 0;
}

// Works byte by byte: "Due date" becomes "Due_date", and a letter of two UTF-8 bytes becomes two
// underscores. Different labels can meet in one name, as "a b" and "a-b" both give "a_b".
std::string Spreadsheet::MakeAttributeName(std::string const& label) const {
    std::string name = label;
    for (char& c : name)
        if (!IsAsciiAlnum(c)) c = '_';
    return name;
}

// "$1,500.25" and "-5" pass; "5-" fails because the sign is not first, and "1.5,000" because no
// comma may follow the point. A value still in its quotes fails at the quote, so quoted digits
// stay text.
bool Spreadsheet::CouldBeNumeric(std::string const& value) const {
    bool point = false;
    for (size_t i = 0; i < value.size(); ++i) {
        char const c = value[i];
        if (IsDigit(c) || IsCellBlank(c) || c == '$') continue;
        if (c == '-' && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == ',' && !point && IsThousandsSeparator(value, i)) continue;
        return false;
    }
    return true;
}

// Strips what CouldBeNumeric allows beyond sign, digits and point: "$1,500.25" becomes "1500.25".
// An empty or blank cell becomes "0".
std::string Spreadsheet::PrepareNumeric(std::string const& value) const {
    std::string number;
    for (char c : value)
        if (c != ',' && c != '$' && !IsCellBlank(c)) number += c;
    return number.empty() ? "0" : number;
}

// The words are compared exactly, case included: "yes" passes, "Yes" does not.
bool Spreadsheet::CouldBeBoolean(std::string const& value) const {
    static char const* const kWords[] = {"", "TRUE", "true", "FALSE", "false",
                                         "0", "1",    "yes",  "no"};
    for (char const* word : kWords)
        if (value == word) return true;
    return false;
}

// False is the empty text, so "no", "0", "FALSE" and an empty cell all give "".
std::string Spreadsheet::PrepareBoolean(std::string const& value) const {
    return value == "TRUE" || value == "true" || value == "1" || value == "yes" ? "1" : "";
}

bool Spreadsheet::CouldBeDate(std::string const& value) const {
    return value.empty() || STime::IsDate(value);
}

// Starts at row 1 to leave out the header. A record too short for the column gives an empty value,
// which all three CouldBe tests accept, so gaps do not change a column's type.
template <typename Test>
bool Spreadsheet::EveryValue(int column, Test test) const {
    for (size_t row = 1; row < records_.size(); ++row)
        if (!test(records_[row].at(column))) return false;
    return true;
}

bool Spreadsheet::CouldBeNumeric(int column) const {
    return EveryValue(column, [this](std::string const& v) { return CouldBeNumeric(v); });
}

bool Spreadsheet::CouldBeBoolean(int column) const {
    return EveryValue(column, [this](std::string const& v) { return CouldBeBoolean(v); });
}

bool Spreadsheet::CouldBeDate(int column) const {
    return EveryValue(column, [this](std::string const& v) { return CouldBeDate(v); });
}

AttributeType::Type Spreadsheet::DetectType(int column) const {
    plx::AttributeType::Type type = plx::AttributeType::kString;
    if (CouldBeNumeric(column))
        type = plx::AttributeType::kNumber;
    else if (CouldBeDate(column))
        type = plx::AttributeType::kDate;
    // Tested last so that it wins over the other types: a column of 0 and 1 also passes as numeric
    // but becomes boolean, as does a column with no values at all. A single 2 among them makes it
    // a number.
    if (CouldBeBoolean(column)) type = plx::AttributeType::kBoolean;
    return type;
}

// Before ProposeNewAttributes has filled the list, each column counts as a string.
AttributeType::Type Spreadsheet::AttributeType(int column) const {
    if (column < 0 || size_t(column) >= types_.size()) return plx::AttributeType::kString;
    return types_[size_t(column)];
}

void Spreadsheet::ProposeNewAttributes(Node* container) {
    names_.clear();
    types_.clear();
    if (records_.empty() || !container) return;
    Hypertext* const document = container->GetHypertext();
    AttributeInfo info(document);
    CodeRefusals refusals(document, CodeRefusals::Source::kImport);
    int const nameColumn = NameColumn();
    SpreadsheetLine const& header = records_.front();
    for (int column = 0; column < header.size(); ++column) {
        std::string name;
        plx::AttributeType::Type type = plx::AttributeType::kString;
        if (column == nameColumn) {
            name = "Name";
        } else if (std::string const label = TrimQuotes(header.at(column)); !label.empty()) {
            name = MakeAttributeName(label);
            // A refused column keeps its place in both lists with an empty name, which For skips;
            // no attribute is made for it.
            if (refusals.Refuse(name)) {
                name.clear();
            } else {
                type = DetectType(column);
                // An attribute that already exists is not declared again, but the type found from
                // the column still decides how For converts its cells.
                if (!info.HasAttribute(name))
                    NodeMaker(document).MakeAttribute(name, "User", true, type);
            }
        }
        names_.push_back(name);
        types_.push_back(type);
    }
    refusals.Report(container);
}

void Spreadsheet::For(Node* container) {
    if (!valid_ || records_.size() < 2 || !container) return;
    Hypertext* const document = container->GetHypertext();
    StChanges batch(container);
    NodeMaker maker(container);
    // Must come before the loops below, which read the names and types it fills in.
    ProposeNewAttributes(container);
    std::string keys;
    for (std::string const& name : names_) {
        // Columns Name, Due, Text and Cost give the keys "Due;Cost".
        if (name.empty() || name == "Name" || name == "Text") continue;
        keys += (keys.empty() ? "" : ";") + name;
    }
    int const nameColumn = NameColumn();
    Node* previous = nullptr;
    double x = 0;
    for (size_t row = 1; row < records_.size(); ++row) {
        SpreadsheetLine const& record = records_[row];
        Node* note = maker.Make(TrimQuotes(record.at(nameColumn)), container, previous, x, 0);
        // A row whose note was not made leaves x and previous as they were, so the next row takes
        // its place.
        if (!note) continue;
        // Lays the notes out in a row with gaps of 0.5: with widths of 3 they start at 0, 3.5 and
        // 7.
        x += NodePosition(note).GetWidth() + 0.5;
        previous = note;
        for (int column = 0; column < columns_; ++column) {
            if (column == nameColumn || names_[size_t(column)].empty()) continue;
            std::string value = TrimQuotes(record.at(column));
            // Dates and strings are set as written. A missing cell in a number column is set to
            // "0", not left out.
            if (types_[size_t(column)] == plx::AttributeType::kNumber)
                value = PrepareNumeric(value);
            else if (types_[size_t(column)] == plx::AttributeType::kBoolean)
                value = PrepareBoolean(value);
            std::string const& name = names_[size_t(column)];
            if (name == "Prototype") {
                // These values mean no prototype; the note is left as it was made.
                if (value.empty() || value == "none" || value == "-") continue;
                if (Node* prototype = BuiltInPrototypes(document).For(value))
                    note->SetPrototype(prototype, false);
                continue;
            }
            note->Set(name, value);
        }
        note->Set("KeyAttributes", keys);
    }
}

}  // namespace plx
