#pragma once

// A scope in which the document records no change made on this thread and dispatches nothing:
// what this thread changes inside never reaches the views. Changes made meanwhile on other
// threads are recorded and dispatched once the last scope closes. Scopes nest; a null note or a
// note without a document opens nothing.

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
