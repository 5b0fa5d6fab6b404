/*
 * Walks the parent, first-child and next-sibling links around the facade's note and returns each
 * result as a new vector that does not follow later changes to the tree. The sibling queries share
 * one walk that filters out adornments and differ only in the note where it starts.
 */
#include "model/NodeCollections.h"

#include "model/AdornmentList.h"
#include "model/Node.h"
#include "model/NodeSelection.h"

namespace plx {

namespace {

// From `first` on, the notes that are not adornments.
NodeVector NotAdornmentsFrom(Node* first) {
    NodeVector found;
    for (Node* note = first; note; note = note->Brother())
        if (!note->IsAdornment()) found.push_back(note);
    return found;
}

}  // namespace

NodeVector NodeCollections::Ancestors() const {
    NodeVector found;
    for (Node* father = Father(); father; father = father->Father()) found.push_back(father);
    return found;
}

NodeVector NodeCollections::Adornments() const { return AdornmentList(note_).Adornments(); }

NodeVector NodeCollections::Children() const {
    NodeVector found;
    for (Node* child = Son(); child; child = child->Brother()) found.push_back(child);
    return found;
}

NodeVector NodeCollections::Siblings() const {
    // Starting at the parent's first child puts the note itself in the result, unless it is an
    // adornment.
    Node* father = Father();
    return father ? NotAdornmentsFrom(father->Son()) : NodeVector();
}

NodeVector NodeCollections::YoungerSiblings() const {
    // A youngest child has no next sibling, so the walk starts at null and gives an empty vector.
    return Father() ? NotAdornmentsFrom(Brother()) : NodeVector();
}

NodeVector NodeCollections::ThisAndYoungerSiblings() const {
    return Father() ? NotAdornmentsFrom(note_) : NodeVector();
}

NodeVector NodeCollections::GetSelectedCells() const {
    return NodeSelection(note_).GetSelectedCells();
}

}  // namespace plx
