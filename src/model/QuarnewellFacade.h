#pragma once

// The reading mode's view of a note: the guard fields of its text, the word the reader chose and
// the notes the reader has visited.
//
// STAND-IN: replaced by QuarnewellFacade. Guard fields always pass, the chosen word is the
// document context's, and a note counts as visited when its Visits attribute is above 0.

#include <string>

#include "model/NodeFacade.h"

namespace plx {

class QuarnewellFacade : public NodeFacade {
public:
    explicit QuarnewellFacade(Node const* note) : NodeFacade(note) {}

    // Whether the guard field's condition holds for the chosen word.
    virtual bool EvaluateQuarnewellGuardField(std::string const& field,
                                              std::string const& word) const;
    // The word the reader chose, or the empty text.
    virtual std::string CurrentWord() const;
    // Whether the note the path names ("this", "destination" or a path from this note) has been
    // visited.
    virtual bool HasVisited(std::string const& path) const;
};

}  // namespace plx
