#pragma once

// The document facade that counts change batches and dispatches their notices (Change.h).
//
// Counting. StChanges and StIgnoreChanges bump the hold and ignore counts through Bump and
// BumpIgnore, which run one block at a time on the document's change queue and wait for it; once
// the queue is suspended or gone (the document is closing) the blocks are dropped and batches no
// longer count.
//
// Dispatching. When the outermost batch closes, DoChanges runs on the thread that closed it,
// after its counting block has finished: the closer may hold the document's model lock, which
// sorting and the views' questions need, so none of that may run on the change queue while the
// closer waits for it. DoChanges re-sorts containers when a change has kChangedNode,
// kChangedChildren or kChangedDefinitions, marks the document modified unless only the selection
// changed, takes the docket (emptying it at once, so changes recorded meanwhile wait for the next
// dispatch) and has every registered view told, on the main thread (Change.h).
//
// Changed records a change and dispatches at once on the calling thread; AddChange records one
// that waits for the next dispatch.
//
// A facade on no document, or on one that is closing or has no root, is Invalid and does
// nothing. Threads: any.

#include <functional>

#include "model/Change.h"
#include "model/HypertextFacade.h"

namespace plx {

class ChangeFacade : public HypertextFacade {
public:
    explicit ChangeFacade(Hypertext const* document) : HypertextFacade(document) {}
    explicit ChangeFacade(Node const* note) : HypertextFacade(note) {}

    // Sets the hold count; dispatches when it becomes 0.
    virtual void AccumulateChanges(int holdCount);
    // The hold count; 0 without a dispatcher.
    virtual int AccumulatingChanges() const;
    virtual void HoldChanges(int holdCount);
    // Sets / reads the ignore count.
    virtual void IgnoreChanges(int ignoreCount);
    virtual int IgnoringChanges() const;
    // Opens (+1) or closes (-1) a batch; closing the outermost one dispatches.
    virtual void Bump(long delta);
    // Opens (+1) or closes (-1) an ignore scope of the calling thread; closing the last one
    // dispatches what other threads changed meanwhile.
    virtual void BumpIgnore(long delta);
    virtual void AddChange(Node const* note, ChangeFacet facets) const;
    // From a background queue: on the main thread AddChange at once; elsewhere the change is
    // posted to the main queue without waiting. The posted block finds the note again by its ID
    // and does nothing when the note, or its document, is gone or closing.
    void AddChangeAsync(Node const* note, ChangeFacet facets) const;
    virtual void Changed(Node const* note, ChangeFacet facets);
    virtual void DoChanges();
    // The document begins to close: the dispatcher closes its queue and tells no view again.
    virtual void WillClose();
    // Runs the block on the change queue and waits for it; drops it when Invalid or the queue is
    // suspended or gone. Answers whether it ran.
    virtual bool Dispatch(std::function<void()> block);
    virtual platform::OperationQueue* ChangeQueue() const;
    bool IsClosing() const override;

    // The document's dispatcher; null when Invalid.
    Change* Changes() const;
    void UpdateSorting();
    bool NeedToSort();
    // Whether a dispatch may happen now: not ignoring and no batch open. A document without a
    // root loses its recorded changes here.
    bool CanChange();

private:
    // The dispatcher whether or not the facade is Valid (null without a document).
    Change* AnyChanges() const;
};

}  // namespace plx
