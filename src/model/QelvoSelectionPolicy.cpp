/*
 * Keeps the selection in two forms: selected_ holds the order in which notes were chosen, members_
 * answers whether a note is in it. Each change must update both, or IsSelected disagrees with the
 * list. The selecting methods funnel into the single-note SetSelection, which toggles through
 * Deselect or empties through ClearSelection before adding.
 */
#include "model/QelvoSelectionPolicy.h"

#include <algorithm>

#include "model/ChangeFacet.h"
#include "model/History.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/OutlineOrderComparator.h"
#include "model/QuarnewellFacade.h"
#include "model/StChanges.h"
#include "platform/core/Log.h"

namespace plx {

namespace {

bool IsHidden(Node const* note) { return NodeFacade(note).IsHidden(); }

}  // namespace

Node* QelvoSelectionPolicy::GetSelectedCell() const {
    if (selected_->size() != 1) return nullptr;
    Node* note = selected_->front();
    return IsHidden(note) ? nullptr : note;
}

Node* QelvoSelectionPolicy::GetFirstSelectedCell() const {
    for (Node* note : *selected_)
        if (!IsHidden(note)) return note;
    return nullptr;
}

Node* QelvoSelectionPolicy::EndInOutline(bool last) const {
    if (selected_->empty()) return nullptr;
    NodeVector sorted = *selected_;
    // Sorts a copy, so the selection order that GetFirstSelectedCell depends on stays as it was.
    std::stable_sort(sorted.begin(), sorted.end(), OutlineOrderComparator());
    return last ? sorted.back() : sorted.front();
}

Node* QelvoSelectionPolicy::FirstSelectedCellInOutline() const { return EndInOutline(false); }
Node* QelvoSelectionPolicy::LastSelectedCellInOutline() const { return EndInOutline(true); }

void QelvoSelectionPolicy::ClearSelection() {
    StChanges batch(document_);
    // Notes are told while the list still holds them; once it is cleared there is nothing left to
    // walk.
    for (Node* note : *selected_) NodeFacade(note).Changed(kChangedSelection);
    anchor_ = nullptr;
    selected_->clear();
    members_.clear();
    selectingUp_ = 0;
    selectingDown_ = 0;
}

void QelvoSelectionPolicy::Deselect(Node const* note) {
    // The anchor may be a note outside the selection, so it is dropped before the membership test
    // returns.
    if (anchor_ == note) anchor_ = nullptr;
    if (!IsSelected(note)) return;
    std::size_t before = selected_->size();
    selected_->Remove(note);
    members_.erase(note);
    if (selected_->size() + 1 != before) platform::Log::Write("ouch ouch");
    NodeFacade(note).Changed(kChangedSelection);
}

void QelvoSelectionPolicy::SetSelection(Node const* constNote, bool extend) {
    Node* note = const_cast<Node*>(constNote);
    StChanges batch(document_);
    if (extend && note && IsSelected(note)) {
        Deselect(note);
        return;
    }
    // Read before ClearSelection empties members_: selecting an already selected note again raises
    // its SelectionCount but does not mark it visited anew.
    bool wasSelected = IsSelected(note);
    if (!extend) ClearSelection();
    // A null note without extending thus just clears the selection.
    if (!note || IsSelected(note)) return;
    selected_->push_back(note);
    members_.insert(note);
    if (!wasSelected) QuarnewellFacade(note).Visited();
    NodeFacade facade(note);
    facade.SetLong("SelectionCount", facade.GetLong("SelectionCount") + 1);
    facade.Changed(kChangedSelection);
}

void QelvoSelectionPolicy::SetSelection(NodeVector const& notes, bool extend) {
    StChanges batch(document_);
    if (!extend) ClearSelection();
    // Only the first note may replace; the rest must extend or each would clear the one before.
    // Extending toggles, so a repeated note drops out: A, B, A without extending leaves just B.
    bool flag = extend;
    for (Node* note : notes) {
        SetSelection(note, flag);
        flag = true;
    }
}

void QelvoSelectionPolicy::Forget(Node const* note) {
    if (anchor_ == note) anchor_ = nullptr;
    SelectionPolicy::Forget(note);
    members_.erase(note);
}

}  // namespace plx
