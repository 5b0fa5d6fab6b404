/*
 * Snapshots attribute values of a set of notes and swaps them back on undo and redo. The
 * constructor reads the state, so a record must be made before the edit it covers. On restore,
 * Again builds a second record from the present values, and only then does Perform write the old
 * ones. The small factories at the end just choose the attribute list.
 */
#include "editing/UndoableAttributeBundle.h"

#include <algorithm>

#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"

namespace plx {

namespace {

constexpr char const* kPrototype = "Prototype";

}  // namespace

std::shared_ptr<UndoableAttributeBundle> UndoableAttributeBundle::UndoFor(
    NodeVector const& notes, platform::UndoManager* manager,
    std::vector<std::string> const& attributes, std::string const& name) {
    return File(std::make_shared<UndoableAttributeBundle>(notes, manager, attributes), name);
}

UndoableAttributeBundle::UndoableAttributeBundle(NodeVector const& notes,
                                                 platform::UndoManager* manager,
                                                 std::vector<std::string> const& attributes)
    : PlxSnapshot(notes, manager), attributes_(attributes) {
    bool const prototypes =
        std::find(attributes_.begin(), attributes_.end(), kPrototype) != attributes_.end();
    for (Node* note : Nodes()) {
        // A note listed twice shares one entry; clearing it first keeps one value per attribute,
        // two for two attributes and not four.
        std::vector<KeptValue>& kept = values_[note];
        kept.clear();
        // "Prototype" gets a plain value here too, which Perform never writes; it keeps the
        // indexes of the values in line with the attribute names.
        for (std::string const& attribute : attributes_)
            kept.push_back(KeptValue::Of(note, attribute));
        if (prototypes) prototypes_[note] = KeptPrototype::Of(note);
    }
}

// Must run before Perform, since the constructor reads the notes as they are now. The direction
// alternates: the filed record is kUndo, the one made while undoing it kRedo, the one made while
// redoing kUndo again.
std::shared_ptr<UndoableAttributeBundle> UndoableAttributeBundle::Again() const {
    auto again = std::make_shared<UndoableAttributeBundle>(Nodes(), UndoManager(), attributes_);
    // The record of the state after the change restores it when the change is redone.
    again->direction_ = direction_ == KeptPrototype::Direction::kUndo
                            ? KeptPrototype::Direction::kRedo
                            : KeptPrototype::Direction::kUndo;
    return again;
}

void UndoableAttributeBundle::Perform() {
    if (Nodes().empty()) return;
    // Needs a first note, hence the return above for an empty set; it lives until the function
    // ends, past the last note's writes.
    StChanges batch(Nodes().First());
    for (Node* note : Nodes()) {
        std::vector<KeptValue> const& kept = values_[note];
        // The second bound matters for a note given later through SetNodes: it has no kept values,
        // so the lookup makes an empty list and nothing is written to it.
        for (std::size_t i = 0; i < attributes_.size() && i < kept.size(); ++i) {
            if (attributes_[i] == kPrototype)
                prototypes_[note].RestoreTo(note, direction_);
            else
                kept[i].RestoreTo(note, attributes_[i]);
        }
        NodeFacade(note).Changed(kChangedNode);
    }
}

std::shared_ptr<UndoableAttributeBundle> UndoableAttribute::UndoFor(NodeVector const& notes,
                                                                    platform::UndoManager* manager,
                                                                    std::string const& attribute,
                                                                    std::string const& name) {
    return UndoableAttributeBundle::UndoFor(notes, manager, {attribute}, name);
}

std::shared_ptr<UndoableAttributeBundle> UndoableFontChange::UndoFor(NodeVector const& notes,
                                                                     platform::UndoManager* manager,
                                                                     std::string const& attribute,
                                                                     std::string const& name) {
    // One record covers the three, so a single undo restores them together. Passing "NameFont" as
    // the attribute only keeps and restores the same value twice.
    return UndoableAttributeBundle::UndoFor(notes, manager, {"NameFont", "NameBold", attribute},
                                            name);
}

std::shared_ptr<UndoableAttributeBundle> UndoableLeafShape::UndoFor(NodeVector const& notes,
                                                                    platform::UndoManager* manager,
                                                                    std::string const& name) {
    return UndoableAttributeBundle::UndoFor(notes, manager, {"Base", "Tip"}, name);
}

std::shared_ptr<UndoableAttributeBundle> UndoableSummaryTable::UndoFor(
    NodeVector const& notes, platform::UndoManager* manager, std::string const& name) {
    return UndoableAttributeBundle::UndoFor(notes, manager, {"TableHeading", "TableExpression"},
                                            name);
}

}  // namespace plx
