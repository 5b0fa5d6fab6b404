#pragma once

// A note's prototype record: the prototype link (source the prototype, destination the note),
// and the name of a prototype asked for before it could be linked. Copying a note and pasting
// notes read the name back to link the prototype afterwards.
//
// The record neither owns nor watches the link: the document clears it (Node::WillHavePrototype)
// when the link is removed, and when the prototype note is deleted.

#include <string>

namespace plx {

class Link;
class Node;

class PrototypeCache {
public:
    PrototypeCache() = default;
    PrototypeCache(PrototypeCache const&) = delete;
    PrototypeCache& operator=(PrototypeCache const&) = delete;
    virtual ~PrototypeCache() = default;

    // Null forgets the link.
    virtual void Set(Link const* link);
    virtual void Clear();
    // The link; null when there is none.
    virtual Link const* Get() const;
    // The prototype; null when there is none or it is hidden.
    virtual Node* GetNode() const;
    virtual void RequestPrototype(std::string const& name) { request_ = name; }
    virtual std::string GetPrototypeRequest() const { return request_; }

    // The prototype as linked, hidden or not (for the note's destruction bookkeeping).
    Node* StoredNode() const;

private:
    Link const* link_ = nullptr;
    bool valid_ = false;
    std::string request_;
};

}  // namespace plx
