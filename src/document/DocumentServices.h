#pragma once

// What a document is given when it is made: the makers the interface provides for the parts it
// keeps (its pool of item views, the manager of its windows). A document made without them (the
// logic alone, no interface) has no pool, so each map view keeps its own, and shows no windows.

#include <functional>
#include <memory>

namespace plx {

class DocumentViewManager;
class IRecyclingPool;
class PlxDocument;

struct DocumentServices {
    // The pool the document's map views share (empty: none).
    std::function<std::unique_ptr<IRecyclingPool>()> recyclingPool;
    // The manager of its windows, made on first use on the main thread (empty: none).
    std::function<std::unique_ptr<DocumentViewManager>(PlxDocument&)> viewManager;
};

}  // namespace plx
