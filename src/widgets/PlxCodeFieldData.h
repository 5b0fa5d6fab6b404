#pragma once

// The text around the word being completed in a code field: the word, the unit before it and the
// unit it starts with, and what they say (a quoted text, an attribute reference, a dot operator,
// a prototype assignment or comparison). Text and range are in UTF-16 units, as the field edits
// them; a range past the text's end is cut to it.
//
// Plain logic (no interface), made for one request.

#include <cstddef>
#include <string>

namespace plx {

class PlxCodeFieldData {
public:
    PlxCodeFieldData(std::u16string const& text, std::size_t location, std::size_t length);

    std::u16string Word() const;
    // The word as UTF-8 (unpaired surrogates become U+FFFD).
    std::string WordUtf8() const;
    char16_t Previous() const;
    char16_t Current() const;
    bool IsQuotedString() const { return Previous() == u'\'' || Previous() == u'"'; }
    bool IsAttributeReference() const { return Previous() == u'$'; }
    bool IsDotOperator() const;
    std::string DotOperator() const;
    bool IsPrototypeCompare() const;
    bool IsPrototypeAssignment() const;

    static std::string ToUtf8(std::u16string const& text);

private:
    bool Before(std::u16string const& what) const;

    std::u16string const& text_;
    std::size_t location_;
    std::size_t length_;
};

}  // namespace plx
