#pragma once

// Keeps the word index up to date with one note's text, and lets a reader of many notes switch
// indexing off while it works. A facet made on the stack; on the null note it does nothing.

#include "model/NodeFacade.h"

namespace plx {

class Lynx;

class NodeIndexing : public NodeFacade {
public:
    explicit NodeIndexing(Node const* note) : NodeFacade(note) {}

    // Indexes the note's text (not while indexing is off, nor for an alias).
    virtual void Index();
    // Whether indexing is on for the note's index (Index does nothing while it is off).
    virtual bool IsOn() const;
    virtual void Suspend();
    // Indexing on again, then this note indexed.
    virtual void Resume();
    // The word index the note refers to; null for an invalid facade.
    virtual Lynx* GetLynx() const;
};

}  // namespace plx
