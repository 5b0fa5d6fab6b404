#pragma once

// The order in which the program's locks are taken, and its check in debug builds.
//
// Every lock has a rank; a thread takes locks in rising rank only. Taking a lock of a lower rank
// than one the thread already holds could deadlock against a thread that takes the two the other
// way round, so debug builds stop there: the violation handler is told (by default it logs the
// two locks and aborts). Equal ranks are not taken together either; the model lock's re-entry
// counts only once. Two documents' model locks share a rank: ModelLock itself checks that a
// thread never holds two at once (ModelLock.h).
//
// The ranks, lowest (taken first) to highest:
//   kModel   a document's model lock (Hypertext::Lock, ModelLock.h): taken before anything else,
//            so that code run under it may take any other lock.
//   kDetached  the model lock of the notes without a document (the null note among them,
//            Node::Lock): read under a document's lock, so taken after it, never before.
//   kOuter   locks held around calls that may take leaf locks: the change dispatcher's queue lock
//            (Change.h; an idle queue runs its block in place under it), the global
//            preferences' lock while they are made (Prefs.cpp) and the note index's lock
//            (NodeIndex.h; its entries ask notes for their document). Two of them are never
//            held together.
//   kLeaf    every other lock of the model, document and action code: held only around its own
//            data, calling nothing that takes another of these locks.
//
// The record is per thread and costs nothing in release builds, where Mutex and ModelLock do not
// call here.

#include <cstdint>

namespace plx::platform {

enum class LockRank : std::uint8_t { kModel, kDetached, kOuter, kLeaf, kCount };

class LockOrder {
public:
    // Told of a lock taken out of order, in place of aborting: `held` is the highest rank the
    // thread holds (`heldName` names that lock), `wanted` the rank it asked for.
    using ViolationHandler = void (*)(LockRank held, char const* heldName, LockRank wanted,
                                      char const* wantedName);

    // Checks that the calling thread may take a lock of `rank` now (before it blocks on it).
    static void Check(LockRank rank, char const* name);
    // Records a lock taken, and released, by the calling thread.
    static void Acquired(LockRank rank, char const* name);
    static void Released(LockRank rank);
    // Tells the handler of a violation found by the caller (two locks of one rank that may not
    // be held together).
    static void Violated(LockRank held, char const* heldName, LockRank wanted,
                         char const* wantedName);
    // How many locks of `rank` the calling thread holds.
    static int HeldCount(LockRank rank);

    // Replaces the handler (null: the default, which logs and aborts); answers the previous one.
    // For tests.
    static ViolationHandler SetViolationHandler(ViolationHandler handler);
};

}  // namespace plx::platform
