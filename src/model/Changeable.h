#pragma once

// Whatever shows a document's notes and must hear of their changes: maps, outlines, text
// windows, inspectors, find and info panes. A view registers with its document and is told when
// the outermost change batch closes (Change.h).
//
// Threads: the three questions are asked on the thread that dispatches the batch, which may be a
// worker; answer them from state that is safe to read there. RefreshText, Update and
// RefreshLayout are called on the main thread only.

#include <string>

#include "model/ChangeFacet.h"

namespace plx {

class Node;

class Changeable {
public:
    virtual ~Changeable() = default;

    // True while the view wants no notices.
    virtual bool IgnoringChanges() = 0;
    // Names the kind of view; empty by default.
    virtual std::string Kind() const { return std::string(); }
    // Redraw the texts shown.
    virtual void RefreshText() = 0;
    // Lay out again and redraw.
    virtual void RefreshLayout() = 0;
    // Redraw.
    virtual void Update() = 0;
    // The note is about to be deleted (hidden, to be undone or freed later). Called on the thread
    // that hides it, at once, before the change batch closes.
    virtual void WillDelete(Node const*) {}
    virtual void DocumentHasChanged() {}
    // The facet word holds every bit recorded for the note since the last dispatch.
    virtual bool IsUpdateNeeded(Node const*, ChangeFacet /*facets*/) { return false; }
    virtual bool IsLayoutNeeded(Node const*, ChangeFacet /*facets*/) { return false; }
    virtual bool IsTextUpdateNeeded(Node const*, ChangeFacet /*facets*/) { return false; }
};

}  // namespace plx
