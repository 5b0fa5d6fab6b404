#pragma once

// A note's prototype record: the prototype link (source the prototype, destination the note),
// and the name of a prototype asked for before it could be linked. Copying a note and pasting
// notes read the name back to link the prototype afterwards.
//
// The record neither owns nor watches the link: the document clears it (Node::WillHavePrototype)
// when the link is removed, and when the prototype note is deleted.
//
// Every note holds one: it is two pointers, the requested name kept apart as few notes have one.

#include <memory>
#include <string>

namespace plx {

class Link;
class Node;

class PrototypeCache {
public:
    PrototypeCache() = default;
    PrototypeCache(PrototypeCache const&) = delete;
    PrototypeCache& operator=(PrototypeCache const&) = delete;
    ~PrototypeCache() = default;

    // Null forgets the link.
    void Set(Link const* link) { link_ = link; }
    void Clear() { link_ = nullptr; }
    // The link; null when there is none.
    Link const* Get() const { return link_; }
    // The prototype; null when there is none or it is hidden.
    Node* GetNode() const;
    void RequestPrototype(std::string const& name);
    std::string GetPrototypeRequest() const { return request_ ? *request_ : std::string(); }

    // The prototype as linked, hidden or not (for the note's destruction bookkeeping).
    Node* StoredNode() const;

private:
    Link const* link_ = nullptr;
    // Null for the empty name.
    std::unique_ptr<std::string const> request_;
};

}  // namespace plx
