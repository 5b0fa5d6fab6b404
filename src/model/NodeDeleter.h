#pragma once

// Hides or destroys one note. After Delete the deleter holds the null note and does nothing more.

#include "model/NodeFacade.h"

namespace plx {

class NodeDeleter : public NodeFacade {
public:
    explicit NodeDeleter(Node* note) : NodeFacade(note) {}

    virtual void Hide(bool hide);
    // Hides the note, then destroys it.
    virtual void Delete();
};

}  // namespace plx
