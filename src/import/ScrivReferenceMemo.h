#pragma once

// A reference of a project package's item: to another item (by binder ID), which becomes a link,
// or to an outside address (no binder ID), which becomes the note's "URL". Collected by the
// project reader and resolved once every note exists; holds its note without owning it.

#include <string>

namespace plx {

class Node;

class ScrivReferenceMemo {
public:
    ScrivReferenceMemo(Node* note, std::string const& binderID, std::string const& destination);
    virtual ~ScrivReferenceMemo() = default;

    Node* note = nullptr;
    std::string destination;
    std::string binderID;
};

}  // namespace plx
