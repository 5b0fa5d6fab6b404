#pragma once

// Walks over notes that hand each note's layout record (from a holder) to a block, built on the
// note model's own walks, which know nothing of records.
//
//   Enumerate(NodeFacade(container), holder, [](LayoutInfo* info) { info->SetExpanded(true); });
//
// Main thread only, like the records.

#include <functional>

namespace plx {

class LayoutHolder;
class LayoutInfo;
class NodeFacade;
class NodeVector;

using RecordBlock = std::function<void(LayoutInfo*)>;

// Every note below the facade's, in outline order, with its record whatever it is (the null
// record for a note without one).
void Enumerate(NodeFacade const& note, LayoutHolder& holder, RecordBlock const& block);
// Each note of the vector, in order, with its record when that is a record of a real note.
void Apply(NodeVector const& notes, LayoutHolder& holder, RecordBlock const& block);

}  // namespace plx
