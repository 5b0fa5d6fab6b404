#pragma once

// What a document is given when it is made: the makers the interface provides for the parts it
// keeps (its pool of item views, the manager of its windows, the progress shown while its file is
// read). A document made without them (the logic alone, no interface) has no pool, so each map
// view keeps its own, and shows no windows and no progress.

#include <functional>
#include <memory>

#include "document/QelvoReader.h"

namespace plx {

class DocumentViewManager;
class IRecyclingPool;
class PlxDocument;

struct DocumentServices {
    // The pool the document's map views share (empty: none).
    std::function<std::unique_ptr<IRecyclingPool>()> recyclingPool;
    // The manager of its windows, made on first use on the main thread (empty: none).
    std::function<std::unique_ptr<DocumentViewManager>(PlxDocument&)> viewManager;
    // What shows the progress of one read of the document's file, made afresh for each read on
    // the main thread (empty: nothing shows it).
    std::function<QelvoReader::Progress()> readingProgress;
};

}  // namespace plx
