#pragma once

// The statements of an action, owned, in the order of the text.

#include <memory>
#include <string>
#include <vector>

#include "action/AAToken.h"

namespace plx {

class AATokenList {
public:
    AATokenList() = default;
    AATokenList(AATokenList const&) = delete;
    AATokenList& operator=(AATokenList const&) = delete;
    virtual ~AATokenList();

    virtual void DeleteTokens();
    // False for an empty list and when any statement is not valid for the note.
    virtual bool IsValid(Node const* note) const;
    // Runs the statements in order; ends after a statement once stop is set, and quietly when a
    // statement reports that its action was discarded. Other exceptions pass through.
    virtual void Apply(Node* note, MatchList& context, bool const& stop);
    // Splits the text at semicolons outside quotes, parentheses and braces and appends every
    // statement that parses; the others are dropped.
    virtual void Parse(std::string const& text);

    void Add(std::unique_ptr<AAToken> statement) { tokens_.push_back(std::move(statement)); }
    size_t size() const { return tokens_.size(); }

private:
    std::vector<std::unique_ptr<AAToken>> tokens_;
};

}  // namespace plx
