#include "action/ActionPaths.h"

#include "attributes/NoteServicesStandIn.h"

namespace plx::action_paths {

NodeVector All(Node const* from, std::string const& path, MatchList&) {
    if (!from) return {};
    // Absolute paths and note names only, until designators (parent, child[n], find(...)) exist.
    NoteServicesStandIn::PathTarget target = NoteServicesStandIn::ResolvePath(from, path);
    if (!target.existing || !target.missing.empty()) return {};
    return NodeVector{target.existing};
}

Node* Get(Node const* from, std::string const& path, MatchList& context) {
    NodeVector notes = All(from, path, context);
    return notes.empty() ? nullptr : notes.front();
}

}  // namespace plx::action_paths
