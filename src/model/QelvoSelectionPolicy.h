#pragma once

// The document's selection: several notes with an anchor. Selecting without extending replaces
// the selection; an extending select adds a note at the end, or takes out a note already
// selected. Each change opens its own change batch, so the views are told once, when the
// outermost batch closes. Every time a note is put into the selection its "SelectionCount"
// grows by one, and a note newly selected is marked visited for the sibling reading mode.

#include <unordered_set>

#include "model/SelectionPolicy.h"

namespace plx {

class QelvoSelectionPolicy : public SelectionPolicy {
public:
    explicit QelvoSelectionPolicy(Hypertext* document) : SelectionPolicy(document) {}
    ~QelvoSelectionPolicy() override = default;

    // The one selected note when exactly one is selected and it is not hidden; else null.
    Node* GetSelectedCell() const override;
    // The first selected note, in selection order, that is not hidden.
    Node* GetFirstSelectedCell() const override;
    // The topmost / bottommost selected note in outline order, hidden ones included.
    Node* FirstSelectedCellInOutline() const override;
    Node* LastSelectedCellInOutline() const override;
    Node* GetAnchor() const override { return anchor_; }
    void SetAnchor(Node* note) override { anchor_ = note; }
    NodeVector GetSelectedCells() const override { return *selected_; }
    std::size_t SelectionCount() const override { return selected_->size(); }
    void ClearSelection() override;
    void SetSelection(Node const* note, bool extend) override;
    // Without extending, the notes become the selection; extending, each is toggled in or out.
    void SetSelection(NodeVector const& notes, bool extend) override;
    void Deselect(Node const* note) override;
    bool IsSelected(Node const* note) const override { return members_.contains(note); }

    void Forget(Node const* note) override;

private:
    Node* EndInOutline(bool last) const;

    Node* anchor_ = nullptr;
    // The selected notes again, for the membership test: selecting all of a large map asks it
    // once per note.
    std::unordered_set<Node const*> members_;
};

}  // namespace plx
