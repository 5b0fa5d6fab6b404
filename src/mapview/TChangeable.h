#pragma once

// What an interface object answers to be told of a document's changes through ChangeableView.
// The three questions come on the thread that dispatches (a worker under the model lock, or the
// main thread) and must be answered from state safe to read there; WillDelete comes on the
// thread that hides the note. Every other message comes on the main thread.

#include <string>

#include "model/ChangeFacet.h"

namespace plx {

class Node;

class TChangeable {
public:
    virtual ~TChangeable() = default;

    virtual bool IsLayoutNeededFor(Node const* note, ChangeFacet facets) = 0;
    virtual bool IsUpdateNeededFor(Node const* note, ChangeFacet facets) = 0;
    virtual bool IsTextUpdateNeededFor(Node const* note, ChangeFacet facets) = 0;
    virtual void ItemHasMoved() = 0;
    virtual void UpdateGeometry() = 0;
    virtual void Redraw() = 0;
    virtual void RedrawText() = 0;
    virtual void DocumentHasChanged() = 0;
    virtual void ItemOrderHasChanged() = 0;
    virtual std::string Kind() const = 0;
    virtual void WillDelete(Node const* note) = 0;
};

}  // namespace plx
