#pragma once

// The test Name(pattern) of agent queries: whether the note's attribute matches a regular
// expression (or, for a set attribute, holds the pattern as one of its items). A match appends
// its groups to the evaluation's match list, where $0, $1, ... read them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/regex.hpp>

#include "action/AAStringValue.h"

namespace plx {

class AARegexValue : public AAStringValue {
public:
    // The test, or an invalid node with the library's message when the pattern does not compile.
    static std::unique_ptr<AAValue> Create(std::string const& attribute, std::string const& pattern,
                                           bool caseSensitive);

    // "true" on a match (the groups appended), else the empty text.
    std::string Value(Node* note, MatchList& context) override;
    // On the right of an assignment: the attribute of the note the pattern designates as a path,
    // else the attribute's name itself.
    std::string DoAssign(Node* target, Node* source, AttributeToken const& token,
                         MatchList& context) override;

    std::string const& Pattern() const { return pattern_; }
    bool CaseSensitive() const { return caseSensitive_; }

private:
    // A pattern that is plain ASCII text, perhaps anchored at its start ("^") or its end ("$"):
    // on a text without line breaks (where the anchors would also match) the regular expression
    // finds what a comparison of bytes finds, which is what most queries ask.
    struct PlainPattern {
        std::string text;
        bool atStart = false;
        bool atEnd = false;
    };
    // The plain form of the pattern, if it has one.
    static std::optional<PlainPattern> PlainFormOf(std::string const& pattern);

    AARegexValue(std::string const& attribute, std::string pattern, boost::regex regex,
                 bool caseSensitive);

    // Whether the text matches, with the groups appended on a match.
    bool Matches(std::string_view text, MatchList& context) const;
    // Where the plain pattern matches the text first, or npos (the text has no line breaks).
    std::size_t FindPlain(std::string_view text) const;

    std::string pattern_;
    boost::regex regex_;
    bool caseSensitive_;
    std::optional<PlainPattern> plain_;
};

}  // namespace plx
