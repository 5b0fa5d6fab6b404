#pragma once

// Runs the map view's layout pass and resets its layout. Every view type lays out the same way:
// the records of notes that are not hidden are marked unused, the view state's layout policy
// prepares, lays out and finishes the shown container's notes into the map view's layout map,
// and the view controller is told before and after. The pass animates unless something rules it
// out (CannotAnimate); an animated pass finishes when its animations have ended, unless the
// document has closed by then.
//
// A change that only moved or resized notes of the shown container may be laid out by placing
// those notes again (UpdateMovedNotes), when the policy can show that a whole pass would leave
// everything else as it is; otherwise a whole pass runs. A change of the port's size alone moves
// every note by as much as the margins moved, when the policy can tell (MoveWithPort).
//
// Threads: the pass runs on the main thread, holding the document's model lock. UpdateGeometry
// from any other thread posts the pass to the main queue and returns at once: a worker never
// waits for the main thread.

#include "mapview/PlxMapHelper.h"
#include "model/NodeVector.h"

namespace plx {

class PlxMapLayout : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // Any thread (see above).
    virtual void UpdateGeometry();
    virtual void UpdateLayout();
    // Places the notes again as the policy's LayOutMoved can, without animation; false when it
    // cannot (nothing changed then: the caller runs a whole pass).
    bool UpdateMovedNotes(NodeVector const& notes);
    // After a change of the port's size alone: the notes move with the margins as the policy's
    // PortResized can, without animation; false when it cannot (nothing changed then: the caller
    // runs a whole pass).
    bool MoveWithPort();
    virtual void UpdateLayoutWithoutAnimation();
    virtual void UpdateLayoutWithAnimation();
    virtual bool CannotAnimate() const;
    virtual void ResetLayout();

    bool Closing() const;
};

}  // namespace plx
