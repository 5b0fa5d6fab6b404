#pragma once

// What a view that asks for a new note is told when the note appears. Actions hold their actor
// weakly: an undo entry never keeps a closed window's controller alive.

#include <memory>

namespace plx {

class Node;

class PlxActor {
public:
    virtual ~PlxActor() = default;
    // The note is in place; `editName` asks the view to start editing its name.
    virtual void DidCreate(Node* note, bool editName) = 0;
};

using PlxActorRef = std::weak_ptr<PlxActor>;

}  // namespace plx
