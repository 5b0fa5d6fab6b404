/*
 * Holds the process-wide maker of pools behind a mutex; Make answers null while none is set.
 */
#include "document/IRecyclingPool.h"

#include "platform/core/Mutex.h"

namespace plx {
namespace {

platform::Mutex gMakerMutex{platform::LockRank::kLeaf, "IRecyclingPool maker"};
IRecyclingPool::Maker gMaker PLX_GUARDED_BY(gMakerMutex);

}  // namespace

void IRecyclingPool::SetMaker(Maker maker) {
    platform::MutexLock hold(gMakerMutex);
    gMaker = std::move(maker);
}

std::unique_ptr<IRecyclingPool> IRecyclingPool::Make() {
    // Copied under the lock but called after its release, so the maker runs without holding the
    // mutex.
    Maker maker;
    {
        platform::MutexLock hold(gMakerMutex);
        maker = gMaker;
    }
    return maker ? maker() : nullptr;
}

}  // namespace plx
