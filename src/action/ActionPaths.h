#pragma once

// How the action language reaches other notes by a designator path ($Color(parent), the targets
// of an assignment, the functions that name a note). Every such look-up goes through All.

#include <string>

#include "model/NodeVector.h"

namespace plx {

class MatchList;
class Node;

namespace action_paths {

// Every note the path designates from the note, in the path's order; empty for a null note.
// STAND-IN: replaced by HTPath::All
NodeVector All(Node const* from, std::string const& path, MatchList& context);

// The first note the path designates, or null.
Node* Get(Node const* from, std::string const& path, MatchList& context);

}  // namespace action_paths
}  // namespace plx
