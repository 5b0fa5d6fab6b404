#pragma once

// One note's relations to adornments, the background notes of a container's map: which adornments
// a container holds and which of them have a query, which adornments a note lies on, and which
// adornment belongs to a note for path expressions. A note lies on an adornment when both are
// children of one container, visible, and their map rectangles overlap (touching edges do not).
//
// Made on the stack for one question; owns nothing. Readers run where their caller runs, under
// the caller's model lock.

#include "model/NodeVector.h"

namespace plx {

class Node;

class AdornmentList {
public:
    explicit AdornmentList(Node const* note) : note_(const_cast<Node*>(note)) {}
    virtual ~AdornmentList() = default;

    // The note's children that are adornments, in child order.
    virtual NodeVector Adornments() const;
    virtual int AdornmentCount() const;
    // Those of Adornments() with an "AgentQuery" and an "AgentPriority" of 0 or more.
    virtual NodeVector SmartAdornments() const;
    // The first adornment among the original's children, other than the note, that the note
    // overlaps; null for the root and when there is none.
    virtual Node* FindAdornment() const;
    // The adornments among the note's siblings that it lies on, the last child first. An
    // adornment counts only the adornments after it among the siblings.
    virtual NodeVector OnAdornments() const;
    virtual bool OnAdornment(Node const* adornment) const;
    // The two map rectangles overlap; false when either note is hidden.
    virtual bool Overlaps(Node const* other) const;

private:
    Node* note_;
};

}  // namespace plx
