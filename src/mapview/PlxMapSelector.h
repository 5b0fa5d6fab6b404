#pragma once

// The selection of the map view. Until the map interaction's selector takes over it keeps the
// selected notes in order and nothing more: no redraw, no focus, no text pane.
//
// Main thread only.

#include "mapview/PlxMapHelper.h"
#include "model/NodeVector.h"

namespace plx {

enum class Extend { kNo, kYes };

class PlxMapSelector : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // The first selected note; null when none.
    virtual Node* SelectedNote() const { return selected_.empty() ? nullptr : selected_.front(); }
    virtual NodeVector SelectedNotes() const { return selected_; }
    virtual void ClearSelection() { SetSelection({}); }
    virtual void ClearSelectionWithoutRedrawing() { SetSelection({}); }
    virtual void SetSelection(NodeVector const& notes);
    virtual void Select(Node* note) { Select(note, Extend::kNo); }
    virtual void Select(Node* note, Extend extend);
    virtual void SelectNodes(NodeVector const& notes, Extend extend);
    // Selects those of the notes that the document still holds.
    virtual void ValidateAndSelect(NodeVector const& notes);
    // Extends the selection from its anchor to the record's note; the range comes with the
    // interaction's selector.
    virtual void RangeSelect(LayoutInfo* /*info*/) {}
    virtual void DidChangeSelection() {}
    virtual void WillChangeSelection() {}

private:
    NodeVector selected_;
};

}  // namespace plx
