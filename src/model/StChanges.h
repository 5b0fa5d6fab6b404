#pragma once

// A change batch for the scope: notices of the changes made inside wait until the outermost
// batch of the document closes (ChangeFacade.h). Made for a null note, or a note without a
// document, it opens nothing and its end does nothing.
//
// The constructor and destructor wait for the document's change queue; the destructor of the
// outermost batch then dispatches on its own thread. Do not open or close a batch from a block
// that runs on the change queue.

namespace plx {

class Hypertext;
class Node;
class NodeFacade;

class StChanges {
public:
    explicit StChanges(Hypertext const* document);
    explicit StChanges(Node const* note);
    explicit StChanges(NodeFacade const* facade);
    StChanges(StChanges const&) = delete;
    StChanges& operator=(StChanges const&) = delete;
    virtual ~StChanges();

    // Drops the document: the destructor then closes nothing.
    virtual void Forget() { document_ = nullptr; }

private:
    Hypertext const* document_;
};

}  // namespace plx
