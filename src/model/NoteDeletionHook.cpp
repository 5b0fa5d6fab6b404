/*
 * Keeps one process-wide hook behind a mutex; installing replaces it, and running calls a copy.
 */
#include "model/NoteDeletionHook.h"

#include "platform/core/Mutex.h"

namespace plx {

namespace {

platform::Mutex gDeletionHookMutex{platform::LockRank::kLeaf, "note deletion hook"};
NoteDeletionHook gDeletionHook PLX_GUARDED_BY(gDeletionHookMutex);

}  // namespace

void InstallNoteDeletionHook(NoteDeletionHook hook) {
    platform::MutexLock hold(gDeletionHookMutex);
    gDeletionHook = std::move(hook);
}

void RunNoteDeletionHook(Hypertext& document, Node* note) {
    NoteDeletionHook hook;
    {
        // Only the copy is made under the lock, so the hook itself may install another without
        // deadlock.
        platform::MutexLock hold(gDeletionHookMutex);
        hook = gDeletionHook;
    }
    if (hook && note) hook(document, note);
}

}  // namespace plx
