#pragma once

// The test Name(pattern) of agent queries: whether the note's attribute matches a regular
// expression (or, for a set attribute, holds the pattern as one of its items). A match appends
// its groups to the evaluation's match list, where $0, $1, ... read them.

#include <memory>
#include <string>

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
    AARegexValue(std::string const& attribute, std::string pattern, boost::regex regex,
                 bool caseSensitive);

    std::string pattern_;
    boost::regex regex_;
    bool caseSensitive_;
};

}  // namespace plx
