#pragma once

// A scope in which the document records no change and dispatches nothing: changes made inside
// never reach the views. Scopes nest; a null note or a note without a document opens nothing.

namespace plx {

class Hypertext;
class Node;

class StIgnoreChanges {
public:
    explicit StIgnoreChanges(Hypertext* document);
    explicit StIgnoreChanges(Node const* note);
    StIgnoreChanges(StIgnoreChanges const&) = delete;
    StIgnoreChanges& operator=(StIgnoreChanges const&) = delete;
    ~StIgnoreChanges();

private:
    Hypertext* document_;
};

}  // namespace plx
