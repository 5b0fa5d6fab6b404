#pragma once

// The base of the statements of an action: assignments, var, if, each and expressions evaluated
// for their effects. A statement marks itself destroyed first when it is destroyed.

#include <exception>
#include <string>

namespace plx {

class MatchList;
class Node;

class AAToken {
public:
    AAToken() = default;
    AAToken(AAToken const&) = delete;
    AAToken& operator=(AAToken const&) = delete;
    virtual ~AAToken() { destroyed_ = true; }

    virtual void Apply(Node* note, MatchList& context);
    virtual bool IsValid(Node const* note) const;
    // Empty, or digits with at most one "." and a "-" only in front.
    virtual bool IsNumeric(std::string const& text) const;

protected:
    bool destroyed_ = false;
};

// Thrown by a statement whose compiled action was discarded while it ran; ends that run quietly.
class ActionDeletedException : public std::exception {
public:
    char const* what() const noexcept override { return "action deleted"; }
};

}  // namespace plx
