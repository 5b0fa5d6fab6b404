#pragma once

// The target of an assignment, parsed from its text: an attribute name, an optional designator
// path in parentheses and an optional facet after the last dot ($Color(parent).red gives Color,
// parent and red). A dot inside the parentheses is not a facet ($Name(find(x.y)) has none).

#include <string>

#include "model/NodeVector.h"

namespace plx {

class MatchList;
class Node;

class AttributeToken {
public:
    AttributeToken() = default;
    explicit AttributeToken(std::string const& text);
    virtual ~AttributeToken() = default;

    virtual std::string Name() const { return name_; }
    virtual std::string Path() const { return path_; }
    virtual std::string Facet() const { return facet_; }

    // The one note written to: the note itself without a path (or with the path "find"), else
    // the first note the path designates from it; null when none.
    virtual Node* TargetFor(Node const* note, MatchList& context) const;
    virtual Node* TargetFor(Node* note, MatchList& context) const;
    // Every note written to: the note itself without a path, else every note the path designates,
    // in the path's order.
    virtual NodeVector TargetsFor(Node const* note) const;
    virtual NodeVector TargetsFor(Node const* note, MatchList& context) const;

private:
    std::string name_;
    std::string path_;
    std::string facet_;
};

}  // namespace plx
