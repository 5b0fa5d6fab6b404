#pragma once

// The check after every read: the identity and position attributes are never inherited through
// prototypes, and no two notes share an ID number. A later duplicate in tree order gets a fresh
// identity; after a clipping is pasted the notes that were already there keep their numbers and
// only pasted notes are renumbered.
//
// Main thread only; the caller holds the model lock.

#include <cstdint>
#include <string>

#include "model/HypertextFacade.h"
#include "model/NodeVector.h"

namespace plx {

class HypertextChecker : public HypertextFacade {
public:
    explicit HypertextChecker(Hypertext const* document) : HypertextFacade(document) {}

    // The whole document, the first note in tree order keeping a shared number.
    virtual void Check();
    // After a paste: the notes of these subtrees give way to every other note.
    virtual void Check(NodeVector const& pasted);
    // A fresh identity; answers the new number.
    virtual uint32_t FixID(Node* note);
    virtual void CantInherit(std::string const& name);

private:
    // Whether two notes from the root on share a number.
    static bool HasDuplicateNumbers(Node* root);
    void CantInheritIdentity();
};

}  // namespace plx
