/*
 * Rearranges the notes of a container into a grid, row, column or box, or scales their positions.
 * The first redo calls the virtual Prepare, which collects the notes through TakeMovingNotes,
 * fills in new positions with Place and ends with SetPrepared; later redos reuse those positions.
 * The notes and their old and new coordinates sit in parallel lists joined by index, so they must
 * be filled and cleared together. Undo moves the same notes back to the old coordinates.
 */
#include "editing/NodeCleanupAction.h"

#include <algorithm>
#include <cmath>

#include "model/AdornmentList.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"

namespace plx {

NodeCleanupAction::NodeCleanupAction(Node* container, double spacing, bool stagger)
    : NodeAction(container, false), stagger_(stagger), spacing_(spacing), container_(container) {}

std::unique_ptr<LAction> NodeCleanupAction::Clone() const {
    return std::make_unique<NodeCleanupAction>(*this);
}

// Performs the cleanup on a temporary action, so nothing is left to undo. Names other than "grid"
// and "box" do nothing.
void NodeCleanupAction::RunInPlace(Node* container, std::string const& cleanupAction) {
    if (cleanupAction == "grid")
        NodeCleanupAction(container, 0.5, false).Redo();
    else if (cleanupAction == "box")
        NodeCleanupBoxAction(container, 0.5).Redo();
}

// Only adornments with a non-empty AgentQuery count; a note lying on a plain adornment is still
// moved.
bool NodeCleanupAction::OnSmartAdornment(Node* note, NodeVector const& adornments) const {
    for (Node* adornment : adornments) {
        if (adornment->GetString("AgentQuery").empty()) continue;
        if (AdornmentList(note).OnAdornment(adornment)) return true;
    }
    return false;
}

NodeVector NodeCleanupAction::MovedNodes(NodeVector const& adornments) const {
    NodeVector all;
    NodeVector selected;
    if (!container_) return all;
    for (Node* child = container_->Son(); child; child = child->Brother()) {
        // These children stay put even when selected, and do not count towards the two selected
        // notes needed below.
        if (child->IsLocked() || child->IsAdornment() || child->IsSeparator() ||
            OnSmartAdornment(child, adornments))
            continue;
        all.push_back(child);
        if (NodeSelection(child).IsSelected()) selected.push_back(child);
    }
    // One selected note is not a group to arrange: with five movable notes, one selected moves all
    // five, two selected move just those two.
    return selected.size() >= 2 ? selected : all;
}

bool NodeCleanupAction::OnlySelectedNotes(NodeVector const& notes) const {
    // This compares counts, not selection: a container with one locked child also gives true,
    // because that child is missing from the list.
    return container_ && notes.size() < container_->ChildCount();
}

NodeVector NodeCleanupAction::TakeMovingNotes(std::size_t fewest) {
    notes_.clear();
    newX_.clear();
    newY_.clear();
    oldX_.clear();
    oldY_.clear();
    if (!container_ || !container_->Son()) return NodeVector();
    NodeVector moving = MovedNodes(AdornmentList(container_).Adornments());
    // Too few notes leaves all the lists empty, so the redo and undo loops have nothing to move.
    if (moving.size() < fewest) return NodeVector();
    for (Node* note : moving) {
        SPoint const old = NodePosition(note).GetPosition();
        notes_.push_back(note);
        oldX_.push_back(old.x);
        oldY_.push_back(old.y);
    }
    // Gives the new lists their full length, which Place relies on when it writes by index; a note
    // never placed keeps its position.
    newX_ = oldX_;
    newY_ = oldY_;
    return moving;
}

void NodeCleanupAction::Place(std::size_t i, double x, double y) {
    newX_[i] = x;
    newY_[i] = y;
}

void NodeCleanupAction::Prepare() {
    NodeVector const notes = TakeMovingNotes();
    if (notes.empty()) return;
    double const n = static_cast<double>(notes.size());
    // Ten notes give three columns, as the root of 10 is about 3.16.
    double const columns = std::round(std::sqrt(n));
    bool const onlySelected = OnlySelectedNotes(notes);
    double minX = 0, minY = 0, widths = 0;
    bool first = true;
    for (Node* note : notes) {
        SPoint const p = NodePosition(note).GetPosition();
        minX = first ? p.x : std::min(minX, p.x);
        minY = first ? p.y : std::min(minY, p.y);
        first = false;
        widths += note->GetDouble("Width");
    }
    double const step = widths / n + spacing_;
    // A partial set starts near its own top left corner, rounded to quarters (1.3 becomes 1.25); a
    // full set starts at 0.5.
    double x0 = onlySelected ? std::round(4 * minX) * 0.25 : 0.5;
    double y0 = onlySelected ? std::round(4 * minY) * 0.25 : 0.5;
    if (!container_->IsRoot() && !container_->IsAgent())
        y0 += container_->GetDouble("InteriorScale") * container_->GetDouble("Height") * 0.25;
    // A row wraps on reaching this edge. With three columns, widths of 3 and spacing 0.5, step is
    // 3.5 and the edge 11: notes go at 0.5, 4 and 7.5, and the next x, 11, wraps.
    double const right = columns * step + x0;
    double x = x0, y = y0, rowHeight = 0;
    int row = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Node* note = notes.at(static_cast<int>(i));
        rowHeight = std::max(rowHeight, note->GetDouble("Height"));
        Place(i, x, y);
        x += note->GetDouble("Width") + spacing_;
        if (x >= right) {
            ++row;
            // Odd rows are shifted when staggering: step 3.5 and spacing 0.5 start them 2 further
            // right.
            x = stagger_ && row % 2 == 1 ? x0 + 0.5 * (step + spacing_) : x0;
            y += rowHeight + spacing_;
            rowHeight = 0;
        }
    }
    SetPrepared();
}

