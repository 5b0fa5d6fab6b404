/*
 * Owns the vector of selected notes, empty at construction, and takes forgotten notes out of it.
 */
#include "model/SelectionPolicy.h"

namespace plx {

SelectionPolicy::SelectionPolicy(Hypertext* document)
    : document_(document), selected_(std::make_unique<NodeVector>()) {}

SelectionPolicy::~SelectionPolicy() = default;

void SelectionPolicy::Forget(Node const* note) { selected_->Remove(note); }

}  // namespace plx
