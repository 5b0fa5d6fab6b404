#pragma once

// What can be evaluated for a note: a value as text, a number, validity and its message.

#include <string>

namespace plx {

class MatchList;
class Node;

class Actable {
public:
    virtual ~Actable() = default;
    virtual std::string Value(Node* note, MatchList& context);
    virtual double GetDouble(Node* note, MatchList& context);
    virtual bool IsValid(Node const* note) const;
    // The message of the last failed validity test; empty when none.
    virtual std::string Error() const;
};

}  // namespace plx
