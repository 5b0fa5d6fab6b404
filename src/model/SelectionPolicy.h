#pragma once

// The document's one selection of notes, shared by all its views: the selected notes in the
// order they were selected, and the direction in which the selection is being extended (kept for
// the views that read and set it). The base answers "nothing selected"; QelvoSelectionPolicy is
// the document's, NoSelectionPolicy the null document's.
//
// Every change of the selection is recorded as a selection change (kChangedSelection) of each
// note that enters or leaves it, so the views redraw their selection marks.
//
// Threads: no lock of its own; used under the document's model lock.

#include <memory>

#include "model/NodeVector.h"

namespace plx {

class Hypertext;
class Node;

class SelectionPolicy {
public:
    explicit SelectionPolicy(Hypertext* document);
    SelectionPolicy(SelectionPolicy const&) = delete;
    SelectionPolicy& operator=(SelectionPolicy const&) = delete;
    virtual ~SelectionPolicy();

    virtual Node* GetSelectedCell() const = 0;
    virtual Node* GetFirstSelectedCell() const { return GetSelectedCell(); }
    virtual Node* FirstSelectedCellInOutline() const { return GetSelectedCell(); }
    virtual Node* LastSelectedCellInOutline() const { return GetSelectedCell(); }
    virtual Node* GetAnchor() const { return nullptr; }
    virtual void SetAnchor(Node*) {}
    // A copy of the selected notes, in selection order.
    virtual NodeVector GetSelectedCells() const { return *selected_; }
    virtual std::size_t SelectionCount() const { return 0; }
    virtual void ClearSelection() = 0;
    virtual void SetSelection(Node const*, bool /*extend*/) {}
    virtual void SetSelection(NodeVector const&, bool /*extend*/) {}
    virtual void Deselect(Node const* note) = 0;
    virtual bool IsSelected(Node const* note) const = 0;
    virtual signed char IsSelectingUp() const { return selectingUp_; }
    virtual signed char IsSelectingDown() const { return selectingDown_; }
    virtual void IsSelectingUp(signed char flag) { selectingUp_ = flag; }
    virtual void IsSelectingDown(signed char flag) { selectingDown_ = flag; }

    // A note is being destroyed: it leaves the selection (and the anchor) without a notice, since
    // no view may be told about a note that is going away.
    virtual void Forget(Node const* note);

    Hypertext* GetHypertext() const { return document_; }

protected:
    Hypertext* document_;
    std::unique_ptr<NodeVector> selected_;
    signed char selectingUp_ = 0;
    signed char selectingDown_ = 0;
};

}  // namespace plx
