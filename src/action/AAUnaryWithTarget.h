#pragma once

// The base of the functions that first find a note by a path (first, last, similarTo, the
// relation tests, the link tests): it remembers the path, the starting note and the note found,
// so that an expression evaluated again for the same note does not resolve the path again.
// Notes are hidden rather than freed while their document is open; a remembered note that has
// been hidden is forgotten.

#include <memory>
#include <string>

#include "action/AAUnaryOperator.h"

namespace plx {

class AAUnaryWithTarget : public AAUnaryOperator {
public:
    using AAUnaryOperator::AAUnaryOperator;

    // The note itself for an empty path; else the remembered note when the path and the starting
    // note are the last ones; else the note the path (quotes off) designates, or null.
    Node* TargetNode(std::string const& path, Node* note, MatchList& context) const override;

private:
    mutable std::string cachedPath_;
    mutable Node* cachedStart_ = nullptr;
    mutable Node* cachedTarget_ = nullptr;
};

}  // namespace plx
