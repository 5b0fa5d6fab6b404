#pragma once

// STAND-IN: replaced by PrototypeMenu
// Fills a menu with "none", a separator and the names of the document's prototypes in outline
// order; the note's current prototype carries the check mark ("none" when it has none).
//
// Main thread; takes the document's model lock while it reads the notes.

#include "model/NodeVector.h"
#include "platform/core/SMenu.h"

namespace plx {

class Hypertext;
class Node;

class PrototypeMenu {
public:
    static constexpr char const* kNone = "none";

    static void BuildInto(ContextualMenu& menu, Hypertext* document, Node* current, Node* note,
                          NodeVector const& notes);
};

}  // namespace plx
