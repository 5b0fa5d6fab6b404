#pragma once

// The note facade's view of the selection, for the note it was made on. Does nothing and
// answers false or an empty vector when the facade is Invalid; a hidden note is never selected
// through it.

#include "model/NodeFacade.h"

namespace plx {

class SelectionPolicy;

class NodeSelection : public NodeFacade {
public:
    explicit NodeSelection(Node const* note) : NodeFacade(note) {}

    // A selected note leaves the selection; any other joins it.
    virtual void ToggleSelection() const;
    virtual bool IsSelected() const;
    // The note becomes the selection.
    virtual void Select() const { Select(false); }
    // Extending: the note is added, or taken out when already selected.
    virtual void Select(bool extend) const;
    virtual void Deselect() const;
    // The visible notes listed become the selection, in their order: the first alone, the others
    // added (a note listed twice stays selected).
    static void SelectInOrder(NodeVector const& notes);
    virtual NodeVector GetSelectedCells() const;
    // The note's document's policy; null when Invalid.
    virtual SelectionPolicy* Policy() const;
};

}  // namespace plx
