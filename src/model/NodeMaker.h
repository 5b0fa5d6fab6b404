#pragma once

// The one place through which readers, importers, editing actions and path expressions make
// notes, agents, adornments, aliases and user attributes in a document. Every plain note it makes
// starts the same way: Initialize(), its container's "OnAdd" action, its adornments' actions, and
// the container's change notice.
//
// Made on the stack from a document or any of its notes; owns nothing. What it makes belongs to
// the document (notes to their container, declarations to the attribute registry). Used where
// notes may be changed: on the main thread, or under the model lock.

#include <string>

#include "attributes/AttributeType.h"

namespace plx {

class Attribute;
class Hypertext;
class Node;

class NodeMaker {
public:
    explicit NodeMaker(Hypertext* document) : document_(document) {}
    // The note's document.
    explicit NodeMaker(Node const* note);
    virtual ~NodeMaker() = default;

    // A note under parent after elder (first without one) at (x, y), started and announced (the
    // parent's shape and children change). Null without a document or parent.
    virtual Node* Make(std::string const& name, Node* parent, Node* elder, double x, double y);
    // The same at x = 3 times the number of children the parent had, y = 0.
    virtual Node* Make(std::string const& name, Node* parent, Node* elder);
    // An alias beside the original; null for a note that cannot be aliased.
    virtual Node* MakeAlias(Node* original);
    virtual Node* MakeAlias(Node* original, Node* parent, Node* elder);
    virtual Node* MakeAlias(Node* original, Node* parent, Node* elder, double x, double y);
    // An adornment named `name`, 5 by 5 map units.
    virtual Node* MakeAdornment(std::string const& name, Node* parent, Node* elder);
    virtual Node* MakeAdornment(std::string const& name, Node* parent, Node* elder, double x,
                                double y, bool initialize);
    virtual Node* MakeAgent(std::string const& name, Node* parent, Node* elder, double x, double y,
                            bool initialize);
    virtual Node* MakeAgent(std::string const& name, Node* parent, Node* elder);
    // Declares a user attribute under the category `parentName` (callers pass "User"). An
    // existing declaration under that category is answered as it is; one filed elsewhere, or an
    // unknown category, gives null.
    virtual Attribute* MakeAttribute(std::string const& name, std::string const& parentName,
                                     bool editable, AttributeType::Type type);
    // Sorts the registry after a batch of new declarations.
    virtual void SortAttributes();

private:
    Hypertext* document_;
};

}  // namespace plx
