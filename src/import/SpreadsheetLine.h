#pragma once

// One record of a table held as text, split into its fields. Tab mode splits at tabs and takes
// every other byte as it stands. Comma mode reads the fields as RFC 4180 writes them: a field
// that begins with a double quote runs to the lone double quote that closes it, a doubled double
// quote inside standing for one, separators and line ends included; backslashes are ordinary.
//
// A quoted field keeps its surrounding quotes (its inside decoded), so that type detection can
// tell "12" written in quotes from the number 12; readers trim them with Parser::TrimQuotes. A
// record that ends in a separator has a final empty field. A plain value.

#include <istream>
#include <string>
#include <vector>

namespace plx {

class SpreadsheetLine {
public:
    enum class Mode { kTab, kComma };

    SpreadsheetLine(std::string text, Mode mode);
    virtual ~SpreadsheetLine();

    virtual int size() const { return int(fields_.size()); }
    // The field at the index; empty outside.
    virtual std::string at(int index) const;
    // Reads the next field; false, with an empty field, once the stream is failed or at its end.
    virtual bool GetField(std::istream& stream, std::string& field);

    static char Separator(Mode mode) { return mode == Mode::kComma ? ',' : '\t'; }

private:
    std::vector<std::string> fields_;
    std::string text_;
    Mode mode_;
};

}  // namespace plx