void NodeCleanupAction::RedoSelf() {
    StChanges batch(node_);
    if (!prepared_) Prepare();
    for (std::size_t i = 0; i < notes_.size(); ++i)
        NodePosition(notes_[i]).DoMoveTo(container_, newX_[i], newY_[i]);
    // Selects the first moved note only when the document has no selection, so an existing one is
    // left alone.
    if (!notes_.empty() && HypertextFacade(container_).SelectedNodes().empty())
        NodeSelection(notes_.front()).Select();
}

void NodeCleanupAction::UndoSelf() {
    StChanges batch(node_);
    for (std::size_t i = 0; i < notes_.size(); ++i)
        NodePosition(notes_[i]).DoMoveTo(container_, oldX_[i], oldY_[i]);
}

std::unique_ptr<LAction> NodeCleanupRowAction::Clone() const {
    return std::make_unique<NodeCleanupRowAction>(*this);
}

void NodeCleanupRowAction::Prepare() { LineUp(Line::kRow); }

std::unique_ptr<LAction> NodeCleanupColumnAction::Clone() const {
    return std::make_unique<NodeCleanupColumnAction>(*this);
}

void NodeCleanupColumnAction::Prepare() { LineUp(Line::kColumn); }

// The first note stays; the others follow it to the right (a row) or downwards (a column).
void NodeCleanupAction::LineUp(Line line) {
    // Each note is offset by the size of the one before it: from x 1 with spacing 0.5, widths 3
    // and 5 put three notes at 1, 4.5 and 10.
    NodeVector const notes = TakeMovingNotes();
    if (notes.empty()) return;
    SPoint const start = NodePosition(notes.First()).GetPosition();
    SPoint at = start;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Node* note = notes.at(static_cast<int>(i));
        Place(i, at.x, at.y);
        if (line == Line::kRow)
            at.x += note->GetDouble("Width") + Spacing();
        else
            at.y += note->GetDouble("Height") + Spacing();
    }
    SetPrepared();
}

std::unique_ptr<LAction> NodeCleanupBoxAction::Clone() const {
    return std::make_unique<NodeCleanupBoxAction>(*this);
}

// Walks clockwise round a rectangle from (0, 0), using each note's size for the next step. Eight
// notes give q 2, top 2 and sideLimit 3: two along the top, two down the right side, two along the
// bottom from right to left, and two up the left side.
void NodeCleanupBoxAction::Prepare() {
    NodeVector const notes = TakeMovingNotes(2);
    if (notes.empty()) return;
    int const n = static_cast<int>(notes.size());
    int const q = n / 4;
    int const top = std::max((n + 1 - 2 * q) / 2, 2);
    int const sideLimit = std::max(q, 1) + 1;
    enum class Heading { kRight, kDown, kLeft, kUp } heading = Heading::kRight;
    double x = 0, y = 0;
    int i = 0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        Node* note = notes.at(static_cast<int>(k));
        Place(k, x, y);
        double const across = note->GetDouble("Width") + Spacing();
        double const down = note->GetDouble("Height") + Spacing();
        switch (heading) {
            case Heading::kRight:
                x += across;
                // The shared ++i below still runs after this reset, so the next side starts
                // counting at 1, not 0.
                if (i == top - 2) heading = Heading::kDown, i = 0;
                break;
            case Heading::kDown:
                y += down;
                if (i == sideLimit) heading = Heading::kLeft, i = 0;
                break;
            case Heading::kLeft:
                x -= across;
                if (i + 1 == top) heading = Heading::kUp;
                break;
            case Heading::kUp:
                y -= down;
                break;
        }
        ++i;
    }
    SetPrepared();
}

std::unique_ptr<LAction> NodeNudgeAction::Clone() const {
    return std::make_unique<NodeNudgeAction>(*this);
}

void NodeNudgeAction::Prepare() {
    NodeVector const notes = TakeMovingNotes();
    if (notes.empty()) return;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SPoint const p = NodePosition(notes.at(static_cast<int>(i))).GetPosition();
        // Scales about the container's origin: with a factor of 0.5, a note at (4, 6) goes to (2,
        // 3).
        Place(i, p.x * factor_, p.y * factor_);
    }
    SetPrepared();
}

}  // namespace plx
