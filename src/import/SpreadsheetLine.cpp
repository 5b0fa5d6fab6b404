/*
 * Splits one record into fields by calling GetField on a stream over the text until it reports the
 * end. The separator is consumed and not stored.
 */
#include "import/SpreadsheetLine.h"

#include <sstream>

namespace plx {

SpreadsheetLine::SpreadsheetLine(std::string text, Mode mode) : text_(std::move(text)), mode_(mode) {
    std::istringstream stream(text_);
    stream >> std::noskipws;
    std::string field;
    while (GetField(stream, field)) fields_.push_back(field);
}

SpreadsheetLine::~SpreadsheetLine() = default;

std::string SpreadsheetLine::at(int index) const {
    if (index < 0 || index >= size()) return {};
    return fields_[size_t(index)];
}

bool SpreadsheetLine::GetField(std::istream& stream, std::string& field) {
    field.clear();
    // Reading past the last character clears good(), which ends the record at the next call. After
    // "a," the stream is still good, so one more call yields the final empty field; an empty
    // record likewise gives one empty field.
    if (!stream.good()) return false;
    using Traits = std::char_traits<char>;
    char const separator = Separator(mode_);
    int c = stream.get();
    if (mode_ == Mode::kComma && c == '"') {
        // A quoted field: up to the lone quote that closes it; what follows it up to the
        // separator is kept after it.
        field += '"';
        while ((c = stream.get()) != Traits::eof()) {
            if (c != '"') {
                field += char(c);
            } else if (stream.peek() == '"') {
                field += '"';
                stream.get();
            } else {
                break;
            }
        }
        // Added even when the text ended before a closing quote. The field "a""b" is stored as
        // "a"b".
        field += '"';
        if (c != Traits::eof()) c = stream.get();
    }
    for (; c != Traits::eof(); c = stream.get()) {
        if (c == separator) return true;
        field += char(c);
    }
    return true;
}

}  // namespace plx
