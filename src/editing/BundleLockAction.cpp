/*
 * Sets "Lock" on a bundle of notes and can put back what each had before. The constructor records
 * two things for each note, which UndoOne needs together to choose between writing a value and
 * removing it.
 */
#include "editing/BundleLockAction.h"

#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

namespace {
constexpr char const* kLock = "Lock";
}  // namespace

BundleLockAction::BundleLockAction(NodeVector const& notes, bool lock)
    : NodeBundleAction(notes, false, Notes::kOriginals), lock_(lock) {
    for (Node* note : nodes_) {
        oldLocks_[note] = note->IsLocked() ? 1 : 0;
        ownLocks_[note] = NodeDefaults(note).HasImmediate(kLock);
    }
}

void BundleLockAction::DoOne(Node* note) {
    note->SetBoolean(kLock, lock_);
    note->Changed(kChangedNode);
}

void BundleLockAction::UndoOne(Node* note) {
    // A note that merely inherited a lock has its own value removed, so it goes on following its
    // prototype; writing the old value back would pin it.
    if (ownLocks_[note])
        note->SetBoolean(kLock, oldLocks_[note] != 0);
    else
        note->Remove(kLock);
    note->Changed(kChangedNode);
}

}  // namespace plx
