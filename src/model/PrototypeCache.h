#pragma once

// A note's prototype record and the name of a prototype asked for before it could be linked.
//
// STAND-IN: links are not built yet, so the record holds the prototype note itself instead of the
// prototype link (SetNode in place of Set(Link const*)). Replaced when PrototypeCache is built
// with the link classes.

#include <string>

namespace plx {

class Node;

class PrototypeCache {
public:
    PrototypeCache() = default;
    virtual ~PrototypeCache() = default;

    virtual void SetNode(Node* prototype) { prototype_ = prototype; }
    virtual void Clear() { prototype_ = nullptr; }
    // The prototype; null when there is none or it is hidden.
    virtual Node* GetNode() const;
    // The prototype as stored, hidden or not (for the note's destruction bookkeeping).
    Node* StoredNode() const { return prototype_; }
    virtual void RequestPrototype(std::string const& name) { request_ = name; }
    virtual std::string GetPrototypeRequest() const { return request_; }

private:
    Node* prototype_ = nullptr;
    std::string request_;
};

}  // namespace plx
