#pragma once

// Where a user's deletion of a note reaches the note-sync service: Hypertext::AboutToDelete runs
// the hook the start-up installs (note sync's deletion path); with none installed nothing is
// sent. The hook runs under the document's model lock and must not wait for the network.
//
// Threads: any; the hook has its own lock.

#include <functional>

namespace plx {

class Hypertext;
class Node;

using NoteDeletionHook = std::function<void(Hypertext& document, Node* note)>;

// Null takes the hook away.
void InstallNoteDeletionHook(NoteDeletionHook hook);
void RunNoteDeletionHook(Hypertext& document, Node* note);

}  // namespace plx
