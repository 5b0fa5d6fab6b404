#pragma once

// The notes around one note, handed out as new vectors that own nothing: ancestors, children,
// siblings, younger siblings, adornments and the selected cells. A facet made on the stack.

#include "model/NodeFacade.h"

namespace plx {

class NodeCollections : public NodeFacade {
public:
    explicit NodeCollections(Node const* note) : NodeFacade(note) {}

    // The parent, its parent and so on up to the root; empty for the root.
    virtual NodeVector Ancestors() const;
    virtual NodeVector Adornments() const;
    // Every child, adornments included.
    virtual NodeVector Children() const;
    // The parent's children that are not adornments, the note included; empty without a parent.
    virtual NodeVector Siblings() const;
    // The siblings after the note that are not adornments.
    virtual NodeVector YoungerSiblings() const;
    // The note (unless it is an adornment), then its younger siblings.
    virtual NodeVector ThisAndYoungerSiblings() const;
    virtual NodeVector GetSelectedCells() const;
};

}  // namespace plx
